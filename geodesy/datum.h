#pragma once
// The project's datum and central meridian, as the project page's combos hold them, and the
// conversions with the project's values.
#include "geodesy/serie_utm.h"

#include <QString>
#include <QStringList>

// Items of the datum combo; the datum combo has only this one.
inline const QString DatumSirgas2000 = QStringLiteral("SIRGAS2000");
inline const QString DatumSad69 = QStringLiteral("SAD69");
// Items of the central-meridian combo.
QStringList MeridianosCentrais();

// Semi-axes in metres.
inline constexpr Elipsoide ElipsoideSirgas2000 {6378137.0, 6356752.31414};
inline constexpr Elipsoide ElipsoideSad69 {6378160.0, 6356774.719};

// "SIRGAS2000" when the datum combo has item 0 selected, otherwise "SAD69".
QString NomeDatum(int itemDatum);
Elipsoide ElipsoideDoDatum(int itemDatum);

// The central meridian of a combo text ("45° W") in degrees, west negative, as LeMeridiano reads
// it; 0 for an empty text. Raises ErroConversao when it is not a meridian.
double ValorMeridianoCentral(const QString& textoMeridiano);
// The same rounded to a whole degree (a half to the even degree).
int MeridianoCentral(const QString& textoMeridiano);

// The project's datum item and central-meridian text.
struct ProjetoGeodesico {
    int itemDatum = 0;
    QString meridiano;
};

struct EsteNorte {
    double este;
    double norte;
};

struct LatitudeLongitude {
    QString latitude; // degree text, " N"/" S"
    QString longitude; // degree text, " E"/" W"
};

// Packed latitude and longitude to E, N with the project's ellipsoid and central meridian
// (unrounded), through the text of GeograficaParaUtm.
EsteNorte GeoParaUtm(const ProjetoGeodesico& projeto, double latitudeGms, double longitudeGms);
// E, N to the degree texts of latitude and longitude, trimmed.
LatitudeLongitude UtmParaGeo(const ProjetoGeodesico& projeto, double este, double norte);

// The central meridian ("-45") of the 6-degree zone of a longitude in degrees ("-45°12'30\"",
// "45.5"), from its whole degrees; empty outside 30 to 77 degrees. Raises ErroConversao when the
// text does not start with whole degrees.
QString MeridianoDaLongitude(const QString& longitude);
