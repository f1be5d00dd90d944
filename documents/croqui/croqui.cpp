/*
 * Computes the croqui: the list of map scales and how each is read, the UTM of points in the
 * project's projection, the frame that a paper scale covers on the ground, and the finished
 * picture cut from the rendered map. CarregaMapaCroqui prepares the map, AplicaEscalaCroqui fits
 * it to a chosen scale, and FinalizaCroqui renders, trims and cuts the picture and converts its
 * corners to UTM; all three act on the same MapaCroqui in that order. Every UTM conversion goes
 * through ProjecaoDoProjeto, so corners and frame share one ellipsoid and one meridian.
 */
#include "documents/croqui/croqui.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kZoomInicial = 13;
// A site plan is rendered deeper until its frame is this wide, for a sharper raster.
constexpr double kLarguraMinimaPlanta = 1000; // pixels

// The project's central meridian when one is typed; otherwise that of the 6-degree UTM zone
// holding the longitude, e.g. -47.9 gives floor(132.1/6) = 22 and 22·6 - 177 = -45.
double MeridianoDoProjeto(const ProjetoGeodesico& projeto, double longitude)
{
    if (!projeto.meridiano.trimmed().isEmpty())
        return ValorMeridianoCentral(projeto.meridiano);
    return std::floor((longitude + 180) / 6) * 6 - 177;
}

ProjecaoUtm ProjecaoDoProjeto(const ProjetoGeodesico& projeto, double longitude)
{
    return ProjecaoUtm(ElipsoideDoDatum(projeto.itemDatum), FatorEscalaUtm, MeridianoDoProjeto(projeto, longitude));
}

// True when each of red, green and blue is within tolerancia of 255; alpha is not looked at.
bool Branco(QRgb c, int tolerancia)
{
    return 255 - qRed(c) <= tolerancia && 255 - qGreen(c) <= tolerancia && 255 - qBlue(c) <= tolerancia;
}

} // namespace

QStringList ItensEscalaPlanta()
{
    return {QStringLiteral("1/     25.000"), QStringLiteral("1/     50.000"), QStringLiteral("1/    75.000"),
        QStringLiteral("1/   100.000"), QStringLiteral("1/   125.000"), QStringLiteral("1/   150.000"),
        QStringLiteral("1/   200.000"), QStringLiteral("1/   250.000"), QStringLiteral("1/   300.000"),
        QStringLiteral("1/   400.000"), QStringLiteral("1/   500.000"), QStringLiteral("1/   600.000"),
        QStringLiteral("1/   750.000"), QStringLiteral("1/   800.000"), QStringLiteral("1/1.000.000"),
        QStringLiteral("1/1.250.000"), QStringLiteral("1/1.500.000"), QStringLiteral("1/2.000.000"),
        QStringLiteral("1/2.500.000")};
}

// Skips the "1/", then drops the thousands dots: "1/   100.000" becomes "100.000", then 100000.
int DenominadorEscalaPlanta(const QString& item)
{
    bool ok = false;
    const int n = item.mid(2).trimmed().remove(u'.').toInt(&ok);
    return ok ? n : 0;
}

// Only the first comma changes, so "1,5,2" gives "1.5,2".
QString VirgulaParaPonto(const QString& texto)
{
    QString r = texto;
    const qsizetype i = r.indexOf(u',');
    if (i >= 0)
        r[i] = u'.';
    return r;
}

PontoUtm CantoUtm(const ProjetoGeodesico& projeto, double latitude, double longitude)
{
    return ProjecaoDoProjeto(projeto, longitude).Direta(latitude, longitude);
}

PontoUtm CantoUtm(const ProjetoGeodesico& projeto, const LatLong& p)
{
    return CantoUtm(projeto, p.latitude, p.longitude);
}

void CarregaMapaCroqui(MapaCroqui& mapa, const EntradaCroqui& entrada)
{
    mapa.GotoLatLng(entrada.latitude, entrada.longitude);
    mapa.defineZoom(kZoomInicial);
    mapa.LigaWheel();
    // The same call that FinalizaCroqui and the dialog's focus filter use to take the scale frame
    // off the map, so a freshly loaded map shows none.
    mapa.DesenhaBounds(5, 5, 5, 5);
    if (entrada.plantaSituacao())
        mapa.DesenhaArea(entrada.perimetro);
    else
        mapa.PutMarker(entrada.latitude, entrada.longitude, entrada.rotulo);
}

LimitesMapa LimitesEscalaCroqui(const EntradaCroqui& entrada, const LimitesMapa& vista, int escala)
{
    // Half the frame on the ground in metres: a paper width of 0.2 m at escala 50000 gives a =
    // 5000 m.
    const double a = entrada.largura * escala / 2;
    const double b = entrada.altura * escala / 2;
    const ProjecaoUtm projecao = ProjecaoDoProjeto(entrada.projeto, entrada.longitude);
    const PontoUtm c = projecao.Direta(entrada.latitude, entrada.longitude);
    // The point 1000 m east and north of the centre gives the degrees per 1000 m in each
    // direction, so the ground half-sizes become degrees at the croqui's own latitude.
    const PontoGeografico mil = projecao.Inversa(c.este + 1000, c.norte + 1000);
    const double l = (mil.latitude - entrada.latitude) * b / 1000;
    const double h = (mil.longitude - entrada.longitude) * a / 1000;
    // The frame is centred on the current view, not on the entry's point, so it follows the user's
    // panning.
    const double centroLat = (vista.lat1 + vista.lat2) / 2;
    const double centroLong = (vista.long1 + vista.long2) / 2;
    return {centroLat - l, centroLong - h, centroLat + l, centroLong + h};
}

