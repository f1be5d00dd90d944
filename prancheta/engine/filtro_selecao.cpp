/*
 * Builds a tree of NoFiltro from the flat code and value lists, with -4 groups opening and closing
 * its nodes. aceita then walks that tree recursively against one entity. Each test reads the
 * entity's value through ValorGrupoEntidade and compares it as a point, a wildcard string or a
 * number. tipoExigido and caixa read only the tree's top level; they derive a required type and an
 * x/y rectangle that a caller can use to narrow the entities it tests.
 */
#include "prancheta/engine/filtro_selecao.h"

#include "common/erros.h"
#include "prancheta/engine/curinga.h"

#include <cmath>

namespace
{

NoFiltro::Tipo TipoAbertura(const QString& v)
{
    // Trimmed and lower-cased, so " <AND " also opens a group; any other word returns Teste,
    // meaning it does not open a group.
    const QString s = v.trimmed().toLower();
    if (s == QLatin1String("<and"))
        return NoFiltro::Tipo::E;
    if (s == QLatin1String("<or"))
        return NoFiltro::Tipo::Ou;
    if (s == QLatin1String("<not"))
        return NoFiltro::Tipo::Nao;
    if (s == QLatin1String("<xor"))
        return NoFiltro::Tipo::XOu;
    return NoFiltro::Tipo::Teste;
}

NoFiltro::Tipo TipoFechamento(const QString& v)
{
    const QString s = v.trimmed().toLower();
    if (s == QLatin1String("and>"))
        return NoFiltro::Tipo::E;
    if (s == QLatin1String("or>"))
        return NoFiltro::Tipo::Ou;
    if (s == QLatin1String("not>"))
        return NoFiltro::Tipo::Nao;
    if (s == QLatin1String("xor>"))
        return NoFiltro::Tipo::XOu;
    return NoFiltro::Tipo::Teste;
}

// An empty operator means equality, and "*" always passes. "&" passes when the two integers share
// any bit, "&=" only when every bit of b is set in a. For example, a = 5 with b = 4 passes both,
// while b = 6 passes "&" but not "&=". An unknown operator fails.
bool ComparaNumero(double a, const QString& op, double b)
{
    if (op.isEmpty() || op == QLatin1String("="))
        return a == b;
    if (op == QLatin1String("!=") || op == QLatin1String("/=") || op == QLatin1String("<>"))
        return a != b;
    if (op == QLatin1String("<"))
        return a < b;
    if (op == QLatin1String("<="))
        return a <= b;
    if (op == QLatin1String(">"))
        return a > b;
    if (op == QLatin1String(">="))
        return a >= b;
    if (op == QLatin1String("*"))
        return true;
    if (op == QLatin1String("&"))
        return (qint64(a) & qint64(b)) != 0;
    if (op == QLatin1String("&="))
        return (qint64(a) & qint64(b)) == qint64(b);
    return false;
}

bool AvaliaTeste(const NoFiltro& no, const Entidade& e)
{
    // Code 1001 matches the pattern against each registered application of the entity's extended
    // data, not against a group value.
    if (no.codigo == 1001) {
        const QString padrao = no.valor.toString();
        return e.xdata.algumaAplicacao([&](const QString& a) { return CorrespondeCuringa(a, padrao); });
    }
    const std::optional<QVariant> v = ValorGrupoEntidade(e, no.codigo);
    if (!v)
        return false;
    if (v->typeId() == QMetaType::QVariantList) {
        const std::optional<Ponto3> a = VariantParaPonto(*v);
        const std::optional<Ponto3> b = VariantParaPonto(no.valor);
        if (!a || !b)
            return false;
        // Missing operators repeat the last one, so ">,<" becomes ">,<,<"; no operator at all
        // gives three empty ones, meaning equality on every coordinate.
        QStringList ops = no.operador.split(QLatin1Char(','));
        while (ops.size() < 3)
            ops.append(ops.isEmpty() ? QString() : ops.last());
        const double va[3] = {a->x, a->y, a->z};
        const double vb[3] = {b->x, b->y, b->z};
        for (int k = 0; k < 3; ++k)
            if (!ComparaNumero(va[k], ops[k].trimmed(), vb[k]))
                return false;
        return true;
    }
    if (v->typeId() == QMetaType::QString) {
        const bool igual = CorrespondeCuringa(v->toString(), no.valor.toString());
        const QString op = no.operador.trimmed();
        // Only the negating operators and "*" change a string test; any other operator, "<" for
        // instance, behaves as a plain wildcard match.
        if (op == QLatin1String("!=") || op == QLatin1String("/=") || op == QLatin1String("<>"))
            return !igual;
        return op == QLatin1String("*") || igual;
    }
    bool ok = false;
    const double b = no.valor.toDouble(&ok);
    // A filter value that does not convert to a number fails the test instead of comparing as
    // zero.
    return ok && ComparaNumero(v->toDouble(), no.operador.trimmed(), b);
}

bool Avalia(const NoFiltro& no, const Entidade& e)
{
    switch (no.tipo) {
    case NoFiltro::Tipo::Teste:
        return AvaliaTeste(no, e);
    case NoFiltro::Tipo::E:
        for (const NoFiltro& f : no.filhos)
            if (!Avalia(f, e))
                return false;
        return true;
    case NoFiltro::Tipo::Ou:
        for (const NoFiltro& f : no.filhos)
            if (Avalia(f, e))
                return true;
        return false;
    case NoFiltro::Tipo::Nao:
        // A "not" group with no children passes, and only its first child is tested.
        return no.filhos.isEmpty() || !Avalia(no.filhos.first(), e);
    case NoFiltro::Tipo::XOu: {
        int n = 0;
        for (const NoFiltro& f : no.filhos)
            n += Avalia(f, e) ? 1 : 0;
        // True only when exactly one child passes, so two passing children fail.
        return n == 1;
    }
    }
    return false;
}

// Narrows the box only through "and" children, because a test under "or" or "not" does not have to
// hold for every accepted entity. Equality clamps both bounds, an operator starting with ">"
// raises the minimum, and one starting with "<" (but not "<>") lowers the maximum. Strict and
// loose operators give the same bound, so the box may be larger than the exact set but never
// smaller. For example, ">,<" with point (2, 5) gives xMin = 2 and yMax = 5.
void LimitaCaixa(const NoFiltro& no, CaixaFiltro& c)
{
    for (const NoFiltro& f : no.filhos) {
        if (f.tipo == NoFiltro::Tipo::E) {
            LimitaCaixa(f, c);
            continue;
        }
        if (f.tipo != NoFiltro::Tipo::Teste || f.codigo != 10)
            continue;
        const std::optional<Ponto3> p = VariantParaPonto(f.valor);
        if (!p)
            continue;
        QStringList ops = f.operador.split(QLatin1Char(','));
        while (ops.size() < 2)
            ops.append(ops.isEmpty() ? QString() : ops.last());
        const double v[2] = {p->x, p->y};
        double* mins[2] = {&c.xMin, &c.yMin};
        double* maxs[2] = {&c.xMax, &c.yMax};
        for (int k = 0; k < 2; ++k) {
            const QString op = ops[k].trimmed();
            if (op.isEmpty() || op == QLatin1String("=")) {
                *mins[k] = std::max(*mins[k], v[k]);
                *maxs[k] = std::min(*maxs[k], v[k]);
            } else if (op.startsWith(QLatin1Char('>'))) {
                *mins[k] = std::max(*mins[k], v[k]);
            } else if (op.startsWith(QLatin1Char('<')) && op != QLatin1String("<>")) {
                *maxs[k] = std::min(*maxs[k], v[k]);
            }
        }
    }
}

} // namespace

