// Prancheta's window as the user drives it: lines typed on the command line, the current layer,
// the menus and their keys, drawings the reader refuses, and a second program started.
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/ui/janela_prancheta.h"
#include "prancheta/ui/vista_desenho.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Opens a real JanelaPrancheta over an EstadoPrancheta holding one empty drawing, and finds the
// command line and prompt by object name. Members initialise in declaration order, so pastaJanela
// exists before estado's initialiser asks for its path.
struct Tela {
    // expressTools sets whether the configuration enables the Express menu; the menu test checks
    // both ways.
    explicit Tela(bool expressTools = true)
        : estado([&] {
            ConfiguracaoPrancheta c;
            c.expressTools = expressTools;
            c.arquivoJanela = pastaJanela.filePath(QStringLiteral("janela.ini"));
            return c;
        }())
    {
        // One drawing is added before the window is built; tests count from this one, e.g. a
        // successful OPEN makes ids().size() 2.
        estado.adicionaDocumento(std::make_unique<Documento>());
        janela = std::make_unique<JanelaPrancheta>(estado);
        janela->resize(900, 600);
        janela->show();
        janela->activateWindow();
        // Waits until the window is active, so the key clicks sent below reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        linha = janela->findChild<QLineEdit*>(QStringLiteral("linhaComando"));
        prompt = janela->findChild<QLabel*>(QStringLiteral("prompt"));
        EXPECT_TRUE(linha && prompt);
    }
    // Types each line on the command line and presses Enter, as the user does.
    void digita(const QStringList& linhas)
    {
        for (const QString& l : linhas) {
            QTest::keyClicks(linha, l);
            QTest::keyClick(linha, Qt::Key_Return);
        }
        QTest::qWait(40); // the window follows the state after a short delay
    }
    // Reads the history from the window's first QPlainTextEdit child.
    QString historico() const { return janela->findChild<QPlainTextEdit*>()->toPlainText(); }
    QVector<const Entidade*> entidades(TipoEntidade t)
    {
        // Walks the active drawing in emOrdem's order and keeps pointers to entities of kind t;
        // the active drawing changes when an open succeeds, so results follow whichever drawing is
        // current.
        QVector<const Entidade*> r;
        for (Handle h : estado.ativo()->emOrdem())
            if (estado.ativo()->entidade(h)->tipo == t)
                r.append(estado.ativo()->entidade(h));
        return r;
    }
    QAction* acao(const QString& menu, const QString& texto)
    {
        // Matches menu and item text exactly, & markers included, e.g. "&Arquivo" and "&Abrir...";
        // returns nullptr when either is absent.
        for (QAction* m : janela->menuBar()->actions())
            if (m->text() == menu)
                for (QAction* a : m->menu()->actions())
                    if (a->text() == texto)
                        return a;
        return nullptr;
    }
    QTemporaryDir pastaJanela; // the window's size between runs, never the user's
    EstadoPrancheta estado;
    std::unique_ptr<JanelaPrancheta> janela;
    QLineEdit* linha = nullptr;
    QLabel* prompt = nullptr;
};

// Runs `acao`, answering the dialogs it opens: a file dialog gets `arquivo`, a message box is
// closed. Returns the texts of the message boxes shown.
QStringList ComDialogos(const std::function<void()>& acao, const QString& arquivo = {})
{
    // Polls every 20 ms: a modal dialog runs its own event loop inside acao, and that loop still
    // delivers the timer, so the dialog is answered while acao waits on it.
    QStringList caixas;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // Only the active modal widget is answered, so a tick with no dialog open does nothing.
        QWidget* w = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<QFileDialog*>(w)) {
            // typed as the user types it: the dialog's directory listing may still be loading
            f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(arquivo);
            // Accepts as the user would after typing the name.
            QMetaObject::invokeMethod(f, &QDialog::accept);
        } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
            caixas << m->text();
            // Records the text before accepting, which ends the message box.
            m->accept();
        }
    });
    t.start();
    acao();
    // Lets the window catch up after acao returns; the timer stops when t leaves scope.
    QTest::qWait(60);
    return caixas;
}

// A drawing as other programs write it: no header variable the program has defaults for.
const char* const kDxfSemVariaveis = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
                                     "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
                                     "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
                                     "0\nLAYER\n2\nCERCA\n70\n0\n62\n3\n6\nCONTINUOUS\n"
                                     "0\nLAYER\n2\nGELO\n70\n1\n62\n5\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                                     "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nCERCA\n10\n5.0\n20\n5.0\n30\n0.0\n"
                                     "0\nENDSEC\n0\nEOF\n";

