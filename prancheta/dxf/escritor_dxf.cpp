/*
 * Turns values into ASCII DXF group lines and appends them to one buffer. Each writer emits the
 * group code right-aligned in three columns, then the value, with every line ended by CR LF. When
 * a destination is set, the buffer is handed over and emptied once it reaches the chunk size; this
 * check runs only as a new group starts. After soContaHandles, every value writer returns at once,
 * so a counting pass only moves the seed through novoHandle. deixaFolga reserves room at the
 * front, and tomaDados later fills that room with the header.
 */
#include "prancheta/dxf/escritor_dxf.h"

#include "common/erros.h"
#include "prancheta/dxf/texto_dxf.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{

// The shortest text of the double into buf (32 bytes at least); returns its length.
qsizetype EscreveReal(char* buf, double valor)
{
    // NaN and infinities are written as 0, so every real stays a plain number.
    if (!std::isfinite(valor))
        valor = 0;
    // 30 bytes hold any shortest double text, which leaves room in the 32-byte buffer for the ".0"
    // added below.
    const auto r = std::to_chars(buf, buf + 30, valor);
    qsizetype n = r.ptr - buf;
    // An integral value comes out without a point ("3"), so ".0" is added and it reads as a real:
    // "3" becomes "3.0", while "1e-09" has an 'e' and stays as it is.
    if (!std::memchr(buf, '.', std::size_t(n)) && !std::memchr(buf, 'e', std::size_t(n))) {
        buf[n++] = '.';
        buf[n++] = '0';
    }
    return n;
}

} // namespace

QByteArray TextoReal(double valor)
{
    char buf[32];
    return QByteArray(buf, EscreveReal(buf, valor));
}

void EscritorDxf::deixaFolga(qsizetype n)
{
    // The room becomes part of the buffer at once, so every group written later is appended after
    // it; it must be called while the buffer is still empty.
    m_folga = n;
    m_dados.resize(n);
}

QByteArray EscritorDxf::tomaDados(const QByteArray& frente)
{
    QByteArray r = std::move(m_dados);
    // Worked case: folga 100 and a 60-byte header give sobra 40, so the header is copied into
    // bytes 40–99 and the first 40 bytes are dropped.
    const qsizetype sobra = m_folga - frente.size();
    if (sobra >= 0) {
        std::memcpy(r.data() + sobra, frente.constData(), std::size_t(frente.size()));
        r.remove(0, sobra); // moves the start of the array: the body stays where it is
    } else {
        // When the header is larger than the room, the room is dropped and the header is
        // prepended, which copies the body.
        r.remove(0, m_folga);
        r.prepend(frente);
    }
    m_folga = 0;
    return r;
}

Handle EscritorDxf::novoHandle()
{
    // The seed advances by one on each call, and a seed at or above kHandleLimite is refused.
    if (m_semente >= kHandleLimite)
        throw Erro(QStringLiteral("Não há mais handles livres no desenho."));
    return m_semente++;
}

void EscritorDxf::descarrega()
{
    // With no destination, nothing is handed over and the bytes stay for dados() and tomaDados.
    if (m_destino && !m_dados.isEmpty()) {
        m_destino(m_dados);
        m_dados.resize(0);
    }
}

void EscritorDxf::codigo(int c)
{
    // The size is checked before each group starts, so one group is never split across two chunks,
    // though a chunk may pass `parte` by its last group.
    if (m_destino && m_dados.size() >= m_parte)
        descarrega();
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, c);
    const qsizetype n = r.ptr - buf;
    // Codes are padded to width three: 8 becomes "  8", 330 stays "330", and 1001 gets no padding.
    for (qsizetype i = n; i < 3; ++i)
        m_dados.append(' ');
    m_dados.append(buf, n);
    m_dados.append("\r\n");
}

void EscritorDxf::ascii(int c, QByteArrayView valor)
{
    if (m_soConta)
        return;
    codigo(c);
    m_dados.append(valor);
    m_dados.append("\r\n");
}

void EscritorDxf::texto(int c, QStringView valor)
{
    if (m_soConta)
        return;
    codigo(c);
    AcrescentaTextoDxf(m_dados, valor);
    m_dados.append("\r\n");
}

void EscritorDxf::latin(int c, const char* valor)
{
    if (m_soConta)
        return;
    codigo(c);
    m_dados.append(valor);
    m_dados.append("\r\n");
}

void EscritorDxf::real(int c, double valor)
{
    if (m_soConta)
        return;
    codigo(c);
    char buf[32];
    m_dados.append(buf, EscreveReal(buf, valor));
    m_dados.append("\r\n");
}

void EscritorDxf::inteiro(int c, qint64 valor)
{
    if (m_soConta)
        return;
    codigo(c);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    m_dados.append(buf, r.ptr - buf);
    m_dados.append("\r\n");
}

void EscritorDxf::handle(int c, Handle h)
{
    if (m_soConta)
        return;
    codigo(c);
    char buf[24];
    // to_chars gives lowercase hex digits; they are turned to uppercase (255 gives "ff", then
    // "FF"), and the decimal digits sit below 'a' and are untouched.
    const auto r = std::to_chars(buf, buf + sizeof buf, qulonglong(h), 16);
    for (char* p = buf; p < r.ptr; ++p)
        if (*p >= 'a')
            *p = char(*p - 'a' + 'A');
    m_dados.append(buf, r.ptr - buf);
    m_dados.append("\r\n");
}

void EscritorDxf::ponto(int c, Ponto3 p, bool comZ)
{
    // The coordinates take codes c, c + 10 and c + 20: with 10, that is 10, 20 and 30.
    real(c, p.x);
    real(c + 10, p.y);
    if (comZ)
        real(c + 20, p.z);
}
