#pragma once
// A registered area drawn in the CAD (its closed polyline on a layer of its own with its label),
// the name attribute of vertex blocks shown or hidden, and an area's vertex table exported as a
// tab-separated text file.
#include "areas/registros_area.h"
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "cad/comandos_vertice.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The layer an area is drawn on and its colour: "PERIMETRO" 7 for the general perimeter (element
// 0, or type "Perímetro Geral"); else the type trimmed and upper-cased (accents included), "_"
// and the name trimmed, colour 5.
struct LayerArea {
    QString nome;
    int cor = 5;
};
LayerArea LayerAreaDesenho(const tArea& area, bool perimetro);

// Label height of an area at the drawing scale.
double AlturaRotuloArea(int escala);

// Element `indice` of the areas as a closed polyline on its layer (made with linetype
// "CONTINUOUS", lineweight 13, when missing) and, except for the general perimeter, its type and
// name at the centroid of its vertices (style "ARIAL", horizontal, middle centre, colour by
// layer). Any failure ends the drawing silently; false then.
bool DesenhaAreaCad(const tAcadParams& params, const tAreas& areas, int indice, int escala);

// The application whose extended data mark an area's label with its polyline's handle.
inline const QString kAplRotuloArea = QStringLiteral("ROTULO_AREA");

// The register's drawing step after an area is applied: an area that shares the general
// perimeter's polyline gets a closed polyline of its own; the area's polyline (found by handle)
// goes to its layer, and, except for the general perimeter, its label replaces the one an earlier
// apply drew. The handle of the area's polyline (the new one when one was made); empty when
// nothing could be drawn. Failures end the step silently.
QString AplicaAreaCad(const tAcadParams& params, const tAreas& areas, int indice, int escala);

// Sets the visibility of every attribute whose tag equals `etiqueta` without regard to case, in
// every block reference of the set, under "Mostrando/Escondendo atributos ..."; an entity whose
// attributes cannot be read is skipped. The number of attributes changed.
int MostraAtributoBloco(
    const ConjuntoSelecaoCad& selecao, const QString& etiqueta, bool visivel, ProgressoCad* progresso = nullptr);

// "Esconder nome do vértice" / "Mostrar nome do vértice": under the waiting panel the user selects
// vertex blocks on screen; their "$VERTICE" attribute is hidden or shown and the view regenerated,
// in one undo mark. The number of attributes changed; 0 when the CAD does not answer or the
// selection is cancelled.
int MostraNomeVertice(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso, bool visivel);

// The vertex text of an area: one line per vertex row, tab-separated code, the description of the
// point in the drawing (`descricao` at the row's computed east and north), east, north, altitude,
// the RMS of longitude, latitude and altitude and the RINEX file; Windows-1252, lines ended by
// CR LF, no heading line.
QByteArray TextoVerticesTxt(const tArea& area, const std::function<QString(double este, double norte)>& descricao);
// Writes it through a temporary file renamed over `arquivo`; raises ErroArquivo on failure.
void ExportaVerticesTxt(
    const QString& arquivo, const tArea& area, const std::function<QString(double este, double norte)>& descricao);
