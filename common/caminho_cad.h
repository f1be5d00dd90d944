#pragma once
// Paths and texts handed to the CAD inside its command language.
#include <QString>

// Raises Erro for a path with control characters (it could not be given to the CAD intact).
void RecusaCaracteresControle(const QString& caminho);

// A path for a string of the CAD's command language: every backslash doubled and every '"'
// escaped; raises Erro for a path with control characters.
QString DuplicaBarras(const QString& caminho);
