#pragma once
// Degree texts of packed angles: 245°01'33", "  5°30'15.12345" S".
//
// A degree text holds the degrees right-aligned in three characters, the degree sign, two digits
// of minutes, an apostrophe, two digits of whole seconds, a point and the decimals of the seconds
// when there are any, and the seconds mark. Positions (`inicio`) count from 1 and a range past the
// end of the text is cut, as the callers pick fixed-width fields out of longer texts.
#include <QString>
#include <optional>

// Kinds of GmsParaTexto: 0 whole seconds with "-" before negative degrees, 1 latitude (5
// decimals, " N"/" S"), 2 longitude (5 decimals, " E"/" W"), 3 two decimals without sign.
enum TipoTextoGms { GmsInteiro = 0, GmsLatitude = 1, GmsLongitude = 2, GmsCentesimos = 3 };

// The packed angle in characters inicio … inicio+comprimento−1 of `texto` as a degree text of
// the kind. A degree text or a text starting with "*" comes back unchanged, an empty field as ten
// blanks; a text that is not a number raises ErroConversao. Seconds that round to 60 carry.
QString GmsParaTexto(const QString& texto, int inicio, int comprimento, int tipo);
// The same with "-" before negative degrees and no hemisphere letter; kinds 0 to 5 show 0, 5,
// 5, 2, 1 and 4 decimals of seconds.
QString GmsParaTextoSimples(const QString& texto, int inicio, int comprimento, int tipo);
// A degree text back to the packed text: "  5°30'15.12345\" S" gives "-5.301512345 ". An empty
// field gives ten blanks.
QString TextoParaGms(const QString& texto, int inicio, int comprimento);
// Decimal degrees of the degree text in characters inicio … inicio+comprimento−1, south and west
// negative: TextoParaGms, then GmsParaGraus. The first ',' of the field stands for the point of
// the seconds ("15°47'23,1234\" S"); only a trailing N, S, E or W is a hemisphere, and a text
// without one may carry a "-" ("-15°56'50,9\""). None when the field is empty or its packed text
// is not a number. A text without degree sign takes the same steps, its points dropped ("15.5"
// reads as 155), so a caller that wants only degree texts checks for the sign.
std::optional<double> TextoParaGraus(const QString& texto, int inicio, int comprimento);

// Fixed-width field of the declination form: alignment 1 pads with blanks on the right, 3 on the
// left; with `casas` ≠ 0 the text is rewritten as a number with those decimals, "-" alone gives
// "*" and an empty field is filled with asterisks.
QString FormataValor(const QString& texto, int largura, int alinhamento, int casas);
