/*
 * Turns a byte source into a stream of XML text runs and marks, and holds in one buffer only the
 * bytes not yet scanned. proximo is a state machine over that buffer. carrega refills it in 64 KiB
 * reads, guarda appends text (decoded and capped at the limit) to the caller's string, and falha
 * stops the stream for good. DecodificaTextoXml does the entity decoding and is also public for
 * whole texts.
 */
#include "platform/planilha/fluxo_xml.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{

// What one read asks of the source: small enough to stay in the cache, large enough that the
// calls cost nothing.
constexpr size_t kPedaco = size_t(64) << 10;
// The longest entity Texto accepts, '&' to ';'.
constexpr size_t kEntidadeMax = 12;

// Standard UTF-8 encoding of one code point: 0xE9 becomes 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
void AcrescentaUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

} // namespace

// Each '&' is decoded up to its ';', and the loop resumes just after it. When false is returned,
// the text before the bad entity has already been appended to destino.
bool DecodificaTextoXml(std::string_view t, std::string& destino)
{
    for (size_t i = 0; i < t.size(); ++i) {
        const size_t amp = t.find('&', i);
        if (amp == std::string_view::npos) {
            destino.append(t.substr(i));
            return true;
        }
        destino.append(t.substr(i, amp - i));
        i = amp;
        const size_t fim = t.find(';', i);
        // An entity longer than kEntidadeMax bytes from '&' to ';' is refused; "&#x10FFFF;" spans
        // 10.
        if (fim == std::string_view::npos || fim - i > kEntidadeMax)
            return false;
        const std::string_view e = t.substr(i + 1, fim - i - 1);
        if (e == "lt")
            destino += '<';
        else if (e == "gt")
            destino += '>';
        else if (e == "amp")
            destino += '&';
        else if (e == "quot")
            destino += '"';
        else if (e == "apos")
            destino += '\'';
        else if (e.size() > 1 && e[0] == '#') {
            const bool hexa = e[1] == 'x';
            const std::string_view n = e.substr(hexa ? 2 : 1);
            unsigned v = 0;
            const auto [p, erro] = std::from_chars(n.data(), n.data() + n.size(), v, hexa ? 16 : 10);
            // The number must fill the whole reference and be a code point from 1 to 0x10FFFF:
            // "&#65;" appends 'A', while "&#;" and "&#x;" fail.
            if (erro != std::errc() || p != n.data() + n.size() || v == 0 || v > 0x10FFFF)
                return false;
            AcrescentaUtf8(destino, char32_t(v));
        } else {
            return false;
        }
        i = fim;
    }
    return true;
}

FluxoXml::FluxoXml(Fonte fonte, size_t limiteTexto)
    : m_fonte(std::move(fonte))
    , m_limite(limiteTexto)
{
}

bool FluxoXml::carrega()
{
    if (m_acabou)
        return false;
    // what is left is moved to the front: a few bytes, or a mark being read
    m_buffer.erase(0, m_inicio);
    // Erasing exactly up to m_inicio keeps a mark being read at offset 0, which is what lets
    // proximo resume its '>' search at `vistos` after a refill.
    m_inicio = 0;
    const size_t usados = m_buffer.size();
    // Capacity at least doubles, so refills while holding a long text or mark stay amortized
    // linear.
    if (m_buffer.capacity() < usados + kPedaco)
        m_buffer.reserve(std::max(2 * m_buffer.capacity(), usados + kPedaco));
    m_buffer.resize(usados + kPedaco);
    // The buffer is grown by a full piece, then cut back to the bytes the source actually gave.
    const size_t n = m_fonte(m_buffer.data() + usados, kPedaco);
    m_buffer.resize(usados + n);
    // Once the source gives 0 bytes, no further read is made.
    m_acabou = n == 0;
    return n > 0;
}

void FluxoXml::guarda(std::string* texto, std::string_view bytes, bool decodifica)
{
    if (!texto || bytes.empty())
        return;
    if (!decodifica)
        texto->append(bytes);
    else if (!DecodificaTextoXml(bytes, *texto))
        m_referenciaInvalida = true;
    // Example: limit 10 and 15 bytes kept gives 11 bytes, one over the limit.
    if (texto->size() > m_limite)
        texto->resize(m_limite + 1);
}

