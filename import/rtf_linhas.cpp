#include "import/rtf_linhas.h"

#include "common/cp1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace
{

constexpr std::size_t ProfundidadeMaxima = 256; // deeper groups share the state of this one
constexpr int DigitosMaximos = 10; // of a control word's parameter

struct Estado {
    bool oculto = false; // inside a destination that is not shown
    int uc = 1; // characters that stand in for a \uN
};

bool Letra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Digito(char c)
{
    return c >= '0' && c <= '9';
}

int Hexa(char c)
{
    if (Digito(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The destinations whose text a rich-text control does not show.
bool DestinoOculto(std::string_view palavra)
{
    static constexpr const char* Ocultos[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata", "colorschememapping",
        "datastore", "latentstyles", "generator", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "field_inst", "fldinst", "bkmkstart", "bkmkend", "shppict", "nonshppict"};
    for (const char* o : Ocultos)
        if (palavra == o)
            return true;
    return false;
}

class Conversor
{
public:
    explicit Conversor(const QByteArray& rtf)
        : m_rtf(rtf)
    {
        m_pilha.reserve(64);
        m_pilha.push_back({});
        m_bytes.reserve(256);
        m_linhas.reserve(rtf.size() / 128); // a report's lines are long
    }

    QStringList converte()
    {
        const qsizetype n = m_rtf.size();
        const char* d = m_rtf.constData();
        qsizetype i = 0;
        while (i < n) {
            const char c = d[i];
            if (c == '{') {
                abreGrupo();
                ++i;
            } else if (c == '}') {
                fechaGrupo();
                ++i;
            } else if (c == '\\') {
                i = controle(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                m_inicioGrupo = false;
                if (m_pular > 0)
                    --m_pular;
                else if (!estado().oculto)
                    m_bytes.append(c == '\t' || !(static_cast<unsigned char>(c) < 0x20) ? c : ' ');
                ++i;
            }
        }
        descarrega();
        if (!m_linha.isEmpty()) // a last line without its \par
            m_linhas.append(m_linha);
        return std::move(m_linhas);
    }

private:
    Estado& estado() { return m_pilha.back(); }

    void abreGrupo()
    {
        m_pular = 0;
        if (m_pilha.size() < ProfundidadeMaxima)
            m_pilha.push_back(m_pilha.back());
        else
            ++m_excesso;
        m_inicioGrupo = true;
    }

    // The group just opened is a destination that is not shown.
    void oculta()
    {
        if (m_excesso > 0 && !estado().oculto)
            m_ocultoNoExcesso = m_excesso;
        estado().oculto = true;
    }

    void fechaGrupo()
    {
        m_pular = 0;
        m_inicioGrupo = false;
        if (m_excesso > 0) {
            if (m_excesso == m_ocultoNoExcesso) { // the hidden destination past the maximum depth ends
                estado().oculto = false;
                m_ocultoNoExcesso = 0;
            }
            --m_excesso;
        } else if (m_pilha.size() > 1)
            m_pilha.pop_back();
    }

    // Reads the control word or symbol after a backslash at `i`; returns where the text goes on.
    qsizetype controle(qsizetype i)
    {
        const bool inicioGrupo = m_inicioGrupo;
        m_inicioGrupo = false;
        const qsizetype n = m_rtf.size();
        const char* d = m_rtf.constData();
        if (i >= n)
            return n;
        const char c = d[i];
        if (!Letra(c))
            return simbolo(i, inicioGrupo);
        const qsizetype inicio = i;
        while (i < n && Letra(d[i]) && i - inicio < 32)
            ++i;
        const std::string_view palavra(d + inicio, std::size_t(i - inicio));
        while (i < n && Letra(d[i])) // an overlong word is not one we know
            ++i;
        bool temParametro = false;
        long long parametro = 0;
        bool negativo = false;
        if (i < n && d[i] == '-' && i + 1 < n && Digito(d[i + 1])) {
            negativo = true;
            ++i;
        }
        int digitos = 0;
        while (i < n && Digito(d[i])) {
            if (digitos++ < DigitosMaximos)
                parametro = parametro * 10 + (d[i] - '0');
            temParametro = true;
            ++i;
        }
        if (negativo)
            parametro = -parametro;
        if (i < n && d[i] == ' ')
            ++i; // the delimiter
        palavraControle(palavra, temParametro, parametro, inicioGrupo);
        if (palavra == "bin" && temParametro && parametro > 0) // binary data is never text
            i += std::min<long long>(parametro, n - i);
        return i;
    }

    qsizetype simbolo(qsizetype i, bool inicioGrupo)
    {
        const qsizetype n = m_rtf.size();
        const char* d = m_rtf.constData();
        const char c = d[i];
        if (c == '*') {
            if (inicioGrupo)
                oculta();
            return i + 1;
        }
        if (c == '\'') {
            const int alto = i + 1 < n ? Hexa(d[i + 1]) : -1;
            const int baixo = i + 2 < n ? Hexa(d[i + 2]) : -1;
            if (alto < 0 || baixo < 0) // a cut escape: what follows is read as text
                return i + 1;
            if (m_pular > 0)
                --m_pular;
            else if (!estado().oculto)
                m_bytes.append(char(alto * 16 + baixo));
            return i + 3;
        }
        if (m_pular > 0) {
            --m_pular;
            return i + 1;
        }
        if (estado().oculto)
            return i + 1;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            m_bytes.append(c);
            break;
        case '~':
            texto(QChar(0xA0));
            break;
        case '_':
            m_bytes.append('-');
            break;
        case '\t':
            m_bytes.append('\t');
            break;
        case '\r':
        case '\n':
            fimLinha(false); // a backslash before a line break is \par
            break;
        default: // \- and the unknown symbols show nothing
            break;
        }
        return i + 1;
    }

    void palavraControle(std::string_view p, bool temParametro, long long parametro, bool inicioGrupo)
    {
        if (inicioGrupo && DestinoOculto(p)) {
            oculta();
            return;
        }
        if (p == "ansicpg" && temParametro) {
            defineCodigo(int(parametro));
            return;
        }
        if (p == "uc") {
            estado().uc = temParametro ? int(std::clamp<long long>(parametro, 0, 16)) : 1;
            return;
        }
        if (m_pular > 0) { // a control word stands in for one character of a \uN
            --m_pular;
            return;
        }
        if (estado().oculto)
            return;
        if (p == "par" || p == "line" || p == "sect" || p == "page")
            fimLinha(false);
        else if (p == "row" || p == "nestrow")
            fimLinha(true);
        else if (p == "tab" || p == "cell" || p == "nestcell")
            m_bytes.append('\t');
        else if (p == "u" && temParametro) {
            long long u = parametro;
            if (u < 0)
                u += 65536;
            texto(u >= 0x20 && u < 0x10000 ? QChar(char16_t(u)) : QChar(u' '));
            m_pular = estado().uc;
        } else if (p == "emdash")
            texto(QChar(0x2014));
        else if (p == "endash")
            texto(QChar(0x2013));
        else if (p == "bullet")
            texto(QChar(0x2022));
        else if (p == "lquote")
            texto(QChar(0x2018));
        else if (p == "rquote")
            texto(QChar(0x2019));
        else if (p == "ldblquote")
            texto(QChar(0x201C));
        else if (p == "rdblquote")
            texto(QChar(0x201D));
        else if (p == "emspace" || p == "enspace" || p == "qmspace")
            texto(QChar(u' '));
    }

    void defineCodigo(int pagina)
    {
        descarrega();
        m_decodificador.reset();
        if (pagina == 1252 || pagina <= 0)
            return;
        const QByteArray nome = pagina == 65001 ? QByteArray("UTF-8") : "windows-" + QByteArray::number(pagina);
        auto d = std::make_unique<QStringDecoder>(nome.constData());
        if (d->isValid())
            m_decodificador = std::move(d);
    }

    void texto(QChar c)
    {
        descarrega();
        m_linha.append(c);
    }

    // The bytes read so far, decoded, onto the line.
    void descarrega()
    {
        if (m_bytes.isEmpty())
            return;
        QString t = m_decodificador ? QString((*m_decodificador)(m_bytes)) : DeCp1252(m_bytes);
        for (QChar& c : t)
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                c = u' ';
        if (m_linha.isEmpty())
            m_linha = std::move(t);
        else
            m_linha.append(t);
        m_bytes.resize(0); // keeps its room for the next run of text
    }

    void fimLinha(bool linhaTabela)
    {
        descarrega();
        if (linhaTabela && m_linha.endsWith(u'\t')) // the tab after the row's last cell
            m_linha.chop(1);
        m_linhas.append(m_linha);
        m_linha.clear();
    }

    const QByteArray& m_rtf;
    std::vector<Estado> m_pilha;
    std::size_t m_excesso = 0; // groups opened past the maximum depth
    std::size_t m_ocultoNoExcesso = 0; // the one of them that hid its text, 0 for none
    bool m_inicioGrupo = false; // nothing read yet in the group just opened
    int m_pular = 0; // characters still to skip after a \uN
    std::unique_ptr<QStringDecoder> m_decodificador; // none: Windows-1252
    QByteArray m_bytes;
    QString m_linha;
    QStringList m_linhas;
};

} // namespace

QStringList RtfParaLinhas(const QByteArray& rtf)
{
    return Conversor(rtf).converte();
}
