#pragma once
// Selection filters in the CAD's form: parallel lists of group codes and values, with -4 groups
// for "<and" … "and>", "<or" … "or>", "<not" … "not>", "<xor" … "xor>" and relational operators
// (">,>,<" on a point, "<=" on a number) that apply to the next pair. Strings compare as
// case-insensitive wildcards; code 1001 tests the applications of the extended data.
#include "prancheta/engine/dados_estendidos.h"
#include "prancheta/engine/entidade.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

struct NoFiltro {
    enum class Tipo { Teste, E, Ou, Nao, XOu };
    Tipo tipo = Tipo::Teste;
    int codigo = 0;
    QVariant valor;
    QString operador; // relational operator of a test; empty: equality / wildcard
    QList<NoFiltro> filhos;
};

// A rectangle of x and y that every entity passing a filter has its main point in.
struct CaixaFiltro {
    double xMin = -1e300, yMin = -1e300, xMax = 1e300, yMax = 1e300;
    bool limitada() const { return xMin > -1e299 && yMin > -1e299 && xMax < 1e299 && yMax < 1e299; }
};

class FiltroSelecao
{
public:
    FiltroSelecao() = default;
    // Raises Erro on unbalanced groups or an operator without a following pair.
    explicit FiltroSelecao(const ListaGrupos& grupos);

    bool vazio() const { return m_raiz.filhos.isEmpty(); }
    bool aceita(const Entidade& e) const;
    // The DXF type the filter requires at its top level, when it names exactly one.
    QString tipoExigido() const;
    // The bounds the top-level tests on group 10 impose.
    CaixaFiltro caixa() const;

private:
    NoFiltro m_raiz {NoFiltro::Tipo::E, 0, {}, {}, {}};
};

// The value of a group code of an entity, for filters and the automation interface
// (QString, double, int, or QVariantList for points); nullopt when the entity has none.
std::optional<QVariant> ValorGrupoEntidade(const Entidade& e, int codigo);
