#include "platform/planilha/varredura_folha.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{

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
    size_t i = 0;
    while (i < atributos.size()) {
        while (i < atributos.size() && EhBranco(atributos[i]))
            ++i;
        const size_t inicio = i;
        while (i < atributos.size() && atributos[i] != '=' && !EhBranco(atributos[i]))
            ++i;
        const std::string_view n = atributos.substr(inicio, i - inicio);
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

// Character data with its entities decoded; false on an entity that is not one.
bool Texto(std::string_view t, std::string& destino)
{
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '&') {
            destino += t[i];
            continue;
        }
        const size_t fim = t.find(';', i);
        if (fim == std::string_view::npos || fim - i > 12)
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

// The texts the <sst> element announces (uniqueCount), at most `maximo` and at most what the
// bytes can hold ("<si/>" each): room made once for them.
qsizetype TextosAnunciados(std::string_view xml, qsizetype maximo)
{
    const size_t sst = xml.substr(0, 4096).find("<sst");
    if (sst == std::string_view::npos)
        return 0;
    const size_t fim = xml.find('>', sst);
    const std::string_view etiqueta = xml.substr(sst, fim == std::string_view::npos ? 0 : fim - sst);
    const std::string_view n = Atributo(etiqueta.substr(4), "uniqueCount");
    qsizetype v = 0;
    std::from_chars(n.data(), n.data() + n.size(), v);
    return std::clamp<qsizetype>(v, 0, std::min(maximo, qsizetype(xml.size() / 5)));
}

} // namespace

