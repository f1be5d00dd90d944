/*
 * Renders a Web-Mercator view of a tile source, together with the page's overlays, into a QImage.
 * The view state is a centre point, a whole zoom level and a pixel size. Every picture is
 * positioned by origem, the world pixel of its top-left, so PixelDe, LatLongDe, LatLongDaImagem
 * and PegaBounds agree with what Renderiza draws. Renderiza records in a mutable flag whether the
 * picture came out schematic, and AnotaEsquema acts on that flag, so it must follow the Renderiza
 * call it annotates. Tiles are kept in a mutable cache keyed by z, x and y, which defineFonte
 * empties.
 */
#include "platform/mapa/mapa_croqui.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr int kZoomMinimo = 1;
constexpr int kZoomMaximo = 19;
// Renderiza can go at most three zoom levels deeper than the view, which means at most 8 times the
// pixels on each side.
constexpr int kNiveisMaximos = 3;
const QColor kVermelho(0xFF, 0x00, 0x00);
const QColor kFundoEsquema(0xF3, 0xF0, 0xE6);
// The schematic's corner texts stand these distances from the top and bottom edges.
constexpr int kMargemTopo = 32; // pixels
constexpr int kMargemBase = 22;
constexpr int kPinoAltura = 26; // pixels from the tip to the top of the marker's head
// The label's top-left stands this far left (per character of the label) and up from the marker.
constexpr double kAncoraRotuloX = 4.2; // pixels
constexpr int kAncoraRotuloY = 40;

QFont FontePequena(bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    f.setBold(negrito);
    return f;
}

// A text on a white box with its top-left at `canto`, or its right or bottom edge there.
void TextoEmCaixa(QPainter& p, const QString& texto, QPointF canto, Qt::Alignment lado)
{
    p.setFont(FontePequena());
    const QFontMetricsF m(p.font());
    // The box is 6 pixels wider and 2 pixels higher than the text. Right, centre and bottom flags
    // move the corner back by the full width, half the width or the height, so the point given
    // becomes that edge or centre.
    const QSizeF t(m.horizontalAdvance(texto) + 6, m.height() + 2);
    if (lado & Qt::AlignRight)
        canto.rx() -= t.width();
    if (lado & Qt::AlignHCenter)
        canto.rx() -= t.width() / 2;
    if (lado & Qt::AlignBottom)
        canto.ry() -= t.height();
    const QRectF caixa(canto, t);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(caixa);
    p.setPen(Qt::black);
    p.drawText(caixa, Qt::AlignCenter, texto);
}

// 1, 2 or 5 times a power of ten, the largest not above `maximo`.
double ComprimentoRedondo(double maximo)
{
    // The largest power of ten not above maximo; for example, 730 gives 100, and 5 × 100 = 500 is
    // the first candidate that fits.
    const double p = std::pow(10.0, std::floor(std::log10(maximo)));
    for (const double f : {5.0, 2.0, 1.0})
        if (f * p <= maximo)
            return f * p;
    return p;
}

QString TextoDistancia(double metros)
{
    // Distances of 1000 m and more are shown in kilometres; 1500 becomes "1.5 km" and 200 becomes
    // "200 m".
    return metros >= 1000 ? QStringLiteral("%1 km").arg(metros / 1000) : QStringLiteral("%1 m").arg(metros);
}

} // namespace

QFont FonteRotuloMarcador()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(14);
    f.setBold(true);
    return f;
}

QRectF RetanguloRotulo(const QString& texto, const QPointF& ponto)
{
    const QFontMetricsF m(FonteRotuloMarcador());
    // The offset scales with the character count rather than the measured width. For "Casa" at
    // (100, 200) the box's top-left is (round(100 − 16.8), 200 − 40) = (83, 160), with the width
    // rounded up.
    return {std::round(ponto.x() - texto.size() * kAncoraRotuloX), std::round(ponto.y()) - kAncoraRotuloY,
        std::ceil(m.horizontalAdvance(texto)), std::ceil(m.height())};
}

MapaCroqui::MapaCroqui(std::shared_ptr<FonteTiles> fonte)
    : m_fonte(std::move(fonte))
{
}

void MapaCroqui::defineFonte(std::shared_ptr<FonteTiles> fonte)
{
    m_fonte = std::move(fonte);
    // The cached tiles belong to the old source, so they are dropped.
    m_tiles.clear();
}

void MapaCroqui::defineTamanho(const QSize& tamanho)
{
    // The size is at least 1 × 1, so the render image and the fit in AplicaBounds never work with
    // a zero size.
    m_tamanho = tamanho.expandedTo(QSize(1, 1));
}

void MapaCroqui::GotoLatLng(double latitude, double longitude)
{
    m_centro = {latitude, longitude};
}

