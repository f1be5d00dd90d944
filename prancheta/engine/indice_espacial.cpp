/*
 * Points are filed in a multimap keyed by their grid cell, so inserting, removing and querying
 * touch only the cells involved; a query gives every handle in the cells the rectangle meets, and
 * filtering the exact points is left to the caller.
 */
#include "prancheta/engine/indice_espacial.h"

void IndiceEspacial::insere(Handle h, double x, double y)
{
    m_celulas.emplace(chave(coluna(x), coluna(y)), h);
}

void IndiceEspacial::remove(Handle h, double x, double y)
{
    // Removal needs the coordinates used at insertion, since they pick the cell; only the first
    // matching handle there is erased.
    auto [inicio, fim] = m_celulas.equal_range(chave(coluna(x), coluna(y)));
    for (auto it = inicio; it != fim; ++it)
        if (it->second == h) {
            m_celulas.erase(it);
            return;
        }
}

double IndiceEspacial::celulasNaCaixa(double x0, double y0, double x1, double y1) const
{
    // End cells count on both axes: with cell size 1, x from 0.5 to 2.5 spans columns 0 to 2,
    // three cells.
    return (double(coluna(x1) - coluna(x0)) + 1) * (double(coluna(y1) - coluna(y0)) + 1);
}

QVector<Handle> IndiceEspacial::consulta(double x0, double y0, double x1, double y1) const
{
    QVector<Handle> r;
    for (std::int64_t i = coluna(x0); i <= coluna(x1); ++i)
        for (std::int64_t j = coluna(y0); j <= coluna(y1); ++j) {
            const auto [inicio, fim] = m_celulas.equal_range(chave(i, j));
            for (auto it = inicio; it != fim; ++it)
                r.append(it->second);
        }
    return r;
}
