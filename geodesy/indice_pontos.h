#pragma once
// Points hashed into square cells, so that the points near a position are found in constant time
// however many the drawing or the table holds.
#include "common/ponto_vertice.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A plane point in metres (UTM east and north).
struct PontoPlano {
    double este = 0;
    double norte = 0;
};
using PontosPlanos = std::vector<PontoPlano>;

class GradePontos
{
public:
    // `celula`: side of a cell in metres; queries are fastest with a radius up to one cell.
    explicit GradePontos(double celula);

    void insere(PontoPlano p, int id);
    int tamanho() const { return static_cast<int>(m_pontos.size()); }

    // Calls f(id, point) for every point within `raio` of p in east and in north separately, in
    // the order they were inserted within each cell.
    template<class F> void paraCadaProximo(PontoPlano p, double raio, F&& f) const
    {
        const std::int64_t x0 = coordenada(p.este - raio), x1 = coordenada(p.este + raio);
        const std::int64_t y0 = coordenada(p.norte - raio), y1 = coordenada(p.norte + raio);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const auto it = m_celulas.find(chave(x, y));
                if (it == m_celulas.end())
                    continue;
                for (const int i : it->second) {
                    const PontoPlano& q = m_pontos[static_cast<std::size_t>(i)];
                    if (std::abs(q.este - p.este) <= raio && std::abs(q.norte - p.norte) <= raio)
                        f(m_ids[static_cast<std::size_t>(i)], q);
                }
            }
    }

private:
    std::int64_t coordenada(double v) const;
    static std::uint64_t chave(std::int64_t x, std::int64_t y);

    double m_celula;
    std::vector<PontoPlano> m_pontos;
    std::vector<int> m_ids;
    std::unordered_map<std::uint64_t, std::vector<int>> m_celulas;
};

// Tolerance in metres, in east and in north, within which a vertex point stands at a position.
inline constexpr double ToleranciaPontoVertice = 0.001;

// A snapshot of the vertex points of the drawing, each at the position it was read at.
class IndicePontos
{
public:
    IndicePontos();
    // The points of a drawing, each at its own E and N.
    explicit IndicePontos(const tPontos& pontos);
    void insere(PontoPlano posicao, const tPto& ponto);
    // The vertex point standing at e, n (within ±0.001 m in each axis; the nearest when several
    // do), or null when there is none; valid until the next insere.
    const tPto* pontoEm(double este, double norte) const;
    // Its name, empty when there is none.
    QString nomeEm(double este, double norte) const;

private:
    GradePontos m_grade;
    tPontos m_pontos; // shares the caller's list when built from one
};
