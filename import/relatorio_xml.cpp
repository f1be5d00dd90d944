#include "import/relatorio_xml.h"

#include "common/cp1252.h"
#include "common/formatacao.h"
#include "common/texto.h"

#include <QFile>
#include <algorithm>

RelatorioXml::RelatorioXml(const QString& arquivo)
    : m_arquivo(arquivo)
{
    // Read, not mapped: a report cut short by another program while it is read must give a
    // message, never a bus error.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        m_erro = {arquivo, 0, {}, {}, QStringLiteral("não foi possível ler o arquivo (%1).").arg(f.errorString())};
        return;
    }
    m_texto = f.readAll();
    if (m_texto.startsWith("\xFF\xFE") || m_texto.startsWith("\xFE\xFF")) // UTF-16, by its mark
        m_texto = TextoRelatorio(m_texto).toUtf8();
    else if (!Utf8Valido(m_texto)) // labels and names as the program wrote them, in its code page
        m_texto = DeCp1252(m_texto).toUtf8();
    m_lido = true;
}

bool RelatorioXml::analisa()
{
    if (!m_lido)
        return false;
    // the declared encoding is not trusted: the text is UTF-8 by now
    const pugi::xml_parse_result r = m_documento.load_buffer(
        m_texto.constData(), size_t(m_texto.size()), pugi::parse_default, pugi::encoding_utf8);
    if (r)
        return true;
    m_erro = {m_arquivo, linhaDoDeslocamento(r.offset), {}, {},
        QStringLiteral("o arquivo não é um XML válido (%1).").arg(QString::fromUtf8(r.description()))};
    return false;
}

int RelatorioXml::linhaDoDeslocamento(std::ptrdiff_t deslocamento) const
{
    if (deslocamento < 0)
        return 0;
    if (m_inicios.empty()) { // on the first fault: a sound report never needs them
        m_inicios.push_back(0);
        for (qsizetype i = m_texto.indexOf('\n'); i >= 0; i = m_texto.indexOf('\n', i + 1))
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

std::optional<double> NumeroXml(const QString& texto)
{
    if (!texto.contains(u','))
        return LeReal(texto);
    QString t = texto;
    return LeReal(t.replace(u',', u'.'));
}
