/*
 * Helpers shared by the DOCX reader and writer. XmlDe and CarregaFragmento turn kept XML into text
 * and back without declarations. FormatoDeRPr and AlinhamentoDePPr map run and paragraph
 * properties onto Qt formats, and FilhoOrdenado with the kOrdem lists places new property children
 * in schema order. AssinaturaBloco hashes a paragraph's text and formats, leaving out the kept
 * XML, so that a writer can tell whether the paragraph changed since it was read.
 */
#include "platform/richtext/ooxml_formato.h"

#include "platform/richtext/propriedades_formato.h"

#include "common/texto.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <sstream>

// A null node gives an empty string. Raw output with no declaration lets the text be embedded
// inside a larger part.
QString XmlDe(const pugi::xml_node& no)
{
    if (!no)
        return {};
    std::ostringstream s;
    no.print(s, "", pugi::format_raw | pugi::format_no_declaration);
    return QString::fromStdString(s.str());
}

bool CarregaFragmento(pugi::xml_document& doc, const QString& xml)
{
    // Empty text returns false without loading anything into doc.
    if (xml.isEmpty())
        return false;
    const QByteArray b = xml.toUtf8();
    return doc.load_buffer(
        b.constData(), b.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
}

bool Ligado(const pugi::xml_node& no)
{
    if (!no)
        return false;
    // An element with no w:val counts as on through the default "1"; only 0, false and off switch
    // it off. So <w:b/> is bold and <w:b w:val="0"/> is not.
    const std::string v = no.attribute("w:val").as_string("1");
    return v != "0" && v != "false" && v != "off";
}

QTextCharFormat FormatoDeRPr(const pugi::xml_node& rPr)
{
    QTextCharFormat f;
    if (!rPr)
        return f;
    if (auto fontes = rPr.child("w:rFonts")) {
        // w:ascii is used first, then w:hAnsi. A font given by neither leaves the family unset.
        const char* nome = fontes.attribute("w:ascii").as_string(fontes.attribute("w:hAnsi").as_string());
        if (*nome)
            f.setFontFamilies(QStringList {QString::fromUtf8(nome)});
    }
    if (Ligado(rPr.child("w:b")))
        f.setFontWeight(QFont::Bold);
    if (Ligado(rPr.child("w:i")))
        f.setFontItalic(true);
    if (Ligado(rPr.child("w:strike")))
        f.setFontStrikeOut(true);
    // An underline with no w:val counts as single; only "none" turns it off.
    if (auto u = rPr.child("w:u"); u && std::string(u.attribute("w:val").as_string("single")) != "none")
        f.setFontUnderline(true);
    // w:sz is in half-points, so 24 gives 12 pt. A zero or missing value is ignored.
    if (auto sz = rPr.child("w:sz"); sz && sz.attribute("w:val").as_double() > 0)
        f.setFontPointSize(sz.attribute("w:val").as_double() / 2.0);
    if (auto cor = rPr.child("w:color")) {
        const QString v = QString::fromUtf8(cor.attribute("w:val").as_string());
        // Only six-character values are used as hex colours; a value such as auto leaves the
        // foreground unset.
        if (v.size() == 6)
            f.setForeground(QColor('#' + v));
    }
    if (auto va = rPr.child("w:vertAlign")) {
        const std::string v = va.attribute("w:val").as_string();
        if (v == "superscript")
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (v == "subscript")
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
    return f;
}

Qt::Alignment AlinhamentoDePPr(const pugi::xml_node& pPr)
{
    // A missing w:jc or an unlisted value falls back to left.
    const std::string jc = pPr.child("w:jc").attribute("w:val").as_string();
    if (jc == "center")
        return Qt::AlignHCenter;
    if (jc == "right" || jc == "end")
        return Qt::AlignRight;
    if (jc == "both" || jc == "distribute")
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

pugi::xml_node FilhoOrdenado(pugi::xml_node pai, const char* nome, std::initializer_list<const char*> ordem)
{
    if (auto existente = pai.child(nome))
        return existente;
    // Finds nome's rank in ordem, then inserts before the first child ranked after it: adding w:i
    // under a w:rPr holding w:b and w:sz puts it between them. Children not in ordem are stepped
    // over. A name not in ordem, or one with nothing ranked after it, is appended.
    int indice = -1, i = 0;
    for (const char* n : ordem) {
        if (std::string(n) == nome)
            indice = i;
        ++i;
    }
    for (auto filho = pai.first_child(); filho; filho = filho.next_sibling()) {
        int j = 0, posicao = -1;
        for (const char* n : ordem) {
            if (std::string(n) == filho.name())
                posicao = j;
            ++j;
        }
        if (indice >= 0 && posicao > indice)
            return pai.insert_child_before(nome, filho);
    }
    return pai.append_child(nome);
}

const std::initializer_list<const char*> kOrdemRPr = {"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps",
    "w:smallCaps", "w:strike", "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof",
    "w:snapToGrid", "w:vanish", "w:webHidden", "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs",
    "w:highlight", "w:u", "w:effect", "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang",
    "w:eastAsianLayout", "w:specVanish", "w:oMath"};
const std::initializer_list<const char*> kOrdemPPr = {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore",
    "w:framePr", "w:widowControl", "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs",
    "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE",
    "w:autoSpaceDN", "w:bidi", "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing",
    "w:mirrorIndents", "w:suppressOverlap", "w:jc", "w:textDirection", "w:textAlignment", "w:textboxTightWrap",
    "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"};
const std::initializer_list<const char*> kOrdemTcPr = {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge",
    "w:tcBorders", "w:shd", "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark",
    "w:headers", "w:cellIns", "w:cellDel", "w:cellMerge", "w:tcPrChange"};
const std::initializer_list<const char*> kOrdemSectPr
    = {"w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz", "w:pgMar",
        "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols", "w:formProt", "w:vAlign", "w:noEndnote",
        "w:titlePg", "w:textDirection", "w:bidi", "w:rtlGutter", "w:docGrid", "w:printerSettings", "w:sectPrChange"};

namespace
{

// Writes each key and value in the format's sorted key order. The kept XML, the relationships, the
// signature itself and the object index are skipped, so they can change without changing the
// signature.
void AcrescentaFormato(QDataStream& s, const QTextFormat& f)
{
    const auto props = f.properties();
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        if (it.key() == Prop::XmlParagrafo || it.key() == Prop::Assinatura || it.key() == Prop::Relacoes
            || it.key() == Prop::XmlAntes || it.key() == Prop::XmlDepois || it.key() == QTextFormat::ObjectIndex)
            continue;
        s << it.key() << it.value();
    }
}

} // namespace

QString AssinaturaBloco(const QTextBlock& bloco)
{
    QByteArray dados;
    {
        // The stream's scope closes before hashing, so everything it wrote is in dados.
        QDataStream s(&dados, QIODevice::WriteOnly);
        AcrescentaFormato(s, bloco.blockFormat());
        // Each fragment adds its text and then its character format, so a change of text, of
        // formatting or of how the text splits into fragments changes the hash.
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            s << f.text();
            AcrescentaFormato(s, f.charFormat());
        }
    }
    // An MD5 as 32 hex digits, compared only for equality.
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Md5).toHex());
}

QString EscapaXml(const QString& texto)
{
    QString r = TextoXmlValido(texto);
    // Ampersands are replaced before the other characters, so the & of the entities added after is
    // not escaped again.
    r.replace('&', QLatin1String("&amp;"));
    r.replace('<', QLatin1String("&lt;"));
    r.replace('>', QLatin1String("&gt;"));
    r.replace('"', QLatin1String("&quot;"));
    return r;
}
