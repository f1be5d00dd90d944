/*
 * Tests of the document editor. Pure rule functions are checked against tables of cases: undo and
 * redo captions, page limits, unit conversion, PDF permission and frame flags, and variable menus.
 * TfrmEditor windows are driven through their actions, dialogs and file commands. The Editor
 * fixture replaces the editor's global message-box and file-dialog hooks with lambdas that record
 * every title, filter and initial name and return scripted answers. A test sets resposta, abrir or
 * salvar before a call, then compares the recorded lists. Several tests render the view or print
 * to PDF, then count dark pixels or page markers.
 */
#include "documents/editor/menus_variaveis.h"
#include "documents/editor/regras_editor.h"
#include "documents/engine/motor_preenchimento.h"
#include "documents/ui/dialogos_editor.h"
#include "documents/ui/editor_documento.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/pdf_documento.h"
#include "platform/richtext/ui/visao_texto.h"
#include "tests/richtext/docx_de_pasta.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// The editor with its message boxes and file dialogs scripted; every question is counted.
class Editor : public ::testing::Test
{
protected:
    // Each replacement hook captures `this`, so the fixture must outlive every call made through
    // them; TearDown restores the saved copy before the fixture goes away.
    void SetUp() override
    {
        // The copy must be taken before any hook is replaced; a copy taken afterwards would
        // restore lambdas that point into a destroyed fixture.
        m_original = DialogosDoEditor();
        DialogosEditor& d = DialogosDoEditor();
        // Each question is logged as "title: text" and answered with whatever resposta holds at
        // that moment, so a test can change the answer between two calls; it starts as Cancel.
        d.pergunta = [this](QWidget*, const QString& titulo, const QString& texto) {
            perguntas << titulo + ": " + texto;
            return resposta;
        };
        // Errors keep only their text, while notices keep "title: text", as the one-editor test
        // compares the full "Erro ao abrir documento: ..." line.
        d.erro = [this](QWidget*, const QString&, const QString& texto) { erros << texto; };
        d.informa = [this](QWidget*, const QString& titulo, const QString& texto) { avisos << titulo + ": " + texto; };
        // The open dialog has no initial name, so an empty entry is pushed to iniciais to keep
        // dialogos, filtros and iniciais aligned index by index; the returned abrir is empty for a
        // cancelled dialog.
        d.abrir = [this](QWidget*, const QString& titulo, const QString& filtro) {
            dialogos << titulo;
            filtros << filtro;
            iniciais << QString();
            return abrir;
        };
        // The save dialog is logged as title, " ." and extension, e.g. "Salvar como" and "docx"
        // give "Salvar como .docx", and its initial name is kept; an empty salvar stands for
        // Cancel.
        d.salvar = [this](QWidget*, const QString& titulo, const QString& filtro, const QString& extensao,
                       const QString& inicial) {
            dialogos << titulo + " ." + extensao;
            filtros << filtro;
            iniciais << inicial;
            return salvar;
        };
    }
    // Every editor is marked unmodified before close, so closing asks no question and needs no
    // scripted answer.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TfrmEditor*>(w)) {
                e->defineModificado(false);
                e->close();
            }
        // Closed editors are removed by deferred deletion; flushing it here means the next test
        // starts with EditorAberto() null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hooks go back only after the editors are closed, since closing still runs through
        // them.
        DialogosDoEditor() = m_original;
    }

    // An empty path opens a new untitled document; EditorAberto() then returns that single editor,
    // or null when opening failed.
    TfrmEditor* novo()
    {
        EXPECT_TRUE(AbreEditorDocumento(QString()));
        return EditorAberto();
    }
    // A DOCX made from a fixture folder written to `arquivo` and opened in the editor.
    TfrmEditor* abreFixture(const QString& fixture, const QString& arquivo)
    {
        // The DOCX built from the fixture folder is written to `arquivo` first, so the editor
        // opens a real file that later saves can overwrite.
        QFile m(arquivo);
        EXPECT_TRUE(m.open(QIODevice::WriteOnly));
        m.write(DocxDePasta(Fixture(fixture)));
        m.close();
        EXPECT_TRUE(AbreEditorDocumento(arquivo));
        return EditorAberto();
    }

    // The caret goes one position before length(), then the text is inserted there; the view's
    // doControle is called after the change, as the tests do before reading menus or the view.
    static void digita(TfrmEditor& e, const QString& texto)
    {
        e.TX().setSelStart(e.TX().length() - 1);
        e.TX().setSelText(texto);
        e.visao()->doControle();
    }

    // Everything the hooks received, in call order; tests clear them to look at one step alone.
    QStringList perguntas, erros, avisos, dialogos;
    QStringList filtros, iniciais; // of each file dialog, in order
    // The answer to every question; Cancel unless a test sets another.
    QMessageBox::StandardButton resposta = QMessageBox::Cancel;
    // What the open and save dialogs return; an empty string means the dialog was cancelled.
    QString abrir, salvar;
    // Per-test temporary folder, removed with the fixture, for every file a test writes.
    QTemporaryDir pasta;

private:
    // The hooks as they were at SetUp, restored in TearDown.
    DialogosEditor m_original;
};

// Finds a child by objectName; a missing one is reported with its name as a non-fatal failure, and
// null is returned.
template<typename T> T* Filho(QWidget* w, const char* nome)
{
    T* f = w->findChild<T*>(QLatin1String(nome));
    EXPECT_TRUE(f) << nome;
    return f;
}

// Same lookup for a QAction, so menu items can be triggered and inspected by objectName.
QAction* Acao(QWidget* w, const char* nome)
{
    QAction* a = w->findChild<QAction*>(QLatin1String(nome));
    EXPECT_TRUE(a) << nome;
    return a;
}

// Counts page objects by the marker "/Type /Page" followed by a newline, a carriage return or a
// space. The trailing character keeps "/Type /Pages" from counting, so a four-page file with one
// page tree gives 4.
int PaginasDoPdf(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

} // namespace

// Undo kinds 0 to 3 and redo kinds 0, 10, 11 and 12 each map to a caption; a row pairs one undo
// code with one redo code, and both are checked.
TEST(RegrasEditor, LegendasDeDesfazerERefazer)
{
    const std::tuple<int, const char*, int, const char*> casos[]
        = {{0, "&Desfaz", 0, "&Refazer"}, {1, "&Desfazer digitação", 10, "&Refazer digitação"},
            {2, "&Desfazer apagar", 11, "&Refazer apagar"}, {3, "&Desfazer formatação", 12, "&Refazer formatação"}};
    for (const auto& [d, ld, r, lr] : casos) {
        EXPECT_EQ(LegendaDesfazer(d), QString::fromUtf8(ld));
        EXPECT_EQ(LegendaRefazer(r), QString::fromUtf8(lr));
    }
    // TituloSemArquivo accepts "Sem nome" in any case, as "SEM NOME" shows, but not a path that
    // merely contains it.
    EXPECT_TRUE(TituloSemArquivo(QStringLiteral("Sem nome")));
    EXPECT_TRUE(TituloSemArquivo(QStringLiteral("SEM NOME")));
    EXPECT_FALSE(TituloSemArquivo(QStringLiteral("/tmp/Sem nome.docx")));
}

// Rows are width, height, left, top, right and bottom in twips, and whether they are accepted. A
// left margin of 11907 fails against width 11906, and a bottom of 16838 fails against height
// 16837. Width 16383 passes and 16384 fails, since 2 × 16384 = 32768 exceeds 32767. Height 32767
// passes, 32768 fails, and a zero left margin fails.
TEST(RegrasEditor, LimitesDaConfiguracaoDePagina)
{
    struct Caso {
        int largura, altura, esquerda, superior, direita, inferior;
        bool aceita;
    } casos[] = {
        {11906, 16837, 1440, 1440, 1440, 1440, true},
        {11906, 16837, 11907, 1440, 1440, 1440, false}, // left margin over the width
        {11906, 16837, 1440, 1440, 1440, 16838, false},
        {16383, 16837, 1440, 1440, 1440, 1440, true},
        {16384, 16837, 1440, 1440, 1440, 1440, false}, // twice the width over 32767
        {11906, 32767, 1440, 1440, 1440, 1440, true},
        {11906, 32768, 1440, 1440, 1440, 1440, false},
        {11906, 16837, 0, 1440, 1440, 1440, false},
    };
    // Width, height and left are streamed so a failing row can be told apart from its neighbours.
    for (const auto& c : casos)
        EXPECT_EQ(PaginaAceitavel(c.largura, c.altura, c.esquerda, c.superior, c.direita, c.inferior), c.aceita)
            << c.largura << " " << c.altura << " " << c.esquerda;
    // 2,54 cm is one inch, 1440 twips, and 1.5 in is 2160 twips; comma and dot are both read, and
    // text that is no number gives -1. Lengths are shown with two decimals and a comma.
    EXPECT_EQ(DlgString2Twips(QStringLiteral("2,54"), UnidadeDialogo::Centimetros), 1440);
    EXPECT_EQ(DlgString2Twips(QStringLiteral("1.5"), UnidadeDialogo::Polegadas), 2160);
    EXPECT_EQ(DlgString2Twips(QStringLiteral("abc"), UnidadeDialogo::Polegadas), -1);
    EXPECT_EQ(Twips2DlgString(1440, UnidadeDialogo::Polegadas), QStringLiteral("1,00"));
    // Read back truncated, shown rounded up at a tie.
    const std::tuple<const char*, UnidadeDialogo, int> lidos[]
        = {{"1,01", UnidadeDialogo::Centimetros, 572}, {"0,7", UnidadeDialogo::Polegadas, 1008},
            {"21", UnidadeDialogo::Centimetros, 11907}, {"0,999", UnidadeDialogo::Polegadas, 1438}};
    // Lengths are read back truncated: 1,01 cm × 567 = 572.67 gives 572, 0,7 in gives 1008, 21 cm
    // gives 11907, and 0,999 in × 1440 = 1438.56 gives 1438.
    for (const auto& [texto, unidade, twips] : lidos)
        EXPECT_EQ(DlgString2Twips(QString::fromUtf8(texto), unidade), twips) << texto;
    // 108 twips is 0.075 in, shown as "0,08", so a tie is rounded up. 11906 twips is 20.998 cm,
    // shown as "21,00", which reads back as 11907 rather than 11906.
    EXPECT_EQ(Twips2DlgString(108, UnidadeDialogo::Polegadas), QStringLiteral("0,08"));
    EXPECT_EQ(Twips2DlgString(11906, UnidadeDialogo::Centimetros), QStringLiteral("21,00"));
}

