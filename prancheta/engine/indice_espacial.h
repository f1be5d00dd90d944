#pragma once
// Grid index of point positions, so that an exact or nearby lookup touches a few cells instead
// of the whole drawing.
#include "prancheta/engine/handle.h"

#include <QVector>
#include <cmath>
#include <cstdint>
#include <unordered_map>

class IndiceEspacial
{
public:
    explicit IndiceEspacial(double celula = 1.0)
        : m_celula(celula)
    {
    }

    void insere(Handle h, double x, double y);
    void remove(Handle h, double x, double y);
    void limpa() { m_celulas.clear(); }
    // Room for `n` points, so that inserting them does not rebuild the table.
    void reserva(qsizetype n) { m_celulas.reserve(size_t(n)); }
    // Number of cells a query over the rectangle would visit.
    double celulasNaCaixa(double x0, double y0, double x1, double y1) const;
    // Handles whose cell meets the rectangle (a superset of the points inside it).
    QVector<Handle> consulta(double x0, double y0, double x1, double y1) const;

private:
    std::int64_t coluna(double v) const { return std::int64_t(std::floor(v / m_celula)); }
    static std::uint64_t chave(std::int64_t i, std::int64_t j)
    {
        return (std::uint64_t(std::uint32_t(i)) << 32) | std::uint32_t(j);
    }
    double m_celula;
    std::unordered_multimap<std::uint64_t, Handle> m_celulas;
};
