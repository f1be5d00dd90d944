/*
 * Checks the plane geometry routines on small figures and at UTM-sized coordinates. It covers
 * segment intersection against strict crossing, and point-in-polygon where the caller decides what
 * a boundary point returns. It compares the band index PoligonoIndexado with the plain routine on
 * random probes. It also covers the incentre, bounding rectangle and centroid, a vertex point
 * index with a millimetre tolerance, and coordinate parsing against StrParaReal. The random tests
 * use fixed seeds, so any failure repeats.
 */
#include "common/erros.h"
#include "common/formatacao.h"
#include "geodesy/angulos.h"
#include "geodesy/geometria_plana.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{

PontosPlanos quadrado(double e, double n, double lado)
{
    return {{e, n}, {e + lado, n}, {e + lado, n + lado}, {e, n + lado}};
}

} // namespace

TEST(GeoGeometriaPlana, IntersecaoDeSegmentos)
{
    struct Caso {
        const char* nome;
        PontoPlano p1, p2, p3, p4;
        std::optional<PontoPlano> esperado;
        bool cruzam;
    };
    // IntersecaoSegmentos also returns the touch point of a T, but nothing for shared endpoints,
    // endpoints 0.05 mm apart, or parallel or overlapping collinear segments. SegmentosCruzam is
    // true only when both segments cross in their interiors.
    const Caso casos[] = {
        {"cruzam nos meios", {0, 0}, {10, 10}, {0, 10}, {10, 0}, PontoPlano {5, 5}, true},
        {"extremo comum", {0, 0}, {10, 0}, {10, 0}, {10, 10}, std::nullopt, false},
        {"extremo comum a 0,05 mm", {0, 0}, {10, 0}, {10.00005, 0}, {20, 10}, std::nullopt, false},
        {"paralelos", {0, 0}, {10, 0}, {0, 1}, {10, 1}, std::nullopt, false},
        {"colineares sobrepostos", {0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt, false},
        {"em T", {0, 0}, {10, 0}, {5, 0}, {5, 10}, PontoPlano {5, 0}, false},
        {"em T invertido", {5, -10}, {5, 10}, {0, 10}, {5, 0}, PontoPlano {5, 0}, false},
        {"não se encontram", {0, 0}, {10, 0}, {20, -5}, {20, 5}, std::nullopt, false},
        {"em coordenadas UTM", {500000, 8000000}, {500100, 8000100}, {500000, 8000100}, {500100, 8000000},
            PontoPlano {500050, 8000050}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = IntersecaoSegmentos(c.p1, c.p2, c.p3, c.p4);
        // ASSERT ends the case before the optional is dereferenced when presence differs; the two
        // calls below check that swapping the segments changes nothing.
        ASSERT_EQ(r.has_value(), c.esperado.has_value());
        if (r) {
            EXPECT_NEAR(r->este, c.esperado->este, 1e-6);
            EXPECT_NEAR(r->norte, c.esperado->norte, 1e-6);
        }
        EXPECT_EQ(SegmentosCruzam(c.p1, c.p2, c.p3, c.p4), c.cruzam);
        EXPECT_EQ(SegmentosCruzam(c.p3, c.p4, c.p1, c.p2), c.cruzam);
    }
}

// On a vertex or any side, whatever its direction, the caller's value; the ring may repeat its
// first point.
TEST(GeoGeometriaPlana, PontoNoPoligonoComFronteiraExata)
{
    // A pentagon with a sloping roof up to (5, 15); fechado repeats the first point so both ring
    // forms are checked.
    const PontosPlanos anel = {{0, 0}, {10, 0}, {10, 10}, {5, 15}, {0, 10}};
    PontosPlanos fechado = anel;
    fechado.push_back(anel[0]);
    struct Caso {
        const char* nome;
        PontoPlano p;
        int esperado; // 1 inside, 0 outside, −1 on the boundary
    };
    const Caso casos[] = {
        {"dentro", {5, 5}, 1},
        {"fora a leste", {11, 5}, 0},
        {"fora acima", {5, 16}, 0},
        {"fora na altura de um vértice", {-1, 10}, 0},
        {"vértice", {10, 10}, -1},
        {"a 0,5 mm de um vértice", {10.0005, 10.0005}, -1},
        {"lado inclinado", {7.5, 12.5}, -1},
        {"lado horizontal de baixo", {5, 0}, -1},
        {"lado vertical", {0, 5}, -1},
    };
    const PoligonoIndexado indexado(anel);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const bool b : {true, false}) {
            // On the boundary the answer is the flag b itself; elsewhere it is inside or not,
            // whatever b is.
            const bool esperado = c.esperado < 0 ? b : c.esperado == 1;
            EXPECT_EQ(PontoNoPoligono(anel, c.p, b), esperado);
            EXPECT_EQ(PontoNoPoligono(fechado, c.p, b), esperado);
            EXPECT_EQ(indexado.contem(c.p, b), esperado);
        }
        EXPECT_EQ(PontoNaFronteira(c.p, anel), c.esperado < 0);
        EXPECT_EQ(indexado.naFronteira(c.p), c.esperado < 0);
    }
    // A top side running east-west: a vertex standing on it is on the boundary.
    const PontosPlanos pai = quadrado(0, 0, 100);
    // (40, 100) lies on the top side, so the result follows the flag.
    EXPECT_TRUE(PontoNoPoligono(pai, {40, 100}, true));
    EXPECT_FALSE(PontoNoPoligono(pai, {40, 100}, false));
    // A side due north.
    EXPECT_TRUE(PontoNaFronteira({0, 30}, pai));
    EXPECT_TRUE(PontoNaFronteira({100, 30}, pai));
    EXPECT_FALSE(PontoNaFronteira({50, 50}, pai));
}

