// The real program over its Unix socket, started and stopped by each test in a private folder.
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_socket.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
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
    explicit ProcessoPrancheta(QStringList argumentos = {})
    {
        caminho = m_dir.filePath(QStringLiteral("cad.sock"));
        argumentos << QStringLiteral("--teste") << QStringLiteral("--soquete") << caminho;
        m_processo.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
        m_processo.setArguments(argumentos);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); }); // never outlives the test
        m_processo.start();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && !m_processo.readAllStandardOutput().contains("pronta"))
            m_processo.waitForReadyRead(100);
    }
    ~ProcessoPrancheta()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    std::unique_ptr<ClienteAutomacao> cliente()
    {
        auto t = TransporteSocket::ConectaCaminho(caminho);
        return t ? std::make_unique<ClienteAutomacao>(t) : nullptr;
    }
    void mata() { m_processo.kill(); }
    QString caminho;

private:
    QTemporaryDir m_dir;
    QProcess m_processo;
};

} // namespace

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
    const QString doc = *LeReferencia(p.cliente()->le(QStringLiteral("app"), QStringLiteral("ActiveDocument")));
    constexpr int kPorCliente = 400;
    QStringList refs[2];
    bool coerente[2] = {true, true};
    auto trabalhoDeUm = [&](int k) {
        auto c = p.cliente();
        const QString ms = *LeReferencia(c->le(doc, QStringLiteral("ModelSpace")));
        for (int i = 0; i < kPorCliente; ++i) {
            const double x = k * 10000 + i;
            const QString ref
                = *LeReferencia(c->chama(ms, QStringLiteral("AddPoint"), {QCborValue(QCborArray {x, 0.0, 0.0})}));
            refs[k] << ref;
            // the reply answers this request: the entity is the point just added
            coerente[k] = coerente[k] && c->le(ref, QStringLiteral("Coordinates")).toArray().at(0).toDouble() == x;
        }
    };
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
    const QSet<QString> unicos(refs[0].begin(), refs[0].end());
    QSet<QString> todos = unicos;
    todos.unite(QSet<QString>(refs[1].begin(), refs[1].end()));
    EXPECT_EQ(todos.size(), 2 * kPorCliente);
    auto c = p.cliente();
    EXPECT_EQ(c->le(*LeReferencia(c->le(doc, QStringLiteral("ModelSpace"))), QStringLiteral("Count")).toInteger(),
        2 * kPorCliente);
}
