#include "common/arquivo_texto.h"

#include "common/cp1252.h"
#include "common/erros.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

QString TextoRelatorio(const QByteArray& bytes)
{
    // a byte-order mark names the encoding: UTF-16 (either order) or UTF-8
    const QByteArrayView b(bytes);
    const auto comMarca = [&](QStringDecoder::Encoding e, qsizetype marca) {
        QStringDecoder d(e, QStringDecoder::Flag::Stateless);
        return QString(d(b.sliced(marca)));
    };
    if (b.startsWith("\xFF\xFE"))
        return comMarca(QStringDecoder::Utf16LE, 2);
    if (b.startsWith("\xFE\xFF"))
        return comMarca(QStringDecoder::Utf16BE, 2);
    const qsizetype marca = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(b.sliced(marca));
    return utf8.hasError() ? DeCp1252(bytes) : texto;
}

namespace
{
constexpr qsizetype MaximoGuardado = qsizetype(512) << 20;
thread_local QByteArray tGuardado;
} // namespace

bool LeArquivoInteiro(QFile& f, QByteArray& bytes)
{
    const qint64 tamanho = f.size();
    if (tamanho <= 0 || tamanho >= MaximoGuardado) {
        bytes = f.readAll();
        return f.error() == QFileDevice::NoError;
    }
    bytes = std::exchange(tGuardado, QByteArray());
    if (bytes.capacity() < tamanho)
        bytes = QByteArray();
    bytes.resize(qsizetype(tamanho));
    qsizetype lidos = 0;
    qint64 n = 0;
    while (lidos < tamanho && (n = f.read(bytes.data() + lidos, tamanho - lidos)) > 0)
        lidos += qsizetype(n);
    bytes.resize(lidos);
    return n >= 0;
}

void GuardaBufferRelatorio(QByteArray&& bytes)
{
    if (bytes.isDetached() && bytes.capacity() > tGuardado.capacity() && bytes.capacity() < MaximoGuardado)
        tGuardado = std::move(bytes);
}