// Each row gives the printing index, the changes index, the accessibility flag, the copy flag and
// the expected flags. The flags must equal the listed sum exactly, and decoding them must give
// back both indices.
TEST(RegrasEditor, PermissoesDoPdfEQuadros)
{
    // Printing index, changes index, accessibility, copying -> flags, and back.
    const std::tuple<int, int, bool, bool, int> casos[]
        = {{2, 4, false, false, 64 + 41}, {1, 3, true, false, 128 + 1 + 4}, {0, 2, false, true, 2 + 16},
            {0, 1, false, false, 8}, {0, 0, false, false, 0}};
    for (const auto& [impressao, alteracoes, acesso, copia, flags] : casos) {
        EXPECT_EQ(FlagsPermissoesPdf(impressao, alteracoes, acesso, copia), flags);
        EXPECT_EQ(ImpressaoDasPermissoes(flags), impressao);
        EXPECT_EQ(AlteracoesDasPermissoes(flags), alteracoes);
    }
    // A ticked box with no password yields a warning, each with its own opening words; equal
    // passwords warn; two different passwords give an empty string, which means no warning.
    EXPECT_TRUE(AvisoSenhasPdf(false, {}, true, {}).startsWith(QStringLiteral("The  Use a password")));
    EXPECT_TRUE(AvisoSenhasPdf(true, {}, false, {}).startsWith(QStringLiteral("The \"Require a password")));
    EXPECT_TRUE(AvisoSenhasPdf(true, "a", true, "a").startsWith(QStringLiteral("The Document Open and Permissions")));
    EXPECT_TRUE(AvisoSenhasPdf(true, "a", true, "b").isEmpty());
    // Only "Inferior" clicked, left unticked: 2048 alone.
    EXPECT_EQ(FlagsQuadroParagrafo(
                  {false, false, false, true, false, false, false}, {true, true, true, false, true, true, true}),
        2048);
    // The first vector says which boxes changed and the second whether each is ticked. With all
    // seven changed and ticked, every flag is written: 256+512+1024+2048+4096+32 = 7968. An
    // unchanged box adds nothing whatever its tick.
    EXPECT_EQ(FlagsQuadroParagrafo(
                  {true, true, true, true, true, true, true}, {false, false, false, false, false, false, false}),
        256 | 512 | 1024 | 2048 | 4096 | 32);
    // The results are twips, 20 per point: "3 pt" gives 60, "40 pt" is capped at 240 (12 pt), "0
    // pt" is raised to 20 (1 pt), and empty text with 0 gives -1.
    EXPECT_EQ(PontosDoTexto(QStringLiteral("3 pt"), 1), 60);
    EXPECT_EQ(PontosDoTexto(QStringLiteral("40 pt"), 1), 240);
    EXPECT_EQ(PontosDoTexto(QStringLiteral("0 pt"), 1), 20);
    EXPECT_EQ(PontosDoTexto(QString(), 0), -1);
}

// Only one editor may be open at a time. A second open fails with a notice and leaves the first in
// place. After closing it, a path with an unknown extension opens an empty document.
TEST_F(Editor, UmEditorPorVezComSuaMensagem)
{
    TfrmEditor* e = novo();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Sem nome"));
    // A second open returns false and only informs; the first editor stays registered.
    EXPECT_FALSE(AbreEditorDocumento(QString()));
    EXPECT_EQ(avisos,
        QStringList {QStringLiteral("Erro ao abrir documento: Existe um documento abert. Por favor feche o "
                                    "documento antes de abrir ou gerar um novo.")});
    EXPECT_EQ(EditorAberto(), e);
    // Unchanged, so close asks nothing and the registration is cleared at once.
    e->close();
    EXPECT_EQ(EditorAberto(), nullptr);
    // The path does not exist and its extension is neither DOCX nor RTF, yet the open succeeds
    // with an empty text.
    EXPECT_TRUE(AbreEditorDocumento(pasta.filePath("x.pdf"))); // other extensions: empty
    EXPECT_TRUE(EditorAberto()->TX().text().isEmpty());
}

