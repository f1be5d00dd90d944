/*
 * Turns a QTextDocument back into WordprocessingML and packs it into the DOCX package it was read
 * from. Escritor walks frames, tables, blocks and fragments. It reuses the XML kept on them while
 * it still matches and otherwise generates it, patching only changed properties into kept pPr, rPr
 * and tcPr. New pictures and links add relationships and media members as it goes. GravaDocx wraps
 * the body and section properties in the main part and rewrites relationships and content types
 * only when needed. GravaParteDocx writes a header or footer part under its original root, and
 * corpo must run before the relationships, media and drawing flag are read.
 */
#include "platform/richtext/docx_escritor.h"

#include "platform/richtext/documento_texto.h"
#include "platform/richtext/ids_unicos.h"
#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/propriedades_formato.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <sstream>

namespace
{

// Declaration put in front of each generated part.
const char* const kCabecalhoXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Namespaces of the generated pictures; added to the root when the template lacks them.
const std::pair<const char*, const char*> kEspacosNomes[] = {
    {"xmlns:w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"xmlns:pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
};

// State of one write: its own copies of the package's relationships and id-to-key map, which new
// pictures and links extend, plus the media to add and the id counters.
class Escritor
{
public:
    // `parte`: a header or footer part, whose relationships are its own and whose page-number
    // marks become fields again.
    Escritor(const QTextDocument& doc, const PacoteDocx& pacote, bool parte = false)
        : m_doc(doc)
        , m_pacote(pacote)
        , m_parte(parte)
        , m_relacoes(pacote.relacoes)
        , m_chaves(pacote.chaveRelacao)
    {
        // The next new id is one past the highest numeric rId already used. With rId1, rId7 and
        // rIdX it is rId8, and ids of any other form are skipped.
        for (const auto& r : m_relacoes) {
            bool ok = false;
            const int n = r.id.mid(3).toInt(&ok);
            if (r.id.startsWith(QLatin1String("rId")) && ok)
                m_proximoRel = std::max(m_proximoRel, n + 1);
        }
    }

    // Fills the relationships, media and drawing flag as a side effect, so call it before reading
    // those.
    QString corpo()
    {
        QString s;
        escreveQuadro(m_doc.rootFrame()->begin(), s);
        return s;
    }

    const std::vector<RelacaoDocx>& relacoes() const { return m_relacoes; }
    // Entries are only ever appended, so a larger count means new relationships were made.
    bool relacoesMudaram() const { return m_relacoes.size() != m_pacote.relacoes.size(); }
    const MembrosZip& novasMidias() const { return m_midias; }
    bool gerouDesenho() const { return m_gerouDesenho; }

private:
    // Writes the blocks and tables from `it`; true when the last thing written is a paragraph.
    bool escreveQuadro(QTextFrame::iterator it, QString& s)
    {
        // Frames that are not tables are written inline into the same sequence. The result tells
        // table cells whether a closing empty paragraph is needed.
        bool ultimoParagrafo = false;
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* q = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(q)) {
                    escreveTabela(t, s);
                    ultimoParagrafo = false;
                } else {
                    ultimoParagrafo = escreveQuadro(q->begin(), s) || ultimoParagrafo;
                }
                continue;
            }
            const QTextBlock b = it.currentBlock();
            // The empty paragraph that QTextDocument keeps before a table is not the document's.
            auto seguinte = it;
            ++seguinte;
            // A length of 1 means the block holds only its separator. Blocks read from the file
            // carry XmlParagrafo, so a real empty paragraph before a table is still written.
            if (b.length() == 1 && !b.blockFormat().hasProperty(Prop::XmlParagrafo) && !seguinte.atEnd()
                && qobject_cast<QTextTable*>(seguinte.currentFrame()))
                continue;
            escreveBloco(b, s);
            ultimoParagrafo = true;
        }
        return ultimoParagrafo;
    }

    // Kept XML around the paragraph is written before and after it, with relationship ids left as
    // they are.
    void escreveBloco(const QTextBlock& b, QString& s)
    {
        const QTextBlockFormat bf = b.blockFormat();
        s += ajustaBruto(bf.stringProperty(Prop::XmlAntes), QString());
        escreveParagrafo(b, bf, s);
        s += ajustaBruto(bf.stringProperty(Prop::XmlDepois), QString());
    }

    void escreveParagrafo(const QTextBlock& b, const QTextBlockFormat& bf, QString& s)
    {
        // A block carrying XmlCorpo is written as that kept XML only, whatever text the block
        // holds.
        if (bf.hasProperty(Prop::XmlCorpo)) {
            s += ajustaBruto(bf.stringProperty(Prop::XmlCorpo), bf.stringProperty(Prop::Relacoes));
            return;
        }
        // Kept paragraph XML is reused only while the block's signature still matches. In a header
        // or footer part, kept XML holding \x01 marks is generated again so the marks become
        // fields.
        if (bf.hasProperty(Prop::XmlParagrafo) && bf.stringProperty(Prop::Assinatura) == AssinaturaBloco(b)
            && !(m_parte && bf.stringProperty(Prop::XmlParagrafo).contains(QChar(1)))) {
            s += ajustaBruto(bf.stringProperty(Prop::XmlParagrafo), bf.stringProperty(Prop::Relacoes));
            return;
        }
        s += QLatin1String("<w:p>");
        s += pPr(bf);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            escreveFragmento(it.fragment(), s);
        s += QLatin1String("</w:p>");
    }

    // Returns the kept pPr untouched unless the block's alignment differs from what it says; then
    // only w:jc is rewritten. Example: kept jc center with the block now right-aligned gives
    // w:val="right".
    QString pPr(const QTextBlockFormat& bf)
    {
        pugi::xml_document d;
        const QString original = bf.stringProperty(Prop::PPr);
        pugi::xml_node no = CarregaFragmento(d, original) ? d.first_child() : d.append_child("w:pPr");
        const Qt::Alignment lido = AlinhamentoDePPr(no);
        Qt::Alignment atual = bf.alignment() & Qt::AlignHorizontal_Mask;
        // No alignment and leading alignment both count as left, so they match a pPr without w:jc.
        if (atual == 0 || atual == Qt::AlignLeading)
            atual = Qt::AlignLeft;
        if (lido == atual)
            return original;
        const char* jc = atual == Qt::AlignHCenter ? "center"
            : atual == Qt::AlignRight              ? "right"
            : atual == Qt::AlignJustify            ? "both"
                                                   : "left";
        auto n = FilhoOrdenado(no, "w:jc", kOrdemPPr);
        n.remove_attribute("w:val");
        n.append_attribute("w:val") = jc;
        // A pPr left without children becomes an empty string rather than an empty element.
        return no.first_child() ? XmlDe(no) : QString();
    }

    // Compares each supported property with what the kept rPr would give and edits only the ones
    // that differ. When nothing differs, the original string comes back exactly, with unknown
    // elements and attribute order intact.
    QString rPr(const QTextCharFormat& f)
    {
        const QString original = f.stringProperty(Prop::RPr);
        pugi::xml_document d;
        pugi::xml_node no = CarregaFragmento(d, original) ? d.first_child() : d.append_child("w:rPr");
        const QTextCharFormat lido = FormatoDeRPr(no);
        bool mudou = false;
        // On means the element is present without w:val; off removes the element.
        auto liga = [&](const char* nome, bool valor) {
            mudou = true;
            if (valor) {
                auto n = FilhoOrdenado(no, nome, kOrdemRPr);
                n.remove_attribute("w:val");
            } else if (auto n = no.child(nome)) {
                no.remove_child(n);
            }
        };
        const QString familia = f.fontFamilies().toStringList().value(0);
        // A new family replaces every font slot, theme slots included, with the same name for
        // w:ascii, w:hAnsi and w:cs. An empty family leaves the fonts alone.
        if (familia != lido.fontFamilies().toStringList().value(0) && !familia.isEmpty()) {
            mudou = true;
            auto n = FilhoOrdenado(no, "w:rFonts", kOrdemRPr);
            for (const char* a : {"w:ascii", "w:hAnsi", "w:cs", "w:asciiTheme", "w:hAnsiTheme", "w:cstheme"})
                n.remove_attribute(a);
            n.append_attribute("w:ascii") = familia.toUtf8().constData();
            n.append_attribute("w:hAnsi") = familia.toUtf8().constData();
            n.append_attribute("w:cs") = familia.toUtf8().constData();
        }
        if ((f.fontWeight() >= QFont::Bold) != (lido.fontWeight() >= QFont::Bold))
            liga("w:b", f.fontWeight() >= QFont::Bold);
        if (f.fontItalic() != lido.fontItalic())
            liga("w:i", f.fontItalic());
        if (f.fontStrikeOut() != lido.fontStrikeOut())
            liga("w:strike", f.fontStrikeOut());
        if (f.fontUnderline() != lido.fontUnderline()) {
            liga("w:u", f.fontUnderline());
            if (f.fontUnderline())
                no.child("w:u").append_attribute("w:val") = "single";
        }
        if (f.fontPointSize() > 0 && f.fontPointSize() != lido.fontPointSize()) {
            mudou = true;
            // Sizes are in half points: 11 pt gives 22 and 10.5 pt gives 21.
            const int meios = int(std::lround(f.fontPointSize() * 2));
            for (const char* nome : {"w:sz", "w:szCs"}) {
                auto n = FilhoOrdenado(no, nome, kOrdemRPr);
                n.remove_attribute("w:val");
                n.append_attribute("w:val") = meios;
            }
        }
        const QColor cor = f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color();
        const QColor corLida = lido.foreground().style() == Qt::NoBrush ? QColor() : lido.foreground().color();
        if (cor != corLida && cor.isValid()) {
            mudou = true;
            auto n = FilhoOrdenado(no, "w:color", kOrdemRPr);
            n.remove_attribute("w:val");
            // Color as six uppercase hex digits: #1a2b3c gives 1A2B3C.
            n.append_attribute("w:val") = cor.name().mid(1).toUpper().toUtf8().constData();
        }
        if (!mudou)
            return original;
        return no.first_child() ? XmlDe(no) : QString();
    }

    // Splits the fragment's text at special characters. Each piece becomes its own run carrying
    // the fragment's rPr.
    void escreveFragmento(const QTextFragment& fr, QString& s)
    {
        const QTextCharFormat f = fr.charFormat();
        const QString texto = fr.text();
        QString pedaco;
        auto run = [&](const QString& texto) {
            if (!texto.isEmpty())
                s += QLatin1String("<w:r>") + rPr(f) + QLatin1String("<w:t xml:space=\"preserve\">") + EscapaXml(texto)
                    + QLatin1String("</w:t></w:r>");
        };
        auto descarrega = [&] {
            if (pedaco.isEmpty())
                return;
            if (m_parte) {
                // In a part, each \x01PAGE\x01 or \x01NUMPAGES\x01 becomes a complex field with
                // "1" as its shown result. Example: "Page \x01PAGE\x01 of" gives a run "Page ",
                // the PAGE field and a run " of".
                static const QRegularExpression marca(QStringLiteral("\u0001(PAGE|NUMPAGES)\u0001"));
                qsizetype de = 0;
                for (const auto& m : marca.globalMatch(pedaco)) {
                    run(pedaco.mid(de, m.capturedStart() - de));
                    const QString r = QLatin1String("<w:r>") + rPr(f);
                    s += r + QLatin1String("<w:fldChar w:fldCharType=\"begin\"/></w:r>") + r
                        + QLatin1String("<w:instrText xml:space=\"preserve\"> ") + m.captured(1)
                        + QLatin1String(" </w:instrText></w:r>") + r
                        + QLatin1String("<w:fldChar w:fldCharType=\"separate\"/></w:r>") + r
                        + QLatin1String("<w:t>1</w:t></w:r>") + r
                        + QLatin1String("<w:fldChar w:fldCharType=\"end\"/></w:r>");
                    de = m.capturedEnd();
                }
                run(pedaco.mid(de));
            } else {
                run(pedaco);
            }
            pedaco.clear();
        };
        // A tab becomes w:tab and a line separator w:br, a form feed a page break and U+2011 a
        // no-break hyphen. An object replacement character writes the character's object.
        for (const QChar c : texto) {
            switch (c.unicode()) {
            case QChar::ObjectReplacementCharacter:
                descarrega();
                escreveObjeto(f, s);
                break;
            case '\t':
                descarrega();
                s += QLatin1String("<w:r>") + rPr(f) + QLatin1String("<w:tab/></w:r>");
                break;
            case QChar::LineSeparator:
                descarrega();
                s += QLatin1String("<w:r>") + rPr(f) + QLatin1String("<w:br/></w:r>");
                break;
            case '\f':
                descarrega();
                s += QLatin1String("<w:r>") + rPr(f) + QLatin1String("<w:br w:type=\"page\"/></w:r>");
                break;
            case 0x2011:
                descarrega();
                s += QLatin1String("<w:r>") + rPr(f) + QLatin1String("<w:noBreakHyphen/></w:r>");
                break;
            default:
                pedaco += c;
            }
        }
        descarrega();
    }

    // Kept XML wins, then the page-break flag, then a picture. Any other object writes nothing.
    void escreveObjeto(const QTextCharFormat& f, QString& s)
    {
        if (f.hasProperty(Prop::XmlObjeto)) {
            s += ajustaBruto(f.stringProperty(Prop::XmlObjeto), f.stringProperty(Prop::Relacoes));
        } else if (f.boolProperty(Prop::QuebraPagina)) {
            s += QLatin1String("<w:r>") + rPr(f) + QLatin1String("<w:br w:type=\"page\"/></w:r>");
        } else if (f.isImageFormat()) {
            escreveImagem(f.toImageFormat(), s);
        }
    }

    // Pictures whose key is not in the media store are skipped.
    void escreveImagem(const QTextImageFormat& img, QString& s)
    {
        const QString chave = img.name();
        if (!ArmazemMidia::Contem(chave))
            return;
        const QImage imagem = ArmazemMidia::Imagem(chave);
        const double emu = 9525.0;
        // Pixels times 9525 EMU, so 100 px gives 952500. The size set on the format wins over the
        // picture's own.
        const qint64 cx = qint64((img.width() > 0 ? img.width() : imagem.width()) * emu);
        const qint64 cy = qint64((img.height() > 0 ? img.height() : imagem.height()) * emu);
        // The media key also serves as the picture's name and, for a new relationship, as its file
        // name in word/media.
        const QString id = idRelacao(QString(), chave);
        const int docPr = m_ids.novoIdDesenho();
        m_gerouDesenho = true;
        s += QStringLiteral(
            "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
            "<wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"Imagem %3\"/>"
            "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
            "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr>"
            "<pic:blipFill><a:blip r:embed=\"%5\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
            "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm>"
            "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
            "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
                 .arg(cx)
                 .arg(cy)
                 .arg(docPr)
                 .arg(chave, id);
    }

    // The relationship id to write for `idLido` (the id the XML was read with) holding `chave`.
    QString idRelacao(const QString& idLido, const QString& chave)
    {
        // Reuses the id the XML was read with while it still maps to the same key, then any id
        // mapping to the key, and only then makes a new rId.
        if (!idLido.isEmpty() && m_chaves.value(idLido) == chave)
            return idLido;
        for (auto it = m_chaves.cbegin(); it != m_chaves.cend(); ++it)
            if (it.value() == chave)
                return it.key();
        RelacaoDocx r;
        r.id = QStringLiteral("rId%1").arg(m_proximoRel++);
        // Keys "ext|type|target" are external links. Keys "parte|type|path" point at another part,
        // and any other key is a media picture.
        if (chave.startsWith(QLatin1String("ext|"))) {
            const QStringList p = chave.split('|');
            r.tipo = p.value(1);
            r.alvo = p.mid(2).join('|');
            r.externa = true;
        } else if (chave.startsWith(QLatin1String("parte|"))) {
            const QStringList p = chave.split('|');
            r.tipo = p.value(1);
            const QString parte = p.mid(2).join('|');
            const QString pasta = m_pacote.parteDocumento.left(m_pacote.parteDocumento.lastIndexOf('/') + 1);
            // A part inside the main part's folder is written relative to it: word/header1.xml
            // from word/document.xml gives header1.xml. A part elsewhere gets a leading slash.
            r.alvo = parte.startsWith(pasta) ? parte.mid(pasta.size()) : '/' + parte;
        } else {
            r.tipo = TipoRelacao::Imagem;
            r.alvo = QStringLiteral("media/") + chave;
            // The bytes become a new member word/media/<key>. Later lookups find the key in
            // m_chaves, so each picture is added once.
            m_midias.emplace_back(QStringLiteral("word/media/") + chave, ArmazemMidia::Bytes(chave));
        }
        m_relacoes.push_back(r);
        m_chaves.insert(r.id, chave);
        return r.id;
    }

    // Kept XML: relationship ids mapped to this package, drawing, paragraph and bookmark ids kept
    // unique.
    QString ajustaBruto(QString xml, const QString& relacoes)
    {
        // In a header or footer the kept ids are left alone, since the part's relationships are
        // not rewritten here.
        if (!relacoes.isEmpty() && !m_parte) {
            for (const QString& par : relacoes.split(';', Qt::SkipEmptyParts)) {
                const int igual = par.indexOf('=');
                const QString idLido = par.left(igual);
                // Each entry reads "idLido=key", and entries are separated by ';'.
                const QString novo = idRelacao(idLido, par.mid(igual + 1));
                if (novo != idLido)
                    xml.replace('"' + idLido + '"', '"' + novo + '"');
            }
        }
        return m_ids.ajusta(xml);
    }

    void escreveTabela(QTextTable* t, QString& s)
    {
        const QTextTableFormat tf = t->format();
        s += ajustaBruto(tf.stringProperty(Prop::XmlAntes), QString());
        s += QLatin1String("<w:tbl>");
        const QString tblPr = tf.stringProperty(Prop::TblPr);
        // Kept table properties are reused verbatim. Otherwise an auto width with single-line
        // borders on every side and between cells is written.
        s += !tblPr.isEmpty() ? tblPr
                              : QStringLiteral("<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>"
                                               "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                               "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                               "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                               "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                               "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                               "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                               "</w:tblBorders><w:tblLook w:val=\"04A0\"/></w:tblPr>");
        s += tblGrid(t);
        for (int r = 0; r < t->rows(); ++r) {
            s += QLatin1String("<w:tr>");
            for (int k = 0; k < t->columns(); ++k) {
                // Row properties come from the first cell that starts in this row. A row whose
                // cells all continue from above writes none.
                const QTextTableCell c = t->cellAt(r, k);
                if (c.row() == r) {
                    s += c.format().stringProperty(Prop::TrPr);
                    break;
                }
            }
            // k advances by the span, so a cell spanning columns is written once per row.
            for (int k = 0; k < t->columns();) {
                const QTextTableCell c = t->cellAt(r, k);
                const int span = std::max(1, c.columnSpan());
                const QString tcPrOriginal = c.format().stringProperty(Prop::TcPr);
                if (c.row() == r) {
                    // A cell spanning rows opens the vertical merge.
                    s += QLatin1String("<w:tc>") + tcPr(tcPrOriginal, span, c.rowSpan() > 1 ? 1 : 0);
                    QString conteudo;
                    const bool fechaComParagrafo = escreveQuadro(c.begin(), conteudo);
                    s += conteudo;
                    // A cell must end with a paragraph, so one is added when its content ends with
                    // a table or is empty.
                    if (!fechaComParagrafo)
                        s += QLatin1String("<w:p/>");
                    s += QLatin1String("</w:tc>");
                } else {
                    const QStringList continuacoes = c.format().property(Prop::TcPrContinuacao).toStringList();
                    // Continuation rows take their tcPr from the kept list by distance from the
                    // start row. A cell starting in row 2 uses index 1 in row 4, falling back to
                    // the cell's own tcPr.
                    const int i = r - c.row() - 1;
                    s += QLatin1String("<w:tc>")
                        + tcPr(i < continuacoes.size() ? continuacoes[i] : tcPrOriginal, span, 2)
                        + QLatin1String("<w:p/></w:tc>");
                }
                k += span;
            }
            s += QLatin1String("</w:tr>");
        }
        s += QLatin1String("</w:tbl>");
    }

    QString tblGrid(QTextTable* t)
    {
        // The kept grid is reused while its column count still matches the table.
        const QString original = t->format().stringProperty(Prop::TblGrid);
        pugi::xml_document d;
        if (CarregaFragmento(d, original)) {
            int n = 0;
            for ([[maybe_unused]] auto g : d.first_child().children("w:gridCol"))
                ++n;
            if (n == t->columns())
                return original;
        }
        const auto restricoes = t->format().columnWidthConstraints();
        const int util = 9026; // A4 less 1-inch margins
        QString s = QStringLiteral("<w:tblGrid>");
        for (int k = 0; k < t->columns(); ++k) {
            // Columns share 9026 twips evenly, so 3 columns give 3008 each. Fixed widths in pixels
            // are times 15, so 200 px gives 3000.
            int w = util / t->columns();
            if (k < restricoes.size() && restricoes[k].type() == QTextLength::FixedLength)
                w = int(restricoes[k].rawValue() * 15);
            s += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
        }
        return s + QStringLiteral("</w:tblGrid>");
    }

    // vMerge: 0 none, 1 restart, 2 continue.
    static QString tcPr(const QString& original, int span, int vMerge)
    {
        // A span over 1 sets w:gridSpan, otherwise it is removed. Restart writes w:val="restart",
        // continue writes a bare w:vMerge, and none removes it.
        pugi::xml_document d;
        pugi::xml_node no = CarregaFragmento(d, original) ? d.first_child() : d.append_child("w:tcPr");
        if (span > 1) {
            auto g = FilhoOrdenado(no, "w:gridSpan", kOrdemTcPr);
            g.remove_attribute("w:val");
            g.append_attribute("w:val") = span;
        } else if (auto g = no.child("w:gridSpan")) {
            no.remove_child(g);
        }
        if (vMerge == 0) {
            if (auto v = no.child("w:vMerge"))
                no.remove_child(v);
        } else {
            auto v = FilhoOrdenado(no, "w:vMerge", kOrdemTcPr);
            v.remove_attribute("w:val");
            if (vMerge == 1)
                v.append_attribute("w:val") = "restart";
        }
        if (!no.first_child())
            return {};
        const QString s = XmlDe(no);
        // Returns empty when no property is left, and the original string when the result
        // serializes the same.
        return s == original ? original : s;
    }

    const QTextDocument& m_doc;
    const PacoteDocx& m_pacote;
    bool m_parte = false;
    std::vector<RelacaoDocx> m_relacoes;
    QHash<QString, QString> m_chaves;
    MembrosZip m_midias;
    int m_proximoRel = 1;
    IdsUnicos m_ids;
    bool m_gerouDesenho = false;
};

