#pragma once
// How an area is divided: its net area after the sub-areas the documents discount (right-of-way
// strips, public areas, islands), and the remaining area of the general perimeter and of each
// area linked to it, which tells the surveyor whether the sub-areas add up.
#include "areas/registros_area.h"

#include <QList>
#include <cstdint>

class GradeTexto;

// Net area of element `indice` of the areas: the general perimeter discounts every other area
// that is a "Faixa de Domínio", a public area or an island of another owner or not linked to the
// general perimeter; any other area discounts its sub-areas of those kinds. Each discounted area
// counts once. Raises ErroConversao for an area text that is not a number.
tAreaFinal CalculaAreaFinal(const tAreas& areas, int indice);

// Sub-areas adding up within this many m² match their parent.
inline constexpr double ToleranciaRemanescente = 0.015;

// Cell colours of the remaining-area grid (0x00BBGGRR).
inline constexpr std::uint32_t CorBranca = 0x00FFFFFF;
inline constexpr std::uint32_t CorLima = 0x0000FF00;
inline constexpr std::uint32_t CorVermelha = 0x000000FF;

// Columns of the remaining-area grid sgArea_AreaRemanescente.
namespace ColunaRemanescente
{
inline constexpr int Chave = 0; // the area's key
inline constexpr int Area = 1; // remaining m²
} // namespace ColunaRemanescente

// One row of the remaining-area grid.
struct LinhaRemanescente {
    QString chave; // the area's key
    QString texto; // remaining m², 2 decimals; empty when its numbers cannot be read
    std::uint32_t cor = CorBranca;
};
// The rows of the grid from the area register (column 1 type, 2 name, 3 link, 4 area in m²,
// 10 island, 11 public, 12 other owner): the general perimeter, then every area linked to it in
// register order. None when register row 1 is not the general perimeter.
QList<LinhaRemanescente> AreasRemanescentes(const GradeTexto& cadastro);
// Rebuilds the grid (column 0 the key, column 1 the remaining area) from the register. A row whose
// numbers cannot be read keeps the cells it had.
void AreaRemanescente(const GradeTexto& cadastro, GradeTexto& remanescente);