void AplicaEscalaCroqui(MapaCroqui& mapa, const EntradaCroqui& entrada, int escala)
{
    const LimitesMapa m = LimitesEscalaCroqui(entrada, mapa.PegaBounds(), escala);
    mapa.AplicaBounds(m.lat1, m.long1, m.lat2, m.long2);
    mapa.DesligaWheel();
    mapa.DesenhaBounds(m.lat1, m.long1, m.lat2, m.long2);
}

QRect ConteudoNaoBranco(const QImage& imagem, int tolerancia)
{
    // Converted to RGB32 so that each scan line can be read directly as QRgb values.
    const QImage im = imagem.convertToFormat(QImage::Format_RGB32);
    const auto linhaBranca = [&](int y) {
        const auto* l = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        return std::all_of(l, l + im.width(), [&](QRgb c) { return Branco(c, tolerancia); });
    };
    const auto colunaBranca = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            if (!Branco(im.pixel(x, y), tolerancia))
                return false;
        return true;
    };
    int y0 = 0, y1 = im.height() - 1;
    while (y0 <= y1 && linhaBranca(y0))
        ++y0;
    // Every row was white: the whole rect is returned instead of an empty one.
    if (y0 > y1)
        return im.rect();
    // No bound check is needed here or in the column loops: row y0 holds a non-white pixel, so
    // this scan stops at y0 at the latest, and the left and right scans both stop at or before
    // that pixel's column.
    while (linhaBranca(y1))
        --y1;
    int x0 = 0, x1 = im.width() - 1;
    while (colunaBranca(x0, y0, y1))
        ++x0;
    while (colunaBranca(x1, y0, y1))
        --x1;
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

QImage AparaBordaBranca(const QImage& imagem, int tolerancia)
{
    return imagem.copy(ConteudoNaoBranco(imagem, tolerancia));
}

ResultadoCroqui FinalizaCroqui(MapaCroqui& mapa, const EntradaCroqui& entrada, int escala)
{
    mapa.DesenhaBounds(5, 5, 5, 5);
    int niveis = 0;
    if (escala > 0) {
        const LimitesMapa m = LimitesEscalaCroqui(entrada, mapa.PegaBounds(), escala);
        const double largura = mapa.PixelDe({m.lat1, m.long2}).x() - mapa.PixelDe({m.lat1, m.long1}).x();
        // Each level doubles the rendered size, up to 3 levels; e.g. a 300 px frame goes to 600,
        // then 1200, giving niveis = 2.
        while (niveis < 3 && largura * (1 << niveis) < kLarguraMinimaPlanta)
            ++niveis;
    }
    // a site plan's schematic is annotated once cut, so that its texts stay in the picture
    const QImage inteira = mapa.Renderiza(niveis, escala <= 0);
    // the trimmed border is ground too: the picture's pixels keep their place in the whole one
    const QRect conteudo = ConteudoNaoBranco(inteira, 1);
    const int w = conteudo.width();
    const int h = conteudo.height();
    QRect corte; // in the whole picture; its corners' points give the UTM corners
    ResultadoCroqui r;
    if (escala <= 0) {
        // A monograph croqui keeps the trimmed picture minus 30 rows at the top, 20 at the bottom
        // and its last column.
        corte = QRect(conteudo.left(), conteudo.top() + 30, w - 1, h - 50);
    } else {
        // metres per pixel over the trimmed picture
        const PontoUtm sw
            = CantoUtm(entrada.projeto, mapa.LatLongDaImagem(conteudo.bottomLeft() + QPoint(0, 1), niveis));
        const PontoUtm ne = CantoUtm(entrada.projeto, mapa.LatLongDaImagem(conteudo.topRight() + QPoint(1, 0), niveis));
        // QRect's bottom and right are inclusive, so the corners above were taken one pixel
        // further out, on the picture's outer edges; fx and fy are then metres per pixel.
        const double fx = (ne.este - sw.este) / w;
        const double fy = (ne.norte - sw.norte) / h;
        // V and X are the frame's half width and half height in pixels: 5000 m of half width at 10
        // m a pixel gives V = 500.
        const int V = int(std::lround(entrada.largura * escala / fx / 2));
        const int X = int(std::lround(entrada.altura * escala / fy / 2));
        const int cx = w / 2;
        const int cy = h / 2;
        // The cut is clamped to the trimmed picture, so a frame larger than the render is cut
        // short on that side instead of padded.
        const int x0 = std::max(0, cx - V);
        const int y0 = std::max(0, cy - X);
        corte = QRect(conteudo.left() + x0, conteudo.top() + y0, std::min(cx + V, w) - x0, std::min(cy + X, h) - y0);
        r.escala = escala;
    }
    QImage imagem = inteira.copy(corte);
    if (escala > 0) {
        mapa.AnotaEsquema(imagem, corte, niveis);
        // The height is resampled to width·altura/largura to match the paper's proportions, with
        // at least 1 row so scaled() never gets a zero height.
        const int altura = int(std::lround(imagem.width() * entrada.altura / entrada.largura));
        imagem = imagem.scaled(imagem.width(), std::max(1, altura), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    r.imagem = imagem.convertToFormat(QImage::Format_RGB888); // the captured window's 24 bits a pixel
    // The corners are read from the cut rectangle's outer edges inside the whole render, at the
    // render's depth, so they bound exactly the pixels that were cut.
    const PontoUtm sw
        = CantoUtm(entrada.projeto, mapa.LatLongDaImagem(QPointF(corte.left(), corte.top() + corte.height()), niveis));
    const PontoUtm ne
        = CantoUtm(entrada.projeto, mapa.LatLongDaImagem(QPointF(corte.left() + corte.width(), corte.top()), niveis));
    r.E1 = sw.este;
    r.N1 = sw.norte;
    r.E2 = ne.este;
    r.N2 = ne.norte;
    return r;
}
