/*
 * Tests the document file layer: which format each extension opens and saves in, round trips
 * through the own format, DOCX, CP1252 text and HTML, PDF export with headers, footers, page
 * ranges and passwords, and conversions through LibreOffice. A recording paint device captures the
 * text each printed page draws, so header and footer fields can be checked per page without
 * rendering images. Tests that need LibreOffice or qpdf skip when the program is not found. The
 * one test that redirects the converter's environment variable restores its earlier value at the
 * end.
 */
#include "common/erros.h"
#include "platform/richtext/arquivo_documento.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/docx_leitor.h"
#include "platform/richtext/impressao_paginas.h"
#include "platform/richtext/pdf_documento.h"
#include "platform/richtext/pdf_seguranca.h"
#include "platform/richtext/zip_memoria.h"
#include "tests/arquivos_teste.h"
#include "tests/richtext/docx_de_pasta.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

TEST(ArquivoDocumento, FormatoPelaExtensao)
{
    using F = FormatoDocumento;
    // Per extension: the format used to open the file, the format the editor opens it in (nullopt
    // when the editor does not take it) and the format used to save. ".htm" and ".html" differ
    // only on saving, and "A.DOCX" shows the extension is matched without regard to case.
    struct Caso {
        const char* nome;
        F abrir;
        std::optional<F> editor;
        F gravar;
    } casos[] = {
        {"a.rtf", F::Rtf, F::Rtf, F::Rtf},
        {"a.mem", F::Rtf, std::nullopt, F::Rtf},
        {"a.txt", F::Texto, F::Texto, F::Texto},
        {"a.doc", F::Doc, F::Doc, F::Doc},
        {"a.docx", F::Docx, F::Docx, F::Docx},
        {"a.htm", F::Html, std::nullopt, F::Html},
        {"a.html", F::Html, std::nullopt, F::Proprio},
        {"a.pdf", F::Pdf, std::nullopt, F::Pdf},
        {"a.css", F::Proprio, std::nullopt, F::Css},
        {"a.abc", F::Proprio, std::nullopt, F::Proprio},
        {"A.DOCX", F::Docx, F::Docx, F::Docx},
    };
    // The file name is streamed with each failure so the failing case can be told apart.
    for (const auto& c : casos) {
        EXPECT_EQ(FormatoAbrir(c.nome), c.abrir) << c.nome;
        EXPECT_EQ(FormatoAbrirEditor(c.nome), c.editor) << c.nome;
        EXPECT_EQ(FormatoGravar(c.nome), c.gravar) << c.nome;
    }
}

