// Ostrim's window against geooffice-server started by each test (a private socket folder and base
// folder), and, end to end, with Prancheta.
#include "geodesy/utm.h"
#include "ostrim/exportacao_lgo.h"
#include "ostrim/ui/janela_ostrim.h"
#include "ostrim/ui/splash_ostrim.h"
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/pasta_soquetes.h"
#include "platform/automation/transporte_socket.h"
#include "substitutos/geooffice/projeto_lgo.h"
#include "tests/arquivos_teste.h"
#include "tests/pasta_base_teste.h"
#include "tests/processo_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <thread>

namespace
{

using Processo = ProcessoTeste;

// The export settings as the server keeps them: name;template;class;type;exclude;manual classes.
QStringList Configuracao(const QString& pastaLgo)
{
    // Split on '\n' leaves the '\r' of CRLF files, which trimmed() removes before the fields are
    // split; the first line named "Keldara LGO" is the one returned.
    for (const QByteArray& l : BytesArquivo(pastaLgo + QStringLiteral("/exportacoes.txt")).split('\n'))
        if (l.startsWith("Keldara LGO;"))
            return QString::fromLatin1(l.trimmed()).split(QLatin1Char(';'));
    // No such line gives an empty list, so value(i) yields an empty string and the caller's
    // comparison fails instead of crashing.
    return {};
}

// The vertex points of the CAD's drawing by the name in their extended data: x, y, z and the
// altitude of the extended data, once `n` are there (up to 10 s).
QHash<QString, QCborArray> PontosDoDesenho(int n)
{
    // Speaks to whichever CAD answers on the automation socket; the document and model space are
    // references read once and reused by every pass.
    ClienteAutomacao c(TransporteSocket::Conecta(QStringLiteral("AutoCAD.Application")));
    const QString doc = *LeReferencia(c.le(QStringLiteral("app"), QStringLiteral("ActiveDocument")));
    const QString ms = *LeReferencia(c.le(doc, QStringLiteral("ModelSpace")));
    QHash<QString, QCborArray> pontos;
    QElapsedTimer t;
    t.start();
    // Each pass rebuilds the map from scratch while the drawing may still be growing; the loop
    // ends at n points or 10 s, so callers must check the size they get.
    while (pontos.size() < n && t.elapsed() < 10000) {
        pontos.clear();
        // Count is asked again on every pass, since points keep arriving.
        for (int i = 0, total = int(c.chama(ms, QStringLiteral("Count")).toInteger()); i < total; ++i) {
            const QString e = *LeReferencia(c.chama(ms, QStringLiteral("Item"), {i}));
            if (c.le(e, QStringLiteral("ObjectName")).toString() != u"AcDbPoint")
                continue;
            // Element 1 of the extended data holds the point's name at 0 and its altitude as text
            // at 1, the layout the two lines below rely on.
            const QCborArray x = c.chama(e, QStringLiteral("GetXData"), {QString()}).toArray();
            QCborArray v = c.le(e, QStringLiteral("Coordinates")).toArray();
            v.append(x.at(1).toArray().at(1).toString().toDouble()); // the altitude kept in the extended data
            pontos.insert(x.at(1).toArray().at(0).toString(), v);
        }
        // qWait keeps events flowing between passes instead of a blind sleep.
        QTest::qWait(100);
    }
    return pontos;
}

class Ostrim : public ::testing::Test
{
protected:
    // The server works in the lgo folder on a copy of the fixture; the three templates go to the
    // base folder, where the window looks for them.
    void SetUp() override
    {
        CopiaPasta(QStringLiteral(KELDARA_FIXTURES "/geooffice"), lgo.path());
        for (const char* m : {"lgo_keldara.frt", "lgo7_keldara.frt", "lgo8_keldara.frt"})
            QFile::copy(QStringLiteral(KELDARA_DADOS "/") + QLatin1String(m), base.filePath(QLatin1String(m)));
    }

