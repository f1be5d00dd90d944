/*
 * Reads DXF group pairs, a code line then a value line, either from bytes in memory or from a
 * device read into one reused buffer. completa moves the unread bytes to the front of the buffer,
 * starting from the previous pair so that volta can read it again, and then refills it. proximo
 * parses the code and decodes the value to a QString. It reuses the decoded text kept for the same
 * position within a record when the code and bytes repeat. defineUtf8 switches the decoding and
 * invalidates that cache.
 */
#include "prancheta/dxf/cursor_dxf.h"

#include "common/cp1252.h"
#include "common/erros.h"
#include "prancheta/dxf/texto_dxf.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{

// Bytes read from a file at a time.
constexpr qsizetype kParte = qsizetype(1) << 20;

} // namespace

CursorDxf::CursorDxf(const QByteArray& dados, const QString& arquivo)
    : m_dados(dados)
    , m_base(m_dados.constData())
    , m_tamanho(m_dados.size())
    , m_arquivo(arquivo)
{
    // A UTF-8 byte order mark at the start is skipped.
    if (m_dados.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

CursorDxf::CursorDxf(QIODevice& fonte, QByteArray inicio, const QString& arquivo)
    : CursorDxf(inicio, arquivo)
{
    m_fonte = &fonte;
    // The delegated constructor already set m_tamanho to inicio's size, so the copied bytes count
    // as read. The buffer is at least kParte bytes and never smaller than inicio. m_base is set
    // again because the QByteArray was replaced.
    QByteArray buffer(std::max(kParte, inicio.size()), Qt::Uninitialized);
    std::memcpy(buffer.data(), inicio.constData(), size_t(inicio.size()));
    m_dados = std::move(buffer);
    m_base = m_dados.constData();
}

// Reads the next part of the source into the buffer, after what is still needed (from the
// current pair on); false at its end.
bool CursorDxf::completa()
{
    if (!m_fonte)
        return false;
    char* buffer = m_dados.data();
    // The bytes kept start at m_posAnterior rather than m_pos, so a volta after a refill still
    // finds the previous pair.
    if (m_posAnterior > 0) {
        std::memmove(buffer, buffer + m_posAnterior, size_t(m_tamanho - m_posAnterior));
        m_tamanho -= m_posAnterior;
        m_pos -= m_posAnterior;
        m_posAnterior = 0;
    }
    // A full buffer with nothing to discard holds one pair that is longer than the buffer, so the
    // size doubles before the read.
    if (m_tamanho == m_dados.size()) { // a pair longer than the buffer
        m_dados.resize(2 * m_dados.size());
        buffer = m_dados.data();
    }
    m_base = buffer;
    // Reads into the free space after the kept bytes. A read of 0 bytes is the end of the source.
    const qint64 n = m_fonte->read(buffer + m_tamanho, m_dados.size() - m_tamanho);
    if (n < 0)
        throw ErroArquivo(m_arquivo, QStringLiteral("Não foi possível ler o desenho: %1").arg(m_fonte->errorString()));
    m_tamanho += n;
    return n > 0;
}

bool CursorDxf::leLinha(const char*& inicio, qsizetype& tamanho)
{
    const char* nl = nullptr;
    while (true) {
        if (m_pos < m_tamanho) {
            nl = static_cast<const char*>(memchr(m_base + m_pos, '\n', size_t(m_tamanho - m_pos)));
            if (nl)
                break;
        }
        // With no newline in the buffer, more is read. At the end of the source, a last line
        // without a newline is returned whole, and nothing left means false.
        if (!completa()) {
            if (m_pos >= m_tamanho)
                return false;
            break;
        }
    }
    const char* p = m_base + m_pos;
    const char* fim = m_base + m_tamanho;
    const char* e = nl ? nl : fim;
    inicio = p;
    tamanho = e - p;
    // A trailing CR is dropped, so CRLF files read as LF files.
    if (tamanho > 0 && p[tamanho - 1] == '\r')
        --tamanho;
    m_pos = (nl ? nl + 1 : fim) - m_base;
    ++m_linha;
    return true;
}

bool CursorDxf::proximo()
{
    // The state is saved before anything is read, so volta returns to the start of this pair.
    m_posAnterior = m_pos;
    m_linhaAnterior = m_linha;
    m_ordemAnterior = m_ordem;
    const char* p = nullptr;
    qsizetype n = 0;
    if (!leLinha(p, n))
        return false;
    m_linhaCodigo = m_linha;
    // Blanks and tabs around the code are trimmed. An empty code line still reaches from_chars and
    // fails there, unless it is the last line of the data.
    while (n > 0 && (*p == ' ' || *p == '\t')) {
        ++p;
        --n;
    }
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\t'))
        --n;
    // An empty code line with no bytes after it is the end of the data, not an error.
    if (n == 0 && m_pos >= m_tamanho && !completa())
        return false; // trailing empty line
    int codigo = 0;
    // The whole line must be the number: "10x" or an empty line goes to falha.
    const auto [fimNum, ec] = std::from_chars(p, p + n, codigo);
    if (ec != std::errc() || fimNum != p + n)
        falha(QStringLiteral("código de grupo inválido \"%1\".").arg(QString::fromLatin1(p, n)));
    const char* v = nullptr;
    qsizetype nv = 0;
    if (!leLinha(v, nv))
        falha(QStringLiteral("o código de grupo %1 está sem valor.").arg(codigo));
    m_codigo = codigo;
    // A group 0 starts a record at position 0, and each later pair takes the next position.
    m_ordem = codigo == 0 ? 0 : m_ordem + 1;
    // Pairs past position 63, or values longer than 80 bytes, are decoded afresh into m_valor.
    if (m_ordem >= kLembrados || nv > kBytesLembrados) {
        m_valor = decodifica(v, nv);
        m_atual = &m_valor;
        return true;
    }
    Lembrado& l = m_lembrados[m_ordem];
    // For example, when LINE records repeat the same layer at the same position, the second one
    // compares equal byte for byte and shares the QString decoded for the first, with no new
    // decoding.
    if (l.codigo != codigo || l.tamanho != nv || std::memcmp(l.bytes, v, std::size_t(nv)) != 0) {
        l.codigo = codigo;
        l.tamanho = nv;
        std::memcpy(l.bytes, v, std::size_t(nv));
        l.valor = decodifica(v, nv);
    }
    m_atual = &l.valor;
    return true;
}

QString CursorDxf::decodifica(const char* v, qsizetype nv) const
{
    // Pure ASCII is decoded as Latin-1 whatever the UTF-8 setting, since both read it alike.
    bool ascii = true;
    for (qsizetype i = 0; i < nv; ++i)
        if (static_cast<unsigned char>(v[i]) >= 0x80) {
            ascii = false;
            break;
        }
    QString r = ascii ? QString::fromLatin1(v, nv) : m_utf8 ? QString::fromUtf8(v, nv) : DeCp1252(v, nv);
    // \U+XXXX escapes of the versions before UTF-8
    if (!m_utf8 && nv > 2 && TipoCodigo(m_codigo) == TipoValorDxf::Texto && std::memchr(v, '\\', size_t(nv)))
        r = DecodificaEscapesDxf(r);
    return r;
}

void CursorDxf::defineUtf8(bool utf8)
{
    if (utf8 == m_utf8)
        return;
    m_utf8 = utf8;
    for (Lembrado& l : m_lembrados)
        l.codigo = -1; // its text stays valid until the slot is read again
}

void CursorDxf::volta()
{
    // Only the position, line and record order are restored. codigo() and valor() still describe
    // the later pair until proximo is called again, and only one step back is kept.
    m_pos = m_posAnterior;
    m_linha = m_linhaAnterior;
    m_ordem = m_ordemAnterior;
}

void CursorDxf::falha(const QString& problema) const
{
    // The error reports the line of the current pair's code.
    throw ErroArquivo(m_arquivo, m_linhaCodigo, QStringLiteral("DXF inválido: %1").arg(problema));
}