// Applies the page settings to the kept section properties, rewriting only attributes whose value
// differs.
QString SectPr(const QString& original, const ConfiguracaoPagina& p)
{
    pugi::xml_document d;
    pugi::xml_node no = CarregaFragmento(d, original) ? d.first_child() : d.append_child("w:sectPr");
    auto define = [](pugi::xml_node n, const char* atributo, int valor) {
        if (n.attribute(atributo).as_int() == valor)
            return false;
        n.remove_attribute(atributo);
        n.append_attribute(atributo) = valor;
        return true;
    };
    auto sz = FilhoOrdenado(no, "w:pgSz", kOrdemSectPr);
    bool mudou = define(sz, "w:w", p.largura);
    mudou = define(sz, "w:h", p.altura) || mudou;
    auto mg = FilhoOrdenado(no, "w:pgMar", kOrdemSectPr);
    mudou = define(mg, "w:left", p.margemEsquerda) || mudou;
    mudou = define(mg, "w:right", p.margemDireita) || mudou;
    // Top and bottom are compared by absolute value, so a kept w:top="-1440" is left as is for a
    // top margin of 1440.
    if (std::abs(mg.attribute("w:top").as_int()) != p.margemSuperior)
        mudou = define(mg, "w:top", p.margemSuperior) || mudou;
    if (std::abs(mg.attribute("w:bottom").as_int()) != p.margemInferior)
        mudou = define(mg, "w:bottom", p.margemInferior) || mudou;
    // Header and footer distances of 708 and a gutter of 0 are added only when missing.
    for (const char* a : {"w:header", "w:footer", "w:gutter"})
        if (!mg.attribute(a))
            mudou = define(mg, a, a == std::string("w:gutter") ? 0 : 708) || mudou;
    // Orientation is touched only when w:orient is already present. Width above height means
    // landscape.
    if (sz.attribute("w:orient")) {
        const bool paisagem = p.largura > p.altura;
        if ((std::string_view(sz.attribute("w:orient").value()) == "landscape") != paisagem) {
            sz.attribute("w:orient") = paisagem ? "landscape" : "portrait";
            mudou = true;
        }
    }
    // An unchanged, non-empty original comes back exactly as read.
    return mudou || original.isEmpty() ? XmlDe(no) : original;
}

