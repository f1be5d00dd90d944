#pragma once
// The croqui's map: a Web-Mercator view of a tile source at a whole zoom with the page's
// operations (marker with label, red perimeter area, red frame, centring, fitting to bounds,
// reading the bounds, the wheel switch) rendered straight to an image. Without a source, or when
// the source gives none of the view's tiles, the picture is a labelled schematic: the marker or
// the perimeter, a north arrow, a scale bar and the coordinates of the corners.
//
// Names and labels are plain text: they are painted as typed, never interpreted.
#include "platform/mapa/fonte_tiles.h"
#include "platform/mapa/mercator_web.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

// South-west (lat1, long1) and north-east (lat2, long2) corners, decimal degrees.
struct LimitesMapa {
    double lat1 = 0, long1 = 0, lat2 = 0, long2 = 0;
};

// The font of the marker labels: bold 14-pixel sans serif.
QFont FonteRotuloMarcador();
// Where a marker's label stands, the marker at `ponto` (picture pixels): its top-left 4.2 pixels
// per character left of the marker and 40 pixels above it, as wide and high as its text.
QRectF RetanguloRotulo(const QString& texto, const QPointF& ponto);

class MapaCroqui
{
public:
    explicit MapaCroqui(std::shared_ptr<FonteTiles> fonte = nullptr);

    void defineFonte(std::shared_ptr<FonteTiles> fonte);
    bool temFonte() const { return m_fonte != nullptr; }
    void defineTamanho(const QSize& tamanho);
    QSize tamanho() const { return m_tamanho; }

    // Centres the view on the point.
    void GotoLatLng(double latitude, double longitude);
    // A marker with its label; replaces the previous one.
    void PutMarker(double latitude, double longitude, const QString& texto);
    // The perimeter as a red area, in its points' order.
    void DesenhaArea(const QList<LatLong>& pontos);
    // The red frame over those corners; a frame with no extent (5, 5, 5, 5) is hidden.
    void DesenhaBounds(double lat1, double long1, double lat2, double long2);
    // The frame shown; none while hidden.
    std::optional<LimitesMapa> moldura() const { return m_moldura; }
    // Centres the view on the bounds at the deepest zoom that shows all of them.
    void AplicaBounds(double lat1, double long1, double lat2, double long2);
    // The view's corners; with `niveis`, those of Renderiza(niveis).
    LimitesMapa PegaBounds(int niveis = 0) const;
    void LigaWheel() { m_roda = true; }
    void DesligaWheel() { m_roda = false; }
    bool rodaLigada() const { return m_roda; }

    LatLong centro() const { return m_centro; }
    // The deepest zoom of the source (of the schematic without one).
    int zoomMaximo() const;
    int zoom() const { return m_zoom; }
    void defineZoom(int zoom);
    // Moves the map with the pointer by `pixels`.
    void desloca(const QPointF& pixels);
    // Zooms by whole steps keeping the point under `posicao` in place.
    void ampliaEm(const QPointF& posicao, int passos);

    // Picture pixel of a point and the point of a picture pixel, in the current view.
    QPointF PixelDe(const LatLong& p) const;
    LatLong LatLongDe(const QPointF& pixel) const;

    // The view as a picture; `niveis` deeper zoom levels render the same ground at 2^niveis
    // times the pixels (the overlays keep their pixel sizes).
    // The schematic's texts, arrow and bar are left out when not `anotaEsquema`.
    QImage Renderiza(int niveis = 0, bool anotaEsquema = true) const;
    // Draws the schematic's corner texts, north arrow and scale bar on `imagem`, the part
    // `recorte` of Renderiza(niveis), when that picture was the schematic.
    void AnotaEsquema(QImage& imagem, const QRect& recorte, int niveis = 0) const;
    // The point of a pixel of Renderiza(niveis).
    LatLong LatLongDaImagem(const QPointF& pixel, int niveis = 0) const;
    // Whether the last picture was the schematic.
    bool ultimaEsquematica() const { return m_ultimaEsquematica; }
    // The text of a corner in the schematic; latitude and longitude in degrees by default.
    void defineRotuloCanto(std::function<QString(const LatLong&)> rotulo) { m_rotuloCanto = std::move(rotulo); }

private:
    struct Marcador {
        LatLong ponto;
        QString texto;
    };
    QPoint origem(int zoom, const QSize& tamanho) const;
    int niveisValidos(int niveis) const;
    QImage tile(int z, int x, int y) const;
    void desenhaEsquema(class QPainter& p, int zoom, const QPoint& origem, const QSize& tamanho) const;

    std::shared_ptr<FonteTiles> m_fonte;
    QSize m_tamanho {640, 480};
    LatLong m_centro;
    int m_zoom = 13;
    bool m_roda = true;
    std::optional<Marcador> m_marcador;
    QList<LatLong> m_area;
    std::optional<LimitesMapa> m_moldura;
    std::function<QString(const LatLong&)> m_rotuloCanto;
    mutable QHash<quint64, QImage> m_tiles; // tiles read, a null image for one the source lacks
    mutable bool m_ultimaEsquematica = false;
};