FiltroSelecao::FiltroSelecao(const ListaGrupos& grupos)
{
    if (grupos.codigos.size() != grupos.valores.size())
        throw Erro(QStringLiteral("O filtro de seleção tem códigos e valores de tamanhos diferentes."));
    // The top of the stack is the node that receives the next test; only its child list grows, so
    // the pointers deeper in the stack, into ancestors' lists, keep pointing to the same nodes.
    QList<NoFiltro*> pilha {&m_raiz};
    QString operador;
    bool temOperador = false;
    for (int i = 0; i < grupos.codigos.size(); ++i) {
        const int codigo = grupos.codigos[i];
        const QVariant& valor = grupos.valores[i];
        if (codigo == -4) {
            const QString s = valor.toString();
            const NoFiltro::Tipo abre = TipoAbertura(s);
            const NoFiltro::Tipo fecha = TipoFechamento(s);
            if (abre != NoFiltro::Tipo::Teste) {
                pilha.last()->filhos.append(NoFiltro {abre, 0, {}, {}, {}});
                pilha.append(&pilha.last()->filhos.last());
            } else if (fecha != NoFiltro::Tipo::Teste) {
                // A closing word must match the group on top, and it cannot close the root.
                if (pilha.size() < 2 || pilha.last()->tipo != fecha)
                    throw Erro(QStringLiteral("Grupo \"%1\" sem abertura correspondente no filtro de seleção.").arg(s));
                pilha.removeLast();
            } else {
                // Any other -4 value is taken as an operator for the next test only; it stays
                // pending across an opening group and is cleared once a test takes it.
                operador = s.trimmed();
                temOperador = true;
            }
            continue;
        }
        pilha.last()->filhos.append(
            NoFiltro {NoFiltro::Tipo::Teste, codigo, valor, temOperador ? operador : QString(), {}});
        temOperador = false;
    }
    if (pilha.size() != 1)
        throw Erro(QStringLiteral("Filtro de seleção com grupo não fechado."));
    if (temOperador)
        throw Erro(QStringLiteral("Operador \"%1\" sem valor no filtro de seleção.").arg(operador));
}

