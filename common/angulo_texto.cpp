/*
 * Wraps angles into [0, 360), folds a side's azimuth into [0, 180] and returns a counter-clockwise
 * rotation in radians.
 */
#include "common/angulo_texto.h"

#include <cmath>
#include <numbers>

double NormalizaAngulo(double graus)
{
    if (!std::isfinite(graus))
        return 0.0;
    double r = std::fmod(graus, 360.0); // exact, and no endless loop on huge values
    if (r < 0.0)
        r += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360; it is wrapped to 0.
    if (r >= 360.0)
        r -= 360.0;
    return r;
}

double RotacaoTexto(double azimuteGraus)
{
    double a = NormalizaAngulo(azimuteGraus);
    // Example: azimuth 270 folds to 90, then 360 − 90 gives 270°, which is 3π/2 radians.
    if (a > 180.0)
        a = NormalizaAngulo(a - 180.0);
    return static_cast<double>(
        static_cast<long double>(NormalizaAngulo(360.0 - a)) * std::numbers::pi_v<long double> / 180.0L);
}
