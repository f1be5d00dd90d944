/*
 * Tests loading Word packages into ControleTexto, editing them and saving them back, checking the
 * result by unzipping it and parsing word/document.xml with pugixml. Membros unzips a package into
 * a map of members, and Corpo parses the body from it. VerificaRegrasDeValidade then checks the
 * structural rules after each save. Inputs come either from fixture folders through DocxDePasta or
 * from packages built in memory. GravaZip builds small ones; ZipGerado streams large members
 * through a libzip callback, DeclaraTamanho rewrites their declared sizes, and LimitesDeTeste
 * lowers the inflate limits for one test. A load that fails must throw ErroArquivo naming the file
 * and must leave the text that was there before.
 */
#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/docx_leitor.h"
#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/zip_memoria.h"
#include "tests/richtext/docx_de_pasta.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTextTable>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <zip.h>

namespace
{

// Unzips a whole package into a name-ordered map of member bytes; if a name occurs twice, the
// later data overwrites the earlier. Each call unzips the package again, so callers that need
// several members pay that cost each time.
std::map<QString, QByteArray> Membros(const QByteArray& docx)
{
    std::map<QString, QByteArray> m;
    for (auto& [nome, dados] : LeZip(docx, QStringLiteral("saida.docx")))
        m[nome] = dados;
    return m;
}

// The XML with insignificant whitespace and the declaration dropped, as one text.
std::string XmlCanonico(const QByteArray& xml)
{
    pugi::xml_document d;
    EXPECT_TRUE(d.load_buffer(xml.constData(), xml.size()));
    std::ostringstream s;
    // format_raw adds no indentation or newlines, so the round-trip test compares two parts only
    // by their element and text content.
    d.save(s, "", pugi::format_raw | pugi::format_no_declaration);
    return s.str();
}

// Parses word/document.xml and points `corpo` at its w:body. The node handle lives inside the
// returned document, which is why every caller keeps the result in a local `d` for as long as it
// uses the node. `.at` throws std::out_of_range when the package has no main part, and the handle
// is empty when there is no w:document/w:body.
pugi::xml_document Corpo(const QByteArray& docx, pugi::xml_node* corpo)
{
    pugi::xml_document d;
    const QByteArray xml = Membros(docx).at(QStringLiteral("word/document.xml"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(d.load_buffer(xml.constData(), xml.size()));
    *corpo = d.child("w:document").child("w:body");
    return d;
}

// The rules that let Word and LibreOffice open the file without repair.
void VerificaRegrasDeValidade(const QByteArray& docx)
{
    pugi::xml_node corpo;
    const auto d = Corpo(docx, &corpo);
    ASSERT_TRUE(corpo);
    // The body's section properties must be its last child, and the count below rules out a second
    // w:sectPr among the direct children.
    EXPECT_STREQ(corpo.last_child().name(), "w:sectPr");
    int secoes = 0;
    for ([[maybe_unused]] auto s : corpo.children("w:sectPr"))
        ++secoes;
    EXPECT_EQ(secoes, 1);
    // `.//w:tc` also reaches cells of nested tables, so each cell at any depth must end in a
    // paragraph.
    for (auto x : corpo.select_nodes(".//w:tc")) {
        auto ultimo = x.node().last_child();
        EXPECT_STREQ(ultimo.name(), "w:p") << "célula sem parágrafo no fim";
    }
    // as_int gives 0 for a missing id, so two drawings without an id also count as a repeat.
    std::set<int> ids;
    for (auto x : corpo.select_nodes(".//wp:docPr"))
        EXPECT_TRUE(ids.insert(x.node().attribute("id").as_int()).second)
            << "wp:docPr id repetido " << x.node().attribute("id").as_int();
    // insert(...).second is false for a name already seen, which flags a duplicate bookmark.
    std::set<std::string> marcas;
    for (auto x : corpo.select_nodes(".//w:bookmarkStart"))
        EXPECT_TRUE(marcas.insert(x.node().attribute("w:name").value()).second)
            << "marcador repetido " << x.node().attribute("w:name").value();
    // Every relationship the body names exists.
    const QByteArray rels = Membros(docx).at(QStringLiteral("word/_rels/document.xml.rels"));
    pugi::xml_document r;
    ASSERT_TRUE(r.load_buffer(rels.constData(), rels.size()));
    std::set<std::string> existentes;
    for (auto rel : r.child("Relationships").children("Relationship"))
        existentes.insert(rel.attribute("Id").value());
    // pugixml does not resolve namespaces: `r:embed` and `r:id` match those literal prefixed
    // names, so only references written with the r: prefix are checked against the relationship
    // ids.
    for (auto x : corpo.select_nodes(".//@r:embed | .//@r:id"))
        EXPECT_TRUE(existentes.count(x.attribute().value())) << x.attribute().value();
}

// Fixture folders under richtext, each assembled into a docx by DocxDePasta for the round-trip
// test.
const char* const kFixtures[] = {"timbrado", "tabela_mesclada_numerada", "titulos_numerados"};

} // namespace

// Loading and saving with no edit must keep every part. document.xml must be equal once
// canonicalised, every other part byte for byte, and the part count must be unchanged, so no part
// is added either.
TEST(Docx, AbrirEGravarSemEdicaoMantemPartesESecao)
{
    for (const char* nome : kFixtures) {
        const QByteArray original = DocxDePasta(Fixture(QStringLiteral("richtext/") + nome));
        ControleTexto tx;
        tx.loadBytes(original, FormatoDocumento::Docx, false, QString::fromLatin1(nome));
        const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
        const auto antes = Membros(original);
        const auto depois = Membros(salvo);
        for (const auto& [parte, dados] : antes) {
            ASSERT_TRUE(depois.count(parte)) << nome << ": faltou " << parte.toStdString();
            if (parte == QLatin1String("word/document.xml"))
                EXPECT_EQ(XmlCanonico(depois.at(parte)), XmlCanonico(dados)) << nome;
            else
                EXPECT_EQ(depois.at(parte), dados) << nome << ": " << parte.toStdString();
        }
        EXPECT_EQ(depois.size(), antes.size()) << nome;
        VerificaRegrasDeValidade(salvo);
    }
}

TEST(Docx, LePaginaTextoMarcadorDivididoETabelaMesclada)
{
    ControleTexto tx;
    tx.loadBytes(DocxDePasta(Fixture("richtext/timbrado")), FormatoDocumento::Docx, false, "timbrado.docx");
    // The six page values read from the fixture's section; the landscape fixture below is checked
    // only on its largura.
    EXPECT_EQ(tx.pagina(), (ConfiguracaoPagina {11906, 16838, 1701, 1701, 1134, 1134}));
    // The marker split into two runs (with proofing marks between) is one text.
    EXPECT_GE(tx.find(QStringLiteral("{$municipio}"), 0), 0);
    EXPECT_TRUE(tx.text().startsWith(QStringLiteral("MEMORIAL DESCRITIVO\nImóvel situado")));

    ControleTexto t2;
    t2.loadBytes(DocxDePasta(Fixture("richtext/tabela_mesclada_numerada")), FormatoDocumento::Docx, false, "t.docx");
    EXPECT_EQ(t2.pagina().largura, 16838); // landscape
    ASSERT_GE(t2.find(QStringLiteral("{$TB1}"), 0), 0);
    // After find, the input position is inside the found marker's table; 0 means no table, hence
    // the ASSERT before the id is used.
    const int id = t2.tableAtInputPos();
    ASSERT_NE(id, 0);
    EXPECT_EQ(t2.tableRows(id), 3);
    EXPECT_EQ(t2.tableColumns(id), 3);
    // The merged cells show as one cell at row 0, column 1 spanning two columns and one at row 1,
    // column 0 spanning two rows of the 3 × 3 grid.
    QTextTable* t = t2.tabelaPorId(id);
    EXPECT_EQ(t->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(t->cellAt(1, 0).rowSpan(), 2);
}

TEST(Docx, TextoPreenchidoMantemFormatacaoDaOrigem)
{
    ControleTexto tx;
    tx.loadBytes(DocxDePasta(Fixture("richtext/timbrado")), FormatoDocumento::Docx, false, "timbrado.docx");
    // find selects the marker and setSelText replaces the selection, so each find/setSelText pair
    // fills one placeholder.
    tx.find(QStringLiteral("{$municipio}"), 0);
    tx.setSelText(QStringLiteral("Ribeirão Preto"));
    tx.find(QStringLiteral("{$proprietario}"), 0);
    // The value mixes XML special characters with U+0001 and U+000B; the check on the third
    // paragraph expects the control characters dropped and the rest read back as plain text.
    tx.setSelText(QStringLiteral("José & Filhos <Ltda> \x01\x0B"));
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    VerificaRegrasDeValidade(salvo);
    pugi::xml_node corpo;
    const auto d = Corpo(salvo, &corpo);
    // Paragraphs in body order: the first is untouched, the second has the municipality filled and
    // the third the owner.
    auto paragrafos = corpo.children("w:p");
    auto it = paragrafos.begin();
    EXPECT_EQ(it->attribute("w14:paraId").value(), std::string("1A2B3C4D")); // untouched: as read
    ++it;
    // Changed paragraph: its properties and the marker's bold run properties are reused.
    EXPECT_EQ(XmlDe(it->child("w:pPr")), QStringLiteral("<w:pPr><w:jc w:val=\"both\"/></w:pPr>"));
    // Bold is looked for on the run whose whole w:t is the filled value, showing that the marker's
    // w:rPr was copied onto the new run.
    bool negrito = false;
    for (auto r : it->children("w:r"))
        if (std::string(r.child("w:t").text().get()) == "Ribeirão Preto")
            negrito = bool(r.child("w:rPr").child("w:b"));
    EXPECT_TRUE(negrito);
    // The proofing marks that split the marker are gone from the rewritten paragraph.
    EXPECT_FALSE(it->child("w:proofErr"));
    ++it;
    // select_node returns the first w:t in document order, so the label and the filled value must
    // sit in one run.
    const std::string texto = it->select_node(".//w:t").node().text().get();
    EXPECT_EQ(texto, "Proprietário: José & Filhos <Ltda> ");
    EXPECT_TRUE(it->select_node(".//w:rFonts[@w:ascii='Times New Roman']"));
}

TEST(Docx, BlocoRepetidoComImagensGeraIdsDeDesenhoUnicos)
{
    ControleTexto tx;
    tx.loadBytes(DocxDePasta(Fixture("richtext/tabela_mesclada_numerada")), FormatoDocumento::Docx, false, "t.docx");
    // Selecting from 0 to -1 covers the whole document, which saveToBuffer then copies.
    tx.select(0, -1);
    const BufferTexto tudo = tx.saveToBuffer(false);
    // Both copies are inserted at this position near the end, so the document holds three copies
    // of its content.
    tx.setSelStart(tx.length() - 1);
    tx.loadFromBuffer(tudo, true);
    tx.loadFromBuffer(tudo, true);
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    VerificaRegrasDeValidade(salvo);
    pugi::xml_node corpo;
    const auto d = Corpo(salvo, &corpo);
    // From these counts, the fixture holds 1 table, 2 gridSpan, 3 drawings and 1 vertical-merge
    // start. Nine docPr that passed the uniqueness check mean the inserted copies got new drawing
    // ids.
    EXPECT_EQ(corpo.select_nodes(".//w:tbl").size(), 3u);
    EXPECT_EQ(corpo.select_nodes(".//w:gridSpan").size(), 6u);
    EXPECT_EQ(corpo.select_nodes(".//wp:docPr").size(), 9u);
    EXPECT_EQ(corpo.select_nodes(".//w:vMerge[@w:val='restart']").size(), 3u);
}

TEST(Docx, ImagemInseridaVaiParaMidiaComRelacao)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("Croqui: "));
    // Position 8 is right after the eight characters of "Croqui: ", so the picture follows the
    // text.
    tx.setSelStart(8);
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    tx.insertImage(img, 1440, 720);
    // A table made by the editor is added too, so the validity checks also cover cells the program
    // creates.
    tx.tableInsert(2, 2, 1);
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    VerificaRegrasDeValidade(salvo);
    const auto m = Membros(salvo);
    int midias = 0;
    for (const auto& [nome, dados] : m)
        if (nome.startsWith(QLatin1String("word/media/")))
            ++midias;
    EXPECT_EQ(midias, 1);
    // The content types register the png extension, matching the single media part.
    EXPECT_TRUE(m.at(QStringLiteral("[Content_Types].xml")).contains("Extension=\"png\""));
    pugi::xml_node corpo;
    const auto d = Corpo(salvo, &corpo);
    // 96 × 9525 = 914,400 EMU, one inch in DrawingML at 96 pixels per inch, the width the test
    // expects from the 1440 passed to insertImage.
    EXPECT_EQ(corpo.select_node(".//wp:extent").node().attribute("cx").as_llong(), 96 * 9525);
    // And it reads back.
    ControleTexto de;
    de.loadBytes(salvo, FormatoDocumento::Docx, false, "x.docx");
    // U+FFFC is the object replacement character Qt's text document uses for an inline image, so
    // the picture is read back right after the text.
    EXPECT_TRUE(de.text().startsWith(QStringLiteral("Croqui: \uFFFC")));
}

TEST(Docx, PaginaAlteradaVaiParaASecao)
{
    ControleTexto tx;
    tx.loadBytes(DocxDePasta(Fixture("richtext/timbrado")), FormatoDocumento::Docx, false, "timbrado.docx");
    // The check below finds this setting as w:pgMar w:left on the section.
    tx.setDocumentSetting(2, 1000);
    pugi::xml_node corpo;
    const auto d = Corpo(tx.saveBytes(FormatoDocumento::Docx), &corpo);
    const auto sect = corpo.child("w:sectPr");
    EXPECT_EQ(sect.child("w:pgMar").attribute("w:left").as_int(), 1000);
    // Only the margin changes: the section read keeps its header reference and its child order,
    // with w:headerReference still first.
    EXPECT_TRUE(sect.child("w:headerReference")); // the rest stays
    EXPECT_STREQ(sect.first_child().name(), "w:headerReference");
}

// Each broken package must throw ErroArquivo carrying the name given to loadBytes and a problem
// text containing the case's fragment.
TEST(Docx, ArquivoRuimDaMensagemComArquivoEParte)
{
    struct Caso {
        QByteArray bytes;
        const char* trecho;
    };
    // Three minimal packages: one with no main part, one with unterminated XML, and one whose
    // document has no w:body.
    const MembrosZip semDocumento {{QStringLiteral("_rels/.rels"), QByteArray("<Relationships/>")}};
    const MembrosZip xmlRuim {{QStringLiteral("word/document.xml"), QByteArray("<w:document><w:body><w:p>")}};
    const MembrosZip semCorpo {{QStringLiteral("word/document.xml"), QByteArray("<w:document/>")}};
    // Each case fails at a different stage: not a zip, missing main part, XML that does not parse,
    // and missing body.
    const Caso casos[] = {
        {QByteArray("isto não é zip"), "zip"},
        {GravaZip(semDocumento), "word/document.xml"},
        {GravaZip(xmlRuim), "XML inválido na parte \"word/document.xml\""},
        {GravaZip(semCorpo), "w:body"},
    };
    for (const auto& c : casos) {
        ControleTexto tx;
        tx.setText(QStringLiteral("antes"));
        try {
            tx.loadBytes(c.bytes, FormatoDocumento::Docx, false, QStringLiteral("modelo.docx"));
            // Reached only when loadBytes returned normally, which is itself the failure.
            ADD_FAILURE() << "sem erro: " << c.trecho;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), QStringLiteral("modelo.docx"));
            EXPECT_TRUE(e.problema().contains(QString::fromUtf8(c.trecho))) << e.problema().toStdString();
        }
        // The failed load leaves the text set before it in place.
        EXPECT_EQ(tx.text(), QStringLiteral("antes"));
    }
}

