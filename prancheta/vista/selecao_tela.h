#pragma once
// Picking on the drawing: node snap to points, the entity under the pick box, and window and
// crossing selection. Entities on layers that are off or frozen are not picked.
#include "prancheta/vista/indice_desenho.h"

#include <optional>

// Node snap: the nearest point within `raio` drawing units when OSMODE has bit 8.
std::optional<Ponto3> SnapNo(const Documento& d, Ponto3 p, double raio, int osmode);

// The entities whose lines pass within `raio` of `p`, the topmost first.
QVector<Handle> EntidadesNoPonto(
    Documento& d, IndiceDesenho& indice, Ponto3 p, double raio, Espaco espaco = Espaco::Modelo);
// The topmost of them; 0 when none.
Handle EntidadeNoPonto(Documento& d, IndiceDesenho& indice, Ponto3 p, double raio, Espaco espaco = Espaco::Modelo);

// From corner `a` to corner `b`: left to right a window (entities wholly inside), right to left
// a crossing (entities inside or crossing the rectangle). The filter, when not empty, applies.
QVector<Handle> SelecionaRetangulo(Documento& d, IndiceDesenho& indice, Ponto3 a, Ponto3 b,
    const FiltroSelecao& filtro = {}, Espaco espaco = Espaco::Modelo);