TEST(ArquivoDocumento, FormatoProprioCabecalhoExatoEReabertura)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("x.abc");
    ControleTexto tx;
    tx.setText(QStringLiteral("Texto do documento"));
    // Six twip values for the page; the same six must come back after reopening.
    tx.setPagina({12240, 15840, 1000, 1100, 1200, 1300});
    // The last argument, 3, is stored in the file and is what CarregaArquivoDocumento returns when
    // the file is read back below.
    GravaArquivoDocumento(tx, arquivo, 3);
    const QByteArray bytes = BytesSeExistir(arquivo);
    const QByteArray cabecalho = QByteArray::fromHex("17000000"
                                                     "e8030000"
                                                     "4c040000"
                                                     "b0040000"
                                                     "14050000"
                                                     "e03d0000"
                                                     "d02f0000"
                                                     "0300");
    // The first 30 bytes must equal this fixed header exactly, and the DOCX zip begins right after
    // it.
    EXPECT_EQ(bytes.left(30), cabecalho);
    EXPECT_TRUE(bytes.mid(30).startsWith("PK")); // the DOCX payload

    ControleTexto de;
    EXPECT_EQ(CarregaArquivoDocumento(de, arquivo, FormatoDocumento::Proprio, false), 3);
    EXPECT_EQ(de.pagina(), (ConfiguracaoPagina {12240, 15840, 1000, 1100, 1200, 1300}));
    EXPECT_EQ(de.text(), QStringLiteral("Texto do documento"));

    // Without the mark: read from offset 4, 1440-twip margins and A4.
    const QString semMarca = pasta.filePath("sem_marca.abc");
    // The 30-byte header is swapped for a 4-byte one, with the same zip payload after it.
    GravaBytesArquivo(semMarca, QByteArray("\x05\x00\x00\x00", 4) + bytes.mid(30));
    // With no header mark there is no stored number to return, yet the text is still read from the
    // zip.
    EXPECT_EQ(CarregaArquivoDocumento(de, semMarca, FormatoDocumento::Proprio, false), std::nullopt);
    EXPECT_EQ(de.pagina(), (ConfiguracaoPagina {11906, 16837, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(de.text(), QStringLiteral("Texto do documento"));
}

TEST(ArquivoDocumento, DocxGuardaPaginaNasConfiguracoes)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("x.docx");
    ControleTexto tx;
    tx.setText(QStringLiteral("a"));
    // Indices 0 to 5 of setDocumentSetting hold the page fields in ConfiguracaoPagina's order; the
    // DOCX must carry them, since the reload compares pagina().
    for (int i = 0; i < 6; ++i)
        tx.setDocumentSetting(i, QList<int> {12240, 15840, 1000, 1100, 1200, 1300}[i]);
    GravaArquivoDocumento(tx, arquivo, 0);
    ControleTexto de;
    CarregaArquivoDocumento(de, arquivo, FormatoAbrir(arquivo), false);
    EXPECT_EQ(de.pagina(), (ConfiguracaoPagina {12240, 15840, 1000, 1100, 1200, 1300}));
}

TEST(ArquivoDocumento, FalhasDaoMensagemComONomeDoArquivo)
{
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("novo"));
    // PDF opens with a message.
    const QString pdf = pasta.filePath("a.pdf");
    GravaBytesArquivo(pdf, "%PDF-1.4");
    // Loading this PDF throws, and the check that follows shows the control's previous text stays
    // in place.
    EXPECT_THROW(tx.load(pdf, FormatoAbrir(pdf), false), ErroArquivo);
    EXPECT_EQ(tx.text(), QStringLiteral("novo"));
    // A save into a missing folder fails and says so.
    try {
        // The intermediate folders do not exist, so the save must throw; reaching ADD_FAILURE
        // means it wrote a file.
        GravaArquivoDocumento(tx, pasta.filePath("nao/existe/x.docx"), 0);
        ADD_FAILURE() << "gravou numa pasta inexistente";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.arquivo().endsWith("x.docx"));
    }
    // A missing file in the own format also throws, instead of returning nullopt.
    EXPECT_THROW(
        CarregaArquivoDocumento(tx, pasta.filePath("falta.abc"), FormatoDocumento::Proprio, false), ErroArquivo);
}

TEST(ArquivoDocumento, TextoEmCp1252ComCrLf)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("a.txt");
    ControleTexto tx;
    tx.setText(QStringLiteral("Memorial\nÁrea: 1.234,56 m²"));
    GravaArquivoDocumento(tx, arquivo, 0);
    // Each newline is written as CR LF, and "Á" and "²" are single bytes in Windows-1252 rather
    // than UTF-8 pairs.
    EXPECT_EQ(BytesSeExistir(arquivo), QByteArray("Memorial\r\n\xC1rea: 1.234,56 m\xB2"));
    ControleTexto de;
    // Read back as text, CR LF becomes one newline and the Windows-1252 bytes become the original
    // characters.
    de.load(arquivo, FormatoDocumento::Texto, false);
    EXPECT_EQ(de.text(), QStringLiteral("Memorial\nÁrea: 1.234,56 m²"));
}

