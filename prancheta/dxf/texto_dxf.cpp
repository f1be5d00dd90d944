/*
 * Encodes text values for DXF files as Windows-1252 with \U+XXXX escapes, decodes those escapes
 * after reading, and tells from the version text whether a file stores UTF-8 instead.
 */
#include "prancheta/dxf/texto_dxf.h"

#include "common/cp1252.h"

QByteArray CodificaTextoDxf(const QString& texto)
{
    QByteArray r;
    AcrescentaTextoDxf(r, texto);
    return r;
}

void AcrescentaTextoDxf(QByteArray& r, QStringView texto)
{
    const qsizetype inicio = r.size();
    qsizetype i = 0;
    // ASCII, by far the most of a drawing, goes straight in
    r.resize(inicio + texto.size());
    char* out = r.data() + inicio;
    for (; i < texto.size() && texto[i].unicode() < 0x80; ++i)
        out[i] = char(texto[i].unicode());
    // Room for the whole text was made above; cutting back to the ASCII prefix leaves the other
    // characters to be appended one by one.
    r.truncate(inicio + i);
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.unicode() < 0x80) {
            r.append(char(c.unicode()));
            continue;
        }
        const QByteArray b = ParaCp1252(QString(c));
        // A one-byte result other than '?' is the code page's own byte; anything else takes the
        // surrogate rule or the escape below.
        if (b.size() == 1 && b[0] != '?') {
            r.append(b);
            continue;
        }
        if (c.isSurrogate()) {
            // A surrogate pair yields a single '?': the high half writes it and the low half is
            // dropped.
            if (c.isHighSurrogate())
                r.append('?');
            continue;
        }
        r.append("\\U+");
        // Always four uppercase hex digits, so U+0416 is written as \U+0416.
        r.append(QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0'));
    }
}

QString DecodificaEscapesDxf(const QString& texto)
{
    if (!texto.contains(QLatin1Char('\\')) || !texto.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return texto;
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('\\') && i + 6 < texto.size()
            && (texto[i + 1] == QLatin1Char('U') || texto[i + 1] == QLatin1Char('u'))
            && texto[i + 2] == QLatin1Char('+')) {
            bool ok = false;
            const uint codigo = texto.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok && texto.mid(i + 3, 4).size() == 4) {
                r += QChar(char16_t(codigo));
                i += 6;
                continue;
            }
        }
        r += texto[i];
    }
    return r;
}

bool VersaoUtf8(const QString& acadver)
{
    const QString v = acadver.trimmed().toUpper();
    if (!v.startsWith(QLatin1String("AC")))
        return false;
    // "AC1021" gives 1021 and means UTF-8, while "AC1018" does not; a tail that is not a number
    // reads as 0 and gives false.
    return v.mid(2).toInt() >= 1021;
}
