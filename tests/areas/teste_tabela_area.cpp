/*
 * Builds an area's vertex table from a polyline and checks each stage. The stages are filtering
 * degenerate sides, orientation by the northernmost vertex, starting at a vertex, reversal and
 * azimuth text. The full table is computed in SIRGAS2000 at 45° W and checked against
 * GeographicLib's projection and against a fixture computed separately. Further tests cover short
 * polylines, area precision over 1,000 vertices, conversion errors and absent neighbours.
 * MontaPlanilha takes the vertices, whether the area is the general perimeter, the options, the
 * perimeter's orientation text, the projection and the number of decimals. It then fills the rows,
 * area, perimeter and orientation.
 */
#include "areas/tabela_area.h"
#include "common/erros.h"
#include "geodesy/angulos.h"
#include "geodesy/datum.h"
#include "geodesy/texto_angulo.h"
#include "geodesy/utm.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// A vertex gets a named point only when a name is given. Otherwise Ponto stays empty and the
// filter treats the vertex as unnamed.
VerticePolilinha v(double e, double n, const QString& ponto = {})
{
    VerticePolilinha r {e, n, std::nullopt};
    if (!ponto.isEmpty()) {
        tPto p;
        p.Nome = ponto;
        p.Este = e;
        p.Norte = n;
        r.Ponto = p;
    }
    return r;
}

QStringList coluna(const tLinhasPlanilha& linhas, TextoCompacto tLinhaPlanilha::*campo)
{
    QStringList r;
    for (const tLinhaPlanilha& l : linhas)
        r.append(l.*campo);
    return r;
}

// Runs the degenerate-side filter on the rows and point index exactly as the table builder derives
// them from the vertices.
tLinhasPlanilha filtra(const tVerticesPolilinha& vs)
{
    return FiltraLinhasPlanilha(LinhasDosVertices(vs), PontosDosVertices(vs));
}

const ProjetoGeodesico Sirgas45 {0, QStringLiteral("45° W")};

} // namespace

