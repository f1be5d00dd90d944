// The real program over its Unix socket, started and stopped by each test in a private folder.
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_local.h"
#include "platform/automation/transporte_socket.h"
#include "prancheta/engine/caixa_entidade.h"
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/servidor/modelo_automacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

#include <csignal>
#include <sys/prctl.h>

namespace
{

class ProcessoPrancheta
{
public:
    // `ambiente`: the platform plugin and display the program runs on (offscreen by default).
    explicit ProcessoPrancheta(
        QStringList argumentos = {}, QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
    {
        // m_dir is declared before m_processo, so the folder already exists here; the socket path
        // lies inside it and goes away with it.
        caminho = m_dir.filePath(QStringLiteral("cad.sock"));
        // The socket options come after the caller's own arguments, and every process started
        // through this class gets --teste.
        argumentos << QStringLiteral("--teste") << QStringLiteral("--soquete") << caminho;
        m_processo.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
        m_processo.setArguments(argumentos);
        m_processo.setProcessEnvironment(ambiente);
        // Only standard output is read back, to find the readiness word; the child's standard
        // error goes straight to the test's own.
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The modifier runs in the child before the program is executed. It asks the kernel to
        // kill the child when the test process dies, even if the destructor never runs.
        m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); }); // never outlives the test
        m_processo.start();
        QElapsedTimer t;
        t.start();
        // Polls in 100 ms steps for at most 10 s until "pronta" appears on standard output. If it
        // never does, the constructor returns anyway. The failure then shows when cliente() cannot
        // connect and returns null, which each test checks with ASSERT_TRUE.
        while (t.elapsed() < 10000 && !m_processo.readAllStandardOutput().contains("pronta"))
            m_processo.waitForReadyRead(100);
    }
    ~ProcessoPrancheta()
    {
        // waitForFinished after the kill reaps the child, so nothing is left running between
        // tests.
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    // Each call opens a new connection to the socket, so two threads can each hold their own
    // client. It returns null when ConectaCaminho fails.
    std::unique_ptr<ClienteAutomacao> cliente()
    {
        auto t = TransporteSocket::ConectaCaminho(caminho);
        return t ? std::make_unique<ClienteAutomacao>(t) : nullptr;
    }
    // Kills without waiting for the end. One test calls it from a second thread while a call is
    // blocked; the destructor still does the waiting.
    void mata() { m_processo.kill(); }
    // Set once in the constructor and kept public so a test can reach the socket path.
    QString caminho;

private:
    QTemporaryDir m_dir;
    QProcess m_processo;
};

} // namespace

// A two-second Ocupa hook makes the next Version read take at least about 1.9 s, yet it must
// finish before 3 s with a real answer. So the client keeps waiting while the server is busy.
TEST(ProcessoPrancheta, OcupadoPorDoisSegundosRespondeDepois)
{
    ProcessoPrancheta p;
    auto c = p.cliente();
    ASSERT_TRUE(c);
    c->chama(QStringLiteral("teste"), QStringLiteral("Ocupa"), {2000});
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(c->le(QStringLiteral("app"), QStringLiteral("Version")).toString().isEmpty());
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_LT(t.elapsed(), 3000);
}

// With the server busy for ten seconds, the client gives up on its own. It throws ErroAutomacao of
// type Ocupado after about 7.5 s (checked between 7.4 and 8.6 s), well before the hook ends.
TEST(ProcessoPrancheta, OcupadoPorDezSegundosFalhaEmSeteEMeio)
{
    ProcessoPrancheta p;
    auto c = p.cliente();
    ASSERT_TRUE(c);
    c->chama(QStringLiteral("teste"), QStringLiteral("Ocupa"), {10000});
    QElapsedTimer t;
    t.start();
    try {
        c->le(QStringLiteral("app"), QStringLiteral("Version"));
        FAIL();
    } catch (const ErroAutomacao& e) {
        EXPECT_EQ(e.tipo(), TipoResposta::Ocupado);
    }
    EXPECT_GE(t.elapsed(), 7400);
    EXPECT_LT(t.elapsed(), 8600);
}

