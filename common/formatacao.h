#pragma once
// Number texts. Numbers are parsed and written with '.' whatever the locale. Fixed texts take
// 15 significant digits, then round the decimal digits half away from zero (0.0625 to 3 places
// is "0.063", 2.675 to 2 places is "2.68").
#include <QString>
#include <optional>

// A real from a text with '.' as the decimal separator (surrounding blanks allowed); no value
// when the text is not a finite number.
std::optional<double> LeReal(const QString& texto);
// LeReal, with 0 for a text that does not parse.
double LeRealOuZero(const QString& texto);

// Fixed notation with exactly `casas` decimals (none when casas <= 0), no thousands separators.
QString TextoFixo(double valor, int casas);
// General format: the shortest form up to 15 significant digits ("0.1", "12", "1E-5").
QString TextoGeral(double valor);

// Fixed-width field: alignment 0 and 2 add no blanks, 1 fills with blanks on the right,
// 3 on the left; decimals 0 leaves the text as it is, otherwise it is formatted as a number.
QString FormataCampo(const QString& texto, int largura, int alinhamento, int casas);
// Brazilian number text: with a separator other than '.', it becomes the decimal separator and
// '.' groups the thousands ("-1.234,50"); with '.', the plain formatted number.
QString FormataNumero(QChar separador, const QString& texto, int casas);
// Integer text with '.' between groups of three digits ("1.234.567").
QString FormataInteiro(const QString& texto);
