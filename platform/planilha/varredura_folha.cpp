/*
 * Scans worksheet and shared-strings XML through FluxoXml, one mark at a time, without building a
 * tree. VarreduraFolha::proximo skips everything before <sheetData>, keeping the ref of
 * <dimension> on the way. Inside the data, the member depth and open-row state check nesting
 * across calls. Local flags route FluxoXml's text into the cell's valor or texto only inside <v>,
 * or inside an <is>'s <t> outside phonetic runs. VarreTextosCompartilhados tracks <si>, <t> and
 * <rPh> the same way and adds an estimated memory cost per text. The helpers read attributes,
 * references and blanks straight from the raw bytes.
 */
#include "platform/planilha/varredura_folha.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{

// Drops a namespace prefix, so "x:row" becomes "row".
std::string_view Local(std::string_view nome)
{
    const size_t dois = nome.find(':');
    return dois == std::string_view::npos ? nome : nome.substr(dois + 1);
}

bool EhBranco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the attribute of that exact name; empty when absent.
std::string_view Atributo(std::string_view atributos, std::string_view nome)
{
    // Walks name="value" pairs in turn; the value is returned raw, with any entities left
    // undecoded. A value with no closing quote ends the search empty.
    size_t i = 0;
    while (i < atributos.size()) {
        while (i < atributos.size() && EhBranco(atributos[i]))
            ++i;
        const size_t inicio = i;
        while (i < atributos.size() && atributos[i] != '=' && !EhBranco(atributos[i]))
            ++i;
        const std::string_view n = atributos.substr(inicio, i - inicio);
        // Skips the '=' and any blanks up to the opening quote, which may be either kind.
        while (i < atributos.size() && atributos[i] != '"' && atributos[i] != '\'')
            ++i;
        if (i >= atributos.size())
            return {};
        const char aspas = atributos[i++];
        const size_t fim = atributos.find(aspas, i);
        if (fim == std::string_view::npos)
            return {};
        if (n == nome)
            return atributos.substr(i, fim - i);
        i = fim + 1;
    }
    return {};
}

// The texts the <sst> mark announces (uniqueCount), at most `maximo` and at most what `tamanho`
// bytes can hold ("<si/>" each): room made once for them.
qsizetype TextosAnunciados(std::string_view atributos, qsizetype tamanho, qsizetype maximo)
{
    // from_chars leaves v at 0 when the attribute is absent or not a number. The clamp caps it by
    // the part's size: uniqueCount="1000000" on a 50-byte part gives at most 10.
    const std::string_view n = Atributo(atributos, "uniqueCount");
    qsizetype v = 0;
    std::from_chars(n.data(), n.data() + n.size(), v);
    return std::clamp<qsizetype>(v, 0, std::min(maximo, tamanho / 5));
}

// The message of a problem of the XML read.
QString Problema(FluxoXml::Problema p, bool juntos)
{
    switch (p) {
    case FluxoXml::ReferenciaInvalida:
        return QStringLiteral("referência de caractere inválida");
    case FluxoXml::ComentarioSemFim:
        // `juntos` is used for the shared strings, where the two cases get one message.
        return juntos ? QStringLiteral("comentário ou seção CDATA sem fim") : QStringLiteral("comentário sem fim");
    case FluxoXml::CdataSemFim:
        return juntos ? QStringLiteral("comentário ou seção CDATA sem fim") : QStringLiteral("seção CDATA sem fim");
    case FluxoXml::MarcaSemFim:
    case FluxoXml::Nenhum:
        break;
    }
    return QStringLiteral("marca sem fim");
}

} // namespace

bool LeReferencia(std::string_view referencia, int& coluna, int& linha)
{
    size_t i = 0;
    int c = 0;
    // At most four letters are read. For "AB12", c becomes 1 × 26 + 2 = 28, so coluna is 27; a
    // fifth letter then fails the digit check below.
    while (i < referencia.size() && i < 4) {
        char l = referencia[i];
        if (l >= 'a' && l <= 'z')
            l = char(l - 'a' + 'A');
        if (l < 'A' || l > 'Z')
            break;
        c = c * 26 + (l - 'A' + 1);
        ++i;
    }
    // There must be at least one letter, followed by a digit 1–9, so "A0", "A01" and a bare "A"
    // are rejected.
    if (i == 0 || i == referencia.size() || referencia[i] < '1' || referencia[i] > '9')
        return false;
    int l = 0;
    const auto [p, erro] = std::from_chars(referencia.data() + i, referencia.data() + referencia.size(), l);
    // from_chars must consume every remaining character and the row must be at least 1; an
    // overflowing row number is rejected through its error code.
    if (erro != std::errc() || p != referencia.data() + referencia.size() || l < 1)
        return false;
    coluna = c - 1;
    linha = l - 1;
    return true;
}

