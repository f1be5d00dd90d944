#pragma once
// Conversions of project files of version 1.0.0.12 and older, which kept one property owner in
// the scalar tags #0020 to #0040 and one owner per neighbour inside the neighbours grid.
#include "projeto/modelo_projeto.h"

// The property owner of the scalar tags becomes row 1 of the property owners' grid (one data
// row); its number is set only when the owner has a name.
void MigraProprietario(ModeloProjeto& modelo);
// Every neighbour row gets one owner taken from its owner columns, which are then emptied
// (column 9 keeps the "3" of a neighbour that is not a property; column 11 keeps the names).
void MigraProprietariosConfrontantes(ModeloProjeto& modelo);