// A damaged table must load and save without crashing. Its cells span 2147483647 columns and
// continue a vertical merge that never started, and its row starts at gridBefore -5. Twenty tables
// nested in each other's cells must survive too.
TEST(Docx, TabelaDanificadaEAninhadaNaoDerruba)
{
    const QString celulaRuim = "<w:tc><w:tcPr><w:gridSpan "
                               "w:val=\"2147483647\"/><w:vMerge/></w:tcPr><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc>";
    QString corpo
        = "<w:tbl><w:tr><w:trPr><w:gridBefore w:val=\"-5\"/></w:trPr>" + celulaRuim + celulaRuim + "</w:tr></w:tbl>";
    QString aninhada = "<w:p><w:r><w:t>fundo</w:t></w:r></w:p>";
    // Each pass wraps the previous content in a one-cell table followed by an empty paragraph, so
    // "fundo" ends up 20 tables deep.
    for (int i = 0; i < 20; ++i)
        aninhada = "<w:tbl><w:tr><w:tc>" + aninhada + "</w:tc></w:tr></w:tbl><w:p/>";
    corpo += aninhada;
    const QByteArray xml = ("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                            "<w:body>"
        + corpo + "</w:body></w:document>")
                               .toUtf8();
    ControleTexto tx;
    // The package holds only word/document.xml: no content types, no relationships and no section
    // properties.
    tx.loadBytes(GravaZip({{QStringLiteral("word/document.xml"), xml}}), FormatoDocumento::Docx, false, "d.docx");
    EXPECT_TRUE(tx.text().contains("a"));
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    pugi::xml_node corpoSalvo;
    const auto d = Corpo(salvo, &corpoSalvo);
    // The innermost text survives the save.
    EXPECT_TRUE(QString::fromStdString(XmlCanonico(Membros(salvo).at("word/document.xml"))).contains("fundo"));
    // The parts the package needs are written even when the file read lacked them.
    EXPECT_TRUE(Membros(salvo).count("[Content_Types].xml"));
    EXPECT_TRUE(Membros(salvo).count("_rels/.rels"));
}

