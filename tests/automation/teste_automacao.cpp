/*
 * Exercises the automation channel end to end: the message filter's retry decision, the
 * length-prefixed CBOR frames and their decoders, the private socket folder, the retrying client
 * over scripted, local and socket transports, and the server's limits on frame size, pending
 * bytes, connections, unread replies and stalled partial frames. Servers mostly run on their own
 * thread through ServidorEmThread. Its noServidor runs every inspection on that thread with a
 * blocking queued call, so the blocking client and raw POSIX sockets can drive the server from the
 * test's thread. Raw descriptors (ConectaBruto, EnviaBruto, RecebeBruto) let a test cut frames at
 * chosen bytes or leave replies unread, which Qt's own sockets would read and buffer on their own.
 */
#include "common/erros.h"
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/filtro_mensagens.h"
#include "platform/automation/mensagem_automacao.h"
#include "platform/automation/pasta_soquetes.h"
#include "platform/automation/servidor_automacao.h"
#include "platform/automation/transporte_local.h"
#include "platform/automation/transporte_socket.h"

#include <QCborMap>
#include <QCborStreamWriter>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Retry-later calls must get 99 while fewer than 7500 ms have passed and -1 from 7500 on, so the
// boundary sits exactly at 7500; rejected calls get -1 even at zero elapsed time.
TEST(FiltroMensagens, DecisaoDeRepeticao)
{
    // One row per call: the kind of the server's answer, the milliseconds since the call began,
    // and what RetryRejectedCall must return.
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
    // The other two filter hooks take no input and are pinned to fixed values.
    EXPECT_EQ(HandleInComingCall(), 0);
    EXPECT_EQ(MessagePending(), 2);
}

// Two frames back to back arrive in two pieces: the first piece cannot complete a frame, so
// nothing is extracted and its bytes stay buffered; the second completes both frames and empties
// the buffer.
TEST(MensagemAutomacao, QuadrosParciaisEInvalidos)
{
    Requisicao r;
    r.id = 7;
    r.objeto = QStringLiteral("doc/1/ent/3A");
    r.membro = QStringLiteral("SetXData");
    // The arguments mix integers, a text with '$' and a non-ASCII text, all of which must come
    // back unchanged after encoding and decoding.
    r.argumentos = {QCborArray {1001, 1000}, QCborArray {QStringLiteral("PT$E1$P2"), QStringLiteral("São João")}};
    const QByteArray q = Enquadra(CodificaRequisicao(r)) + Enquadra(CodificaResposta(Resposta::ocupado(7)));
    // Five bytes: the four-byte length header plus one payload byte, too few for a whole frame.
    QByteArray buffer = q.left(5);
    QList<QByteArray> quadros;
    // An incomplete frame still returns true; only a bad header makes ExtraiQuadros return false.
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
    // Bytes that are not a CBOR map decode to an empty optional rather than throwing.
    EXPECT_FALSE(DecodificaRequisicao("lixo"));
    // A header announcing the largest 32-bit length is refused at once, before any payload
    // arrives, so the reader never waits for or buffers such a frame.
    QByteArray enorme("\xff\xff\xff\xff", 4);
    EXPECT_FALSE(ExtraiQuadros(enorme, quadros));

    // An id or a kind that is not an integer (1e300, NaN, a text) is refused, never converted.
    for (const QCborValue& id : {QCborValue(1e300), QCborValue(qQNaN()), QCborValue(QStringLiteral("7"))}) {
        // Each bad value is tried as a request id, as a reply id and as a reply kind, and each of
        // these must make decoding fail.
        QCborMap req {{QStringLiteral("id"), id}, {QStringLiteral("o"), QStringLiteral("app")},
            {QStringLiteral("m"), QStringLiteral("Name")}};
        EXPECT_FALSE(DecodificaRequisicao(req.toCborValue().toCbor()));
        QCborMap resp {{QStringLiteral("id"), id}, {QStringLiteral("t"), 0}};
        EXPECT_FALSE(DecodificaResposta(resp.toCborValue().toCbor()));
        QCborMap tipo {{QStringLiteral("id"), 7}, {QStringLiteral("t"), id}};
        EXPECT_FALSE(DecodificaResposta(tipo.toCborValue().toCbor()));
    }
}