void Escreve(const QString& caminho, const QByteArray& dados)
{
    // Writes the bytes to caminho; a failed open fails the test, and ASSERT_TRUE then returns only
    // from this helper.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

} // namespace

TEST(Janela, LinhaDigitadaChegaAoComandoEmCurso)
{
    QTemporaryDir pasta;
    // A file name with blanks, typed whole as one answer to OPEN.
    const QString comBrancos = pasta.filePath(QStringLiteral("lote com brancos.dxf"));
    // Saves an empty drawing so OPEN has a file to read.
    GravaDxf(Documento(), comBrancos);

    Tela t;
    t.digita({QStringLiteral("PLINE")});
    EXPECT_EQ(t.prompt->text(), QStringLiteral("Especifique o ponto inicial:")) << "the Enter of PLINE ended it";
    // Three points then F close the polyline: six coordinates, with fechada set.
    t.digita({QStringLiteral("0,0"), QStringLiteral("10,0"), QStringLiteral("10,10"), QStringLiteral("F")});
    ASSERT_EQ(t.entidades(TipoEntidade::Polilinha).size(), 1);
    EXPECT_EQ(t.entidades(TipoEntidade::Polilinha)[0]->coordenadas, (QVector<double> {0, 0, 10, 0, 10, 10}));
    EXPECT_TRUE(t.entidades(TipoEntidade::Polilinha)[0]->fechada);

    t.digita({QStringLiteral("_line"), QStringLiteral("0,0"), QStringLiteral("5,0"), QStringLiteral("5,5")});
    // After three points LINE is still asking for a next point.
    EXPECT_EQ(t.prompt->text(), QStringLiteral("Especifique o próximo ponto ou [Fechar/Desfazer]:"));
    t.digita({QString()}); // Enter on the empty line ends LINE
    // Two segments: (0,0)-(5,0) and (5,0)-(5,5).
    EXPECT_EQ(t.entidades(TipoEntidade::Linha).size(), 2);
    EXPECT_EQ(t.prompt->text(), QStringLiteral("Comando:"));

    // ZOOM C with centre 100,200 and size 50, read back from the state.
    t.digita({QStringLiteral("ZOOM"), QStringLiteral("C"), QStringLiteral("100,200"), QStringLiteral("50")});
    EXPECT_EQ(t.estado.zoomCentro, (Ponto3 {100, 200, 0}));
    EXPECT_EQ(t.estado.zoomTamanho, 50);

    t.digita({QStringLiteral("OPEN"), comBrancos});
    // The opened file becomes a second drawing and the active one; the history must not report an
    // unknown command, so no part of the path was run as a command.
    EXPECT_EQ(t.estado.ids().size(), 2);
    EXPECT_EQ(t.estado.ativo()->caminho, comBrancos);
    EXPECT_EQ(t.prompt->text(), QStringLiteral("Comando:"));
    EXPECT_FALSE(t.historico().contains(QStringLiteral("desconhecido"))) << t.historico().toStdString();

    // typing over the drawing goes to the command line
    t.janela->vista().setFocus();
    // PL then Enter starts the polyline command, shown by its first prompt.
    QTest::keyClicks(&t.janela->vista(), QStringLiteral("PL"));
    QTest::keyClick(&t.janela->vista(), Qt::Key_Return);
    EXPECT_EQ(t.estado.interpretador().prompt(), QStringLiteral("Especifique o ponto inicial:"));
}

