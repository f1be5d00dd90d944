/*
 * Spatial hash of points. GradePontos files each point under a key made from its cell's column and
 * row. IndicePontos keeps that grid beside its own tPontos list, inserting into both in step, so
 * each grid id is the point's index in the list.
 */
#include "geodesy/indice_pontos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

GradePontos::GradePontos(double celula)
    : m_celula(celula > 0 ? celula : 1.0)
{
}

std::int64_t GradePontos::coordenada(double v) const
{
    const double c = std::floor(v / m_celula);
    constexpr double limite = 1e15;
    // Clamped to ±1e15 cells so the cast to a 64-bit integer stays in range for any finite
    // coordinate.
    return static_cast<std::int64_t>(std::clamp(c, -limite, limite));
}

std::uint64_t GradePontos::chave(std::int64_t x, std::int64_t y)
{
    const auto ux = static_cast<std::uint64_t>(x);
    const auto uy = static_cast<std::uint64_t>(y);
    return ux * 0x9E3779B97F4A7C15ULL ^ (uy + 0x632BE59BD9B4E019ULL + (ux << 6) + (ux >> 2));
}

void GradePontos::insere(PontoPlano p, int id)
{
    const int i = static_cast<int>(m_pontos.size());
    m_pontos.push_back(p);
    m_ids.push_back(id);
    m_celulas[chave(coordenada(p.este), coordenada(p.norte))].push_back(i);
}

IndicePontos::IndicePontos()
    : m_grade(0.01)
{
}

IndicePontos::IndicePontos(const tPontos& pontos)
    : m_grade(0.01)
    , m_pontos(pontos)
{
    for (qsizetype i = 0; i < pontos.size(); ++i)
        m_grade.insere(
            {static_cast<double>(pontos[i].Este), static_cast<double>(pontos[i].Norte)}, static_cast<int>(i));
}

void IndicePontos::insere(PontoPlano posicao, const tPto& ponto)
{
    // The id is taken before the append, so it equals the new point's index.
    m_grade.insere(posicao, static_cast<int>(m_pontos.size()));
    m_pontos.append(ponto);
}

const tPto* IndicePontos::pontoEm(double este, double norte) const
{
    const tPto* melhor = nullptr;
    double menor = std::numeric_limits<double>::infinity();
    m_grade.paraCadaProximo({este, norte}, ToleranciaPontoVertice, [&](int id, PontoPlano q) {
        const double d = std::hypot(q.este - este, q.norte - norte);
        // Strictly less, so of equally near points the first one the scan meets is kept.
        if (d < menor) {
            menor = d;
            melhor = &std::as_const(m_pontos)[id];
        }
    });
    return melhor;
}

QString IndicePontos::nomeEm(double este, double norte) const
{
    const tPto* p = pontoEm(este, norte);
    return p ? p->Nome : QString();
}
