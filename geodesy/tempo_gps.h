#pragma once
// GPS time (week and seconds of the week since 6 January 1980) to UTC, with the leap seconds in
// force at the instant.
#include <QDateTime>

inline constexpr double SegundosSemanaGps = 604800.0;

// GPS − UTC in seconds at a GPS instant given as a calendar time (0 before July 1981; 18 since
// 2017).
int SegundosIntercalados(const QDateTime& instanteGps);
// The UTC instant of a GPS week and second of the week (fractions rounded to the millisecond).
QDateTime UtcDoTempoGps(int semana, double segundo);
