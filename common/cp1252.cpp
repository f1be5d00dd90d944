/*
 * Converts between Windows-1252 bytes and QString using a 32-entry table for 0x80..0x9F; every
 * other byte equals its Latin-1 code point. Decoding copies each byte straight into the string and
 * then patches only that range. Encoding writes Latin-1 characters directly and looks the rest up
 * in a reverse map that is built on first use. Utf8Valido skips ASCII eight bytes at a time and
 * hands each multibyte sequence to Qt.
 */
#include "common/cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace
{

// 0x80..0x9F; the undefined bytes keep their C1 value.
constexpr std::array<char16_t, 32> kAlto = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Built on the first call only. Each table character maps back to byte 0x80 plus its index, so
// kAlto[0] maps to 0x80.
const std::unordered_map<char16_t, char>& inverso()
{
    static const auto mapa = [] {
        std::unordered_map<char16_t, char> m;
        for (std::size_t i = 0; i < kAlto.size(); ++i)
            m.emplace(kAlto[i], static_cast<char>(0x80 + i));
        return m;
    }();
    return mapa;
}

} // namespace

QString DeCp1252(const char* dados, qsizetype tamanho)
{
    QString s;
    DeCp1252(QByteArrayView(dados, tamanho), s);
    return s;
}

void DeCp1252(QByteArrayView bytes, QString& destino)
{
    // One char16_t per byte, so the decoded string is exactly as long as the input.
    destino.resize(bytes.size());
    auto* out = reinterpret_cast<char16_t*>(destino.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // as Latin-1 first, in a loop the compiler vectorises; then the few bytes where the two differ
    unsigned char alto = 0;
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = in[i];
        // The OR of all bytes has its top bit set only if some byte is 0x80 or above, so pure
        // ASCII input skips the second pass.
        alto |= in[i];
    }
    if (alto < 0x80)
        return;
    for (qsizetype i = 0; i < n; ++i)
        if (in[i] >= 0x80 && in[i] < 0xA0)
            out[i] = kAlto[in[i] - 0x80];
}

QString DeCp1252(const QByteArray& bytes)
{
    return DeCp1252(bytes.constData(), bytes.size());
}

void AcrescentaCp1252(QByteArray& destino, QStringView texto)
{
    const qsizetype inicio = destino.size();
    // Reserves one byte per UTF-16 unit, the most that can be written. The byte left over by each
    // surrogate pair is cut off at the end.
    destino.resize(inicio + texto.size());
    char* out = destino.data() + inicio;
    qsizetype n = 0;
    const QChar* in = texto.data();
    const qsizetype tam = texto.size();
    for (qsizetype i = 0; i < tam; ++i) {
        const char16_t c = in[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[n++] = static_cast<char>(c);
            continue;
        }
        // A surrogate pair is one character outside the code page: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < tam && in[i + 1].isLowSurrogate())
            ++i;
        const auto& inv = inverso();
        const auto it = inv.find(c);
        out[n++] = it != inv.end() ? it->second : '?';
    }
    // Drops the unwritten tail: one byte for each surrogate pair consumed.
    destino.truncate(inicio + n);
}

QByteArray ParaCp1252(const QString& texto)
{
    QByteArray r;
    AcrescentaCp1252(r, texto);
    return r;
}

bool Utf8Valido(QByteArrayView texto)
{
    const char* p = texto.data();
    const char* const fim = p + texto.size();
    while (p < fim) {
        if (fim - p >= 8) {
            std::uint64_t bloco = 0;
            std::memcpy(&bloco, p, 8);
            // Eight bytes with no high bit are all ASCII and are skipped together; memcpy avoids
            // an unaligned 64-bit read.
            if ((bloco & 0x8080808080808080u) == 0) {
                p += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            ++p;
            continue;
        }
        // one sequence, of the length its first byte gives, judged by Qt
        const qsizetype n = std::min<qsizetype>(c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1, fim - p);
        if (!QByteArrayView(p, n).isValidUtf8())
            return false;
        p += n;
    }
    return true;
}
