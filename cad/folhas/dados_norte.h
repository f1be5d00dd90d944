#pragma once
// The north data of a reference vertex: magnetic declination and its annual change, meridian
// convergence, and the ten attribute values of the north block (also on the sheet format).
#include "areas/registros_area.h"
#include "geodesy/declinacao_magnetica.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

// Tag and value pairs of a block's attributes, in the block's order.
using EtiquetasBloco = QList<std::pair<QString, QString>>;

// Every '.' of the text as ','.
QString PontoParaVirgula(QString texto);

// Declination, annual variation and convergence as signed degree texts with four decimals of
// second, sign and degrees filling four characters (" -21°30'12.3456\""), decimal point as
// computed.
struct DadosNorte {
    QString declinacao;
    QString variacaoAnual;
    QString convergencia;
};

// The north data at a point (decimal degrees, south and west negative): the declination for the
// day after `data`, the convergence with the central meridian of the combo text ("45° W", none
// for an empty text) and the ellipsoid of the datum item (0 SIRGAS2000, any other SAD69).
// Raises Erro when no magnetic model covers the date.
DadosNorte CalculaDadosNorte(double latitude, double longitude, const QDate& data, const QString& meridiano,
    int itemDatum, const QString& arquivoWmm = ArquivoWmmPadrao());

// Latitude and longitude in decimal degrees of a vertex row's degree texts.
std::pair<double, double> LatitudeLongitudeDaLinha(const tLinhaPlanilha& linha);

struct EntradaNorte {
    tLinhaPlanilha vertice;
    QString meridiano; // central-meridian combo text, "45° W"
    QString datum; // datum combo text
    QDate data; // the date shown on the block
};

// The ten tags of the north block with their values; numbers with decimal commas.
EtiquetasBloco AtributosNorte(const EntradaNorte& entrada, const DadosNorte& dados);
