// Cell addresses: column letters and references ("B12").
#include "platform/planilha/pasta_trabalho.h"

// Column index from 0 to letters in bijective base 26: 27 gives 27 % 26 = 1 ('B'), then 27 / 26 -
// 1 = 0 ('A' prepended), so "AB". A negative index gives an empty string.
QString NomeColuna(int coluna)
{
    QString r;
    for (int c = coluna; c >= 0; c = c / 26 - 1)
        r.prepend(QChar(u'A' + c % 26));
    return r;
}

// The inverse, ignoring case, for up to four letters: "AB" is 1 * 26 + 2 = 28, less one, 27.
int ColunaDoNome(QStringView letras)
{
    if (letras.isEmpty() || letras.size() > 4)
        return -1;
    int c = 0;
    for (const QChar l : letras) {
        const char16_t u = l.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return -1;
        c = c * 26 + (u - u'A' + 1);
    }
    return c - 1;
}

QString NomeCelula(int coluna, int linha)
{
    return NomeColuna(coluna) + QString::number(linha + 1);
}

bool LeNomeCelula(QStringView referencia, int& coluna, int& linha)
{
    qsizetype i = 0;
    while (i < referencia.size() && referencia[i].isLetter())
        ++i;
    const int c = ColunaDoNome(referencia.left(i));
    bool ok = false;
    const int l = referencia.mid(i).toInt(&ok);
    // The digit check rejects a sign or space that toInt would accept; "$B$12" fails because '$'
    // is no letter.
    if (c < 0 || !ok || l < 1 || !referencia.mid(i).front().isDigit())
        return false;
    coluna = c;
    linha = l - 1;
    return true;
}