// A file that is not a DOCX fails to open with one error, and the editor built for it is deleted
// later. A template opened with the second argument true is untitled, so Save asks for a name, and
// cancelling that leaves the template's bytes as they were.
TEST_F(Editor, AbreEditorFalhaSemDeixarEditorEModeloFicaSemNome)
{
    const QString quebrado = pasta.filePath("quebrado.docx");
    QFile f(quebrado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um docx");
    f.close();
    EXPECT_FALSE(AbreEditorDocumento(quebrado));
    EXPECT_EQ(erros, QStringList {QStringLiteral("Erro abrindo ") + quebrado});
    // The failed editor goes away by deferred deletion; without this flush EditorAberto() could
    // still see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EditorAberto(), nullptr);

    const QString modelo = pasta.filePath("Modelo.docx");
    QFile m(modelo);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(DocxDePasta(Fixture("richtext/timbrado")));
    m.close();
    // Opened as a template: the title is "Sem nome" even though the document came from a file.
    ASSERT_TRUE(AbreEditorDocumento(modelo, true));
    TfrmEditor* e = EditorAberto();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Sem nome"));
    // An empty salvar makes the save dialog return Cancel.
    salvar = QString(); // Save asks for a name and is cancelled: the template stays as it was
    const QByteArray antes = m.fileName().isEmpty() ? QByteArray() : QByteArray();
    QFile l(modelo);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QByteArray original = l.readAll();
    l.close();
    digita(*e, QStringLiteral(" editado"));
    // Save finds no file of its own, asks through "Salvar como .docx", and returns false when
    // cancelled.
    EXPECT_FALSE(e->SalvaDocumento());
    EXPECT_EQ(dialogos, QStringList {QStringLiteral("Salvar como .docx")});
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    // The template on disk is byte-for-byte what it was before the edit.
    EXPECT_EQ(l.readAll(), original);
    (void)antes;
}

// Close asks only when the document changed. For a changed document, Cancel keeps it open. Yes
// with a cancelled save dialog keeps it, and so does Yes with a save into a missing folder. Only
// No closes it without saving.
TEST_F(Editor, FecharPerguntaSoComAlteracoesECancelarOuSalvarFalhoMantem)
{
    TfrmEditor* e = novo();
    e->close();
    EXPECT_TRUE(perguntas.isEmpty()); // unchanged: no question
    e = novo();
    digita(*e, QStringLiteral("alterado"));
    ASSERT_TRUE(e->modificado());
    struct Caso {
        QMessageBox::StandardButton resposta;
        QString nome; // of the save dialog
        bool fecha;
    } casos[] = {
        {QMessageBox::Cancel, {}, false},
        {QMessageBox::Yes, {}, false}, // the save dialog cancelled
        {QMessageBox::Yes, QStringLiteral("/pasta/que/nao/existe/x.docx"), false}, // the save fails
        {QMessageBox::No, {}, true},
    };
    // The same editor serves every case, so the order matters: the No case closes it and must come
    // last.
    for (const auto& c : casos) {
        resposta = c.resposta;
        salvar = c.nome;
        perguntas.clear();
        // Each attempt must ask exactly one question, whatever the answer.
        EXPECT_EQ(e->close(), c.fecha) << c.resposta;
        EXPECT_EQ(
            perguntas, QStringList {QStringLiteral("Salvar Documento: Deseja salvar as alterações deste documento?")});
        // Only refused closes inspect the editor, which stays registered, with its text and still
        // modified.
        if (!c.fecha) {
            EXPECT_EQ(EditorAberto(), e);
            EXPECT_TRUE(e->TX().text().contains(QStringLiteral("alterado")));
            EXPECT_TRUE(e->modificado());
        }
    }
    EXPECT_EQ(EditorAberto(), nullptr);
}

// All four file commands with their dialogs cancelled. Save with no file asks as Save As does.
// Export's initial name is the title "Sem nome", and nothing reaches the folder.
TEST_F(Editor, DialogosDeArquivoComTituloFiltroExtensaoEInicio)
{
    TfrmEditor* e = novo();
    abrir.clear();
    salvar.clear(); // every dialog cancelled: nothing is written, nothing changes
    e->Abrir();
    e->SalvaDocumentoComo();
    e->SalvaDocumento();
    e->ExportarComDialogo();
    EXPECT_EQ(dialogos,
        (QStringList {QStringLiteral("Abre Arquivo"), QStringLiteral("Salvar como .docx"),
            QStringLiteral("Salvar como .docx"), QStringLiteral("Exportar Arquivo .pdf")}));
    // The filters are compared as whole strings, in the order the commands ran.
    const QString abre = QStringLiteral("Documento do Word (*.docx,*.doc) (*.docx *.doc);;Formato Rich Text (*.rtf)");
    const QString salva = QStringLiteral("Documento do Word (*.docx);;Arquivo RTF (*.rtf)");
    const QString exporta = QStringLiteral("Portable Document Format (*.pdf);;Cascading Style Sheet (*.css)");
    EXPECT_EQ(filtros, (QStringList {abre, salva, salva, exporta}));
    EXPECT_EQ(iniciais, (QStringList {QString(), QString(), QString(), QStringLiteral("Sem nome")}));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Sem nome"));
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

// Save writes the path it was given, and a second Save reuses it. Export then becomes the
// document's file, and a later Save writes it again in its format. A failed save or export leaves
// "SEM NOME", so the next Save asks again. Inserting files leaves the caption and page setup
// alone.
TEST_F(Editor, SalvarUsaOCaminhoDadoExportarPassaALegendaEInserirAMantem)
{
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("conteúdo"));
    const QString nome = pasta.filePath("Relatorio Final.docx");
    salvar = nome;
    ASSERT_TRUE(e->SalvaDocumento());
    EXPECT_TRUE(QFile::exists(nome));
    // On a case-sensitive file system the upper-cased path is a different file, so only the title
    // is upper-cased, not the name written.
    EXPECT_FALSE(QFile::exists(nome.toUpper()));
    EXPECT_EQ(e->windowTitle(), nome.toUpper());
    EXPECT_FALSE(e->modificado());
    digita(*e, QStringLiteral(" mais"));
    dialogos.clear();
    // The document now has a file, so Save writes it again with no dialog.
    ASSERT_TRUE(e->SalvaDocumento()); // to the same path, without asking
    EXPECT_TRUE(dialogos.isEmpty());

    // The export is a save: the exported file becomes the document's, and a later Save writes it
    // again in its format.
    const ConfiguracaoPagina pagina = e->TX().pagina();
    // The page setup was captured just before, so the inserts below can be shown not to change it.
    const QString pdf = pasta.filePath("saida.pdf");
    salvar = pdf;
    digita(*e, QStringLiteral(" exportado"));
    iniciais.clear();
    // The export dialog's initial name is the document's current path. After the export the PDF is
    // the document's file: it is in the title and arquivo(), and the document is no longer
    // modified.
    e->ExportarComDialogo();
    EXPECT_EQ(dialogos, QStringList {QStringLiteral("Exportar Arquivo .pdf")});
    EXPECT_EQ(iniciais, QStringList {nome}); // the document's name
    EXPECT_EQ(e->windowTitle(), pdf.toUpper());
    EXPECT_EQ(e->arquivo(), pdf);
    EXPECT_FALSE(e->modificado());
    // The PDF is deleted first, so the "%PDF-" signature read afterwards can only come from this
    // Save.
    QFile::remove(pdf);
    dialogos.clear();
    ASSERT_TRUE(e->SalvaDocumento());
    EXPECT_TRUE(dialogos.isEmpty());
    QFile gravado(pdf);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gravado.read(5) == "%PDF-");
    gravado.close();
    // An export to another extension is written as a save would: the own format behind its header.
    salvar = pasta.filePath("saida.abc");
    // The initial name is now the PDF path. The ".abc" file starts with a fixed four-byte header,
    // as the editor's own format does.
    e->ExportarComDialogo();
    EXPECT_EQ(iniciais.last(), pdf);
    QFile exportado(pasta.filePath("saida.abc"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    EXPECT_EQ(exportado.read(4), QByteArray("\x17\x00\x00\x00", 4));
    EXPECT_EQ(e->windowTitle(), salvar.toUpper());
    // A failed export is a failed save: "SEM NOME" and its message.
    salvar = QStringLiteral("/pasta/que/nao/existe/x.pdf");
    // The export fails: the title drops to upper-case "SEM NOME" and the error names the path.
    e->ExportarComDialogo();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("SEM NOME"));
    EXPECT_EQ(erros, QStringList {QStringLiteral("Erro salvando arquivo /pasta/que/nao/existe/x.pdf")});
    erros.clear();
    salvar = pasta.filePath("saida.abc");
    // The next export starts from the title "SEM NOME" rather than the last path tried.
    e->ExportarComDialogo();
    EXPECT_EQ(iniciais.last(), QStringLiteral("SEM NOME"));
    // The caption is kept here to prove the inserts do not touch it.
    const QString legenda = e->windowTitle();

    // Inserting: once each, in its kind; caption and page setup stay.
    struct Caso {
        const char* arquivo;
        const char* texto;
    } casos[] = {
        {"trecho.txt", "Trecho em texto simples"}, {"trecho.html", "Trecho em HTML"}, {"trecho.rtf", "Trecho em RTF"}};
    // The RTF case needs the office program for conversion and is skipped when none is found.
    for (const auto& c : casos) {
        if (QString(c.arquivo).endsWith("rtf") && ProgramaLibreOffice().isEmpty())
            continue;
        ASSERT_TRUE(e->InsereArquivo(Fixture(QStringLiteral("documents/insercao/") + c.arquivo))) << c.arquivo;
        // Each inserted text must appear exactly once, so an insert that ran twice would fail.
        EXPECT_EQ(e->TX().text().count(QString::fromUtf8(c.texto)), 1) << c.arquivo;
    }
    EXPECT_EQ(e->windowTitle(), legenda);
    EXPECT_EQ(e->TX().pagina(), pagina);
    // A missing file returns false, and its message is the first error recorded.
    EXPECT_FALSE(e->InsereArquivo(pasta.filePath("falta.txt")));
    EXPECT_EQ(erros.value(0), QStringLiteral("Impossível importar o arquivo: ") + pasta.filePath("falta.txt"));

    // A failed save leaves "SEM NOME", so the next Save asks.
    EXPECT_FALSE(e->GravaDocumento(QStringLiteral("/pasta/que/nao/existe/x.docx")));
    // A failed GravaDocumento also resets the title, so the following Save opens the dialog
    // instead of retrying the bad path.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("SEM NOME"));
    dialogos.clear();
    salvar.clear();
    e->SalvaDocumento();
    EXPECT_EQ(dialogos, QStringList {QStringLiteral("Salvar como .docx")});
}

// Abrir on a changed document asks first, and Cancel stops before the open dialog. No goes on and
// replaces the text with the chosen file. A file that cannot be read gives its error and closes
// the editor, asking nothing because the fresh editor is unchanged.
TEST_F(Editor, AbrirComAlteracoesPerguntaAntes)
{
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("não salvo"));
    resposta = QMessageBox::Cancel;
    abrir = Fixture("documents/insercao/trecho.txt");
    e->Abrir();
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(dialogos.isEmpty()); // cancelled before the open dialog
    EXPECT_TRUE(e->TX().text().contains(QStringLiteral("não salvo")));
    // With No the changes are dropped, the file dialog runs and the chosen file replaces the text.
    resposta = QMessageBox::No;
    e->Abrir();
    EXPECT_EQ(dialogos, QStringList {QStringLiteral("Abre Arquivo")});
    EXPECT_FALSE(e->TX().text().contains(QStringLiteral("não salvo")));
    EXPECT_EQ(e->windowTitle(), abrir.toUpper());
    QTest::qWait(500); // the view settles (header pictures, layout) without touching the document
    EXPECT_FALSE(e->modificado());
    perguntas.clear();
    // After the wait the document is still unmodified, so closing asks nothing.
    EXPECT_TRUE(e->close());
    EXPECT_TRUE(perguntas.isEmpty());

    // A file that cannot be read: its message, and the editor closes.
    e = novo();
    abrir = pasta.filePath("quebrado.docx");
    QFile f(abrir);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um docx");
    f.close();
    e->Abrir();
    EXPECT_EQ(erros, QStringList {QStringLiteral("Erro abrindo ") + abrir});
    EXPECT_TRUE(perguntas.isEmpty());
    // The editor closed by the failed open is deleted later; the flush makes EditorAberto() see
    // that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EditorAberto(), nullptr);
}

