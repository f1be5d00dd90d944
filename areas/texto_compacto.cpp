/*
 * Implements the one-pointer shared text. The constructor allocates a header followed by the
 * characters: bytes when every character is at most U+00FF, UTF-16 units otherwise. Copies raise
 * an atomic count, and the owner that drops it from 1 frees the block. Reads and comparisons go
 * through visita on the stored encoding.
 */
#include "areas/texto_compacto.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace
{

bool cabeEmLatin1(QStringView texto)
{
    for (const QChar c : texto)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

} // namespace

TextoCompacto::TextoCompacto(QStringView texto)
{
    const qsizetype n = texto.size();
    // An empty text keeps a null block, which is why isEmpty only tests the pointer.
    if (n == 0)
        return;
    const bool largo = !cabeEmLatin1(texto);
    // The header and the characters share one allocation, and bytes() and unidades() address the
    // memory just past the header.
    void* memoria = std::malloc(sizeof(Bloco) + std::size_t(n) * (largo ? 2 : 1));
    if (!memoria)
        throw std::bad_alloc();
    // The count starts at 1, for this object.
    m_bloco = new (memoria) Bloco {{1}, std::uint32_t(n), largo};
    if (largo) {
        std::memcpy(m_bloco->unidades(), texto.utf16(), std::size_t(n) * 2);
        return;
    }
    char* p = m_bloco->bytes();
    for (const QChar c : texto)
        *p++ = char(c.unicode());
}

TextoCompacto::TextoCompacto(const TextoCompacto& outro) noexcept
    : m_bloco(outro.m_bloco)
{
    if (m_bloco)
        m_bloco->referencias.fetch_add(1, std::memory_order_relaxed);
}

TextoCompacto::~TextoCompacto()
{
    // acq_rel makes every other owner's earlier use happen before the block is destroyed and
    // freed.
    if (m_bloco && m_bloco->referencias.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_bloco->~Bloco();
        std::free(m_bloco);
    }
}

TextoCompacto& TextoCompacto::operator=(const TextoCompacto& outro) noexcept
{
    // The new reference is taken before the old one is released, which keeps self-assignment
    // harmless. The old block is released when copia is destroyed.
    TextoCompacto copia(outro);
    std::swap(m_bloco, copia.m_bloco);
    return *this;
}

TextoCompacto& TextoCompacto::operator=(TextoCompacto&& outro) noexcept
{
    std::swap(m_bloco, outro.m_bloco);
    return *this;
}

QString TextoCompacto::toString() const
{
    return visita([](auto t) {
        if constexpr (std::is_same_v<decltype(t), QStringView>)
            return t.toString();
        else
            return QString(t);
    });
}

double TextoCompacto::toDouble(bool* ok) const
{
    return visita([ok](auto t) { return t.toDouble(ok); });
}

int TextoCompacto::toInt(bool* ok) const
{
    return visita([ok](auto t) { return t.toInt(ok); });
}

bool operator==(const TextoCompacto& a, const TextoCompacto& b)
{
    // The same block, or two null blocks, compare equal at once. Otherwise the lengths are
    // compared first, then the characters in whichever encodings each side holds.
    if (a.m_bloco == b.m_bloco)
        return true;
    if (a.size() != b.size())
        return false;
    return a.visita([&b](auto x) { return b.visita([x](auto y) { return x == y; }); });
}

bool operator==(const TextoCompacto& a, QStringView b)
{
    return a.size() == b.size() && a.visita([b](auto x) { return x == b; });
}

bool operator==(const TextoCompacto& a, QLatin1StringView b)
{
    return a.size() == b.size() && a.visita([b](auto x) { return x == b; });
}