TEST(ArquivoDocumento, HtmlLevaAsImagensParaPastaAoLado)
{
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("Croqui "));
    // "Croqui " has 7 characters, so the image is inserted at the end of the text.
    tx.setSelStart(7);
    QImage img(6, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    tx.insertImage(img);
    const QString arquivo = pasta.filePath("croqui.htm");
    GravaArquivoDocumento(tx, arquivo, 0);
    const QString html = QString::fromUtf8(BytesSeExistir(arquivo));
    // The images go to a folder named after the HTML file's base name plus "_arquivos", and the
    // page refers to them by a relative src.
    const QDir imagens(pasta.filePath("croqui_arquivos"));
    ASSERT_EQ(imagens.entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(html.contains("src=\"croqui_arquivos/" + imagens.entryList(QDir::Files).front() + "\""));
    ControleTexto de;
    de.load(arquivo, FormatoAbrir(arquivo), false);
    EXPECT_TRUE(de.text().startsWith(QStringLiteral("Croqui")));
}

namespace
{

// A page that keeps the texts painted on it, in order.
class PaginaGravada : public QPaintDevice
{
public:
    QString textos() const { return m_motor.textos; }
    // paintEngine is const but hands out the mutable engine, so QPainter can record into it
    // through a const device.
    QPaintEngine* paintEngine() const override { return &m_motor; }

protected:
    // Reports an A4 sheet at 300 dpi: 210 mm / 25.4 × 300 ≈ 2480 px wide and 297 mm / 25.4 × 300 ≈
    // 3508 px high.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 2480; // A4 at 300 dpi
        case PdmHeight:
            return 3508;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 300;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        // Any metric not handled above reads as 0.
        return 0;
    }

private:
    // An engine that draws nothing: every draw call is ignored except text items, whose text is
    // appended to textos in the order they are painted.
    struct Motor : QPaintEngine {
        Motor()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF&, const QTextItem& item) override { textos += item.text(); }
        Type type() const override { return User; }
        QString textos;
    };
    mutable Motor m_motor;
};

// What each page of the document paints, as text.
QStringList TextosDasPaginas(const ControleTexto& tx)
{
    // Pages are numbered from 1 up to impressao.paginas(); each gets a fresh PaginaGravada, so
    // texts from different pages never mix.
    const ImpressaoDocumento impressao(*tx.documento(), tx.pacote(), tx.pagina());
    QStringList paginas;
    for (int i = 1; i <= impressao.paginas(); ++i) {
        PaginaGravada folha;
        QPainter p(&folha);
        // The 300 passed here equals the dpi the recording device reports.
        impressao.desenhaPagina(p, i, 300);
        // The painter is ended before textos is read, so painting on the page is finished.
        p.end();
        paginas << folha.textos();
    }
    return paginas;
}

} // namespace

TEST(ArquivoDocumento, PdfComPaginasCabecalhoERodape)
{
    ControleTexto tx;
    // The fixture's header holds a logo and its footer holds page fields.
    tx.loadBytes(DocxDePasta(Fixture("richtext/timbrado")), FormatoDocumento::Docx, false, "timbrado.docx");
    const QByteArray pdf = tx.saveBytes(FormatoDocumento::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Matching "/Type /Page" only when followed by a newline, a CR or a space leaves out "/Type
    // /Pages"; for example, a two-page file counts 2, not 3.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    // The header's logo is drawn as an image on the pages.
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    // The footer's page fields are filled on each page.
    const auto rodape = LeParteTexto(tx.pacote(), QStringLiteral("word/footer1.xml"));
    ASSERT_TRUE(rodape);
    // In the part's plain text each field shows as its name between U+0001 marks; numbers appear
    // only when pages are drawn.
    EXPECT_EQ(rodape->toPlainText(), QStringLiteral("Página \u0001PAGE\u0001 de \u0001NUMPAGES\u0001"));
    const QStringList paginas = TextosDasPaginas(tx);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1 de 2"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2 de 2"))) << paginas[1].toStdString();
}