// The frames written and read directly are the bytes of the CBOR maps, for every kind of value.
TEST(MensagemAutomacao, QuadroDiretoIgualAoMapa)
{
    // Values sit at CBOR encoding boundaries: integers at 23/24, 255/256, 65535/65536 and
    // 2^32-1/2^32, where the head grows, their negative counterparts, the qint64 extremes, a float
    // and NaN, empty, non-ASCII and 300-character texts, a byte string, an array, a tagged
    // reference and a tagged date string.
    const QList<QCborValue> valores {QCborValue(), QCborValue(nullptr), true, false, 0, 23, 24, 255, 256, 65535, 65536,
        qint64(4294967295LL), qint64(4294967296LL), -1, -24, -25, -257, std::numeric_limits<qint64>::min(),
        std::numeric_limits<qint64>::max(), 1.5, qQNaN(), QStringLiteral(""), QStringLiteral("Version"),
        QStringLiteral("São João \U0001F600"), QString(300, QLatin1Char('x')), QByteArray("\x00\x01", 2),
        QCborArray {1, QStringLiteral("a")}, Referencia(QStringLiteral("doc/1/ent/3A")),
        QCborValue(QCborKnownTags::DateTimeString, QStringLiteral("2026-01-01T00:00:00Z"))};
    // id also counts the values, so each value gets a distinct small id and an atribuicao flag
    // that alternates between false and true.
    quint64 id = 0;
    for (const QCborValue& v : valores) {
        // Each value is sent again with id 2^40, which needs an eight-byte CBOR integer, so the
        // id's own wide encoding is checked as well.
        for (const quint64 n : {id, quint64(1) << 40}) {
            Requisicao r;
            r.id = n;
            // Non-empty texts also serve as the object path, so that field meets unusual texts
            // too; every other value uses app.
            r.objeto = v.isString() && !v.toString().isEmpty() ? v.toString() : QStringLiteral("app");
            r.membro = QStringLiteral("Propriedade");
            r.argumentos = {v, v};
            r.atribuicao = id % 2;
            QByteArray q;
            // AcrescentaRequisicao writes the frame straight into q, and it must produce the same
            // bytes as encoding the map and framing it.
            AcrescentaRequisicao(q, r);
            ASSERT_EQ(q, Enquadra(CodificaRequisicao(r))) << v.toDiagnosticNotation().toStdString();
            // mid(4) skips the four-byte length header.
            const auto lida = DecodificaRequisicao(q.mid(4));
            ASSERT_TRUE(lida);
            EXPECT_EQ(lida->id, r.id);
            EXPECT_EQ(lida->objeto, r.objeto);
            EXPECT_EQ(lida->membro, r.membro);
            EXPECT_EQ(lida->argumentos, r.argumentos);
            EXPECT_EQ(lida->atribuicao, r.atribuicao);
            // falha carries the value's text as its message, and ocupado carries neither a value
            // nor a message.
            for (const Resposta& resp : {Resposta::ok(n, v), Resposta::falha(n, v.toString()), Resposta::ocupado(n)}) {
                // Appending after bytes already present checks that AcrescentaResposta leaves them
                // in place; the five bytes of "resto" plus the four-byte header are why decoding
                // starts at 9.
                QByteArray a = "resto";
                AcrescentaResposta(a, resp);
                ASSERT_EQ(a, "resto" + Enquadra(CodificaResposta(resp)));
                const auto lidaResp = DecodificaResposta(a.mid(9));
                ASSERT_TRUE(lidaResp);
                EXPECT_EQ(lidaResp->id, resp.id);
                EXPECT_EQ(lidaResp->tipo, resp.tipo);
                // Only an Ok reply carries its value back; for the other kinds the decoded value
                // is the undefined QCborValue.
                EXPECT_EQ(lidaResp->valor, resp.tipo == TipoResposta::Ok ? resp.valor : QCborValue());
                EXPECT_EQ(lidaResp->mensagem, resp.mensagem);
            }
        }
        ++id;
    }
    // Shapes the direct reader leaves to the map: a repeated key (the first counts), a missing or
    // an extra key, a negative id.
    const auto mapa = [](std::initializer_list<std::pair<QCborValue, QCborValue>> pares) {
        QByteArray b;
        QCborStreamWriter w(&b);
        w.startMap(pares.size());
        for (const auto& [k, v] : pares) {
            k.toCbor(w);
            v.toCbor(w);
        }
        w.endMap();
        return b;
    };
    const QString app = QStringLiteral("app");
    const QString nome = QStringLiteral("Name");
    // The second "o" key is ignored, and the decoded object is the first one, app.
    auto rep
        = DecodificaRequisicao(mapa({{QStringLiteral("id"), 3}, {QStringLiteral("o"), app}, {QStringLiteral("m"), nome},
            {QStringLiteral("a"), QCborArray()}, {QStringLiteral("o"), QStringLiteral("doc/1")}}));
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->objeto, app);
    // -2 is a negative CBOR integer, which the request decoder still accepts; the id reads back as
    // its two's-complement unsigned value, the unknown key "x" is skipped, and the missing "a"
    // gives empty arguments.
    rep = DecodificaRequisicao(mapa({{QStringLiteral("id"), -2}, {QStringLiteral("o"), app},
        {QStringLiteral("m"), nome}, {QStringLiteral("x"), 1}}));
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->id, quint64(-2));
    EXPECT_TRUE(rep->argumentos.isEmpty());
    // Without the "m" key the request is refused: a missing member is an error, while a missing
    // argument list is not.
    EXPECT_FALSE(DecodificaRequisicao(
        mapa({{QStringLiteral("id"), 3}, {QStringLiteral("o"), app}, {QStringLiteral("a"), QCborArray()}})));
    // Replies behave the same way: when "v" is repeated, the first value is kept.
    auto resp = DecodificaResposta(mapa({{QStringLiteral("id"), 3}, {QStringLiteral("t"), 0},
        {QStringLiteral("v"), QStringLiteral("um")}, {QStringLiteral("v"), QStringLiteral("dois")}}));
    ASSERT_TRUE(resp);
    EXPECT_EQ(resp->valor, QCborValue(QStringLiteral("um")));
    // A kind of 4 is outside what DecodificaResposta accepts, so the reply is refused.
    EXPECT_FALSE(DecodificaResposta(
        mapa({{QStringLiteral("id"), 3}, {QStringLiteral("t"), 4}, {QStringLiteral("v"), QStringLiteral("um")}})));
}

// The environment variable points the socket folder at a fresh path. PastaSoquetes must create it
// with mode 0700, and a socket's path is the folder, then its name, then ".sock". Once chmod opens
// the folder to group and others, the same call must throw Erro rather than use it.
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
    // Unsetting the variable keeps the later tests from inheriting this folder.
    qunsetenv("KELDARA_SOQUETES");
}