bool LeReferencia(std::string_view referencia, int& coluna, int& linha)
{
    size_t i = 0;
    int c = 0;
    while (i < referencia.size() && i < 4) {
        char l = referencia[i];
        if (l >= 'a' && l <= 'z')
            l = char(l - 'a' + 'A');
        if (l < 'A' || l > 'Z')
            break;
        c = c * 26 + (l - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == referencia.size() || referencia[i] < '1' || referencia[i] > '9')
        return false;
    int l = 0;
    const auto [p, erro] = std::from_chars(referencia.data() + i, referencia.data() + referencia.size(), l);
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

VarreduraFolha::VarreduraFolha(QByteArrayView xml)
    : m_p(xml.data())
    , m_fim(xml.data() + xml.size())
{
}

VarreduraFolha::Evento VarreduraFolha::falha(const QString& motivo)
{
    m_erro = motivo;
    m_p = m_fim;
    return Fim;
}

VarreduraFolha::Evento VarreduraFolha::proximo(Celula& c)
{
    bool emCelula = false, emValor = false, emInline = false, emTexto = false;
    int foneticos = 0;
    while (m_p < m_fim) {
        const char* menor = static_cast<const char*>(std::memchr(m_p, '<', size_t(m_fim - m_p)));
        if (!menor)
            break;
        if (emValor || (emTexto && foneticos == 0)) {
            if (!Texto(std::string_view(m_p, size_t(menor - m_p)), emValor ? c.valor : c.texto))
                return falha(QStringLiteral("referência de caractere inválida"));
        }
        m_p = menor;
        const std::string_view resto(m_p, size_t(m_fim - m_p));
        if (resto.starts_with("<!--")) {
            const size_t fim = resto.find("-->");
            if (fim == std::string_view::npos)
                return falha(QStringLiteral("comentário sem fim"));
            m_p += fim + 3;
            continue;
        }
        if (resto.starts_with("<![CDATA[")) {
            const size_t fim = resto.find("]]>");
            if (fim == std::string_view::npos)
                return falha(QStringLiteral("seção CDATA sem fim"));
            if (emValor || (emTexto && foneticos == 0))
                (emValor ? c.valor : c.texto).append(resto.substr(9, fim - 9));
            m_p += fim + 3;
            continue;
        }
        const char* fimEtiqueta = static_cast<const char*>(std::memchr(m_p, '>', size_t(m_fim - m_p)));
        if (!fimEtiqueta)
            return falha(QStringLiteral("marca sem fim"));
        std::string_view etiqueta(m_p + 1, size_t(fimEtiqueta - m_p - 1));
        m_p = fimEtiqueta + 1;
        if (etiqueta.starts_with('?') || etiqueta.starts_with('!'))
            continue;
        const bool fecha = etiqueta.starts_with('/');
        if (fecha)
            etiqueta.remove_prefix(1);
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
                m_emDados = !vazia;
                m_fimDados = vazia;
                if (vazia)
                    return Fim;
            }
            continue;
        }
        if (fecha) {
            if (m_profundidade == 0) {
                if (nome != "sheetData")
                    return falha(QStringLiteral("marca de fim sem início"));
                m_fimDados = true;
                m_p = m_fim;
                return Fim;
            }
            --m_profundidade;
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
        if (linha && m_profundidade != 0)
            return falha(QStringLiteral("linha fora dos dados da planilha"));
        if (celula && (!m_linhaAberta || m_profundidade != 1))
            return falha(QStringLiteral("célula fora de uma linha"));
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
    if (!m_emDados && !m_fimDados)
        return falha(QStringLiteral("a planilha não tem a marca dos dados"));
    if (m_emDados && !m_fimDados)
        return falha(QStringLiteral("os dados da planilha terminam antes do fim"));
    return Fim;
}

FalhaTextos VarreTextosCompartilhados(
    QByteArrayView bytes, const LimitesTextos& limites, QStringList& textos, QString& erro)
{
    const std::string_view xml(bytes.data(), size_t(bytes.size()));
    // what one QString of the list costs besides its characters
    constexpr qsizetype kCustoTexto = qsizetype(sizeof(QString)) + 16;
    textos.reserve(TextosAnunciados(xml, limites.memoriaMax / kCustoTexto));
    const char* p = xml.data();
    const char* const fim = p + xml.size();
    int emSi = 0, emT = 0, foneticos = 0;
    qsizetype memoria = 0;
    std::string texto; // the <si> being read, reused
    auto falha = [&](FalhaTextos f, const QString& motivo) {
        erro = motivo;
        return f;
    };
    auto acrescenta = [&](std::string_view t, bool decodifica) {
        if (!decodifica)
            texto.append(t);
        else if (!Texto(t, texto))
            return false;
        return true;
    };
    while (p < fim) {
        const char* menor = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p)));
        if (!menor)
            break;
        const bool guarda = emSi > 0 && emT > 0 && foneticos == 0;
        if (guarda && !acrescenta(std::string_view(p, size_t(menor - p)), true))
            return falha(FalhaTextos::Xml, QStringLiteral("referência de caractere inválida"));
        if (qsizetype(texto.size()) > limites.textoMax)
            return falha(FalhaTextos::TextoGrande, QStringLiteral("texto %1").arg(textos.size() + 1));
        p = menor;
        const std::string_view resto(p, size_t(fim - p));
        if (resto.starts_with("<!--") || resto.starts_with("<![CDATA[")) {
            const bool cdata = resto[2] == '[';
            const size_t final = resto.find(cdata ? "]]>" : "-->");
            if (final == std::string_view::npos)
                return falha(FalhaTextos::Xml, QStringLiteral("comentário ou seção CDATA sem fim"));
            if (cdata && guarda)
                acrescenta(resto.substr(9, final - 9), false);
            p += final + 3;
            continue;
        }
        const char* fimEtiqueta = static_cast<const char*>(std::memchr(p, '>', size_t(fim - p)));
        if (!fimEtiqueta)
            return falha(FalhaTextos::Xml, QStringLiteral("marca sem fim"));
        std::string_view etiqueta(p + 1, size_t(fimEtiqueta - p - 1));
        p = fimEtiqueta + 1;
        if (etiqueta.starts_with('?') || etiqueta.starts_with('!'))
            continue;
        const bool fecha = etiqueta.starts_with('/');
        if (fecha)
            etiqueta.remove_prefix(1);
        const bool vazia = etiqueta.ends_with('/');
        size_t n = 0;
        while (n < etiqueta.size() && !EhBranco(etiqueta[n]) && etiqueta[n] != '/')
            ++n;
        const std::string_view nome = Local(etiqueta.substr(0, n));
        const int passo = fecha ? -1 : vazia ? 0 : 1;
        if (nome == "si") {
            if (!fecha)
                texto.clear();
            if (fecha || vazia) {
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
        }
    }
    return FalhaTextos::Nenhuma;
}