namespace
{

// Calls f(start, end) for each line of the bytes.
template<typename F> void ParaCadaLinha(QByteArrayView bytes, F&& f)
{
    const char* p = bytes.data();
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

// A file read in blocks that end after a line break (the last one at the end of the file) through
// one buffer: the piece of a line a block leaves over begins the next one.
class LinhasArquivo::Blocos
{
public:
    Blocos(const QString& caminho, qsizetype tamanho)
        : m_arquivo(caminho)
        , m_buffer(tamanho, Qt::Uninitialized)
    {
        if (!m_arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw ErroArquivo(
                caminho, QStringLiteral("não foi possível ler o arquivo (%1)").arg(m_arquivo.errorString()));
    }

    void recomeca()
    {
        if (!m_arquivo.seek(0))
            throw erroLeitura();
        m_fim = m_corte = 0;
        m_acabou = false;
    }

    // The next block; false at the end of the file.
    bool proximo(QByteArrayView& bloco)
    {
        std::copy(m_buffer.constData() + m_corte, m_buffer.constData() + m_fim, m_buffer.data());
        m_fim -= m_corte;
        m_corte = 0;
        while (!m_acabou) {
            if (m_fim == m_buffer.size()) // a line longer than the buffer
                m_buffer.resize(m_buffer.size() * 2);
            const qint64 lidos = m_arquivo.read(m_buffer.data() + m_fim, m_buffer.size() - m_fim);
            if (lidos < 0 || m_arquivo.error() != QFileDevice::NoError)
                throw erroLeitura();
            const qsizetype antes = m_fim;
            m_fim += qsizetype(lidos);
            m_acabou = lidos == 0;
            if (m_acabou) {
                m_corte = m_fim;
                break;
            }
            // after the last line break; a CR at the very end may be the first half of a CR LF
            const char* p = m_buffer.constData();
            for (qsizetype k = m_fim - 1; k >= std::max<qsizetype>(antes - 1, 0); --k) {
                if (p[k] == '\n' || (p[k] == '\r' && k + 1 < m_fim)) {
                    m_corte = k + 1;
                    break;
                }
            }
            if (m_corte > 0)
                break;
        }
        bloco = QByteArrayView(m_buffer.constData(), m_corte);
        return m_corte > 0;
    }

private:
    ErroArquivo erroLeitura() const
    {
        return ErroArquivo(m_arquivo.fileName(), QStringLiteral("erro de leitura (%1)").arg(m_arquivo.errorString()));
    }

    QFile m_arquivo;
    QByteArray m_buffer;
    qsizetype m_fim = 0; // bytes in the buffer
    qsizetype m_corte = 0; // end of the block given
    bool m_acabou = false;
};

DecodificacaoLinhas::DecodificacaoLinhas(bool utf8, QByteArrayView inicio)
    : m_utf8(utf8)
    , m_marca(utf8 && inicio.startsWith("\xEF\xBB\xBF") ? 3 : 0)
{
}

void DecodificacaoLinhas::decodifica(QByteArrayView bytes, bool primeira, QString& linha)
{
    if (!m_utf8) {
        DeCp1252(bytes, linha);
        return;
    }
    const QByteArrayView u = primeira ? bytes.sliced(std::min(m_marca, bytes.size())) : bytes;
    linha.resize(u.size());
    linha.resize(m_utf8Decodificador.appendToBuffer(linha.data(), u) - linha.constData());
}

LinhasArquivo::LinhasArquivo(const QString& caminho, qsizetype bloco, CodificacaoLinhas codificacao)
    : m_blocos(std::make_unique<Blocos>(caminho, std::max<qsizetype>(bloco, 1)))
{
    // blocks end after a line break, so no UTF-8 sequence is split between two
    bool utf8 = codificacao == CodificacaoLinhas::Utf8OuCp1252;
    QByteArray inicio; // for a mark
    for (QByteArrayView b; m_blocos->proximo(b);) {
        if (m_total == 0)
            inicio = b.first(std::min<qsizetype>(b.size(), 3)).toByteArray();
        utf8 = utf8 && Utf8Valido(b);
        ParaCadaLinha(b, [this](qsizetype, qsizetype) { ++m_total; });
    }
    m_decodificacao = DecodificacaoLinhas(utf8, inicio);
    m_blocos->recomeca();
}

LinhasArquivo::~LinhasArquivo() = default;

const QString& LinhasArquivo::operator[](qsizetype i) const
{
    Q_ASSERT(i >= m_ultima);
    while (m_ultima < i) {
        // the next line: blocks end after a line break, so it ends in the block it begins in
        if (m_bloco.isEmpty() && !m_blocos->proximo(m_bloco)) {
            m_texto.clear(); // the file got shorter since it was counted
            m_ultima = i;
            break;
        }
        qsizetype fim = 0;
        while (fim < m_bloco.size() && m_bloco[fim] != '\r' && m_bloco[fim] != '\n')
            ++fim;
        if (m_ultima + 1 == i)
            m_decodificacao.decodifica(m_bloco.first(fim), m_ultima < 0, m_texto);
        qsizetype proxima = std::min(fim + 1, m_bloco.size());
        if (fim + 1 < m_bloco.size() && m_bloco[fim] == '\r' && m_bloco[fim + 1] == '\n')
            ++proxima;
        m_bloco = m_bloco.sliced(proxima);
        ++m_ultima;
    }
    return m_texto;
}

void ParaCadaLinhaArquivo(const QString& caminho, const std::function<void(QByteArrayView)>& linha, qsizetype bloco)
{
    LinhasArquivo::Blocos blocos(caminho, std::max<qsizetype>(bloco, 1));
    for (QByteArrayView b; blocos.proximo(b);)
        ParaCadaLinha(b, [&](qsizetype inicio, qsizetype fim) { linha(b.sliced(inicio, fim - inicio)); });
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
    // unbuffered: each write reaches the file at once, and one cut short is written again below
    // until the system gives its reason
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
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
    // commit() alone reports success even when its last flush failed (a full disk), and renames a
    // file whose data may still be in memory: every byte is written and synced first.
    errno = 0;
    if (!m_arquivo.flush()) {
        const ErroArquivo erro = falha(errno);
        m_arquivo.cancelWriting();
        throw erro;
    }
    if (::fsync(m_arquivo.handle()) != 0) {
        const ErroArquivo erro = falha(errno);
        m_arquivo.cancelWriting();
        throw erro;
    }
    errno = 0;
    if (!m_arquivo.commit())
        throw falha(errno);
    // the rename itself reaches the disk with its folder
    const QByteArray pasta = QFile::encodeName(QFileInfo(m_caminho).absolutePath());
    if (const int fd = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
