/*
 * Plane geometry on UTM metres, built on the cross product and on testaLado. lado scales the cross
 * product into a signed distance for SegmentosCruzam. testaLado is the per-side step of an
 * even-odd ray test; PontoNoPoligono and PoligonoIndexado::posicao both run it, so they agree on
 * any ring. IntersecaoSegmentos solves for the crossing parameters directly and CentroidePoligono
 * uses shoelace sums. PoligonoIndexado and GradeLados bucket a ring's sides so that a query visits
 * only nearby ones; side i always runs from point i to point seguinte(i).
 */
#include "geodesy/geometria_plana.h"

#include "geodesy/angulos.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

double vetorial(double ae, double an, double be, double bn)
{
    return ae * bn - an * be;
}

// Which side of the line a→b c lies on: 1 left, −1 right, 0 within `tolerancia` metres of it
// (or a and b coincide).
int lado(PontoPlano a, PontoPlano b, PontoPlano c, double tolerancia)
{
    const double comprimento = std::hypot(b.este - a.este, b.norte - a.norte);
    if (comprimento == 0)
        return 0;
    // Dividing by the length turns the cross product into c's signed perpendicular distance in
    // metres: a=(0,0), b=(10,0), c=(3,0.00005) gives 0.0005/10 = 0.00005, within 0.0001, so 0.
    const double d = vetorial(b.este - a.este, b.norte - a.norte, c.este - a.este, c.norte - a.norte) / comprimento;
    if (std::fabs(d) <= tolerancia)
        return 0;
    return d > 0 ? 1 : -1;
}

bool coincidem(PontoPlano a, PontoPlano b, double tolerancia)
{
    return std::fabs(a.este - b.este) <= tolerancia && std::fabs(a.norte - b.norte) <= tolerancia;
}

enum class TesteLado { Fronteira, CruzaAOeste, Nada };

// One side's part of the point-in-polygon test: whether p is on it, or else whether the side
// crosses p's northing west of p.
TesteLado testaLado(PontoPlano a, PontoPlano b, PontoPlano p)
{
    // The boundary is tested before any crossing is counted, so a point on a side or a vertex
    // gives Fronteira whatever the other sides give.
    if (coincidem(a, p, ToleranciaFronteira) || DistanciaAoSegmento(p, a, b) <= ToleranciaFronteira)
        return TesteLado::Fronteira;
    // Half-open rule: a side counts only when exactly one end lies strictly north of p. A vertex
    // at p's northing is then counted once for its two sides, horizontal sides never count, and
    // the division below never has equal northings.
    if ((a.norte > p.norte) != (b.norte > p.norte)) {
        // East where the side meets p's northing: a=(0,0), b=(10,10), p=(8,5) gives x=5, and 8>5
        // makes it CruzaAOeste.
        const double x = a.este + (p.norte - a.norte) / (b.norte - a.norte) * (b.este - a.este);
        if (p.este > x)
            return TesteLado::CruzaAOeste;
    }
    return TesteLado::Nada;
}

std::size_t seguinte(std::size_t i, std::size_t n)
{
    return i + 1 == n ? 0 : i + 1;
}

} // namespace

// Fast path for texts of 1 to 63 characters, each a digit, '.', '-', 'E' or 'e'. from_chars must
// consume every character and give a finite value; any other text, empty or long ones included,
// goes to StrParaReal, which decides the value or the error.
double LeCoordenada(const QString& texto)
{
    char buffer[64];
    const qsizetype n = texto.size();
    if (n > 0 && n < static_cast<qsizetype>(sizeof buffer)) {
        bool simples = true;
        for (qsizetype i = 0; i < n && simples; ++i) {
            const char16_t c = texto[i].unicode();
            simples = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'E' || c == u'e';
            buffer[i] = static_cast<char>(c);
        }
        double v = 0;
        const auto [fim, erro] = std::from_chars(buffer, buffer + n, v);
        if (simples && erro == std::errc() && fim == buffer + n && std::isfinite(v))
            return v;
    }
    return StrParaReal(texto);
}

void Retangulo::inclui(PontoPlano p)
{
    // A default Retangulo holds minimum 9e99 and maximum −9e99, so the first point included sets
    // both corners.
    minimo.este = std::min(minimo.este, p.este);
    minimo.norte = std::min(minimo.norte, p.norte);
    maximo.este = std::max(maximo.este, p.este);
    maximo.norte = std::max(maximo.norte, p.norte);
}

