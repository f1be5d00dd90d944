#pragma once
// The tools of the vertex table's menu on the rows of one area: start at a row, turn the area
// clockwise, reverse it, and a vertex renamed in the drawing carried into every area's rows.
#include "areas/registros_area.h"
#include "common/ponto_vertice.h"
#include "geodesy/datum.h"

#include <QList>

// The rows start at row k (0-based) of the area, renumbered; false (nothing changed) for a row
// outside the table.
bool IniciaNaLinha(tArea& area, int k);
// The rows start at the northernmost vertex.
bool IniciaNoNorte(tArea& area);
// Reverses a counter-clockwise area and marks it "Horário"; false, and nothing changed, when it
// already runs clockwise.
bool MudaParaHorario(tArea& area);
// Reverses the area; its `Sentido` follows what it now is.
void InverteSentidoArea(tArea& area);

// Recomputes the area's table after its rows were rearranged: the vertex names, methods,
// altitudes and sigmas are those the rows already carry (the drawing is not read again).
void RecalculaPlanilha(tArea& area, const ProjetoGeodesico& projeto, int casas);

// Plane distance in metres under which a row stands where a renamed vertex stood.
inline constexpr double ToleranciaRenomeacao = 1e-4;

// One row changed by a rename: the area's index and the row's (0-based).
struct LinhaRenomeada {
    int area = 0;
    int linha = 0;
    bool operator==(const LinhaRenomeada&) const = default;
};

// PropagaNomePonto: every row of every area carrying the old name whose computed position lies
// within ToleranciaRenomeacao of the old point gets the new name and method. The rows changed.
QList<LinhaRenomeada> PropagaNomePonto(tAreas& areas, const tPto& antigo, const tPto& novo);