    // The file name chooses which server generation is imitated, and atraso delays the export in
    // milliseconds (10000 makes it wait 10 s).
    std::unique_ptr<Processo> servidor(const QString& arquivo = QStringLiteral("COSK1400.DLL"), int atraso = 0)
    {
        auto p = std::make_unique<Processo>(QStringLiteral(GEOOFFICE_EXECUTAVEL),
            QStringList {QStringLiteral("--pasta"), lgo.path(), QStringLiteral("--servidor"), arquivo,
                QStringLiteral("--atraso-exportacao"), QString::number(atraso)});
        // EXPECT rather than ASSERT, since gtest's ASSERT only works in a function returning void;
        // a failed start still reports.
        EXPECT_TRUE(p->pronto());
        return p;
    }

    // Message and question hooks are replaced: each message is recorded as "title | text" and the
    // question returns resposta, unless perguntaReal leaves the window's own box.
    std::unique_ptr<TForm1> janela(const QStringList& argumentos)
    {
        LigacoesOstrim l = LigacoesOstrim::Padrao();
        // Captures the fixture, which outlives every window a test makes.
        l.mensagem = [this](QWidget*, const QString& titulo, const QString& texto) {
            mensagens << titulo + QStringLiteral(" | ") + texto;
            // Records whether a splash was still visible while a message was shown.
            for (const QWidget* w : QApplication::topLevelWidgets())
                splashNaMensagem |= qobject_cast<const TfrmSplash*>(w) && w->isVisible();
        };
        if (!perguntaReal)
            l.pergunta = [this](QWidget*, const QString& titulo, const QString& texto) {
                perguntas << titulo + QStringLiteral(" | ") + texto;
                return resposta;
            };
        auto f = std::make_unique<TForm1>(argumentos, l);
        f->show();
        // The checks made right after janela returns, lists and start-up messages, rely on this
        // having run.
        QCoreApplication::processEvents(); // the show routine
        return f;
    }

    // Button1 is the export command; tests read its results right after the click.
    void importa(TForm1& f) { QTest::mouseClick(f.Button1, Qt::LeftButton); }

    QString cst(const QString& projeto) const
    {
        // For "Obra1" this gives <lgo>/Obra1/Obra1.cst.
        return lgo.path() + QLatin1Char('/') + projeto + QLatin1Char('/') + projeto + QStringLiteral(".cst");
    }

    // Holds the templates copied in SetUp and the hand-off and status files the window writes.
    PastaBaseTemporaria base;
    QTemporaryDir lgo;
    QStringList mensagens;
    // Set by the message hook, never cleared within a test.
    bool splashNaMensagem = false;
    QStringList perguntas;
    // What the replaced question answers; false means "No".
    bool resposta = false;
    bool perguntaReal = false; // the window's own message box instead of the answer above
};

} // namespace

