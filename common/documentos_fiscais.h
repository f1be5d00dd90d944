#pragma once
// Check digits of the Brazilian tax numbers. They never raise: a malformed text is not valid.
#include <QString>

// "999.999.999-99": the digits at their masked positions; separators are not tested.
bool ValidaCPF(const QString& texto);
// "99.999.999/9999-99" or fourteen digits; one repeated digit is never valid.
bool ValidaCNPJ(const QString& texto);
