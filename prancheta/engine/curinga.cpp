/*
 * Matches text against wildcard patterns with no case distinction. The pattern is split into
 * comma-separated alternatives, each of which may be negated by a leading '~'. Each alternative is
 * matched by a recursive walk that backtracks only at '*', and bracket classes are handled by
 * CorrespondeClasse, which moves the pattern index past the closing ']'.
 */
#include "prancheta/engine/curinga.h"

#include <QList>

namespace
{

bool IgualSemCaixa(QChar a, QChar b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

// Matches one character against the class starting after '[' at `i`; moves `i` past ']'.
bool CorrespondeClasse(QChar c, const QString& p, qsizetype& i)
{
    bool nega = false;
    if (i < p.size() && p[i] == QLatin1Char('~')) {
        nega = true;
        ++i;
    }
    bool achou = false;
    bool primeiro = true;
    // The first character after '[' or '[~' is taken as a member even when it is ']', so "[]]"
    // matches ']'.
    while (i < p.size() && (primeiro || p[i] != QLatin1Char(']'))) {
        primeiro = false;
        QChar a = p[i];
        if (a == QLatin1Char('`') && i + 1 < p.size())
            a = p[++i];
        // a-b is a range unless the '-' is followed by ']', in which case the '-' is a member
        // itself; "[a-c]" matches 'B' because its folded 'b' lies between 'a' and 'c'.
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            const QChar b = p[i + 2];
            const QChar cf = c.toCaseFolded();
            if (cf >= a.toCaseFolded() && cf <= b.toCaseFolded())
                achou = true;
            i += 3;
            continue;
        }
        if (IgualSemCaixa(a, c))
            achou = true;
        ++i;
    }
    // Without a closing ']' the class runs to the end of the pattern.
    if (i < p.size())
        ++i; // ']'
    return achou != nega;
}

bool Corresponde(const QString& t, qsizetype ti, const QString& p, qsizetype pi)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (c == QLatin1Char('*')) {
            while (pi < p.size() && p[pi] == QLatin1Char('*'))
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (Corresponde(t, k, p, pi))
                    return true;
            return false;
        }
        // Every token other than '*' needs one text character, so the match fails when the text
        // runs out here.
        if (ti >= t.size())
            return false;
        const QChar x = t[ti];
        switch (c.unicode()) {
        case '#':
            if (!x.isDigit())
                return false;
            break;
        case '@':
            if (!x.isLetter())
                return false;
            break;
        case '.':
            if (x.isLetterOrNumber())
                return false;
            break;
        case '?':
            break;
        case '[': {
            qsizetype i = pi + 1;
            if (!CorrespondeClasse(x, p, i))
                return false;
            pi = i;
            ++ti;
            continue;
        }
        case '`':
            if (pi + 1 < p.size()) {
                ++pi;
                if (!IgualSemCaixa(p[pi], x))
                    return false;
                break;
            }
            // A backtick at the very end of the pattern has nothing to escape and is compared as
            // itself.
            [[fallthrough]];
        default:
            if (!IgualSemCaixa(c, x))
                return false;
        }
        ++pi;
        ++ti;
    }
    // The text must be used up as well: "A?" matches "AB" but not "ABC".
    return ti == t.size();
}

// Splits at commas that are not escaped nor inside brackets.
QList<QString> Alternativas(const QString& padrao)
{
    QList<QString> partes;
    QString atual;
    bool colchete = false;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao[i];
        // An escaped character is copied along with its backtick, so "`," stays inside the
        // alternative and Corresponde reads it as a literal comma.
        if (c == QLatin1Char('`') && i + 1 < padrao.size()) {
            atual += c;
            atual += padrao[++i];
            continue;
        }
        if (c == QLatin1Char('['))
            colchete = true;
        else if (c == QLatin1Char(']'))
            colchete = false;
        if (c == QLatin1Char(',') && !colchete) {
            partes.append(atual);
            atual.clear();
            continue;
        }
        atual += c;
    }
    // The last piece is always added, so an empty pattern gives one empty alternative that matches
    // only empty text, and a trailing comma adds another such alternative.
    partes.append(atual);
    return partes;
}

} // namespace

bool CorrespondeCuringa(const QString& texto, const QString& padrao)
{
    for (const QString& alt : Alternativas(padrao)) {
        // A negated alternative succeeds when its rest fails: "~A*" matches "BOX". A lone "~" is
        // matched as the character itself.
        if (alt.startsWith(QLatin1Char('~')) && alt.size() > 1) {
            if (!Corresponde(texto, 0, alt, 1))
                return true;
        } else if (Corresponde(texto, 0, alt, 0)) {
            return true;
        }
    }
    return false;
}

bool PadraoLiteral(const QString& padrao)
{
    // ']' and '-' are not in the list; outside a class they match themselves.
    static const QString especiais = QStringLiteral("#@.*?[~,`");
    return std::none_of(padrao.begin(), padrao.end(), [](QChar c) { return especiais.contains(c); });
}
