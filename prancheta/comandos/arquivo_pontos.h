#pragma once
// The fixed-width point file handed to the CAD (492-character lines, or 477 without the last
// field), Windows-1252.
#include "common/ponto_vertice.h"

#include <QString>

// Raises ErroArquivo naming the file and line for a coordinate that is not a number.
tPontos LeArquivoPontos(const QString& caminho);
