/*
 * Reads a DOCX package into a text document. It finds the main part through the package
 * relationships and maps each relationship id of a part to a content key, registering pictures in
 * the media store. Leitor then walks the body, turning paragraphs, runs, drawings and tables into
 * blocks, fragments and cells, and stores the XML each came from as format properties. Elements it
 * does not model become object-replacement characters or blocks carrying their XML, and zero-width
 * marks wait for the next paragraph or table. Page size, margins and the default font are read
 * after the body, and LeParteTexto reads headers and footers the same way once page-number fields
 * are turned into marks.
 */
#include "platform/richtext/docx_leitor.h"

#include "common/erros.h"
#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/propriedades_formato.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <cmath>
#include <map>
#include <set>

namespace
{

// Column cap for grids, row offsets and spans; a table nested kMaximoAninhamento deep or more is
// kept as opaque XML instead.
constexpr int kMaximoColunas = 63;
constexpr int kMaximoAninhamento = 16;
// Cells of all the tables of a part: a few bytes of XML (an empty row of a 63-column grid) make a
// cell each, and each costs the text document time and memory.
constexpr qint64 kMaximoCelulas = 250000;

// Grid columns a row skips before its first cell, and columns a cell spans, within Word's limits.
int GradeAntes(const pugi::xml_node& tr)
{
    // A missing w:gridBefore reads as 0; out-of-range values are clamped, so -3 becomes 0 and 100
    // becomes 63.
    return std::clamp(tr.child("w:trPr").child("w:gridBefore").attribute("w:val").as_int(), 0, kMaximoColunas);
}

int Extensao(const pugi::xml_node& tc)
{
    // A missing w:gridSpan reads as 1, and 0 or negative spans also become 1.
    return std::clamp(tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1), 1, kMaximoColunas);
}

// Resolves a relationship target against the folder of the part that holds it.
QString ResolveAlvo(const QString& pastaParte, const QString& alvo)
{
    // A leading slash makes the target package-absolute: "/word/media/a.png" gives
    // "word/media/a.png", while "word/" plus "../customXml/item1.xml" cleans to
    // "customXml/item1.xml".
    if (alvo.startsWith('/'))
        return QDir::cleanPath(alvo.mid(1));
    return QDir::cleanPath(pastaParte + alvo);
}

// XML read into the document costs over ten times its size in memory (1 GB for 64 MiB of text);
// Word's largest documents hold a few MiB of it.
constexpr qsizetype kMaximoXml = 32 << 20;