// After typing, Undo carries the typing caption and Redo is off, and one undo swaps them. Zoom 60
// matches no zoom item, while 75 checks exactly one of the five. Page layout mode starts checked,
// and normal layout disables header editing.
TEST_F(Editor, MenusDeEditarVisualizarEZoom)
{
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("abc"));
    e->atualizaMenuEditar();
    EXPECT_EQ(Acao(e, "mnDesfaz")->text(), QStringLiteral("&Desfazer digitação"));
    EXPECT_FALSE(Acao(e, "mnRefaz")->isEnabled());
    Acao(e, "mnDesfaz")->trigger();
    e->atualizaMenuEditar();
    EXPECT_EQ(Acao(e, "mnRefaz")->text(), QStringLiteral("&Refazer digitação"));
    EXPECT_TRUE(Acao(e, "mnRefaz")->isEnabled());

    // Each zoom is set, then the View menu is refreshed before its checks are read.
    for (const int zoom : {60, 75}) {
        e->defineZoom(zoom);
        e->atualizaMenuVisualizar();
        int marcados = 0;
        // Counts how many of the five zoom items are checked.
        for (int z : {30, 50, 75, 100, 200})
            marcados += Acao(e, QStringLiteral("mnZoom%1").arg(z).toLatin1().constData())->isChecked();
        EXPECT_EQ(marcados, zoom == 60 ? 0 : 1) << zoom;
    }
    // Mode 2 is checked on a new editor; choosing mode 0 moves the check.
    EXPECT_TRUE(Acao(e, "mnModo2")->isChecked());
    Acao(e, "mnModo0")->trigger();
    e->atualizaMenuVisualizar();
    EXPECT_FALSE(Acao(e, "mnCabecalho")->isEnabled()); // not in normal layout
    EXPECT_TRUE(Acao(e, "mnModo0")->isChecked());
    EXPECT_FALSE(Acao(e, "mnModo2")->isChecked());
}

// Edit menu: Paste by text on the clipboard, Cut, Copy and Delete by a selection. Table menu: the
// selection within one table enables Selecionar, the Mesclar items, Properties and Edit's Delete;
// the Mesclar submenu itself stays.
TEST_F(Editor, ItensDeEditarETabelaPelaSelecaoEAreaDeTransferencia)
{
    // Text marked as HTML alone leaves Paste disabled, and plain text enables both the menu's and
    // the pop-up's Paste. Inside a table, the Edit and Table items follow the selection.
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("antes"));
    // The clipboard takes ownership of the QMimeData, so no delete follows.
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<b>x</b>"));
    QGuiApplication::clipboard()->setMimeData(html);
    e->atualizaMenuEditar();
    EXPECT_FALSE(Acao(e, "mnColar")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("texto"));
    e->atualizaMenuEditar();
    EXPECT_TRUE(Acao(e, "mnColar")->isEnabled());
    EXPECT_TRUE(Acao(e, "ppColar")->isEnabled());

    e->TX().setSelStart(e->TX().length() - 1);
    // The table is given id 50, which tableAtInputPos() must then report with the caret in its
    // first cell.
    ASSERT_TRUE(e->TX().tableInsert(2, 2, 50)); // the caret in its first cell
    e->visao()->doControle();
    ASSERT_EQ(e->TX().tableAtInputPos(), 50);
    // Edit menu opened: Delete, Cut. Table menu opened: Delete, Selecionar > Tabela, Mesclar >
    // Acima, Properties.
    const auto estado = [e](bool editar) {
        // Refreshes the Edit or Table menu, then builds one '1' or '0' per action in a fixed
        // order, e.g. "1111" when all four table items are on.
        editar ? e->atualizaMenuEditar() : e->atualizaMenuTabela();
        QString s;
        for (const char* nome : editar
                ? std::vector<const char*> {"mnApagar", "mnCortar"}
                : std::vector<const char*> {"mnApagar", "mnSelTabela", "mnMesclarAcima", "mnPropriedades"})
            s += Acao(e, nome)->isEnabled() ? '1' : '0';
        return s;
    };
    // Searches the menu bar's "&Tabela" entry for an item with the given caption and returns
    // whether it is enabled; failing to find it is reported.
    const auto submenu = [e](const char* legenda) {
        for (QAction* m : e->menuBar()->actions())
            if (m->text() == QLatin1String("&Tabela"))
                for (QAction* a : m->menu()->actions())
                    if (a->text() == QLatin1String(legenda))
                        return a->isEnabled();
        ADD_FAILURE() << legenda;
        return false;
    };
    // Caret in the table with no selection: Delete and Cut are off, and every Table item is on.
    EXPECT_EQ(estado(true), QStringLiteral("00")); // in a table, nothing selected
    EXPECT_EQ(estado(false), QStringLiteral("1111"));
    EXPECT_TRUE(submenu("Mesclar"));
    EXPECT_TRUE(submenu("Selecionar"));
    // A selection of three characters outside the table turns on the Edit items and turns off the
    // table items and Selecionar, while the Mesclar submenu keeps its state.
    e->TX().select(0, 3); // text outside the table
    e->visao()->doControle();
    EXPECT_EQ(estado(true), QStringLiteral("11"));
    EXPECT_EQ(estado(false), QStringLiteral("0000"));
    EXPECT_TRUE(submenu("Mesclar"));
    EXPECT_FALSE(submenu("Selecionar"));
}

// The bar items' checks follow each bar's own visibility, shown window or not; "&Régua" is the
// top ruler alone.
TEST(EditorBarras, ItensSeguemCadaBarraEReguaEhADoTopo)
{
    // The window is never shown, so isHidden() reports only explicit hides, and the checks must
    // follow each bar's own hidden state rather than visibility.
    TfrmEditor e; // never shown
    e.atualizaMenuVisualizar();
    for (const char* nome : {"mnBarra", "mnBarraParagrafo", "mnRegua", "mnBarraEstado"})
        EXPECT_TRUE(Acao(&e, nome)->isChecked()) << nome;
    // The ruler item hides TXRuler1 alone and leaves TXRuler2 shown.
    Acao(&e, "mnRegua")->trigger();
    EXPECT_TRUE(Filho<QWidget>(&e, "TXRuler1")->isHidden());
    EXPECT_FALSE(Filho<QWidget>(&e, "TXRuler2")->isHidden());
    // Turning off the status bar clears its own check and the ruler's, while the toolbar's check
    // stays.
    Acao(&e, "mnBarraEstado")->trigger();
    e.atualizaMenuVisualizar();
    EXPECT_FALSE(Acao(&e, "mnRegua")->isChecked());
    EXPECT_FALSE(Acao(&e, "mnBarraEstado")->isChecked());
    EXPECT_TRUE(Acao(&e, "mnBarra")->isChecked());
}

// "Novo": the close question first when changed (Cancel keeps all); then an empty document whose
// text background is (0, 128, 255), the toolbar, paragraph bar and status bar shown.
TEST_F(Editor, NovoPerguntaLimpaEPoeOFundoDoTexto)
{
    // Two bars are hidden first, so Novo must be the one that shows them again.
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("rascunho"));
    for (QWidget* barra : {Filho<QWidget>(e, "ToolBar2"), Filho<QWidget>(e, "TXButtonBar1")})
        barra->hide();
    resposta = QMessageBox::Cancel;
    // Cancel at the close question keeps the draft, and one question is counted.
    e->Novo();
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(e->TX().text().contains(QStringLiteral("rascunho")));
    resposta = QMessageBox::No;
    e->Novo();
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(e->TX().text(), QString());
    // The text's background is set, while the view's background brush stays a different colour.
    EXPECT_EQ(e->TX().backColor(), QColor(0, 128, 255));
    EXPECT_NE(e->visao()->backgroundBrush().color(), QColor(0, 128, 255)); // the desk keeps its grey
    for (const char* barra : {"ToolBar2", "TXButtonBar1", "TXStatusBar1"})
        EXPECT_FALSE(Filho<QWidget>(e, barra)->isHidden()) << barra;
    for (const char* botao : {"btnSave", "btnPrint", "btnPreview", "btnCut", "btnCopy", "btnPaste", "btnFind"})
        EXPECT_TRUE(Filho<QToolButton>(e, botao)->isEnabled()) << botao;
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Sem nome"));
    digita(*e, QStringLiteral("novo"));
    // Text typed after Novo carries the same background when selected.
    e->TX().select(0, 4);
    EXPECT_EQ(e->TX().backColor(), QColor(0, 128, 255));
}