// The default server with "GEO" stands for LGO V8; the legends follow the chosen project's
// coordinate system.
TEST_F(Ostrim, CarregaListasELegendas)
{
    auto s = servidor();
    auto f = janela({QStringLiteral("GEO")});
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Importação Leica Geo Office 3.0.4.72 - LGO V8"));
    ASSERT_EQ(f->cbProjetos->count(), 2);
    EXPECT_EQ(f->cbProjetos->currentText(), QStringLiteral("Obra1"));
    EXPECT_EQ(f->cbCoordSystems->currentText(), QStringLiteral("SIRGAS 2000 / UTM 23S"));
    EXPECT_EQ(f->Label4->text(), QStringLiteral("SIRGAS 2000"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("UTM 23S"));
    EXPECT_EQ(f->Label6->text(), QStringLiteral("MAPGEO2015"));
    EXPECT_EQ(f->cbClasse->currentText(), QStringLiteral("Corrente"));
    // Changing project reloads the coordinate system: Obra2 is in zone 22S.
    f->cbProjetos->setCurrentText(QStringLiteral("Obra2"));
    EXPECT_EQ(f->cbCoordSystems->currentText(), QStringLiteral("SIRGAS 2000 / UTM 22S"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->findChildren<TfrmSplash*>().size(), 0);
    const QList<QAction*> menus = f->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("Sobre"));
    EXPECT_EQ(menus[0]->menu()->actions().value(0)->text(), QStringLiteral("Histórico"));
}

TEST_F(Ostrim, ModeloPorModoEGeracao)
{
    // (server file, arguments) → template
    const std::tuple<const char*, QStringList, const char*> casos[] = {
        {"COSK1400.DLL", {}, "lgo_keldara.frt"},
        {"COSK1400.DLL", {QStringLiteral("GEO")}, "lgo8_keldara.frt"},
        {"COSK1200.DLL", {QStringLiteral("GEO")}, "lgo8_keldara.frt"},
        {"COSK900.DLL", {QStringLiteral("GEO")}, "lgo7_keldara.frt"},
        {"COSK700.DLL", {QStringLiteral("GEO")}, "lgo7_keldara.frt"},
    };
    // Worked case: COSK900.DLL with "GEO" uses lgo7_keldara.frt, while without "GEO"
    // lgo_keldara.frt is used whatever the server.
    for (const auto& [arquivo, argumentos, modelo] : casos) {
        auto s = servidor(QString::fromLatin1(arquivo));
        auto f = janela(argumentos);
        importa(*f);
        // Field 1 is the template's full path in the base folder, not the bare file name.
        EXPECT_EQ(Configuracao(lgo.path()).value(1), base.filePath(QLatin1String(modelo))) << arquivo;
        EXPECT_TRUE(f->Exportou()) << arquivo;
    }
}

TEST_F(Ostrim, ClassesEDesativadosNaConfiguracao)
{
    // an earlier manual export left classes that must all go
    GravaBytesArquivo(
        lgo.filePath(QStringLiteral("exportacoes.txt")), "Keldara LGO;velho.frt;200;1;0;1,2,3,100,300\r\n");
    auto s = servidor();
    {
        // "Manual" with Controle and Medido: type 1, every code removed, then 8 and 4 added
        auto f = janela({QStringLiteral("GEO")});
        for (const char* caixa : {"cbmedido", "cbControle"}) {
            auto* c = f->findChild<QCheckBox*>(QLatin1String(caixa));
            // The click lands 6 pixels from the left edge, on the box's indicator rather than its
            // label.
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
        }
        EXPECT_EQ(f->cbClasse->currentText(), QStringLiteral("Manual"));
        EXPECT_EQ(f->ClassesMarcadas(), (QList<int> {8, 4}));
        importa(*f);
        const QStringList c = Configuracao(lgo.path());
        // Field 3 is 1 for the manual choice and field 5 lists only the codes ticked here.
        EXPECT_EQ(c.value(3), QStringLiteral("1"));
        EXPECT_EQ(c.value(5), QStringLiteral("8,4"));
        EXPECT_EQ(c.value(4), QStringLiteral("0")); // "Incluir pontos desativados" ticked
    }
    {
        // the stored class ticks its box at start; then "Ajustado" typed, deactivated points left out
        auto f = janela({QStringLiteral("GEO")});
        EXPECT_EQ(f->cbClasse->currentText(), QStringLiteral("Corrente"));
        f->cbClasse->lineEdit()->clear();
        QTest::keyClicks(f->cbClasse->lineEdit(), QStringLiteral("Ajustado"));
        f->cbDesativados->setChecked(false);
        importa(*f);
        const QStringList c = Configuracao(lgo.path());
        // Typing "Ajustado" stores class 7 with type 0, and the unticked box makes the exclude
        // field 1.
        EXPECT_EQ(c.value(2), QStringLiteral("7"));
        EXPECT_EQ(c.value(3), QStringLiteral("0"));
        EXPECT_EQ(c.value(4), QStringLiteral("1"));
    }
    {
        auto f = janela({QStringLiteral("GEO")});
        // A third window starts from the stored class 7 and ticks its box.
        EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("cbAjustado"))->isChecked());
    }
}

