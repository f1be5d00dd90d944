#pragma once
// Plane geometry on UTM points (metres): segment intersection, point in polygon, point on a
// polygon's boundary, triangle incentre, bounding rectangle and centroid; and indexes of a
// polygon's sides so that the checks of areas with thousands of vertices stay near-linear.
//
// Polygons are rings: the last point's side runs to the first. A ring that repeats its first
// point at the end gives the same answers (the repeat makes a side of length zero).
// Boundaries are exact: a point on a side or a vertex is on the boundary whatever the side's
// direction, and sides that only touch do not cross.
#include "geodesy/indice_pontos.h"

#include <optional>
#include <vector>

// Ends of two segments within this distance in east and in north coincide (m).
inline constexpr double ToleranciaExtremos = 0.0001;
// A point within this distance of a vertex (in each axis) or of a side is on the boundary (m).
inline constexpr double ToleranciaFronteira = 0.001;

struct Retangulo {
    PontoPlano minimo {9e99, 9e99};
    PontoPlano maximo {-9e99, -9e99};

    bool vazio() const { return minimo.este > maximo.este; }
    void inclui(PontoPlano p);
    // Whether the two rectangles, each grown by `folga` metres, share a point.
    bool toca(const Retangulo& outro, double folga = 0) const;
};

// The number in a coordinate text, as StrParaReal reads it (raising ErroConversao when it is not
// one); plain decimal texts, the tables' own, are read straight from their characters.
double LeCoordenada(const QString& texto);

PontosPlanos PontosPlanosDe(const tPontos& pontos);

// Where the segments p1–p2 and p3–p4 meet: their crossing, or the end of one that lies on the
// other (a T-junction). None when they are parallel or collinear, do not meet, or share an end.
std::optional<PontoPlano> IntersecaoSegmentos(PontoPlano p1, PontoPlano p2, PontoPlano p3, PontoPlano p4);
// Whether the segments cross each other: they meet at one point that is an end of neither (ends
// within 0.0001 m of the other segment's line count as touching).
bool SegmentosCruzam(PontoPlano p1, PontoPlano p2, PontoPlano p3, PontoPlano p4);

// Distance in metres from p to the segment a–b.
double DistanciaAoSegmento(PontoPlano p, PontoPlano a, PontoPlano b);

// Whether p lies inside the ring; a point on a vertex or a side (within 0.001 m) gives
// `naFronteira`.
bool PontoNoPoligono(const PontosPlanos& anel, PontoPlano p, bool naFronteira);
// Whether p lies on a side of the ring (within 0.001 m).
bool PontoNaFronteira(PontoPlano p, const PontosPlanos& anel);

// Incentre: the vertices weighted by the lengths of the opposite sides.
PontoPlano IncentroTriangulo(PontoPlano a, PontoPlano b, PontoPlano c);
Retangulo RetanguloEnvolvente(const PontosPlanos& pontos);
PontoPlano CentroRetangulo(const PontosPlanos& pontos);
// Area centroid; the bounding rectangle's centre for a ring without area.
PontoPlano CentroidePoligono(const PontosPlanos& anel);

// The sides of a ring bucketed into horizontal bands: point-in-polygon and on-boundary queries
// look only at the sides near the point's northing.
class PoligonoIndexado
{
public:
    explicit PoligonoIndexado(PontosPlanos anel);

    bool contem(PontoPlano p, bool naFronteira) const;
    bool naFronteira(PontoPlano p) const;
    const PontosPlanos& pontos() const { return m_pontos; }
    const Retangulo& retangulo() const { return m_retangulo; }

private:
    enum class Posicao { Dentro, Fora, Fronteira };
    Posicao posicao(PontoPlano p) const;
    int faixa(double norte) const;

    PontosPlanos m_pontos;
    Retangulo m_retangulo;
    double m_alturaFaixa = 1;
    std::vector<std::vector<int>> m_faixas; // side indexes (side i runs from point i to i+1)
};

// The sides of a ring in a uniform grid of cells, for finding the sides near a rectangle. Queries
// mark the sides they met, so one grid serves one thread at a time.
class GradeLados
{
public:
    explicit GradeLados(const PontosPlanos& anel);

    // Calls f(i) once for every side i whose bounding rectangle, grown by `folga`, meets r.
    template<class F> void paraCadaLado(const Retangulo& r, double folga, F&& f) const
    {
        if (m_pontos.empty() || !r.toca(m_retangulo, folga))
            return;
        ++m_marca;
        const int x0 = celulaX(r.minimo.este - folga), x1 = celulaX(r.maximo.este + folga);
        const int y0 = celulaY(r.minimo.norte - folga), y1 = celulaY(r.maximo.norte + folga);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (const int i : m_celulas[static_cast<std::size_t>(y * m_nx + x)]) {
                    if (m_marcas[static_cast<std::size_t>(i)] == m_marca)
                        continue;
                    m_marcas[static_cast<std::size_t>(i)] = m_marca;
                    if (r.toca(m_retangulos[static_cast<std::size_t>(i)], folga))
                        f(i);
                }
    }
    const PontosPlanos& pontos() const { return m_pontos; }

private:
    int celulaX(double e) const;
    int celulaY(double n) const;

    PontosPlanos m_pontos;
    Retangulo m_retangulo;
    std::vector<Retangulo> m_retangulos;
    double m_celula = 1;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_celulas;
    mutable std::vector<unsigned> m_marcas;
    mutable unsigned m_marca = 0;
};