namespace
{

// A transport that answers a scripted list of replies, one per attempt.
class TransporteRoteiro : public Transporte
{
public:
    // Takes the reply kinds to give, in order; once they run out, every attempt answers Ok.
    explicit TransporteRoteiro(QList<TipoResposta> r)
        : m_roteiro(std::move(r))
    {
    }
    // Counts the attempt and answers with the request's id, the next scripted kind, the value 42
    // and the message x, whatever the request asked.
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

// Two Ocupado answers and then Ok: the client retries busy replies, so three attempts are made and
// the read yields 42, and at least 190 ms elapsed shows it waits between retries. A Recusado
// answer is not retried: one attempt, then an ErroAutomacao carrying that kind.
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
    // Starts the thread, then creates the server and makes it listen on that thread through a
    // QObject moved there. BlockingQueuedConnection makes the constructor return only once the
    // server listens, so clients may connect right away.
    ServidorEmThread(const QString& caminho, TratadorAutomacao tratador)
    {
        m_thread.start();
        QObject contexto;
        contexto.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &contexto,
            [&] {
                // Created on the server thread, so its sockets and timers belong to that thread's
                // event loop.
                m_servidor = new ServidorAutomacao(tratador);
                m_servidor->escutaCaminho(caminho);
            },
            Qt::BlockingQueuedConnection);
    }
    // Deletes the server on its own thread, where its objects live, before stopping the loop; the
    // wait for the thread is bounded at five seconds.
    ~ServidorEmThread()
    {
        noServidor([&] { delete m_servidor; });
        m_thread.quit();
        m_thread.wait(5000);
    }
    // Runs f on the server's thread, between its events.
    template<typename F> void noServidor(F f)
    {
        // A fresh object moved to the server thread gives invokeMethod a receiver there. The
        // blocking connection runs f in that thread's loop and returns only after it, which is why
        // f may capture the caller's locals by reference.
        QObject contexto;
        contexto.moveToThread(&m_thread);
        QMetaObject::invokeMethod(&contexto, f, Qt::BlockingQueuedConnection);
    }
    // The server's open connection count, read on its own thread.
    int conexoes()
    {
        int n = 0;
        noServidor([&] { n = m_servidor->conexoes(); });
        return n;
    }
    // The bytes the server holds for partial frames across all its connections, read on its own
    // thread.
    qsizetype emEspera()
    {
        qsizetype n = 0;
        noServidor([&] { n = m_servidor->bytesEmEspera(); });
        return n;
    }
    // Changes how long a partial frame may go without a byte before its client is dropped.
    void defineParadaParcialMaxima(int ms)
    {
        noServidor([&] { m_servidor->defineParadaParcialMaxima(ms); });
    }

private:
    QThread m_thread;
    ServidorAutomacao* m_servidor = nullptr;
};

} // namespace

// A round trip over a real socket; the reply is built from the member and the object, which shows
// both reached the handler. Connecting to a path where nothing listens gives an empty transport
// rather than an exception.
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

// The handler only keeps the Responde callback, and a timer calls it 30 ms later. envia must run
// the event loop while it waits, or the timer could never fire and the call would hang.
TEST(TransporteLocal, RespostaAdiadaEsperaComOLacoDeEventos)
{
    Responde guardada;
    TransporteLocal t([&](const Requisicao&, const Responde& r) { guardada = r; });
    QTimer* timer = new QTimer;
    timer->setSingleShot(true);
    // The reply is made with id 0, yet the test expects the request's id, 9, on what envia
    // returns.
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

namespace
{

// The start of a frame that announces `tamanho` bytes, followed by `enviados` of them.
QByteArray QuadroParcial(quint32 tamanho, qsizetype enviados)
{
    // Writes the announced length as a big-endian 32-bit header, then `enviados` filler bytes; the
    // frame stays incomplete whenever enviados is below tamanho.
    QByteArray q(4, Qt::Uninitialized);
    qToBigEndian<quint32>(tamanho, q.data());
    return q + QByteArray(enviados, 'x');
}

// Sends bytes on a raw connection and waits until the socket took them all.
void Envia(QLocalSocket& s, const QByteArray& dados)
{
    // write only queues the bytes; the loop pushes them out until none are left, the connection
    // drops, or ten seconds pass.
    s.write(dados);
    QElapsedTimer t;
    t.start();
    while (s.bytesToWrite() > 0 && s.state() == QLocalSocket::ConnectedState && t.elapsed() < 10000)
        s.waitForBytesWritten(100);
}

// Whether the server dropped the connection within two seconds.
bool Derrubada(QLocalSocket& s)
{
    // A socket that is already disconnected counts at once; otherwise it waits up to two seconds
    // for the server to close it.
    return s.state() != QLocalSocket::ConnectedState || s.waitForDisconnected(2000);
}

// True when a fresh connection gets "ok" back for Version. A failed connection or an automation
// error, such as the server dropping the client, counts as not served.
bool Atende(const QString& caminho)
{
    try {
        auto t = TransporteSocket::ConectaCaminho(caminho);
        return t && ClienteAutomacao(t).le(QStringLiteral("app"), QStringLiteral("Version")).toString() == "ok";
    } catch (const ErroAutomacao&) {
        return false;
    }
}

// Echoes the first argument, or "ok" when there is none; the tests' Version reads rely on that
// default.
TratadorAutomacao Eco()
{
    return [](const Requisicao& r, const Responde& responde) {
        responde(Resposta::ok(r.id, r.argumentos.isEmpty() ? QCborValue(QStringLiteral("ok")) : r.argumentos.at(0)));
    };
}

} // namespace

// Oversized frames announced by clients must get each client dropped without keeping the megabyte
// it sent, so emEspera stays at zero. A header one byte over kMaiorQuadro is dropped with no
// payload at all, which shows the announced size alone decides.
TEST(ServidorAutomacao, QuadroAcimaDoLimiteDerrubaOClienteSemGuardarOsBytes)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    // four clients announce 200 MiB frames and send 1 MiB of each
    std::vector<std::unique_ptr<QLocalSocket>> clientes;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_unique<QLocalSocket>();
        s->connectToServer(caminho);
        ASSERT_TRUE(s->waitForConnected(2000));
        // 200 MiB announced and 1 MiB sent; doing this four times in a row shows no bytes pile up
        // across clients.
        Envia(*s, QuadroParcial(200 * 1024 * 1024, 1024 * 1024));
        EXPECT_TRUE(Derrubada(*s)) << i;
        clientes.push_back(std::move(s));
    }
    EXPECT_EQ(servidor.emEspera(), 0);
    QLocalSocket limite;
    limite.connectToServer(caminho);
    ASSERT_TRUE(limite.waitForConnected(2000));
    Envia(limite, QuadroParcial(quint32(kMaiorQuadro) + 1, 0));
    EXPECT_TRUE(Derrubada(limite));

    // a frame just under the limit is a call like any other
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    // kMaiorQuadro - 64 bytes of payload: the request's map, keys and byte-string head must fit in
    // the remaining 64 bytes for the frame to stay within the limit and be echoed back whole.
    const QByteArray grande(kMaiorQuadro - 64, 'g');
    EXPECT_EQ(ClienteAutomacao(t).chama(QStringLiteral("app"), QStringLiteral("Eco"), {grande}).toByteArray(), grande);
}

