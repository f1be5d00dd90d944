#pragma once
// The crash reporter's message to the user, shown when the program has a visible GUI.
#include <QString>

void AvisaFalha(const QString& programa, const QString& arquivo);
