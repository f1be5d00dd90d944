/*
 * Small text helpers for file names, accents, line breaks, control characters, splitting,
 * hexadecimal colours, XML text and input masks. Each takes its input by const reference and works
 * on a copy. TextoNaMascara and MascaraVazia share formaDaMascara, which turns a mask into the
 * shape it shows, with a null wherever the user types.
 */
#include "common/texto.h"

#include "common/erros.h"

#include <algorithm>
#include <cctype>

namespace
{
bool proibidoEmNome(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'|':
        return true;
    default:
        return false;
    }
}

QChar semAcento(QChar c)
{
    switch (c.unicode()) {
    case u'Á':
    case u'Ã':
    case u'À':
        return u'A';
    case u'É':
    case u'Ê':
        return u'E';
    case u'Í':
        return u'I';
    case u'Ó':
    case u'Õ':
    case u'Ô':
        return u'O';
    case u'Ú':
        return u'U';
    case u'á':
    case u'ã':
    case u'à':
        return u'a';
    case u'é':
    case u'ê':
        return u'e';
    case u'í':
        return u'i';
    case u'ó':
    case u'õ':
    case u'ô':
        return u'o';
    case u'ú':
        return u'u';
    default:
        return c;
    }
}
} // namespace

QString NomeArquivoValido(const QString& caminho)
{
    const qsizetype ultimo = caminho.size() - 1;
    // The last character takes no part in the search or the replacement. Only the part after the
    // last backslash is cleaned, so "a:\b:c" becomes "a:\b_c", and a path with no backslash comes
    // back unchanged.
    const qsizetype barra = caminho.left(qMax<qsizetype>(ultimo, 0)).lastIndexOf(u'\\');
    if (barra < 0)
        return caminho;
    QString r = caminho;
    for (qsizetype i = barra + 1; i < ultimo; ++i)
        if (proibidoEmNome(r[i]))
            r[i] = u'_';
    return r;
}

QString ComponenteNomeArquivo(const QString& nome)
{
    // Empty, "." and ".." would name no file or a folder, so each becomes "_".
    if (nome.isEmpty() || nome == QStringLiteral(".") || nome == QStringLiteral(".."))
        return QStringLiteral("_");
    QString r = nome;
    for (QChar& c : r)
        if (proibidoEmNome(c) || c == u'\\' || EhControle(c))
            c = u'_';
    return r;
}

QString RemoveAcentos(const QString& texto)
{
    QString r = texto;
    for (qsizetype i = 0; i + 1 < r.size(); ++i)
        r[i] = semAcento(r[i]);
    return r;
}

QStringList DivideTexto(QChar separador, const QString& texto)
{
    QStringList r;
    qsizetype inicio = 0;
    // A piece is taken only when a separator closes it, so text after the last separator is
    // dropped: "a;b;" gives ["a", "b"], "a;b" gives ["a"], and text with no separator gives an
    // empty list.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == separador) {
            r.append(texto.mid(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return r;
}

std::uint32_t HexaParaCor(const QString& texto)
{
    // Hexadecimal digits only: no sign, blank or "0x" that the number reader would take.
    const auto hexa = [](QChar c) { return c.unicode() < 0x80 && std::isxdigit(c.unicode()); };
    // Only the first six characters must be hex digits; anything after them is ignored.
    bool ok = texto.size() >= 6 && std::all_of(texto.begin(), texto.begin() + 6, hexa);
    std::uint32_t canais[3] = {};
    for (int i = 0; i < 3 && ok; ++i)
        canais[i] = texto.mid(i * 2, 2).toUInt(&ok, 16);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é uma cor hexadecimal válida").arg(texto));
    // The first pair is the low byte: "FF8000" gives 255 + 256 × 128 = 33023.
    return canais[0] + 256u * canais[1] + 65536u * canais[2];
}

QString SubstituiCaractere(const QString& texto, QChar caractere, QChar substituto)
{
    QString r = texto;
    return r.replace(caractere, substituto);
}

QString RetiraQuebras(const QString& texto)
{
    QString r = texto;
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

QString RetiraControles(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (EhControle(c))
            c = u' ';
    return r;
}

bool TemControle(const QString& texto)
{
    return std::any_of(texto.begin(), texto.end(), EhControle);
}

QString TextoXmlValido(const QString& texto, QChar substituto)
{
    QString r;
    r.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        const char16_t u = c.unicode();
        // A high surrogate followed by a low one is copied as a pair; a lone surrogate fails the
        // test below.
        if (c.isHighSurrogate() && i + 1 < n && texto[i + 1].isLowSurrogate()) {
            r += c;
            r += texto[++i];
            continue;
        }
        // Tab, LF, CR and everything from 0x20 up count as valid, except surrogates, 0xFFFE and
        // 0xFFFF. Any other character is replaced by `substituto`, or dropped when `substituto` is
        // null.
        const bool valido
            = u == u'\t' || u == u'\n' || u == u'\r' || (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF);
        if (valido)
            r += c;
        else if (!substituto.isNull())
            r += substituto;
    }
    return r;
}

namespace
{

// The shown form of an input mask: a literal where the mask keeps one, a null character where
// the user types. Case marks take no place; '\\' makes the next character a literal; ';' starts
// the blank character.
QString formaDaMascara(const QString& mascara)
{
    // The characters that stand for a typed place; each becomes a null in the shape.
    static const QString entrada = QStringLiteral("AaNnXx90Dd#HhBb");
    QString forma;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u';')
            break;
        if (c == u'>' || c == u'<' || c == u'!' || c == u'[' || c == u']' || c == u'{' || c == u'}')
            continue;
        // A backslash that ends the mask has nothing to escape and is kept as a literal.
        if (c == u'\\' && i + 1 < mascara.size())
            forma += mascara[++i];
        else
            forma += entrada.contains(c) ? QChar(0) : c;
    }
    return forma;
}

} // namespace

QString TextoNaMascara(const QString& texto, const QString& mascara)
{
    const QString forma = formaDaMascara(mascara);
    if (texto.isEmpty() || texto.size() > forma.size())
        return texto;
    // At start `inicio`, every literal of the shape must lie under the text and match it. A typed
    // place accepts any character, or none.
    const auto cabe = [&](qsizetype inicio) {
        for (qsizetype p = 0; p < forma.size(); ++p) {
            const bool dentro = p >= inicio && p < inicio + texto.size();
            if (forma[p] == QChar(0))
                continue;
            if (!dentro || texto[p - inicio] != forma[p])
                return false;
        }
        return true;
    };
    // The first start that fits wins, padded with blanks to the shape's length. For mask "00/00",
    // "/" fits at 2 and gives "  /  ". "5" fits nowhere because it cannot cover the '/', so it is
    // returned unchanged.
    for (qsizetype inicio = 0; inicio + texto.size() <= forma.size(); ++inicio)
        if (cabe(inicio))
            return QString(inicio, u' ') + texto + QString(forma.size() - inicio - texto.size(), u' ');
    return texto;
}

QString MascaraVazia(const QString& mascara)
{
    QString forma = formaDaMascara(mascara);
    // Typed places show as blanks.
    forma.replace(QChar(0), u' ');
    return forma;
}

int MaiorLinhaTexto(const QString& texto)
{
    qsizetype maior = 0;
    // Lines are split on LF only, so a CR counts toward its line's length; lengths are in UTF-16
    // units.
    for (QStringView linha : QStringView(texto).split(u'\n'))
        maior = std::max(maior, linha.size());
    return int(maior);
}
