#pragma once
// Plane azimuth and distance between UTM points, and the packed sexagesimal angle.
//
// A packed angle is a real DDD.MMSSsss…: the integer part holds the degrees, the first two
// decimals the minutes and the following ones the seconds with their fraction, so 45°30'12.5" is
// 45.30125; its sign is the angle's (south and west negative). Texts use '.' as decimal separator.
#include <QString>

// Fixed-point text with 18 decimals: 18 significant digits, then zeros.
QString RealParaTexto(double valor);
// The number in the text; raises ErroConversao when it is not one.
double StrParaReal(const QString& texto);

// Decimal degrees to the packed text with `casas` decimals. Seconds above 59.49999 carry into the
// minutes when at most 4 decimals are asked, above 59.99999 with more, and minutes reaching 60
// into the degrees (10.9999 with 4 decimals is "11.0000"); the packed value is then rounded half
// away from zero, and a digit that rounds to 60 seconds or minutes carries as well.
QString GrausParaGms(double graus, int casas);
// |gms| in fixed notation with `casas` decimals, seconds (or their tens, with 3 decimals) and
// minutes that round to 60 carrying into the unit above ("45.595960" with 4 decimals is
// "46.0000").
QString GmsFixo(double gms, int casas);
// Packed angle to decimal degrees. The minutes and seconds are read from the digits of the
// text ("45.30" is 45.5); an unreadable text or 0 gives 0.
double GmsParaGraus(const QString& texto);
// The same for a packed value held in a double: its digits are those of its shortest text.
double GmsParaGraus(double gms);

// Plane azimuth in decimal degrees, [0, 360), clockwise from grid north, from point 1 to point 2
// (metres); 0 for two equal points.
double Azimute(double e1, double n1, double e2, double n2);
// Plane distance in metres.
double Distancia(double e1, double n1, double e2, double n2);