// Filling a placeholder inside a numbered paragraph must keep its w:numPr, so the paragraph stays
// in list 2, and numbering.xml must come back byte for byte.
TEST(Docx, ParagrafoDeListaPreenchidoContinuaNaLista)
{
    ControleTexto tx;
    tx.loadBytes(DocxDePasta(Fixture("richtext/titulos_numerados")), FormatoDocumento::Docx, false, "t.docx");
    ASSERT_GE(tx.find(QStringLiteral("{$receptor}"), 0), 0);
    tx.setSelText(QStringLiteral("Trimble R8s"));
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    VerificaRegrasDeValidade(salvo);
    pugi::xml_node corpo;
    const auto d = Corpo(salvo, &corpo);
    // Matches a paragraph that has a run whose whole text equals this string, so the filled value
    // ends up inside a single run.
    const auto p = corpo.select_node(".//w:p[w:r/w:t='receptor GNSS Trimble R8s;']").node();
    ASSERT_TRUE(p);
    EXPECT_EQ(p.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").as_int(), 2);
    EXPECT_EQ(Membros(salvo).at("word/numbering.xml"),
        Membros(DocxDePasta(Fixture("richtext/titulos_numerados"))).at("word/numbering.xml"));
}

namespace
{

// A document whose body is `corpo`, with the main namespace declared.
QByteArray DocxDeCorpo(const QString& corpo)
{
    // The body is spliced in as text, so `corpo` must be well-formed and may use only the w:
    // prefix, the one namespace declared here.
    const QByteArray xml = ("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                            "<w:body>"
        + corpo + "</w:body></w:document>")
                               .toUtf8();
    return GravaZip({{QStringLiteral("word/document.xml"), xml}});
}

} // namespace

// Two hundred thousand nested run containers must be read and written without using stack in
// proportion to the depth.
TEST(Docx, InlinesAninhadosSemLimiteNaoEstouramAPilha)
{
    // 200,000 levels of the run containers Word writes around runs, a few KB once zipped.
    const char* const nomes[] = {"w:ins", "w:smartTag", "w:customXml", "w:dir", "w:bdo"};
    constexpr int kNiveis = 200000;
    QString abre, fecha;
    // The longest opening tag, "<w:customXml>", is 13 characters and its closing tag 14, so 14 and
    // 15 per level cover all the tags, with room for the single middle run.
    abre.reserve(kNiveis * 14);
    fecha.reserve(kNiveis * 15);
    for (int i = 0; i < kNiveis; ++i) {
        abre += QStringLiteral("<%1>").arg(QLatin1String(nomes[i % 5]));
        // "meio " sits inside half of the levels, "fundo" at the bottom and " fim" outside all of
        // them, giving the text "meio fundo fim".
        if (i == kNiveis / 2)
            abre += QStringLiteral("<w:r><w:t>meio </w:t></w:r>");
    }
    // Closing from the deepest level down with the same nomes[i % 5] keeps every tag paired with
    // its opener.
    for (int i = kNiveis - 1; i >= 0; --i)
        fecha += QStringLiteral("</%1>").arg(QLatin1String(nomes[i % 5]));
    const QByteArray docx = DocxDeCorpo(QStringLiteral("<w:p>") + abre + QStringLiteral("<w:r><w:t>fundo</w:t></w:r>")
        + fecha + QStringLiteral("<w:r><w:t> fim</w:t></w:r></w:p>"));
    // The repetitive markup compresses to under 64 KiB, so a small file unfolds into very deep
    // XML.
    EXPECT_LT(docx.size(), 64 * 1024);
    ControleTexto tx;
    tx.loadBytes(docx, FormatoDocumento::Docx, false, "aninhado.docx");
    EXPECT_EQ(tx.text(), QStringLiteral("meio fundo fim"));
    // Untouched, the paragraph goes back as read; edited, its runs are written.
    EXPECT_TRUE(Membros(tx.saveBytes(FormatoDocumento::Docx)).at("word/document.xml").contains("<w:bdo>"));
    // After an edit the paragraph is written from its runs; reading the save back must give the
    // edited text.
    tx.find(QStringLiteral("fundo"), 0);
    tx.setSelText(QStringLiteral("raso"));
    ControleTexto de;
    de.loadBytes(tx.saveBytes(FormatoDocumento::Docx), FormatoDocumento::Docx, false, "salvo.docx");
    EXPECT_EQ(de.text(), QStringLiteral("meio raso fim"));
}

TEST(Docx, ParagrafoDeMuitosRunsEMarcadoresDeMesmoNomeLidosEGravadosSemCustoQuadratico)
{
    // A few KB zipped each; placing the cursor after every run and finding a free bookmark name
    // from "_2" on each time took minutes.
    constexpr int kRuns = 40000;
    constexpr int kMarcas = 20000;
    const QString runs = QStringLiteral("<w:r><w:t>x</w:t></w:r>").repeated(kRuns);
    // One bookmark already named "a_3", then 20,000 more all named "a", so renaming must skip a
    // suffix that is already in use.
    const QString marcas = QStringLiteral("<w:bookmarkStart w:id=\"1\" w:name=\"a_3\"/>")
        + QStringLiteral("<w:bookmarkStart w:id=\"2\" w:name=\"a\"/>").repeated(kMarcas);
    QElapsedTimer relogio;
    relogio.start();
    ControleTexto tx;
    tx.loadBytes(DocxDeCorpo(QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p><w:p>") + marcas
                     + QStringLiteral("<w:r><w:t>fim</w:t></w:r></w:p>")),
        FormatoDocumento::Docx, false, "longo.docx");
    // The 40,000 one-character runs read as a single paragraph, followed by "\nfim".
    EXPECT_EQ(tx.text(), QString(kRuns, u'x') + QStringLiteral("\nfim"));
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    // Load plus save within 20 s, a limit that a per-run or per-name rescan would exceed.
    EXPECT_LT(relogio.elapsed(), 20000);
    // Every repeated name gets the first suffix not taken, the one read ("a_3") skipped.
    pugi::xml_node corpo;
    const auto d = Corpo(salvo, &corpo);
    std::vector<std::string> nomes;
    for (auto x : corpo.select_nodes(".//w:bookmarkStart"))
        nomes.emplace_back(x.node().attribute("w:name").value());
    ASSERT_EQ(nomes.size(), std::size_t(kMarcas + 1));
    EXPECT_EQ(std::set<std::string>(nomes.begin(), nomes.end()).size(), nomes.size());
    // Tracing the renaming: the first "a" keeps its name, and the next gets "_2". The one after
    // that skips "_3" and gets "_4", so the 19,999 renamed copies use suffixes 2 and 4 to 20,001,
    // and the last is "a_20001".
    EXPECT_EQ(nomes[1], "a");
    EXPECT_EQ(nomes[2], "a_2");
    EXPECT_EQ(nomes[3], "a_4");
    EXPECT_EQ(nomes.back(), "a_" + std::to_string(kMarcas + 1));
}

namespace
{

// A member streamed by libzip: `inicio`, then `tamanho` bytes of `enchimento`, then `fim`.
struct MembroGerado {
    // `nome` is passed to libzip as a C string; `posicao` is the read offset, kept between READ
    // calls.
    const char* nome;
    QByteArray inicio;
    qint64 tamanho = 0;
    QByteArray fim;
    char enchimento = ' ';
    qint64 posicao = 0;

    qint64 total() const { return inicio.size() + tamanho + fim.size(); }
};

// Source callback for libzip. OPEN rewinds to the start, and READ fills up to `tamanho` bytes from
// the three regions in order. STAT reports the total size, and SUPPORTS lists the five handled
// commands; any other command returns -1.
zip_int64_t Gera(void* estado, void* dados, zip_uint64_t tamanho, zip_source_cmd_t comando)
{
    auto* m = static_cast<MembroGerado*>(estado);
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        m->posicao = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto* saida = static_cast<char*>(dados);
        const qint64 fimEnchimento = m->inicio.size() + m->tamanho;
        qint64 n = 0;
        // One READ call may cross region boundaries. With a 10-byte inicio, tamanho 100 and a
        // 64-byte buffer at posicao 0, it copies 10 bytes of inicio and then 54 filler bytes; the
        // next call starts at 64 inside the filler.
        while (n < qint64(tamanho) && m->posicao < m->total()) {
            const qint64 p = m->posicao, resta = qint64(tamanho) - n;
            qint64 k;
            if (p < m->inicio.size()) {
                k = std::min(resta, m->inicio.size() - p);
                memcpy(saida + n, m->inicio.constData() + p, k);
            } else if (p < fimEnchimento) {
                k = std::min(resta, fimEnchimento - p);
                memset(saida + n, m->enchimento, k);
            } else {
                k = std::min(resta, m->total() - p);
                memcpy(saida + n, m->fim.constData() + (p - fimEnchimento), k);
            }
            n += k;
            m->posicao += k;
        }
        // Once posicao reaches total() the loop copies nothing and 0 is returned, which libzip
        // takes as end of data.
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(dados);
        zip_stat_init(st);
        st->size = zip_uint64_t(m->total());
        st->valid |= ZIP_STAT_SIZE;
        // Only the size is marked valid, so libzip learns the uncompressed length without reading
        // the data.
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, -1);
    default:
        return -1;
    }
}

