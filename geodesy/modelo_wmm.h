#pragma once
// The World Magnetic Model: its coefficient text (WMM.COF layout) and the spherical-harmonic
// synthesis of the model's published reference routine.
//
// Coefficient text: a header line with the epoch (decimal year), the model name and the release
// date; then lines "n m g h ġ ḣ" (nT, nT per year) for n = 1..12, m = 0..n, separated by runs of
// blanks; the list ends at the first line beginning with "99".
#include <QString>
#include <QStringList>

inline constexpr int GrauMaximoWmm = 12;

// Largest magnitudes accepted for a coefficient (nT) and for its yearly change (nT per year): far
// above any published model (the dipole term is about 30000 nT, its change a few tens), far below
// what would overflow the synthesis.
inline constexpr double LimiteCoeficienteWmm = 1.0e5;
inline constexpr double LimiteVariacaoWmm = 1.0e3;

struct ModeloWmm {
    QString nome; // "WMM-2020"
    QString arquivo; // where the coefficients came from, for the messages
    double epoca = 0;
    // Gauss coefficients as published: g and ġ at [m][n], h and ḣ at [n][m−1].
    double coeficientes[13][13] = {};
    double variacoes[13][13] = {};
    // The same multiplied by the Schmidt factors, for the synthesis.
    double c[13][13] = {};
    double cd[13][13] = {};
};

// The fields of the magnetic vector at a point.
struct CampoGeomagnetico {
    double declinacao; // degrees, east positive
    double inclinacao; // degrees, down positive
    double intensidade; // total intensity, nT
    double intensidadeHorizontal; // nT
    double variacaoGrade; // degrees; −999 where |latitude| < 55°
};

// Field k (from 1) of a line split at runs of blanks after trimming; empty when missing.
QString CampoLinhaWmm(int k, const QString& linha);

// Reads a coefficient text. Lines of degree above 12 and lines with m > n are skipped. Raises
// ErroArquivo naming `arquivo` and the line when the header has no epoch, a coefficient line is
// not six numbers with n ≥ 1 and m ≥ 0, or a coefficient or its change is beyond its limit.
ModeloWmm LeModeloWmm(const QStringList& linhas, const QString& arquivo);

// The field at geodetic latitude and longitude (decimal degrees, south and west negative) and
// height above the WGS-84 ellipsoid (km), at a decimal year.
CampoGeomagnetico SinteseGeomagnetica(
    const ModeloWmm& modelo, double ano, double longitude, double latitude, double altitudeKm);