TEST_F(Ostrim, GeoComCadFechadoGravaORepasseNaPastaDoProjeto)
{
    // A hand-off left by an earlier run must not be mistaken for this one.
    GravaBytesArquivo(ArquivoRepasse(), "/velho/Obra0.cst\r\n");
    auto s = servidor();
    auto f = janela({QStringLiteral("GEO")});
    EXPECT_FALSE(QFile::exists(ArquivoRepasse())); // a stale hand-off is never imported
    importa(*f);
    EXPECT_EQ(f->UltimaExportacao(), cst(QStringLiteral("Obra1")));
    EXPECT_TRUE(QFile::exists(cst(QStringLiteral("Obra1"))));
    // The hand-off holds the exported .cst's full path and a CRLF.
    EXPECT_EQ(BytesArquivo(ArquivoRepasse()), cst(QStringLiteral("Obra1")).toUtf8() + "\r\n");
    EXPECT_EQ(mensagens,
        QStringList {QStringLiteral(
            "Erro: AutoCAD não encontrado!!! | O AutoCAD deve estar aberto para que o sistema possa funcionar.")});
    // The export succeeded, so the window closes even though the CAD was not found.
    EXPECT_FALSE(f->isVisible());
    // only the temporary system Ostrim made is gone: the user's "temporario" stays
    const QByteArray sistemas = BytesArquivo(lgo.filePath(QStringLiteral("sistemas.txt")));
    EXPECT_TRUE(sistemas.contains("\ntemporario;"));
    // Ostrim's temporary system carries the process id after "temporario", which is how it is told
    // apart from the user's.
    EXPECT_FALSE(sistemas.contains("temporario" + QByteArray::number(QCoreApplication::applicationPid())));
}

// "GEO CAD" with an export Ostrim cannot read: the hand-off is written as in "GEO", the reading's
// fault is shown, and no point file reaches the CAD.
TEST_F(Ostrim, GeoCadComExportacaoIlegivelAindaGravaORepasse)
{
    // the east column carries the point's name
    QByteArray modelo = BytesArquivo(base.filePath(QStringLiteral("lgo8_keldara.frt")));
    // Fails here if the template changes, instead of silently replacing nothing.
    ASSERT_TRUE(modelo.contains("P: 48 15 este"));
    GravaBytesArquivo(
        base.filePath(QStringLiteral("lgo8_keldara.frt")), modelo.replace("P: 48 15 este", "P: 48 15 nome"));
    auto s = servidor();
    auto f = janela({QStringLiteral("GEO"), QStringLiteral("CAD")});
    importa(*f);
    EXPECT_TRUE(f->Exportou());
    EXPECT_EQ(BytesSeExistir(ArquivoRepasse()), cst(QStringLiteral("Obra1")).toUtf8() + "\r\n");
    // The unreadable export leaves no .xyz beside the .cst.
    EXPECT_FALSE(
        QFile::exists(QString(cst(QStringLiteral("Obra1"))).replace(QStringLiteral(".cst"), QStringLiteral(".xyz"))));
    // First the missing CAD, then the reading error naming the east coordinate.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Erro: AutoCAD não encontrado!!! | ")))
        << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[1].startsWith(QStringLiteral("Erro | "))) << mensagens[1].toStdString();
    EXPECT_TRUE(mensagens[1].contains(QStringLiteral("Coordenada Este"))) << mensagens[1].toStdString();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Ostrim, RecusasDeixamAJanelaAberta)
{
    auto s = servidor();
    const std::pair<const char*, const char*> casos[] = {
        {"WGS 84 geográfico",
            "Não é possível importar os dados sem uma transformação definida no sistema de coordenadas"},
        {"SIRGAS 2000 sem projeção",
            "Não é possível importar os dados sem uma projeção definida no sistema de coordenadas"},
    };
    // Each refusal comes before any export, and the window stays with its button enabled.
    for (const auto& [sistema, mensagem] : casos) {
        mensagens.clear();
        auto f = janela({QStringLiteral("GEO")});
        f->cbCoordSystems->setCurrentText(QString::fromUtf8(sistema));
        importa(*f);
        EXPECT_EQ(mensagens, QStringList {QStringLiteral("Impossível Importar | ") + QString::fromUtf8(mensagem)});
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Button1->isEnabled());
        EXPECT_FALSE(f->Exportou());
    }
    mensagens.clear();
    // Without the V8 template the message names its full path and nothing is handed off.
    QFile::remove(base.filePath(QStringLiteral("lgo8_keldara.frt")));
    auto f = janela({QStringLiteral("GEO")});
    importa(*f);
    EXPECT_EQ(mensagens,
        QStringList {QStringLiteral("Impossível Importar | Arquivo ")
            + base.filePath(QStringLiteral("lgo8_keldara.frt")) + QStringLiteral(" não encontrado.")});
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(QFile::exists(ArquivoRepasse()));
}