// A zip of the given members, deflated as they stream: large members never sit in memory.
QByteArray ZipGerado(std::vector<MembroGerado> membros)
{
    // A growable buffer source becomes the archive's destination. zip_source_keep adds a reference
    // so the buffer outlives zip_close, which would otherwise free it, and the written bytes can
    // be read out afterwards.
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(destino);
    zip_t* z = zip_open_from_source(destino, ZIP_TRUNCATE, nullptr);
    for (auto& m : membros) {
        // Each source points at an element of `membros`, and libzip reads the data only when
        // zip_close writes the archive, so the vector must stay unchanged until then.
        const zip_int64_t i = zip_file_add(z, m.nome, zip_source_function(z, Gera, &m), 0);
        EXPECT_GE(i, 0) << m.nome;
        zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 1); // the fastest
    }
    EXPECT_EQ(zip_close(z), 0);
    QByteArray bytes;
    // Reads the finished archive back: seek to the end for its size, rewind, copy it all, then
    // drop the extra reference.
    zip_source_open(destino);
    zip_source_seek(destino, 0, SEEK_END);
    bytes.resize(zip_source_tell(destino));
    zip_source_seek(destino, 0, SEEK_SET);
    zip_source_read(destino, bytes.data(), bytes.size());
    zip_source_close(destino);
    zip_source_free(destino);
    return bytes;
}