TEST(Janela, LayerAtualRecebeOsNovosObjetosEFicaNoArquivo)
{
    QTemporaryDir pasta;
    // a drawing saved with PERIMETRO current: its new objects go there
    {
        Documento d;
        d.adicionaLayer(QStringLiteral("PERIMETRO"));
        d.adicionaLayer(QStringLiteral("PONTOS"));
        // Saved with PERIMETRO as CLAYER.
        d.defineVariavel(QStringLiteral("CLAYER"), QStringLiteral("PERIMETRO"));
        GravaDxf(d, pasta.filePath(QStringLiteral("com_clayer.dxf")));
    }
    Tela t;
    auto* combo = t.janela->findChild<QComboBox*>(QStringLiteral("layerAtual"));
    ASSERT_TRUE(combo);
    t.janela->abreDesenho(pasta.filePath(QStringLiteral("com_clayer.dxf")));
    // Waits so the combo follows the newly opened drawing.
    QTest::qWait(60);
    EXPECT_EQ(combo->currentText(), QStringLiteral("PERIMETRO"));
    t.digita({QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("1,1"), QString()});
    ASSERT_EQ(t.entidades(TipoEntidade::Linha).size(), 1);
    EXPECT_EQ(t.entidades(TipoEntidade::Linha)[0]->layer, QStringLiteral("PERIMETRO"));

    // a drawing without $CLAYER: the layer picked in the bar takes the new objects and is saved
    const QString semVariaveis = pasta.filePath(QStringLiteral("sem_variaveis.dxf"));
    Escreve(semVariaveis, kDxfSemVariaveis);
    t.janela->abreDesenho(semVariaveis);
    QTest::qWait(60);
    ASSERT_EQ(t.estado.ativo()->caminho, semVariaveis);
    // Without $CLAYER the current layer is "0".
    EXPECT_EQ(combo->currentText(), QStringLiteral("0"));
    const int gelo = combo->findText(QStringLiteral("GELO"));
    const auto* modelo = qobject_cast<QStandardItemModel*>(combo->model());
    ASSERT_TRUE(gelo >= 0 && modelo);
    EXPECT_FALSE(modelo->item(gelo)->isEnabled()) << "a frozen layer cannot be current";
    const int cerca = combo->findText(QStringLiteral("CERCA"));
    ASSERT_GE(cerca, 0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so the
    // test emits it as a pick in the bar would.
    combo->setCurrentIndex(cerca);
    emit combo->activated(cerca);
    EXPECT_EQ(t.estado.ativo()->layerAtivo, QStringLiteral("CERCA"));
    t.digita({QStringLiteral("PLINE"), QStringLiteral("0,0"), QStringLiteral("3,0"), QString()});
    ASSERT_EQ(t.entidades(TipoEntidade::Polilinha).size(), 1);
    EXPECT_EQ(t.entidades(TipoEntidade::Polilinha)[0]->layer, QStringLiteral("CERCA"));
    // Ctrl+S saves to the path the drawing was read from; reading the file back gives CERCA as the
    // current layer.
    QTest::keyClick(t.linha, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(LeDxf(semVariaveis)->layerAtivo, QStringLiteral("CERCA"));
}

TEST(Janela, MenusComItensTeclasDeAcessoUnicasEAtalhos)
{
    // Runs with the Express tools on and off; each menu title needs an & marker whose following
    // letter, compared in lower case, no other menu uses.
    for (const bool express : {true, false}) {
        Tela t(express);
        QStringList titulos;
        QSet<QChar> teclas;
        for (QAction* m : t.janela->menuBar()->actions()) {
            titulos << m->text();
            const qsizetype e = m->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(e, 0) << m->text().toStdString();
            EXPECT_FALSE(teclas.contains(m->text().at(e + 1).toLower()))
                << "Alt key shared: " << m->text().toStdString();
            teclas.insert(m->text().at(e + 1).toLower());
            // Emitting aboutToShow lets a menu that fills or enables its items when opened do so
            // before they are checked.
            Q_EMIT m->menu()->aboutToShow();
            const QList<QAction*> itens = m->menu()->actions();
            EXPECT_TRUE(std::any_of(itens.begin(), itens.end(),
                [](QAction* a) { return a->isEnabled() && !a->isSeparator() && !a->text().isEmpty(); }))
                << "empty menu " << m->text().toStdString();
        }
        // what clients read through the automation interface is the window's menu bar
        EXPECT_EQ(titulos, t.estado.config().menus());
        // The Express menu exists only when enabled.
        EXPECT_EQ(titulos.contains(QStringLiteral("E&xpress")), express);
    }

    Tela t;
    QList<QKeySequence> atalhos;
    for (QAction* m : t.janela->menuBar()->actions())
        for (QAction* a : m->menu()->actions())
            atalhos << a->shortcut();
    // The platform's standard Save, Open and Undo sequences must each be bound to some menu item.
    for (const auto tecla : {QKeySequence::Save, QKeySequence::Open, QKeySequence::Undo})
        EXPECT_TRUE(atalhos.contains(QKeySequence(tecla))) << QKeySequence(tecla).toString().toStdString();

    // Ctrl+Z with the command line focused undoes in the drawing
    t.digita({QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("1,0"), QString()});
    ASSERT_EQ(t.entidades(TipoEntidade::Linha).size(), 1);
    QTest::keyClick(t.linha, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.entidades(TipoEntidade::Linha).size(), 0);
}

TEST(Janela, DesenhoRecusadoDaUmAvisoEMantemOsAbertos)
{
    QTemporaryDir pasta;
    const QString binario = pasta.filePath(QStringLiteral("binario.dxf"));
    // A file starting with the 22-byte binary DXF sentinel, its final NUL kept by the explicit
    // length, followed by 64 zero bytes.
    Escreve(binario, QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(64, '\0'));
    const QString semVariaveis = pasta.filePath(QStringLiteral("sem_variaveis.dxf"));
    Escreve(semVariaveis, kDxfSemVariaveis);

    Tela t;
    t.digita({QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("7,7"), QString()}); // unsaved
    QAction* abrir = t.acao(QStringLiteral("&Arquivo"), QStringLiteral("&Abrir..."));
    ASSERT_TRUE(abrir);

    // Opening it through the menu must show exactly one message naming the binary format and the
    // file, and add no drawing.
    const QStringList caixas = ComDialogos([&] { abrir->trigger(); }, binario);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("DXF binário"))) << caixas[0].toStdString();
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("binario.dxf"))) << "names the file";
    EXPECT_EQ(t.estado.ids().size(), 1);
    ASSERT_EQ(t.entidades(TipoEntidade::Linha).size(), 1) << "the open drawing stays";
    EXPECT_EQ(t.entidades(TipoEntidade::Linha)[0]->p1, (Ponto3 {7, 7, 0}));
    EXPECT_EQ(t.prompt->text(), QStringLiteral("Comando:"));

    // a command waiting for input is cancelled by "Abrir"; after the failure the program goes on
    t.digita({QStringLiteral("PLINE"), QStringLiteral("1,1")});
    // PLINE is waiting for its next point when the open fails; one message appears and the prompt
    // returns to Comando.
    EXPECT_TRUE(ComDialogos([&] { t.janela->abreDesenho(binario); }).size() == 1);
    EXPECT_EQ(t.estado.interpretador().prompt(), QStringLiteral("Comando:"));

    // a drawing without the variables the window shows opens, paints and takes input
    EXPECT_TRUE(ComDialogos([&] { abrir->trigger(); }, semVariaveis).isEmpty());
    EXPECT_EQ(t.estado.ids().size(), 2);
    EXPECT_EQ(t.estado.ativo()->caminho, semVariaveis);
    // grab renders the window, so painting with the header variables absent must produce an image.
    EXPECT_FALSE(t.janela->grab().isNull());
    t.digita({QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("2,2"), QString()});
    EXPECT_EQ(t.entidades(TipoEntidade::Linha).size(), 1);
    QTest::mouseMove(&t.janela->vista(), QPoint(50, 50));
    QTest::qWait(40);
}

