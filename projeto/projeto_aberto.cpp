/*
 * Leaves the general perimeter alone and shows it.
 */
#include "projeto/projeto_aberto.h"

void ProjetoAberto::ReiniciaAreasProjeto()
{
    Areas = tAreas(1);
    m_areaAtual = 0;
}
