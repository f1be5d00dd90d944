#pragma once
// Terms of the classic UTM series of the Army map-service tables: the meridian arc, the forward
// terms I to V, A6, B5, the inverse terms VII to X, D6, E5 and the convergence terms XII, XIII,
// C5. Lengths in metres, angles in decimal degrees; p and q are the scaled arguments of the
// tables (difference of longitude in seconds × 10⁻⁴, distance from the central meridian in
// metres × 10⁻⁶). Accuracy within 3.5° of the central meridian: about 0.3 mm forward.
#include <cmath>

// An ellipsoid by its semi-axes in metres.
struct Elipsoide {
    double a;
    double b;
};

// sin 1", as the tables compute it.
inline const double SenoUmSegundo = std::sin(4.848136811095e-6);
// Degrees per radian, to the tables' digits.
inline constexpr double GrausPorRadiano = 57.29577951308232088;

// First and second eccentricity: √(a² − b²)/a and √(a² − b²)/b.
double PrimeiraExcentricidade(const Elipsoide& elipsoide);
double SegundaExcentricidade(const Elipsoide& elipsoide);

// Coefficients of the meridian arc series in the first eccentricity e.
double CoeficienteArcoA(double e);
double CoeficienteArcoB(double e);
double CoeficienteArcoC(double e);
double CoeficienteArcoD(double e);
double CoeficienteArcoE(double e);
double CoeficienteArcoF(double e);
// Arc terms: A' in metres per degree of latitude, B' … F' in metres (the factors of sin 2φ …
// sin 10φ).
double TermoArcoA(double a, double e);
double TermoArcoB(double a, double e);
double TermoArcoC(double a, double e);
double TermoArcoD(double a, double e);
double TermoArcoE(double a, double e);
double TermoArcoF(double a, double e);
// Meridian arc from the equator to latitude φ (degrees), metres.
double ArcoMeridiano(double a, double e, double phi);
// Prime-vertical radius of curvature N(φ) = a / √(1 − e² sin²φ), metres.
double RaioPrimeiroVertical(double a, double e, double phi);

// Forward terms at a latitude: N its prime-vertical radius, s, c its sine and cosine, el2 = e'².
double TermoII(double k0, double n, double s, double c);
double TermoIII(double k0, double n, double s, double c, double el2);
double TermoA6(double k0, double n, double s, double c, double el2);
double TermoIV(double k0, double n, double c);
double TermoV(double k0, double n, double c, double el2);
double TermoB5(double k0, double n, double s, double c, double el2);

// Inverse terms at the footpoint latitude.
double TermoVII(double k0, double n, double s, double c, double el2);
double TermoVIII(double k0, double n, double s, double c, double el2);
double TermoD6(double k0, double n, double s, double c, double el2);
double TermoIX(double k0, double n, double c);
double TermoX(double k0, double n, double s, double c, double el2);
double TermoE5(double k0, double n, double s, double c, double el2);

// Convergence terms (magnitudes) at a latitude.
double TermoXII(double s);
double TermoXIII(double s, double c, double el2);
double TermoC5(double s, double c);
