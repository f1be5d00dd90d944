// The croqui over a tile folder the tests write: the scale list, the corners of the finished
// picture against the projection, the site plan's frame and the form's flow.
#include "documents/croqui/croqui.h"
#include "documents/croqui/ui/cria_croqui.h"
#include "geodesy/utm.h"
#include "platform/mapa/ui/visao_mapa.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr int kZ = 12, kX0 = 1480, kY0 = 2300; // near 49.9° W, 21.7° S

LatLong CantoTile(double x, double y, int z = kZ)
{
    const double n = std::ldexp(1.0, z);
    const double lat = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y / n))) * 180 / std::numbers::pi;
    return {lat, x / n * 360 - 180};
}

// Tiles of zoom 12 around (kX0 + 1, kY0 + 1), each of its own grey-free colour.
struct PastaTiles {
    PastaTiles()
    {
        for (int x = kX0 - 1; x < kX0 + 4; ++x)
            for (int y = kY0 - 1; y < kY0 + 4; ++y) {
                const QString pasta = dir.filePath(QStringLiteral("%1/%2").arg(kZ).arg(x));
                QDir().mkpath(pasta);
                QImage t(256, 256, QImage::Format_RGB32);
                t.fill(QColor::fromHsv((x * 67 + y * 151) % 360, 200, 200));
                t.save(pasta + QStringLiteral("/%1.png").arg(y));
            }
    }
    std::shared_ptr<FonteTiles> fonte() const
    {
        return CriaFonteTiles({TipoFonteTiles::Pasta, dir.path(), {}, {}, {}});
    }
    QTemporaryDir dir;
};

const ProjetoGeodesico kProjeto {0, QStringLiteral("51° W")};

PontoUtm Utm(const LatLong& p)
{
    return ProjecaoUtm(ElipsoideSirgas2000, FatorEscalaUtm, -51).Direta(p.latitude, p.longitude);
}

void Guarda(const QImage& im, const char* nome)
{
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    im.save(QStringLiteral(KELDARA_SAIDA_TESTES "/%1.png").arg(QLatin1String(nome)));
}

} // namespace

TEST(Croqui, ListaDeEscalasEDenominadores)
{
    const QStringList itens = ItensEscalaPlanta();
    ASSERT_EQ(itens.size(), 19);
    struct Caso {
        int indice, denominador;
    };
    for (const Caso& c : {Caso {0, 25000}, Caso {2, 75000}, Caso {14, 1000000}, Caso {18, 2500000}})
        EXPECT_EQ(DenominadorEscalaPlanta(itens[c.indice]), c.denominador) << c.indice;
    EXPECT_EQ(DenominadorEscalaPlanta(QStringLiteral("1/ abc")), 0);
    EXPECT_EQ(VirgulaParaPonto(QStringLiteral("-23,5,25")), QStringLiteral("-23.5,25"));
}

// A monograph croqui loses 30 rows at the top and 20 at the bottom; the UTM corners it gives are
// those of the picture's geographic corners within 1 m, and the marker's label survives.
TEST(Croqui, CantosDoCroquiDeMonografiaConferemComAProjecao)
{
    const PastaTiles pasta;
    const LatLong c = CantoTile(kX0 + 1.5, kY0 + 1.5);
    EntradaCroqui e;
    e.latitude = c.latitude;
    e.longitude = c.longitude;
    e.rotulo = QStringLiteral("ABC-M-0001");
    e.projeto = kProjeto;
    MapaCroqui mapa(pasta.fonte());
    mapa.defineTamanho({512, 512});
    CarregaMapaCroqui(mapa, e);
    mapa.defineZoom(kZ);
    const ResultadoCroqui r = FinalizaCroqui(mapa, e, 0);
    EXPECT_EQ(r.escala, 0);
    EXPECT_EQ(r.imagem.size(), QSize(511, 462));
    EXPECT_EQ(r.imagem.depth(), 24);
    // the picture's pixel (0, 0) is the world's tile position (kX0 + 0.5, kY0 + 0.5) + 30 rows
    const PontoUtm sw = Utm(CantoTile(kX0 + 0.5, kY0 + 0.5 + 492.0 / 256));
    const PontoUtm ne = Utm(CantoTile(kX0 + 0.5 + 511.0 / 256, kY0 + 0.5 + 30.0 / 256));
    EXPECT_NEAR(r.E1, sw.este, 1);
    EXPECT_NEAR(r.N1, sw.norte, 1);
    EXPECT_NEAR(r.E2, ne.este, 1);
    EXPECT_NEAR(r.N2, ne.norte, 1);
    // the label, 28 to 46 rows above the marker at the picture's centre, now 30 rows higher
    int escuros = 0;
    for (int y = 256 - 48 - 30; y < 256 - 26 - 30; ++y)
        for (int x = 200; x < 312; ++x)
            escuros += qGray(r.imagem.pixel(x, y)) < 60;
    EXPECT_GT(escuros, 40);
    Guarda(r.imagem, "croqui_monografia");
}