// Refuses the part by size before parsing. parse_ws_pcdata_single keeps a whitespace-only text
// node when it is its element's only child, so a w:t holding just a space keeps it.
pugi::xml_document CarregaXml(const QByteArray& dados, const QString& arquivo, const QString& parte)
{
    if (dados.size() > kMaximoXml)
        throw ErroArquivo(arquivo,
            QStringLiteral("a parte \"%1\" passa de %2 MiB de XML; o arquivo foi recusado")
                .arg(parte)
                .arg(kMaximoXml >> 20));
    pugi::xml_document x;
    const auto r = x.load_buffer(dados.constData(), dados.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    // A parse failure becomes ErroArquivo naming the part, pugixml's description and the byte
    // offset.
    if (!r)
        throw ErroArquivo(arquivo,
            QStringLiteral("XML inválido na parte \"%1\": %2 (posição %3)")
                .arg(parte, QString::fromUtf8(r.description()))
                .arg(r.offset));
    return x;
}

// Names are compared exactly as written, prefix included.
bool Nome(const pugi::xml_node& n, const char* nome)
{
    return std::string_view(n.name()) == nome;
}

// Walks one part's content into a QTextDocument through cursors. Pending zero-width marks, table
// depth and the running cell count are shared across the recursive calls; m_sectPr is null for
// header and footer parts.
class Leitor
{
public:
    Leitor(QTextDocument* doc, const QHash<QString, QString>& chaves, QString* sectPr, const QString& arquivo)
        : m_doc(doc)
        , m_chaves(chaves)
        , m_sectPr(sectPr)
        , m_arquivo(arquivo)
    {
    }

    // `livre` means the cursor's block is still unused, so the first paragraph fills the
    // document's initial block instead of adding an empty one before it.
    void leCorpo(const pugi::xml_node& corpo)
    {
        QTextCursor c(m_doc);
        // One edit for the whole part: each insertion would otherwise lay its paragraph out again
        // to place the cursor, quadratic in a paragraph's length.
        c.beginEditBlock();
        bool livre = true;
        leConteudo(corpo, c, livre, true);
        c.endEditBlock();
    }

private:
    // Relationship ids an element refers to, as "rId=key" pairs.
    QString relacoes(const pugi::xml_node& no) const
    {
        // the element's and its descendants' "r:" attributes, walked without recursion
        std::set<QString> ids;
        // Collects the value of every attribute whose name starts with "r:".
        auto junta = [&ids](const pugi::xml_node& n) {
            for (auto a : n.attributes())
                if (std::string_view(a.name()).starts_with("r:"))
                    ids.insert(QString::fromUtf8(a.value()));
        };
        junta(no);
        // Preorder walk: go down to the first child, otherwise climb until a sibling exists, and
        // stop on returning to `no`.
        for (auto n = no.first_child(); n;) {
            junta(n);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n != no && !n.next_sibling())
                n = n.parent();
            n = n == no ? pugi::xml_node() : n.next_sibling();
        }
        // Only ids that the part's relationships mapped are kept. The set sorts and drops
        // duplicates, so ids rId2, rId10 and rId2 give "rId10=…;rId2=…" in string order.
        QStringList pares;
        for (const QString& id : ids)
            if (m_chaves.contains(id))
                pares << id + '=' + m_chaves.value(id);
        return pares.join(';');
    }

    static bool MarcaSemLargura(const pugi::xml_node& n)
    {
        const std::string_view nome = n.name();
        // Bookmarks, proofing marks, comment ranges and permission ranges take no room in the
        // text.
        return nome == "w:bookmarkStart" || nome == "w:bookmarkEnd" || nome == "w:proofErr"
            || nome == "w:commentRangeStart" || nome == "w:commentRangeEnd" || nome == "w:permStart"
            || nome == "w:permEnd";
    }

    // `corpo` is true only for the body itself. There a w:sectPr is saved (or dropped when
    // m_sectPr is null); inside a cell it falls through to an opaque block. w:tcPr is skipped
    // because leTabela reads it.
    void leConteudo(const pugi::xml_node& pai, QTextCursor& c, bool& livre, bool corpo)
    {
        for (auto filho = pai.first_child(); filho; filho = filho.next_sibling()) {
            if (filho.type() != pugi::node_element)
                continue;
            if (MarcaSemLargura(filho)) {
                m_marcasPendentes += XmlDe(filho); // written before the next paragraph or table
                continue;
            }
            if (Nome(filho, "w:p"))
                leParagrafo(filho, c, livre);
            else if (Nome(filho, "w:tbl"))
                leTabela(filho, c, livre);
            else if (Nome(filho, "w:sectPr") && corpo) {
                if (m_sectPr)
                    *m_sectPr = XmlDe(filho);
            } else if (Nome(filho, "w:tcPr"))
                continue;
            else
                leOpacoCorpo(filho, c, livre);
        }
        // Marks left at the end of the container are attached after the current block: the last
        // one written, or the cell's only block if the cell was empty.
        if (!m_marcasPendentes.isEmpty()) {
            QTextBlockFormat f = c.block().blockFormat();
            f.setProperty(Prop::XmlDepois, m_marcasPendentes);
            m_marcasPendentes.clear();
            c.setBlockFormat(f);
        }
    }

    // Moves the pending marks into this format and clears them, so each mark is stored exactly
    // once.
    void marcasAntes(QTextFormat& f)
    {
        if (m_marcasPendentes.isEmpty())
            return;
        f.setProperty(Prop::XmlAntes, m_marcasPendentes);
        m_marcasPendentes.clear();
    }

    // Each later element inserts a block with empty formats, so the previous block's properties do
    // not carry over.
    void novoBloco(QTextCursor& c, bool& livre)
    {
        if (!livre)
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        livre = false;
    }

    // Holds an element the reader does not model (or a table it will not build) as a block with
    // one object-replacement character, keeping its XML and relationship keys.
    void leOpacoCorpo(const pugi::xml_node& no, QTextCursor& c, bool& livre)
    {
        novoBloco(c, livre);
        QTextBlockFormat bf;
        bf.setProperty(Prop::XmlCorpo, XmlDe(no));
        marcasAntes(bf);
        bf.setProperty(Prop::Relacoes, relacoes(no));
        c.setBlockFormat(bf);
        c.insertText(QString(QChar::ObjectReplacementCharacter), QTextCharFormat());
    }

    // Sets the paragraph's format before the inlines are read, then reads the format back
    // afterwards to add the full paragraph XML, its relationships and a signature of the block as
    // filled.
    void leParagrafo(const pugi::xml_node& p, QTextCursor& c, bool& livre)
    {
        novoBloco(c, livre);
        const pugi::xml_node pPr = p.child("w:pPr");
        QTextBlockFormat bf;
        bf.setAlignment(AlinhamentoDePPr(pPr));
        if (Ligado(pPr.child("w:pageBreakBefore")))
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        bf.setProperty(Prop::PPr, XmlDe(pPr));
        marcasAntes(bf);
        c.setBlockFormat(bf);
        // Merged: the first paragraph of a table cell shares its character with the cell format.
        c.mergeBlockCharFormat(FormatoDeRPr(pPr.child("w:rPr")));
        leInlines(p, c);
        QTextBlockFormat fim = c.block().blockFormat();
        fim.setProperty(Prop::XmlParagrafo, XmlDe(p));
        fim.setProperty(Prop::Relacoes, relacoes(p));
        fim.setProperty(Prop::Assinatura, AssinaturaBloco(c.block()));
        c.setBlockFormat(fim);
    }

    // `formato` is taken by value, so the caller's run format is left unchanged.
    void insereOpaco(QTextCursor& c, const QString& xml, const pugi::xml_node& origem, QTextCharFormat formato)
    {
        formato.setProperty(Prop::XmlObjeto, xml);
        formato.setProperty(Prop::Relacoes, relacoes(origem));
        c.insertText(QString(QChar::ObjectReplacementCharacter), formato);
    }

    // Containers of runs (revisions, smart tags, custom XML, direction), which a file may nest
    // without limit, are walked without recursion.
    static bool ContemRuns(std::string_view nome)
    {
        return nome == "w:ins" || nome == "w:smartTag" || nome == "w:customXml" || nome == "w:dir" || nome == "w:bdo";
    }

    // `seguinte` returns the next sibling, or climbs out of run containers to the first ancestor
    // below the paragraph that has one. For example, after the last w:r inside a w:ins, it moves
    // to the element following the w:ins.
    void leInlines(const pugi::xml_node& paragrafo, QTextCursor& c)
    {
        auto seguinte = [&](pugi::xml_node n) {
            for (; n != paragrafo; n = n.parent())
                if (auto irmao = n.next_sibling())
                    return irmao;
            return pugi::xml_node();
        };
        for (auto n = paragrafo.first_child(); n;) {
            const std::string_view nome = n.name();
            if (n.type() != pugi::node_element || nome == "w:pPr" || MarcaSemLargura(n)) {
                // zero-width marks; an untouched paragraph keeps them as read
            } else if (ContemRuns(nome)) {
                // An empty container has no child to enter and is passed over through `seguinte`.
                if (auto filho = n.first_child()) {
                    n = filho;
                    continue;
                }
            } else if (nome == "w:r") {
                leRun(n, c);
            } else {
                // Other inline elements, such as hyperlinks and simple fields, are kept whole,
                // shown with the format of their first direct run.
                insereOpaco(c, XmlDe(n), n, FormatoDeRPr(n.child("w:r").child("w:rPr")));
            }
            n = seguinte(n);
        }
    }

    // Text children are gathered in `texto` and flushed with one insertText whenever a non-text
    // child interrupts, which keeps the document order.
    void leRun(const pugi::xml_node& r, QTextCursor& c)
    {
        const pugi::xml_node rPr = r.child("w:rPr");
        const QString rPrXml = XmlDe(rPr);
        QTextCharFormat fmt = FormatoDeRPr(rPr);
        fmt.setProperty(Prop::RPr, rPrXml);
        QString texto;
        auto descarrega = [&] {
            if (!texto.isEmpty())
                c.insertText(texto, fmt);
            texto.clear();
        };
        auto runDe = [&](const pugi::xml_node& filho) {
            // Wraps one child in a run carrying the same rPr, so that the child can be written
            // back on its own.
            return QStringLiteral("<w:r>") + rPrXml + XmlDe(filho) + QStringLiteral("</w:r>");
        };
        for (auto n = r.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            const std::string_view nome = n.name();
            // w:lastRenderedPageBreak only records where a page ended when the file was saved.
            if (nome == "w:rPr" || nome == "w:lastRenderedPageBreak")
                continue;
            if (nome == "w:t") {
                texto += QString::fromUtf8(n.text().get());
            } else if (nome == "w:tab") {
                texto += '\t';
            } else if (nome == "w:cr" || (nome == "w:br" && !n.attribute("w:type"))
                || (nome == "w:br" && std::string_view(n.attribute("w:type").value()) == "textWrapping")) {
                texto += QChar::LineSeparator;
            } else if (nome == "w:noBreakHyphen") {
                // U+2011 is the non-breaking hyphen.
                texto += QChar(0x2011);
            } else if (nome == "w:softHyphen") {
                texto += QChar::SoftHyphen;
            } else if (nome == "w:drawing") {
                descarrega();
                leDesenho(n, runDe(n), c, fmt);
            } else {
                descarrega();
                QTextCharFormat f = fmt;
                if (nome == "w:br" && std::string_view(n.attribute("w:type").value()) == "page")
                    f.setProperty(Prop::QuebraPagina, true);
                insereOpaco(c, runDe(n), n, f);
            }
        }
        descarrega();
    }

    // Uses the first a:blip in the drawing. If there is none, or its key is not in the store, the
    // drawing is kept as opaque XML.
    void leDesenho(const pugi::xml_node& desenho, const QString& xml, QTextCursor& c, const QTextCharFormat& fmt)
    {
        static const pugi::xpath_query consultaBlip(".//a:blip");
        static const pugi::xpath_query consultaExtensao(".//wp:extent");
        const auto blip = consultaBlip.evaluate_node(desenho).node();
        const QString id = QString::fromUtf8(blip.attribute("r:embed").value());
        const QString chave = m_chaves.value(id);
        if (!blip || !ArmazemMidia::Contem(chave)) {
            insereOpaco(c, xml, desenho, fmt);
            return;
        }
        QTextImageFormat img;
        img.merge(fmt);
        img.setName(chave);
        const auto extensao = consultaExtensao.evaluate_node(desenho).node();
        // At most Word's 22 inches each way; a size that is not one leaves the picture's own.
        const double emuPorPixel = 9525.0, maximo = 22 * 96.0;
        const double largura = extensao.attribute("cx").as_double() / emuPorPixel;
        const double altura = extensao.attribute("cy").as_double() / emuPorPixel;
        // A zero, negative or NaN size leaves the picture's own size.
        if (largura > 0 && !std::isnan(largura))
            img.setWidth(std::min(largura, maximo));
        if (altura > 0 && !std::isnan(altura))
            img.setHeight(std::min(altura, maximo));
        img.setProperty(Prop::XmlObjeto, xml);
        img.setProperty(Prop::Relacoes, relacoes(desenho));
        c.insertImage(img);
    }

    // Builds a QTextTable whose width is the larger of the grid's column count and the widest row
    // (gridBefore plus spans), capped at 63. For example, a 3-column grid with a row of gridBefore
    // 1 and spans 2 and 2 gives 5 columns.
    void leTabela(const pugi::xml_node& tbl, QTextCursor& c, bool& livre)
    {
        std::vector<pugi::xml_node> linhas;
        for (auto tr : tbl.children("w:tr"))
            linhas.push_back(tr);
        const auto grade = tbl.child("w:tblGrid");
        std::vector<int> larguras;
        for (auto g : grade.children("w:gridCol"))
            larguras.push_back(g.attribute("w:w").as_int());
        int colunas = int(larguras.size());
        for (auto tr : linhas) {
            int n = GradeAntes(tr);
            for (auto tc : tr.children("w:tc"))
                n = std::min(kMaximoColunas, n + Extensao(tc));
            colunas = std::max(colunas, n);
        }
        // Word's limits: a damaged file cannot ask for a million columns or endless nesting.
        colunas = std::min(colunas, kMaximoColunas);
        // A table with no rows, no columns or too deep a nesting is kept as one opaque block.
        if (linhas.empty() || colunas == 0 || m_profundidade >= kMaximoAninhamento) {
            leOpacoCorpo(tbl, c, livre);
            return;
        }
        // Rows × columns is counted across every table of the part, nested ones included, before
        // the table is built; for example, 1000 rows of 63 columns add 63000.
        m_celulas += qint64(linhas.size()) * colunas;
        if (m_celulas > kMaximoCelulas)
            throw ErroArquivo(m_arquivo,
                QStringLiteral("as tabelas passam de %1 células; o arquivo foi recusado")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kMaximoCelulas)));
        ++m_profundidade;
        const auto tblPr = tbl.child("w:tblPr");
        QTextTableFormat tf;
        tf.setProperty(Prop::TblPr, XmlDe(tblPr));
        tf.setProperty(Prop::TblGrid, XmlDe(grade));
        // The table gets a 1-pixel border only if it names borders or a style.
        const bool bordas = tblPr.child("w:tblBorders") || tblPr.child("w:tblStyle");
        tf.setBorder(bordas ? 1 : 0);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(2);
        // Widths are applied only when the grid covers every column. 1440 twips per inch over 96
        // dpi gives 15 twips per pixel, so 2880 becomes 192 px.
        if (int(larguras.size()) == colunas) {
            QList<QTextLength> restricoes;
            for (int w : larguras)
                restricoes << QTextLength(QTextLength::FixedLength, w / 15.0);
            tf.setColumnWidthConstraints(restricoes);
        }
        marcasAntes(tf);
        QTextTable* tabela = c.insertTable(int(linhas.size()), colunas, tf);

        // Owner cell of each merged region: (row, column) -> spans.
        std::map<std::pair<int, int>, std::pair<int, int>> donos;
        // The tcPr XML of each vertically continuing cell, listed under the cell that owns it.
        std::map<std::pair<int, int>, QStringList> continuacoes;
        // For each grid column, the row of the cell that last started there; -1 until one has.
        std::vector<int> donoDaColuna(colunas, -1);
        for (int r = 0; r < int(linhas.size()); ++r) {
            const auto trPr = linhas[r].child("w:trPr");
            const QString trPrXml = XmlDe(trPr);
            int k = GradeAntes(linhas[r]);
            // QTextTable has no row format, so each cell of the row carries its trPr.
            for (int j = 0; j < colunas; ++j) {
                QTextTableCellFormat cf = tabela->cellAt(r, j).format().toTableCellFormat();
                cf.setProperty(Prop::TrPr, trPrXml);
                tabela->cellAt(r, j).setFormat(cf);
            }
            // `k` is the grid column of the cell; cells starting beyond the last column are
            // dropped.
            for (auto tc : linhas[r].children("w:tc")) {
                if (k >= colunas)
                    break;
                const auto tcPr = tc.child("w:tcPr");
                const int span = std::min(colunas - k, Extensao(tc));
                const auto vMerge = tcPr.child("w:vMerge");
                // A vMerge without val="restart" continues the region above; a missing val counts
                // as a continuation.
                const bool continua = vMerge && std::string_view(vMerge.attribute("w:val").value()) != "restart";
                // A continuation only stretches its owner's row span: with the owner on row 2 and
                // a continuation on row 4, the span becomes 3. The continuing cell's content is
                // not read. A continuation with no owner above it starts a new cell.
                if (continua && donoDaColuna[k] >= 0) {
                    auto& spans = donos[{donoDaColuna[k], k}];
                    spans.first = r - donoDaColuna[k] + 1;
                    continuacoes[{donoDaColuna[k], k}] << XmlDe(tcPr);
                    k += span;
                    continue;
                }
                for (int j = k; j < k + span; ++j)
                    donoDaColuna[j] = r;
                donos[{r, k}] = {1, span};
                QTextTableCell celula = tabela->cellAt(r, k);
                QTextTableCellFormat cf = celula.format().toTableCellFormat();
                cf.setProperty(Prop::TcPr, XmlDe(tcPr));
                const QString fundo = QString::fromUtf8(tcPr.child("w:shd").attribute("w:fill").value());
                // Only a six-hex-digit fill becomes a background; "auto" and other values are left
                // out.
                if (fundo.size() == 6)
                    cf.setBackground(QColor('#' + fundo));
                celula.setFormat(cf);
                QTextCursor cc = celula.firstCursorPosition();
                bool livreCelula = true;
                // Cell content uses its own `livre` flag, and a table inside it recurses through
                // leConteudo into leTabela.
                leConteudo(tc, cc, livreCelula, false);
                k += span;
            }
        }
        // The continuation tcPr lists are stored on the owner cells before the regions are merged.
        for (const auto& [pos, lista] : continuacoes) {
            QTextTableCell dono = tabela->cellAt(pos.first, pos.second);
            QTextTableCellFormat cf = dono.format().toTableCellFormat();
            cf.setProperty(Prop::TcPrContinuacao, lista);
            dono.setFormat(cf);
        }
        // Merges are applied after all rows are filled, and only for regions larger than one cell.
        for (const auto& [pos, spans] : donos)
            if (spans.first > 1 || spans.second > 1)
                tabela->mergeCells(pos.first, pos.second, spans.first, spans.second);
        // Moves the cursor to the block after the table. `livre` lets the next paragraph use that
        // block rather than add another.
        c.setPosition(tabela->lastPosition() + 1);
        livre = true;
        --m_profundidade;
    }

    QTextDocument* m_doc;
    const QHash<QString, QString>& m_chaves;
    QString* m_sectPr;
    QString m_arquivo;
    QString m_marcasPendentes;
    int m_profundidade = 0;
    qint64 m_celulas = 0;
};