// Sides under 1 mm go; between 1 mm and 1 cm the vertex carrying a named point stays, and the
// row numbers follow the rows that stay.
TEST(GeoTabelaArea, FiltroDeLadosDegenerados)
{
    struct Caso {
        const char* nome;
        tVerticesPolilinha vertices;
        QStringList estes;
    };
    // Each case lists the calculated east of the surviving rows. At 0.5 mm the first vertex goes
    // regardless of names. At 5 mm the second goes only when the first carries a point. The
    // repeated closing vertex of a closed polyline is dropped, and a single vertex leaves no rows.
    const Caso casos[] = {
        {"0,5 mm: o primeiro sai", {v(0, 0), v(0.0005, 0), v(100, 0), v(100, 100)}, {"0.0005", "100", "100"}},
        {"5 mm com ponto no primeiro: o segundo sai", {v(0, 0, "A"), v(0.005, 0), v(100, 0), v(100, 100)},
            {"0", "100", "100"}},
        {"5 mm sem ponto no primeiro: o primeiro sai", {v(0, 0), v(0.005, 0), v(100, 0), v(100, 100)},
            {"0.005", "100", "100"}},
        {"5 mm com ponto só no segundo", {v(0, 0), v(0.005, 0, "B"), v(100, 0), v(100, 100)}, {"0.005", "100", "100"}},
        {"1 cm ou mais fica", {v(0, 0), v(0.0101, 0), v(100, 0), v(100, 100)}, {"0", "0.0101", "100", "100"}},
        {"último vértice repetido da polilinha fechada", {v(0, 0), v(100, 0), v(100, 100), v(0, 0)},
            {"0", "100", "100"}},
        {"último a 5 mm do primeiro, com ponto: o primeiro sai",
            {v(0, 0), v(100, 0), v(100, 100), v(0.003, 0.004, "Z")}, {"100", "100", "0.003"}},
        {"um vértice só", {v(5, 5)}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const tLinhasPlanilha r = filtra(c.vertices);
        EXPECT_EQ(coluna(r, &tLinhaPlanilha::EsteCalculo), c.estes);
        QStringList seq;
        for (int i = 1; i <= r.size(); ++i)
            seq.append(QString::number(i));
        // Sequence numbers are rewritten 1..n after removals, so they never skip the dropped rows.
        EXPECT_EQ(coluna(r, &tLinhaPlanilha::Sequencia), seq);
    }
}

// The diamond (0,−10), (10,0), (0,10), (−10,0) runs counter-clockwise: at its northernmost vertex
// (row 2) the side from the previous row arrives at azimuth 135 and the next leaves at 225.
TEST(GeoTabelaArea, SentidoPeloVerticeMaisAoNorte)
{
    const tLinhasPlanilha losango = LinhasDosVertices({v(0, -10), v(10, 0), v(0, 10), v(-10, 0)});
    // The index is zero-based: row 2 is the vertex (0,10).
    EXPECT_EQ(VerticeMaisAoNorte(losango), 2);
    EXPECT_DOUBLE_EQ(Azimute(0, 10, 10, 0), 135);
    EXPECT_DOUBLE_EQ(Azimute(0, 10, -10, 0), 225);
    EXPECT_FALSE(SentidoHorario(losango));
    const tLinhasPlanilha invertido = InverteSentido(losango);
    EXPECT_TRUE(SentidoHorario(invertido));
    EXPECT_EQ(coluna(invertido, &tLinhaPlanilha::EsteCalculo), QStringList({"0", "-10", "0", "10"}));
    EXPECT_EQ(coluna(invertido, &tLinhaPlanilha::Sequencia), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(SentidoHorario(LinhasDosVertices({v(0, 10), v(10, 0), v(0, -10), v(-10, 0)})));
    // A two-vertex ring has no turn and is never reported as clockwise.
    EXPECT_FALSE(SentidoHorario(LinhasDosVertices({v(0, 0), v(1, 1)})));
}

TEST(GeoTabelaArea, VerticeMaisAoNorteEInicio)
{
    EXPECT_EQ(VerticeMaisAoNorte({}), -1);
    const tLinhasPlanilha linhas = LinhasDosVertices({v(0, 0), v(5, 10), v(9, 10), v(9, 0)});
    EXPECT_EQ(VerticeMaisAoNorte(linhas), 1); // the first of equal northings
    // Rotates the rows so that row 2 comes first, giving easts 9, 9, 0, 5, and renumbers them from
    // 1.
    const tLinhasPlanilha r = IniciaNoVertice(linhas, 2);
    EXPECT_EQ(coluna(r, &tLinhaPlanilha::EsteCalculo), QStringList({"9", "9", "0", "5"}));
    EXPECT_EQ(coluna(r, &tLinhaPlanilha::Sequencia), QStringList({"1", "2", "3", "4"}));
}

// Reversed, each side keeps its boundary and neighbour: the side A→B becomes B→A, which starts
// at the row of B.
TEST(GeoTabelaArea, InverteSentidoLevaOsCamposDoLado)
{
    // The square 0,0 → 0,10 → 10,10 → 10,0 runs clockwise. Each row's side fields are labelled
    // with the side that leaves it.
    tLinhasPlanilha linhas = LinhasDosVertices({v(0, 0), v(0, 10), v(10, 10), v(10, 0)});
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        linhas[i].Vertice = QStringLiteral("V%1").arg(i);
        linhas[i].Confrontante = QStringLiteral("lado V%1-V%2").arg(i).arg((i + 1) % 4);
        linhas[i].TipoDivisa = linhas[i].HandleDivisa = linhas[i].Confrontante;
    }
    const tLinhasPlanilha r = InverteSentido(linhas);
    EXPECT_EQ(coluna(r, &tLinhaPlanilha::Vertice), QStringList({"V0", "V3", "V2", "V1"}));
    const QStringList lados = {"lado V3-V0", "lado V2-V3", "lado V1-V2", "lado V0-V1"};
    EXPECT_EQ(coluna(r, &tLinhaPlanilha::Confrontante), lados);
    EXPECT_EQ(coluna(r, &tLinhaPlanilha::TipoDivisa), lados);
    EXPECT_EQ(coluna(r, &tLinhaPlanilha::HandleDivisa), lados);
    // Reversing twice gives back the same rows, fields included.
    EXPECT_EQ(InverteSentido(r), linhas);
}

// The text is degrees with minutes and seconds packed after the point. 359.99 is 359°59'24", hence
// "359.5924". 359.99999 rounds up to a full turn and is written as 0.0000.
TEST(GeoTabelaArea, TextoDoAzimuteNuncaE360)
{
    EXPECT_EQ(TextoAzimute(359.99999), "0.0000");
    EXPECT_EQ(TextoAzimute(359.99), "359.5924");
    EXPECT_EQ(TextoAzimute(0), "0.0000");
    EXPECT_EQ(TextoAzimute(90), "90.0000");
}

// A 100 m square on the central meridian, SIRGAS2000 at 45° W.
TEST(GeoTabelaArea, QuadradoDeCemMetrosNoMeridianoCentral)
{
    tPto marco;
    marco.Nome = QStringLiteral("ABCM0001");
    marco.Cota = 812.3456L;
    marco.SigmaNorte = QStringLiteral("0.012");
    marco.SigmaEste = QStringLiteral("0.011");
    marco.SigmaCota = QStringLiteral("0.020");
    marco.Metodo = QStringLiteral("LG1");
    marco.NomeOriginal = QStringLiteral("P1");
    // Five vertices close the square on the first. The repeat is dropped, leaving four rows.
    tVerticesPolilinha vs
        = {v(500000, 8000000), v(500000, 8000100), v(500100, 8000100), v(500100, 8000000), v(500000, 8000000)};
    vs[0].Ponto = marco;
    tArea area;
    area.Tipo = PerimetroGeral;
    // A stale row is placed in the area to show that MontaPlanilha rebuilds the rows rather than
    // keeping old side fields.
    area.Linhas = {tLinhaPlanilha()};
    area.Linhas[0].Confrontante = QStringLiteral("antigo");
    MontaPlanilha(area, vs, true, {}, {}, Sirgas45, 3);

    // 100 m × 100 m gives 10000.000 m² and a 400.000 m perimeter at 3 decimals.
    EXPECT_EQ(area.Area, "10000.000");
    EXPECT_EQ(area.Perimetro, "400.000");
    EXPECT_EQ(area.Sentido, "Horário");
    ASSERT_EQ(area.Linhas.size(), 4);
    EXPECT_EQ(
        coluna(area.Linhas, &tLinhaPlanilha::Azimute), QStringList({"0.0000", "90.0000", "180.0000", "270.0000"}));
    EXPECT_EQ(coluna(area.Linhas, &tLinhaPlanilha::Distancia), QStringList(4, "100.000"));
    EXPECT_EQ(coluna(area.Linhas, &tLinhaPlanilha::Este),
        QStringList({"500000.000", "500000.000", "500100.000", "500100.000"}));
    EXPECT_EQ(area.Linhas[0].Norte, "8000000.000");
    // On the central meridian (E = 500000) the scale factor is the UTM k0 of 0.9996. At 100 m off
    // it, the change is below the eight shown decimals.
    EXPECT_EQ(area.Linhas[0].FatorEscala, "0.99960000");
    EXPECT_EQ(area.Linhas[2].FatorEscala, "0.99960000"); // 100 m off the meridian: 1.2e-10
    EXPECT_TRUE(area.Linhas[0].Confrontante.isEmpty());

    const tLinhaPlanilha& l0 = area.Linhas[0];
    EXPECT_EQ(l0.Vertice, "ABCM0001");
    // 812.3456 is rounded to the 3 decimals requested, giving 812.346.
    EXPECT_EQ(l0.Altitude, "812.346");
    EXPECT_EQ(l0.RmsLatitude, "0.012");
    EXPECT_EQ(l0.RmsLongitude, "0.011");
    EXPECT_EQ(l0.RmsAltitude, "0.020");
    EXPECT_EQ(l0.Metodo, "LG1");
    EXPECT_EQ(l0.NomeOriginal, "P1");
    const tLinhaPlanilha& l1 = area.Linhas[1];
    // Rows without a named point get an empty name and method, and zero altitude and sigmas.
    EXPECT_TRUE(l1.Vertice.isEmpty());
    EXPECT_TRUE(l1.Metodo.isEmpty());
    EXPECT_EQ(l1.Altitude, "0.000");
    EXPECT_EQ(l1.RmsLatitude, "0.000");
    EXPECT_EQ(l1.RmsAltitude, "0.000");

    // Geographic coordinates against GeographicLib's exact projection.
    const GeographicLib::TransverseMercator tm(
        ElipsoideSirgas2000.a, (ElipsoideSirgas2000.a - ElipsoideSirgas2000.b) / ElipsoideSirgas2000.a, 0.9996);
    for (const tLinhaPlanilha& l : area.Linhas) {
        double lat, lon;
        tm.Reverse(-45, StrParaReal(l.EsteCalculo) - FalsoEste, StrParaReal(l.NorteCalculo) - FalsoNorte, lat, lon);
        EXPECT_TRUE(l.Latitude.endsWith(" S")) << l.Latitude.toStdString();
        EXPECT_TRUE(l.Longitude.endsWith(" W")) << l.Longitude.toStdString();
        // The table's DMS text is parsed back to degrees and must match the exact projection
        // within 0.0001 arc second.
        const double latTabela = GmsParaGraus(TextoParaGms(l.Latitude, 1, static_cast<int>(l.Latitude.size())));
        const double lonTabela = GmsParaGraus(TextoParaGms(l.Longitude, 1, static_cast<int>(l.Longitude.size())));
        EXPECT_NEAR(latTabela, lat, 0.0001 / 3600);
        EXPECT_NEAR(lonTabela, lon, 0.0001 / 3600);
    }

    // Convergence zero on the meridian, and against the exact value 100 m east of it.
    const QList<double> gama = ConvergenciasPlanilha(area.Linhas, Sirgas45);
    ASSERT_EQ(gama.size(), 4);
    EXPECT_NEAR(gama[0], 0, 1e-12);
    double lat, lon, gamaExata, k;
    tm.Reverse(-45, 100, 8000100 - FalsoNorte, lat, lon, gamaExata, k);
    EXPECT_NEAR(gama[2], gamaExata, 0.001 / 3600);
    EXPECT_NE(gama[2], 0);

    const RotulosPlanilha r = TextosRotulosPlanilha(area, true, 3);
    EXPECT_EQ(r.nome, "Perímetro Geral");
    EXPECT_EQ(r.area, "Área= 10000.000m2");
    EXPECT_EQ(r.perimetro, "Perímetro= 400.000m");
    EXPECT_EQ(r.sentido, "Sentido=Horário");
}

// A whole property two degrees west of its meridian, drawn counter-clockwise with a vertex 5 mm
// after the first: the short side goes, the table starts at the north and turns clockwise; every
// column as the surveyor reads it.
TEST(GeoTabelaArea, ImovelInteiroForaDoMeridiano)
{
    // Builds a named point with altitude, sigmas and method. Its coordinates come from the vertex
    // it is attached to.
    const auto ponto
        = [](const char* nome, long double cota, const char* sn, const char* se, const char* sc, const char* metodo) {
              tPto p;
              p.Nome = QString::fromUtf8(nome);
              p.Cota = cota;
              p.SigmaNorte = QString::fromUtf8(sn);
              p.SigmaEste = QString::fromUtf8(se);
              p.SigmaCota = QString::fromUtf8(sc);
              p.Metodo = QString::fromUtf8(metodo);
              return p;
          };
    // The second vertex is 5 mm east of the first, which carries a point, so the second is
    // dropped. The last repeats the first and is dropped too. The table starts at ABC-M-0001, the
    // northernmost at 7456789.012.
    tVerticesPolilinha vs = {v(301234.567, 7456789.012), v(301234.572, 7456789.012), v(300800.125, 7456000.75),
        v(301500, 7455500), v(302001.25, 7456100.5), v(301234.567, 7456789.012)};
    vs[0].Ponto = ponto("ABC-M-0001", 812.345L, "0.012", "0.011", "0.025", "LG1");
    vs[2].Ponto = ponto("ABC-M-0003", 801, "", "", "", "LG3");
    vs[4].Ponto = ponto("ABC-P-0002", 790.1L, "0.020", "0.021", "0.040", "LT2");
    tArea area;
    // With options {true, true} the perimeter starts at the north and is turned clockwise, as the
    // orientation-rule cases below show.
    MontaPlanilha(area, vs, true, {true, true}, {}, Sirgas45, 3);

    QStringList linhas;
    for (const tLinhaPlanilha& l : area.Linhas)
        linhas.append(
            QStringList({l.Sequencia, l.Vertice, l.Este, l.Norte, l.Azimute, l.Distancia, l.Latitude, l.Longitude,
                            l.Altitude, l.FatorEscala, l.RmsLatitude, l.RmsLongitude, l.RmsAltitude, l.Metodo})
                .join(u'|'));
    // Expected rows, fields joined by "|". ABC-M-0003 had empty sigmas, which come out as 0.000.
    // Every scale factor exceeds 1 because the vertices lie about 200 km from the meridian.
    EXPECT_EQ(linhas,
        QStringList({"1|ABC-M-0001|301234.567|7456789.012|131.5530|1030.462|22°59'07.23523\" S|46°56'20.60198\" "
                     "W|812.345|1.00008532|0.012|0.011|0.025|LG1",
            "2|ABC-P-0002|302001.250|7456100.500|219.5109|782.210|22°59'29.94197\" S|46°55'54.00642\" "
            "W|790.100|1.00008158|0.020|0.021|0.040|LT2",
            "3||301500.000|7455500.000|305.3459|860.567|22°59'49.24439\" S|46°56'11.88177\" "
            "W|0.000|1.00008402|0.000|0.000|0.000|",
            "4|ABC-M-0003|300800.125|7456000.750|28.5139|900.054|22°59'32.66817\" S|46°56'36.21944\" "
            "W|801.000|1.00008744|0.000|0.000|0.000|LG3"}));
    EXPECT_EQ(area.Area, "787370.740");
    EXPECT_EQ(area.Perimetro, "3573.292");
    EXPECT_EQ(area.Sentido, "Horário");
}

// A property of forty-odd vertices east of its meridian, drawn counter-clockwise, with a vertex
// 5 mm after a named point, one 0.5 mm after another, one 5 mm before an unnamed vertex, a vertex
// halfway along a side, sides due north and due west and one a hair east of south: every column
// against the table a second implementation in Python computed (the fixture's script).
TEST(GeoTabelaArea, ImovelDoModeloIndependente)
{
    // The fixture has [section] headings and # comment lines. Its vertices, expected table and
    // area totals are read into a map by section name.
    QFile arquivo(QStringLiteral(KELDARA_FIXTURES "/areas/tabela_area_imovel.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QStringList> secoes;
    QString secao;
    for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'['))
            secao = linha.mid(1, linha.size() - 2);
        else
            secoes[secao].append(linha);
    }
    // A "-" in the fixture stands for an empty field.
    const auto texto = [](const QString& t) { return t == u'-' ? QString() : t; };
    tVerticesPolilinha vs;
    for (const QString& linha : secoes.value(QStringLiteral("vertices"))) {
        const QStringList c = linha.split(u' ');
        vs.append(v(c[0].toDouble(), c[1].toDouble()));
        // Vertex lines with fewer than nine fields carry no named point.
        if (c.size() < 9)
            continue;
        tPto p;
        p.Nome = c[2];
        p.Cota = c[3].toDouble();
        p.SigmaNorte = texto(c[4]);
        p.SigmaEste = texto(c[5]);
        p.SigmaCota = texto(c[6]);
        p.Metodo = texto(c[7]);
        p.NomeOriginal = texto(c[8]);
        vs.last().Ponto = p;
    }
    ASSERT_GT(vs.size(), 40);
    tArea area;
    area.Tipo = PerimetroGeral;
    MontaPlanilha(area, vs, true, {true, true}, {}, Sirgas45, 3);
    QStringList linhas;
    for (const tLinhaPlanilha& l : area.Linhas)
        linhas.append(QStringList(
            {l.Sequencia, l.Vertice, l.Este, l.Norte, l.Azimute, l.Distancia, l.Latitude, l.Longitude, l.Altitude,
                l.FatorEscala, l.RmsLatitude, l.RmsLongitude, l.RmsAltitude, l.Metodo, l.NomeOriginal})
                          .join(u'|'));
    const QStringList esperadas = secoes.value(QStringLiteral("tabela"));
    EXPECT_EQ(linhas.size(), esperadas.size());
    // Compares row by row up to the shorter list, so a size mismatch still reports which rows
    // differ.
    for (qsizetype i = 0; i < std::min(linhas.size(), esperadas.size()); ++i)
        EXPECT_EQ(linhas[i], esperadas[i]);
    EXPECT_EQ(QStringList({area.Area, area.Perimetro, area.Sentido}), secoes.value(QStringLiteral("area")));
}

