#pragma once
// The smallest closed boundary around a point formed by drawn segments: the segments are cut at
// their crossings (found through a grid of cells, not by testing every pair), pieces that lead
// nowhere are dropped, and the face around the point is walked turning as far left as possible.
// Coordinates are plane metres (UTM east and north).
#include "geodesy/indice_pontos.h"

#include <vector>

// One drawn segment. A mark is set on an end made by a cut at a crossing.
struct tLinhaSimples {
    PontoPlano Inicio;
    PontoPlano Fim;
    bool CorteInicio = false;
    bool CorteFim = false;
    bool Ativo = true;
};
using tLinhasSimples = std::vector<tLinhaSimples>;

// A turn within this many degrees of 180 goes straight on.
inline constexpr double ToleranciaReto = 0.000001;

// The segment run the other way (ends and marks swapped).
tLinhaSimples InverteTrecho(const tLinhaSimples& s);

// Counterclockwise angle in degrees, in [0, 360), from the direction pointing back along `atual`
// (from its end to its start) to the direction of `proximo` (from its start): the larger, the
// sharper the turn to the left.
double AnguloGiro(const tLinhaSimples& atual, const tLinhaSimples& proximo);

// Deactivates every segment whose ends coincide (within 0.0001 m in east and in north), and of
// two active segments with the same ends, either way round, the later one.
void LimpaSegmentos(tLinhasSimples& segmentos);

// The closed boundary around p: its points from a vertex of the face's side first met by the
// ray from p to the east, counterclockwise, the first repeated at the end. A vertex made by a
// cut where the boundary goes straight on is left out. Only a face that contains p is taken: when
// the side first met bounds another face (an island, or the outside of a figure), the next
// sides along the ray are tried. Empty when no closed face contains p.
PontosPlanos ContornoPorPonto(PontoPlano p, const tLinhasSimples& segmentos);