// "GEO CAD" with the project on 51° W and Obra1 exported in zone 23S: the question comes before
// anything is handed on; No leaves no export, no hand-off and no CAD call, and the window stays for
// another coordinate system; after "GEO" Tarvo's import asks instead.
TEST_F(Ostrim, OutroFusoPerguntaAntesDoRepasseAoCad)
{
    auto s = servidor();
    // MC=-51 puts the project in zone 22, while Obra1 is exported in 23S (meridian -45), so every
    // point is from another zone.
    const QString geo = QStringLiteral("GEO"), cad = QStringLiteral("CAD"), mc51 = QStringLiteral("MC=-51");
    const QString xyz = cst(QStringLiteral("Obra1")).replace(QStringLiteral(".cst"), QStringLiteral(".xyz"));
    {
        auto f = janela({geo, cad, mc51});
        importa(*f);
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_EQ(perguntas[0],
            QStringLiteral("Pontos de Outro Fuso | 30 ponto(s) de outro fuso: 30 no meridiano central -45 (fuso 23); o "
                           "projeto está no meridiano central -51 (fuso 22). No desenho do projeto esses pontos "
                           "ficariam fora de posição.\n\nDeseja importar esses pontos assim mesmo?"));
        // The question comes before the CAD is called, so no "AutoCAD não encontrado" message
        // appears.
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString(); // the CAD not called
        EXPECT_FALSE(QFile::exists(ArquivoRepasse()));
        EXPECT_FALSE(QFile::exists(cst(QStringLiteral("Obra1"))));
        EXPECT_FALSE(QFile::exists(xyz));
        EXPECT_FALSE(f->Exportou());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Button1->isEnabled());

        // the project's zone: handed on without a question
        perguntas.clear();
        // Zone 22S matches MC=-51, so no point is from another zone and nothing is asked.
        f->cbCoordSystems->setCurrentText(QStringLiteral("SIRGAS 2000 / UTM 22S"));
        importa(*f);
        EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(f->Exportou());
        EXPECT_EQ(BytesSeExistir(ArquivoRepasse()), cst(QStringLiteral("Obra1")).toUtf8() + "\r\n");
        EXPECT_TRUE(QFile::exists(xyz));
    }
    // (arguments, answer) → asked
    const std::tuple<QStringList, bool, bool> casos[] = {
        {{geo, cad, mc51}, true, true},
        {{geo, mc51}, false, false},
        {{geo, cad, QStringLiteral("MC=-45")}, false, false},
        {{geo, cad}, false, false},
    };
    for (const auto& [argumentos, sim, pergunta] : casos) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        perguntas.clear();
        // Each case starts without a hand-off, so the check below sees only its own.
        QFile::remove(ArquivoRepasse());
        resposta = sim;
        auto f = janela(argumentos);
        importa(*f);
        EXPECT_EQ(perguntas.size(), pergunta ? 1 : 0);
        EXPECT_TRUE(f->Exportou());
        EXPECT_EQ(BytesSeExistir(ArquivoRepasse()), cst(QStringLiteral("Obra1")).toUtf8() + "\r\n");
    }
}

