#include "common/erros.h"
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/filtro_mensagens.h"
#include "platform/automation/mensagem_automacao.h"
#include "platform/automation/pasta_soquetes.h"
#include "platform/automation/servidor_automacao.h"
#include "platform/automation/transporte_local.h"
#include "platform/automation/transporte_socket.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FiltroMensagens, DecisaoDeRepeticao)
{
    struct Caso {
        int tipo;
        qint64 decorrido;
        int esperado;
    } casos[] = {
        {SERVERCALL_RETRYLATER, 0, 99},
        {SERVERCALL_RETRYLATER, 7499, 99},
        {SERVERCALL_RETRYLATER, 7500, -1},
        {SERVERCALL_RETRYLATER, 60000, -1},
        {SERVERCALL_REJECTED, 0, -1},
        {SERVERCALL_REJECTED, 7499, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetryRejectedCall(c.tipo, c.decorrido), c.esperado) << c.tipo << " " << c.decorrido;
    EXPECT_EQ(HandleInComingCall(), 0);
    EXPECT_EQ(MessagePending(), 2);
}

TEST(MensagemAutomacao, QuadrosParciaisEInvalidos)
{
    Requisicao r;
    r.id = 7;
    r.objeto = QStringLiteral("doc/1/ent/3A");
    r.membro = QStringLiteral("SetXData");
    r.argumentos = {QCborArray {1001, 1000}, QCborArray {QStringLiteral("PT$E1$P2"), QStringLiteral("São João")}};
    const QByteArray q = Enquadra(CodificaRequisicao(r)) + Enquadra(CodificaResposta(Resposta::ocupado(7)));
    QByteArray buffer = q.left(5);
    QList<QByteArray> quadros;
    ASSERT_TRUE(ExtraiQuadros(buffer, quadros));
    EXPECT_TRUE(quadros.isEmpty());
    buffer += q.mid(5);
    ASSERT_TRUE(ExtraiQuadros(buffer, quadros));
    ASSERT_EQ(quadros.size(), 2);
    EXPECT_TRUE(buffer.isEmpty());
    const auto lida = DecodificaRequisicao(quadros[0]);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->argumentos, r.argumentos);
    EXPECT_EQ(DecodificaResposta(quadros[1])->tipo, TipoResposta::Ocupado);
    EXPECT_FALSE(DecodificaRequisicao("lixo"));
    QByteArray enorme("\xff\xff\xff\xff", 4);
    EXPECT_FALSE(ExtraiQuadros(enorme, quadros));
}

TEST(PastaSoquetes, SoODonoEntra)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("soq"));
    qputenv("KELDARA_SOQUETES", QFile::encodeName(pasta));
    EXPECT_EQ(PastaSoquetes(), pasta);
    struct stat st {
    };
    ASSERT_EQ(stat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(CaminhoSoquete(QStringLiteral("AutoCAD.Application.19")),
        pasta + QStringLiteral("/AutoCAD.Application.19.sock"));
    chmod(QFile::encodeName(pasta).constData(), 0755);
    EXPECT_THROW(PastaSoquetes(), Erro);
    qunsetenv("KELDARA_SOQUETES");
}

namespace
{

// A transport that answers a scripted list of replies, one per attempt.
class TransporteRoteiro : public Transporte
{
public:
    explicit TransporteRoteiro(QList<TipoResposta> r)
        : m_roteiro(std::move(r))
    {
    }
    Resposta envia(const Requisicao& r) override
    {
        ++tentativas;
        const TipoResposta t = m_roteiro.isEmpty() ? TipoResposta::Ok : m_roteiro.takeFirst();
        return {r.id, t, QCborValue(42), QStringLiteral("x")};
    }
    int tentativas = 0;

private:
    QList<TipoResposta> m_roteiro;
};

} // namespace

TEST(ClienteAutomacao, RepeteOcupadoENaoRepeteRecusado)
{
    auto ocupado
        = std::make_shared<TransporteRoteiro>(QList<TipoResposta> {TipoResposta::Ocupado, TipoResposta::Ocupado});
    ClienteAutomacao c(ocupado);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(c.le(QStringLiteral("app"), QStringLiteral("Version")).toInteger(), 42);
    EXPECT_EQ(ocupado->tentativas, 3);
    EXPECT_GE(t.elapsed(), 190);

    auto recusado = std::make_shared<TransporteRoteiro>(QList<TipoResposta> {TipoResposta::Recusado});
    ClienteAutomacao r(recusado);
    try {
        r.le(QStringLiteral("app"), QStringLiteral("Version"));
        FAIL();
    } catch (const ErroAutomacao& e) {
        EXPECT_EQ(e.tipo(), TipoResposta::Recusado);
    }
    EXPECT_EQ(recusado->tentativas, 1);
}

namespace
{

// A server on its own thread, so the blocking client can run on the test's thread.
class ServidorEmThread
{
public:
    ServidorEmThread(const QString& caminho, TratadorAutomacao tratador)
    {
        m_thread.start();
        QObject contexto;
        contexto.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &contexto,
            [&] {
                m_servidor = new ServidorAutomacao(tratador);
                m_servidor->escutaCaminho(caminho);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServidorEmThread()
    {
        QObject contexto;
        contexto.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &contexto, [&] { delete m_servidor; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait(5000);
    }

private:
    QThread m_thread;
    ServidorAutomacao* m_servidor = nullptr;
};

} // namespace

TEST(TransporteSocket, ChamadaERespostaPeloSoquete)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, [](const Requisicao& r, const Responde& responde) {
        responde(Resposta::ok(r.id, r.membro + QStringLiteral(" de ") + r.objeto));
    });
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    ClienteAutomacao c(t);
    EXPECT_EQ(c.le(QStringLiteral("app"), QStringLiteral("Version")).toString(), QStringLiteral("Version de app"));
    EXPECT_FALSE(TransporteSocket::ConectaCaminho(dir.filePath(QStringLiteral("outro.sock"))));
}

TEST(TransporteLocal, RespostaAdiadaEsperaComOLacoDeEventos)
{
    Responde guardada;
    TransporteLocal t([&](const Requisicao&, const Responde& r) { guardada = r; });
    QTimer* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [&] { guardada(Resposta::ok(0, 5)); });
    timer->start(30);
    Requisicao r;
    r.id = 9;
    r.objeto = QStringLiteral("app");
    r.membro = QStringLiteral("x");
    const Resposta resp = t.envia(r);
    EXPECT_EQ(resp.valor.toInteger(), 5);
    EXPECT_EQ(resp.id, 9u);
    delete timer;
}
