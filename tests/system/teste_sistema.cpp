/*
 * Checks the single-instance lock and the crash reporter by starting the helper process as
 * separate programs, and by using InstanciaUnica directly inside the test process. inicia starts
 * the helper with a stay time passed in the environment. esperaLinha polls the helper's output
 * until a marker line shows up. The tests cover simultaneous starts, a second start forwarding its
 * argument, a lock left behind by a killed process, release of the lock on destruction, and a
 * request sent when there is no first instance.
 */
#include "platform/system/instancia_unica.h"
#include "platform/system/relatorio_falhas.h"
#include "platform/system/sistema.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// The stay time goes into KELDARA_FICA_MS, which sets how long a first instance lives before it
// quits by itself.
std::unique_ptr<QProcess> inicia(const QStringList& args, int ficaMs = 3000)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELDARA_FICA_MS"), QString::number(ficaMs));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(AUXILIAR_SISTEMA), args);
    return p;
}

bool esperaLinha(QProcess& p, const QByteArray& linha, int ms = 5000)
{
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        // Each pass takes everything that has arrived so far and searches it for the marker.
        if (p.readAllStandardOutput().contains(linha))
            return true;
        // canReadLine keeps the buffer; read what came so far.
        p.waitForReadyRead(100);
        // Returns early once the helper has exited and nothing is left unread, so a helper that
        // died does not use up the whole deadline.
        if (p.state() == QProcess::NotRunning && p.bytesAvailable() == 0)
            return false;
    }
    return false;
}

} // namespace

TEST(InstanciaUnica, PartidasSimultaneasDaoUmaSoPrimeira)
{
    QTemporaryDir dir;
    const QString trava = dir.filePath(QStringLiteral("tarvo.lock"));
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < 3; ++i)
        ps.push_back(inicia({"instancia", trava}, 20000));
    // The later starts end at once; the first stays until it is stopped.
    QDeadlineTimer prazo(10000);
    int terminados = 0;
    // Of three starts, two should finish quickly as second instances, while the first stays for
    // 20000 ms; the loop rechecks all three until two have ended or 10 s pass.
    while (terminados < 2 && !prazo.hasExpired()) {
        terminados = 0;
        for (auto& p : ps) {
            p->waitForFinished(20);
            terminados += p->state() == QProcess::NotRunning;
        }
    }
    EXPECT_EQ(terminados, 2);
    int primeiras = 0;
    // Counts PRIMEIRA across all three outputs, then kills whichever helper is still running.
    for (auto& p : ps) {
        p->waitForReadyRead(200);
        primeiras += p->readAllStandardOutput().count("PRIMEIRA");
        p->kill();
        p->waitForFinished(3000);
    }
    EXPECT_EQ(primeiras, 1);
}

TEST(InstanciaUnica, SegundaComArgumentoChegaAPrimeira)
{
    QTemporaryDir dir;
    const QString trava = dir.filePath(QStringLiteral("tarvo.lock"));
    auto primeira = inicia({"instancia", trava});
    ASSERT_TRUE(esperaLinha(*primeira, "PRIMEIRA"));

    auto semArgumento = inicia({"instancia", trava});
    ASSERT_TRUE(semArgumento->waitForFinished(5000));
    // Without argument 3 the second start sends nothing and prints only SEGUNDA.
    EXPECT_EQ(semArgumento->readAllStandardOutput(), QByteArray("SEGUNDA\n"));

    auto segunda = inicia({"instancia", trava, "C:\\Projetos_Geo\\Faz\\Faz.prg"});
    ASSERT_TRUE(segunda->waitForFinished(5000));
    EXPECT_EQ(segunda->readAllStandardOutput(), QByteArray("ENVIADO\nSEGUNDA\n"));
    // The first instance quits after the forwarded request, so it should end well within 5 s.
    ASSERT_TRUE(primeira->waitForFinished(5000));
    // The request without an argument never reached the first instance.
    EXPECT_EQ(primeira->readAllStandardOutput(), QByteArray("PEDIDO:C:\\Projetos_Geo\\Faz\\Faz.prg\n"));
}

TEST(InstanciaUnica, TravaDeProcessoMortoNaoImpede)
{
    QTemporaryDir dir;
    const QString trava = dir.filePath(QStringLiteral("tarvo.lock"));
    auto morta = inicia({"instancia", trava}, 20000);
    ASSERT_TRUE(esperaLinha(*morta, "PRIMEIRA"));
    morta->kill();
    ASSERT_TRUE(morta->waitForFinished(5000));
    // The killed process left its lock file behind; a new first must still succeed despite it.
    ASSERT_TRUE(QFile::exists(trava));

    InstanciaUnica nova(trava);
    ASSERT_TRUE(nova.tornaPrimeira());
    QSignalSpy pedidos(&nova, &InstanciaUnica::pedidoRecebido);

    InstanciaUnica outra(trava);
    EXPECT_FALSE(outra.tornaPrimeira());
    EXPECT_TRUE(outra.enviaPedido(QStringLiteral("a.prg")));
    // wait runs the event loop, which lets the request sent from the same process be delivered.
    ASSERT_TRUE(pedidos.wait(3000));
    EXPECT_EQ(pedidos.at(0).at(0).toString(), QStringLiteral("a.prg"));
}

TEST(InstanciaUnica, PrimeiraEncerradaLiberaATrava)
{
    QTemporaryDir dir;
    const QString trava = dir.filePath(QStringLiteral("tarvo.lock"));
    {
        InstanciaUnica primeira(trava);
        ASSERT_TRUE(primeira.tornaPrimeira());
        EXPECT_TRUE(primeira.tornaPrimeira()); // asking again keeps it
        EXPECT_FALSE(InstanciaUnica(trava).tornaPrimeira());
    }
    // Destroying primeira at the closing brace frees the lock for a new first.
    EXPECT_TRUE(InstanciaUnica(trava).tornaPrimeira());
}

TEST(InstanciaUnica, PedidoSemPrimeiraFalhaNoPrazo)
{
    QTemporaryDir dir;
    InstanciaUnica s(dir.filePath(QStringLiteral("tarvo.lock")));
    // With no first instance listening, the request must fail within its 200 ms limit.
    EXPECT_FALSE(s.enviaPedido(QStringLiteral("x"), 200));
}

TEST(RelatorioFalhas, ExcecaoNaoTratadaGravaRelatorioNaPastaBase)
{
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // KELDARA_DIR points the base folder at the temporary directory, where the report must appear.
    env.insert(QStringLiteral("KELDARA_DIR"), dir.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(AUXILIAR_SISTEMA), {"falha"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    // The report name carries the program name passed to InstalaRelatorioFalhas.
    const QStringList relatorios = QDir(dir.path()).entryList({QStringLiteral("falha_auxiliar_*.txt")}, QDir::Files);
    ASSERT_EQ(relatorios.size(), 1);
    QFile f(dir.filePath(relatorios[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Programa: auxiliar")));
    EXPECT_TRUE(texto.contains(QStringLiteral("linha 3: falha de teste")));
}

TEST(Sistema, RespostasDoSistema)
{
    EXPECT_GT(MemoriaDisponivelKB(), 0u);
    EXPECT_TRUE(ChaveClasseRegistrada(QStringLiteral("TIS.TX.TextControl.17")));
    EXPECT_FALSE(ChaveClasseRegistrada(QStringLiteral("Outra.Chave")));
}