// Missing or unparsable content types are replaced by a minimal list: rels and xml defaults and an
// override for the main part.
QByteArray TiposConteudo(const QByteArray* original, const MembrosZip& midias, const QString& parteDocumento)
{
    pugi::xml_document d;
    if (!original || !d.load_buffer(original->constData(), original->size())) {
        d.reset();
        auto tipos = d.append_child("Types");
        tipos.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
        auto def = [&](const char* ext, const char* tipo) {
            auto n = tipos.append_child("Default");
            n.append_attribute("Extension") = ext;
            n.append_attribute("ContentType") = tipo;
        };
        def("rels", "application/vnd.openxmlformats-package.relationships+xml");
        def("xml", "application/xml");
        auto o = tipos.append_child("Override");
        o.append_attribute("PartName") = ('/' + parteDocumento).toUtf8().constData();
        o.append_attribute("ContentType")
            = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
    }
    auto tipos = d.child("Types");
    bool mudou = !original;
    // Adds a Default for each new media extension not yet listed, compared without case, as
    // image/<ext>, with jpg as image/jpeg.
    for (const auto& [nome, dados] : midias) {
        const QString ext = nome.mid(nome.lastIndexOf('.') + 1).toLower();
        bool existe = false;
        for (auto n : tipos.children("Default"))
            if (QString::fromUtf8(n.attribute("Extension").value()).toLower() == ext)
                existe = true;
        if (existe)
            continue;
        auto n = tipos.prepend_child("Default");
        n.append_attribute("Extension") = ext.toUtf8().constData();
        n.append_attribute("ContentType")
            = ("image/" + (ext == "jpg" ? QStringLiteral("jpeg") : ext)).toUtf8().constData();
        mudou = true;
    }
    // With no media added, the original bytes come back unchanged, even when they did not parse.
    if (!mudou)
        return *original;
    std::ostringstream s;
    d.save(s, "", pugi::format_raw | pugi::format_no_declaration);
    return QByteArray(kCabecalhoXml) + QByteArray::fromStdString(s.str());
}

} // namespace

