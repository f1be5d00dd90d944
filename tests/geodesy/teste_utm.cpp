#include "geodesy/angulos.h"
#include "geodesy/datum.h"
#include "geodesy/utm.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr double Segundo = 1.0 / 3600.0;

// GeographicLib's transverse Mercator (Krüger series of order 6, accurate to 5 nm) on the same
// ellipsoid, in UTM false origin.
struct Exata {
    GeographicLib::TransverseMercator tm;
    double lambda0;
    Exata(const Elipsoide& el, double lambda0)
        : tm(el.a, (el.a - el.b) / el.a, FatorEscalaUtm)
        , lambda0(lambda0)
    {
    }
    struct Resultado {
        double este, norte, gama, k;
    };
    Resultado direta(double lat, double lon) const
    {
        double x, y, gama, k;
        tm.Forward(lambda0, lat, lon, x, y, gama, k);
        return {x + FalsoEste, lat > 0 ? y : y + FalsoNorte, gama, k};
    }
};

struct Desvios {
    double este = 0, norte = 0, latitude = 0, longitude = 0, convergencia = 0, fator = 0;
};

Desvios comparaNaGrade(const Elipsoide& el)
{
    Desvios d;
    for (double lambda0 = -75; lambda0 <= -33; lambda0 += 6) {
        const ProjecaoUtm nossa(el, FatorEscalaUtm, lambda0);
        const Exata exata(el, lambda0);
        for (double lat = 5; lat >= -34; lat -= 0.5) {
            for (double dl = -3.5; dl <= 3.5; dl += 0.25) {
                const double lon = lambda0 + dl;
                const auto ref = exata.direta(lat, lon);
                const PontoUtm u = nossa.Direta(lat, lon);
                d.este = std::max(d.este, std::fabs(u.este - ref.este));
                d.norte = std::max(d.norte, std::fabs(u.norte - ref.norte));
                if (lat != 0) { // the equator itself is southern to the forward routine only
                    const PontoGeografico g = nossa.Inversa(ref.este, ref.norte);
                    d.latitude = std::max(d.latitude, std::fabs(g.latitude - lat));
                    d.longitude = std::max(d.longitude, std::fabs(g.longitude - lon));
                }
                d.convergencia = std::max(d.convergencia, std::fabs(nossa.Convergencia(lat, lon) - ref.gama));
                d.fator = std::max(d.fator, std::fabs(FatorEscalaPonto(lat, lon, lambda0) - ref.k));
            }
        }
    }
    return d;
}

} // namespace

// Over Brazil (λ0 −75° to −33°, φ +5° to −34°, |Δλ| ≤ 3.5°), for both ellipsoids, against the
// exact projection: forward within 0.5 mm, inverse within 0.00005", convergence within 0.001".
// The point scale factor is the vertex table's spherical formula (tested against the formula
// below); it differs from the exact factor by up to 1.3 × 10⁻⁵ there.
TEST(GeoUtm, ConcordaComAProjecaoExataNoBrasil)
{
    for (const Elipsoide& el : {ElipsoideSirgas2000, ElipsoideSad69}) {
        const Desvios d = comparaNaGrade(el);
        SCOPED_TRACE(el.a);
        EXPECT_LT(d.este, 0.0005);
        EXPECT_LT(d.norte, 0.0005);
        EXPECT_LT(d.latitude, 0.00005 * Segundo);
        EXPECT_LT(d.longitude, 0.00005 * Segundo);
        EXPECT_LT(d.convergencia, 0.001 * Segundo);
        EXPECT_LT(d.fator, 1.3e-5);
        std::printf("a=%.0f: E %.3g m, N %.3g m, lat %.3g\", lon %.3g\", conv %.3g\", k %.3g\n", el.a, d.este, d.norte,
            d.latitude * 3600, d.longitude * 3600, d.convergencia * 3600, d.fator);
    }
}