// The band index answers as the plain routine on a ragged star of 800 vertices.
TEST(GeoGeometriaPlana, IndiceConcordaComARotinaSimples)
{
    std::mt19937 gerador(7);
    // Radii between 300 and 1000 make a ragged star around a UTM-sized centre, and probes within
    // ±1100 fall both inside and outside it.
    std::uniform_real_distribution<double> raio(300, 1000), u(-1100, 1100);
    PontosPlanos anel;
    for (int i = 0; i < 800; ++i) {
        const double a = 2 * 3.141592653589793 * i / 800;
        const double r = raio(gerador);
        anel.push_back({600000 + r * std::cos(a), 7500000 + r * std::sin(a)});
    }
    const PoligonoIndexado indexado(anel);
    std::vector<PontoPlano> sondas;
    for (int i = 0; i < 3000; ++i)
        sondas.push_back({600000 + u(gerador), 7500000 + u(gerador)});
    // Every seventh vertex and the midpoint of its following side are added so that the boundary
    // rule is compared too.
    for (std::size_t i = 0; i < anel.size(); i += 7) {
        sondas.push_back(anel[i]);
        const PontoPlano& b = anel[(i + 1) % anel.size()];
        sondas.push_back({(anel[i].este + b.este) / 2, (anel[i].norte + b.norte) / 2});
    }
    for (const PontoPlano& p : sondas)
        for (const bool b : {true, false})
            ASSERT_EQ(indexado.contem(p, b), PontoNoPoligono(anel, p, b)) << p.este << " " << p.norte;
}