QByteArray GravaDocx(const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina)
{
    // The body is written first, so the drawing flag and relationships are known before the root
    // and package are built.
    Escritor e(documento, pacote);
    const QString corpo = e.corpo();

    QString raiz = QStringLiteral("<w:document");
    QSet<QString> declarados;
    for (const auto& [nome, valor] : pacote.atributosRaiz) {
        raiz += QStringLiteral(" %1=\"%2\"").arg(nome, EscapaXml(valor));
        declarados.insert(nome);
    }
    // Missing namespaces are added to the root: w always, the drawing ones only when a picture was
    // generated.
    for (const auto& [nome, valor] : kEspacosNomes)
        if (!declarados.contains(QString::fromLatin1(nome)) && (e.gerouDesenho() || nome == std::string("xmlns:w")))
            raiz += QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(nome), QString::fromLatin1(valor));
    raiz += '>';
    // The section properties close the body as its last child.
    const QByteArray principal = QByteArray(kCabecalhoXml)
        + (raiz + QStringLiteral("<w:body>") + corpo + SectPr(pacote.sectPr, pagina)
            + QStringLiteral("</w:body></w:document>"))
              .toUtf8();

    std::vector<MembroZip> membros = pacote.membros;
    // The package's required parts, when the one read lacked them.
    const auto tem = [&pacote](const QString& nome) { return pacote.tem(nome); };
    // Missing required parts are added. Content types go first with empty data, filled in the loop
    // below, along with root relationships to the main part and a placeholder for the main part.
    const bool semTipos = !tem(QStringLiteral("[Content_Types].xml"));
    if (semTipos)
        membros.insert(membros.begin(), {QStringLiteral("[Content_Types].xml"), QByteArray(), -1});
    if (!tem(QStringLiteral("_rels/.rels")))
        membros.push_back({QStringLiteral("_rels/.rels"),
            XmlRelacoes({{QStringLiteral("rId1"), TipoRelacao::Documento, pacote.parteDocumento, false}}), -1});
    if (!tem(pacote.parteDocumento))
        membros.push_back({pacote.parteDocumento, QByteArray(), -1});
    bool temRelacoes = false;
    // The main part is always replaced. Relationships are rewritten only when new ones were made,
    // and content types are rebuilt or extended.
    for (auto& m : membros) {
        if (m.nome == pacote.parteDocumento)
            m.define(principal);
        else if (m.nome == pacote.parteRelacoes() && e.relacoesMudaram())
            m.define(XmlRelacoes(e.relacoes()));
        else if (m.nome == QLatin1String("[Content_Types].xml"))
            m.define(TiposConteudo(semTipos ? nullptr : pacote.membro(m.nome), e.novasMidias(), pacote.parteDocumento));
        if (m.nome == pacote.parteRelacoes())
            temRelacoes = true;
    }
    // A package without a relationships part gets one when any relationship exists.
    if (!temRelacoes && !e.relacoes().empty())
        membros.push_back({pacote.parteRelacoes(), XmlRelacoes(e.relacoes()), -1});
    for (const auto& [nome, dados] : e.novasMidias())
        membros.push_back({nome, dados, -1});
    return GravaZip(membros, pacote.lido);
}

