// The croqui's map against tile sources the tests write: a z/x/y folder of plain-coloured tiles
// and an MBTiles file.
#include "platform/mapa/mapa_croqui.h"

#include "common/erros.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// The tile corner (x, y) at zoom z, by the textbook formulas.
LatLong CantoTile(double x, double y, int z)
{
    const double n = std::ldexp(1.0, z);
    const double lat = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y / n))) * 180 / std::numbers::pi;
    return {lat, x / n * 360 - 180};
}

QRgb CorTile(int x, int y)
{
    return QColor::fromHsv((x * 67 + y * 151) % 360, 200, 200).rgb();
}

QImage Tile(QRgb cor)
{
    QImage t(256, 256, QImage::Format_RGB32);
    t.fill(cor);
    return t;
}

// The tiles (x0..x0+2, y0..y0+2) of zoom z, each of its own colour.
struct PastaTiles {
    static constexpr int z = 12, x0 = 1480, y0 = 2300;
    PastaTiles()
    {
        for (int x = x0; x < x0 + 3; ++x)
            for (int y = y0; y < y0 + 3; ++y) {
                const QString pasta = dir.filePath(QStringLiteral("%1/%2").arg(z).arg(x));
                QDir().mkpath(pasta);
                Tile(CorTile(x, y)).save(pasta + QStringLiteral("/%1.png").arg(y));
            }
    }
    std::shared_ptr<FonteTiles> fonte(const QString& atribuicao = {}) const
    {
        return CriaFonteTiles({TipoFonteTiles::Pasta, dir.path(), {}, atribuicao, {}});
    }
    QTemporaryDir dir;
};

int Escuros(const QImage& im, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(im.pixel(x, y)) < 80;
    return n;
}

void Guarda(const QImage& im, const char* nome)
{
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    im.save(QStringLiteral(KELDARA_SAIDA_TESTES "/%1.png").arg(QLatin1String(nome)));
}

} // namespace

TEST(MercatorWeb, IdaEVoltaEOsCantosDosTiles)
{
    const LatLong c = CantoTile(1481, 2301, 12);
    const QPointF p = PixelMundo(c, 12);
    EXPECT_NEAR(p.x(), 1481 * 256, 1e-6);
    EXPECT_NEAR(p.y(), 2301 * 256, 1e-6);
    const LatLong volta = LatLongDoPixel(p, 12);
    EXPECT_NEAR(volta.latitude, c.latitude, 1e-10);
    EXPECT_NEAR(volta.longitude, c.longitude, 1e-10);
    EXPECT_EQ(EnderecoTile(QStringLiteral("https://t.example/{z}/{x}/{y}.png?a={z}"), 3, 4, 5),
        QStringLiteral("https://t.example/3/4/5.png?a=3"));
}

// A 512-pixel view centred on the corner shared by four tiles has each tile in its quarter, to
// the pixel, and the view's bounds are the tiles' outer corners.
TEST(MapaCroqui, TilesDaPastaNosPixelsCertos)
{
    const PastaTiles pasta;
    MapaCroqui mapa(pasta.fonte());
    mapa.defineTamanho({512, 512});
    const LatLong c = CantoTile(PastaTiles::x0 + 1, PastaTiles::y0 + 1, PastaTiles::z);
    mapa.GotoLatLng(c.latitude, c.longitude);
    mapa.defineZoom(PastaTiles::z);
    const QImage im = mapa.Renderiza();
    EXPECT_FALSE(mapa.ultimaEsquematica());
    EXPECT_EQ(pasta.fonte()->zoomMaximo(), PastaTiles::z); // the deepest zoom folder
    const int x0 = PastaTiles::x0, y0 = PastaTiles::y0;
    struct Caso {
        QPoint pixel;
        int tx, ty;
    };
    for (const Caso& k :
        {Caso {{0, 0}, x0, y0}, Caso {{255, 255}, x0, y0}, Caso {{256, 0}, x0 + 1, y0}, Caso {{511, 255}, x0 + 1, y0},
            Caso {{0, 256}, x0, y0 + 1}, Caso {{256, 256}, x0 + 1, y0 + 1}, Caso {{511, 511}, x0 + 1, y0 + 1}})
        EXPECT_EQ(im.pixel(k.pixel), CorTile(k.tx, k.ty)) << k.pixel.x() << "," << k.pixel.y();
    const LimitesMapa b = mapa.PegaBounds();
    const LatLong sw = CantoTile(x0, y0 + 2, PastaTiles::z);
    const LatLong ne = CantoTile(x0 + 2, y0, PastaTiles::z);
    EXPECT_NEAR(b.lat1, sw.latitude, 1e-9);
    EXPECT_NEAR(b.long1, sw.longitude, 1e-9);
    EXPECT_NEAR(b.lat2, ne.latitude, 1e-9);
    EXPECT_NEAR(b.long2, ne.longitude, 1e-9);

    // Panning 100 pixels right and 40 down moves the tiles with it; where the folder has no tile
    // the map's ground colour shows.
    mapa.desloca({100, 40});
    const QImage movida = mapa.Renderiza();
    EXPECT_EQ(movida.pixel(356, 296), CorTile(x0 + 1, y0 + 1));
    EXPECT_EQ(movida.pixel(355, 295), CorTile(x0, y0));
    EXPECT_EQ(movida.pixel(100, 40), CorTile(x0, y0));
    EXPECT_EQ(movida.pixel(99, 39), qRgb(0xE5, 0xE3, 0xDF));
}

