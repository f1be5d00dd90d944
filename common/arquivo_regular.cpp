/*
 * Opens only regular files and reads them line by line, never past a byte limit.
 * AbreArquivoRegular opens without blocking, checks that the descriptor is a regular file, and
 * turns blocking back on. It then hands the descriptor to the QFile. LinhasLimitadas owns that
 * QFile and counts lines as proxima returns them. LeLinhasLimitadas reads to the end and turns any
 * over-long line into an error.
 */
#include "common/arquivo_regular.h"

#include "common/cp1252.h"
#include "common/erros.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void AbreArquivoRegular(QFile& f, const QString& caminho)
{
    // non-blocking, so that opening a FIFO with no writer returns at once
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw ErroArquivo(caminho,
            QStringLiteral("não foi possível ler o arquivo (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {
    };
    // The type is checked on the descriptor already opened, not on the path, so the file checked
    // is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ErroArquivo(caminho, QStringLiteral("não é um arquivo comum e não foi lido"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile owns fd once open succeeds, so fd is closed here only on
    // failure.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw ErroArquivo(caminho, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    }
}

LinhasLimitadas::LinhasLimitadas(const QString& caminho, qsizetype limite)
    : m_caminho(caminho)
    , m_limite(limite)
{
    AbreArquivoRegular(m_arquivo, caminho);
}

LinhasLimitadas::Resultado LinhasLimitadas::proxima(QByteArray& linha)
{
    if (m_arquivo.atEnd())
        return Fim;
    // room for the limit and a CR LF
    linha = m_arquivo.readLine(m_limite + 3);
    if (m_arquivo.error() != QFileDevice::NoError)
        throw ErroArquivo(m_caminho, m_numero + 1, QStringLiteral("erro de leitura (%1)").arg(m_arquivo.errorString()));
    ++m_numero;
    const bool quebra = linha.endsWith('\n');
    if (quebra)
        linha.chop(1);
    if (linha.endsWith('\r'))
        linha.chop(1);
    // With limite 10, readLine(13) takes at most 12 bytes, so ten characters plus CR LF fit.
    // Eleven characters plus CR LF arrive as eleven plus CR, and 11 > 10 marks the line as long.
    if (linha.size() > m_limite || (!quebra && !m_arquivo.atEnd())) {
        linha.truncate(m_limite);
        return LinhaLonga;
    }
    return Linha;
}

QStringList LeLinhasLimitadas(const QString& caminho, qsizetype limite)
{
    LinhasLimitadas arquivo(caminho, limite);
    QStringList linhas;
    QByteArray linha;
    for (LinhasLimitadas::Resultado r; (r = arquivo.proxima(linha)) != LinhasLimitadas::Fim;) {
        if (r == LinhasLimitadas::LinhaLonga)
            throw ErroArquivo(caminho, arquivo.numero(), QStringLiteral("linha com mais de %1 caracteres").arg(limite));
        linhas.append(DeCp1252(linha.constData(), linha.size()));
    }
    return linhas;
}
