#pragma once
// An area's vertex table against the technical norm and the table of used vertex codes
// (vertices certified in earlier works): repeated names, RMS over the norm's limits, missing
// method, RMS or RINEX file, float solutions on the general perimeter, vertices without a point
// and names taken by a certified vertex elsewhere; and the certified vertices near a vertex,
// onto which the surveyor may snap it.
#include "areas/registros_area.h"
#include "geodesy/indice_pontos.h"

#include <QHash>
#include <QStringList>

class GradeTexto;

// Norm limits in metres on the RMS of vertices surveyed by "LG…" or "LT…" methods; the second
// pair applies on natural boundaries (boundary type "LN…").
inline constexpr double LimiteRmsHorizontal = 0.5;
inline constexpr double LimiteRmsVertical = 1.5;
inline constexpr double LimiteRmsHorizontalNatural = 2.0;
inline constexpr double LimiteRmsVerticalNatural = 6.0;
// A certified vertex within this distance of a vertex is offered for snapping (m), the heading
// "3sigma=1.50m" of the accuracy table.
inline constexpr double DistanciaCaptura = 1.5;
// A certified vertex of the same name farther than this from the vertex is a name clash (m).
inline constexpr double ToleranciaNomeRepetido = 0.01;

// The used-codes grid (columns 1 to 10; column 11 holds the sequence position, not a former name,
// so `NomeOriginal` stays empty) as points: grid row r fills element r − 1 and the last element
// stays empty; a row with an empty north stays empty, and a row with a number that cannot be read
// keeps the fields read before it.
tPontos VerticesUtilizadosParaPontos(const GradeTexto& verticesUtilizados);

// The used vertices indexed by name and position, for tables of a hundred thousand rows.
class VerticesUtilizados
{
public:
    explicit VerticesUtilizados(tPontos pontos);
    const tPontos& pontos() const { return m_pontos; }
    // Indexes of the used vertices of that name, in table order.
    QList<int> comNome(const QString& nome) const { return m_porNome.value(nome); }

    // A used vertex near a vertex of the area.
    struct Candidato {
        int indice; // into pontos()
        double distancia; // m
    };
    // The certified vertices ("M" as the code's fifth character) of that central meridian
    // within 1.5 m of p, in table order, except the one of the same name as the vertex point
    // there (`nomeNoDesenho`) within 1 mm.
    QList<Candidato> candidatos(PontoPlano p, const QString& nomeNoDesenho, const QString& meridiano) const;

private:
    tPontos m_pontos;
    QHash<QString, QList<int>> m_porNome;
    GradePontos m_grade;
};

// The title of the findings list of an area.
QString TituloAnaliseVertices(const tArea& area, bool perimetroGeral);
// The findings of the analysis in order. A vertex whose name a certified vertex elsewhere holds
// loses its name in the area, so that it must be renamed before the area is accepted. Raises
// ErroConversao for an RMS text that is not a number.
QStringList AnalisaVertices(tArea& area, bool perimetroGeral, const VerticesUtilizados& utilizados);
inline const QString MensagemNenhumErroTabela = QStringLiteral("Nenhum erro encontrado na tabela.");

// The question of the snapping dialogue and its title.
inline const QString TituloDivergencia = QStringLiteral("Divergência de coordenadas");
QString PerguntaDivergencia(double distancia, const QString& nomeNoDesenho, const tPto& utilizado);
inline const QString TituloAvisoPolilinhas = QStringLiteral("AVISO!!!");
QString AvisoPolilinhas(const QString& nomeNoDesenho);
// On "Yes": the row takes the used vertex's coordinates, altitude, method and RMS.
void UsaVerticeUtilizado(tLinhaPlanilha& linha, const tPto& utilizado);
// The used vertex as the vertex point created for it: its name as former name, no occupation
// date, origin point or photo, the project's datum and central meridian (whole degrees).
tPto PontoDoVerticeUtilizado(tPto utilizado, const QString& datum, int meridianoCentral);

// Writes one row of the accuracy table: the last data row whose column 1 is empty, or a new
// row after the last; returns its index.
int LinhaAcuracia(GradeTexto& acuracia, const tPto& certificado, const tPto& medido);
// The two heading lines of the accuracy table's twelve columns.
QStringList CabecalhoAcuracia();