TEST(Janela, SegundoProgramaMostraOAvisoNaTela)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "sem Xvfb";
    QTemporaryDir pasta;
    const QString soquete = pasta.filePath(QStringLiteral("cad.sock"));
    QProcess primeiro;
    // The first instance listens on a socket inside the temporary directory; PRANCHETA_EXECUTAVEL
    // is the program's path.
    primeiro.start(QStringLiteral(PRANCHETA_EXECUTAVEL), {QStringLiteral("--soquete"), soquete});
    bool pronto = false;
    // Polls stdout up to 100 times, 100 ms each, for the first instance to print "pronta".
    for (int i = 0; i < 100 && !pronto; ++i)
        pronto = primeiro.waitForReadyRead(100) && primeiro.readAllStandardOutput().contains("pronta");
    ASSERT_TRUE(pronto);

    QProcess tela;
    // -displayfd 1 has the X server write its display number to stdout once ready, e.g. 99 becomes
    // DISPLAY ":99"; TCP listening is off.
    tela.start(xvfb,
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24")});
    ASSERT_TRUE(tela.waitForReadyRead(10000));
    const QString display = QStringLiteral(":") + QString::fromLatin1(tela.readAllStandardOutput()).trimmed();

    QProcess segundo;
    // The second instance draws on that private display through xcb, with WAYLAND_DISPLAY removed
    // so it cannot pick a Wayland session instead.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    segundo.setProcessEnvironment(ambiente);
    // With stderr as the read channel, waitForReadyRead waits for error output.
    segundo.setReadChannel(QProcess::StandardError);
    segundo.start(QStringLiteral(PRANCHETA_EXECUTAVEL), {QStringLiteral("--soquete"), soquete});
    QByteArray erros;
    // Collects stderr for up to about 10 seconds, until the message about an existing CAD program
    // shows.
    for (int i = 0; i < 100 && !erros.contains("Já existe um programa de CAD"); ++i) {
        segundo.waitForReadyRead(100);
        erros += segundo.readAllStandardError();
    }
    EXPECT_TRUE(erros.contains("Já existe um programa de CAD")) << erros.toStdString();
    // the message waits on the screen for the user, instead of the program just ending
    const bool terminou = segundo.waitForFinished(1500);
    EXPECT_FALSE(terminou) << "exit code " << segundo.exitCode();
    // The second instance must never report being ready.
    EXPECT_FALSE(segundo.readAllStandardOutput().contains("pronta"));
    // Kills the second instance, the first and the X server, waiting for each to end.
    for (QProcess* p : {&segundo, &primeiro, &tela}) {
        p->kill();
        p->waitForFinished(5000);
    }
}