bool Retangulo::toca(const Retangulo& outro, double folga) const
{
    // Each axis test subtracts folga once, so rectangles with a gap of up to folga count as
    // touching; with folga 0, rectangles sharing only an edge still touch.
    return minimo.este - folga <= outro.maximo.este && outro.minimo.este - folga <= maximo.este
        && minimo.norte - folga <= outro.maximo.norte && outro.minimo.norte - folga <= maximo.norte;
}

PontosPlanos PontosPlanosDe(const tPontos& pontos)
{
    PontosPlanos r;
    r.reserve(static_cast<std::size_t>(pontos.size()));
    for (const tPto& p : pontos)
        r.push_back({static_cast<double>(p.Este), static_cast<double>(p.Norte)});
    return r;
}

std::optional<PontoPlano> IntersecaoSegmentos(PontoPlano p1, PontoPlano p2, PontoPlano p3, PontoPlano p4)
{
    // Ends within ToleranciaExtremos in both axes are a shared vertex, which is not reported as an
    // intersection.
    for (const PontoPlano& a : {p1, p2})
        for (const PontoPlano& b : {p3, p4})
            if (coincidem(a, b, ToleranciaExtremos))
                return std::nullopt;
    const double re = p2.este - p1.este, rn = p2.norte - p1.norte;
    const double se = p4.este - p3.este, sn = p4.norte - p3.norte;
    const double lr = std::hypot(re, rn), ls = std::hypot(se, sn);
    const double d = vetorial(re, rn, se, sn);
    // |d| is lr·ls times the sine of the angle between the segments, so this rejects angles whose
    // sine is at most 1e-12, whatever the lengths.
    if (lr == 0 || ls == 0 || std::fabs(d) <= 1e-12 * lr * ls)
        return std::nullopt; // parallel or collinear
    const double qe = p3.este - p1.este, qn = p3.norte - p1.norte;
    // Cramer's rule: p1=(0,0), p2=(10,0), p3=(5,−5), p4=(5,5) give d=100, t=50/100=0.5 and u=0.5,
    // so the point is (5,0).
    const double t = vetorial(qe, qn, se, sn) / d; // along p1→p2
    const double u = vetorial(qe, qn, re, rn) / d; // along p3→p4
    // The end tolerance in parameter units: an end up to 0.0001 m past the other segment still
    // meets it, as a T-junction.
    const double ft = ToleranciaExtremos / lr, fu = ToleranciaExtremos / ls;
    if (t < -ft || t > 1 + ft || u < -fu || u > 1 + fu)
        return std::nullopt;
    const double tc = std::clamp(t, 0.0, 1.0);
    return PontoPlano {p1.este + tc * re, p1.norte + tc * rn};
}

bool SegmentosCruzam(PontoPlano p1, PontoPlano p2, PontoPlano p3, PontoPlano p4)
{
    const int a = lado(p1, p2, p3, ToleranciaExtremos), b = lado(p1, p2, p4, ToleranciaExtremos);
    // A zero product means an end lies within 0.0001 m of p1–p2's line; a positive one means both
    // ends are on one side. Neither is a crossing.
    if (a * b >= 0)
        return false;
    const int c = lado(p3, p4, p1, ToleranciaExtremos), d = lado(p3, p4, p2, ToleranciaExtremos);
    return c * d < 0;
}

double DistanciaAoSegmento(PontoPlano p, PontoPlano a, PontoPlano b)
{
    const double ve = b.este - a.este, vn = b.norte - a.norte;
    const double we = p.este - a.este, wn = p.norte - a.norte;
    const double c2 = ve * ve + vn * vn;
    // The projection parameter, clamped to [0,1], picks the nearest point. With a=(0,0), b=(10,0),
    // p=(5,3) gives t=0.5 and distance 3, while p=(−4,3) clamps to t=0 and gives 5. A zero-length
    // side measures from a.
    const double t = c2 == 0 ? 0 : std::clamp((we * ve + wn * vn) / c2, 0.0, 1.0);
    return std::hypot(we - t * ve, wn - t * vn);
}