// The uncompressed size the local and central headers of `nome` declare set to `tamanho`.
void DeclaraTamanho(QByteArray& zip, const QByteArray& nome, quint32 tamanho)
{
    // Zip header layout: a local header (PK\3\4) has the uncompressed size at offset 22 and the
    // name at 30, and a central directory entry (PK\1\2) has them at 24 and 46. Both are
    // rewritten, so a reader that trusts either one sees the false size. A signature found inside
    // compressed data is changed only if the name bytes also match.
    for (auto [assinatura, campoTamanho, campoNome] : {std::tuple {"PK\x03\x04", 22, 30}, {"PK\x01\x02", 24, 46}}) {
        for (qsizetype p = zip.indexOf(assinatura); p >= 0; p = zip.indexOf(assinatura, p + 1))
            if (zip.mid(p + campoNome, nome.size()) == nome)
                qToLittleEndian<quint32>(tamanho, zip.data() + p + campoTamanho);
    }
}

// Size, compressed size and CRC as zip_stat reports them; equal values show that a member holds
// the same data, compressed the same way.
struct Estatistica {
    zip_uint64_t tamanho, compactado;
    zip_uint32_t crc;
    bool operator==(const Estatistica&) const = default;
};

// Opens the bytes read-only, and zip_discard closes the archive without writing anything.
Estatistica EstatisticaDe(const QByteArray& bytes, const char* nome)
{
    zip_source_t* fonte = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr);
    zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, nullptr);
    zip_stat_t st;
    zip_stat_init(&st);
    EXPECT_EQ(zip_stat(z, nome, 0, &st), 0) << nome;
    zip_discard(z);
    return {st.size, st.comp_size, st.crc};
}

