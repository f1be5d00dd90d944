/*
 * Maps positions 1..16 to fields. The call at() throws std::out_of_range for any other position,
 * such as 0 or 17.
 */
#include "projeto/proprietarios_confrontantes.h"

QString& CampoPropConfront(tNomePropConfront& dono, int posicao)
{
    return dono.*CamposPropConfront.at(static_cast<std::size_t>(posicao - 1));
}

const QString& CampoPropConfront(const tNomePropConfront& dono, int posicao)
{
    return dono.*CamposPropConfront.at(static_cast<std::size_t>(posicao - 1));
}