std::string_view Aparado(std::string_view t)
{
    while (!t.empty() && EhBranco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && EhBranco(t.back()))
        t.remove_suffix(1);
    return t;
}

FluxoXml::Fonte FonteDeBytes(QByteArrayView bytes)
{
    // The lambda advances its own copy of the view, returning 0 once it is used up; the bytes must
    // outlive the source.
    return [bytes](char* destino, size_t maximo) mutable {
        const size_t n = std::min(maximo, size_t(bytes.size()));
        std::memcpy(destino, bytes.data(), n);
        bytes = bytes.sliced(qsizetype(n));
        return n;
    };
}

VarreduraFolha::VarreduraFolha(FluxoXml::Fonte fonte, size_t limiteTexto)
    : m_xml(std::move(fonte), limiteTexto)
{
}

// Setting m_parou makes any later call return Fim at once.
VarreduraFolha::Evento VarreduraFolha::falha(const QString& motivo)
{
    m_erro = motivo;
    m_parou = true;
    return Fim;
}

VarreduraFolha::Evento VarreduraFolha::proximo(Celula& c)
{
    // Cell state can be local because a cell is always read whole within one call. Row state lives
    // in the members, since a Linha is returned while the row is still open.
    bool emCelula = false, emValor = false, emInline = false, emTexto = false;
    int foneticos = 0;
    while (!m_parou) {
        // A null target makes FluxoXml drop the text, as it does outside <v>, outside an inline
        // <t>, and inside <rPh>.
        std::string* texto = emValor ? &c.valor : emTexto && foneticos == 0 ? &c.texto : nullptr;
        const FluxoXml::Item item = m_xml.proximo(texto);
        if (item == FluxoXml::Texto)
            continue;
        if (item == FluxoXml::Falha)
            return falha(Problema(m_xml.problema(), false));
        if (item == FluxoXml::Fim)
            break;
        std::string_view etiqueta = m_xml.marca();
        const bool fecha = etiqueta.starts_with('/');
        if (fecha)
            etiqueta.remove_prefix(1);
        // A self-closing mark such as <c r="A1"/> has a trailing '/'.
        const bool vazia = etiqueta.ends_with('/');
        if (vazia)
            etiqueta.remove_suffix(1);
        size_t n = 0;
        while (n < etiqueta.size() && !EhBranco(etiqueta[n]))
            ++n;
        const std::string_view nome = Local(etiqueta.substr(0, n));
        const std::string_view atributos = etiqueta.substr(n);
        if (!m_emDados) {
            if (nome == "sheetData" && !fecha) {
                // An empty <sheetData/> ends the scan at once with no error, since m_fimDados is
                // set.
                m_emDados = !vazia;
                m_fimDados = vazia;
                if (vazia) {
                    m_parou = true;
                    return Fim;
                }
            } else if (nome == "dimension" && !fecha) {
                m_dimensao = Atributo(atributos, "ref");
            }
            continue;
        }
        if (fecha) {
            // A close at depth 0 can only be </sheetData>.
            if (m_profundidade == 0) {
                if (nome != "sheetData")
                    return falha(QStringLiteral("marca de fim sem início"));
                m_fimDados = true;
                m_parou = true;
                return Fim;
            }
            --m_profundidade;
            // The row ends when the depth returns to 0, its own close.
            if (nome == "row" && m_profundidade == 0)
                m_linhaAberta = false;
            if (nome == "c" && emCelula)
                return CelulaLida;
            if (nome == "v")
                emValor = false;
            else if (nome == "is")
                emInline = emTexto = false;
            else if (nome == "t")
                emTexto = false;
            else if (nome == "rPh" && foneticos > 0)
                --foneticos;
            continue;
        }
        const bool linha = nome == "row", celula = nome == "c";
        // Rows must sit directly in <sheetData> at depth 0, and cells directly in an open row at
        // depth 1.
        if (linha && m_profundidade != 0)
            return falha(QStringLiteral("linha fora dos dados da planilha"));
        if (celula && (!m_linhaAberta || m_profundidade != 1))
            return falha(QStringLiteral("célula fora de uma linha"));
        // Self-closing marks leave the depth unchanged.
        if (!vazia)
            ++m_profundidade;
        if (linha) {
            m_linhaAberta = !vazia;
            c.referencia = Atributo(atributos, "r");
            return Linha;
        }
        if (celula) {
            c.referencia = Atributo(atributos, "r");
            c.tipo = Atributo(atributos, "t");
            c.valor.clear();
            c.texto.clear();
            // The caller reuses `c`, so every field is reset; otherwise values from the previous
            // cell would carry over.
            c.temValor = c.temTexto = false;
            if (vazia)
                return CelulaLida;
            emCelula = true;
        } else if (emCelula && nome == "v") {
            c.temValor = true;
            emValor = !vazia;
        } else if (emCelula && nome == "is") {
            emInline = !vazia;
        } else if (emInline && nome == "t") {
            c.temTexto = true;
            emTexto = !vazia;
        } else if (emInline && nome == "rPh" && !vazia) {
            ++foneticos;
        }
    }
    // The loop ends here only when FluxoXml reaches the end; every stop under m_parou returns
    // earlier. Reaching the end without <sheetData>, or before it closes, is an error.
    m_parou = true;
    if (!m_emDados && !m_fimDados)
        return falha(QStringLiteral("a planilha não tem a marca dos dados"));
    if (m_emDados && !m_fimDados)
        return falha(QStringLiteral("os dados da planilha terminam antes do fim"));
    return Fim;
}

