#pragma once
// The vertex table of an area from the vertices of its closed polyline: degenerate sides
// dropped, optional start at the northernmost vertex, orientation, and for every vertex the
// side's azimuth and length, geographic coordinates, point scale factor and the attributes of
// the vertex point standing there; then area and perimeter.
#include "areas/registros_area.h"
#include "geodesy/datum.h"
#include "geodesy/indice_pontos.h"

#include <optional>

// One vertex of the polyline as the drawing gives it, with the vertex point standing there
// (none when there is none).
struct VerticePolilinha {
    double Este = 0; // m
    double Norte = 0; // m
    std::optional<tPto> Ponto;
};
using tVerticesPolilinha = QList<VerticePolilinha>;

// The vertex points of the polyline, each at its vertex's position.
IndicePontos PontosDosVertices(const tVerticesPolilinha& vertices);
// The input rows: Sequencia = position + 1, EsteCalculo and NorteCalculo in general format.
tLinhasPlanilha LinhasDosVertices(const tVerticesPolilinha& vertices);

// Lengths in metres below which a side is degenerate: under 1 mm always; under 1 cm unless a
// named vertex point stands at its start, which then drops the vertex at its end instead.
inline constexpr double LadoNulo = 0.001;
inline constexpr double LadoCurto = 0.01;
// The distance in metres between the ends of an open polyline; 0 when its last vertex repeats
// the first within LadoNulo (every closed polyline ends so) or it has no vertex.
double AberturaPolilinha(const tVerticesPolilinha& vertices);
// The refusal of an open polyline as an area: its handle and the gap, in metres.
QString MensagemPolilinhaAberta(const QString& handle, double abertura);
// The rows without degenerate sides (a closed polyline's repeated last vertex goes too).
tLinhasPlanilha FiltraLinhasPlanilha(tLinhasPlanilha linhas, const IndicePontos& pontos);

// Index of the row with the largest N (the first of equal northings); −1 for no rows.
int VerticeMaisAoNorte(const tLinhasPlanilha& linhas);
// The ring rotated so that row k comes first, renumbered.
tLinhasPlanilha IniciaNoVertice(const tLinhasPlanilha& linhas, int k);
// The ring in the opposite direction keeping its first row first, renumbered. The fields of a
// side move with the side: new row k takes the side fields of old row n − k − 1.
tLinhasPlanilha InverteSentido(const tLinhasPlanilha& linhas);
// Whether the ring runs clockwise (judged at the northernmost vertex); false below 3 rows.
bool SentidoHorario(const tLinhasPlanilha& linhas);

// Area in m² (shoelace on coordinates centred on the first row) and perimeter in metres with the
// closing side.
long double AreaPoligono(const tLinhasPlanilha& linhas);
double PerimetroPoligono(const tLinhasPlanilha& linhas);

// Azimuth in decimal degrees as the table shows it: packed with 4 decimals, "0.0000" where the
// text would round up to 360.
QString TextoAzimute(double graus);

inline const QString SentidoHorarioTexto = QStringLiteral("Horário");
inline const QString SentidoAntiHorarioTexto = QStringLiteral("Anti-horário");

// The settings the table follows.
struct OpcoesPlanilha {
    bool iniciarMaisAoNorte = false; // cbConf_Iniciar_Mais_ao_Norte
    bool perimetroSempreHorario = false; // cbConf_Sentido_Horario
};

// Orientation rule: the general perimeter turns clockwise when the setting asks; any other area
// runs as the general perimeter's `Sentido`. Reverses the rows when needed; returns `Sentido`.
QString OrientaLinhas(
    tLinhasPlanilha& linhas, bool perimetroGeral, bool perimetroSempreHorario, const QString& sentidoPerimetroGeral);

// Computes every computed field of the area's rows in place, then its Area and Perimetro, with
// the project's datum and central meridian and `casas` decimals (CasasPlanilha). Fields written
// elsewhere (RINEX, boundaries, neighbours) stay. Raises ErroConversao for a coordinate that is
// not a number.
void CalculaPlanilha(tArea& area, const ProjetoGeodesico& projeto, int casas, const IndicePontos& pontos);

// Meridian convergence at each row's vertex in decimal degrees (clockwise from true north to grid
// north), with the project's datum and central meridian.
QList<double> ConvergenciasPlanilha(const tLinhasPlanilha& linhas, const ProjetoGeodesico& projeto);

// The whole table of an area picked in the drawing: input rows, filter, north start,
// orientation and CalculaPlanilha. The area's other fields stay.
void MontaPlanilha(tArea& area, const tVerticesPolilinha& vertices, bool perimetroGeral, const OpcoesPlanilha& opcoes,
    const QString& sentidoPerimetroGeral, const ProjetoGeodesico& projeto, int casas);

// The three labels under the table and the orientation label.
struct RotulosPlanilha {
    QString nome;
    QString area;
    QString perimetro;
    QString sentido;
};
RotulosPlanilha TextosRotulosPlanilha(const tArea& area, bool perimetroGeral, int casas);
// Whether the neighbour cell of a row is marked as missing (no neighbour identifier).
bool ConfrontanteAusente(const tLinhaPlanilha& linha);
