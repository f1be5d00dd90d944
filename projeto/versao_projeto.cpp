/*
 * Parses a version text into four integers that VersaoPrograma compares in order.
 */
#include "projeto/versao_projeto.h"

#include "common/erros.h"

#include <QStringList>

VersaoPrograma NumeroVersao(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(u'.');
    const auto erro = [&] {
        return ErroConversao(QStringLiteral("A versão \"%1\" não é do formato a.b.c.d.").arg(texto.trimmed()));
    };
    // "3.0.4", "3.0.4.72.1" and an empty part as in "3..4.72" are all refused.
    if (partes.size() != 4)
        throw erro();
    VersaoPrograma v;
    for (int i = 0; i < 4; ++i) {
        const QString& p = partes[i];
        bool ok = !p.isEmpty();
        // Only ASCII digits pass, so signs and blanks inside a part are refused.
        for (QChar c : p)
            ok = ok && c >= u'0' && c <= u'9';
        const int n = ok ? p.toInt(&ok) : 0;
        if (!ok)
            throw erro();
        v.partes[static_cast<std::size_t>(i)] = n;
    }
    return v;
}