// Limits lowered for a test, restored after it.
struct LimitesDeTeste {
    LimitesZip antes = LimitesInflar();
    LimitesDeTeste(qint64 porMembro, qint64 total) { LimitesInflar() = {porMembro, total}; }
    ~LimitesDeTeste() { LimitesInflar() = antes; }
};

// The two halves enclose a single text run, with filler placed between them.
const QByteArray kInicioDocumento
    = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>";
const QByteArray kFimDocumento = "</w:t></w:r></w:p></w:body></w:document>";

// A body whose text is "Texto" followed by `brancos` spaces: a few KB of deflated blanks can
// inflate to any size.
MembroGerado Documento(qint64 brancos)
{
    return {"word/document.xml", kInicioDocumento + "Texto", brancos, kFimDocumento};
}

} // namespace

TEST(Docx, MembroQueDescompactaAlemDoLimiteRecusaOArquivo)
{
    constexpr qint64 kMib = 1 << 20;
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/image\" Target=\"media/a.png\"/>"
                            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/image\" Target=\"media/b.png\"/>"
                            "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/image\" Target=\"media/c.png\"/></Relationships>";
    // The member really inflates to 2 MiB, but its headers claim 100 bytes, so the limit must
    // count the bytes actually inflated.
    QByteArray mentiroso = ZipGerado({Documento(2 * kMib)});
    DeclaraTamanho(mentiroso, "word/document.xml", 100);
    struct Caso {
        const char* nome;
        QByteArray docx;
        const char* trecho;
    };
    // 1 MiB per member and 2 MiB in total, restored when the test ends.
    const LimitesDeTeste limites(kMib, 2 * kMib);
    // The third case keeps each image at 1 MiB − 1000 bytes, under the per-member limit, but the
    // three together come to about 3 MiB, over the 2 MiB total.
    const Caso casos[] = {
        {"documento grande demais", ZipGerado({Documento(2 * kMib)}),
            "o membro \"word/document.xml\" do zip descompactado passa de 1 MiB"},
        {"tamanho declarado mentiroso", mentiroso,
            "o membro \"word/document.xml\" do zip descompactado passa de 1 MiB"},
        {"imagens somadas grandes demais",
            ZipGerado({Documento(0), {"word/_rels/document.xml.rels", rels}, {"word/media/a.png", "", kMib - 1000},
                {"word/media/b.png", "", kMib - 1000}, {"word/media/c.png", "", kMib - 1000}}),
            "os membros do zip descompactados passam de 2 MiB"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each package is under 64 KiB zipped, yet inflates past the limits.
        EXPECT_LT(c.docx.size(), 64 * 1024);
        ControleTexto tx;
        tx.setText(QStringLiteral("antes"));
        try {
            tx.loadBytes(c.docx, FormatoDocumento::Docx, false, QStringLiteral("bomba.docx"));
            ADD_FAILURE() << "aceito";
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), QStringLiteral("bomba.docx"));
            EXPECT_TRUE(e.problema().contains(QString::fromUtf8(c.trecho))) << e.problema().toStdString();
        }
        EXPECT_EQ(tx.text(), QStringLiteral("antes"));
    }
}