// "&Imagem": the open dialog "Insert Image"; a file that is no picture gives its message, a picture
// goes in at the caret.
TEST_F(Editor, InsereImagemPeloDialogo)
{
    // A text file given as a picture is refused with a message that ends in a full stop. A 40 × 30
    // PNG written to the temporary folder then goes in and marks the document modified.
    TfrmEditor* e = novo();
    abrir = Fixture("documents/insercao/trecho.txt");
    EXPECT_FALSE(e->InsereImagem());
    EXPECT_EQ(dialogos, QStringList {QStringLiteral("Insert Image")});
    EXPECT_EQ(erros, QStringList {QStringLiteral("Cannot insert image: ") + abrir + '.'});
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    abrir = pasta.filePath("figura.png");
    ASSERT_TRUE(figura.save(abrir));
    ASSERT_TRUE(e->InsereImagem());
    e->TX().setSelStart(0);
    // The new document is empty, so the picture sits at position 0, where objectAtInputPos() must
    // report it.
    EXPECT_EQ(e->TX().objectAtInputPos(), 4);
    EXPECT_TRUE(e->modificado());

    // The picture at the caret: Formatar enables its own item alone, and a right click shows the
    // object pop-up with only the picture's item.
    e->visao()->doControle();
    // With the caret on the picture, Formatar enables the picture item only.
    e->atualizaMenuFormatar();
    EXPECT_TRUE(Acao(e, "mnFmtImagem")->isEnabled());
    EXPECT_FALSE(Acao(e, "mnFmtOle")->isEnabled());
    EXPECT_FALSE(Acao(e, "mnFmtQuadro")->isEnabled());
    // Emitting menuObjeto directly opens the object pop-up without a real right click; the pop-up
    // must show only the picture's item.
    emit e->visao()->menuObjeto(e->mapToGlobal(QPoint(200, 200)));
    auto* objeto = Filho<QMenu>(e, "PopupMenu2");
    EXPECT_TRUE(objeto->isVisible());
    EXPECT_TRUE(Acao(e, "ppImagem")->isVisible());
    EXPECT_FALSE(Acao(e, "ppQuadro")->isVisible());
    EXPECT_FALSE(Acao(e, "ppObjeto")->isVisible());
    // Hidden so the pop-up does not stay open into TearDown.
    objeto->hide();
}

// The isolated list has 48 entries and the repetition list 20, each starting with its menu title,
// and repeated entries such as "{$estado}" are kept. As the cases show, VariavelDoItem keeps the
// part before " - " and drops '&': "&{$data}" gives "{$data}".
TEST(MenusVariaveis, ListasEPlaceholderDoItem)
{
    const tMenus isoladas = MenuVariaveisIsoladas();
    const tMenus repeticao = MenuVariaveisRepeticao();
    // ASSERT, because the checks below read first() and last().
    ASSERT_EQ(isoladas.size(), 48);
    ASSERT_EQ(repeticao.size(), 20);
    EXPECT_EQ(isoladas.first(), QStringLiteral("Variáveis Isoladas"));
    EXPECT_EQ(isoladas.count(QStringLiteral("{$estado}")), 2); // repeated entries stay
    EXPECT_EQ(repeticao.first(), QStringLiteral("Variáveis Repetição"));
    EXPECT_EQ(repeticao.last(), QStringLiteral("{]} - Final da Repetição"));
    const QList<std::pair<QString, QString>> itens = {
        {"{+} - Início de Repetição", "{+}"},
        {"{-} - Final de Repetição", "{-}"},
        {"{$props} - Texto Proprietário", "{$props}"},
        {"{$circunscrição}", "{$circunscrição}"},
        {"&{$data}", "{$data}"},
        {"[$tem_area_descontada]", "[$tem_area_descontada]"},
    };
    for (const auto& [legenda, variavel] : itens)
        EXPECT_EQ(VariavelDoItem(legenda), variavel) << legenda.toStdString();
}

// Removing and adding the two menus twice leaves one of each after the editor's own menus. An item
// inserts its variable at the caret, or replaces the selection, and marks the document modified.
// Removing them restores the bar.
TEST_F(Editor, MenusDeVariaveisInseremNoCursorEUmDeCada)
{
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("ab"));
    const auto menus = [e](const QString& legenda) {
        int n = 0;
        for (QAction* a : e->menuBar()->actions())
            n += a->text() == legenda;
        return n;
    };
    // Taken before the variable menus are added, so later indexes proprios and proprios + 1 are
    // those two menus.
    const int proprios = int(e->menuBar()->actions().size());
    for (int vez = 0; vez < 2; ++vez) {
        e->RemoveMenusVariaveis();
        e->AdicionaMenuVariaveis(MenuVariaveisIsoladas());
        e->AdicionaMenuVariaveis(MenuVariaveisRepeticao());
    }
    EXPECT_EQ(menus(QStringLiteral("Variáveis Isoladas")), 1);
    EXPECT_EQ(menus(QStringLiteral("Variáveis Repetição")), 1);
    EXPECT_EQ(e->menuBar()->actions().size(), proprios + 2); // the editor's own menus stay

    QMenu* isoladas = e->menuBar()->actions().value(proprios)->menu();
    ASSERT_TRUE(isoladas);
    // The menu holds 47 actions, one fewer than the 48-entry list, whose first entry is the menu's
    // title.
    EXPECT_EQ(isoladas->actions().size(), 47);
    // Caret between "a" and "b": the first item inserts "{+}", giving "a{+}b".
    e->TX().setSelStart(1); // the caret between "a" and "b", as the view shows it
    e->visao()->doControle();
    isoladas->actions().first()->trigger();
    EXPECT_EQ(e->TX().text().left(5), QStringLiteral("a{+}b"));
    EXPECT_TRUE(e->modificado());
    // a selection is replaced
    e->TX().select(0, 1);
    e->visao()->doControle();
    // "a" is selected and the last repetition item replaces it with "{]}", giving "{]}{+}b".
    e->menuBar()->actions().value(proprios + 1)->menu()->actions().last()->trigger();
    EXPECT_EQ(e->TX().text().left(7), QStringLiteral("{]}{+}b"));
    e->RemoveMenusVariaveis();
    EXPECT_EQ(e->menuBar()->actions().size(), proprios);
}

// Upper-roman numbering gets list type 4. Raising then lowering the level restores the three
// number attributes, and likewise the bullet ones. Five pages printed from 2 to 3 in two copies
// come to four pages, directly, through the menu's printer, and with a failing printer from the
// menu and the preview.
TEST_F(Editor, NivelDeListaPeloMenuEImpressaoDeFaixaEmCopias)
{
    TfrmEditor* e = novo();
    digita(*e, QStringLiteral("item"));
    Acao(e, "mnNumeracao6")->trigger();
    ASSERT_EQ(e->TX().listType(), 4);
    EXPECT_EQ(e->TX().cursor().currentList()->format().style(), QTextListFormat::ListUpperRoman);
    const int nivel = e->TX().numberAttribute(3), recuo = e->TX().numberAttribute(4),
              texto = e->TX().numberAttribute(9);
    // Level up then down: the level attribute rises by one and returns, while the other two
    // recorded attributes end as they were.
    Acao(e, "mnAumentaNivel")->trigger();
    EXPECT_EQ(e->TX().numberAttribute(3), nivel + 1);
    Acao(e, "mnDiminuiNivel")->trigger();
    EXPECT_EQ(e->TX().numberAttribute(3), nivel);
    EXPECT_EQ(e->TX().numberAttribute(4), recuo);
    EXPECT_EQ(e->TX().numberAttribute(9), texto);
    // A bulleted paragraph likewise: level and both indents back as they were.
    Acao(e, "mnMarcadores")->trigger();
    // For bullets, raising the level moves bulletAttribute(3) by bulletAttribute(5) −
    // bulletAttribute(3), e.g. from 360 with 720 to 720; lowering moves it back.
    ASSERT_EQ(e->TX().listType(), 2);
    const int nivelMarcador = e->TX().bulletAttribute(2), recuoMarcador = e->TX().bulletAttribute(3),
              textoMarcador = e->TX().bulletAttribute(5);
    Acao(e, "mnAumentaNivel")->trigger();
    EXPECT_EQ(e->TX().bulletAttribute(2), nivelMarcador + 1);
    EXPECT_EQ(e->TX().bulletAttribute(3), recuoMarcador + (textoMarcador - recuoMarcador));
    Acao(e, "mnDiminuiNivel")->trigger();
    EXPECT_EQ(e->TX().bulletAttribute(2), nivelMarcador);
    EXPECT_EQ(e->TX().bulletAttribute(3), recuoMarcador);
    EXPECT_EQ(e->TX().bulletAttribute(5), textoMarcador);

    // Four form feeds after "p1" give five pages, so a range of pages can be printed.
    e->TX().setText(QStringLiteral("p1"));
    for (int i = 2; i <= 5; ++i)
        digita(*e, QStringLiteral("\f\np%1").arg(i));
    ASSERT_EQ(e->TX().pageCount(), 5);
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer is scoped so its destructor completes the PDF before the pages are counted;
        // pages 2–3 twice make four.
        QPdfWriter pdf(&buffer);
        ASSERT_TRUE(e->Imprime(pdf, 2, 3, 2));
    }
    EXPECT_EQ(PaginasDoPdf(saida), 4);

    // The menu's command prints on the printer its dialog set up: pages 2, 3, 2, 3.
    const QString arquivo = pasta.filePath("impresso.pdf");
    // The hook captures `arquivo` by reference and writes PDF output to it, choosing pages 2 to 3
    // and two copies, while checking that five pages are offered.
    DialogosDoEditor().impressao = [&](QWidget*, QPrinter& impressora, int paginas, int& de, int& ate, int& copias) {
        EXPECT_EQ(paginas, 5);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        de = 2;
        ate = 3;
        copias = 2;
        return true;
    };
    Acao(e, "mnImprimir")->trigger();
    QFile impresso(arquivo);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    EXPECT_EQ(PaginasDoPdf(impresso.readAll()), 4);
    EXPECT_TRUE(erros.isEmpty());

    // A printer that cannot print: the menu's message, and the preview's own.
    const QString legenda = e->windowTitle();
    // The printer writes into a missing folder, so printing from the menu fails with "Erro de
    // impressão" and the caption.
    DialogosDoEditor().impressao = [](QWidget*, QPrinter& impressora, int, int&, int&, int&) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(QStringLiteral("/pasta/que/nao/existe/x.pdf"));
        return true;
    };
    Acao(e, "mnImprimir")->trigger();
    TfrmPrintPreview* previa = e->dlgPrevia();
    // Queued with the preview as context, this runs once ShowPreview enters its loop: it presses
    // print, which fails with the preview's own message, then closes.
    QTimer::singleShot(0, previa, [previa] {
        Filho<QPushButton>(previa, "btnImprimir")->click();
        previa->accept();
    });
    previa->ShowPreview();
    EXPECT_EQ(erros,
        (QStringList {QStringLiteral("Erro de impressão ") + legenda, QStringLiteral("ERRO imprimindo ") + legenda}));
}

