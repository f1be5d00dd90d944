#include "common/arquivo_texto.h"

#include "common/cp1252.h"
#include "common/erros.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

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

QByteArray LeBytesArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(caminho, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroArquivo(caminho, QStringLiteral("erro de leitura (%1)").arg(f.errorString()));
    return bytes;
}

namespace
{

// Calls f(start, end) for each line of the bytes.
template<typename F> void ParaCadaLinha(const QByteArray& bytes, F&& f)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        f(inicio, i);
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        f(inicio, n);
}

} // namespace

QStringList LeLinhasArquivo(const QString& caminho)
{
    const QByteArray bytes = LeBytesArquivo(caminho);
    // Each line decoded straight from the bytes: no copy of the whole file as text.
    QStringList linhas;
    ParaCadaLinha(bytes,
        [&](qsizetype inicio, qsizetype fim) { linhas.append(DeCp1252(bytes.constData() + inicio, fim - inicio)); });
    return linhas;
}

LinhasBytes::LinhasBytes(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    ParaCadaLinha(m_bytes, [this](qsizetype inicio, qsizetype fim) {
        m_inicios.push_back(inicio);
        m_fins.push_back(fim);
    });
}

const QString& LinhasBytes::operator[](qsizetype i) const
{
    if (i != m_ultima) {
        const auto k = std::size_t(i);
        m_texto = DeCp1252(m_bytes.constData() + m_inicios.at(k), m_fins.at(k) - m_inicios[k]);
        m_ultima = i;
    }
    return m_texto;
}

void GravaArquivoSeguro(const QString& caminho, const QByteArray& bytes, const QString& falhaGravacao)
{
    GravacaoSegura f(caminho, falhaGravacao);
    f.escreve(bytes);
    f.conclui();
}

GravacaoSegura::GravacaoSegura(const QString& caminho, const QString& falhaGravacao)
    : m_arquivo(caminho)
    , m_caminho(caminho)
    , m_falha(falhaGravacao.isEmpty() ? QStringLiteral("erro ao gravar o arquivo") : falhaGravacao)
{
    errno = 0;
    if (!m_arquivo.open(QIODevice::WriteOnly))
        throw falha(errno);
}

// The device's error when it has one, else the system's for the call that failed.
ErroArquivo GravacaoSegura::falha(int erroSistema) const
{
    const QString motivo = m_arquivo.error() == QFileDevice::NoError && erroSistema != 0
        ? QString::fromLocal8Bit(std::strerror(erroSistema))
        : m_arquivo.errorString();
    return ErroArquivo(m_caminho, QStringLiteral("%1 (%2)").arg(m_falha, motivo));
}

void GravacaoSegura::escreve(QByteArrayView bytes)
{
    // a short write (a full disk) sets no error: writing the rest again gives the reason
    for (qsizetype feito = 0; feito < bytes.size();) {
        errno = 0;
        const qint64 n = m_arquivo.write(bytes.data() + feito, bytes.size() - feito);
        if (n <= 0) {
            const ErroArquivo erro = falha(errno);
            m_arquivo.cancelWriting();
            throw erro;
        }
        feito += n;
    }
}

void GravacaoSegura::conclui()
{
    errno = 0;
    if (!m_arquivo.commit())
        throw falha(errno);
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