FalhaTextos VarreTextosCompartilhados(
    QByteArrayView xml, const LimitesTextos& limites, QStringList& textos, QString& erro)
{
    return VarreTextosCompartilhados(FonteDeBytes(xml), xml.size(), limites, textos, erro);
}

FalhaTextos VarreTextosCompartilhados(
    FluxoXml::Fonte fonte, qsizetype tamanho, const LimitesTextos& limites, QStringList& textos, QString& erro)
{
    // what one QString of the list costs besides its characters
    constexpr qsizetype kCustoTexto = qsizetype(sizeof(QString)) + 16;
    FluxoXml xml(std::move(fonte), size_t(limites.textoMax));
    // Counters clamped at 0, so that stray closing marks never make them negative.
    int emSi = 0, emT = 0, foneticos = 0;
    qsizetype memoria = 0;
    bool anunciados = false;
    std::string texto; // the <si> being read, reused
    auto falha = [&](FalhaTextos f, const QString& motivo) {
        erro = motivo;
        return f;
    };
    for (;;) {
        const bool guarda = emSi > 0 && emT > 0 && foneticos == 0;
        const FluxoXml::Item item = xml.proximo(guarda ? &texto : nullptr);
        if (item == FluxoXml::Fim)
            break;
        if (item == FluxoXml::Falha)
            return falha(FalhaTextos::Xml, Problema(xml.problema(), true));
        if (item == FluxoXml::Texto) {
            // `texto` gathers every run of the current <si>, so this check catches a total over
            // several runs that are each within FluxoXml's own limit. The message numbers the text
            // from 1.
            if (qsizetype(texto.size()) > limites.textoMax)
                return falha(FalhaTextos::TextoGrande, QStringLiteral("texto %1").arg(textos.size() + 1));
            continue;
        }
        std::string_view etiqueta = xml.marca();
        const bool fecha = etiqueta.starts_with('/');
        if (fecha)
            etiqueta.remove_prefix(1);
        const bool vazia = etiqueta.ends_with('/');
        size_t n = 0;
        // The name also stops at '/', because here the trailing '/' of an empty mark is not
        // removed.
        while (n < etiqueta.size() && !EhBranco(etiqueta[n]) && etiqueta[n] != '/')
            ++n;
        const std::string_view nome = Local(etiqueta.substr(0, n));
        // +1 for an opening mark, −1 for a closing one, 0 for an empty one.
        const int passo = fecha ? -1 : vazia ? 0 : 1;
        if (nome == "si") {
            // An opening <si> starts a new text; a close, or <si/>, appends it, and for <si/> the
            // text is empty because it was just cleared.
            if (!fecha)
                texto.clear();
            if (fecha || vazia) {
                // Two bytes are counted per UTF-8 byte, which bounds the UTF-16 size. For example,
                // 10 bytes of text cost kCustoTexto + 20.
                memoria += kCustoTexto + 2 * qsizetype(texto.size());
                if (memoria > limites.memoriaMax)
                    return falha(FalhaTextos::TextosDemais, QString());
                textos << QString::fromUtf8(texto.data(), qsizetype(texto.size()));
            }
            emSi = std::max(0, emSi + passo);
        } else if (nome == "t") {
            emT = std::max(0, emT + passo);
        } else if (nome == "rPh") {
            foneticos = std::max(0, foneticos + passo);
        } else if (nome == "sst" && !fecha && !anunciados) {
            anunciados = true;
            textos.reserve(TextosAnunciados(etiqueta.substr(n), tamanho, limites.memoriaMax / kCustoTexto));
        }
    }
    return FalhaTextos::Nenhuma;
}
