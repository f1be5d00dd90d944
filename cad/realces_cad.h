#pragma once
// Highlights in the drawing of what a register row stands for: areas painted with a solid hatch,
// registered boundaries thick in magenta, a neighbour's stretch traced thick in yellow; each with
// the routine that takes it away. Also the selections of polylines by their application.
#include "areas/registros_area.h"
#include "cad/cliente/conexao_cad.h"
#include "common/ponto_vertice.h"

#include <QString>

inline const QString kSelTodosApl = QStringLiteral("SEL_TODOS_APL");
inline const QString kLayerAux = QStringLiteral("AUX");
inline const QString kLayerAuxArea = QStringLiteral("AUX_AREA");
inline const QString kAplDivisa = QStringLiteral("DIVISA");
inline const QString kAplConfrontanteRealce = QStringLiteral("CONFRONTANTE_REALCE");

// Every polyline and line (the kinds the drawing holds: "LWPOLYLINE", "POLYLINE", "LINE"); with an
// application, only those carrying its extended data.
GruposCad FiltroLinhasApl(const QString& aplicacao);
// The set "SEL_TODOS_APL" made anew and filled by the filter over the whole drawing.
ConjuntoSelecaoCad SelecionaLinhasApl(const AplicacaoCad& app, const QString& aplicacao);
ConjuntoSelecaoCad SelecionaLinhas(const AplicacaoCad& app);

// Adds the layer with colour, linetype and lineweight when the drawing has none of that name
// (compared without regard to case); an existing one keeps its properties.
void CriaLayerSeFalta(const DocumentoCad& doc, const QString& nome, int cor, const QString& tipoLinha, int espessura);

// The hatch of an area and the polyline that bounds it.
struct HachuraCad {
    EntidadeCad contorno;
    std::optional<EntidadeCad> hachura; // none when the CAD refused the hatch or its loop
};
// A solid associative hatch in model space bounded by a lightweight polyline through the points.
// The loop is the polyline itself on BricsCAD, an array holding it elsewhere. A failure of the
// hatch or of its loop leaves the polyline and gives no hatch.
HachuraCad HachuraArea(const tAcadParams& params, const tPontos& pontos);

// The points of an area's rows (computed east and north), closed by the first one again.
tPontos PontosArea(const tArea& area);
// Hatch colour of a register row: 1 for the general perimeter (row 1), 4 for an area linked to
// "Perímetro Geral", 6 for any other.
int CorRealceArea(int linha, const QString& vinculo);
// Paints row `linha` of the area register (element linha − 1 of the areas) with its hatch on
// "AUX_AREA", the bounding polyline there too. Nothing is drawn while the project holds one area
// only. Every failure is swallowed.
void RealcaArea(const tAcadParams& params, const tAreas& areas, int linha);
// Deletes the hatches of "AUX_AREA" and the polylines that bound them.
void RetiraRealceAreas(const tAcadParams& params);

// The command line that sends the last entity (an area's hatch) behind the others.
inline const QString kComandoHachuraAtras = QStringLiteral("(command \"_.DRAWORDER\" \"_LAST\" \"\" \"BACK\") ");
// Hands kComandoHachuraAtras to the active document's SendCommand as it stands, whatever the
// CAD's version (not through EnviaComando: no carriage return, never the 256-byte buffer).
void EnviaHachuraAtras(const tAcadParams& params);

// "Realçar Todas as Áreas no AutoCAD": register rows `ultimaLinha` down to 1 each painted
// (RealcaArea) and sent behind the other entities; a DRAWORDER the CAD refuses ends it, raised.
void RealcaTodasAreas(const tAcadParams& params, const tAreas& areas, int ultimaLinha);

// The boundary polylines (extended data "DIVISA") in colour 6 and lineweight 100, highlighted, and
// the lineweights shown.
void RealcaDivisas(const tAcadParams& params);
// The boundary polylines back to colour and lineweight by layer.
void RetiraRealceDivisas(const tAcadParams& params);

// The neighbour's point run as a polyline on "AUX" (made the active layer) in colour 2,
// lineweight 100, marked by the application "CONFRONTANTE_REALCE". Fewer than two points draw
// nothing; false then.
bool RealcaConfrontante(const tAcadParams& params, const tPontos& pontos);
// Deletes every polyline marked by "CONFRONTANTE_REALCE".
void RetiraRealceConfrontantes(const tAcadParams& params);