// Reads the page size and margins from the body's section properties. Missing attributes keep
// ConfiguracaoPagina's defaults, and with neither w:pgSz nor w:pgMar, lido.pagina is left as it
// was.
void LePagina(DocxLido& lido)
{
    pugi::xml_document x;
    if (!CarregaFragmento(x, lido.pacote.sectPr))
        return;
    const auto s = x.first_child();
    ConfiguracaoPagina p;
    const auto sz = s.child("w:pgSz");
    const auto mg = s.child("w:pgMar");
    if (!sz && !mg)
        return;
    p.largura = sz.attribute("w:w").as_int(p.largura);
    p.altura = sz.attribute("w:h").as_int(p.altura);
    p.margemEsquerda = mg.attribute("w:left").as_int(p.margemEsquerda);
    // The top and bottom margins may be negative in the file; their absolute value is kept.
    p.margemSuperior = std::abs(mg.attribute("w:top").as_int(p.margemSuperior));
    p.margemDireita = mg.attribute("w:right").as_int(p.margemDireita);
    p.margemInferior = std::abs(mg.attribute("w:bottom").as_int(p.margemInferior));
    lido.pagina = p;
}

// Relationships of a part: their content keys (media registered in the store) and the list.
// Only pictures are read; a picture that many relationships name is registered once.
void LeRelacoes(const PacoteDocx& pacote, const QString& parte, const QString& arquivo, std::vector<RelacaoDocx>* lista,
    QHash<QString, QString>& chaves)
{
    // "word/document.xml" gives "word/_rels/document.xml.rels"; a part with no slash gets
    // "_rels/<part>.rels".
    const int barra = parte.lastIndexOf('/');
    const QString pasta = parte.left(barra + 1);
    const QString nomeRels = pasta + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
    const QByteArray* rels = pacote.membro(nomeRels);
    if (!rels)
        return;
    const auto x = CarregaXml(*rels, arquivo, nomeRels);
    // When a member name appears more than once, the first member with that name is the one used.
    QHash<QString, const MembroZip*> membros;
    for (const MembroZip& m : pacote.membros)
        if (!membros.contains(m.nome))
            membros.insert(m.nome, &m);
    QHash<QString, QString> imagens; // target -> key
    for (auto r : x.child("Relationships").children("Relationship")) {
        RelacaoDocx rel;
        rel.id = QString::fromUtf8(r.attribute("Id").value());
        rel.tipo = QString::fromUtf8(r.attribute("Type").value());
        rel.alvo = QString::fromUtf8(r.attribute("Target").value());
        rel.externa = std::string_view(r.attribute("TargetMode").value()) == "External";
        QString chave;
        if (rel.externa) {
            // An external target gets a key made of its type and target, not a media key.
            chave = QStringLiteral("ext|") + rel.tipo + '|' + rel.alvo;
        } else {
            const QString alvo = ResolveAlvo(pasta, rel.alvo);
            if (rel.tipo == TipoRelacao::Imagem) {
                auto imagem = imagens.find(alvo);
                if (imagem == imagens.end()) {
                    const MembroZip* m = membros.value(alvo);
                    // A missing member, or a picture the store does not register, leaves an empty
                    // key, which falls through to the "parte|" key below.
                    imagem = imagens.insert(
                        alvo, m ? ArmazemMidia::Registra(pacote.lido.infla(*m), QFileInfo(alvo).suffix()) : QString());
                }
                chave = *imagem;
            }
            if (chave.isEmpty())
                chave = QStringLiteral("parte|") + rel.tipo + '|' + alvo;
        }
        // A repeated Id replaces the earlier key in `chaves`, but the list keeps both entries.
        chaves.insert(rel.id, chave);
        if (lista)
            lista->push_back(rel);
    }
}