bool PontoNoPoligono(const PontosPlanos& anel, PontoPlano p, bool naFronteira)
{
    bool dentro = false;
    const std::size_t n = anel.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Even-odd rule: each side that crosses p's northing west of p flips dentro. The first
        // side p lies on ends the scan with naFronteira; an empty ring gives false.
        switch (testaLado(anel[i], anel[seguinte(i, n)], p)) {
        case TesteLado::Fronteira:
            return naFronteira;
        case TesteLado::CruzaAOeste:
            dentro = !dentro;
            break;
        case TesteLado::Nada:
            break;
        }
    }
    return dentro;
}

bool PontoNaFronteira(PontoPlano p, const PontosPlanos& anel)
{
    const std::size_t n = anel.size();
    for (std::size_t i = 0; i < n; ++i)
        if (DistanciaAoSegmento(p, anel[i], anel[seguinte(i, n)]) <= ToleranciaFronteira)
            return true;
    return false;
}

PontoPlano IncentroTriangulo(PontoPlano a, PontoPlano b, PontoPlano c)
{
    const double la = std::hypot(b.este - c.este, b.norte - c.norte);
    const double lb = std::hypot(c.este - a.este, c.norte - a.norte);
    const double lc = std::hypot(a.este - b.este, a.norte - b.norte);
    const double s = la + lb + lc;
    if (s == 0)
        return a;
    return {(la * a.este + lb * b.este + lc * c.este) / s, (la * a.norte + lb * b.norte + lc * c.norte) / s};
}

Retangulo RetanguloEnvolvente(const PontosPlanos& pontos)
{
    Retangulo r;
    for (const PontoPlano& p : pontos)
        r.inclui(p);
    return r;
}

PontoPlano CentroRetangulo(const PontosPlanos& pontos)
{
    const Retangulo r = RetanguloEnvolvente(pontos);
    return {(r.minimo.este + r.maximo.este) / 2, (r.minimo.norte + r.maximo.norte) / 2};
}

PontoPlano CentroidePoligono(const PontosPlanos& anel)
{
    const std::size_t n = anel.size();
    if (n < 3)
        return CentroRetangulo(anel);
    // Centred on the first point: raw UTM products lose the area's last digits.
    const PontoPlano o = anel[0];
    long double s = 0, se = 0, sn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const long double e1 = anel[i].este - o.este, n1 = anel[i].norte - o.norte;
        const std::size_t j = seguinte(i, n);
        const long double e2 = anel[j].este - o.este, n2 = anel[j].norte - o.norte;
        // Shoelace terms: s becomes the signed area, positive for a counter-clockwise ring.
        // Dividing the moment sums by 6s cancels the sign, so both windings give the same
        // centroid.
        const long double c = e1 * n2 - e2 * n1;
        s += c;
        se += (e1 + e2) * c;
        sn += (n1 + n2) * c;
    }
    s /= 2;
    const Retangulo r = RetanguloEnvolvente(anel);
    const long double escala = (r.maximo.este - r.minimo.este) + (r.maximo.norte - r.minimo.norte);
    // The area is compared with the square of width plus height, so a collinear ring of any size
    // falls back to the rectangle's centre.
    if (std::fabs(s) <= 1e-12L * escala * escala)
        return CentroRetangulo(anel);
    // The square (0,0),(2,0),(2,2),(0,2) gives s=4 and se=sn=24, so the centroid is (24/24, 24/24)
    // = (1,1).
    return {static_cast<double>(o.este + se / (6 * s)), static_cast<double>(o.norte + sn / (6 * s))};
}

PoligonoIndexado::PoligonoIndexado(PontosPlanos anel)
    : m_pontos(std::move(anel))
    , m_retangulo(RetanguloEnvolvente(m_pontos))
{
    const std::size_t n = m_pontos.size();
    if (n == 0)
        return;
    const std::size_t faixas = std::clamp<std::size_t>(n, 1, 1 << 16);
    // Padding both ends by the tolerance also keeps the band height above zero when every point
    // shares one northing.
    const double altura = m_retangulo.maximo.norte - m_retangulo.minimo.norte + 2 * ToleranciaFronteira;
    m_alturaFaixa = altura / static_cast<double>(faixas);
    m_faixas.resize(faixas);
    for (std::size_t i = 0; i < n; ++i) {
        const PontoPlano a = m_pontos[i], b = m_pontos[seguinte(i, n)];
        // Each side goes into every band touched by its north range grown by the tolerance. A
        // point within the tolerance of a side, or on a horizontal that the side crosses, then
        // finds the side in that point's band.
        const int f0 = faixa(std::min(a.norte, b.norte) - ToleranciaFronteira);
        const int f1 = faixa(std::max(a.norte, b.norte) + ToleranciaFronteira);
        for (int f = f0; f <= f1; ++f)
            m_faixas[static_cast<std::size_t>(f)].push_back(static_cast<int>(i));
    }
}