// A scale frames W·S by H·S metres of ground around the view's centre, and the finished site
// plan is that frame, in the paper's proportions, with its corners in UTM.
TEST(Croqui, PlantaDeSituacaoEnquadradaNaEscala)
{
    const PastaTiles pasta;
    const LatLong c = CantoTile(kX0 + 1.5, kY0 + 1.5);
    EntradaCroqui e;
    e.latitude = c.latitude;
    e.longitude = c.longitude;
    e.largura = 0.12;
    e.altura = 0.09;
    e.projeto = kProjeto;
    const LatLong a = CantoTile(kX0 + 1.4, kY0 + 1.6), b = CantoTile(kX0 + 1.6, kY0 + 1.4);
    e.perimetro = {a, {a.latitude, b.longitude}, b, {b.latitude, a.longitude}};

    // The folder's deepest zoom is 12: the frame is shown there, over its tiles.
    MapaCroqui mapa(pasta.fonte());
    mapa.defineTamanho({800, 600});
    CarregaMapaCroqui(mapa, e);
    AplicaEscalaCroqui(mapa, e, 50000);
    EXPECT_FALSE(mapa.rodaLigada());
    EXPECT_EQ(mapa.zoom(), 12);
    const LimitesMapa m = LimitesEscalaCroqui(e, mapa.PegaBounds(), 50000);
    const PontoUtm sw = CantoUtm(kProjeto, m.lat1, m.long1), ne = CantoUtm(kProjeto, m.lat2, m.long2);
    EXPECT_NEAR(ne.este - sw.este, 6000, 60);
    EXPECT_NEAR(ne.norte - sw.norte, 4500, 45);
    const ResultadoCroqui comTiles = FinalizaCroqui(mapa, e, 50000);
    EXPECT_FALSE(mapa.ultimaEsquematica());
    EXPECT_NEAR(comTiles.E2 - comTiles.E1, 6000, 40);
    EXPECT_NEAR(comTiles.imagem.width(), 6000 / MetrosPorPixel(c.latitude, 12), 2);
    Guarda(comTiles.imagem, "croqui_planta_tiles");

    // Without a source any zoom serves: 6 km is 686 px at 14 and the picture is rendered a level
    // deeper, over 1000 px wide.
    MapaCroqui esquema;
    esquema.defineTamanho({800, 600});
    CarregaMapaCroqui(esquema, e);
    AplicaEscalaCroqui(esquema, e, 50000);
    EXPECT_EQ(esquema.zoom(), 14);
    const ResultadoCroqui r = FinalizaCroqui(esquema, e, 50000);
    EXPECT_EQ(r.escala, 50000);
    EXPECT_NEAR(r.E2 - r.E1, 6000, 20);
    EXPECT_NEAR(r.N2 - r.N1, 4500, 20);
    EXPECT_NEAR((r.E1 + r.E2) / 2, Utm(c).este, 20);
    EXPECT_NEAR(double(r.imagem.height()) / r.imagem.width(), 0.75, 0.01);
    EXPECT_GE(r.imagem.width(), 1000);
    EXPECT_EQ(r.imagem.depth(), 24);
    // the perimeter's red square is in the middle of the picture
    EXPECT_EQ(r.imagem.pixel(r.imagem.width() / 2, r.imagem.height() / 2), qRgb(255, 0, 0));
    Guarda(r.imagem, "croqui_planta");
}

// The form: no scale list for a monograph; in a site plan "Finaliza Croqui" waits for a scale,
// a pan released over the map frames again around the new centre, and finishing gives the
// picture.
TEST(Croqui, FormularioEnquadraEFinaliza)
{
    const PastaTiles pasta;
    const LatLong c = CantoTile(kX0 + 1.5, kY0 + 1.5);
    EntradaCroqui e;
    e.latitude = c.latitude;
    e.longitude = c.longitude;
    e.rotulo = QStringLiteral("M-01");
    e.projeto = kProjeto;
    {
        TfCriaCroqui f(e, pasta.fonte());
        EXPECT_FALSE(f.findChild<QComboBox*>(QStringLiteral("cbEscalaPlanta"))->isEnabled());
        EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("cbEscalaPlanta"))->currentIndex(), -1);
        EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("btnFinaliza"))->isEnabled());
    }
    e.largura = 0.12;
    e.altura = 0.09;
    TfCriaCroqui f(e, pasta.fonte());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto* escala = f.findChild<QComboBox*>(QStringLiteral("cbEscalaPlanta"));
    auto* finaliza = f.findChild<QPushButton*>(QStringLiteral("btnFinaliza"));
    EXPECT_TRUE(escala->isEnabled());
    EXPECT_FALSE(finaliza->isEnabled());
    escala->setCurrentIndex(1);
    emit escala->activated(1);
    EXPECT_TRUE(finaliza->isEnabled());
    EXPECT_TRUE(f.visao()->mapa().moldura());
    const LatLong antes = f.visao()->mapa().centro();

    // "Finaliza Croqui" taking the focus takes the frame off the map; a pan frames it again
    QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(finaliza, &foco);
    EXPECT_FALSE(f.visao()->mapa().moldura());
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    f.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/formulario_croqui_sem_moldura.png"));
    VisaoMapa* v = f.visao();
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(v, QPoint(200, 250));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(200, 250));
    EXPECT_TRUE(f.visao()->mapa().moldura());
    const LatLong depois = f.visao()->mapa().centro();
    EXPECT_GT(depois.longitude, antes.longitude); // dragged west: the view went east
    EXPECT_LT(depois.latitude, antes.latitude);
    f.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/formulario_croqui.png"));

    QTest::mouseClick(finaliza, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.resultado().escala, 50000);
    EXPECT_FALSE(f.resultado().imagem.isNull());
}
