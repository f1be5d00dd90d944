#include "platform/mapa/fonte_tiles.h"

#include "common/erros.h"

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

#include <algorithm>

namespace
{

class FontePasta : public FonteTiles
{
public:
    FontePasta(QString pasta, QString atribuicao)
        : m_pasta(std::move(pasta))
        , m_atribuicao(std::move(atribuicao))
    {
    }
    QImage tile(int z, int x, int y) override
    {
        const QString base = QStringLiteral("%1/%2/%3/%4.").arg(m_pasta).arg(z).arg(x).arg(y);
        for (const char* ext : {"png", "jpg", "jpeg", "webp"}) {
            const QString arquivo = base + QLatin1String(ext);
            if (QFileInfo::exists(arquivo))
                return QImage(arquivo);
        }
        return {};
    }
    QString atribuicao() const override { return m_atribuicao; }
    // The deepest zoom folder there is.
    int zoomMaximo() const override
    {
        int maximo = -1;
        for (const QString& nome : QDir(m_pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const int z = nome.toInt(&ok);
            if (ok && z >= 0 && z <= 30)
                maximo = std::max(maximo, z);
        }
        return maximo < 0 ? 19 : maximo;
    }

private:
    QString m_pasta;
    QString m_atribuicao;
};

class FonteMbtiles : public FonteTiles
{
public:
    FonteMbtiles(const QString& arquivo, const QString& atribuicao)
        : m_conexao(QStringLiteral("mbtiles-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
        , m_atribuicao(atribuicao)
    {
        if (!QFileInfo(arquivo).isFile())
            throw Erro(QStringLiteral("O arquivo MBTiles \"%1\" não existe.").arg(arquivo));
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_conexao);
        bd.setDatabaseName(arquivo);
        bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!bd.open()) {
            const QString motivo = bd.lastError().text();
            bd = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_conexao);
            throw Erro(QStringLiteral("O arquivo MBTiles \"%1\" não pôde ser aberto: %2").arg(arquivo, motivo));
        }
        QSqlQuery meta(bd);
        if (!meta.exec(QStringLiteral("SELECT name, value FROM metadata"))) {
            fecha();
            throw Erro(QStringLiteral("O arquivo \"%1\" não é um MBTiles: não tem a tabela metadata.").arg(arquivo));
        }
        while (meta.next()) {
            const QString nome = meta.value(0).toString();
            if (nome == QLatin1String("attribution") && m_atribuicao.isEmpty())
                m_atribuicao = meta.value(1).toString();
            else if (nome == QLatin1String("maxzoom"))
                m_zoomMaximo = meta.value(1).toInt();
        }
    }
    ~FonteMbtiles() override { fecha(); }
    QImage tile(int z, int x, int y) override
    {
        QSqlQuery q(QSqlDatabase::database(m_conexao, false));
        q.prepare(
            QStringLiteral("SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
        q.addBindValue(z);
        q.addBindValue(x);
        q.addBindValue((1 << z) - 1 - y); // rows counted from the south
        if (!q.exec() || !q.next())
            return {};
        return QImage::fromData(q.value(0).toByteArray());
    }
    QString atribuicao() const override { return m_atribuicao; }
    int zoomMaximo() const override { return m_zoomMaximo; }

private:
    void fecha()
    {
        {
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
        if (imagem.isNull()) {
            m_inalcancavel = true;
            return {};
        }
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
    QByteArray busca(const QString& endereco)
    {
        QNetworkRequest pedido {QUrl(endereco)};
        pedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tarvo croqui"));
        pedido.setTransferTimeout(8000);
        QNetworkReply* resposta = m_rede.get(pedido);
        QEventLoop laco;
        QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
        QByteArray dados;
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

QString EnderecoTile(const QString& modelo, int z, int x, int y)
{
    QString r = modelo;
    r.replace(QLatin1String("{z}"), QString::number(z));
    r.replace(QLatin1String("{x}"), QString::number(x));
    r.replace(QLatin1String("{y}"), QString::number(y));
    return r;
}

std::unique_ptr<FonteTiles> CriaFonteTiles(const ConfiguracaoFonteTiles& c)
{
    switch (c.tipo) {
    case TipoFonteTiles::Nenhuma:
        return nullptr;
    case TipoFonteTiles::Pasta:
        if (!QFileInfo(c.caminho).isDir())
            throw Erro(QStringLiteral("A pasta de tiles \"%1\" não existe.").arg(c.caminho));
        return std::make_unique<FontePasta>(c.caminho, c.atribuicao);
    case TipoFonteTiles::MBTiles:
        return std::make_unique<FonteMbtiles>(c.caminho, c.atribuicao);
    case TipoFonteTiles::Endereco:
        if (!c.endereco.contains(QLatin1String("{z}")) || !c.endereco.contains(QLatin1String("{x}"))
            || !c.endereco.contains(QLatin1String("{y}")))
            throw Erro(QStringLiteral("O endereço de tiles \"%1\" precisa conter {z}, {x} e {y}.").arg(c.endereco));
        return std::make_unique<FonteEndereco>(c.endereco, c.pastaCache, c.atribuicao);
    }
    return nullptr;
}
