/*
 * Lists a package's paragraph styles from its styles part, and reads or sets the w:pStyle of a
 * <w:pPr> fragment that is passed around as an XML string and parsed with pugixml.
 */
#include "platform/richtext/estilos_paragrafo.h"

#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/pacote_docx.h"

#include <pugixml.hpp>

namespace
{

// The styles part named by the main part's relationships, "word/styles.xml" by default.
QString ParteEstilos(const PacoteDocx& pacote)
{
    // The first internal styles relationship wins; a target starting with '/' loses the slash, and
    // any other target is resolved under word/.
    for (const RelacaoDocx& r : pacote.relacoes)
        if (r.tipo == TipoRelacao::Estilos && !r.externa)
            return r.alvo.startsWith(u'/') ? r.alvo.mid(1) : QStringLiteral("word/") + r.alvo;
    return QStringLiteral("word/styles.xml");
}

} // namespace

QList<EstiloParagrafo> EstilosParagrafo(const PacoteDocx& pacote)
{
    const QString parte = ParteEstilos(pacote);
    if (!pacote.tem(parte))
        return {};
    const QByteArray* xml = pacote.membro(parte);
    pugi::xml_document d;
    if (!xml || !d.load_buffer(xml->constData(), std::size_t(xml->size())))
        return {};
    QList<EstiloParagrafo> r;
    for (const pugi::xml_node s : d.child("w:styles").children("w:style")) {
        if (QString::fromUtf8(s.attribute("w:type").value()) != u"paragraph")
            continue;
        EstiloParagrafo e;
        e.id = QString::fromUtf8(s.attribute("w:styleId").value());
        e.nome = QString::fromUtf8(s.child("w:name").attribute("w:val").value());
        // An unnamed style is listed under its id, while one without an id is dropped.
        if (e.nome.isEmpty())
            e.nome = e.id;
        if (!e.id.isEmpty())
            r.append(e);
    }
    return r;
}

QString EstiloDoPPr(const QString& pPr)
{
    pugi::xml_document d;
    if (!CarregaFragmento(d, pPr))
        return {};
    return QString::fromUtf8(d.first_child().child("w:pStyle").attribute("w:val").value());
}

QString PPrComEstilo(const QString& pPr, const QString& id)
{
    pugi::xml_document d;
    // A fragment that does not load is replaced by a fresh w:pPr, so a style can still be set.
    pugi::xml_node no = CarregaFragmento(d, pPr) ? d.first_child() : d.append_child("w:pPr");
    if (id.isEmpty()) {
        no.remove_child("w:pStyle");
    } else {
        pugi::xml_node s = FilhoOrdenado(no, "w:pStyle", kOrdemPPr);
        s.remove_attribute("w:val");
        s.append_attribute("w:val") = id.toUtf8().constData();
    }
    // Clearing the only property leaves no children, and that gives an empty string rather than an
    // empty element.
    return no.first_child() ? XmlDe(no) : QString();
}