// The default font of the document's styles (for display and printing).
void AplicaFontePadrao(QTextDocument& doc, const PacoteDocx& pacote, const QString& arquivo)
{
    // Only the first internal styles relationship is used; if its part is missing, the font is
    // left unchanged.
    for (const auto& r : pacote.relacoes) {
        if (r.tipo != TipoRelacao::Estilos || r.externa)
            continue;
        const QString pasta = pacote.parteDocumento.left(pacote.parteDocumento.lastIndexOf('/') + 1);
        const QString parte = ResolveAlvo(pasta, r.alvo);
        const QByteArray* dados = pacote.membro(parte);
        if (!dados)
            return;
        const auto x = CarregaXml(*dados, arquivo, parte);
        const auto rPr = x.child("w:styles").child("w:docDefaults").child("w:rPrDefault").child("w:rPr");
        const QTextCharFormat f = FormatoDeRPr(rPr);
        QFont fonte = doc.defaultFont();
        if (!f.fontFamilies().toStringList().isEmpty())
            fonte.setFamilies(f.fontFamilies().toStringList());
        // The size defaults to 10 points when the styles give none; the families change only if
        // some are given.
        fonte.setPointSizeF(f.fontPointSize() > 0 ? f.fontPointSize() : 10.0);
        doc.setDefaultFont(fonte);
        return;
    }
}

} // namespace

