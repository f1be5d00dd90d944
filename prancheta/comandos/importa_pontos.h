#pragma once
// The CAD-side import routine: each point of a point file becomes a vertex POINT on layer
// "Ponto" with its name registered as an application and the vertex extended data.
#include "common/ponto_vertice.h"
#include "prancheta/engine/documento.h"

#include <QString>

// Adds the points inside one undo mark; z is the altitude when `tresD`, else 0. Returns how
// many were added.
int ImportaPontos(Documento& d, const tPontos& pontos, bool tresD);
// A path given to a command routine: a Windows path ("C:\Obra\rel.xyz", or one under the base
// folder) is mapped to the native one. Raises Erro for a path with control characters.
QString CaminhoDeArgumento(const QString& caminho);
