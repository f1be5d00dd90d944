#pragma once
// Boundaries ("divisas"): the lines along which the property meets a canal, a road, a river, a
// fence... Each is a polyline of the drawing carrying the extended data of the application
// "DIVISA"; its type code (LA1..LA9 artificial, LN1..LN9 natural) sets the polyline's layer, the
// label's layer and text. Here: the type table, the extended-data record and the label, the
// finding of the boundary along an area side and the writing of it into the area's rows.
#include "areas/geometria_area.h"
#include "areas/registros_area.h"
#include "common/ponto_vertice.h"

#include <QList>
#include <QString>
#include <utility>
#include <vector>

// One boundary read from the drawing; every field is the text stored in the extended data.
struct tDivisa {
    QString Tipo; // "LA1".."LN9"
    QString Nome;
    QString Trecho;
    QString Pavimento; // "-1" none, "0" not paved, "1" paved
    QString Lado; // "-1" none, "0" right, "1" left
    QString Sentido; // "-1" none, "0" downstream, "1" upstream
    QString Agua; // "1" on the water-course layer, else "0"
    QString Handle;
    QString Dominio; // "1"/"0"; empty for the older seven-value record
    tPontos Vertices;
};
using tDivisas = QList<tDivisa>;

inline const QString kAplicacaoDivisa = QStringLiteral("DIVISA");
inline const QString kCamadaCursosDagua = QStringLiteral("CURSOS_DAGUA");
inline const QString kLinhaSeca = QStringLiteral("linha seca");
// The longest string a 1000 group of extended data holds, in bytes.
inline constexpr int kLimiteTextoXData = 255;

// The 18 items of the type list ("LA1 = Limite artificial por água: CANAL", ...).
const QStringList& ItensTipoDivisa();
// Index of the first item whose code (its first three characters) is `codigo`; −1 if none.
int IndiceTipo(const QString& codigo);
// The item's code, and its description (the text from its seventh character); empty for −1.
QString CodigoTipoDivisa(int item);
QString DescricaoTipoDivisa(int item);

// The fields the register shows for a type.
struct CamposDivisa {
    bool nome = false;
    bool trecho = false;
    bool lado = false;
    bool sentido = false;
    bool pavimento = false;
    bool dominio = false; // "Estrada Municipal com Faixa de Domínio"
    bool descricaoLA3 = false; // "Descrição da Divisa LA3"
    bool linhaSeca = false; // "Descrever como linha seca de divisa"
};
CamposDivisa CamposTipoDivisa(int item);

// What the register's fields hold: indexes of the choices (−1 none).
struct DadosDivisa {
    int tipo = -1;
    QString nome;
    QString trecho;
    int pavimento = -1; // 0 "Não Pavimentada", 1 "Pavimentada"
    int lado = -1; // 0 "Direito", 1 "Esquerdo"
    int sentido = -1; // 0 "Jusante", 1 "Montante"
    int descricaoLA3 = -1; // 0 "Linha Seca", 1 "Cerca", 2 "Muro"
    bool linhaSecaLN9 = false;
    bool dominio = false;

    bool operator==(const DadosDivisa&) const = default;
};

// The name the boundary stores: the LA3 description's ("linha seca", "cerca", "muro"), "linha
// seca" for LN9 with its box ticked, else the trimmed name.
QString NomeDivisa(const DadosDivisa& d);
// The polyline's layer and the label's ("0" without a type).
QString CamadaDivisa(const DadosDivisa& d);
QString CamadaTextoDivisa(const DadosDivisa& d);
// The label text; empty for the types drawn without one (LA3, LA9, LN9) and without a type.
QString TextoDivisa(const DadosDivisa& d);
// The first check that fails, as the register shows it; empty when the boundary can be written.
QString ValidaDivisa(const DadosDivisa& d);

// The nine groups of the extended data: 1001 "DIVISA", then name, water flag, type code,
// stretch, paving, side, direction and right-of-way as 1000 strings. Raises Erro naming the
// field when a text passes kLimiteTextoXData bytes.
GruposCad XDataDivisa(const DadosDivisa& d);
// The record of a polyline's extended data (by position; the ninth value only when present);
// false when it holds no boundary data (one group or none).
bool LeXDataDivisa(const GruposCad& xdata, tDivisa& divisa);
// The fields as the register shows a stored boundary: type by its code, the LA3 description and
// the LN9 box from the name, the choices from their texts ("0", "1", else none).
DadosDivisa DadosDaDivisa(const tDivisa& divisa);

// The label as a multiline text at a drawing scale: height scale × 0.002, box width the longest
// line's characters × height (to the nearest whole number), attachment 1 (top left), style ARIAL.
struct RotuloDivisa {
    QString texto;
    QString camada;
    double altura = 0;
    double largura = 0;
    int fixacao = 1;
    QString estilo = QStringLiteral("ARIAL");
};
RotuloDivisa RotuloMTextDivisa(const DadosDivisa& d, int escala);

// ---- boundaries and neighbours along the sides of an area

// Ends within this plane distance coincide (m).
inline constexpr double ToleranciaVerticeDivisa = 0.001;
// Azimuths (decimal degrees) closer than this, modulo 360, are the same direction.
inline constexpr double ToleranciaAzimuteDivisa = 1e-5;

// Whether p lies on the segment a–b: within 0.001 m of an end, or the azimuths a→p and p→b agree.
bool PontoNoSegmento(PontoPlano a, PontoPlano b, PontoPlano p);
// Whether p1–p2 is the segment a–b in either direction (ends within 0.001 m).
bool LadoNoSegmento(PontoPlano a, PontoPlano b, PontoPlano p1, PontoPlano p2);
bool PontoNaPolilinha(const PontosPlanos& pontos, PontoPlano p);
bool LadoNaPolilinha(const PontosPlanos& pontos, PontoPlano p1, PontoPlano p2);

// The segments of many polylines in a uniform grid, for finding those near a side.
class IndicePolilinhas
{
public:
    explicit IndicePolilinhas(std::vector<PontosPlanos> polilinhas);

    int tamanho() const { return int(m_polilinhas.size()); }
    const PontosPlanos& polilinha(int k) const { return m_polilinhas[std::size_t(k)]; }
    // (polyline, segment) of every segment whose rectangle, grown by `folga`, meets r; ascending,
    // once each. Segment j runs from point j to j + 1.
    std::vector<std::pair<int, int>> proximos(const Retangulo& r, double folga) const;

private:
    struct Segmento {
        int polilinha;
        int indice;
        Retangulo retangulo;
    };
    int celulaX(double e) const;
    int celulaY(double n) const;

    std::vector<PontosPlanos> m_polilinhas;
    std::vector<Segmento> m_segmentos;
    Retangulo m_retangulo;
    double m_celula = 1;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_celulas;
};

std::vector<PontosPlanos> PolilinhasDivisas(const tDivisas& divisas);

// The first boundary that carries the side p1–p2: one of its segments is the side, or the side's
// end and start both lie on it (on any of its segments); −1 when none.
int ProcuraDivisa(const IndicePolilinhas& indice, PontoPlano p1, PontoPlano p2);
int ProcuraDivisa(const tDivisas& divisas, PontoPlano p1, PontoPlano p2);

// Fills the boundary fields of every side of the area (the side of row i runs to row i + 1, the
// last to row 0). Sides without a boundary keep their type, bank and direction texts. Raises
// ErroConversao for a coordinate that is not a number.
void AtribuiDivisas(tArea& area, const tDivisas& divisas, const IndicePolilinhas& indice);