// Fitting to bounds picks the deepest zoom that shows them whole and centres them.
TEST(MapaCroqui, AplicaBoundsMostraOsLimitesInteiros)
{
    const PastaTiles pasta;
    MapaCroqui mapa(pasta.fonte());
    mapa.defineTamanho({600, 400});
    const LatLong a = CantoTile(PastaTiles::x0 + 0.6, PastaTiles::y0 + 1.4, PastaTiles::z);
    const LatLong b = CantoTile(PastaTiles::x0 + 1.8, PastaTiles::y0 + 0.7, PastaTiles::z);
    mapa.AplicaBounds(a.latitude, a.longitude, b.latitude, b.longitude);
    // 1.2 × 0.7 tiles: 307 × 179 pixels at 12 fit, 614 at 13 does not
    EXPECT_EQ(mapa.zoom(), 12);
    const QPointF pa = mapa.PixelDe(a), pb = mapa.PixelDe(b);
    EXPECT_NEAR((pa.x() + pb.x()) / 2, 300, 1);
    EXPECT_NEAR((pa.y() + pb.y()) / 2, 200, 1);
    EXPECT_NEAR(pb.x() - pa.x(), 0.6 * 512, 1);
}

// The marker's label is drawn, in the label font, exactly as typed: quotes, ampersands and markup
// are characters, not instructions.
TEST(MapaCroqui, RotuloDoMarcadorDesenhadoComoDigitado)
{
    const PastaTiles pasta;
    MapaCroqui mapa(pasta.fonte());
    mapa.defineTamanho({512, 512});
    const LatLong c = CantoTile(PastaTiles::x0 + 1.5, PastaTiles::y0 + 1.5, PastaTiles::z);
    mapa.GotoLatLng(c.latitude, c.longitude);
    mapa.defineZoom(PastaTiles::z);
    for (const QString& rotulo : {QStringLiteral("ABC-M-0001"), QStringLiteral("<b>\"M1\" & 'x'</b><script>")}) {
        mapa.PutMarker(c.latitude, c.longitude, rotulo);
        const QImage im = mapa.Renderiza();
        const QRect caixa = RetanguloRotulo(rotulo, mapa.PixelDe(c)).toRect();
        // anchored 4.2 pixels per character left of the marker and 40 above it
        EXPECT_EQ(mapa.PixelDe(c), QPointF(256, 256));
        EXPECT_EQ(caixa.topLeft(), QPoint(int(std::lround(256 - rotulo.size() * 4.2)), 216)) << rotulo.toStdString();
        ASSERT_TRUE(im.rect().contains(caixa));
        EXPECT_GT(Escuros(im, caixa), 30) << rotulo.toStdString();

        QImage esperada(caixa.size(), QImage::Format_RGB32);
        esperada.fill(Qt::white);
        QPainter p(&esperada);
        p.setFont(FonteRotuloMarcador());
        p.setPen(Qt::black);
        p.drawText(QRectF(QPointF(0, 0), QSizeF(caixa.size())), Qt::AlignCenter | Qt::TextSingleLine, rotulo);
        p.end();
        EXPECT_EQ(im.copy(caixa), esperada) << rotulo.toStdString();
        Guarda(im, "rotulo_marcador");
    }
}