TEST(Docx, MembroNaoUsadoNaoEDescompactadoEVolteComoLido)
{
    // Far past the limit, but only a relationship names it: nothing reads it.
    const LimitesDeTeste limites(1 << 20, 2 << 20);
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/oleObject\" Target=\"embeddings/pacote.bin\"/></Relationships>";
    // The 64 MiB member is far above the 1 MiB limit, yet the load must succeed, since only a
    // relationship names it.
    const QByteArray lido = ZipGerado(
        {Documento(10), {"word/_rels/document.xml.rels", rels}, {"word/embeddings/pacote.bin", "", qint64(64) << 20}});
    ControleTexto tx;
    tx.loadBytes(lido, FormatoDocumento::Docx, false, "anexo.docx");
    tx.find(QStringLiteral("Texto"), 0);
    tx.setSelText(QStringLiteral("Editado"));
    const QByteArray salvo = tx.saveBytes(FormatoDocumento::Docx);
    // Equal size, compressed size and CRC: the member goes into the saved package as it was read.
    EXPECT_EQ(EstatisticaDe(salvo, "word/embeddings/pacote.bin"), EstatisticaDe(lido, "word/embeddings/pacote.bin"));
    ControleTexto de;
    de.loadBytes(salvo, FormatoDocumento::Docx, false, "salvo.docx");
    EXPECT_TRUE(de.text().startsWith(QStringLiteral("Editado")));
}

TEST(Docx, DocumentoGrandeDemaisERecusadoPelosLimitesPadrao)
{
    struct Caso {
        qint64 brancos;
        const char* trecho;
    };
    // Blanks in the body: past any member's limit, and past the XML a document may hold (it
    // would take seconds and a gigabyte to read).
    const Caso casos[] = {
        {qint64(257) << 20, "o membro \"word/document.xml\" do zip descompactado passa de 256 MiB"},
        {qint64(33) << 20, "a parte \"word/document.xml\" passa de 32 MiB de XML"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.trecho);
        const QByteArray docx = ZipGerado({Documento(c.brancos)});
        // Both cases stay under 2 MiB zipped.
        EXPECT_LT(docx.size(), 2 << 20);
        ControleTexto tx;
        try {
            tx.loadBytes(docx, FormatoDocumento::Docx, false, QStringLiteral("bomba.docx"));
            ADD_FAILURE() << "aceito";
        } catch (const ErroArquivo& e) {
            EXPECT_TRUE(e.problema().contains(QString::fromUtf8(c.trecho))) << e.problema().toStdString();
        }
    }
}

// 2 tables × 2,000 rows × 63 grid columns = 252,000 cells, over the 250,000 limit. The rows are
// written empty, so the expected refusal shows that cells are counted from the grid width.
TEST(Docx, TabelasComCelulasDemaisRecusamOArquivo)
{
    // Two tables of 2,000 empty rows on a 63-column grid: 252,000 cells from a few hundred bytes.
    QString tabela = QStringLiteral("<w:tbl><w:tblGrid>");
    for (int k = 0; k < 63; ++k)
        tabela += QStringLiteral("<w:gridCol w:w=\"100\"/>");
    tabela += QStringLiteral("</w:tblGrid>") + QStringLiteral("<w:tr/>").repeated(2000) + QStringLiteral("</w:tbl>");
    const QByteArray docx = DocxDeCorpo(tabela + QStringLiteral("<w:p/>") + tabela);
    EXPECT_LT(docx.size(), 4096);
    ControleTexto tx;
    try {
        tx.loadBytes(docx, FormatoDocumento::Docx, false, QStringLiteral("celulas.docx"));
        ADD_FAILURE() << "aceito";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.arquivo(), QStringLiteral("celulas.docx"));
        // The whole problem text is compared, not just a fragment.
        EXPECT_EQ(e.problema(), QStringLiteral("as tabelas passam de 250.000 células; o arquivo foi recusado"));
    }
}

TEST(Docx, FiguraNomeadaPorMuitasRelacoesELidaUmaVez)
{
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Two thousand image relationships, all targeting the same 8 MiB member.
    for (int i = 1; i <= 2000; ++i)
        rels += "<Relationship Id=\"rId" + QByteArray::number(i)
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
              "Target=\"media/foto.png\"/>";
    rels += "</Relationships>";
    const QByteArray docx = ZipGerado(
        {Documento(10), {"word/_rels/document.xml.rels", rels}, {"word/media/foto.png", "", qint64(8) << 20}});
    QElapsedTimer relogio;
    relogio.start();
    ControleTexto tx;
    tx.loadBytes(docx, FormatoDocumento::Docx, false, "fotos.docx");
    // Once per relationship, 16 GB of picture would be hashed.
    EXPECT_LT(relogio.elapsed(), 5000);
    // The saved package holds the picture once, however many relationships name it.
    EXPECT_EQ(Membros(tx.saveBytes(FormatoDocumento::Docx)).count("word/media/foto.png"), 1u);
}