void MapaCroqui::PutMarker(double latitude, double longitude, const QString& texto)
{
    m_marcador = Marcador {{latitude, longitude}, texto};
}

void MapaCroqui::DesenhaArea(const QList<LatLong>& pontos)
{
    m_area = pontos;
}

void MapaCroqui::DesenhaBounds(double lat1, double long1, double lat2, double long2)
{
    // A frame that is flat along either axis is hidden, not drawn as a line.
    if (lat1 == lat2 || long1 == long2)
        m_moldura.reset();
    else
        m_moldura = LimitesMapa {lat1, long1, lat2, long2};
}

void MapaCroqui::AplicaBounds(double lat1, double long1, double lat2, double long2)
{
    // The search goes from the deepest zoom toward shallower ones and stops at the first where
    // both corners fit within the view's pixels. If none fits, it ends at kZoomMinimo anyway.
    int z = zoomMaximo();
    for (; z > kZoomMinimo; --z) {
        const QPointF a = PixelMundo({lat1, long1}, z);
        const QPointF b = PixelMundo({lat2, long2}, z);
        if (std::abs(b.x() - a.x()) <= m_tamanho.width() && std::abs(b.y() - a.y()) <= m_tamanho.height())
            break;
    }
    m_zoom = z;
    const QPointF a = PixelMundo({lat1, long1}, z);
    const QPointF b = PixelMundo({lat2, long2}, z);
    // The centre is the midpoint in world pixels, not the average of the latitudes, because
    // Mercator stretches latitude unevenly.
    m_centro = LatLongDoPixel((a + b) / 2, z);
}

LimitesMapa MapaCroqui::PegaBounds(int niveis) const
{
    niveis = niveisValidos(niveis);
    const int z = m_zoom + niveis;
    const QSize tamanho = m_tamanho * (1 << niveis);
    const QPointF o = origem(z, tamanho);
    // South-west is the bottom-left pixel of the picture and north-east is the top-right one.
    const LatLong sw = LatLongDoPixel(o + QPointF(0, tamanho.height()), z);
    const LatLong ne = LatLongDoPixel(o + QPointF(tamanho.width(), 0), z);
    return {sw.latitude, sw.longitude, ne.latitude, ne.longitude};
}

int MapaCroqui::zoomMaximo() const
{
    // The source's own maximum is clamped to 1..19; with no source the schematic allows 19.
    return m_fonte ? std::clamp(m_fonte->zoomMaximo(), kZoomMinimo, kZoomMaximo) : kZoomMaximo;
}

int MapaCroqui::niveisValidos(int niveis) const
{
    // The extra levels can never exceed 3 or go past the source's deepest zoom. For example, at
    // zoom 17 with a maximum of 19, asking for 3 gives 2; if the view is already past the maximum,
    // the answer is 0.
    return std::clamp(niveis, 0, std::clamp(zoomMaximo() - m_zoom, 0, kNiveisMaximos));
}

void MapaCroqui::defineZoom(int zoom)
{
    m_zoom = std::clamp(zoom, kZoomMinimo, zoomMaximo());
}

void MapaCroqui::desloca(const QPointF& pixels)
{
    // Subtracting the drag moves the centre against it. Dragging 10 pixels right moves the centre
    // 10 pixels west, so the ground follows the pointer.
    m_centro = LatLongDoPixel(PixelMundo(m_centro, m_zoom) - pixels, m_zoom);
}

void MapaCroqui::ampliaEm(const QPointF& posicao, int passos)
{
    // The point under the pointer is read before the zoom changes.
    const LatLong sob = LatLongDe(posicao);
    const int antes = m_zoom;
    defineZoom(m_zoom + passos);
    // At a zoom limit nothing changes, and the view is not moved.
    if (m_zoom == antes)
        return;
    // the point under the pointer stays there
    const QPointF agora = PixelDe(sob);
    desloca(posicao - agora);
}

QPoint MapaCroqui::origem(int zoom, const QSize& tamanho) const
{
    const QPointF c = PixelMundo(m_centro, zoom);
    // The result is floored to whole pixels so tiles land on integer positions. A centre at world
    // pixel (1000.4, 500) with size 640 × 480 gives (680, 260).
    return {int(std::floor(c.x() - tamanho.width() / 2.0)), int(std::floor(c.y() - tamanho.height() / 2.0))};
}

QPointF MapaCroqui::PixelDe(const LatLong& p) const
{
    return PixelMundo(p, m_zoom) - QPointF(origem(m_zoom, m_tamanho));
}

LatLong MapaCroqui::LatLongDe(const QPointF& pixel) const
{
    return LatLongDoPixel(pixel + QPointF(origem(m_zoom, m_tamanho)), m_zoom);
}