bool FiltroSelecao::aceita(const Entidade& e) const
{
    return Avalia(m_raiz, e);
}

QString FiltroSelecao::tipoExigido() const
{
    // Returns the first top-level test on group 0 that has no operator and whose pattern
    // PadraoLiteral accepts, upper-cased.
    for (const NoFiltro& f : m_raiz.filhos)
        if (f.tipo == NoFiltro::Tipo::Teste && f.codigo == 0 && f.operador.isEmpty()
            && PadraoLiteral(f.valor.toString()))
            return f.valor.toString().toUpper();
    return {};
}

CaixaFiltro FiltroSelecao::caixa() const
{
    CaixaFiltro c;
    LimitaCaixa(m_raiz, c);
    return c;
}

std::optional<QVariant> ValorGrupoEntidade(const Entidade& e, int codigo)
{
    using T = TipoEntidade;
    switch (codigo) {
    case 0:
        return e.nomeDxf();
    case 5:
        return TextoHandle(e.handle);
    case 8:
        return e.layer;
    case 62:
        return e.cor;
    case 67:
        return int(e.espaco);
    case 370:
        return e.espessura;
    case 6:
        // An empty linetype reads as "BYLAYER", so a filter on group 6 matches by-layer entities
        // by that name.
        return e.tipoLinha.isEmpty() ? QStringLiteral("BYLAYER") : e.tipoLinha;
    default:
        break;
    }
    if (e.tipo == T::Bruta) {
        for (const GrupoDxf& g : e.brutos) {
            if (g.codigo != codigo)
                continue;
            // Group 10 of a raw entity gives its full main point; groups 11 to 18 give a point
            // with only x, from that group's own value.
            if (codigo >= 10 && codigo <= 18) {
                const Ponto3 p = codigo == 10 ? e.pontoPrincipal() : Ponto3 {g.valor.toDouble(), 0, 0};
                return PontoParaVariant(p);
            }
            bool ok = false;
            const double d = g.valor.trimmed().toDouble(&ok);
            // A value that reads as a number is returned as a double, except for codes below 10,
            // 100–109 and 300–369, which stay strings. For example, group 40 "2.5" gives 2.5,
            // while group 1 "12" stays "12".
            if (ok && !(codigo < 10 || (codigo >= 100 && codigo < 110) || (codigo >= 300 && codigo < 370)))
                return d;
            return g.valor;
        }
        return std::nullopt;
    }
    switch (codigo) {
    case 1:
        if (e.tipo == T::Texto || e.tipo == T::TextoM || e.tipo == T::DefAtributo)
            return e.texto;
        break;
    case 2:
        if (e.tipo == T::Insercao)
            return e.nomeBloco;
        if (e.tipo == T::DefAtributo)
            return e.etiqueta;
        if (e.tipo == T::Hachura)
            return QStringLiteral("SOLID");
        break;
    case 7:
        if (e.tipo == T::Texto || e.tipo == T::TextoM || e.tipo == T::DefAtributo)
            return e.estilo;
        break;
    case 10:
        return PontoParaVariant(e.pontoPrincipal());
    case 11:
        if (e.tipo == T::Linha || e.tipo == T::Texto)
            return PontoParaVariant(e.p1);
        break;
    case 40:
        if (e.tipo == T::Texto || e.tipo == T::TextoM || e.tipo == T::DefAtributo)
            return e.altura;
        if (e.tipo == T::Circulo || e.tipo == T::Arco)
            return e.raio;
        break;
    case 50:
        if (e.tipo == T::Texto || e.tipo == T::Insercao || e.tipo == T::DefAtributo)
            return e.rotacao;
        break;
    case 66:
        if (e.tipo == T::Insercao)
            return e.atributos.isEmpty() ? 0 : 1;
        break;
    case 70:
        if (e.tipo == T::Polilinha)
            return e.fechada ? 1 : 0;
        break;
    default:
        break;
    }
    return std::nullopt;
}
