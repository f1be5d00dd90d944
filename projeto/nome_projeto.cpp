#include "projeto/nome_projeto.h"
#include "common/texto.h"

namespace
{
const QString kProibidos = QStringLiteral("\\/<>:\"|?*");
}

QString ProblemaNomeProjeto(const QString& nome)
{
    if (nome.isEmpty())
        return {};
    if (nome == u'.' || nome == QStringLiteral(".."))
        return QStringLiteral("O nome do projeto não pode ser \"%1\".").arg(nome);
    // The first offending character decides the message.
    for (QChar c : nome) {
        if (EhControle(c))
            return QStringLiteral("O nome do projeto não pode conter caracteres de controle.");
        if (kProibidos.contains(c))
            return QStringLiteral("O nome do projeto não pode conter os caracteres \\ / < > : \" | ? *.");
    }
    // This check runs after the character loop, so "a?." reports the "?".
    if (nome.endsWith(u'.') || nome.endsWith(u' '))
        return QStringLiteral("O nome do projeto não pode terminar em ponto ou em espaço.");
    return {};
}
