/*
 * Reads the parts of an .xlsx zip package and converts the "_xHHHH_" escapes in their text both
 * ways. A part is found by a case-insensitive member name, inflated and parsed with pugixml.
 * Related parts are found through relationship files: ParteDoTipo reads the ".rels" of a part
 * (named by RelsDe), takes the first internal relationship whose type ends with a given suffix,
 * and resolves its target against the part's folder. ParteDoLivro starts from the package root's
 * relationships.
 */
#include "platform/planilha/xml_planilha.h"

#include "common/erros.h"

#include <QStringList>
#include <cstring>

std::string_view NomeLocal(const pugi::xml_node& n)
{
    const std::string_view nome = n.name();
    // Only the text after the first colon is kept: "x:row" gives "row", and a name without a
    // prefix is returned whole.
    const size_t dois = nome.find(':');
    return dois == std::string_view::npos ? nome : nome.substr(dois + 1);
}

namespace
{
int Hexa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The character of an escape "_xHHHH_" starting at i, or -1.
int Escape(const QString& t, qsizetype i)
{
    // Seven characters are needed: "_x", four hex digits of either case, then "_". For example,
    // "_x000D_" gives 13, and "_x00G1_" gives -1.
    if (i + 7 > t.size() || t[i] != u'_' || t[i + 1] != u'x' || t[i + 6] != u'_')
        return -1;
    int v = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const int h = Hexa(t[k]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

bool ForaDoXml(char16_t c)
{
    // These are the C0 controls other than tab, LF and CR, plus U+FFFE and U+FFFF.
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}
} // namespace

QString DecodificaEscapesOoxml(const QString& texto)
{
    // Without "_x" no escape can be present, so the text is returned unchanged and nothing is
    // copied.
    if (!texto.contains(u"_x"))
        return texto;
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int c = Escape(texto, i);
        if (c < 0) {
            r += texto[i];
            continue;
        }
        r += QChar(char16_t(c));
        // This skips the rest of the seven-character escape; the loop's ++i then steps past its
        // closing '_'.
        i += 6;
    }
    return r;
}

QString CodificaEscapesOoxml(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // A literal '_' that would read as an escape is written as "_x005F_", so decoding gives
        // the text back. For example, "_x0041_" becomes "_x005F_x0041_", which decodes to '_' and
        // then the plain "x0041_".
        if (ForaDoXml(c) || (c == u'_' && Escape(texto, i) >= 0))
            r += QStringLiteral("_x") + QStringLiteral("%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper() + u'_';
        else
            r += texto[i];
    }
    return r;
}

const MembroZip* MembroPacote(const ZipLido& zip, const QString& nome)
{
    // This is a linear scan, and the first member in zip order wins when two names differ only by
    // case.
    for (const MembroZip& m : zip.membros())
        if (m.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

pugi::xml_document XmlPacote(const ZipLido& zip, const QString& nome, const QString& arquivo, bool obrigatorio)
{
    pugi::xml_document doc;
    const MembroZip* m = MembroPacote(zip, nome);
    if (!m) {
        if (obrigatorio)
            throw ErroArquivo(arquivo, QStringLiteral("a pasta de trabalho não tem a parte \"%1\".").arg(nome));
        return doc;
    }
    const QByteArray& bytes = zip.infla(*m);
    // With parse_ws_pcdata_single, a text node made only of whitespace is kept when it is its
    // element's only child, so a cell holding just spaces keeps them.
    const pugi::xml_parse_result r
        = doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r)
        throw ErroArquivo(arquivo,
            QStringLiteral("a parte \"%1\" da pasta de trabalho não é um XML válido (%2, posição %3).")
                .arg(nome, QString::fromUtf8(r.description()))
                .arg(r.offset));
    return doc;
}

// The folder of a part ("xl/workbook.xml" → "xl/").
QString PastaDaParte(const QString& parte)
{
    const qsizetype barra = parte.lastIndexOf(u'/');
    // A part at the package root has no folder, so the result is an empty string.
    return barra < 0 ? QString() : parte.left(barra + 1);
}

// A relationship target resolved against the folder of the part that holds it.
QString ResolveAlvo(const QString& pasta, const QString& alvo)
{
    // A leading '/' makes the target absolute from the root; otherwise it is joined to the folder.
    // A ".." segment drops the previous segment, but never above the root, and "." and empty
    // segments are dropped. For example, "xl/worksheets/" with "../media/a.png" gives
    // "xl/media/a.png".
    QStringList partes = (alvo.startsWith(u'/') ? alvo.mid(1) : pasta + alvo).split(u'/');
    QStringList r;
    for (const QString& p : partes) {
        if (p == u"..") {
            if (!r.isEmpty())
                r.removeLast();
        } else if (!p.isEmpty() && p != u".") {
            r << p;
        }
    }
    return r.join(u'/');
}

QString RelsDe(const QString& parte)
{
    return PastaDaParte(parte) + QStringLiteral("_rels/") + parte.mid(PastaDaParte(parte).size())
        + QStringLiteral(".rels");
}

// The relationship id of an element (r:id in any prefix).
const char* IdRelacao(const pugi::xml_node& n)
{
    for (const pugi::xml_attribute a : n.attributes()) {
        const char* nome = a.name();
        // strrchr finds the last colon, so any prefix matches, while an attribute named just "id"
        // does not.
        const char* dois = std::strrchr(nome, ':');
        if (dois && std::strcmp(dois, ":id") == 0)
            return a.value();
    }
    return "";
}

QString ParteDoTipo(const ZipLido& zip, const QString& parte, const QString& fimTipo, const QString& arquivo)
{
    // A part without a ".rels" member is not an error: the document is empty and the loop finds no
    // children.
    const pugi::xml_document rels = XmlPacote(zip, RelsDe(parte), arquivo, false);
    for (const pugi::xml_node r : rels.document_element().children()) {
        if (NomeLocal(r) != "Relationship")
            continue;
        // Relationships with TargetMode "External" point outside the package, so they are passed
        // over.
        if (QString::fromUtf8(r.attribute("Type").value()).endsWith(fimTipo)
            && std::strcmp(r.attribute("TargetMode").value(), "External") != 0)
            return ResolveAlvo(PastaDaParte(parte), QString::fromUtf8(r.attribute("Target").value()));
    }
    return {};
}

QString ParteDoLivro(const ZipLido& zip, const QString& arquivo)
{
    const QString parte = ParteDoTipo(zip, QString(), QStringLiteral("/officeDocument"), arquivo);
    // When the root relationships name no officeDocument target, the conventional path is used.
    return parte.isEmpty() ? QStringLiteral("xl/workbook.xml") : parte;
}
