#pragma once
// The project's areas and their vertex tables. Every value is text: numbers are stored already
// formatted or as full-precision decimal text with '.' as decimal separator.
//
// Rows are values: copying a tArea copies its rows (QList shares them until one side writes).
// The places below read or wrote rows through another area sharing them, and here must write
// into the element of the open project's AreasProjeto() itself:
// - applying the area register: the rows of AreaEdicao() become those of the area, and the
//   vertex table computed afterwards (CalculaPlanilha) must be written into AreasProjeto()[k];
// - editing a register row without picking the polyline again: FiltraLinhasPlanilha on
//   AreaEdicao() flagged the stored area's rows too;
// - the location of boundaries and neighbours writes the boundary fields of every area's rows:
//   it must index AreasProjeto()[k].Linhas[i], not a local copy of the area.
#include "areas/texto_compacto.h"

#include <QList>
#include <QString>
#include <cstdint>

class GradeTexto;

// One vertex of an area and the side that starts at it (the last row's side runs to the first).
// Fields are compact texts: a project holds many thousands of rows, most fields repeat.
struct tLinhaPlanilha {
    TextoCompacto Sequencia; // 1: row number "1".."n"
    TextoCompacto Vertice; // 2: vertex code; empty when no vertex point stands there
    TextoCompacto Este; // 3: E as shown (width 15, CasasPlanilha decimals)
    TextoCompacto Norte; // 4: N as shown
    TextoCompacto Reservado; // 5: never written
    TextoCompacto Azimute; // 6: side azimuth, packed DDD.MMSS with 4 decimals
    TextoCompacto Distancia; // 7: side length as shown
    TextoCompacto EsteCalculo; // 8: E, general format, 15 significant digits
    TextoCompacto NorteCalculo; // 9: N, same
    TextoCompacto Latitude; // 10: degree text with " N"/" S"
    TextoCompacto Longitude; // 11: degree text with " E"/" W"
    TextoCompacto Altitude; // 12: ellipsoidal altitude as shown
    TextoCompacto RmsLatitude; // 13: metres, "0.000" when the point has none
    TextoCompacto RmsLongitude; // 14
    TextoCompacto RmsAltitude; // 15
    TextoCompacto FatorEscala; // 16: point scale factor, width 10, 8 decimals
    TextoCompacto Metodo; // 17: survey-method code
    TextoCompacto ArquivoRinex; // 18
    TextoCompacto TipoDivisa; // 19: LA1..LA9 / LN1..LN9
    TextoCompacto Confrontante; // 20: neighbour name
    TextoCompacto CodigoSncr; // 21
    TextoCompacto IdConfrontante; // 22: empty or "-1" for none
    TextoCompacto Margem; // 23: "direita", "esquerda" or empty
    TextoCompacto MontanteJusante; // 24: "montante", "jusante" or empty
    TextoCompacto NomeOriginal; // 25: former vertex name
    TextoCompacto NomeDivisa; // 26
    TextoCompacto TrechoDivisa; // 27
    TextoCompacto PavimentoDivisa; // 28: "-1", "0", "1"
    TextoCompacto LadoDivisa; // 29: "-1", "0", "1"
    TextoCompacto SentidoDivisa; // 30: "-1", "0", "1"
    TextoCompacto HandleDivisa; // 31: CAD handle of the boundary polyline
    TextoCompacto DominioDivisa; // 32: right-of-way text
    std::int32_t Filtrada = 0; // used only while rows are filtered; not stored

    bool operator==(const tLinhaPlanilha&) const = default;
};
using tLinhasPlanilha = QList<tLinhaPlanilha>;

// One registered area.
struct tArea {
    QString Polilinha; // 1: CAD handle of the area's polyline
    QString Tipo; // 2: "Perímetro Geral", "Matrícula", "Posse", …
    QString Nome; // 3: number or name
    QString Vinculo; // 4: key of the area it belongs to
    QString Reservado; // 5: never written
    QString Perimetro; // 6: metres as shown
    QString Area; // 7: m² as shown
    QString AreaRegistro; // 8: m² stated in the land registry
    QString Trecho; // 9
    QString Observacoes; // 10
    QString Sentido; // 11: "Horário" or "Anti-horário"
    QString Ilha; // 12: "1" or empty
    QString Publica; // 13: "1" or empty
    QString OutroProprietario; // 14: "1" or empty
    tLinhasPlanilha Linhas; // 15

    bool operator==(const tArea&) const = default;
};
using tAreas = QList<tArea>;

// A discounted area: its key and its area text.
struct tDesconto {
    QString Nome;
    QString Area;
};
using tDescontos = QList<tDesconto>;

// Net area of an area after its discounts (m²).
struct tAreaFinal {
    long double AreaLiquida = 0;
    long double AreaTotal = 0;
    tDescontos Descontos;
};

inline const QString PerimetroGeral = QStringLiteral("Perímetro Geral");
// Area types that the net areas and the checks treat apart.
inline const QString FaixaDominio = QStringLiteral("Faixa de Domínio");
inline const QString FaixaServidao = QStringLiteral("Faixa de Servidão");
inline const QString FaixaExterna = QStringLiteral("Faixa Externa");

// Empties the texts of the area (all but Ilha, Publica and OutroProprietario) and the 32 fields
// of every row; the row count stays.
void LimpaArea(tArea& area);

// An area's key: its type, a blank and its name; "Perímetro Geral" for the general perimeter.
QString ChaveArea(const QString& tipo, const QString& nome);
QString ChaveArea(const tArea& area);

// The key row `linha` of the area register gives: its type, a blank and its name (the general
// perimeter's row too, with no exception made for it).
QString ChaveLinhaCadastro(const GradeTexto& cadastroArea, int linha);
// Index into AreasProjeto of the area with that key, found among the data rows 2 onwards of the
// area register (key from columns 1 and 2): the row number minus 1. 0 for "Perímetro Geral", for
// a key no row has, and when the register has fewer than two area rows.
int LinhaDaArea(const GradeTexto& cadastroArea, const QString& chave);