LatLong MapaCroqui::LatLongDaImagem(const QPointF& pixel, int niveis) const
{
    niveis = niveisValidos(niveis);
    const int z = m_zoom + niveis;
    return LatLongDoPixel(pixel + QPointF(origem(z, m_tamanho * (1 << niveis))), z);
}

QImage MapaCroqui::tile(int z, int x, int y) const
{
    // z takes the top 6 bits, x the next 29 and y the low 29. The zoom is at most 19 here, so x
    // and y stay below 2^19 and keys never collide.
    const quint64 chave = (quint64(z) << 58) | (quint64(x) << 29) | quint64(y);
    const auto achado = m_tiles.constFind(chave);
    if (achado != m_tiles.constEnd())
        return *achado;
    // When the cache passes 600 entries it is emptied all at once rather than trimmed.
    if (m_tiles.size() > 600)
        m_tiles.clear();
    QImage t = m_fonte->tile(z, x, y);
    // Tiles of any other size are stretched to 256 × 256 so the grid math in Renderiza holds. Null
    // images are cached too, so a missing tile is not asked for again.
    if (!t.isNull() && t.size() != QSize(kLadoTile, kLadoTile))
        t = t.scaled(kLadoTile, kLadoTile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_tiles.insert(chave, t);
    return t;
}

QImage MapaCroqui::Renderiza(int niveis, bool anotaEsquema) const
{
    niveis = niveisValidos(niveis);
    const int z = m_zoom + niveis;
    const QSize tamanho = m_tamanho * (1 << niveis);
    const QPoint o = origem(z, tamanho);
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(QColor(0xE5, 0xE3, 0xDF));
    QPainter p(&imagem);

    int desenhados = 0;
    if (m_fonte) {
        const int n = 1 << z;
        // Floor division maps the visible pixel span to tile indices, including negative ones.
        // With o.x = −100 and width 640, tx runs from −1 to 2.
        const int tx0 = int(std::floor(double(o.x()) / kLadoTile));
        const int ty0 = int(std::floor(double(o.y()) / kLadoTile));
        const int tx1 = int(std::floor(double(o.x() + tamanho.width() - 1) / kLadoTile));
        const int ty1 = int(std::floor(double(o.y() + tamanho.height() - 1) / kLadoTile));
        // Rows outside 0..n−1 are skipped, leaving the grey fill above and below the world.
        for (int ty = std::max(ty0, 0); ty <= std::min(ty1, n - 1); ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) {
                // Columns wrap around the antimeridian. At z = 1 (n = 2), tx = −1 becomes column
                // 1.
                const QImage t = tile(z, ((tx % n) + n) % n, ty);
                if (t.isNull())
                    continue;
                p.drawImage(QPoint(tx * kLadoTile - o.x(), ty * kLadoTile - o.y()), t);
                ++desenhados;
            }
    }
    // The picture counts as schematic only when not a single tile was drawn, and the refill below
    // can only paint over the background because nothing else has been drawn yet.
    m_ultimaEsquematica = desenhados == 0;
    if (m_ultimaEsquematica)
        imagem.fill(kFundoEsquema);

    p.setRenderHint(QPainter::Antialiasing);
    const auto pixel = [&](const LatLong& ll) { return PixelMundo(ll, z) - QPointF(o); };
    if (!m_area.isEmpty()) {
        QPolygonF poligono;
        for (const LatLong& ll : m_area)
            poligono << pixel(ll);
        p.setPen(QPen(kVermelho, 1));
        p.setBrush(kVermelho);
        p.drawPolygon(poligono);
    }
    if (m_moldura) {
        // normalized() makes the rectangle right whatever order the corners were given in.
        const QRectF r = QRectF(pixel({m_moldura->lat2, m_moldura->long1}), pixel({m_moldura->lat1, m_moldura->long2}))
                             .normalized();
        p.setPen(QPen(kVermelho, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    if (m_marcador) {
        const QPointF ponta = pixel(m_marcador->ponto);
        // a pin with its tip on the point
        QPainterPath pino;
        const QPointF cabeca = ponta - QPointF(0, kPinoAltura - 8);
        pino.moveTo(ponta);
        pino.lineTo(cabeca + QPointF(-6.5, 3));
        // The arc runs from 202° clockwise through the top to −22°, forming the round head;
        // closing the subpath returns to the tip.
        pino.arcTo(QRectF(cabeca - QPointF(8, 8), QSizeF(16, 16)), 202, -224);
        pino.closeSubpath();
        p.setPen(QPen(QColor(0x80, 0, 0), 1));
        p.setBrush(QColor(0xE0, 0x20, 0x20));
        p.drawPath(pino);
        p.setBrush(QColor(0x60, 0, 0));
        p.drawEllipse(cabeca, 2.5, 2.5);
        const QRectF caixa = RetanguloRotulo(m_marcador->texto, ponta);
        // The label box is filled and written without antialiasing, and antialiasing is turned
        // back on afterwards for the later drawing.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(caixa, Qt::white);
        p.setFont(FonteRotuloMarcador());
        p.setPen(Qt::black);
        p.drawText(caixa, Qt::AlignCenter | Qt::TextSingleLine, m_marcador->texto);
        p.setRenderHint(QPainter::Antialiasing);
    }
    if (m_ultimaEsquematica) {
        if (anotaEsquema)
            desenhaEsquema(p, z, o, tamanho);
    } else if (const QString a = m_fonte->atribuicao(); !a.isEmpty())
        TextoEmCaixa(p, a, QPointF(tamanho.width(), tamanho.height()), Qt::AlignRight | Qt::AlignBottom);
    return imagem;
}

void MapaCroqui::AnotaEsquema(QImage& imagem, const QRect& recorte, int niveis) const
{
    if (!m_ultimaEsquematica)
        return;
    niveis = niveisValidos(niveis);
    const int z = m_zoom + niveis;
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Adding the crop's top-left to the full picture's origin makes the corner coordinates, arrow
    // and bar fit the cropped image's own edges.
    desenhaEsquema(p, z, origem(z, m_tamanho * (1 << niveis)) + recorte.topLeft(), imagem.size());
}

void MapaCroqui::desenhaEsquema(QPainter& p, int zoom, const QPoint& o, const QSize& tamanho) const
{
    const double w = tamanho.width();
    const double h = tamanho.height();
    // Maps a pixel of the picture being annotated to its latitude and longitude.
    const auto canto = [&](double x, double y) { return LatLongDoPixel(QPointF(o) + QPointF(x, y), zoom); };
    const auto rotulo = [&](const LatLong& ll) {
        // A custom corner text, when set, replaces the default of six decimal degrees.
        return m_rotuloCanto ? m_rotuloCanto(ll)
                             : QStringLiteral("%1°, %2°").arg(ll.latitude, 0, 'f', 6).arg(ll.longitude, 0, 'f', 6);
    };
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));

    // the corners' coordinates
    // the texts stand clear of the rows a monograph croqui trims
    TextoEmCaixa(p, rotulo(canto(0, 0)), QPointF(2, kMargemTopo), Qt::AlignLeft | Qt::AlignTop);
    TextoEmCaixa(p, rotulo(canto(w, 0)), QPointF(w - 2, kMargemTopo), Qt::AlignRight | Qt::AlignTop);
    TextoEmCaixa(p, rotulo(canto(0, h)), QPointF(2, h - kMargemBase), Qt::AlignLeft | Qt::AlignBottom);
    TextoEmCaixa(p, rotulo(canto(w, h)), QPointF(w - 2, h - kMargemBase), Qt::AlignRight | Qt::AlignBottom);
    const QString titulo = m_fonte ? QStringLiteral("Croqui esquemático: a fonte de mapa não tem tiles desta região")
                                   : QStringLiteral("Croqui esquemático: sem fonte de mapa");
    TextoEmCaixa(p, titulo, QPointF(w / 2, kMargemTopo + 18), Qt::AlignHCenter | Qt::AlignTop);

    // north arrow, under the top-right corner's text
    const QPointF n(w - 24, kMargemTopo + 60);
    QPolygonF seta;
    seta << n + QPointF(0, -18) << n + QPointF(8, 10) << n + QPointF(0, 5) << n + QPointF(-8, 10);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(seta);
    p.setFont(FontePequena(true));
    p.drawText(QRectF(n.x() - 10, n.y() - 36, 20, 16), Qt::AlignCenter, QStringLiteral("N"));

    // scale bar, above the bottom-left corner's text
    const double metros = MetrosPorPixel(canto(w / 2, h / 2).latitude, zoom);
    // The bar is the round length closest to a quarter of the width without exceeding it. With w =
    // 640 and 2.4 m per pixel, 384 m rounds down to 200 m, which is about 83 pixels.
    const double comprimento = ComprimentoRedondo(w / 4 * metros);
    const double largura = comprimento / metros;
    const QPointF b(12, h - kMargemBase - 22);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(b.x(), b.y() - 5, largura, 5));
    p.setBrush(Qt::black);
    // The left half is filled black and the right half stays white.
    p.drawRect(QRectF(b.x(), b.y() - 5, largura / 2, 5));
    p.setFont(FontePequena());
    p.drawText(QRectF(b.x() - 10, b.y() - 21, 20, 14), Qt::AlignCenter, QStringLiteral("0"));
    p.drawText(QRectF(b.x() + largura - 40, b.y() - 21, 80, 14), Qt::AlignCenter, TextoDistancia(comprimento));
    p.setRenderHint(QPainter::Antialiasing);
}