// Past the cap of connections, a new client replaces the idlest one (see the test below for the
// connections that hold a call); the bytes of partial frames are capped over all clients.
TEST(ServidorAutomacao, ConexoesEBytesEmEsperaTemTeto)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    std::vector<std::unique_ptr<QLocalSocket>> abertas;
    // Fills the server up to kMaisConexoes with raw connections that stay idle.
    for (int i = 0; i < kMaisConexoes; ++i) {
        abertas.push_back(std::make_unique<QLocalSocket>());
        abertas.back()->connectToServer(caminho);
        ASSERT_TRUE(abertas.back()->waitForConnected(2000));
    }
    QElapsedTimer t;
    t.start();
    // Connections are accepted on the server's thread in its own time, so the test polls until all
    // are counted.
    while (servidor.conexoes() < kMaisConexoes && t.elapsed() < 5000)
        QThread::msleep(10);
    // one client more takes the place of the one idle the longest
    EXPECT_TRUE(Atende(caminho));
    // The first one opened, idle the longest, is the one dropped; all the rest must stay
    // connected.
    EXPECT_TRUE(Derrubada(*abertas.front()));
    for (size_t i = 1; i < abertas.size(); ++i)
        EXPECT_EQ(abertas[i]->state(), QLocalSocket::ConnectedState) << i;
    // Removes the dropped socket and closes the last one, so that one place frees up.
    abertas.erase(abertas.begin());
    abertas.pop_back();
    t.restart();
    // Waits until the server has seen the close and its count is below the cap.
    while (servidor.conexoes() >= kMaisConexoes && t.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(Atende(caminho)) << "a place freed is taken again";

    // partial frames of several clients: the one that takes the total past the limit goes
    const qsizetype parte = kMaiorQuadro - 1024 * 1024;
    // Integer division gives how many such frames fit in kMaiorEsperaTotal; abertas must have more
    // sockets than that for alem to exist.
    const int cabem = int(kMaiorEsperaTotal / (parte + 4));
    for (int i = 0; i < cabem; ++i) {
        Envia(*abertas[size_t(i)], QuadroParcial(quint32(kMaiorQuadro), parte));
        t.restart();
        // The server reads on its own thread, so the test waits for each frame's bytes to be
        // counted before sending the next.
        while (servidor.emEspera() < (i + 1) * (parte + 4) && t.elapsed() < 5000)
            QThread::msleep(10);
    }
    EXPECT_EQ(servidor.emEspera(), cabem * (parte + 4));
    QLocalSocket& alem = *abertas[size_t(cabem)];
    // Sends exactly enough to bring the held total to kMaiorEsperaTotal plus this frame's four
    // header bytes, four bytes over the limit, so this client goes and the earlier ones stay.
    Envia(alem, QuadroParcial(quint32(kMaiorQuadro), kMaiorEsperaTotal - cabem * (parte + 4)));
    EXPECT_TRUE(Derrubada(alem));
    for (int i = 0; i < cabem; ++i)
        EXPECT_EQ(abertas[size_t(i)]->state(), QLocalSocket::ConnectedState) << i;
    EXPECT_LE(servidor.emEspera(), kMaiorEsperaTotal);
}

// A client that writes requests but never reads makes replies pile up in the server's output, and
// once they pass kMaiorSaidaPendente the server must drop that connection rather than keep
// buffering.
TEST(ServidorAutomacao, ClienteQueNaoLeAsRespostasEDerrubado)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    // a plain socket, so that nothing reads the replies behind the test's back
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    // qstrncpy bounds the copy by sun_path's size and terminates it.
    qstrncpy(a.sun_path, QFile::encodeName(caminho).constData(), sizeof a.sun_path);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    Requisicao r;
    r.objeto = QStringLiteral("app");
    r.membro = QStringLiteral("Eco");
    r.argumentos = {QByteArray(4 * 1024 * 1024, 'r')};
    const QByteArray quadro = Enquadra(CodificaRequisicao(r));
    // Enough 4 MiB echo requests for their echoed replies to pass kMaiorSaidaPendente, with four
    // to spare.
    const int vezes = int(kMaiorSaidaPendente / quadro.size()) + 4;
    // Writes on another thread, since send blocks once the server stops reading; MSG_NOSIGNAL
    // makes a send on a dropped connection return an error instead of raising SIGPIPE.
    std::thread escritor([&] {
        for (int i = 0; i < vezes; ++i)
            for (qsizetype feito = 0; feito < quadro.size();) {
                const ssize_t n = ::send(fd, quadro.constData() + feito, size_t(quadro.size() - feito), MSG_NOSIGNAL);
                if (n <= 0)
                    return; // dropped
                feito += n;
            }
    });
    QElapsedTimer t;
    t.start();
    // First waits for the server to count the connection, then for it to drop it, with ten seconds
    // overall as the bound.
    while (servidor.conexoes() == 0 && t.elapsed() < 2000)
        QThread::msleep(10);
    while (servidor.conexoes() > 0 && t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(servidor.conexoes(), 0);
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown above wakes a send still blocked, so the writer returns and can be joined.
    escritor.join();
    ::close(fd);
}