TEST(GeoGeometriaPlana, CentrosEIncentro)
{
    // For the 3-4-5 right triangle the inradius is (3 + 4 − 5) / 2 = 1, so the incentre is (1, 1).
    const PontoPlano i = IncentroTriangulo({0, 0}, {4, 0}, {0, 3});
    EXPECT_NEAR(i.este, 1, 1e-12);
    EXPECT_NEAR(i.norte, 1, 1e-12);

    const PontosPlanos l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const Retangulo r = RetanguloEnvolvente(l);
    EXPECT_EQ(r.minimo.este, 0);
    EXPECT_EQ(r.maximo.norte, 20);
    const PontoPlano centro = CentroRetangulo(l);
    EXPECT_EQ(centro.este, 10);
    EXPECT_EQ(centro.norte, 10);
    // The L: a 20×10 strip (centroid 10, 5) and a 10×10 square (5, 15), areas 200 and 100.
    const PontoPlano c = CentroidePoligono(l);
    EXPECT_NEAR(c.este, 25.0 / 3, 1e-9);
    EXPECT_NEAR(c.norte, 25.0 / 3, 1e-9);
    // Shifting by large offsets must shift the centroid alike within 1e-6, so the routine has to
    // keep precision at real coordinates.
    PontosPlanos deslocado;
    for (const PontoPlano& p : l)
        deslocado.push_back({p.este + 712345.678, p.norte + 9123456.789});
    const PontoPlano cd = CentroidePoligono(deslocado);
    EXPECT_NEAR(cd.este, 712345.678 + 25.0 / 3, 1e-6);
    EXPECT_NEAR(cd.norte, 9123456.789 + 25.0 / 3, 1e-6);
    // All points on a line: the rectangle's centre.
    const PontoPlano degenerado = CentroidePoligono({{0, 0}, {10, 10}, {4, 4}});
    // The box runs from 0 to 10 on both axes, hence (5, 5).
    EXPECT_EQ(degenerado.este, 5);
    EXPECT_EQ(degenerado.norte, 5);
}

// The point index finds the point within 1 mm in each axis, the nearest of several.
TEST(GeoGeometriaPlana, IndiceDePontosDeVertice)
{
    IndicePontos indice;
    tPto a, b;
    a.Nome = QStringLiteral("A");
    b.Nome = QStringLiteral("B");
    // B lies 1.5 mm east of A, so queries between them are decided by distance.
    indice.insere({500000.000, 8000000.000}, a);
    indice.insere({500000.0015, 8000000.000}, b);
    // The query is 0.5 mm and 0.9 mm off A, within 1 mm, while B is 2 mm away east, so A wins.
    EXPECT_EQ(indice.nomeEm(499999.9995, 7999999.9991), "A");
    // The query is exactly 1 mm from A but 0.5 mm from B, so the nearer one, B, wins.
    EXPECT_EQ(indice.nomeEm(500000.001, 8000000), "B");
    // The query is 1.1 mm east of B and 2.6 mm from A, so no name is found.
    EXPECT_EQ(indice.nomeEm(500000.0026, 8000000), "");
    EXPECT_EQ(indice.pontoEm(499999.998, 8000000), nullptr);
    tPto c;
    c.Nome = QStringLiteral("C");
    c.Este = 600000.25L;
    c.Norte = 7000000.5L;
    // Long double coordinates passed through the tPontos constructor are found too, 0.5 mm off in
    // each axis.
    EXPECT_EQ(IndicePontos(tPontos {c}).nomeEm(600000.2505, 7000000.4995), "C");
}

// Coordinates read as StrParaReal reads them, whichever path the text takes.
TEST(GeoGeometriaPlana, LeituraDeCoordenadas)
{
    for (const char* t : {"500000.125", "-1.5E-3", "8000000", " 12 ", "+3", "0.1", "7999999.99999999"})
        EXPECT_EQ(LeCoordenada(QString::fromUtf8(t)), StrParaReal(QString::fromUtf8(t))) << t;
    std::mt19937 gerador(11);
    std::uniform_real_distribution<double> u(100000, 9999999);
    for (int i = 0; i < 2000; ++i) {
        // Random values in UTM range written by TextoGeral give 2000 more texts.
        const QString t = TextoGeral(u(gerador));
        ASSERT_EQ(LeCoordenada(t), StrParaReal(t)) << t.toStdString();
    }
    // Empty text, a letter O among digits, infinity, NaN, overflow and malformed signs or points
    // must all throw ErroConversao.
    for (const char* t : {"", "1O", "inf", "nan", "1e999", "1.2.3", "--1"})
        EXPECT_THROW(LeCoordenada(QString::fromUtf8(t)), ErroConversao) << t;
}