// The window's own question: "Não" is the default and Enter takes it.
TEST_F(Ostrim, PerguntaDeOutroFusoTemNaoPorPadrao)
{
    auto s = servidor();
    // The window's real QMessageBox is shown, so the test must answer it by keyboard.
    perguntaReal = true;
    auto f = janela({QStringLiteral("GEO"), QStringLiteral("CAD"), QStringLiteral("MC=-51")});
    QString titulo;
    // The question comes after the export, which a loaded machine makes slow: wait for the box.
    QTimer vigia;
    // The modal box runs its own event loop inside importa, so a timer polls every 20 ms for it.
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&vigia, &titulo] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        // Stopped before the key press, so the box is handled once.
        vigia.stop();
        titulo = caixa->windowTitle();
        EXPECT_EQ(caixa->defaultButton(), caixa->button(QMessageBox::No));
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        caixa->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/ostrim_outro_fuso.png"));
        // Return takes the default button; with "No" nothing is exported, as checked below.
        QTest::keyClick(caixa, Qt::Key_Return);
    });
    vigia.start();
    importa(*f);
    vigia.stop();
    EXPECT_EQ(titulo, QStringLiteral("Pontos de Outro Fuso"));
    EXPECT_FALSE(f->Exportou());
    EXPECT_FALSE(QFile::exists(ArquivoRepasse()));
    EXPECT_FALSE(QFile::exists(cst(QStringLiteral("Obra1"))));
}

// No server is started, so opening the survey-office program fails at start-up.
TEST_F(Ostrim, SemOLgoAvisaGravaOStatusEFechaOSplash)
{
    auto f = janela({QStringLiteral("GEO")});
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(
        QStringLiteral("Impossível Importar Dados | Mensagem: Classe não registrada\rExecute o comando REGSVR32")));
    // The status file holds "0" after the failed start.
    EXPECT_EQ(BytesArquivo(ArquivoStatus()), "0");
    // The splash is closed before the message appears.
    EXPECT_FALSE(splashNaMensagem);
    EXPECT_EQ(f->findChildren<TfrmSplash*>().size(), 0);
    EXPECT_EQ(f->cbProjetos->count(), 0);
    EXPECT_EQ(f->Label4->text(), QStringLiteral("None"));
}

