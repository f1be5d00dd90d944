#pragma once
// Points of a report measured in another UTM zone than the project's: their coordinates would land
// hundreds of kilometres off in the drawing, so Tarvo's import and Ostrim's hand-off to the CAD name
// them and ask first.
#include "common/ponto_vertice.h"

#include <QString>
#include <QStringList>
#include <optional>

// The one reading of a central meridian text, in degrees, west negative: a number ("-45",
// "44.5", "45,0") with an optional degree sign and hemisphere ("45° W", "45W", "45 O", "15° E");
// none when the text does not start with a number.
std::optional<double> LeMeridiano(const QString& meridiano);
// The same in whole degrees (a half away from zero); none also for "0" or past 180.
std::optional<int> GrausMeridiano(const QString& meridiano);

// The UTM zone of a central meridian in degrees (-45 → 23).
int FusoDoMeridiano(int graus);

// The warning when points carry a central meridian other than the project's ("45° W"): how many,
// on which meridian and zone, against the project's; empty when all agree, when the project has
// no meridian or when the points carry none.
QString AvisoOutroFuso(const tPontos& pontos, const QString& meridianoProjeto);
// The same from the points' meridians, each with how many points carry it.
QString AvisoOutroFuso(const QList<std::pair<QString, qsizetype>>& meridianos, const QString& meridianoProjeto);

// The question asked before such points are written or sent to the CAD (default No).
inline constexpr const char* TituloOutroFuso = "Pontos de Outro Fuso";
QString PerguntaOutroFuso(const QString& aviso);

// The project's central meridian as Tarvo passes it to Ostrim after the mode words ("MC=-45"), and
// its reading: the first such argument after the first; none when absent or not a meridian.
QString ArgumentoMeridiano(int graus);
std::optional<int> MeridianoDosArgumentos(const QStringList& argumentos);