// The page dialog's OK follows the limits as fields change. Three tables at the end get ids 10, 11
// and 12. PDF passwords that are equal warn and write nothing, and different ones are written. The
// frames, HTML and header dialogs write their settings.
TEST_F(Editor, DialogosDePaginaTabelaPdfQuadrosEHtml)
{
    TfrmEditor* e = novo();
    // Page setup: OK follows the limits as the fields change.
    TfrmPageDlg* pagina = e->dlgPagina();
    pagina->show();
    auto* ok = Filho<QPushButton>(pagina, "ok");
    EXPECT_TRUE(ok->isEnabled());
    const auto unidade = e->unidade();
    const std::tuple<const char*, int, bool> campos[] = {{"edEsquerda", 30000, false}, {"edEsquerda", 1440, true},
        {"edLargura", 16384, false}, {"edLargura", 11906, true}, {"edAltura", 32768, false}};
    for (const auto& [campo, twips, aceita] : campos) {
        auto* ed = Filho<QLineEdit>(pagina, campo);
        // 567 twips per centimetre, 1440 per inch.
        const double porUnidade = unidade == UnidadeDialogo::Centimetros ? 567.0 : 1440.0;
        // Rounded up: the dialog reads a length back truncated.
        ed->setText(QString::number(std::ceil(twips / porUnidade * 1e4) / 1e4, 'f', 4).replace('.', ','));
        // setText does not send textEdited, so the signal is emitted to imitate typing.
        emit ed->textEdited(ed->text());
        EXPECT_EQ(ok->isEnabled(), aceita) << campo << " " << twips;
    }
    // Rejected, so none of the test values reach the page.
    pagina->reject();

    // Three tables: ids 10, 11, 12.
    for (int i = 0; i < 3; ++i) {
        // The caret goes to the end each time, outside any table, so every OK inserts a table.
        e->TX().setSelStart(e->TX().length() - 1);
        e->dlgTabela()->accept();
    }
    for (int id : {10, 11, 12})
        EXPECT_TRUE(e->TX().tabelaPorId(id)) << id;

    // PDF: equal passwords warn and write nothing.
    TfrmPDFOptions* pdf = e->dlgPdf();
    QStringList avisosPdf;
    // Warnings are captured instead of shown. With equal passwords, accept warns once, keeps the
    // dialog open and leaves settings 11 and 12 empty.
    pdf->avisa = [&](const QString& t) { avisosPdf << t; };
    pdf->show();
    Filho<QCheckBox>(pdf, "chkAbrir")->setChecked(true);
    Filho<QLineEdit>(pdf, "edSenhaAbrir")->setText(QStringLiteral("igual"));
    Filho<QCheckBox>(pdf, "chkPermissoes")->setChecked(true);
    Filho<QLineEdit>(pdf, "edSenhaPermissoes")->setText(QStringLiteral("igual"));
    pdf->accept();
    ASSERT_EQ(avisosPdf.size(), 1);
    EXPECT_TRUE(
        avisosPdf[0].startsWith(QStringLiteral("The Document Open and Permissions passwords cannot be the same")));
    EXPECT_TRUE(pdf->isVisible());
    EXPECT_TRUE(e->TX().documentSetting(12).toString().isEmpty());
    EXPECT_TRUE(e->TX().documentSetting(11).toString().isEmpty());
    // With different passwords, setting 12 gets edSenhaAbrir's text and setting 11
    // edSenhaPermissoes's.
    Filho<QLineEdit>(pdf, "edSenhaPermissoes")->setText(QStringLiteral("outra"));
    pdf->accept();
    EXPECT_EQ(e->TX().documentSetting(12).toString(), QStringLiteral("igual"));
    EXPECT_EQ(e->TX().documentSetting(11).toString(), QStringLiteral("outra"));

    // Frames: only "Inferior" clicked and left unticked writes 2048.
    e->TX().setSelStart(0);
    // All four frame flags are set, so the box starts ticked; clicking it removes 8 alone.
    e->TX().setFrameStyle(1 | 2 | 4 | 8);
    TFramesDlg* quadros = e->dlgQuadros();
    quadros->show();
    auto* inferior = Filho<QCheckBox>(quadros, "chkInferior");
    ASSERT_TRUE(inferior->isChecked());
    inferior->click();
    quadros->accept();
    EXPECT_EQ(e->TX().frameStyle(), 1 | 2 | 4);

    // HTML: "Save but do not overwrite existing file" keeps the name in setting 8.
    TfrmHTMLOptions* html = e->dlgHtml();
    html->show();
    // Not overwriting enables the file name field, and accept writes 2 to setting 9 and the name
    // to setting 8; the internal option disables the field again.
    Filho<QRadioButton>(html, "rbNaoSobrescreve")->setChecked(true);
    auto* arquivo = Filho<QLineEdit>(html, "edArquivo");
    EXPECT_TRUE(arquivo->isEnabled());
    arquivo->setText(QStringLiteral("estilo.css"));
    html->accept();
    EXPECT_EQ(e->TX().documentSetting(9).toInt(), 2);
    EXPECT_EQ(e->TX().documentSetting(8).toString(), QStringLiteral("estilo.css"));
    Filho<QRadioButton>(html, "rbInterna")->setChecked(true);
    EXPECT_FALSE(arquivo->isEnabled());

    // Header and footer: reachable from the toolbar once header editing is on.
    auto* propriedades = Filho<QToolButton>(e, "btnHFProp");
    // The header properties button stays off until header editing is turned on from the menu.
    EXPECT_FALSE(propriedades->isEnabled());
    Acao(e, "mnCabecalho")->trigger();
    EXPECT_EQ(e->estadoCabecalhoRodape(), 1);
    EXPECT_EQ(e->TX().headerFooter(), 5);
    EXPECT_TRUE(propriedades->isEnabled());
}

