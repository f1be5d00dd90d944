#include "import/relatorio_xml.h"

#include "common/cp1252.h"
#include "common/formatacao.h"
#include "common/texto.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace
{

// UTF-16 without a byte-order mark, known by the XML's first character '<' and its zero byte.
std::optional<QStringConverter::Encoding> Utf16SemMarca(const QByteArray& texto)
{
    if (texto.startsWith(QByteArrayView("<\0", 2)))
        return QStringConverter::Utf16LE;
    if (texto.startsWith(QByteArrayView("\0<", 2)))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// The file's text in UTF-8: UTF-16 by its mark, else UTF-8 when valid, else Windows-1252. Read,
// not mapped: a report cut short by another program while it is read must give a message, never
// a bus error.
bool LeTextoUtf8(const QString& arquivo, QByteArray& texto, QString& motivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = f.errorString();
        return false;
    }
    LeArquivoInteiro(f, texto); // a read that fails midway ends where its bytes end
    if (texto.startsWith("\xFF\xFE") || texto.startsWith("\xFE\xFF")) // UTF-16, by its mark
        texto = TextoRelatorio(texto).toUtf8();
    else if (const auto utf16 = Utf16SemMarca(texto))
        texto = QString(QStringDecoder(*utf16, QStringDecoder::Flag::Stateless).decode(texto)).toUtf8();
    else if (!Utf8Valido(texto)) // labels and names as the program wrote them, in its code page
        texto = DeCp1252(texto).toUtf8();
    return true;
}

} // namespace

RelatorioXml::RelatorioXml(const QString& arquivo)
    : m_arquivo(arquivo)
{
    QString motivo;
    if (!LeTextoUtf8(arquivo, m_texto, motivo)) {
        m_erro = {arquivo, 0, {}, {}, QStringLiteral("não foi possível ler o arquivo (%1).").arg(motivo)};
        return;
    }
    m_lido = true;
}

RelatorioXml::~RelatorioXml()
{
    m_documento.reset(); // its strings stand in the text
    GuardaBufferRelatorio(std::move(m_texto));
}

bool RelatorioXml::analisa()
{
    if (!m_lido)
        return false;
    if (m_emLugar)
        return m_analisado;
    // in place, with no copy of a text as large as the file; the declared encoding is not trusted:
    // the text is UTF-8 by now
    m_emLugar = true;
    const pugi::xml_parse_result r = m_documento.load_buffer_inplace(
        m_texto.data(), size_t(m_texto.size()), pugi::parse_default, pugi::encoding_utf8);
    if (r) {
        m_analisado = true;
        return true;
    }
    m_erro = {m_arquivo, linhaDoDeslocamento(r.offset), {}, {},
        QStringLiteral("o arquivo não é um XML válido (%1).").arg(QString::fromUtf8(r.description()))};
    return false;
}

int RelatorioXml::linhaDoDeslocamento(std::ptrdiff_t deslocamento) const
{
    if (deslocamento < 0)
        return 0;
    if (m_inicios.empty()) { // on the first fault: a sound report never needs them
        // the parse wrote its strings into the text: the lines are counted in the file's text
        QByteArray lido;
        QString motivo;
        const QByteArray& texto = m_emLugar && LeTextoUtf8(m_arquivo, lido, motivo) ? lido : m_texto;
        m_inicios.push_back(0);
        for (qsizetype i = texto.indexOf('\n'); i >= 0; i = texto.indexOf('\n', i + 1))
            m_inicios.push_back(i + 1);
    }
    return int(std::upper_bound(m_inicios.begin(), m_inicios.end(), qsizetype(deslocamento)) - m_inicios.begin());
}

int RelatorioXml::linha(const pugi::xml_node& no) const
{
    return linhaDoDeslocamento(no.offset_debug());
}

QString TextoCampoXml(const char* valor)
{
    const QString t = QString::fromUtf8(valor);
    return (TemControle(t) ? RetiraControles(t) : t).trimmed();
}

QString CamposRepetidosXml::campo(const char* valor)
{
    return m_campos.campo(valor, [&] {
        QString t = TextoCampoXml(valor);
        if (m_pontoDecimal)
            t.replace(u',', u'.');
        return t;
    });
}

std::optional<double> NumeroXml(const QString& texto)
{
    if (!texto.contains(u','))
        return LeReal(texto);
    QString t = texto;
    return LeReal(t.replace(u',', u'.'));
}
