#pragma once
// The bounding box of an entity in drawing units; texts are measured with the installed font
// that stands for their style's font.
#include "prancheta/engine/documento.h"

struct Caixa {
    Ponto3 minimo, maximo;
};

// Raises Erro for a raw entity, whose extent the engine does not know.
Caixa CaixaEntidade(Documento& d, const Entidade& e);