// A drawing with unsaved changes shows "*" in the title and its tab, and closing asks whether to
// save it: Cancel keeps the window, Yes saves where it was read, No gives the changes up.
TEST(Janela, DesenhoAlteradoMarcadoEPerguntaAoFechar)
{
    QTemporaryDir dir;
    for (const int resposta : {int(QMessageBox::Cancel), int(QMessageBox::Yes), int(QMessageBox::No)}) {
        SCOPED_TRACE(resposta);
        Tela t;
        const QString arquivo = dir.filePath(QStringLiteral("gleba%1.dxf").arg(resposta));
        // Gives the empty drawing a path and name, then calls notifica so the window shows the
        // name without the * mark.
        Documento& d = *t.estado.ativo();
        d.caminho = arquivo;
        d.nome = QFileInfo(arquivo).fileName();
        t.estado.notifica();
        QTest::qWait(60);
        EXPECT_FALSE(t.janela->windowTitle().contains(QLatin1Char('*')));
        // Drawing a line marks the drawing changed, and the title and tab gain *.
        t.digita({QStringLiteral("_line"), QStringLiteral("0,0"), QStringLiteral("10,10"), QString()});
        QTest::qWait(60);
        EXPECT_EQ(t.janela->windowTitle(), QStringLiteral("Prancheta - [%1*]").arg(d.nome));
        EXPECT_EQ(t.janela->findChild<QTabBar*>()->tabText(0), d.nome + QLatin1Char('*'));
        // Saves a picture of the changed window next to the test executable.
        t.janela->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("janela_alterada.png")));
        QStringList perguntas;
        // perguntaSalvar replaces the question dialog: it records the text and returns this
        // round's answer.
        t.janela->perguntaSalvar = [&](const QString& p) {
            perguntas << p;
            return resposta;
        };
        // close returns true for Yes and No and false for Cancel, each after exactly one question.
        EXPECT_EQ(t.janela->close(), resposta != QMessageBox::Cancel);
        EXPECT_EQ(perguntas, QStringList {QStringLiteral("Salvar alterações em %1?").arg(d.nome)});
        // Only Yes writes the file, at the drawing's path; the drawing read back holds the one
        // line, and the open drawing counts as saved.
        EXPECT_EQ(QFile::exists(arquivo), resposta == QMessageBox::Yes);
        if (resposta == QMessageBox::Yes) {
            EXPECT_EQ(LeDxf(arquivo)->quantidade(), 1);
            EXPECT_TRUE(d.gravado());
        }
    }
    // nothing to save: no question
    Tela t;
    // The hook fails the test if an unchanged drawing asks to be saved.
    t.janela->perguntaSalvar = [](const QString&) {
        ADD_FAILURE() << "perguntou";
        return int(QMessageBox::Cancel);
    };
    EXPECT_TRUE(t.janela->close());
}

// The first time the window opens maximised; then at the size it had when closed.
TEST(Janela, AbreMaximizadaDepoisNoTamanhoDoFechamento)
{
    QTemporaryDir dir;
    ConfiguracaoPrancheta c;
    // Both windows share this state and its window file, so each new window reads what the last
    // one stored on closing.
    c.arquivoJanela = dir.filePath(QStringLiteral("janela.ini"));
    EstadoPrancheta estado(c);
    estado.adicionaDocumento(std::make_unique<Documento>());
    {
        JanelaPrancheta j(estado);
        j.mostra();
        // With nothing stored yet, mostra opens the window maximised.
        EXPECT_TRUE(j.isMaximized());
        j.showNormal();
        // Restored and resized to 700×500 before closing, the size the next window must reopen at.
        j.resize(700, 500);
        QTest::qWait(50);
        EXPECT_TRUE(j.close());
    }
    JanelaPrancheta j(estado);
    j.mostra();
    QTest::qWait(50);
    EXPECT_FALSE(j.isMaximized());
    EXPECT_EQ(j.size(), QSize(700, 500));
    // Closing while maximised makes the next window open maximised again.
    j.showMaximized();
    QTest::qWait(50);
    EXPECT_TRUE(j.close());
    JanelaPrancheta maximizada(estado);
    maximizada.mostra();
    EXPECT_TRUE(maximizada.isMaximized());
}