TEST(Docx, PaginaSemEspacoParaOTextoNaoMultiplicaAsPaginas)
{
    QString paragrafos;
    for (int i = 1; i <= 100; ++i)
        paragrafos += QStringLiteral("<w:p><w:r><w:t>Linha de texto número %1</w:t></w:r></w:p>").arg(i);
    struct Caso {
        const char* nome;
        const char* sectPr;
    };
    // Three sections leaving little or no room for text: a page 1 twip high, a 20 × 20 page, and
    // margins of 9000 on a page 11906 wide and 16838 high.
    const Caso casos[] = {
        {"pagina de um twip de altura", "<w:pgSz w:w=\"11906\" w:h=\"1\"/><w:pgMar w:top=\"0\" w:bottom=\"0\"/>"},
        {"pagina de um pixel", "<w:pgSz w:w=\"20\" w:h=\"20\"/><w:pgMar w:left=\"0\" w:right=\"0\"/>"},
        {"margens maiores que a pagina",
            "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:left=\"9000\" w:right=\"9000\" w:top=\"9000\" "
            "w:bottom=\"9000\"/>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ControleTexto tx;
        tx.loadBytes(DocxDeCorpo(paragrafos + "<w:sectPr>" + c.sectPr + "</w:sectPr>"), FormatoDocumento::Docx, false,
            "pagina.docx");
        // At least an inch of text each way: a few lines a page.
        EXPECT_LE(tx.pageCount(), 100);
    }
}

TEST(Docx, CamposDePaginaDentroDeCamposNoCabecalho)
{
    // A page field inside a page field; a page field in a text box inside the runs of a page field.
    // Runs around the inner ones, so that the memory of the outer fields is given back when they
    // are removed.
    const QByteArray runs = QByteArray("<w:r/>").repeated(5000);
    const QByteArray cabecalho = "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                 "<w:p><w:r><w:t xml:space=\"preserve\">A </w:t></w:r><w:fldSimple w:instr=\"PAGE\">"
        + runs + "<w:fldSimple w:instr=\"PAGE\"/><w:fldSimple w:instr=\"NUMPAGES\"/>" + runs + "</w:fldSimple></w:p>"
        + "<w:p><w:r><w:t xml:space=\"preserve\">B </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
          "<w:r><w:instrText>NUMPAGES</w:instrText></w:r>"
        + runs + "<w:r><w:txbxContent><w:p><w:fldSimple w:instr=\"PAGE\"/></w:p></w:txbxContent></w:r>" + runs
        + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:hdr>";
    ControleTexto tx;
    tx.loadBytes(GravaZip({{QStringLiteral("word/document.xml"),
                               "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                               "<w:body><w:p/></w:body></w:document>"},
                     {QStringLiteral("word/header1.xml"), cabecalho}}),
        FormatoDocumento::Docx, false, "campos.docx");
    // Reads the header part from the loaded package; the ASSERT stops the test before a null
    // result would be dereferenced.
    const auto parte = LeParteTexto(tx.pacote(), QStringLiteral("word/header1.xml"));
    ASSERT_TRUE(parte);
    // Each paragraph gives its label and then only the outer field, as its instruction between
    // U+0001 marks. The nested fields, the text-box field and the empty runs add nothing to the
    // text.
    EXPECT_EQ(parte->toPlainText(), QStringLiteral("A \u0001PAGE\u0001\nB \u0001NUMPAGES\u0001"));
}

TEST(Docx, TamanhoDeFiguraForaDoLimiteNaoMultiplicaAsPaginas)
{
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships/image\" Target=\"media/a.png\"/></Relationships>";
    struct Caso {
        const char *cx, *cy;
        QSizeF tamanho; // pixels; 4 x 4 is the picture's own
    };
    // 952500 / 9525 = 100 px and 476250 → 50 px. Huge values are capped at 2112 px, 22 inches at
    // 96 px, and 1e300 caps only the height. NaN, negative and zero sizes fall back to the
    // picture's own 4 × 4.
    const Caso casos[] = {
        {"952500", "476250", {100, 50}},
        {"9000000000000000000", "9000000000000000000", {2112, 2112}}, // 22 inches
        {"952500", "1e300", {100, 2112}},
        {"nan", "-952500", {4, 4}},
        {"0", "nan", {4, 4}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cx) + " x " + c.cy);
        const QByteArray xml = QStringLiteral(
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
            "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><w:body><w:p><w:r><w:drawing>"
            "<wp:inline><wp:extent cx=\"%1\" cy=\"%2\"/><a:graphic><a:graphicData><a:blip r:embed=\"rId1\"/>"
            "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p></w:body></w:document>")
                                   .arg(c.cx, c.cy)
                                   .toUtf8();
        ControleTexto tx;
        tx.loadBytes(
            GravaZip({{QStringLiteral("word/document.xml"), xml},
                {QStringLiteral("word/_rels/document.xml.rels"), rels}, {QStringLiteral("word/media/a.png"), png}}),
            FormatoDocumento::Docx, false, "figura.docx");
        // Selecting the first character, the picture itself, makes charFormat report the image
        // format.
        tx.setSelStart(0);
        tx.setSelLength(1);
        const QTextImageFormat f = tx.cursor().charFormat().toImageFormat();
        ASSERT_TRUE(f.isValid());
        // A missing width or height property means the natural size, taken here as 4.
        EXPECT_EQ(f.hasProperty(QTextFormat::ImageWidth) ? f.width() : 4, c.tamanho.width());
        EXPECT_EQ(f.hasProperty(QTextFormat::ImageHeight) ? f.height() : 4, c.tamanho.height());
        // Even the capped size must not spread the single picture over more than three pages.
        EXPECT_LE(tx.pageCount(), 3);
    }
}
