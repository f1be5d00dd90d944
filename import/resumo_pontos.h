#pragma once
// The counts of the project's vertices on the page "Resumo dos Pontos do Projeto", which the
// technical report reads too.
#include "areas/registros_area.h"

struct ResumoPontos {
    int m = 0; // "VÉRTICES TIPO M"
    int p = 0;
    int o = 0;
    int v = 0;
    int total = 0; // of the four types only
    int pontosDesenho = 0; // point entities of the project's drawing
};

// Each distinct vertex code of the areas (the general perimeter included) once, by its fifth
// character, the type letter of CCC-T-SSSS; a code with another letter counts nowhere. The
// drawing's points are left at 0.
ResumoPontos ContaVertices(const tAreas& areas);