QByteArray GravaParteDocx(const QTextDocument& documento, const PacoteDocx& pacote, const QString& parte)
{
    Escritor e(documento, pacote, true);
    QString corpo = e.corpo();
    // An empty part still needs one paragraph.
    if (corpo.isEmpty())
        corpo = QStringLiteral("<w:p/>");
    // The root element as read (its name and namespaces), else a new one of the part's kind.
    QString raiz;
    pugi::xml_document d;
    const QByteArray* original = pacote.membro(parte);
    if (original && d.load_buffer(original->constData(), original->size()) && d.document_element()) {
        const auto r = d.document_element();
        raiz = QString::fromUtf8(r.name());
        for (auto a : r.attributes())
            raiz += QStringLiteral(" %1=\"%2\"")
                        .arg(QString::fromUtf8(a.name()), EscapaXml(QString::fromUtf8(a.value())));
    } else {
        // With no readable original, the root is w:ftr when the file name starts with "footer" and
        // w:hdr otherwise.
        raiz = QStringLiteral("w:%1").arg(parte.section('/', -1).startsWith(QLatin1String("footer")) ? "ftr" : "hdr");
    }
    if (!raiz.contains(QLatin1String("xmlns:w=")))
        raiz += QStringLiteral(" xmlns:w=\"%1\"").arg(QString::fromLatin1(kEspacosNomes[0].second));
    // The closing tag is the first word of the root: "w:hdr xmlns:w=..." closes with </w:hdr>.
    return QByteArray(kCabecalhoXml)
        + ('<' + raiz + '>' + corpo + QStringLiteral("</") + raiz.section(' ', 0, 0) + '>').toUtf8();
}
