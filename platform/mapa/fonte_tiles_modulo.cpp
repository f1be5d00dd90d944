// The tile sources that need the database or the network library, built as a module of their own
// (see CriaFonteTiles): an MBTiles file and a tile address with its disk cache.
#include "platform/mapa/fonte_tiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>

namespace
{

// Reads tiles from an SQLite file through a named Qt SQL connection that belongs to this object
// alone; the connection is created in abre and removed in the destructor.
class FonteMbtiles : public FonteTiles
{
public:
    // The open file, or nullptr with the reason in `erro`.
    static std::unique_ptr<FonteMbtiles> abre(const QString& arquivo, const QString& atribuicao, QString& erro)
    {
        std::unique_ptr<FonteMbtiles> f(new FonteMbtiles(atribuicao));
        // The connection name from the constructor is unique per object, so several MBTiles files
        // can be open at once without replacing each other's connection.
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), f->m_conexao);
        bd.setDatabaseName(arquivo);
        // Opening read-only means the tile file is never written.
        bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!bd.open()) {
            erro = QStringLiteral("O arquivo MBTiles \"%1\" não pôde ser aberto: %2")
                       .arg(arquivo, bd.lastError().text());
            // Returning here destroys f, whose destructor calls fecha and removes the connection
            // just added.
            return nullptr; // the connection goes with f
        }
        QSqlQuery meta(bd);
        if (!meta.exec(QStringLiteral("SELECT name, value FROM metadata"))) {
            erro = QStringLiteral("O arquivo \"%1\" não é um MBTiles: não tem a tabela metadata.").arg(arquivo);
            return nullptr;
        }
        while (meta.next()) {
            const QString nome = meta.value(0).toString();
            // A configured attribution wins over the file's: the file's value is taken only when
            // the settings gave an empty one.
            if (nome == QLatin1String("attribution") && f->m_atribuicao.isEmpty())
                f->m_atribuicao = meta.value(1).toString();
            else if (nome == QLatin1String("maxzoom"))
                f->m_zoomMaximo = meta.value(1).toInt();
        }
        return f;
    }
    ~FonteMbtiles() override { fecha(); }
    QImage tile(int z, int x, int y) override
    {
        // Passing false looks up the connection opened in abre without trying to reopen it.
        QSqlQuery q(QSqlDatabase::database(m_conexao, false));
        q.prepare(
            QStringLiteral("SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
        q.addBindValue(z);
        q.addBindValue(x);
        // Example: z = 2, y = 0 gives row 4 − 1 − 0 = 3.
        q.addBindValue((1 << z) - 1 - y); // rows counted from the south
        if (!q.exec() || !q.next())
            return {};
        // A blob that cannot be decoded gives a null image, like a missing row.
        return QImage::fromData(q.value(0).toByteArray());
    }
    QString atribuicao() const override { return m_atribuicao; }
    int zoomMaximo() const override { return m_zoomMaximo; }

private:
    explicit FonteMbtiles(const QString& atribuicao)
        : m_conexao(QStringLiteral("mbtiles-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
        , m_atribuicao(atribuicao)
    {
    }
    void fecha()
    {
        {
            // The handle is kept in its own block so it is destroyed before removeDatabase, which
            // Qt expects to run with no QSqlDatabase object still using the connection.
            QSqlDatabase bd = QSqlDatabase::database(m_conexao, false);
            bd.close();
        }
        QSqlDatabase::removeDatabase(m_conexao);
    }
    QString m_conexao;
    QString m_atribuicao;
    int m_zoomMaximo = 19;
};

// Tiles fetched from an address; each answer is kept on disk and read from there next time. After
// a failed fetch no further one is tried, so an unreachable server costs one wait only.
class FonteEndereco : public FonteTiles
{
public:
    FonteEndereco(QString modelo, QString cache, QString atribuicao)
        : m_modelo(std::move(modelo))
        , m_cache(std::move(cache))
        , m_atribuicao(std::move(atribuicao))
    {
    }
    // The disk cache is checked first, so a tile fetched once is later read even while the server
    // is unreachable; only cache misses go to the network.
    QImage tile(int z, int x, int y) override
    {
        const QString arquivo = QStringLiteral("%1/%2/%3/%4.tile").arg(m_cache).arg(z).arg(x).arg(y);
        if (QFileInfo::exists(arquivo)) {
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly))
                return QImage::fromData(f.readAll());
        }
        if (m_inalcancavel)
            return {};
        const QByteArray dados = busca(EnderecoTile(m_modelo, z, x, y));
        QImage imagem = QImage::fromData(dados);
        // Empty data (a failed fetch or timeout) or data that is not an image both count as
        // unreachable, and every later miss returns a null image without asking again.
        if (imagem.isNull()) {
            m_inalcancavel = true;
            return {};
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so an
        // interrupted write leaves no half tile for the cache check above to read.
        if (!m_cache.isEmpty() && QDir().mkpath(QFileInfo(arquivo).path())) {
            QSaveFile f(arquivo);
            if (f.open(QIODevice::WriteOnly)) {
                f.write(dados);
                f.commit();
            }
        }
        return imagem;
    }
    QString atribuicao() const override { return m_atribuicao; }

private:
    // Blocks the caller until the reply finishes or the 10-second guard fires, whichever comes
    // first; the 8-second transfer timeout normally ends a stalled download before the guard. The
    // result is empty on any failure.
    QByteArray busca(const QString& endereco)
    {
        QNetworkRequest pedido {QUrl(endereco)};
        pedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tarvo croqui"));
        pedido.setTransferTimeout(8000);
        QNetworkReply* resposta = m_rede.get(pedido);
        QEventLoop laco;
        QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        // User input is held back during the wait, so clicks and keys cannot reach the map while
        // it is in the middle of a render.
        laco.exec(QEventLoop::ExcludeUserInputEvents);
        QByteArray dados;
        // If the guard timer ended the loop, the reply is still running and is aborted; in both
        // cases it is freed later by the event loop rather than here.
        if (resposta->isFinished() && resposta->error() == QNetworkReply::NoError)
            dados = resposta->readAll();
        else
            resposta->abort();
        resposta->deleteLater();
        return dados;
    }
    QString m_modelo;
    QString m_cache;
    QString m_atribuicao;
    QNetworkAccessManager m_rede;
    bool m_inalcancavel = false;
};

} // namespace

// The source of the settings, or nullptr with the reason in `erro`; the module never throws.
extern "C" Q_DECL_EXPORT FonteTiles* keldara_cria_fonte_tiles(const ConfiguracaoFonteTiles& c, QString& erro)
{
    // Exported with C linkage so CriaFonteTiles can find it by its plain name. Ownership passes to
    // the caller, which wraps it in a unique_ptr.
    switch (c.tipo) {
    case TipoFonteTiles::MBTiles:
        return FonteMbtiles::abre(c.caminho, c.atribuicao, erro).release();
    case TipoFonteTiles::Endereco:
        return new FonteEndereco(c.endereco, c.pastaCache, c.atribuicao);
    default:
        erro = QStringLiteral("Fonte de tiles desconhecida.");
        return nullptr;
    }
}
