#pragma once
// The croqui: the map of a support vertex for its monograph (a labelled marker, no scale) or the
// picture of a site plan (the general perimeter as a red area, framed at a map scale so that the
// frame fills the paper rectangle), and the UTM coordinates of the picture's corners.
#include "geodesy/datum.h"
#include "geodesy/utm.h"
#include "platform/mapa/mapa_croqui.h"

#include <QImage>
#include <QList>
#include <QStringList>

// The items of "Escala da Planta", as shown.
QStringList ItensEscalaPlanta();
// The denominator of an item: its text from the third character, trimmed, without '.'; 0 when
// that is not a whole number.
int DenominadorEscalaPlanta(const QString& item);
// The text with its first ',' turned into '.'.
QString VirgulaParaPonto(const QString& texto);

// What the caller gives the croqui.
struct EntradaCroqui {
    double latitude = 0; // the centre, decimal degrees
    double longitude = 0;
    QString rotulo; // the marker's label of a monograph croqui
    double largura = 0; // the frame on paper, metres; both 0 for a monograph croqui
    double altura = 0;
    QList<LatLong> perimetro; // the site plan's perimeter, in table order
    ProjetoGeodesico projeto; // datum and central meridian of the corners
    bool plantaSituacao() const { return largura != 0; }
};

struct ResultadoCroqui {
    QImage imagem;
    int escala = 0; // the map scale's denominator; 0 for a monograph croqui
    double E1 = 0, N1 = 0; // south-west corner, UTM metres
    double E2 = 0, N2 = 0; // north-east corner
};

// UTM of a point (decimal degrees) with the project's ellipsoid and central meridian; without a
// central meridian, that of the point's zone.
PontoUtm CantoUtm(const ProjetoGeodesico& projeto, double latitude, double longitude);
PontoUtm CantoUtm(const ProjetoGeodesico& projeto, const LatLong& p);

// The map as the croqui opens: centred on the point at zoom 13, the wheel on, and either the
// perimeter's area (site plan) or the labelled marker.
void CarregaMapaCroqui(MapaCroqui& mapa, const EntradaCroqui& entrada);
// The frame of the scale around the view's centre: half the frame on the ground (W·S/2 by
// H·S/2 metres) turned into degrees by the degrees per 1000 m east and north of the croqui's
// centre.
LimitesMapa LimitesEscalaCroqui(const EntradaCroqui& entrada, const LimitesMapa& vista, int escala);
// Fits the map to that frame, turns the wheel off and draws the frame.
void AplicaEscalaCroqui(MapaCroqui& mapa, const EntradaCroqui& entrada, int escala);

// The part of the picture inside its uniform white border (channels within `tolerancia` of
// white); the whole picture when it is all white.
QRect ConteudoNaoBranco(const QImage& imagem, int tolerancia = 1);
// The picture with its uniform white border removed (channels within `tolerancia` of white).
QImage AparaBordaBranca(const QImage& imagem, int tolerancia = 1);
// The finished croqui from the current view: rendered without the frame, its white border
// trimmed. A monograph croqui loses 30 rows at the top and 20 at the bottom; a site plan
// (escala > 0) is rendered deeper until the frame is about 1000 pixels wide, cut to the frame of
// the scale around its centre and resampled to the paper's proportions. The picture has 24 bits a
// pixel. The corners are the UTM of the cut picture's own south-west and north-east corners.
ResultadoCroqui FinalizaCroqui(MapaCroqui& mapa, const EntradaCroqui& entrada, int escala);