// escutaCaminho given an explicit path must apply the same checks as the default folder. Each bad
// case must be refused with a message naming the reason, and whatever the server found at the
// socket's path must be left untouched.
TEST(PastaSoquetes, CaminhoDadoPassaPelasMesmasConferencias)
{
    QTemporaryDir dir;
    const auto caminho = [&](const char* nome) { return dir.filePath(QString::fromLatin1(nome)); };
    // mkpath and then setPermissions, so the folder's mode is exactly p whatever the umask.
    const auto cria = [](const QString& c, QFile::Permissions p) {
        QDir().mkpath(c);
        QFile::setPermissions(c, p);
    };
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    cria(caminho("privada"), dono);
    cria(caminho("aberta"), dono | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    cria(caminho("grupo"), dono | QFile::ReadGroup | QFile::ExeGroup);
    QFile::link(caminho("privada"), caminho("atalho"));
    QFile arquivo(caminho("privada/dados.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("não apague");
    arquivo.close();
    // A symbolic link and a folder named like sockets; neither may be taken for a leftover socket
    // and removed.
    QFile::link(caminho("privada/dados.txt"), caminho("privada/link.sock"));
    QDir().mkpath(caminho("privada/pasta.sock"));
    // a folder of another user: made so when the test runs as root, else the root folder
    QString alheia = QStringLiteral("/");
    if (getuid() == 0) {
        alheia = caminho("alheia");
        cria(alheia, dono);
        // chown to uid 65534 needs root; without root, / serves as a folder owned by someone else.
        ASSERT_EQ(::chown(QFile::encodeName(alheia).constData(), 65534, 65534), 0);
    }

    struct Caso {
        const char* nome;
        QString soquete;
        const char* motivo; // empty: accepted
    } casos[] = {
        {"arquivo comum no lugar", caminho("privada/dados.txt"), "não é um soquete"},
        {"link simbólico no lugar", caminho("privada/link.sock"), "não é um soquete"},
        {"pasta no lugar", caminho("privada/pasta.sock"), "não é um soquete"},
        {"pasta aberta a todos", caminho("aberta/cad.sock"), "aberta a outros"},
        {"pasta aberta ao grupo", caminho("grupo/cad.sock"), "aberta a outros"},
        {"pasta por link simbólico", caminho("atalho/cad.sock"), "link simbólico"},
        {"pasta de outro usuário", alheia + QStringLiteral("/cad.sock"), "outro usuário"},
        {"pasta nova", caminho("nova/cad.sock"), ""},
        {"pasta privada", caminho("privada/cad.sock"), ""},
    };
    // A fresh server for each case: a refused path must throw an Erro whose message contains the
    // expected reason, and an accepted one must not throw.
    for (const Caso& c : casos) {
        ServidorAutomacao s(Eco());
        try {
            s.escutaCaminho(c.soquete);
            EXPECT_STREQ(c.motivo, "") << c.nome;
        } catch (const Erro& e) {
            // *c.motivo is false for the accepted cases, so an Erro thrown for one of them fails
            // the test.
            EXPECT_TRUE(*c.motivo && e.mensagem().contains(QString::fromUtf8(c.motivo)))
                << c.nome << ": " << e.mensagem().toStdString();
        }
    }
    // The refused cases must not have deleted or replaced the file or the link that sat at the
    // socket's path.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), "não apague");
    EXPECT_TRUE(QFileInfo(caminho("privada/link.sock")).isSymLink());
    struct stat st {
    };
    // A folder the server had to create is made private, mode 0700.
    ASSERT_EQ(::stat(QFile::encodeName(caminho("nova")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A socket file whose listener is gone may be replaced by a new server. A path whose server still
// answers must make a second server throw, and the first must keep serving.
TEST(PastaSoquetes, SoqueteDeServidorMortoESubstituidoEOVivoNao)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    { // a socket file with nobody behind it
        // bind alone creates the socket file; closing without unlink leaves it on disk with
        // nothing listening behind it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a {};
        a.sun_family = AF_UNIX;
        qstrncpy(a.sun_path, QFile::encodeName(caminho).constData(), sizeof a.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
    }
    ServidorEmThread vivo(caminho, Eco());
    EXPECT_TRUE(Atende(caminho));
    ServidorAutomacao outro(Eco());
    EXPECT_THROW(outro.escutaCaminho(caminho), Erro);
    EXPECT_TRUE(Atende(caminho));
}

TEST(TransporteSocket, ServidorNaMesmaThreadAtendeEnquantoOClienteEspera)
{
    // the client's waits let the thread's events run: a server there answers, now or later
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    // Pick answers 60 ms later from a timer on this same thread, so the client's wait must run
    // this thread's events for the immediate reply and for the deferred one alike.
    ServidorAutomacao s([](const Requisicao& r, const Responde& responde) {
        if (r.membro == QLatin1String("Pick"))
            QTimer::singleShot(60, [responde, id = r.id] { responde(Resposta::ok(id, QStringLiteral("escolhido"))); });
        else
            responde(Resposta::ok(r.id, r.membro));
    });
    s.escutaCaminho(caminho);
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    ClienteAutomacao c(t);
    EXPECT_EQ(c.le(QStringLiteral("app"), QStringLiteral("Version")).toString(), QStringLiteral("Version"));
    EXPECT_EQ(c.chama(QStringLiteral("doc/1/util"), QStringLiteral("Pick")).toString(), QStringLiteral("escolhido"));
}

// A bare QLocalServer plays the far side, and the transport is used from another thread because
// this thread must answer it. The first call gets a stale reply for id 6 before its own, and the
// stale one must be skipped. The second call's connection is aborted, and every call after that
// must fail with the lost-connection message.
TEST(TransporteSocket, RespostaAntigaEDescartadaEConexaoPerdidaAvisa)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    QLocalServer servidor;
    ASSERT_TRUE(servidor.listen(caminho));
    std::thread cliente;
    Resposta primeira, segunda;
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    cliente = std::thread([&] {
        Requisicao r;
        r.id = 7;
        r.objeto = QStringLiteral("app");
        r.membro = QStringLiteral("Version");
        primeira = t->envia(r);
        r.id = 8;
        segunda = t->envia(r);
    });
    ASSERT_TRUE(servidor.waitForNewConnection(5000));
    QLocalSocket* s = servidor.nextPendingConnection();
    QByteArray lido;
    QList<QByteArray> quadros;
    // Reads until the first request frame is whole.
    while (quadros.isEmpty() && s->waitForReadyRead(5000)) {
        lido += s->readAll();
        ASSERT_TRUE(ExtraiQuadros(lido, quadros));
    }
    ASSERT_EQ(quadros.size(), 1);
    // a reply of an earlier call, then this call's, in one write
    s->write(Enquadra(CodificaResposta(Resposta::ok(6, QStringLiteral("velha"))))
        + Enquadra(CodificaResposta(Resposta::ok(7, QStringLiteral("nova")))));
    s->flush();
    quadros.clear();
    // Waits for the second request, so that the abort happens while that call is in progress.
    while (quadros.isEmpty() && s->waitForReadyRead(5000)) {
        lido += s->readAll();
        ASSERT_TRUE(ExtraiQuadros(lido, quadros));
    }
    s->abort(); // the CAD goes away in the middle of the second call
    cliente.join();
    EXPECT_EQ(primeira.valor.toString(), QStringLiteral("nova"));
    EXPECT_EQ(primeira.id, 7u);
    EXPECT_EQ(segunda.tipo, TipoResposta::Falhou);
    EXPECT_EQ(segunda.mensagem, QStringLiteral("A conexão com o CAD foi perdida."));
    Requisicao r;
    r.id = 9;
    // A later call on the dead transport fails with the same message.
    EXPECT_EQ(t->envia(r).mensagem, QStringLiteral("A conexão com o CAD foi perdida."));
}

namespace
{

// An AF_UNIX address for the path; qstrncpy cuts the path to sun_path's size.
sockaddr_un Endereco(const QString& caminho)
{
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    qstrncpy(a.sun_path, QFile::encodeName(caminho).constData(), sizeof a.sun_path);
    return a;
}

// A plain blocking descriptor whose receives give up after five seconds.
int ConectaBruto(const QString& caminho)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = Endereco(caminho);
    // SO_RCVTIMEO makes a recv that waits five seconds with nothing arriving return an error,
    // which bounds every RecebeBruto.
    timeval prazo {5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &prazo, sizeof prazo);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends every byte, looping over partial sends, and returns false once the peer is gone;
// MSG_NOSIGNAL avoids SIGPIPE.
bool EnviaBruto(int fd, QByteArrayView dados)
{
    for (qsizetype feito = 0; feito < dados.size();) {
        const ssize_t n = ::send(fd, dados.data() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

// `n` bytes, or fewer when the peer goes away or stays silent.
QByteArray RecebeBruto(int fd, qsizetype n)
{
    // Loops on recv until n bytes have arrived or until end of stream, an error or the timeout,
    // then shrinks the buffer to what arrived.
    QByteArray r(n, Qt::Uninitialized);
    qsizetype feito = 0;
    while (feito < n) {
        const ssize_t k = ::recv(fd, r.data() + feito, size_t(n - feito), 0);
        if (k <= 0)
            break;
        feito += k;
    }
    r.resize(feito);
    return r;
}

// Polls every 2 ms for up to five seconds and returns a last evaluation, so a condition met right
// at the deadline still counts.
template<typename Condicao> bool Aguarda(Condicao c)
{
    QElapsedTimer t;
    t.start();
    while (!c() && t.elapsed() < 5000)
        QThread::msleep(2);
    return c();
}

} // namespace

// A frame cut anywhere (inside its length, right after it, before its last byte, together with the
// start of the next) is put together across receives and answered once whole; frames that arrive
// in one piece are all answered, in order.
TEST(ServidorAutomacao, QuadrosPartidosEntreLeiturasEJuntosNumEnvio)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    QList<QByteArray> pedidos, respostas;
    for (quint64 id = 1; id <= 4; ++id) {
        Requisicao r;
        r.id = id;
        r.objeto = QStringLiteral("app");
        r.membro = QStringLiteral("Eco");
        r.argumentos = {QStringLiteral("ação %1").arg(id)};
        pedidos << Enquadra(CodificaRequisicao(r));
        respostas << Enquadra(CodificaResposta(Resposta::ok(id, r.argumentos.at(0))));
    }
    // All four requests end to end; the cuts below are offsets into this buffer.
    const QByteArray todos = pedidos.join();
    const qsizetype q1 = pedidos[0].size();
    const qsizetype q2 = q1 + pedidos[1].size();
    const int fd = ConectaBruto(caminho);
    ASSERT_GE(fd, 0);
    struct Corte {
        qsizetype ate; // bytes sent so far
        qsizetype emEspera; // of them, held by the server for a frame not yet whole
        int respondidas; // replies due by then
    } cortes[] = {{2, 2, 0}, {4, 4, 0}, {q1 - 1, q1 - 1, 0}, {q1 + 3, 3, 1}, {q2, 0, 2}, {todos.size(), 0, 4}};
    qsizetype enviado = 0;
    int lidas = 0;
    for (const Corte& c : cortes) {
        ASSERT_TRUE(EnviaBruto(fd, QByteArrayView(todos).sliced(enviado, c.ate - enviado)));
        enviado = c.ate;
        // Polls because the server works on its own thread; emEspera must settle on the cut's
        // value.
        EXPECT_TRUE(Aguarda([&] { return servidor.emEspera() == c.emEspera; })) << c.ate << ": " << servidor.emEspera();
        // Reads only the replies due so far, each compared byte for byte in order, so the order of
        // answers is checked too.
        for (; lidas < c.respondidas; ++lidas)
            EXPECT_EQ(RecebeBruto(fd, respostas[lidas].size()), respostas[lidas]) << lidas;
    }
    ::close(fd);
}

// The client puts a reply cut anywhere together across its receives (each wait letting the events
// run); a reply that announces a frame beyond the limit ends the connection with a message.
TEST(TransporteSocket, RespostaPartidaEntreLeiturasEQuadroAcimaDoLimite)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    // A raw listening socket, so the far side can send its reply in chosen pieces.
    const int escuta = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = Endereco(caminho);
    ASSERT_EQ(::bind(escuta, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(escuta, 1), 0);
    const QByteArray resposta = Enquadra(CodificaResposta(Resposta::ok(1, QStringLiteral("São João"))));
    QByteArray acima(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(kMaiorQuadro) + 1, acima.data());
    // server: reads a request, answers it in pieces; reads the next, announces a frame too large
    std::thread servidor([&] {
        const int fd = ::accept(escuta, nullptr, nullptr);
        // Reads a four-byte big-endian length and then that many bytes; false if either part fails
        // to arrive.
        const auto lePedido = [fd] {
            const QByteArray n = RecebeBruto(fd, 4);
            return n.size() == 4 && RecebeBruto(fd, qFromBigEndian<quint32>(n.constData())).size() > 0;
        };
        qsizetype inicio = 0;
        if (lePedido())
            for (const qsizetype fim : {qsizetype(1), qsizetype(4), qsizetype(6), resposta.size()}) {
                EnviaBruto(fd, QByteArrayView(resposta).sliced(inicio, fim - inicio));
                inicio = fim;
                QThread::msleep(30); // past the client's wait on the main thread
            }
        // Answers the second request with a header one byte past kMaiorQuadro, followed by junk
        // that must not be taken as a frame.
        if (lePedido())
            EnviaBruto(fd, acima + "resto");
        // Blocks until the client closes or the receive timeout passes.
        RecebeBruto(fd, 1); // until the client closes
        ::close(fd);
    });
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    Requisicao r;
    r.objeto = QStringLiteral("app");
    r.membro = QStringLiteral("Version");
    r.id = 1;
    const Resposta inteira = t->envia(r);
    EXPECT_EQ(inteira.tipo, TipoResposta::Ok);
    EXPECT_EQ(inteira.valor.toString(), QStringLiteral("São João"));
    r.id = 2;
    // The oversized header gives the invalid-reply message and ends the connection, so the next
    // call gets the lost-connection message.
    EXPECT_EQ(t->envia(r).mensagem, QStringLiteral("Resposta inválida do CAD."));
    r.id = 3;
    EXPECT_EQ(t->envia(r).mensagem, QStringLiteral("A conexão com o CAD foi perdida."));
    servidor.join();
    ::close(escuta);
}

// A client that sends requests back to back is served from the receive, without the event loop,
// but only for a few milliseconds at a time: the server's timers keep firing and a second client
// is answered all the while.
TEST(ServidorAutomacao, ClienteQueNaoParaDeChamarNaoPrendeOLacoDeEventos)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    // Counts the firings of the server thread's 1 ms timer; the count grows only while that thread
    // gets back to its event loop.
    std::atomic<int> batidas = 0;
    QTimer* relogio = nullptr;
    // The timer is created on the server's thread, so it fires in that thread's loop.
    servidor.noServidor([&] {
        relogio = new QTimer;
        QObject::connect(relogio, &QTimer::timeout, [&batidas] { ++batidas; });
        relogio->start(1);
    });
    Requisicao r;
    r.objeto = QStringLiteral("app");
    r.membro = QStringLiteral("Version");
    const QByteArray pedido = Enquadra(CodificaRequisicao(r));
    // Every request is the same and Eco answers "ok" to each, so all replies share this size, and
    // the bytes received divided by it count the replies.
    const qsizetype resposta = Enquadra(CodificaResposta(Resposta::ok(r.id, QStringLiteral("ok")))).size();
    const int fd = ConectaBruto(caminho);
    ASSERT_GE(fd, 0);
    // requests keep coming while the replies are read on another thread
    std::atomic<bool> fim = false;
    std::atomic<qint64> respondidas = 0;
    std::thread leitor([&] {
        std::vector<char> b(1 << 20);
        qint64 bytes = 0;
        // Whole replies so far, from the total bytes received.
        for (ssize_t n; (n = ::recv(fd, b.data(), b.size(), 0)) > 0;)
            respondidas = (bytes += n) / resposta;
    });
    std::thread escritor([&] {
        // Sends batches of 64 requests back to back until told to stop or a send fails.
        const QByteArray lote = pedido.repeated(64);
        while (!fim && EnviaBruto(fd, lote)) { }
    });
    // Lets the flood get going before anything is measured.
    QThread::msleep(50);
    const int batidasAntes = batidas;
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    ClienteAutomacao outro(t);
    QElapsedTimer periodo;
    periodo.start();
    std::vector<qint64> esperas;
    // For half a second a second client makes a call every 5 ms or so, timing each.
    while (periodo.elapsed() < 500) {
        QElapsedTimer espera;
        espera.start();
        EXPECT_EQ(outro.le(QStringLiteral("app"), QStringLiteral("Version")).toString(), QStringLiteral("ok"));
        esperas.push_back(espera.elapsed());
        QThread::msleep(5);
    }
    const int batidasNoPeriodo = batidas - batidasAntes;
    fim = true;
    escritor.join();
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown above ends the reader's recv, so it can be joined.
    leitor.join();
    ::close(fd);
    // Deleted on the server's thread, where it was created and fires.
    servidor.noServidor([&] { delete relogio; });
    std::sort(esperas.begin(), esperas.end());
    // More than a thousand replies show the flooding client was really served throughout.
    EXPECT_GT(respondidas, 1000);
    // back in the event loop every 10 ms, plus the requests of one receive (some 2,000 here);
    // held in the receive it would be seconds
    EXPECT_GE(batidasNoPeriodo, 5);
    // The second client's median wait must stay under 100 ms; the longest wait is shown on
    // failure.
    EXPECT_LT(esperas[esperas.size() / 2], 100) << esperas.back() << " ms a mais longa";
}

// A full house of clients each waiting for an answer keeps its places: one more is refused.
TEST(ServidorAutomacao, ConexaoComChamadaEmCursoNaoCedeOLugar)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    std::vector<Responde> emCurso; // answered only when the server goes
    // GetPoint calls are parked and never answered during the test; the vector is only touched on
    // the server's thread.
    ServidorEmThread servidor(caminho, [&emCurso](const Requisicao& r, const Responde& responde) {
        if (r.membro == QLatin1String("GetPoint"))
            emCurso.push_back(responde);
        else
            responde(Resposta::ok(r.id, QStringLiteral("ok")));
    });
    Requisicao r;
    r.objeto = QStringLiteral("utility");
    r.membro = QStringLiteral("GetPoint");
    const QByteArray pedido = Enquadra(CodificaRequisicao(r));
    std::vector<int> clientes;
    // Each raw connection sends one GetPoint request, so every place holds a call in progress.
    for (int i = 0; i < kMaisConexoes; ++i) {
        clientes.push_back(ConectaBruto(caminho));
        ASSERT_GE(clientes.back(), 0);
        ASSERT_TRUE(EnviaBruto(clientes.back(), pedido));
    }
    int feitas = 0;
    // Reads the parked count on the server's thread and polls until every call has reached the
    // handler.
    EXPECT_TRUE(Aguarda([&] {
        servidor.noServidor([&] { feitas = int(emCurso.size()); });
        return feitas == kMaisConexoes;
    }));
    // With every connection holding a call, a new client is refused rather than taking a place,
    // and the count stays at the cap.
    EXPECT_FALSE(Atende(caminho));
    EXPECT_EQ(servidor.conexoes(), kMaisConexoes);
    for (int fd : clientes)
        ::close(fd);
}

// Clients that send their frames a byte at a time never hold the server: the others' calls are
// answered as fast as without them, and the window's events keep running.
TEST(ServidorAutomacao, ClientesQueGotejamNaoAtrasamOsOutros)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    Requisicao r;
    r.objeto = QStringLiteral("app");
    r.membro = QStringLiteral("Eco");
    r.argumentos = {QByteArray(4096, 'g')};
    const QByteArray pedido = Enquadra(CodificaRequisicao(r));
    std::atomic<bool> fim = false;
    std::vector<std::thread> gotejam;
    // Fills every place but one with clients that send their request one byte every 10 ms, cycling
    // through it, so each holds a partial frame the whole time.
    for (int i = 0; i < kMaisConexoes - 1; ++i)
        gotejam.emplace_back([&] {
            const int fd = ConectaBruto(caminho);
            for (qsizetype k = 0; fd >= 0 && !fim; k = (k + 1) % pedido.size()) {
                if (!EnviaBruto(fd, QByteArrayView(pedido).sliced(k, 1)))
                    break;
                QThread::msleep(10);
            }
            ::close(fd);
        });
    // Lets the drippers connect and start before the timed calls.
    QThread::msleep(100);
    auto t = TransporteSocket::ConectaCaminho(caminho);
    ASSERT_TRUE(t);
    ClienteAutomacao cliente(t);
    std::vector<qint64> esperas;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer espera;
        espera.start();
        EXPECT_EQ(cliente.le(QStringLiteral("app"), QStringLiteral("Version")).toString(), QStringLiteral("ok"));
        // Each call's wait in microseconds.
        esperas.push_back(espera.nsecsElapsed() / 1000);
    }
    fim = true;
    for (std::thread& g : gotejam)
        g.join();
    std::sort(esperas.begin(), esperas.end());
    // held on each byte of theirs the median was 100 ms with five such clients, seconds with 31
    EXPECT_LT(esperas[esperas.size() / 2], 5000) << "µs; a mais longa " << esperas.back() << " µs";
    // Even the slowest of the 100 calls must stay under 200 ms.
    EXPECT_LT(esperas.back(), 200000) << "µs";
}

// A partial frame that gets no byte for the set time drops its client; one that keeps growing,
// however slowly, does not.
TEST(ServidorAutomacao, QuadroParcialParadoDerrubaOCliente)
{
    // The default stall limit is pinned at 10000 ms, and the test then lowers it to 300 ms so it
    // runs quickly.
    EXPECT_EQ(kMaiorParadaParcialMs, 10000);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    ServidorEmThread servidor(caminho, Eco());
    servidor.defineParadaParcialMaxima(300);
    // parado stops after 10 of 100 bytes, lento keeps adding a byte every 50 ms, and quieto never
    // sends.
    QLocalSocket parado, lento, quieto;
    for (QLocalSocket* s : {&parado, &lento, &quieto}) {
        s->connectToServer(caminho);
        ASSERT_TRUE(s->waitForConnected(2000));
    }
    Envia(parado, QuadroParcial(100, 10));
    Envia(lento, QuadroParcial(100, 1));
    QElapsedTimer t;
    t.start();
    // 900 ms, three times the limit; lento gets about 18 more bytes, one every 50 ms, so its frame
    // stays partial yet never stalls for 300 ms.
    while (t.elapsed() < 900) {
        Envia(lento, "x");
        QThread::msleep(50);
    }
    EXPECT_TRUE(Derrubada(parado));
    EXPECT_EQ(lento.state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(quieto.state(), QLocalSocket::ConnectedState) << "no partial frame: idle, not stalled";
    // parado's connection is gone, leaving lento and quieto.
    EXPECT_EQ(servidor.conexoes(), 2);
}
