// The program itself, started as separate processes.
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace
{

std::unique_ptr<QProcess> iniciaTarvo(const QString& base, const QStringList& args = {})
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELDARA_DIR"), base);
    env.insert(QStringLiteral("KELDARA_SOQUETES"), base); // never the user's CAD
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(TARVO_EXECUTAVEL), args);
    return p;
}

// Waits until at most one of the processes is still running, or the time is up.
int emExecucao(const std::vector<std::unique_ptr<QProcess>>& ps, int ms)
{
    QDeadlineTimer prazo(ms);
    int vivos = 0;
    do {
        vivos = 0;
        for (const auto& p : ps) {
            p->waitForFinished(20);
            vivos += p->state() != QProcess::NotRunning;
        }
    } while (vivos > 1 && !prazo.hasExpired());
    return vivos;
}

void encerra(std::vector<std::unique_ptr<QProcess>>& ps)
{
    for (auto& p : ps) {
        p->kill();
        p->waitForFinished(3000);
    }
}

} // namespace

TEST(PartidaTarvo, DuasPartidasJuntasDeixamUmaSoJanelaETravaMortaNaoImpede)
{
    QTemporaryDir base;
    std::vector<std::unique_ptr<QProcess>> ps;
    ps.push_back(iniciaTarvo(base.path()));
    ps.push_back(iniciaTarvo(base.path(), {QStringLiteral("Fazenda.prg")}));
    ASSERT_TRUE(ps[0]->waitForStarted() && ps[1]->waitForStarted());
    EXPECT_EQ(emExecucao(ps, 5000), 1);
    // The one left keeps running.
    QThread::msleep(300);
    EXPECT_EQ(emExecucao(ps, 0), 1);
    for (auto& p : ps)
        if (p->state() == QProcess::NotRunning)
            EXPECT_EQ(p->exitCode(), 0);

    // Killed, it leaves its lock behind; the next start still becomes the running instance.
    encerra(ps);
    ps.clear();
    ps.push_back(iniciaTarvo(base.path()));
    ASSERT_TRUE(ps[0]->waitForStarted());
    EXPECT_FALSE(ps[0]->waitForFinished(1500));
    encerra(ps);
}