TEST(MapaCroqui, MbtilesLidoComAsLinhasDoSul)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("mapa.mbtiles"));
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("escreve"));
        bd.setDatabaseName(arquivo);
        ASSERT_TRUE(bd.open());
        QSqlQuery q(bd);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE metadata (name text, value text)")));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO metadata VALUES ('attribution', '© Mapas de Teste')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO metadata VALUES ('maxzoom', '14')")));
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) {
                QByteArray png;
                QBuffer b(&png);
                b.open(QIODevice::WriteOnly);
                Tile(CorTile(x, y)).save(&b, "PNG");
                q.prepare(QStringLiteral("INSERT INTO tiles VALUES (1, ?, ?, ?)"));
                q.addBindValue(x);
                q.addBindValue(1 - y); // rows from the south
                q.addBindValue(png);
                ASSERT_TRUE(q.exec());
            }
        bd.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("escreve"));

    std::shared_ptr<FonteTiles> fonte = CriaFonteTiles({TipoFonteTiles::MBTiles, arquivo, {}, {}, {}});
    EXPECT_EQ(fonte->atribuicao(), QStringLiteral("© Mapas de Teste"));
    EXPECT_EQ(fonte->zoomMaximo(), 14);
    EXPECT_EQ(fonte->tile(1, 1, 0).pixel(5, 5), CorTile(1, 0));
    EXPECT_TRUE(fonte->tile(1, 3, 3).isNull());

    // The whole world at zoom 1, the attribution drawn in the bottom-right corner.
    MapaCroqui mapa(fonte);
    mapa.defineTamanho({512, 512});
    mapa.GotoLatLng(0, 0);
    mapa.defineZoom(1);
    const QImage im = mapa.Renderiza();
    EXPECT_EQ(im.pixel(10, 10), CorTile(0, 0));
    EXPECT_EQ(im.pixel(300, 10), CorTile(1, 0));
    EXPECT_EQ(im.pixel(10, 300), CorTile(0, 1));
    EXPECT_GT(Escuros(im, QRect(400, 490, 112, 22)), 10);
}

// No source, or a source without the view's tiles: a schematic with the marker, the corners'
// texts, the north arrow and the scale bar, never a blank picture.
TEST(MapaCroqui, SemFonteDesenhaOEsquema)
{
    const PastaTiles pasta;
    for (const std::shared_ptr<FonteTiles>& fonte : {std::shared_ptr<FonteTiles>(), pasta.fonte()}) {
        MapaCroqui mapa(fonte);
        mapa.defineTamanho({640, 480});
        mapa.GotoLatLng(-15.8, -47.9); // far from the folder's tiles
        mapa.defineZoom(13);
        mapa.defineRotuloCanto([](const LatLong&) { return QStringLiteral("E=000000 N=0000000"); });
        mapa.PutMarker(-15.8, -47.9, QStringLiteral("MARCO-1"));
        const QImage im = mapa.Renderiza();
        EXPECT_TRUE(mapa.ultimaEsquematica());
        EXPECT_GT(Escuros(im, RetanguloRotulo(QStringLiteral("MARCO-1"), {320, 240}).toRect()), 30);
        EXPECT_EQ(qRed(im.pixel(320, 236)), 0xE0); // the pin's body
        EXPECT_GT(Escuros(im, QRect(0, 30, 200, 25)), 20); // top-left corner text
        EXPECT_GT(Escuros(im, QRect(440, 430, 200, 30)), 20); // bottom-right corner text
        EXPECT_GT(Escuros(im, QRect(590, 70, 40, 60)), 50); // north arrow
        EXPECT_GT(Escuros(im, QRect(10, 400, 160, 40)), 40); // scale bar
        Guarda(im, "esquema");
    }
    EXPECT_THROW(CriaFonteTiles({TipoFonteTiles::Pasta, QStringLiteral("/nao/existe"), {}, {}, {}}), Erro);
    EXPECT_THROW(CriaFonteTiles({TipoFonteTiles::MBTiles, QStringLiteral("/nao/existe.mbtiles"), {}, {}, {}}), Erro);
    EXPECT_THROW(CriaFonteTiles({TipoFonteTiles::Endereco, {}, QStringLiteral("https://x/{z}/{x}.png"), {}, {}}), Erro);
    EXPECT_EQ(CriaFonteTiles({}), nullptr);
}
