#pragma once
// Wildcard patterns of the CAD's selection filters, compared without case:
// # a digit, @ a letter, . a character that is neither, * any run, ? any character,
// [...] one of (ranges with -), [~...] none of, ~ at the start negates the pattern,
// ',' separates alternatives, ` takes the next character literally.
#include <QString>

bool CorrespondeCuringa(const QString& texto, const QString& padrao);
// True when the pattern holds no wildcard character (an escaped one does not count).
bool PadraoLiteral(const QString& padrao);