// GetPoint with no point queued waits for a pick. The server is killed 300 ms into that wait, and
// the call must throw within 3 s instead of waiting out the busy limit.
TEST(ProcessoPrancheta, ServidorMortoNoMeioDaChamadaFalhaLogo)
{
    ProcessoPrancheta p;
    auto c = p.cliente();
    ASSERT_TRUE(c);
    const QString doc = *LeReferencia(c->le(QStringLiteral("app"), QStringLiteral("ActiveDocument")));
    const QString util = *LeReferencia(c->le(doc, QStringLiteral("Utility")));
    std::thread assassino([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        p.mata();
    });
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(c->chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}), ErroAutomacao);
    assassino.join();
    EXPECT_LT(t.elapsed(), 3000);
}

TEST(ProcessoPrancheta, DoisClientesAoMesmoTempoNaoPerdemNemDuplicam)
{
    ProcessoPrancheta p;
    // The client here is a temporary used only for this read; each worker below opens its own
    // connection.
    const QString doc = *LeReferencia(p.cliente()->le(QStringLiteral("app"), QStringLiteral("ActiveDocument")));
    constexpr int kPorCliente = 400;
    QStringList refs[2];
    bool coerente[2] = {true, true};
    auto trabalhoDeUm = [&](int k) {
        auto c = p.cliente();
        const QString ms = *LeReferencia(c->le(doc, QStringLiteral("ModelSpace")));
        for (int i = 0; i < kPorCliente; ++i) {
            // Every point gets its own x: client 0 uses 0..399 and client 1 uses 10000..10399.
            // Reading Coordinates back therefore shows whether a reply belongs to the request that
            // produced it.
            const double x = k * 10000 + i;
            const QString ref
                = *LeReferencia(c->chama(ms, QStringLiteral("AddPoint"), {QCborValue(QCborArray {x, 0.0, 0.0})}));
            refs[k] << ref;
            // the reply answers this request: the entity is the point just added
            coerente[k] = coerente[k] && c->le(ref, QStringLiteral("Coordinates")).toArray().at(0).toDouble() == x;
        }
    };
    // Any std::exception is turned into a test failure here, because letting it leave a
    // std::thread's function would call std::terminate.
    auto trabalho = [&](int k) {
        try {
            trabalhoDeUm(k);
        } catch (const std::exception& e) {
            coerente[k] = false;
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(trabalho, 0), b(trabalho, 1);
    a.join();
    b.join();
    EXPECT_TRUE(coerente[0]);
    EXPECT_TRUE(coerente[1]);
    // Both lists must join into 800 distinct references, which rules out duplicates. The model
    // space Count of 800 below rules out lost additions.
    const QSet<QString> unicos(refs[0].begin(), refs[0].end());
    QSet<QString> todos = unicos;
    todos.unite(QSet<QString>(refs[1].begin(), refs[1].end()));
    EXPECT_EQ(todos.size(), 2 * kPorCliente);
    auto c = p.cliente();
    EXPECT_EQ(c->le(*LeReferencia(c->le(doc, QStringLiteral("ModelSpace"))), QStringLiteral("Count")).toInteger(),
        2 * kPorCliente);
}

namespace
{

// An X server of its own for a test, on the first free display; empty display when Xvfb is
// not installed.
class ServidorX
{
public:
    // -displayfd 1 lets Xvfb choose a free display and write its number, followed by a newline, on
    // standard output. The loop below reads until that newline, until 10 s pass, or until Xvfb
    // exits.
    ServidorX()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_processo.setProgram(xvfb);
        m_processo.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
        m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_processo.start();
        QElapsedTimer t;
        t.start();
        QByteArray saida;
        while (t.elapsed() < 10000 && !saida.contains('\n') && m_processo.state() != QProcess::NotRunning) {
            m_processo.waitForReadyRead(100);
            saida += m_processo.readAllStandardOutput();
        }
        // Without a newline (timeout or early exit), display stays empty and the caller skips. A
        // reply such as "99\n" becomes ":99".
        if (saida.contains('\n'))
            display = QStringLiteral(":") + QString::fromLatin1(saida.trimmed());
    }
    ~ServidorX()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    QString display;

private:
    QProcess m_processo;
};

// Boxes of a TEXT and an MTEXT added through the object model, as [x0, y0, x1, y1, ...].
QList<double> CaixasDeTexto(ClienteAutomacao& c)
{
    const QString doc = *LeReferencia(c.le(QStringLiteral("app"), QStringLiteral("ActiveDocument")));
    const QString ms = *LeReferencia(c.le(doc, QStringLiteral("ModelSpace")));
    const QString texto = *LeReferencia(c.chama(ms, QStringLiteral("AddText"),
        {QStringLiteral("Área 12,5 ha — Gleba Ñandú"), QCborArray {10.0, 20.0, 0.0}, 2.5}));
    const QString mtexto = *LeReferencia(c.chama(ms, QStringLiteral("AddMText"),
        {QCborArray {0.0, 0.0, 0.0}, 0.0, QStringLiteral("{\\fArial|b0;Marco M-01}\\PSão João")}));
    // For the TEXT and then the MTEXT, r collects both GetBoundingBox corners with three
    // coordinates each: 2 × 2 × 3 = 12 values. The TEXT's first corner sits at indices 0–2 and its
    // second at 3–5.
    QList<double> r;
    for (const QString& e : {texto, mtexto})
        for (const QCborValue& canto : c.chama(e, QStringLiteral("GetBoundingBox")).toArray())
            for (const QCborValue& v : canto.toArray())
                r << v.toDouble();
    return r;
}

} // namespace

// The same two boxes must come from three places: the object model in this process, the program on
// the offscreen platform, and the program on a real X server.
TEST(ProcessoPrancheta, CaixaDeTextoIgualSemTelaComTelaENosTestes)
{
    ConfiguracaoPrancheta config;
    config.modoTeste = true;
    EstadoPrancheta estado(config);
    estado.adicionaDocumento(std::make_unique<Documento>());
    ModeloAutomacao modelo(estado);
    ClienteAutomacao local(std::make_shared<TransporteLocal>(modelo.tratador()));
    const QList<double> nosTestes = CaixasDeTexto(local);
    ASSERT_EQ(nosTestes.size(), 12);
    // Index 3 minus index 0 is the TEXT's width. More than 25 keeps it above ten times the 2.5
    // height, so the box spans the whole string.
    EXPECT_GT(nosTestes[3] - nosTestes[0], 2.5 * 10);

    QProcessEnvironment semTela = QProcessEnvironment::systemEnvironment();
    semTela.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ProcessoPrancheta offscreen({}, semTela);
    auto c = offscreen.cliente();
    ASSERT_TRUE(c);
    // Compared with exact equality, not a tolerance: the offscreen program must produce the very
    // same doubles as this process.
    EXPECT_EQ(CaixasDeTexto(*c), nosTestes);

    ServidorX x;
    // The skip comes after the offscreen comparison, so without Xvfb that part has still run and
    // counted.
    if (x.display.isEmpty())
        GTEST_SKIP() << "Xvfb não instalado";
    QProcessEnvironment comTela = QProcessEnvironment::systemEnvironment();
    comTela.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    comTela.insert(QStringLiteral("DISPLAY"), x.display);
    ProcessoPrancheta xcb({}, comTela);
    auto cx = xcb.cliente();
    ASSERT_TRUE(cx);
    EXPECT_EQ(CaixasDeTexto(*cx), nosTestes);
}

// Each case measures the entity here with CaixaEntidade and runs CAIXA_TEXTO_SEM_TELA with its
// type, height and text. The tool must print four space-separated numbers (min x, min y, max x,
// max y) equal to this box.
TEST(ProcessoPrancheta, CaixaDeTextoIgualNumProcessoSemAplicacaoGrafica)
{
    struct Caso {
        const char* tipo;
        double altura;
        QString texto;
    } casos[] = {
        {"TEXT", 2.5, QStringLiteral("Área 12,5 ha — Gleba Ñandú")},
        {"TEXT", 1.8, QStringLiteral("M-0042")},
        {"MTEXT", 3.0, QStringLiteral("{\\fArial|b0;Marco M-01}\\PSão João")},
    };
    for (const Caso& c : casos) {
        Documento d;
        Entidade e;
        // Any type other than "MTEXT" becomes a single-line Texto.
        e.tipo = QByteArray(c.tipo) == "MTEXT" ? TipoEntidade::TextoM : TipoEntidade::Texto;
        e.estilo = d.estiloAtivo;
        e.altura = c.altura;
        e.texto = c.texto;
        const Caixa aqui = CaixaEntidade(d, e);
        QProcess p;
        p.start(
            QStringLiteral(CAIXA_TEXTO_SEM_TELA), {QString::fromLatin1(c.tipo), QString::number(c.altura), c.texto});
        ASSERT_TRUE(p.waitForFinished(10000));
        const QList<QByteArray> sem = p.readAllStandardOutput().trimmed().split(' ');
        ASSERT_EQ(sem.size(), 4) << c.tipo;
        EXPECT_EQ((QList<double> {sem[0].toDouble(), sem[1].toDouble(), sem[2].toDouble(), sem[3].toDouble()}),
            (QList<double> {aqui.minimo.x, aqui.minimo.y, aqui.maximo.x, aqui.maximo.y}))
            << qPrintable(c.texto);
    }
}

// Two bad socket paths are given without --teste: an existing regular file, and a socket name
// inside a folder open to everyone. For each, the program must exit with code 1 and name the
// reason on standard error. Afterwards the file keeps its contents and no socket exists in the
// open folder.
TEST(ProcessoPrancheta, SoqueteDadoNaoApagaArquivoNemUsaPastaAberta)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("notas.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados do usuário");
    f.close();
    const QString aberta = dir.filePath(QStringLiteral("aberta"));
    QDir().mkpath(aberta);
    // In Qt's permission flags, 0x7777 turns on read, write and execute for owner, user, group and
    // others, so anyone may write into this folder.
    QFile::setPermissions(aberta, QFile::Permissions(0x7777));
    struct Caso {
        QString soquete;
        const char* motivo;
    } casos[] = {
        {arquivo, "não é um soquete"},
        {aberta + QStringLiteral("/cad.sock"), "aberta a outros"},
    };
    for (const Caso& c : casos) {
        QProcess p;
        p.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
        p.setArguments({QStringLiteral("--soquete"), c.soquete});
        p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p.start();
        ASSERT_TRUE(p.waitForFinished(10000)) << c.motivo;
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.motivo))) << c.motivo;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "dados do usuário");
    EXPECT_FALSE(QFile::exists(aberta + QStringLiteral("/cad.sock")));
}

// 100000 nested parentheses, sent through the real process, must fail with Falhou and a message
// about the command line. A Version read afterwards must still be answered, so the deep input did
// not end the program.
TEST(ProcessoPrancheta, SendCommandComCemMilParentesesRespondeErro)
{
    ProcessoPrancheta p;
    auto c = p.cliente();
    ASSERT_TRUE(c);
    const QString doc = *LeReferencia(c->le(QStringLiteral("app"), QStringLiteral("ActiveDocument")));
    // 100000 opening parentheses, 100000 closing ones and a trailing blank: 200001 characters.
    const QString texto = QString(100000, QLatin1Char('(')) + QString(100000, QLatin1Char(')')) + QLatin1Char(' ');
    try {
        c->chama(doc, QStringLiteral("SendCommand"), {texto});
        FAIL();
    } catch (const ErroAutomacao& e) {
        EXPECT_EQ(e.tipo(), TipoResposta::Falhou);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Linha de comando"))) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(c->le(QStringLiteral("app"), QStringLiteral("Version")).toString().isEmpty());
}