TEST_F(Ostrim, ServidorMortoNaExportacaoNaoDeixaRepasse)
{
    // The export waits 10 s, leaving time to kill the server in the middle of it.
    auto s = servidor(QStringLiteral("COSK1400.DLL"), 10000);
    auto f = janela({QStringLiteral("GEO")});
    const qint64 pid = s->pid();
    const QString sistemas = lgo.filePath(QStringLiteral("sistemas.txt"));
    const QByteArray temporario = NomeSistemaTemporario().toUtf8();
    // Polls up to 200 × 50 ms = 10 s for the temporary system to appear in sistemas.txt, waits 500
    // ms more, then kills the server during the export.
    std::thread assassino([pid, sistemas, temporario] {
        // the temporary system is made just before the export, which waits 10 s
        for (int i = 0; i < 200 && !BytesSeExistir(sistemas).contains(temporario); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(pid_t(pid), SIGKILL);
    });
    importa(*f);
    // Joined only after importa returns, so the kill has happened by then.
    assassino.join();
    // The failed read, then the failure to remove the temporary system from a dead server.
    EXPECT_EQ(mensagens,
        (QStringList {QStringLiteral("Erro ao importar | Erro ao Importar dados do LGO. Arquivo de formato Inválido."),
            QStringLiteral("Erro | Erro ao apagar sistema temporário")}));
    EXPECT_FALSE(QFile::exists(ArquivoRepasse()));
    EXPECT_FALSE(QFile::exists(cst(QStringLiteral("Obra1"))));
    EXPECT_FALSE(f->Exportou());
    EXPECT_FALSE(f->isVisible());
}

// The survey-office program lost after the lists loaded: a project change and the export command
// show the error and the window stays, the button enabled for another try; the status file is only
// for a failure to open.
TEST_F(Ostrim, LgoPerdidoDepoisDaCargaMostraOErroEAJanelaFica)
{
    auto s = servidor();
    auto f = janela({QStringLiteral("GEO")});
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    // Dropping the server after the lists loaded stands for the survey-office program lost.
    s.reset();
    f->cbProjetos->setCurrentText(QStringLiteral("Obra2"));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Erro | "))) << mensagens[0].toStdString();
    // A failure after start-up writes no status file, unlike the failed start.
    EXPECT_FALSE(QFile::exists(ArquivoStatus()));
    mensagens.clear();
    importa(*f);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Erro | "))) << mensagens[0].toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
    EXPECT_FALSE(f->Exportou());
    EXPECT_FALSE(QFile::exists(ArquivoRepasse()));
}

// Both hand-offs to the CAD: (arguments, orthometric, 3D); the points of Obra1 in the drawing at
// their projected coordinates within 1 mm, with the altitude asked in the extended data and as z
// in 3D.
TEST_F(Ostrim, PontosNaPranchetaPelasDuasRotinas)
{
    const std::tuple<QStringList, bool, bool> casos[] = {
        {{QStringLiteral("GEO"), QStringLiteral("CAD")}, true, true}, // c:impptogps with Ostrim's point file
        {{}, false, false}, // c:ostrimcst with the export itself
    };
    const ProjetoArquivoLgo obra = LeProjetoLgo(lgo.filePath(QStringLiteral("Obra1/projeto.lgo")));
    // Zone 23S: the points' latitude and longitude projected on meridian -45 give the expected
    // east and north.
    const ProjecaoUtm utm({6378137.0, 6356752.31414}, FatorEscalaUtm, -45);
    auto s = servidor();
    for (const auto& [argumentos, ortometrica, tresD] : casos) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        mensagens.clear();
        // A fresh CAD per case, listening on the socket the automation name maps to.
        Processo cad(QStringLiteral(PRANCHETA_EXECUTAVEL),
            {QStringLiteral("--teste"), QStringLiteral("--soquete"),
                CaminhoSoquete(QStringLiteral("AutoCAD.Application"))});
        ASSERT_TRUE(cad.pronto());
        auto f = janela(argumentos);
        if (!ortometrica)
            f->rbElipsoidal->setChecked(true);
        if (tresD)
            QTest::mouseClick(f->cb3d, Qt::LeftButton, {}, QPoint(6, f->cb3d->height() / 2));
        importa(*f);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
        // Only the "GEO CAD" run writes a hand-off; the other passes the export straight to the
        // CAD.
        EXPECT_EQ(BytesSeExistir(ArquivoRepasse()),
            argumentos.isEmpty() ? QByteArray() : cst(QStringLiteral("Obra1")).toUtf8() + "\r\n");

        const QHash<QString, QCborArray> pontos = PontosDoDesenho(30);
        ASSERT_EQ(pontos.size(), 30);
        for (const PontoLgo& p : obra.pontos) {
            ASSERT_TRUE(pontos.contains(p.nome)) << p.nome.toStdString();
            const QCborArray xyz = pontos[p.nome];
            const PontoUtm en = utm.Direta(p.latitude, p.longitude);
            // Without an orthometric height the ellipsoidal one is expected.
            const double altitude = ortometrica ? p.ortometrica.value_or(p.elipsoidal) : p.elipsoidal;
            EXPECT_NEAR(xyz.at(0).toDouble(), en.este, 0.001) << p.nome.toStdString();
            EXPECT_NEAR(xyz.at(1).toDouble(), en.norte, 0.001) << p.nome.toStdString();
            // In 2D every point sits at z = 0; the altitude is still in the extended data.
            EXPECT_NEAR(xyz.at(2).toDouble(), tresD ? altitude : 0.0, 0.001) << p.nome.toStdString();
            // The altitude comes back as text from the extended data, checked to 0.1 mm.
            EXPECT_NEAR(xyz.at(3).toDouble(), altitude, 0.0001) << p.nome.toStdString();
        }
        // Removed so the next case's check sees only its own hand-off.
        QFile::remove(ArquivoRepasse());
    }
}