// The orientation rule: the general perimeter turns clockwise on request, other areas follow it;
// the north start comes first.
TEST(GeoTabelaArea, InicioAoNorteESentidoDaRegra)
{
    // The square 0,0 → 10,0 → 10,10 → 0,10 runs counter-clockwise.
    const tVerticesPolilinha antiHorario = {v(0, 0), v(10, 0), v(10, 10), v(0, 10)};
    struct Caso {
        bool perimetro;
        OpcoesPlanilha opcoes;
        const char* sentidoPerimetro;
        const char* sentido;
        QStringList estes;
    };
    // The first option starts at the northernmost vertex and the second turns the general
    // perimeter clockwise. Any other area ignores the second option and takes the perimeter's
    // orientation text. The north start is applied before turning, which is why {true, true} gives
    // 10, 10, 0, 0.
    const Caso casos[] = {
        {true, {false, false}, "", "Anti-horário", {"0", "10", "10", "0"}},
        {true, {false, true}, "", "Horário", {"0", "0", "10", "10"}},
        {true, {true, true}, "", "Horário", {"10", "10", "0", "0"}},
        {false, {true, false}, "Horário", "Horário", {"10", "10", "0", "0"}},
        {false, {false, false}, "Anti-horário", "Anti-horário", {"0", "10", "10", "0"}},
    };
    for (const Caso& c : casos) {
        tArea a;
        MontaPlanilha(a, antiHorario, c.perimetro, c.opcoes, QString::fromUtf8(c.sentidoPerimetro), Sirgas45, 3);
        EXPECT_EQ(a.Sentido, QString::fromUtf8(c.sentido));
        EXPECT_EQ(coluna(a.Linhas, &tLinhaPlanilha::EsteCalculo), c.estes) << c.sentido;
    }
}