TEST(ArquivoDocumento, EdicaoDeCabecalhoERodapeGravadaNoDocx)
{
    const QByteArray original = DocxDePasta(Fixture("richtext/timbrado"));
    const QString cabecalho = QStringLiteral("word/header1.xml"), rodape = QStringLiteral("word/footer1.xml");
    ControleTexto tx;
    tx.loadBytes(original, FormatoDocumento::Docx, false, "timbrado.docx");
    const QString corpo = tx.text();
    // The footer part's bytes as loaded, kept to check that an unedited footer is written
    // unchanged.
    const QByteArray rodapeLido = *tx.pacote().membro(rodape);
    // 2 asks for a first-page header, which this fixture lacks; 1 is the default header, 4 the
    // footer and 0 the body in the steps below.
    EXPECT_FALSE(tx.selectHeaderFooter(2)); // no first-page header
    ASSERT_TRUE(tx.selectHeaderFooter(1));
    EXPECT_TRUE(tx.text().contains(QStringLiteral("AGRIMENSURA EXEMPLO LTDA")));
    // The caret goes to the end of the header text so the new words are added to its last line.
    tx.setSelStart(tx.length() - 1);
    tx.setSelText(QStringLiteral(" & Cia — Topografia"));
    // Back in the body, the text must be as before, which shows the header edit did not spill into
    // it.
    ASSERT_TRUE(tx.selectHeaderFooter(0));
    EXPECT_EQ(tx.text(), corpo);
    const QByteArray gravado = tx.saveBytes(FormatoDocumento::Docx);

    ControleTexto lido;
    lido.loadBytes(gravado, FormatoDocumento::Docx, false, "gravado.docx");
    EXPECT_EQ(lido.text(), corpo);
    // The footer, not edited, as read; the header with the new text and its logo.
    EXPECT_EQ(*lido.pacote().membro(rodape), rodapeLido);
    const auto parte = LeParteTexto(lido.pacote(), cabecalho);
    ASSERT_TRUE(parte);
    EXPECT_TRUE(parte->toPlainText().endsWith(QStringLiteral("AGRIMENSURA EXEMPLO LTDA & Cia — Topografia")))
        << parte->toPlainText().toStdString();
    // The rewritten header keeps the logo's relationship id, and the PDF below still draws it as
    // an image.
    EXPECT_TRUE(lido.pacote().membro(cabecalho)->contains("r:embed=\"rId1\""));
    EXPECT_TRUE(lido.saveBytes(FormatoDocumento::Pdf).contains("/Subtype /Image"));

    // The footer edited while saving (no way back to the body first): its page fields stay fields.
    ASSERT_TRUE(lido.selectHeaderFooter(4));
    lido.setSelStart(lido.length() - 1);
    lido.setSelText(QStringLiteral(" (anexo)"));
    // The file is saved while the footer is still selected, and the selection stays on the footer
    // afterwards.
    const QByteArray comRodape = lido.saveBytes(FormatoDocumento::Docx);
    EXPECT_EQ(lido.headerFooterSelected(), 4);
    ControleTexto final;
    final.loadBytes(comRodape, FormatoDocumento::Docx, false, "final.docx");
    // The footer part still holds a PAGE field after the edit.
    EXPECT_TRUE(final.pacote().membro(rodape)->contains("PAGE"));
    const QStringList paginas = TextosDasPaginas(final);
    ASSERT_EQ(paginas.size(), 2);
    // Page 2 draws its own number followed by the added text, so the fields stayed fields instead
    // of turning into fixed text.
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2 de 2 (anexo)"))) << paginas[1].toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("& Cia — Topografia"))) << paginas[0].toStdString();

    // LibreOffice opens the file and finds the texts in the header and footer.
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) não instalado";
    ControleTexto lo;
    // Converts DOCX to DOCX through LibreOffice and reads its output, so the header and footer can
    // be checked as another program writes them.
    lo.loadBytes(ConverteComLibreOffice(comRodape, QStringLiteral("docx"), QStringLiteral("docx"), "final.docx"),
        FormatoDocumento::Docx, false, "lo.docx");
    ASSERT_TRUE(lo.selectHeaderFooter(1));
    EXPECT_TRUE(lo.text().contains(QStringLiteral("AGRIMENSURA EXEMPLO LTDA & Cia — Topografia")))
        << lo.text().toStdString();
    ASSERT_TRUE(lo.selectHeaderFooter(4));
    // In LibreOffice's output the NUMPAGES field still reads as a field, followed by the added
    // footer text.
    EXPECT_TRUE(lo.text().contains(QStringLiteral("\u0001NUMPAGES\u0001 (anexo)"))) << lo.text().toStdString();
}