TEST(GeoUtm, CasosDeBorda)
{
    const ProjecaoUtm p(ElipsoideSirgas2000, FatorEscalaUtm, -45);
    const PontoUtm noMeridiano = p.Direta(-23.5, -45);
    EXPECT_EQ(noMeridiano.este, 500000.0);
    EXPECT_EQ(p.Convergencia(-23.5, -45), 0.0);
    EXPECT_EQ(p.Convergencia(3.0, -45), 0.0);
    EXPECT_EQ(p.Direta(0, -47).norte, 10000000.0); // the equator counts as south
    EXPECT_EQ(p.Inversa(500000, 0).latitude, 0.0);
    const double norte100km = p.Inversa(500000, 100000).latitude;
    EXPECT_GT(norte100km, 0.9);
    EXPECT_LT(norte100km, 0.91); // about 0°54' N
    // Grid north lies east of true north west of the meridian in the south, west of it in the
    // north.
    EXPECT_GT(p.Convergencia(-10, -47), 0);
    EXPECT_LT(p.Convergencia(-10, -43), 0);
    EXPECT_LT(p.Convergencia(4, -47), 0);
    EXPECT_GT(p.Convergencia(4, -43), 0);
}

TEST(GeoUtm, RotinasDeTextoIdaEVolta)
{
    const Elipsoide el = ElipsoideSirgas2000;
    // 3° west of λ0 = −45° at −15°: forward and back through the texts within 0.00001".
    const QString utm = GeograficaParaUtm(el.a, el.b, FatorEscalaUtm, -45, -48.0, -15.0);
    ASSERT_EQ(utm.size(), 15 + 1 + 7 + 1 + 18); // N has seven digits
    EXPECT_EQ(utm[15], u' ');
    const double este = StrParaReal(utm.mid(0, 15));
    const double norte = StrParaReal(utm.mid(15, 15));
    const QString geo = UtmParaGeografica(el.a, el.b, FatorEscalaUtm, -45, este, norte);
    ASSERT_EQ(geo.size(), 31);
    EXPECT_NEAR(GmsParaGraus(geo.mid(0, 15)), -15.0, 0.00001 / 3600);
    EXPECT_NEAR(GmsParaGraus(geo.mid(16, 15)), -48.0, 0.00001 / 3600);
    EXPECT_EQ(geo.mid(0, 16), "  -15.000000000 ");
    EXPECT_EQ(geo.mid(16), "  -48.000000000");

    // Mode 1 takes N and E and agrees with mode 0 at the same point.
    EXPECT_NEAR(ConvergenciaMeridiana(1, el.a, el.b, FatorEscalaUtm, -45, norte, este),
        ConvergenciaMeridiana(0, el.a, el.b, FatorEscalaUtm, -45, -15.0, -48.0), 1e-9);
}

TEST(GeoUtm, DatumEMeridianoDoProjeto)
{
    EXPECT_EQ(NomeDatum(0), "SIRGAS2000");
    EXPECT_EQ(NomeDatum(-1), "SAD69");
    EXPECT_EQ(ElipsoideDoDatum(1).a, 6378160.0);
    const struct {
        const char* texto;
        double valor;
        int inteiro;
    } casos[] = {
        {"45° W", -45, -45},
        {"33° W", -33, -33},
        {"", 0, 0},
        {"44.5° W", -44.5, -44},
        {"43.5° W", -43.5, -44},
        {"15° E", 15, 15},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ValorMeridianoCentral(QString::fromUtf8(c.texto)), c.valor) << c.texto;
        EXPECT_EQ(MeridianoCentral(QString::fromUtf8(c.texto)), c.inteiro) << c.texto;
    }
    EXPECT_EQ(MeridianosCentrais().size(), 8);

    const ProjetoGeodesico projeto {0, QStringLiteral("45° W")};
    const EsteNorte en = GeoParaUtm(projeto, -15.3, -48.0);
    const ProjecaoUtm exata(ElipsoideSirgas2000, FatorEscalaUtm, -45);
    const PontoUtm ref = exata.Direta(-15.5, -48.0);
    EXPECT_NEAR(en.este, ref.este, 1e-6);
    EXPECT_NEAR(en.norte, ref.norte, 1e-6);
    const LatitudeLongitude ll = UtmParaGeo(projeto, ref.este, ref.norte);
    EXPECT_EQ(ll.latitude, "15°30'00.00000\" S");
    EXPECT_EQ(ll.longitude, "48°00'00.00000\" W");
}

TEST(GeoUtm, FatorDeEscalaDoPonto)
{
    const double rad = M_PI / 180;
    const struct {
        double lat, lon, k;
    } casos[] = {
        {-20, -45, 0.9996},
        {0, -42, 0.9996 / std::cos(3 * rad)},
        {-60, -48, 0.9996 / std::sqrt(1 - std::pow(0.5 * std::sin(3 * rad), 2))},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(FatorEscalaPonto(c.lat, c.lon, -45), c.k, 1e-15) << c.lat << " " << c.lon;
}