// Undo is off while the document is built, so the loaded text starts with no undo history.
DocxLido LeDocx(const QByteArray& bytes, const QString& arquivo)
{
    DocxLido lido;
    lido.documento = std::make_unique<DocumentoTexto>();
    lido.documento->setUndoRedoEnabled(false);
    PacoteDocx& pacote = lido.pacote;
    pacote.lido = ZipLido(bytes, arquivo);
    pacote.membros = pacote.lido.membros();

    if (const QByteArray* rels = pacote.membro(QStringLiteral("_rels/.rels"))) {
        const auto x = CarregaXml(*rels, arquivo, QStringLiteral("_rels/.rels"));
        // If several relationships name the main document, the last one wins; with no _rels/.rels,
        // parteDocumento keeps whatever PacoteDocx starts with.
        for (auto r : x.child("Relationships").children("Relationship"))
            if (QString::fromUtf8(r.attribute("Type").value()) == TipoRelacao::Documento)
                pacote.parteDocumento = ResolveAlvo(QString(), QString::fromUtf8(r.attribute("Target").value()));
    }
    const QByteArray* principal = pacote.membro(pacote.parteDocumento);
    if (!principal)
        throw ErroArquivo(
            arquivo, QStringLiteral("não contém o documento principal \"%1\"").arg(pacote.parteDocumento));

    // The relationship keys must exist before the body is read, since Leitor stores them with each
    // element.
    LeRelacoes(pacote, pacote.parteDocumento, arquivo, &pacote.relacoes, pacote.chaveRelacao);

    const auto x = CarregaXml(*principal, arquivo, pacote.parteDocumento);
    const auto raiz = x.document_element();
    const auto corpo = raiz.child("w:body");
    if (!corpo)
        throw ErroArquivo(
            arquivo, QStringLiteral("a parte \"%1\" não tem o corpo do documento (w:body)").arg(pacote.parteDocumento));
    // The root's attributes, such as its namespace declarations, are kept for the package.
    for (auto a : raiz.attributes())
        pacote.atributosRaiz.emplace_back(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
    Leitor(lido.documento.get(), pacote.chaveRelacao, &pacote.sectPr, arquivo).leCorpo(corpo);
    // Runs after the body, because it parses the sectPr that Leitor saved.
    LePagina(lido);
    AplicaFontePadrao(*lido.documento, pacote, arquivo);
    lido.documento->setUndoRedoEnabled(true);
    return lido;
}

namespace
{

// Tests only the instruction's first word, in upper case: " page \* MERGEFORMAT " is PAGE.
// NUMPAGES and SECTIONPAGES both give the NUMPAGES mark.
bool CampoDePagina(const QString& instrucao, QString* marca)
{
    const QString i = instrucao.trimmed().section(' ', 0, 0).toUpper();
    if (i == QLatin1String("PAGE") || i == QLatin1String("NUMPAGES") || i == QLatin1String("SECTIONPAGES")) {
        *marca
            = i == QLatin1String("PAGE") ? QStringLiteral("\u0001PAGE\u0001") : QStringLiteral("\u0001NUMPAGES\u0001");
        return true;
    }
    return false;
}

// Inserts a new run before `antes`, holding a copy of the given rPr (if any) and the text.
void RunDeTexto(pugi::xml_node antes, const QString& texto, const pugi::xml_node& rPr)
{
    auto r = antes.parent().insert_child_before("w:r", antes);
    if (rPr)
        r.append_copy(rPr);
    r.append_child("w:t").text() = texto.toUtf8().constData();
}

// Page-number fields become marks that the printer replaces on each page. Fields and paragraphs
// go from the last, so that what is removed (a field in a field, a text box's paragraph in a field)
// was already visited.
void MarcaCamposDePagina(pugi::xml_node raiz)
{
    // sort(true) puts the nodes in reverse document order.
    auto campos = raiz.select_nodes(".//w:fldSimple");
    campos.sort(true);
    for (auto x : campos) {
        auto f = x.node();
        QString marca;
        if (CampoDePagina(QString::fromUtf8(f.attribute("w:instr").value()), &marca)) {
            RunDeTexto(f, marca, f.child("w:r").child("w:rPr"));
            f.parent().remove_child(f);
        }
    }
    auto paragrafos = raiz.select_nodes(".//w:p");
    paragrafos.sort(true);
    for (auto xp : paragrafos) {
        auto p = xp.node();
        std::vector<pugi::xml_node> campo;
        QString instrucao;
        bool dentro = false;
        // Only runs that are direct children of the paragraph are scanned, so a field spanning
        // paragraphs is not matched. A begin inside an open field restarts the collection.
        for (auto r = p.child("w:r"); r;) {
            // The next run is found before this one may be removed.
            auto seguinte = r.next_sibling("w:r");
            const std::string tipo = r.child("w:fldChar").attribute("w:fldCharType").value();
            if (tipo == "begin") {
                dentro = true;
                instrucao.clear();
                campo.clear();
            }
            if (dentro) {
                campo.push_back(r);
                instrucao += QString::fromUtf8(r.child("w:instrText").text().get());
            }
            if (tipo == "end" && dentro) {
                dentro = false;
                QString marca;
                if (CampoDePagina(instrucao, &marca)) {
                    // The mark goes in front of the field's first run, and then every run from
                    // begin to end (instruction and shown result) is removed.
                    RunDeTexto(campo.front(), marca, campo.front().child("w:rPr"));
                    for (auto n : campo)
                        p.remove_child(n);
                }
            }
            r = seguinte;
        }
    }
}

} // namespace

// Returns nullptr when the part is missing. The part name stands in for the file name in errors,
// the relationship list is not kept and no section properties are taken; the root element, such as
// w:hdr, is read as the body.
std::unique_ptr<DocumentoTexto> LeParteTexto(const PacoteDocx& pacote, const QString& parte)
{
    const QByteArray* dados = pacote.membro(parte);
    if (!dados)
        return nullptr;
    QHash<QString, QString> chaves;
    LeRelacoes(pacote, parte, parte, nullptr, chaves);
    auto x = CarregaXml(*dados, parte, parte);
    auto raiz = x.document_element();
    // Fields become plain-text marks before the walk, so they are read as ordinary runs.
    MarcaCamposDePagina(raiz);
    auto doc = std::make_unique<DocumentoTexto>();
    doc->setUndoRedoEnabled(false);
    Leitor(doc.get(), chaves, nullptr, parte).leCorpo(raiz);
    return doc;
}