TEST(ArquivoDocumento, CabecalhoEnormeELidoUmaVezEDesenhadoSoNaPagina)
{
    // A header of 5,000 paragraphs over 30 pages: a couple of kilobytes zipped.
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    // The header is one line with PAGE and NUMPAGES fields, followed by 5,000 "Linha" paragraphs.
    const QByteArray cabecalho = "<w:hdr " + w
        + "><w:p><w:r><w:t xml:space=\"preserve\">Folha </w:t></w:r><w:fldSimple w:instr=\"PAGE\"/>"
          "<w:r><w:t xml:space=\"preserve\"> de </w:t></w:r><w:fldSimple w:instr=\"NUMPAGES\"/></w:p>"
        + QByteArray("<w:p><w:r><w:t>Linha</w:t></w:r></w:p>").repeated(5000) + "</w:hdr>";
    // 29 paragraphs each ending in a page break, plus "Fim", make 30 pages.
    const QByteArray documento = "<w:document " + w + "><w:body>"
        + QByteArray("<w:p><w:r><w:t>Texto</w:t><w:br w:type=\"page\"/></w:r></w:p>").repeated(29)
        + "<w:p><w:r><w:t>Fim</w:t></w:r></w:p><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/>"
          "<w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
    const QByteArray rels
        = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
          "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
          "Target=\"header1.xml\"/></Relationships>";
    // Only the document, its relationships and the header go into the zip, with no content types
    // part.
    const QByteArray docx = GravaZip({{QStringLiteral("word/document.xml"), documento},
        {QStringLiteral("word/_rels/document.xml.rels"), rels}, {QStringLiteral("word/header1.xml"), cabecalho}});
    ControleTexto tx;
    tx.loadBytes(docx, FormatoDocumento::Docx, false, "cabecalho.docx");
    // The timer covers drawing all 30 pages and exporting the PDF.
    QElapsedTimer relogio;
    relogio.start();
    const QStringList paginas = TextosDasPaginas(tx);
    ASSERT_EQ(paginas.size(), 30);
    EXPECT_TRUE(tx.saveBytes(FormatoDocumento::Pdf).startsWith("%PDF"));
    // Read, laid out and drawn whole for each page, it took seconds a page.
    EXPECT_LT(relogio.elapsed(), 5000);
    // The first, a middle and the last page each show their own number of 30.
    for (int i : {1, 17, 30}) {
        const QString& pagina = paginas[i - 1];
        EXPECT_TRUE(pagina.contains(QStringLiteral("Folha %1 de 30").arg(i))) << i;
        EXPECT_LT(pagina.count(QStringLiteral("Linha")), 200) << i; // what fits on the page
    }
}

TEST(ArquivoDocumento, SemLibreOfficeRtfDaMensagemENaoGravaArquivo)
{
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("Declaração"));
    // Saves the variable, null when unset, so it can be restored at the end for the tests that
    // follow.
    const QByteArray antes = qgetenv("KELDARA_SOFFICE");
    // Points the converter at a program that does not exist.
    qputenv("KELDARA_SOFFICE", "/nao/existe/soffice");
    for (const char* nome : {"a.rtf", "a.doc"}) {
        const QString arquivo = pasta.filePath(nome);
        try {
            // RTF and DOC are written through LibreOffice; here each save must throw an error
            // naming the file and LibreOffice, and must leave no file behind.
            GravaArquivoDocumento(tx, arquivo, 0);
            ADD_FAILURE() << nome;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), arquivo);
            EXPECT_TRUE(e.problema().contains(QStringLiteral("LibreOffice"))) << e.problema().toStdString();
        }
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    // isNull tells an unset variable from one set to an empty value, so the earlier state is
    // restored exactly.
    if (antes.isNull())
        qunsetenv("KELDARA_SOFFICE");
    else
        qputenv("KELDARA_SOFFICE", antes);
}