int PoligonoIndexado::faixa(double norte) const
{
    const double f = std::floor((norte - (m_retangulo.minimo.norte - ToleranciaFronteira)) / m_alturaFaixa);
    // Northings outside the padded range fall into the first or last band.
    return static_cast<int>(std::clamp(f, 0.0, static_cast<double>(m_faixas.size() - 1)));
}

PoligonoIndexado::Posicao PoligonoIndexado::posicao(PontoPlano p) const
{
    Retangulo ponto;
    ponto.inclui(p);
    if (m_pontos.empty() || !ponto.toca(m_retangulo, ToleranciaFronteira))
        return Posicao::Fora;
    bool dentro = false;
    const std::size_t n = m_pontos.size();
    for (const int i : m_faixas[static_cast<std::size_t>(faixa(p.norte))]) {
        const auto k = static_cast<std::size_t>(i);
        switch (testaLado(m_pontos[k], m_pontos[seguinte(k, n)], p)) {
        case TesteLado::Fronteira:
            return Posicao::Fronteira;
        case TesteLado::CruzaAOeste:
            dentro = !dentro;
            break;
        case TesteLado::Nada:
            break;
        }
    }
    return dentro ? Posicao::Dentro : Posicao::Fora;
}

bool PoligonoIndexado::contem(PontoPlano p, bool naFronteira) const
{
    const Posicao r = posicao(p);
    return r == Posicao::Fronteira ? naFronteira : r == Posicao::Dentro;
}

bool PoligonoIndexado::naFronteira(PontoPlano p) const
{
    return posicao(p) == Posicao::Fronteira;
}

GradeLados::GradeLados(const PontosPlanos& anel)
    : m_pontos(anel)
    , m_retangulo(RetanguloEnvolvente(anel))
{
    const std::size_t n = m_pontos.size();
    // One visit mark per side: paraCadaLado compares it with m_marca, so a side stored in several
    // cells is reported once per query.
    m_marcas.assign(n, 0);
    if (n == 0) {
        m_celulas.resize(1);
        return;
    }
    double soma = 0;
    m_retangulos.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Retangulo r;
        r.inclui(m_pontos[i]);
        r.inclui(m_pontos[seguinte(i, n)]);
        soma += std::hypot(r.maximo.este - r.minimo.este, r.maximo.norte - r.minimo.norte);
        m_retangulos.push_back(r);
    }
    const double largura = m_retangulo.maximo.este - m_retangulo.minimo.este;
    const double altura = m_retangulo.maximo.norte - m_retangulo.minimo.norte;
    constexpr double maximoCelulas = 1023;
    // The cell side is the largest of four sizes: one giving about one side per cell, the mean
    // side diagonal, the extent over 1023 (at most 1024 cells per axis) and 1 mm. A 100 m × 100 m
    // ring of 400 sides about 1 m long gets sqrt(10000/400) = 5 m, hence 21 cells per axis.
    m_celula = std::max({std::sqrt(largura * altura / static_cast<double>(n)), soma / static_cast<double>(n),
        largura / maximoCelulas, altura / maximoCelulas, 1e-3});
    m_nx = static_cast<int>(largura / m_celula) + 1;
    m_ny = static_cast<int>(altura / m_celula) + 1;
    m_celulas.resize(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny));
    for (std::size_t i = 0; i < n; ++i) {
        const Retangulo& r = m_retangulos[i];
        for (int y = celulaY(r.minimo.norte); y <= celulaY(r.maximo.norte); ++y)
            for (int x = celulaX(r.minimo.este); x <= celulaX(r.maximo.este); ++x)
                m_celulas[static_cast<std::size_t>(y * m_nx + x)].push_back(static_cast<int>(i));
    }
}

int GradeLados::celulaX(double e) const
{
    const double c = std::floor((e - m_retangulo.minimo.este) / m_celula);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_nx - 1)));
}

int GradeLados::celulaY(double n) const
{
    const double c = std::floor((n - m_retangulo.minimo.norte) / m_celula);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_ny - 1)));
}
