/*
 * Builds the user-facing errors. Erro keeps the Portuguese text as well as the std::runtime_error
 * copy. ErroArquivo prefixes its problem with the file and line, unless it was built with a
 * message of its own, whose text stands alone.
 */
#include "common/erros.h"

#include <QDir>

Erro::Erro(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString())
    , m_mensagem(mensagem)
{
}

namespace
{
QString textoErroArquivo(const QString& arquivo, int linha, const QString& problema)
{
    QString onde = QStringLiteral("Arquivo \"%1\"").arg(QDir::toNativeSeparators(arquivo));
    // An empty path gives just "Arquivo", and a line of 0 or less is left out. For example,
    // ("a.txt", 3, p) gives: Arquivo "a.txt", linha 3: p.
    if (arquivo.isEmpty())
        onde = QStringLiteral("Arquivo");
    if (linha > 0)
        onde += QStringLiteral(", linha %1").arg(linha);
    return onde + QStringLiteral(": ") + problema;
}
} // namespace

ErroArquivo::ErroArquivo(const QString& arquivo, int linha, const QString& problema)
    : Erro(textoErroArquivo(arquivo, linha, problema))
    , m_arquivo(arquivo)
    , m_linha(linha)
    , m_problema(problema)
{
}

ErroArquivo::ErroArquivo(const QString& arquivo, const QString& problema)
    : ErroArquivo(arquivo, 0, problema)
{
}

ErroArquivo::ErroArquivo(MensagemPropria, const QString& arquivo, int linha, const QString& mensagem)
    : Erro(mensagem)
    , m_arquivo(arquivo)
    , m_linha(linha)
    , m_problema(mensagem)
    , m_mensagemPropria(true)
{
}

ErroArquivo ErroArquivo::ComMensagemPropria(const QString& arquivo, int linha, const QString& mensagem)
{
    return ErroArquivo(MensagemPropria {}, arquivo, linha, mensagem);
}

ErroArquivo ErroArquivo::noArquivo(const QString& arquivo) const
{
    // Keeps the kind of message, so a message of its own is not wrapped in a second file prefix
    // when it is reattributed.
    if (m_mensagemPropria)
        return ErroArquivo(MensagemPropria {}, arquivo, m_linha, m_problema);
    return ErroArquivo(arquivo, m_linha, m_problema);
}
