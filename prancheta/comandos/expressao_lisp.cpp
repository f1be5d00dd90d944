/*
 * Reads command-line text into ExpressaoLisp trees. FimExpressao finds where a balanced expression
 * ends, so a caller can tell whether a line is complete. LeExpressao rejects overlong text, then
 * Leitor parses by recursive descent into lists, strings, numbers and symbols. After the parse,
 * fim requires that nothing but blanks follows.
 */
#include "prancheta/comandos/expressao_lisp.h"

ExpressaoLisp::~ExpressaoLisp()
{
    // children move to a work list and are emptied one at a time, so no destructor nests
    std::vector<ExpressaoLisp> pendentes = std::move(itens);
    // Each pass moves the children of the last pending node into the list before that node is
    // destroyed. Every node is therefore freed with an empty itens, and no destructor recurses.
    while (!pendentes.empty()) {
        std::vector<ExpressaoLisp> filhos = std::move(pendentes.back().itens);
        pendentes.pop_back();
        for (ExpressaoLisp& f : filhos)
            pendentes.push_back(std::move(f));
    }
}

// For "(a \")\" (b)) x" this returns 12, just past the final ')'. The ')' inside the string does
// not count.
qsizetype FimExpressao(QStringView texto)
{
    int nivel = 0;
    bool emTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (emTexto) {
            // Inside a string a backslash skips the next character, so \" does not end the string.
            // Outside strings a backslash has no meaning.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                emTexto = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            emTexto = true;
        else if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')') && --nivel == 0)
            return i + 1;
    }
    // Returned whenever the depth never falls back to zero, including text with no '(' at all.
    return -1;
}

namespace
{

class Leitor
{
public:
    explicit Leitor(const QString& t)
        : m_t(t)
    {
    }

    ExpressaoLisp le(int profundidade = 1)
    {
        pulaBrancos();
        if (m_i >= m_t.size())
            throw Erro(QStringLiteral("Expressão incompleta."));
        const QChar c = m_t[m_i];
        if (c == QLatin1Char('(')) {
            // Depth starts at 1 for the outermost list. Refusing past the limit keeps the
            // recursion bounded.
            if (profundidade > kMaiorProfundidadeExpressao)
                throw ErroLimiteExpressao(
                    QStringLiteral("Expressão com mais de %1 níveis de parênteses.").arg(kMaiorProfundidadeExpressao));
            ++m_i;
            ExpressaoLisp lista;
            while (true) {
                pulaBrancos();
                if (m_i >= m_t.size())
                    throw Erro(QStringLiteral("Expressão sem o parêntese final."));
                if (m_t[m_i] == QLatin1Char(')')) {
                    ++m_i;
                    return lista;
                }
                lista.itens.push_back(le(profundidade + 1));
            }
        }
        // A ')' where an item is expected, as at the very start, is an error.
        if (c == QLatin1Char(')'))
            throw Erro(QStringLiteral("Parêntese ')' inesperado."));
        if (c == QLatin1Char('"'))
            return texto();
        return atomo();
    }

    void fim()
    {
        pulaBrancos();
        if (m_i < m_t.size())
            throw Erro(QStringLiteral("Texto após o fim da expressão."));
    }

private:
    void pulaBrancos()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
    }

    ExpressaoLisp texto()
    {
        ++m_i;
        ExpressaoLisp e;
        e.tipo = ExpressaoLisp::Tipo::Texto;
        while (m_i < m_t.size()) {
            const QChar c = m_t[m_i++];
            if (c == QLatin1Char('"'))
                return e;
            if (c != QLatin1Char('\\')) {
                e.texto += c;
                continue;
            }
            // A backslash as the last character leaves the loop and falls to the missing-quote
            // error.
            if (m_i >= m_t.size())
                break;
            const QChar x = m_t[m_i++];
            switch (x.unicode()) {
            case 'n':
                e.texto += QLatin1Char('\n');
                break;
            case 'r':
                e.texto += QLatin1Char('\r');
                break;
            case 't':
                e.texto += QLatin1Char('\t');
                break;
            case 'e':
                e.texto += QChar(0x1B);
                break;
            default:
                e.texto += x;
                break; // \\ and \" and any other escaped character
            }
        }
        throw Erro(QStringLiteral("Texto sem aspas finais na expressão."));
    }

    ExpressaoLisp atomo()
    {
        const qsizetype inicio = m_i;
        // The first character is never blank, a parenthesis or a quote, so at least one character
        // is read and no atom is empty.
        while (m_i < m_t.size() && !m_t[m_i].isSpace() && m_t[m_i] != QLatin1Char('(') && m_t[m_i] != QLatin1Char(')')
            && m_t[m_i] != QLatin1Char('"'))
            ++m_i;
        const QString a = m_t.mid(inicio, m_i - inicio);
        ExpressaoLisp e;
        bool ok = false;
        // Numeric atoms keep both the value and the text as written, so "1.50" has numero 1.5 and
        // texto "1.50".
        const double v = a.toDouble(&ok);
        if (ok) {
            e.tipo = ExpressaoLisp::Tipo::Numero;
            e.numero = v;
            e.texto = a;
            return e;
        }
        e.tipo = ExpressaoLisp::Tipo::Simbolo;
        // Symbols are lowercased, so "C:IMPPTOGPS" becomes "c:impptogps".
        e.texto = a.toLower();
        return e;
    }

    // Holds a reference, so the Leitor must not outlive the string it reads. LeExpressao keeps
    // `texto` alive for the whole parse.
    const QString& m_t;
    qsizetype m_i = 0;
};

} // namespace

ExpressaoLisp LeExpressao(const QString& texto)
{
    // The length is checked before any parsing.
    if (texto.size() > kMaiorLinhaComando)
        throw ErroLimiteExpressao(
            QStringLiteral("Linha de comando com mais de %1 caracteres.").arg(kMaiorLinhaComando));
    Leitor l(texto);
    ExpressaoLisp e = l.le();
    l.fim();
    return e;
}