// A filled template shows the wait panel while the engine reports progress, one step per
// substitution, so two steps set the bar to 2. The rendered header must hold dark pixels of logo
// and title, and the left margin next to the text must stay blank.
TEST_F(Editor, TemplatePreenchidoMostraLogoDoCabecalhoEPaginaDoRodape)
{
    const QString modelo = pasta.filePath("memorial.docx");
    QFile m(modelo);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(DocxDePasta(Fixture("richtext/timbrado")));
    m.close();
    ASSERT_TRUE(AbreEditorDocumento(modelo, true));
    TfrmEditor* e = EditorAberto();
    e->IniciaEspera(QStringLiteral("Gerando memorial..."), 3);
    EXPECT_TRUE(Filho<QWidget>(e, "pnEsconder")->isVisible());
    // The engine gets TX() and tx2() from the editor; each substitution calls the progress
    // callback.
    MotorPreenchimento motor(e->TX(), e->tx2());
    motor.defineProgresso([e] { e->AvancaEspera(); });
    motor.SubstituiVariavelEditor(QStringLiteral("{$municipio}"), QStringLiteral("Campinas"));
    motor.SubstituiVariavelEditor(QStringLiteral("{$proprietario}"), QStringLiteral("Fulano"));
    EXPECT_EQ(Filho<QProgressBar>(e, "pb1")->value(), 2);
    e->TerminaEspera();
    EXPECT_FALSE(Filho<QWidget>(e, "pnEsconder")->isVisible());
    EXPECT_TRUE(e->TX().text().contains(QStringLiteral("município de Campinas")));
    // A fixed size and 100% zoom keep the pixel regions below stable.
    e->resize(1100, 1400);
    e->defineZoom(100);
    QApplication::processEvents();
    VisaoTexto* visao = e->visao();
    const QImage tela = visao->grab().toImage();
    // The sheet's top margin (the header) and bottom margin (the footer), in the view's pixels.
    const QRectF area = visao->areaTexto();
    const QPoint topo = visao->mapFromScene(QPointF(0, 0));
    // Counts pixels darker than grey 160 inside the rectangle, clipped to the image.
    auto escuros = [&](const QRect& r) {
        int n = 0;
        for (int y = std::max(0, r.top()); y <= std::min(tela.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(tela.width() - 1, r.right()); ++x)
                n += qGray(tela.pixel(x, y)) < 160;
        return n;
    };
    // Header band: from 5 pixels below the sheet's top to 5 pixels above the text area, across the
    // whole sheet.
    const QRect cabecalho(topo.x(), topo.y() + 5, int(visao->tamanhoFolha().width()), int(area.top()) - 10);
    EXPECT_GT(escuros(cabecalho), 500) << "logo e título do cabeçalho";
    // A 200-pixel strip of the left margin beside the text, inset by a few pixels, must hold no
    // dark pixel.
    const QRect marginEsquerda(topo.x() + 2, topo.y() + int(area.top()) + 2, int(area.left()) - 6, 200);
    EXPECT_EQ(escuros(marginEsquerda), 0);
    // Saves a screenshot only when the capture variable is set.
    if (qEnvironmentVariableIsSet("KELDARA_CAPTURA"))
        e->grab().save(qEnvironmentVariable("KELDARA_CAPTURA"));
}

// The header item enters the header (1), and typing appends there. The switch button goes to the
// footer (4), which holds "Página", and the item again returns to the body (0) with its text
// unchanged. Saved and reloaded, header 1 ends with the typed words.
TEST_F(Editor, CabecalhoEditadoPeloMenuEGravado)
{
    const QString arquivo = pasta.filePath("timbrado.docx");
    TfrmEditor* e = abreFixture("richtext/timbrado", arquivo);
    ASSERT_NE(e, nullptr);
    const QString corpo = e->TX().text();
    QAction* menu = Acao(e, "mnCabecalho");
    menu->trigger();
    EXPECT_EQ(e->TX().headerFooterSelected(), 1);
    // The view shows the same document as TX(), so typing in header mode reaches the header.
    EXPECT_EQ(e->visao()->controle().documento(), e->TX().documento());
    digita(*e, QStringLiteral(" — Filial"));
    Filho<QToolButton>(e, "btnHFSwitch")->click(); // to the footer
    EXPECT_EQ(e->TX().headerFooterSelected(), 4);
    EXPECT_TRUE(e->TX().text().contains(QStringLiteral("Página")));
    menu->trigger(); // back to the body
    EXPECT_EQ(e->TX().headerFooterSelected(), 0);
    EXPECT_EQ(e->TX().text(), corpo);
    ASSERT_TRUE(e->GravaDocumento(arquivo));
    // A separate control reloads the file, so the check reads what was written rather than what is
    // in memory.
    ControleTexto lido;
    lido.load(arquivo, FormatoDocumento::Docx, false);
    ASSERT_TRUE(lido.selectHeaderFooter(1));
    EXPECT_TRUE(lido.text().endsWith(QStringLiteral("AGRIMENSURA EXEMPLO LTDA — Filial"))) << lido.text().toStdString();
}

// Formatar › "Estilos...": the document's paragraph styles listed, the paragraph's own chosen;
// the one picked is given to the selected paragraph and saved with it.
TEST_F(Editor, EstilosListaOsDoDocumentoEAplicaOEscolhido)
{
    // The styles list shows display names, while estiloParagrafo() returns the style identifiers
    // checked here. Picking row 2 sets the paragraph's style, and it survives a save and reload.
    const QString arquivo = pasta.filePath("titulos.docx");
    TfrmEditor* e = abreFixture("richtext/titulos_numerados", arquivo);
    ASSERT_NE(e, nullptr);
    e->TX().setSelStart(0);
    e->TX().setSelLength(0);
    EXPECT_EQ(e->TX().estiloParagrafo(), QStringLiteral("Ttulo1"));
    QAction* estilos = Acao(e, "mnEstilos");
    ASSERT_TRUE(estilos->isEnabled());
    QStringList nomes;
    QString escolhido;
    // The dialog is modal; this zero timer fires inside its loop, reads the list and the current
    // row, picks row 2 and accepts. An ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Estilos"));
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("lbEstilos"));
        ASSERT_NE(lista, nullptr);
        for (int i = 0; i < lista->count(); ++i)
            nomes << lista->item(i)->text();
        escolhido = lista->currentItem() ? lista->currentItem()->text() : QString();
        lista->setCurrentRow(2);
        d->accept();
    });
    estilos->trigger();
    EXPECT_EQ(nomes, QStringList({"Normal", "heading 1", "header"}));
    EXPECT_EQ(escolhido, QStringLiteral("heading 1"));
    // Row 2, "header", gave the paragraph the style read here.
    EXPECT_EQ(e->TX().estiloParagrafo(), QStringLiteral("Cabealho"));
    ASSERT_TRUE(e->GravaDocumento(arquivo));
    ControleTexto lido;
    lido.load(arquivo, FormatoDocumento::Docx, false);
    lido.setSelStart(0);
    lido.setSelLength(0);
    EXPECT_EQ(lido.estiloParagrafo(), QStringLiteral("Cabealho"));
    EXPECT_TRUE(lido.text().startsWith(QStringLiteral("OBJETIVO")));
}

// Each editor dialog has its title, and the menu bar holds the editor's seven menus. The header
// and footer buttons start disabled. The preview shows as many pages as the document has.
TEST_F(Editor, JanelasDoEditorComSeusTitulosEMenus)
{
    TfrmEditor* e = novo();
    const std::pair<QDialog*, const char*> janelas[] = {
        {e->dlgPagina(), "Configurar Página"},
        {e->dlgTabela(), "Inserir Tabela"},
        {e->dlgPdf(), "PDF Export Password Security Settings"},
        {e->dlgQuadros(), "Paragraph Frames"},
        {e->dlgCabecalho(), "Headers and Footers Properties"},
        {e->dlgHtml(), "HTML Options"},
    };
    const QString captura = qEnvironmentVariable("KELDARA_CAPTURA_DIALOGOS");
    for (const auto& [janela, titulo] : janelas) {
        janela->show();
        QApplication::processEvents();
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(titulo));
        // Screenshots are saved only when the capture folder variable is set, named after each
        // dialog's objectName.
        if (!captura.isEmpty())
            janela->grab().save(captura + '/' + janela->objectName() + ".png");
        janela->reject();
    }
    QStringList menus;
    for (QAction* a : e->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(
        menus, QStringList({"&Arquivo", "&Editar", "&Visualizar", "&Inserir", "F&ormatar", "O&pções", "&Tabela"}));
    // Header and footer buttons start disabled; Cut and Copy follow the selection.
    for (const char* b : {"btnHFProp", "btnHFSwitch", "btnHFFirstpage", "btnHFDefault"})
        EXPECT_FALSE(Filho<QToolButton>(e, b)->isEnabled()) << b;
    EXPECT_EQ(Filho<QToolButton>(e, "btnPreview")->toolTip(), QStringLiteral("Print Preview"));

    // The preview is bound to the document: its pages are the document's.
    e->TX().setText(QStringLiteral("p1"));
    digita(*e, QStringLiteral("\f\np2"));
    TfrmPrintPreview* previa = e->dlgPrevia();
    int paginas = 0;
    QString titulo;
    // Runs inside the preview's loop: it reads the page widget's count and the title, then closes
    // the preview.
    QTimer::singleShot(0, previa, [&] {
        paginas = Filho<QPrintPreviewWidget>(previa, "picPage1")->pageCount();
        titulo = previa->windowTitle();
        if (!captura.isEmpty())
            previa->grab().save(captura + "/TfrmPrintPreview.png");
        previa->accept();
    });
    previa->ShowPreview();
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(titulo, QStringLiteral("Visualização da impressão - Página 1 de 2"));
}

