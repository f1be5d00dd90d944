#pragma once
// The server end: listens on the sockets of its programmatic identifiers and hands every
// request, in arrival order, to one handler on the thread that owns the server. What a client can
// make it hold is bounded: one that announces a frame beyond kMaiorQuadro, one whose partial
// frames take the server past kMaiorEsperaTotal, one whose partial frame gets no byte for
// kMaiorParadaParcialMs, or one that leaves more than kMaiorSaidaPendente of replies unread is
// dropped. A client past kMaisConexoes takes the place of the connection idle the longest that
// holds no call under way; when every one holds a call, it is refused.
#include "platform/automation/mensagem_automacao.h"
#include "platform/automation/transporte.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

class QLocalServer;
class QTimer;

constexpr int kMaisConexoes = 32;
constexpr qsizetype kMaiorEsperaTotal = 64 * 1024 * 1024; // partial frames of all clients
constexpr qint64 kMaiorSaidaPendente = 2 * kMaiorQuadro; // replies written but not yet read
constexpr int kMaiorParadaParcialMs = 10000;

class ServidorAutomacao : public QObject
{
    Q_OBJECT
public:
    explicit ServidorAutomacao(TratadorAutomacao tratador, QObject* pai = nullptr);
    ~ServidorAutomacao() override;

    // Raises Erro when a socket cannot be opened; an old socket left by a dead server is
    // replaced, a live one is not.
    void escuta(const QStringList& progIds);
    // A socket at a path of the caller's choice, in a folder that passes the checks of the
    // default folder (ConferePastaSoquetes); anything at the path that is not a socket is left
    // alone and refused.
    void escutaCaminho(const QString& caminho);
    QStringList caminhos() const;
    int conexoes() const { return int(m_conexoes.size()); }
    // Bytes held for frames not yet complete, over all clients.
    qsizetype bytesEmEspera() const;
    // How long a partial frame may go without a byte before its client is dropped.
    void defineParadaParcialMaxima(int ms) { m_paradaParcialMs = ms; }

private:
    struct Conexao;
    void novaConexao(int fd);
    enum class Recebido { Nada, Fechou, Parte, Quadros };
    // One receive; `fim` is where the whole frames in the buffer end.
    Recebido recebe(const std::shared_ptr<Conexao>& c, int flags, qsizetype& fim);
    // Handles the frames up to `fim`; whether every one was answered at once (not later, not
    // refused as busy).
    bool trataQuadros(const std::shared_ptr<Conexao>& c, qsizetype fim);
    void dadosChegaram(const std::shared_ptr<Conexao>& c);
    void envia(const std::shared_ptr<Conexao>& c);
    void fecha(const std::shared_ptr<Conexao>& c);
    // Makes room for a new client: false when every connection holds a call under way.
    bool liberaLugar();
    void vigiaParciais();
    TratadorAutomacao m_tratador;
    std::vector<QLocalServer*> m_servidores;
    // Each client's socket is read and written directly: one receive per arrival and one send
    // for the replies to it; after replying, the next request of a client in a loop of calls is
    // waited for briefly in the receive itself.
    std::unordered_map<int, std::shared_ptr<Conexao>> m_conexoes; // by descriptor
    QTimer* m_vigia; // runs while some client holds a partial frame
    int m_paradaParcialMs = kMaiorParadaParcialMs;
    quint64 m_atividades = 0; // numbers the connections' activity, in order
};
