/*
 * Builds map tile sources from the settings. Folders are served here by FontePasta; MBTiles files
 * and tile addresses are checked here, then built by a function fetched from a separately loaded
 * module. FontePasta reads each tile from disk on every call and keeps no cache of its own.
 */
#include "platform/mapa/fonte_tiles.h"

#include "common/erros.h"
#include "common/modulo_opcional.h"

#include <QDir>
#include <QFileInfo>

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
        // The extensions are tried in this order and the first file found wins, so z/x/y.png hides
        // z/x/y.jpg; if none exists, the result is a null image.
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
        // Only subfolders whose whole name reads as an integer from 0 to 30 count as zoom levels.
        // With folders 0, 5, 12 and misc the answer is 12.
        for (const QString& nome : QDir(m_pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const int z = nome.toInt(&ok);
            if (ok && z >= 0 && z <= 30)
                maximo = std::max(maximo, z);
        }
        // If no folder qualifies, the default of 19 is used, the same as FonteTiles::zoomMaximo.
        return maximo < 0 ? 19 : maximo;
    }

private:
    QString m_pasta;
    QString m_atribuicao;
};

} // namespace

std::unique_ptr<FonteTiles> CriaFonteTiles(const ConfiguracaoFonteTiles& c)
{
    switch (c.tipo) {
    // No source is not an error: the map then draws its schematic.
    case TipoFonteTiles::Nenhuma:
        return nullptr;
    case TipoFonteTiles::Pasta:
        if (!QFileInfo(c.caminho).isDir())
            throw Erro(QStringLiteral("A pasta de tiles \"%1\" não existe.").arg(c.caminho));
        return std::make_unique<FontePasta>(c.caminho, c.atribuicao);
    // The MBTiles and address cases only validate here and then break out of the switch, so both
    // reach the module call below.
    case TipoFonteTiles::MBTiles:
        if (!QFileInfo(c.caminho).isFile())
            throw Erro(QStringLiteral("O arquivo MBTiles \"%1\" não existe.").arg(c.caminho));
        break;
    case TipoFonteTiles::Endereco:
        if (!c.endereco.contains(QLatin1String("{z}")) || !c.endereco.contains(QLatin1String("{x}"))
            || !c.endereco.contains(QLatin1String("{y}")))
            throw Erro(QStringLiteral("O endereço de tiles \"%1\" precisa conter {z}, {x} e {y}.").arg(c.endereco));
        break;
    }
    // The database and network sources live in a module loaded by the first map that needs one.
    using Cria = FonteTiles* (*)(const ConfiguracaoFonteTiles&, QString&);
    // The signature must match keldara_cria_fonte_tiles exactly, since the pointer is cast without
    // any check. The module reports failure by returning nullptr with a message in erro, and that
    // message is rethrown here as Erro.
    const auto cria = reinterpret_cast<Cria>(FuncaoModulo(
        QStringLiteral(KELDARA_MODULO_TILES_NOME), QStringLiteral(KELDARA_MODULO_TILES), "keldara_cria_fonte_tiles"));
    QString erro;
    std::unique_ptr<FonteTiles> fonte(cria(c, erro));
    if (!fonte)
        throw Erro(erro);
    return fonte;
}
