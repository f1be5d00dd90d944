/*
 * Maps the project page's datum item and central-meridian text to an ellipsoid and a meridian in
 * degrees. It converts points between packed geographic coordinates and UTM by calling the
 * text-returning routines of utm.h and slicing their fixed-width fields. MeridianoDaLongitude
 * derives a zone meridian from a longitude text.
 */
#include "geodesy/datum.h"

#include "common/erros.h"
#include "common/fuso_pontos.h"
#include "geodesy/angulos.h"
#include "geodesy/texto_angulo.h"
#include "geodesy/utm.h"

#include <cmath>

QStringList MeridianosCentrais()
{
    return {QStringLiteral("33° W"), QStringLiteral("39° W"), QStringLiteral("45° W"), QStringLiteral("51° W"),
        QStringLiteral("57° W"), QStringLiteral("63° W"), QStringLiteral("69° W"), QStringLiteral("75° W")};
}

QString NomeDatum(int itemDatum)
{
    // Any item other than 0 gives SAD69.
    return itemDatum == 0 ? DatumSirgas2000 : DatumSad69;
}

Elipsoide ElipsoideDoDatum(int itemDatum)
{
    return itemDatum == 0 ? ElipsoideSirgas2000 : ElipsoideSad69;
}

double ValorMeridianoCentral(const QString& textoMeridiano)
{
    if (textoMeridiano.isEmpty())
        return 0.0;
    if (const std::optional<double> v = LeMeridiano(textoMeridiano))
        return *v;
    throw ErroConversao(QStringLiteral("\"%1\" não é um meridiano central válido.").arg(textoMeridiano.trimmed()));
}

int MeridianoCentral(const QString& textoMeridiano)
{
    // nearbyint uses the current rounding mode, which rounds to nearest, ties to even, by default.
    return static_cast<int>(std::nearbyint(ValorMeridianoCentral(textoMeridiano)));
}

EsteNorte GeoParaUtm(const ProjetoGeodesico& projeto, double latitudeGms, double longitudeGms)
{
    const Elipsoide el = ElipsoideDoDatum(projeto.itemDatum);
    const QString t = GeograficaParaUtm(
        el.a, el.b, FatorEscalaUtm, ValorMeridianoCentral(projeto.meridiano), longitudeGms, latitudeGms);
    // The east value is read from the first 15 characters and the north value from the next 15.
    return {StrParaReal(t.mid(0, 15)), StrParaReal(t.mid(15, 15))};
}

LatitudeLongitude UtmParaGeo(const ProjetoGeodesico& projeto, double este, double norte)
{
    const Elipsoide el = ElipsoideDoDatum(projeto.itemDatum);
    const QString t
        = UtmParaGeografica(el.a, el.b, FatorEscalaUtm, ValorMeridianoCentral(projeto.meridiano), este, norte);
    return {GmsParaTexto(t, 1, 15, GmsLatitude).trimmed(), GmsParaTexto(t, 17, 15, GmsLongitude).trimmed()};
}

QString MeridianoDaLongitude(const QString& longitude)
{
    // whole degrees: up to a blank, comma, point or degree sign (also its UTF-8 lead byte read as 1252)
    qsizetype fim = 0;
    while (fim < longitude.size()) {
        const QChar c = longitude[fim];
        // 0xB0 is the degree sign in Latin-1.
        if (c == u' ' || c == u',' || c == u'.' || c == QChar(0xB0) || c == QChar(0xC2))
            break;
        ++fim;
    }
    bool ok = false;
    const int graus = longitude.left(fim).toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("\"%1\" não é uma longitude em graus.").arg(longitude));
    const int d = std::abs(graus);
    if (d < 30 || d > 77)
        return {};
    // The zone meridian is always returned west-negative: 45 gives 33+6·2 = 45, so "-45"; 50 gives
    // 33+6·3, so "-51"; "45.5" stops at the point and also gives "-45".
    return QString::number(-(33 + 6 * ((d - 30) / 6)));
}