FluxoXml::Item FluxoXml::falha(Problema p)
{
    // Every later proximo returns Falha at its first check, and the buffer that marca() pointed
    // into is gone.
    m_problema = p;
    m_acabou = true;
    m_buffer.clear();
    m_inicio = 0;
    return Falha;
}

FluxoXml::Item FluxoXml::proximo(std::string* texto)
{
    if (m_problema != Nenhum)
        return Falha;
    size_t vistos = 0; // bytes of the mark being read already searched for its '>'
    for (;;) {
        // resto is rebuilt on each pass because carrega may reallocate and shift m_buffer.
        const std::string_view resto = std::string_view(m_buffer).substr(m_inicio);
        switch (m_estado) {
        case EmTexto: {
            const size_t menor = resto.find('<');
            if (menor != std::string_view::npos) {
                // Text accumulates across refills, comments and CDATA sections, so
                // "a<![CDATA[<b>]]>c" yields one Texto of "a<b>c". Texto is returned even when
                // nothing came before the '<'.
                guarda(texto, resto.substr(0, menor), true);
                m_inicio += menor;
                m_estado = NoMenor;
                // A bad entity seen anywhere in the run is reported only here, once the text has
                // ended.
                if (m_referenciaInvalida)
                    return falha(ReferenciaInvalida);
                return Texto;
            }
            // the text so far; an entity cut at the end waits for the rest
            size_t ate = resto.size();
            if (texto) {
                // Example: a chunk ending in "x &am" leaves "&am" unread so the entity decodes
                // whole after the refill. With no text wanted, nothing needs holding back.
                const size_t amp = resto.rfind('&');
                if (amp != std::string_view::npos && ate - amp <= kEntidadeMax
                    && resto.find(';', amp) == std::string_view::npos)
                    ate = amp;
            }
            guarda(texto, resto.substr(0, ate), true);
            m_inicio += ate;
            if (!carrega())
                return Fim;
            break;
        }
        case NoMenor: {
            if (resto.size() < 9 && !m_acabou) { // what the mark begins with, for a comment or CDATA
                carrega();
                break;
            }
            // "<![CDATA[" is 9 bytes, hence the wait above. At the end of input a shorter rest is
            // judged as it is.
            if (resto.starts_with("<!--") || resto.starts_with("<![CDATA[")) {
                const bool cdata = resto[2] == '[';
                m_inicio += cdata ? 9 : 2;
                m_estado = cdata ? EmCdata : EmComentario;
                break;
            }
            // After a refill the search resumes where the last buffer ended; offset 0 is the '<'
            // itself.
            const size_t maior = resto.find('>', std::max<size_t>(vistos, 1));
            if (maior == std::string_view::npos) {
                vistos = resto.size();
                if (!carrega())
                    return falha(MarcaSemFim);
                break;
            }
            m_marca = resto.substr(1, maior - 1);
            m_inicio += maior + 1;
            m_estado = EmTexto;
            vistos = 0;
            // Declarations and processing instructions are passed over without an item, back in
            // text state.
            if (m_marca.starts_with('?') || m_marca.starts_with('!'))
                break;
            return Marca;
        }
        case EmComentario:
        case EmCdata: {
            const bool cdata = m_estado == EmCdata;
            // A comment's content is discarded; a CDATA section's content is kept raw, without
            // entity decoding.
            const size_t fim = resto.find(cdata ? "]]>" : "-->");
            if (fim != std::string_view::npos) {
                if (cdata)
                    guarda(texto, resto.substr(0, fim), false);
                m_inicio += fim + 3;
                m_estado = EmTexto;
                break;
            }
            // all but what may begin the end
            const size_t ate = resto.size() > 2 ? resto.size() - 2 : 0;
            if (cdata)
                guarda(texto, resto.substr(0, ate), false);
            // Two bytes stay unread in case "]]" or "--" is completed by the next chunk.
            m_inicio += ate;
            if (!carrega())
                return falha(cdata ? CdataSemFim : ComentarioSemFim);
            break;
        }
        }
    }
}