TEST(ArquivoDocumento, RtfEDocPeloLibreOffice)
{
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) não instalado";
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("Declaração de limites"));
    for (const char* nome : {"a.rtf", "a.doc"}) {
        const QString arquivo = pasta.filePath(nome);
        // Each file is written through LibreOffice and read back through it as well, so the text
        // must survive both conversions.
        GravaArquivoDocumento(tx, arquivo, 0);
        ControleTexto de;
        CarregaArquivoDocumento(de, arquivo, FormatoAbrir(arquivo), false);
        EXPECT_TRUE(de.text().contains(QStringLiteral("Declaração de limites"))) << nome;
    }
}

namespace
{

// A document of `n` pages: a paragraph holding a page break ends its page.
void ComPaginas(ControleTexto& tx, int n)
{
    // Each step writes "\f\npagina i" at the end, just before the final paragraph end; the form
    // feed becomes a page break. For n = 5 the document has five pages.
    tx.setText(QStringLiteral("pagina 1"));
    for (int i = 2; i <= n; ++i) {
        tx.setSelStart(tx.length() - 1);
        tx.setSelText(QStringLiteral("\f\npagina %1").arg(i));
    }
}

int PaginasDoPdf(const QByteArray& pdf)
{
    // The same count as in the PDF test above: the trailing character keeps "/Type /Pages" out of
    // the count.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// Runs the program with stdout and stderr merged, waits up to 30 seconds, returns all the output
// as UTF-8 and stores the exit code when codigo is given.
QString Executa(const QString& programa, const QStringList& argumentos, int* codigo = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

} // namespace

TEST(ArquivoDocumento, ImprimeFaixaDePaginasEmCopiasSemFolhaEmBranco)
{
    // As these cases show: pages 2 to 3 in two copies give 2,3,2,3; 4 to 9 in a five-page document
    // stop at 5; a range starting at 6 gives nothing.
    EXPECT_EQ(SequenciaImpressao(2, 3, 2, 5), (std::vector<int> {2, 3, 2, 3}));
    EXPECT_EQ(SequenciaImpressao(4, 9, 1, 5), (std::vector<int> {4, 5}));
    EXPECT_TRUE(SequenciaImpressao(6, 9, 3, 5).empty());
    ControleTexto tx;
    ComPaginas(tx, 5);
    ASSERT_EQ(tx.pageCount(), 5);
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // Pages 2 to 3 in two copies make 4 printed pages, and the PDF holds exactly those 4, with
        // no blank sheet.
        EXPECT_EQ(ImprimePaginas(tx, pdf, 2, 3, 2), 4);
    }
    EXPECT_EQ(PaginasDoPdf(saida), 4);
}

TEST(ArquivoDocumento, PdfComSenhaSoAbreComElaEComAsPermissoesMarcadas)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "qpdf não instalado";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("protegido.pdf");
    ControleTexto tx;
    tx.setText(QStringLiteral("sigiloso"));
    // Setting 12 is the password qpdf must be given to open the file, 11 the owner password and 10
    // the permission flags.
    tx.setDocumentSetting(12, QStringLiteral("abrir"));
    tx.setDocumentSetting(11, QStringLiteral("dono"));
    tx.setDocumentSetting(10, PermissaoPdf::ImpressaoBaixa | PermissaoPdf::Copia);
    GravaArquivoDocumento(tx, arquivo, 0);
    int codigo = 0;
    // qpdf's check must fail without a password, and below with a wrong one.
    Executa(QStringLiteral("qpdf"), {QStringLiteral("--check"), arquivo}, &codigo);
    EXPECT_NE(codigo, 0); // no password
    Executa(QStringLiteral("qpdf"), {QStringLiteral("--password=errada"), QStringLiteral("--check"), arquivo}, &codigo);
    EXPECT_NE(codigo, 0);
    const QString info = Executa(QStringLiteral("qpdf"),
        {QStringLiteral("--password=abrir"), QStringLiteral("--show-encryption"), arquivo}, &codigo);
    EXPECT_EQ(codigo, 0) << info.toStdString();
    // Encryption revision 6, with copying and low-resolution printing allowed and everything else
    // denied, matching the flags set above.
    for (const char* linha : {"R = 6", "extract for any purpose: allowed", "print low resolution: allowed",
             "print high resolution: not allowed", "modify document assembly: not allowed",
             "modify annotations: not allowed", "modify other: not allowed"})
        EXPECT_TRUE(info.contains(QLatin1String(linha))) << linha << "\n" << info.toStdString();
    // Without passwords the PDF is written as it always was.
    tx.setDocumentSetting(12, QString());
    tx.setDocumentSetting(11, QString());
    // With both passwords empty, the PDF has no /Encrypt entry.
    EXPECT_FALSE(tx.saveBytes(FormatoDocumento::Pdf).contains("/Encrypt"));
}

