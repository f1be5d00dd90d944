#include "common/arquivo_texto.h"

#include "common/cp1252.h"
#include "common/erros.h"

#include <QFile>
#include <QSaveFile>

QStringList DivideLinhas(const QString& texto)
{
    QStringList r;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        r.append(texto.mid(inicio, i - inicio));
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        r.append(texto.mid(inicio));
    return r;
}

QStringList LeLinhasArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(caminho, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroArquivo(caminho, QStringLiteral("erro de leitura (%1)").arg(f.errorString()));
    // Each line decoded straight from the bytes: no copy of the whole file as text.
    QStringList linhas;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        linhas.append(DeCp1252(p + inicio, i - inicio));
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(DeCp1252(p + inicio, n - inicio));
    return linhas;
}

void GravaArquivoSeguro(const QString& caminho, const QByteArray& bytes)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroArquivo(caminho, QStringLiteral("não foi possível gravar o arquivo (%1)").arg(f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString erro = f.errorString();
        f.cancelWriting();
        throw ErroArquivo(caminho, QStringLiteral("erro ao gravar o arquivo (%1)").arg(erro));
    }
    if (!f.commit())
        throw ErroArquivo(caminho, QStringLiteral("erro ao gravar o arquivo (%1)").arg(f.errorString()));
}

void GravaLinhasArquivo(const QString& caminho, const QStringList& linhas)
{
    qsizetype tamanho = 0;
    for (const QString& l : linhas)
        tamanho += l.size() + 2;
    QByteArray bytes;
    bytes.reserve(tamanho);
    for (const QString& l : linhas) {
        AcrescentaCp1252(bytes, l);
        bytes += "\r\n";
    }
    GravaArquivoSeguro(caminho, bytes);
}
