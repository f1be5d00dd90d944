/*
 * Projects between geographic coordinates and UTM with the classic series: ProjecaoUtm caches the
 * eccentricities and arc terms of one ellipsoid and central meridian, and Direta, Inversa and
 * Convergencia evaluate the serie_utm terms at the point's latitude. The series work on
 * magnitudes; side and hemisphere are applied afterwards. The free functions build a projection
 * per call and convert between packed degrees, decimal degrees and fixed-width texts.
 */
#include "geodesy/utm.h"

#include "geodesy/angulos.h"

#include <cmath>

namespace
{

constexpr double LimiteNorteDoEquador = 4000000.0;
constexpr int MaximoIteracoes = 200;

double radianos(double graus)
{
    return graus / GrausPorRadiano;
}

// sin 2φ … sin 10φ from sin 2φ and cos 2φ by the angle-sum recurrence.
struct Senos {
    double s[5];
    explicit Senos(double phiRad)
    {
        const double s2 = std::sin(2 * phiRad);
        const double c2 = std::cos(2 * phiRad);
        double sk = s2;
        double ck = c2;
        s[0] = s2;
        for (int k = 1; k < 5; ++k) {
            // sin((k+1)·2φ) = sin k·2φ·cos 2φ + cos k·2φ·sin 2φ; the cosine is advanced by the
            // matching rule before sk is replaced. Two trig calls stand in for five.
            const double sn = sk * c2 + ck * s2;
            ck = ck * c2 - sk * s2;
            sk = sn;
            s[k] = sk;
        }
    }
};

} // namespace

ProjecaoUtm::ProjecaoUtm(const Elipsoide& el, double k0, double meridianoCentral)
    : m_k0(k0)
    , m_lambda0(meridianoCentral)
    , m_a(el.a)
{
    const double e = PrimeiraExcentricidade(el);
    const double el1 = SegundaExcentricidade(el);
    m_e2 = e * e;
    m_el2 = el1 * el1;
    m_arcoA = TermoArcoA(el.a, e);
    m_arcoB = TermoArcoB(el.a, e);
    m_arcoC = TermoArcoC(el.a, e);
    m_arcoD = TermoArcoD(el.a, e);
    m_arcoE = TermoArcoE(el.a, e);
    m_arcoF = TermoArcoF(el.a, e);
}

double ProjecaoUtm::arco(double phi) const
{
    const Senos sn(radianos(phi));
    return m_arcoA * phi - m_arcoB * sn.s[0] + m_arcoC * sn.s[1] - m_arcoD * sn.s[2] + m_arcoE * sn.s[3]
        - m_arcoF * sn.s[4];
}

PontoUtm ProjecaoUtm::Direta(double latitude, double longitude) const
{
    const double phi = std::fabs(latitude);
    const double dl = longitude - m_lambda0;
    // Δλ in seconds × 10⁻⁴: Δλ = 3° gives 10800″ and p = 1.08.
    const double p = std::fabs(dl) * 3600 * 0.0001;
    const double r = radianos(phi);
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double n = m_a / std::sqrt(1 - m_e2 * s * s);
    const double p2 = p * p;

    const double i = m_k0 * arco(phi);
    const double norte = i
        + p2 * (TermoII(m_k0, n, s, c) + p2 * (TermoIII(m_k0, n, s, c, m_el2) + p2 * TermoA6(m_k0, n, s, c, m_el2)));
    const double m = p * (TermoIV(m_k0, n, c) + p2 * (TermoV(m_k0, n, c, m_el2) + p2 * TermoB5(m_k0, n, s, c, m_el2)));
    // A latitude of exactly 0 takes the southern branch and gets FalsoNorte, since every northing
    // term has a factor sinφ or the arc at 0.
    return {dl < 0 ? FalsoEste - m : FalsoEste + m, latitude > 0 ? norte : FalsoNorte - norte};
}

// Solves arco(φ) = w by fixed-point iteration: w/A' is the latitude if the sine terms were zero,
// and each step puts the current sines into the inverted arc sum. After at most 199 steps the last
// iterate is returned.
double ProjecaoUtm::latitudeDoPe(double w) const
{
    // Fixed-point iteration of the arc series; it ends when an iterate repeats one of the two
    // before it (the last bit may alternate).
    double phi = w / m_arcoA;
    double anterior = phi;
    for (int k = 1; k < MaximoIteracoes; ++k) {
        const Senos sn(radianos(phi));
        const double proximo
            = (w + m_arcoB * sn.s[0] - m_arcoC * sn.s[1] + m_arcoD * sn.s[2] - m_arcoE * sn.s[3] + m_arcoF * sn.s[4])
            / m_arcoA;
        if (proximo == phi || proximo == anterior)
            return proximo;
        anterior = phi;
        phi = proximo;
    }
    return phi;
}

