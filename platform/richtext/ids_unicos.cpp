/*
 * Rewrites drawing ids, w14:paraIds, and bookmark ids and names in XML fragments so they stay
 * unique across every fragment passed through one IdsUnicos. Each kind keeps a set of values
 * already used and a counter for the next candidate: a value seen before is replaced, and a new
 * one is kept and recorded. A bookmark end follows its start's renumbering, so the start must come
 * first, in the same call or an earlier one.
 */
#include "platform/richtext/ids_unicos.h"

#include <QRegularExpression>
#include <algorithm>

namespace
{

// Replaces capture 2 of every match by what `novoValor` gives for it.
template<typename F> QString Renumera(const QString& xml, const QRegularExpression& re, F novoValor)
{
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // Text between matches and captures 1 and 3 is copied unchanged; only capture 2 is
        // replaced, so each attribute keeps its quotes.
        saida += QStringView(xml).mid(ultimo, m.capturedStart(2) - ultimo);
        saida += novoValor(m.captured(2));
        ultimo = m.capturedEnd(2);
    }
    saida += QStringView(xml).mid(ultimo);
    return saida;
}

} // namespace

QString IdsUnicos::ajusta(QString xml)
{
    if (xml.contains(QLatin1String("docPr"))) {
        static const QRegularExpression docPr(QStringLiteral("(<wp:docPr\\b[^>]*?\\bid=\")(\\d+)(\")"));
        xml = Renumera(xml, docPr, [this](const QString& v) { return idDesenho(v); });
    }
    if (xml.contains(QLatin1String("w14:paraId"))) {
        static const QRegularExpression paraId(QStringLiteral("(\\bw14:paraId=\")([0-9A-Fa-f]{8})(\")"));
        xml = Renumera(xml, paraId, [this](const QString& v) { return idParagrafo(v); });
    }
    if (xml.contains(QLatin1String("w:bookmark")))
        xml = marcadores(xml);
    return xml;
}

int IdsUnicos::novoIdDesenho()
{
    // The counter only rises, and values already read from fragments are skipped, so no number is
    // handed out twice.
    while (m_desenhos.contains(m_proximoDesenho))
        ++m_proximoDesenho;
    m_desenhos.insert(m_proximoDesenho);
    return m_proximoDesenho++;
}

QString IdsUnicos::idDesenho(const QString& lido)
{
    const int id = lido.toInt();
    // Example: with 1 and 2 used and the counter at 1, a repeated id="1" becomes 3.
    if (m_desenhos.contains(id))
        return QString::number(novoIdDesenho());
    m_desenhos.insert(id);
    return lido;
}

QString IdsUnicos::idParagrafo(const QString& lido)
{
    QString id = lido;
    while (m_paragrafos.contains(id))
        id = QStringLiteral("%1").arg(m_proximoParagrafo++, 8, 16, QLatin1Char('0')).toUpper();
    m_paragrafos.insert(id);
    return id;
}

QString IdsUnicos::marcadores(const QString& xml)
{
    static const QRegularExpression marca(QStringLiteral("<w:bookmark(Start|End)\\b[^>]*>"));
    static const QRegularExpression id(QStringLiteral("\\bw:id=\"(-?\\d+)\""));
    static const QRegularExpression nome(QStringLiteral("\\bw:name=\"([^\"]*)\""));
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = marca.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        QString tag = m.captured(0);
        if (const auto mi = id.match(tag); mi.hasMatch()) {
            const int lido = mi.captured(1).toInt();
            int novo = lido;
            if (m.captured(1) == QLatin1String("Start")) {
                // A reused start id gets the lowest free id at or above the counter, and the
                // mapping is kept for its end. A fresh id clears any stale mapping.
                if (m_marcas.contains(lido)) {
                    while (m_marcas.contains(m_proximaMarca))
                        ++m_proximaMarca;
                    novo = m_proximaMarca;
                    m_trocaMarca.insert(lido, novo);
                } else {
                    m_trocaMarca.remove(lido);
                }
                m_marcas.insert(novo);
                if (const auto mn = nome.match(tag); mn.hasMatch()) {
                    const QString lidoNome = mn.captured(1);
                    QString n = lidoNome;
                    if (m_nomesMarcas.contains(n)) {
                        // the suffixes below the one kept were all taken: each name is tried once
                        int& k = m_sufixoMarca[lidoNome];
                        // A second "Intro" becomes "Intro_2" and a third "Intro_3", and the
                        // per-name counter resumes where it left off.
                        k = std::max(k, 2);
                        do
                            n = lidoNome + '_' + QString::number(k++);
                        while (m_nomesMarcas.contains(n));
                    }
                    m_nomesMarcas.insert(n);
                    tag.replace(mn.capturedStart(1), mn.capturedLength(1), n);
                }
            } else if (m_trocaMarca.contains(lido)) {
                // take removes the mapping, so only the first matching end is renumbered.
                novo = m_trocaMarca.take(lido);
            }
            // The id is matched again because renaming can shift its position in the tag.
            const auto mi2 = id.match(tag);
            tag.replace(mi2.capturedStart(1), mi2.capturedLength(1), QString::number(novo));
        }
        saida += QStringView(xml).mid(ultimo, m.capturedStart(0) - ultimo);
        saida += tag;
        ultimo = m.capturedEnd(0);
    }
    saida += QStringView(xml).mid(ultimo);
    return saida;
}