// Polylines that leave fewer than three vertices still get a table: no area, the perimeter of
// what is left, and an orientation by the rule (a ring of two vertices does not run clockwise).
TEST(GeoTabelaArea, PoucosVertices)
{
    struct Caso {
        const char* nome;
        tVerticesPolilinha vertices;
        bool sempreHorario;
        int linhas;
        const char* perimetro;
        const char* sentido;
    };
    // Three points within 0.4 mm collapse to no rows, and their orientation comes from the rule
    // alone. Two vertices 30 m east and 40 m north apart give a 50 m side counted both ways, a
    // perimeter of 100.000.
    const Caso casos[] = {
        {"um vértice", {v(500000, 8000000)}, false, 0, "0.000", "Anti-horário"},
        {"três vezes o mesmo ponto", {v(500000, 8000000), v(500000, 8000000), v(500000.0004, 8000000)}, true, 0,
            "0.000", "Horário"},
        {"dois vértices", {v(500000, 8000000), v(500030, 8000040)}, false, 2, "100.000", "Anti-horário"},
        {"dois vértices, perímetro horário", {v(500000, 8000000), v(500030, 8000040), v(500000, 8000000)}, true, 2,
            "100.000", "Horário"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tArea a;
        MontaPlanilha(a, c.vertices, true, {true, c.sempreHorario}, {}, Sirgas45, 3);
        EXPECT_EQ(a.Linhas.size(), c.linhas);
        EXPECT_EQ(a.Area, "0.000");
        EXPECT_EQ(a.Perimetro, c.perimetro);
        EXPECT_EQ(a.Sentido, QString::fromUtf8(c.sentido));
    }
}

// A regular polygon of 1,000 vertices far from the false origin keeps the hundredths of mm² of
// its area and perimeter.
TEST(GeoTabelaArea, AreaExataComMilVertices)
{
    constexpr int n = 1000;
    constexpr double raio = 500, pi = std::numbers::pi;
    tVerticesPolilinha vs;
    for (int i = 0; i < n; ++i) {
        // The angles are shifted by 0.1 rad so that no vertex falls on an axis.
        const double a = 2 * pi * i / n + 0.1;
        vs.append(v(734567.123 + raio * std::cos(a), 8765432.987 + raio * std::sin(a)));
    }
    const tLinhasPlanilha linhas = LinhasDosVertices(vs);
    // A regular n-gon of radius r has area n/2·r²·sin(2π/n) and perimeter 2nr·sin(π/n). The
    // tolerances are 2e-5 m² and 1e-6 m, despite coordinates near 8.7 million.
    EXPECT_NEAR(static_cast<double>(AreaPoligono(linhas)), n / 2.0 * raio * raio * std::sin(2 * pi / n), 2e-5);
    EXPECT_NEAR(PerimetroPoligono(linhas), 2 * n * raio * std::sin(pi / n), 1e-6);
}

TEST(GeoTabelaArea, CoordenadaInvalidaLevantaErroDeConversao)
{
    tArea a;
    a.Linhas = LinhasDosVertices({v(0, 0), v(10, 0), v(10, 10)});
    // "1O" ends in a letter O rather than a zero. It does not parse, so CalculaPlanilha throws
    // ErroConversao.
    a.Linhas[1].NorteCalculo = QStringLiteral("1O");
    EXPECT_THROW(CalculaPlanilha(a, Sirgas45, 3, IndicePontos()), ErroConversao);
}

// A neighbour counts as absent when its id is empty or "-1". Any other id, such as 100001, counts
// as present.
TEST(GeoTabelaArea, ConfrontanteAusente)
{
    tLinhaPlanilha l;
    EXPECT_TRUE(ConfrontanteAusente(l));
    l.IdConfrontante = QStringLiteral("-1");
    EXPECT_TRUE(ConfrontanteAusente(l));
    l.IdConfrontante = QStringLiteral("100001");
    EXPECT_FALSE(ConfrontanteAusente(l));
}