TEST(ArquivoDocumento, FolhaDeEstilosDoHtmlPelasOpcoes)
{
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("texto"));
    const QString html = pasta.filePath("doc.htm"), css = pasta.filePath("estilo.css");
    tx.setDocumentSetting(9, 0); // none
    GravaArquivoDocumento(tx, html, 0);
    EXPECT_FALSE(BytesSeExistir(html).contains("<style"));
    tx.setDocumentSetting(9, 1); // inline
    GravaArquivoDocumento(tx, html, 0);
    EXPECT_TRUE(BytesSeExistir(html).contains("<style"));
    tx.setDocumentSetting(9, 3); // its own file, overwritten
    // Setting 8 is the stylesheet's name; a relative name is written beside the HTML file, as the
    // check on css shows.
    tx.setDocumentSetting(8, QStringLiteral("estilo.css"));
    GravaArquivoDocumento(tx, html, 0);
    EXPECT_FALSE(BytesSeExistir(html).contains("<style"));
    EXPECT_TRUE(BytesSeExistir(html).contains("href=\"estilo.css\""));
    EXPECT_TRUE(BytesSeExistir(css).contains("white-space"));
    // Replaces the generated stylesheet with other content, to check that mode 2 leaves an
    // existing file alone.
    QFile f(css);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("/* meu */");
    f.close();
    tx.setDocumentSetting(9, 2); // save but do not overwrite
    GravaArquivoDocumento(tx, html, 0);
    EXPECT_EQ(BytesSeExistir(css), QByteArray("/* meu */"));
    EXPECT_TRUE(BytesSeExistir(html).contains("href=\"estilo.css\""));
    // The name goes into the link as text: escaped for HTML, a backslash and digit kept.
    const std::pair<QString, QString> nomes[] = {{QStringLiteral("a&b\\1.css"), QStringLiteral("a&amp;b\\1.css")},
        {pasta.filePath("x\"y.css"), pasta.filePath("x&quot;y.css")}};
    // An absolute path goes into href as given, with only the quote escaped.
    for (const auto& [nome, href] : nomes) {
        tx.setDocumentSetting(8, nome);
        GravaArquivoDocumento(tx, html, 0);
        EXPECT_TRUE(BytesSeExistir(html).contains(("href=\"" + href + '"').toUtf8())) << nome.toStdString();
    }
    // ".html" is written in the own format, and the open command, which reads ".html" as HTML,
    // still reads that file back whole.
    const QString proprio = pasta.filePath("doc.html");
    tx.setPagina({12240, 15840, 1000, 1100, 1200, 1300});
    // Saved with number 4; the file starts with the own format's header and reopens with its text,
    // page and number.
    GravaArquivoDocumento(tx, proprio, 4);
    EXPECT_EQ(BytesSeExistir(proprio).left(4), QByteArray("\x17\x00\x00\x00", 4));
    ControleTexto de;
    EXPECT_EQ(CarregaArquivoDocumento(de, proprio, FormatoAbrir(proprio), false), 4);
    EXPECT_EQ(de.text(), QStringLiteral("texto"));
    EXPECT_EQ(de.pagina(), tx.pagina());
    // Plain HTML under the same ".html" name: no number comes back and the text is read as HTML.
    GravaBytesArquivo(proprio, "<html><body><p>em HTML</p></body></html>");
    EXPECT_EQ(CarregaArquivoDocumento(de, proprio, FormatoAbrir(proprio), false), std::nullopt);
    EXPECT_EQ(de.text(), QStringLiteral("em HTML"));
}
