#pragma once
// Transverse Mercator (UTM) projection by the classic series of the Army map-service tables,
// meridian convergence and point scale factor.
//
// Within 3.5° of the central meridian over Brazil the series agree with the exact projection to
// 0.3 mm forward, 0.00003" inverse and 0.0003" in convergence. The datum only selects the
// ellipsoid: no datum transformation exists.
#include "geodesy/serie_utm.h"

#include <QString>

inline constexpr double FatorEscalaUtm = 0.9996;
inline constexpr double FalsoEste = 500000.0;
inline constexpr double FalsoNorte = 10000000.0;

struct PontoUtm {
    double este; // metres
    double norte; // metres
};

struct PontoGeografico {
    double latitude; // decimal degrees, south negative
    double longitude; // decimal degrees, west negative
};

// The projection of one ellipsoid, scale factor and central meridian (decimal degrees, west
// negative), with the series constants computed once.
class ProjecaoUtm
{
public:
    ProjecaoUtm(const Elipsoide& elipsoide, double k0, double meridianoCentral);

    // Geographic (decimal degrees) to UTM. A latitude ≤ 0 is southern: N = 10 000 000 − n.
    PontoUtm Direta(double latitude, double longitude) const;
    // UTM to geographic. A northing in [0, 4 000 000) is northern, any other southern.
    PontoGeografico Inversa(double este, double norte) const;
    // Meridian convergence in degrees: the angle from true north to grid north, clockwise
    // positive (positive west of the central meridian in the south, east of it in the north).
    double Convergencia(double latitude, double longitude) const;

private:
    double arco(double phi) const;
    double latitudeDoPe(double w) const;

    double m_k0;
    double m_lambda0;
    double m_e2; // e²
    double m_el2; // e'²
    double m_a;
    double m_arcoA, m_arcoB, m_arcoC, m_arcoD, m_arcoE, m_arcoF; // A' … F'
};

// UTM to geographic as text: the latitude packed with 9 decimals, left-padded with blanks to 15
// characters, one blank, the longitude likewise (characters 1–15 and 17–31).
QString UtmParaGeografica(double a, double b, double k0, double meridianoCentral, double este, double norte);
// Geographic (packed) to UTM as text: E with 18 decimals, padded and cut to 15 characters, one
// blank, then N with 18 decimals (E in characters 1–15, N in 16–30).
QString GeograficaParaUtm(
    double a, double b, double k0, double meridianoCentral, double longitudeGms, double latitudeGms);
// Meridian convergence in degrees. Mode 0: latitude and longitude in decimal degrees; mode 1:
// `latitude` carries N and `longitude` E, converted first through the packed text.
double ConvergenciaMeridiana(
    int modo, double a, double b, double k0, double meridianoCentral, double latitude, double longitude);
// Point scale factor of the vertex table, k = 0.9996 / √(1 − (cos φ · sin(λ − λ0))²) (degrees).
// It is the spherical formula: on the ellipsoid it differs from the exact factor by up to
// 1.3 × 10⁻⁵ within 3.5° of the central meridian.
double FatorEscalaPonto(double latitude, double longitude, double meridianoCentral);
