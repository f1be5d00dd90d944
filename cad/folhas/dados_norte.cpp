/*
 * Computes a vertex's north data as degree texts: the magnetic declination and its yearly change
 * from the magnetic model, and the meridian convergence on the datum's ellipsoid. It pairs these
 * with the vertex row's own texts under the north block's ten tags, with decimal points turned
 * into commas.
 */
#include "cad/folhas/dados_norte.h"

#include "common/formatacao.h"
#include "geodesy/angulos.h"
#include "geodesy/datum.h"
#include "geodesy/texto_angulo.h"
#include "geodesy/utm.h"

namespace
{

// Signed degrees, minutes and seconds with four decimals of second; sign and degrees fill four
// characters, as in every degree text (" -21°30'12.3456\"", "   5°02'00.0000\"").
QString TextoGrausNorte(double graus)
{
    return GmsParaTextoSimples(GrausParaGms(graus, 8), 1, 15, 5);
}

} // namespace

QString PontoParaVirgula(QString texto)
{
    return texto.replace(u'.', u',');
}

DadosNorte CalculaDadosNorte(double latitude, double longitude, const QDate& data, const QString& meridiano,
    int itemDatum, const QString& arquivoWmm)
{
    const DeclinacaoMagnetica m = CalculaDeclinacao(data.addDays(1), longitude, latitude, arquivoWmm);
    const Elipsoide el = ElipsoideDoDatum(itemDatum);
    const double convergencia
        = ConvergenciaMeridiana(0, el.a, el.b, FatorEscalaUtm, ValorMeridianoCentral(meridiano), latitude, longitude);
    // The annual variation is divided by 60 before formatting, so the model's figure is read as
    // minutes per year: 6 becomes 0.1°.
    return {TextoGrausNorte(m.declinacao), TextoGrausNorte(m.variacaoAnual / 60), TextoGrausNorte(convergencia)};
}

std::pair<double, double> LatitudeLongitudeDaLinha(const tLinhaPlanilha& linha)
{
    // A degree text that does not parse gives 0 for that coordinate rather than failing.
    return {TextoParaGraus(linha.Latitude, 1, 20).value_or(0), TextoParaGraus(linha.Longitude, 1, 20).value_or(0)};
}

EtiquetasBloco AtributosNorte(const EntradaNorte& entrada, const DadosNorte& dados)
{
    const tLinhaPlanilha& v = entrada.vertice;
    // The combo text's first three characters carry the meridian, so "45° W" becomes "45°WGr".
    // Every '.' in the labelled latitude and longitude strings is turned into ','.
    return {
        {QStringLiteral("$VERTICE_NORTE"), v.Vertice},
        {QStringLiteral("$LATITUDE_NORTE"), PontoParaVirgula(QStringLiteral("LATITUDE:  ") + v.Latitude)},
        {QStringLiteral("$LONGITUDE_NORTE"), PontoParaVirgula(QStringLiteral("LONGITUDE:") + v.Longitude)},
        {QStringLiteral("$MCENTRAL_NORTE"), entrada.meridiano.left(3) + QStringLiteral("WGr")},
        {QStringLiteral("$DATUM_NORTE"), entrada.datum},
        {QStringLiteral("$DATA_NORTE"), entrada.data.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("$FATOR_ESCALA_NORTE"), PontoParaVirgula(v.FatorEscala)},
        {QStringLiteral("$DECLINACAO_MAG_NORTE"), PontoParaVirgula(dados.declinacao)},
        {QStringLiteral("$VARIACAO_ANUAL_NORTE"), PontoParaVirgula(dados.variacaoAnual)},
        {QStringLiteral("$CONVERGENCIA_NORTE"), PontoParaVirgula(dados.convergencia)},
    };
}
