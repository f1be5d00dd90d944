/*
 * Walks the text once: ordinary characters are copied, braces dropped, "%%d" in any case turned
 * into a degree sign, and each backslash code resolved by the letter after it.
 */
#include "prancheta/engine/texto_mtext.h"

QString TextoSimplesMText(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c == QLatin1Char('%') && t.mid(i, 3).compare(QLatin1String("%%d"), Qt::CaseInsensitive) == 0) {
            r += QChar(0x00B0);
            i += 2;
            continue;
        }
        // A backslash that is the last character is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= t.size()) {
            r += c;
            continue;
        }
        const QChar k = t[++i];
        switch (k.unicode()) {
        case 'P':
        case 'n':
            r += QLatin1Char('\n');
            break;
        case '~':
            r += QChar(0x00A0);
            break;
        case '\\':
        case '{':
        case '}':
            r += k;
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            break;
        // Any other code carries a parameter up to the next ';', which is skipped whole:
        // "\H2.5;abc" gives "abc". With no ';' left, the rest of the text is dropped.
        default: { // \f…; \H…; \C…; \A…; \W…; \Q…; \T…; and the like
            const qsizetype fim = t.indexOf(QLatin1Char(';'), i);
            if (fim < 0)
                return r;
            i = fim;
        }
        }
    }
    return r;
}