PontoGeografico ProjecaoUtm::Inversa(double este, double norte) const
{
    // A northing from 0 up to 4,000,000 m is read as northern and raised by FalsoNorte; 7,000,000
    // m, or any negative value, is left as is and read as southern.
    if (norte >= 0 && norte < LimiteNorteDoEquador)
        norte += FalsoNorte;
    // Southern points give w > 0 and a positive footpoint; raised northern ones give w ≤ 0 and a
    // negative one, so its sign carries the hemisphere into the sines.
    const double w = (FalsoNorte - norte) / m_k0;
    const double phi = latitudeDoPe(w);
    const double q = std::fabs(FalsoEste - este) * 1e-6;
    const double q2 = q * q;
    const double r = radianos(phi);
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double n = m_a / std::sqrt(1 - m_e2 * s * s);

    // Negated so that the south comes out negative; in the north s, and so VII, is negative, and
    // −(φ − q²·VII) is |φ| less the correction.
    const double latitude = -(phi
        - q2
            * (TermoVII(m_k0, n, s, c, m_el2)
                - q2 * (TermoVIII(m_k0, n, s, c, m_el2) - q2 * TermoD6(m_k0, n, s, c, m_el2)))
            / 3600);
    const double dl
        = q * (TermoIX(m_k0, n, c) - q2 * (TermoX(m_k0, n, s, c, m_el2) - q2 * TermoE5(m_k0, n, s, c, m_el2))) / 3600;
    return {latitude, este >= FalsoEste ? m_lambda0 + dl : m_lambda0 - dl};
}

double ProjecaoUtm::Convergencia(double latitude, double longitude) const
{
    const double r = radianos(std::fabs(latitude));
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double p = std::fabs(m_lambda0 - longitude) * 3600 * 1e-4;
    const double p2 = p * p;
    const double gama = p * (TermoXII(s) + p2 * (TermoXIII(s, c, m_el2) + p2 * TermoC5(s, c))) / 3600;
    // West of the meridian grid north lies east of true north in the south, west of it in the
    // north.
    const bool oeste = m_lambda0 >= longitude;
    // A point on the central meridian counts as west, and the equator as south.
    return (oeste == (latitude <= 0)) ? gama : -gama;
}

QString UtmParaGeografica(double a, double b, double k0, double meridianoCentral, double este, double norte)
{
    const PontoGeografico g = ProjecaoUtm({a, b}, k0, meridianoCentral).Inversa(este, norte);
    // Two fields right-justified to 15 characters with a blank between, the layout
    // ConvergenciaMeridiana cuts at 0 and 16.
    return GrausParaGms(g.latitude, 9).rightJustified(15, u' ') + u' '
        + GrausParaGms(g.longitude, 9).rightJustified(15, u' ');
}

QString GeograficaParaUtm(
    double a, double b, double k0, double meridianoCentral, double longitudeGms, double latitudeGms)
{
    const double latitude = GmsParaGraus(latitudeGms);
    const double longitude = GmsParaGraus(longitudeGms);
    const PontoUtm u = ProjecaoUtm({a, b}, k0, meridianoCentral).Direta(latitude, longitude);
    // The easting is cut or padded to 15 characters; the northing is not padded.
    return RealParaTexto(u.este).rightJustified(15, u' ', true) + u' ' + RealParaTexto(u.norte);
}

double ConvergenciaMeridiana(
    int modo, double a, double b, double k0, double meridianoCentral, double latitude, double longitude)
{
    if (modo == 1) {
        // In mode 1 `latitude` and `longitude` hold the northing and the easting, and are passed
        // on as such.
        const QString t = UtmParaGeografica(a, b, k0, meridianoCentral, longitude, latitude);
        latitude = GmsParaGraus(t.mid(0, 15));
        longitude = GmsParaGraus(t.mid(16, 15));
    }
    return ProjecaoUtm({a, b}, k0, meridianoCentral).Convergencia(latitude, longitude);
}

double FatorEscalaPonto(double latitude, double longitude, double meridianoCentral)
{
    const double x = std::cos(radianos(latitude)) * std::sin(radianos(longitude - meridianoCentral));
    // k = k0/√(1 − B²) with B = cosφ·sin Δλ; at φ = 0 and Δλ = 3°, B ≈ 0.0523 and k ≈ 1.00137 ×
    // FatorEscalaUtm.
    return FatorEscalaUtm / std::sqrt(1 - x * x);
}