// A two-page body with the letterhead: each page on a sheet of its own, its header on top and its
// footer numbered for that page, and the mouse landing on the text it points at.
TEST_F(Editor, LayoutDePaginaMostraCadaPaginaEmSuaFolha)
{
    // The body is replaced by 71 lines so it spans two pages. The modified flags are cleared and
    // the undo count recorded, so the later mode changes can be shown not to touch the document.
    const QString arquivo = pasta.filePath("timbrado.docx");
    TfrmEditor* e = abreFixture("richtext/timbrado", arquivo);
    ASSERT_NE(e, nullptr);
    QTextDocument* doc = e->TX().documento();
    // Lines enough for two pages, in place of the model's text (which ends its page with a break).
    QTextCursor c(doc);
    c.select(QTextCursor::Document);
    c.insertText(QStringLiteral("Linha 0 do memorial"));
    for (int i = 1; i <= 70; ++i)
        c.insertText(QStringLiteral("\nLinha %1 do memorial").arg(i));
    doc->setModified(false);
    e->defineModificado(false);
    const int desfazer = doc->availableUndoSteps();
    e->resize(1500, 1400);
    e->defineZoom(100);
    // Page layout mode; the wait lets header and footer be laid out again after the edit, and then
    // two sheets must be shown.
    Acao(e, "mnModo2")->trigger();
    QTest::qWait(500); // the header and footer are laid out again after an edit
    VisaoTexto* visao = e->visao();
    ASSERT_EQ(visao->folhas(), 2);
    // The footers as printed, for comparison with the sheets.
    const ConfiguracaoPagina pg = e->TX().pagina();
    // Builds the printed pages from the same body, package and page, to compare their footers with
    // the screen.
    const ImpressaoDocumento impressao(e->TX().corpo(), e->TX().pacote(), pg);
    ASSERT_EQ(impressao.paginas(), 2);
    // Twips over 15 gives pixels at 96 dpi: 1440 / 96 = 15, so a width of 11906 twips becomes 793
    // pixels.
    const QSize a4(int(pg.largura / 15), int(pg.altura / 15));
    // The footer band runs from (altura − baseCorpo) / 15 to the page's bottom, across the full
    // width.
    const QRect rodape(0, int((pg.altura - impressao.baseCorpo()) / 15), a4.width(), int(impressao.baseCorpo() / 15));
    QImage impressos[2];
    for (int i = 0; i < 2; ++i) {
        impressos[i] = QImage(a4, QImage::Format_RGB32);
        impressos[i].fill(Qt::white);
        QPainter p(&impressos[i]);
        // Each printed page is drawn at 96 dpi into its own white image.
        impressao.desenhaPagina(p, i + 1, 96);
    }
    auto escuros = [](const QImage& img, const QRect& r) {
        int n = 0;
        for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
                n += qGray(img.pixel(x, y)) < 160;
        return n;
    };
    // Sums absolute grey differences over r between b and a shifted by origem; pixels of a outside
    // the image count as grey 128.
    auto diferenca = [](const QImage& a, const QPoint& origem, const QImage& b, const QRect& r) {
        long long soma = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QPoint q = origem + QPoint(x, y);
                const int ga = a.rect().contains(q) ? qGray(a.pixel(q)) : 128;
                soma += std::abs(ga - qGray(b.pixel(x, y)));
            }
        return soma;
    };
    const QSizeF folha = visao->tamanhoFolha();
    const QRectF area = visao->areaTexto();
    // The view scrolled to a band of the scene; the viewport's picture and where the band's sheet
    // starts in it.
    auto captura = [&](int i, const QRect& faixa, QPoint& origem) {
        // Scrolls so the band, given in sheet coordinates and moved down by the sheet's top, is
        // visible; origem is where that sheet's corner lands in the viewport.
        visao->ensureVisible(QRectF(faixa).translated(0, visao->topoFolha(i)), 0, 0);
        QApplication::processEvents();
        origem = visao->mapFromScene(QPointF(0, visao->topoFolha(i)));
        return visao->viewport()->grab().toImage();
    };
    for (int i = 0; i < 2; ++i) {
        QPoint origem;
        const QRect cabecalho(0, 5, int(folha.width()), int(area.top()) - 10);
        const QImage topo = captura(i, cabecalho, origem);
        // The header region needs over 500 dark pixels on each sheet.
        EXPECT_GT(escuros(topo, cabecalho.translated(origem)), 500) << "cabeçalho da página " << i + 1;
        // The footer band plus 30 pixels below is scrolled into view. The screen footer must be
        // closer to its own printed page than to the other, which tells the two page numbers
        // apart.
        const QImage base = captura(i, rodape.adjusted(0, 0, 0, 30), origem);
        EXPECT_GT(escuros(base, rodape.translated(origem)), 50) << "rodapé da página " << i + 1;
        // "Página 1 de 2" under the first sheet, "Página 2 de 2" under the second.
        EXPECT_LT(diferenca(base, origem, impressos[i], rodape), diferenca(base, origem, impressos[1 - i], rodape))
            << "número no rodapé da página " << i + 1;
        if (i == 0) {
            // The grey gap between the sheets, clear of the first sheet's shadow.
            const int y = visao->mapFromScene(QPointF(0, visao->topoFolha(1) - 6)).y();
            // A row 6 pixels above the second sheet, inset 8 pixels from each side: every pixel
            // across more than 300 must be exactly grey 128.
            const int de = std::max(0, origem.x() + 8),
                      ate = std::min(base.width(), origem.x() + int(folha.width()) - 8);
            int cinzas = 0;
            for (int x = de; x < ate; ++x)
                cinzas += qGray(base.pixel(x, y)) == 128;
            EXPECT_GT(ate - de, 300);
            EXPECT_EQ(cinzas, ate - de);
            if (qEnvironmentVariableIsSet("KELDARA_CAPTURA"))
                e->grab().save(qEnvironmentVariable("KELDARA_CAPTURA"));
        }
    }

    // A click at the top of the second sheet's text area puts the caret in the second page's first
    // line.
    QTextBlock primeiro = doc->begin();
    // Walks to the first block whose first line starts at or after one page height, the first line
    // of page two.
    const double alturaPagina = doc->pageSize().height();
    auto topoLinha = [&](const QTextBlock& b) {
        return doc->documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
    };
    while (primeiro.isValid() && topoLinha(primeiro) < alturaPagina)
        primeiro = primeiro.next();
    ASSERT_TRUE(primeiro.isValid());
    // Target point 3 pixels into the second sheet's text area and 6 below its top.
    const QPointF alvo(area.left() + 3, visao->topoFolha(1) + area.top() + 6);
    visao->ensureVisible(QRectF(alvo, QSizeF(1, 1)));
    QApplication::processEvents();
    // The click must put the caret at the start of that block, on page 2.
    QTest::mouseClick(visao->viewport(), Qt::LeftButton, {}, visao->mapFromScene(alvo));
    EXPECT_EQ(e->TX().cursor().block().text(), primeiro.text());
    EXPECT_EQ(e->TX().cursor().positionInBlock(), 0);
    EXPECT_EQ(visao->paginaCursor(), 2);

    // Ctrl+End from the top scrolls to the last line where the second sheet shows it.
    visao->ensureVisible(QRectF(0, 0, 1, 1), 0, 0);
    // Ctrl+End from the top of the scene moves the caret to the last block.
    QTest::keyClick(visao->viewport(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    const QTextBlock ultimo = doc->lastBlock();
    // Where the last line sits on sheet two: text area top − document margin + line top + second
    // sheet top − one page height. For 100, 4, 1500, 1200 and 1000 that is 1796.
    const double naFolha = area.top() - doc->documentMargin() + topoLinha(ultimo) + visao->topoFolha(1) - alturaPagina;
    const QRectF visivel = visao->mapToScene(visao->viewport()->rect()).boundingRect();
    EXPECT_EQ(e->TX().cursor().block(), ultimo);
    EXPECT_TRUE(visivel.contains(QPointF(area.left() + 3, naFolha + 8))) << visivel.top() << " " << naFolha;

    // Pages on and off: layout only, the document unchanged.
    for (const char* modo : {"mnModo0", "mnModo1", "mnModo0", "mnModo2"}) {
        // The seventh character of the action name is the mode digit; mode 0 shows one sheet, and
        // modes 1 and 2 show two.
        Acao(e, modo)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(visao->folhas(), modo[6] == '0' ? 1 : 2) << modo;
    }
    // After all switches, neither document nor editor is modified, and the undo count is
    // unchanged.
    EXPECT_FALSE(doc->isModified());
    EXPECT_FALSE(e->modificado());
    EXPECT_EQ(doc->availableUndoSteps(), desfazer);
}

// The view, its rulers and the dialogs live on the editor's text control: an editor destroyed while
// it shows with the focus in its text frees them before the control.
TEST(EditorDestruido, AbertoComFocoNoTexto)
{
    // Two rounds: each editor is shown with the focus in its view and destroyed at the end of its
    // scope, and the second round starts after the first destructor. Afterwards EditorAberto()
    // must be null.
    for (int vez = 0; vez < 2; ++vez) {
        TfrmEditor e;
        e.show();
        e.TX().setText(QStringLiteral("abc\nlinha"));
        e.visao()->doControle();
        // The window is made active and the view focused, so the editor is destroyed with the
        // focus inside its text.
        QApplication::setActiveWindow(&e);
        e.visao()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), e.visao());
        ASSERT_EQ(EditorAberto(), &e);
    }
    EXPECT_EQ(EditorAberto(), nullptr);
}
