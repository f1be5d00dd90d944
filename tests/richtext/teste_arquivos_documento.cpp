#include "common/erros.h"
#include "platform/richtext/arquivo_documento.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/docx_leitor.h"
#include "tests/richtext/docx_de_pasta.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace
{

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ArquivoDocumento, FormatoPelaExtensao)
{
    using F = FormatoDocumento;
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
    tx.setPagina({12240, 15840, 1000, 1100, 1200, 1300});
    GravaArquivoDocumento(tx, arquivo, 3);
    const QByteArray bytes = Le(arquivo);
    const QByteArray cabecalho = QByteArray::fromHex("17000000"
                                                     "e8030000"
                                                     "4c040000"
                                                     "b0040000"
                                                     "14050000"
                                                     "e03d0000"
                                                     "d02f0000"
                                                     "0300");
    EXPECT_EQ(bytes.left(30), cabecalho);
    EXPECT_TRUE(bytes.mid(30).startsWith("PK")); // the DOCX payload

    ControleTexto de;
    EXPECT_EQ(CarregaArquivoDocumento(de, arquivo, FormatoDocumento::Proprio, false), 3);
    EXPECT_EQ(de.pagina(), (ConfiguracaoPagina {12240, 15840, 1000, 1100, 1200, 1300}));
    EXPECT_EQ(de.text(), QStringLiteral("Texto do documento"));

    // Without the mark: read from offset 4, 1440-twip margins and A4.
    const QString semMarca = pasta.filePath("sem_marca.abc");
    Grava(semMarca, QByteArray("\x05\x00\x00\x00", 4) + bytes.mid(30));
    EXPECT_EQ(CarregaArquivoDocumento(de, semMarca, FormatoDocumento::Proprio, false), 0);
    EXPECT_EQ(de.pagina(), (ConfiguracaoPagina {11906, 16837, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(de.text(), QStringLiteral("Texto do documento"));
}

TEST(ArquivoDocumento, DocxGuardaPaginaNasConfiguracoes)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("x.docx");
    ControleTexto tx;
    tx.setText(QStringLiteral("a"));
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
    Grava(pdf, "%PDF-1.4");
    EXPECT_THROW(tx.load(pdf, FormatoAbrir(pdf), false), ErroArquivo);
    EXPECT_EQ(tx.text(), QStringLiteral("novo"));
    // A save into a missing folder fails and says so.
    try {
        GravaArquivoDocumento(tx, pasta.filePath("nao/existe/x.docx"), 0);
        ADD_FAILURE() << "gravou numa pasta inexistente";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.arquivo().endsWith("x.docx"));
    }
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
    EXPECT_EQ(Le(arquivo), QByteArray("Memorial\r\n\xC1rea: 1.234,56 m\xB2"));
    ControleTexto de;
    de.load(arquivo, FormatoDocumento::Texto, false);
    EXPECT_EQ(de.text(), QStringLiteral("Memorial\nÁrea: 1.234,56 m²"));
}

TEST(ArquivoDocumento, HtmlLevaAsImagensParaPastaAoLado)
{
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("Croqui "));
    tx.setSelStart(7);
    QImage img(6, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    tx.insertImage(img);
    const QString arquivo = pasta.filePath("croqui.htm");
    GravaArquivoDocumento(tx, arquivo, 0);
    const QString html = QString::fromUtf8(Le(arquivo));
    const QDir imagens(pasta.filePath("croqui_arquivos"));
    ASSERT_EQ(imagens.entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(html.contains("src=\"croqui_arquivos/" + imagens.entryList(QDir::Files).front() + "\""));
    ControleTexto de;
    de.load(arquivo, FormatoAbrir(arquivo), false);
    EXPECT_TRUE(de.text().startsWith(QStringLiteral("Croqui")));
}

TEST(ArquivoDocumento, PdfComPaginasCabecalhoERodape)
{
    ControleTexto tx;
    tx.loadBytes(DocxDePasta(Fixture("richtext/timbrado")), FormatoDocumento::Docx, false, "timbrado.docx");
    const QByteArray pdf = tx.saveBytes(FormatoDocumento::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    // The header's logo is drawn as an image on the pages.
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    // The footer's page fields are filled on each page.
    const auto rodape = LeParteTexto(tx.pacote(), QStringLiteral("word/footer1.xml"));
    ASSERT_TRUE(rodape);
    EXPECT_EQ(rodape->toPlainText(), QStringLiteral("Página \u0001PAGE\u0001 de \u0001NUMPAGES\u0001"));
}

TEST(ArquivoDocumento, SemLibreOfficeRtfDaMensagemENaoGravaArquivo)
{
    QTemporaryDir pasta;
    ControleTexto tx;
    tx.setText(QStringLiteral("Declaração"));
    const QByteArray antes = qgetenv("KELDARA_SOFFICE");
    qputenv("KELDARA_SOFFICE", "/nao/existe/soffice");
    for (const char* nome : {"a.rtf", "a.doc"}) {
        const QString arquivo = pasta.filePath(nome);
        try {
            GravaArquivoDocumento(tx, arquivo, 0);
            ADD_FAILURE() << nome;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), arquivo);
            EXPECT_TRUE(e.problema().contains(QStringLiteral("LibreOffice"))) << e.problema().toStdString();
        }
        EXPECT_FALSE(QFile::exists(arquivo));
    }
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
        GravaArquivoDocumento(tx, arquivo, 0);
        ControleTexto de;
        CarregaArquivoDocumento(de, arquivo, FormatoAbrir(arquivo), false);
        EXPECT_TRUE(de.text().contains(QStringLiteral("Declaração de limites"))) << nome;
    }
}
