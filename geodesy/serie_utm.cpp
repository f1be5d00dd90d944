/*
 * Evaluates the eccentricities, the meridian-arc series and the scaled terms of the forward,
 * inverse and convergence UTM series as free functions of the ellipsoid, the radius N and the
 * latitude's sine and cosine. Callers compute the factors once per point and combine them by
 * powers of p or q, so each term carries the power of ten that undoes the scaling of its argument.
 */
#include "geodesy/serie_utm.h"

namespace
{

// Integer power by repeated multiplication; n ≤ 0 gives 1.
double pot(double x, int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

double radianos(double graus)
{
    return graus / GrausPorRadiano;
}

} // namespace

double PrimeiraExcentricidade(const Elipsoide& el)
{
    return std::sqrt(el.a * el.a - el.b * el.b) / el.a;
}

double SegundaExcentricidade(const Elipsoide& el)
{
    return std::sqrt(el.a * el.a - el.b * el.b) / el.b;
}

double CoeficienteArcoA(double e)
{
    // At e = 0, A is 1 and B to F are 0, so the arc reduces to a·φ in radians.
    return 1 + 3.0 / 4 * pot(e, 2) + 45.0 / 64 * pot(e, 4) + 175.0 / 256 * pot(e, 6) + 11025.0 / 16384 * pot(e, 8)
        + 43659.0 / 65536 * pot(e, 10);
}

double CoeficienteArcoB(double e)
{
    return 3.0 / 4 * pot(e, 2) + 15.0 / 16 * pot(e, 4) + 525.0 / 512 * pot(e, 6) + 2205.0 / 2048 * pot(e, 8)
        + 72765.0 / 65536 * pot(e, 10);
}

double CoeficienteArcoC(double e)
{
    return 15.0 / 64 * pot(e, 4) + 105.0 / 256 * pot(e, 6) + 2205.0 / 4096 * pot(e, 8) + 10395.0 / 16384 * pot(e, 10);
}

double CoeficienteArcoD(double e)
{
    return 35.0 / 512 * pot(e, 6) + 315.0 / 2048 * pot(e, 8) + 31185.0 / 131072 * pot(e, 10);
}

double CoeficienteArcoE(double e)
{
    return 315.0 / 16384 * pot(e, 8) + 3465.0 / 65536 * pot(e, 10);
}

double CoeficienteArcoF(double e)
{
    return 693.0 / 131072 * pot(e, 10);
}

double TermoArcoA(double a, double e)
{
    // Divided by degrees per radian so that ArcoMeridiano can multiply it by φ in degrees, while
    // B' … F' go with sines of radian angles.
    return a * (1 - e * e) * CoeficienteArcoA(e) / GrausPorRadiano;
}

double TermoArcoB(double a, double e)
{
    return a * (1 - e * e) * CoeficienteArcoB(e) / 2;
}

double TermoArcoC(double a, double e)
{
    return a * (1 - e * e) * CoeficienteArcoC(e) / 4;
}

double TermoArcoD(double a, double e)
{
    return a * (1 - e * e) * CoeficienteArcoD(e) / 6;
}

double TermoArcoE(double a, double e)
{
    return a * (1 - e * e) * CoeficienteArcoE(e) / 8;
}

double TermoArcoF(double a, double e)
{
    return a * (1 - e * e) * CoeficienteArcoF(e) / 10;
}

double ArcoMeridiano(double a, double e, double phi)
{
    const double r = radianos(phi);
    // At φ = 0 every term is zero; at φ = 90 the sines of 180° … 900° vanish up to rounding and
    // the arc is 90·A', the quarter meridian.
    return TermoArcoA(a, e) * phi - TermoArcoB(a, e) * std::sin(2 * r) + TermoArcoC(a, e) * std::sin(4 * r)
        - TermoArcoD(a, e) * std::sin(6 * r) + TermoArcoE(a, e) * std::sin(8 * r) - TermoArcoF(a, e) * std::sin(10 * r);
}

double RaioPrimeiroVertical(double a, double e, double phi)
{
    const double s = std::sin(radianos(phi));
    return a / std::sqrt(1 - e * e * s * s);
}

double TermoII(double k0, double n, double s, double c)
{
    // With p = Δλ″·10⁻⁴, p²·10⁸ = Δλ″², so p²·II is k0·N·sinφ·cosφ·(Δλ″·sin 1″)²/2 in metres; III
    // and A6 use 10¹⁶ and 10²⁴ for p⁴ and p⁶ the same way.
    return 1e8 * k0 * n * s * c * pot(SenoUmSegundo, 2) / 2;
}

double TermoIII(double k0, double n, double s, double c, double el2)
{
    const double t2 = s * s / (c * c);
    return 1e16 * k0 * n * pot(SenoUmSegundo, 4) * s * pot(c, 3) / 24
        * (5 - t2 + 9 * el2 * c * c + 4 * el2 * el2 * pot(c, 4));
}

double TermoA6(double k0, double n, double s, double c, double el2)
{
    const double t2 = s * s / (c * c);
    return 1e24 * k0 * n * pot(SenoUmSegundo, 6) * s * pot(c, 5) / 720
        * (61 - 58 * t2 + t2 * t2 + 270 * el2 * c * c - 330 * el2 * s * s);
}

double TermoIV(double k0, double n, double c)
{
    // p·10⁴ gives back Δλ″, so p·IV is k0·N·cosφ·Δλ with Δλ in radians, the easting's leading
    // term.
    return 1e4 * k0 * n * c * SenoUmSegundo;
}

double TermoV(double k0, double n, double c, double el2)
{
    // tan²φ is rebuilt from the cosine alone, as this term takes no sine.
    const double t2 = (1 - c * c) / (c * c);
    return 1e12 * k0 * n * pot(SenoUmSegundo, 3) * pot(c, 3) / 6 * (1 - t2 + el2 * c * c);
}

double TermoB5(double k0, double n, double s, double c, double el2)
{
    const double t2 = s * s / (c * c);
    return 1e20 * k0 * n * pot(SenoUmSegundo, 5) * pot(c, 5) / 120
        * (5 - 18 * t2 + t2 * t2 + 14 * el2 * c * c - 58 * el2 * s * s);
}

double TermoVII(double k0, double n, double s, double c, double el2)
{
    const double t = s / c;
    // With q = x·10⁻⁶, q²·10¹² = x², and the product is the latitude correction in arc-seconds,
    // which the caller divides by 3600.
    return 1e12 / pot(k0, 2) * t / (2 * n * n * SenoUmSegundo) * (1 + el2 * c * c);
}

double TermoVIII(double k0, double n, double s, double c, double el2)
{
    const double t = s / c;
    const double t2 = t * t;
    return 1e24 / pot(k0, 4) * t / (24 * pot(n, 4) * SenoUmSegundo)
        * (5 + 3 * t2 + 6 * el2 * c * c - 6 * el2 * s * s - 3 * el2 * el2 * pot(c, 4) - 9 * el2 * el2 * c * c * s * s);
}

double TermoD6(double k0, double n, double s, double c, double el2)
{
    const double t = s / c;
    const double t2 = t * t;
    return 1e36 / pot(k0, 6) * t / (720 * pot(n, 6) * SenoUmSegundo)
        * (61 + 90 * t2 + 45 * t2 * t2 + 107 * el2 * c * c - 162 * el2 * s * s - 45 * el2 * t2 * s * s);
}

double TermoIX(double k0, double n, double c)
{
    // q·10⁶ = x, so q·IX = x/(k0·N·cosφ·sin 1″), the longitude difference in arc-seconds.
    return 1e6 / (k0 * c * n * SenoUmSegundo);
}

double TermoX(double k0, double n, double s, double c, double el2)
{
    const double t2 = s * s / (c * c);
    return 1e18 / pot(k0, 3) / c / (6 * pot(n, 3) * SenoUmSegundo) * (1 + 2 * t2 + el2 * c * c);
}

double TermoE5(double k0, double n, double s, double c, double el2)
{
    const double t2 = s * s / (c * c);
    return 1e30 / pot(k0, 5) / c / (120 * pot(n, 5) * SenoUmSegundo)
        * (5 + 28 * t2 + 24 * t2 * t2 + 6 * el2 * c * c + 8 * el2 * s * s);
}

double TermoXII(double s)
{
    // p·|sinφ|·10⁴ = Δλ″·|sinφ|, the first convergence term in arc-seconds; these three return
    // magnitudes and the caller sets the sign.
    return std::fabs(s) * 1e4;
}

double TermoXIII(double s, double c, double el2)
{
    return std::fabs(pot(SenoUmSegundo, 2) * c * c * s / 3 * (1 + 3 * el2 * c * c + 2 * el2 * el2 * pot(c, 4)) * 1e12);
}

double TermoC5(double s, double c)
{
    const double t2 = s * s / (c * c);
    return std::fabs(pot(SenoUmSegundo, 4) * s * pot(c, 4) / 15 * (2 - t2) * 1e20);
}
