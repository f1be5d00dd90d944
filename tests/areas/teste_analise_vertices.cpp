/*
 * Exercises the vertex analysis of an area: AnalisaVertices reads each spreadsheet row of a tArea
 * and checks it against RMS limits, required fields, float-solution rules and a table of certified
 * vertices. It returns a list of messages and blanks the names of rows that clash with a certified
 * vertex. The anonymous-namespace helpers build rows and certified points with fixed defaults, so
 * each case varies only the field under test. Further tests cover finding nearby certified
 * vertices, copying their data into a row or point, reading the certified table from a text grid
 * and writing accuracy rows into such a grid.
 */
#include "areas/analise_vertices.h"
#include "common/erros.h"
#include "common/grade_texto.h"

#include <gtest/gtest.h>

namespace
{

// Builds a row in which only the latitude RMS varies. Longitude and altitude stay at 0.010, under
// every limit, so a case that wants them to fail must override them.
tLinhaPlanilha linha(const char* codigo, const char* metodo, const char* rmsLat = "0.010",
    const char* tipoDivisa = "LA1", const char* rinex = "a.21o")
{
    tLinhaPlanilha l;
    l.Vertice = QString::fromUtf8(codigo);
    l.Metodo = QString::fromUtf8(metodo);
    l.RmsLatitude = QString::fromUtf8(rmsLat);
    l.RmsLongitude = l.RmsAltitude = QStringLiteral("0.010");
    l.TipoDivisa = QString::fromUtf8(tipoDivisa);
    l.ArquivoRinex = QString::fromUtf8(rinex);
    // Shown and calculation coordinates start equal. The missing-point message prints the shown
    // ones to three decimals, so 500010.0004 becomes 500010.000 in OrdemDosAchadosPorLinha.
    l.Este = l.EsteCalculo = QStringLiteral("500000.000");
    l.Norte = l.NorteCalculo = QStringLiteral("8000000.000");
    return l;
}

// Certified vertex with height 800 and method LG1. The meridian default 45 matches the one the
// candidate searches pass, so only an explicit other meridian sets a point apart.
tPto utilizado(const char* nome, double e, double n, const char* meridiano = "45")
{
    tPto p;
    p.Nome = QString::fromUtf8(nome);
    p.Este = e;
    p.Norte = n;
    p.Cota = 800;
    p.Metodo = QStringLiteral("LG1");
    p.SigmaNorte = QStringLiteral("0.004");
    p.SigmaEste = QStringLiteral("0.005");
    p.SigmaCota = QStringLiteral("0.009");
    p.Gnss.edita().ArquivoBruto = QStringLiteral("base.21o");
    p.Gnss.edita().MeridianoCentral = QString::fromUtf8(meridiano);
    return p;
}

// Analyses a throwaway area, so names blanked by the certified-name check are lost. Tests that
// inspect the rows afterwards build their own tArea.
QStringList analisa(const tLinhasPlanilha& linhas, bool perimetro = false, const tPontos& usados = {})
{
    tArea a;
    a.Linhas = linhas;
    return AnalisaVertices(a, perimetro, VerticesUtilizados(usados));
}

} // namespace

// LG and LT methods allow 0.5 m for latitude and longitude and 1.5 m for altitude, a natural
// boundary allows 2.0 m whatever its case, and LV has no limit. A value equal to the limit passes,
// and the message repeats the RMS text as written.
TEST(GeoAnaliseVertices, LimitesDeRmsDaNorma)
{
    struct Caso {
        const char* nome;
        tLinhaPlanilha linha;
        QStringList erros;
    };
    const Caso casos[] = {
        {"LG1 com 0,5 passa", linha("ABCDM0001", "LG1", "0.5"), {}},
        {"LG1 com 0,501 excede", linha("ABCDM0001", "LG1", "0.501"),
            {"O RMS da latitude do ponto ABCDM0001 com 0.501m excede a especificação da norma (0.5m)."}},
        {"LT2 também", linha("ABCDM0001", "LT2", "0.6"),
            {"O RMS da latitude do ponto ABCDM0001 com 0.6m excede a especificação da norma (0.5m)."}},
        {"LV1 sem limite", linha("ABCDM0001", "LV1", "9.0"), {}},
        {"divisa natural: 2,0 m", linha("ABCDM0001", "LG1", "1.9", "ln2"), {}},
        {"divisa natural excedida", linha("ABCDM0001", "LG1", "2.01", "ln2"),
            {"O RMS da latitude do ponto ABCDM0001 com 2.01m excede a especificação da norma (2.0m)."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(analisa({c.linha}), c.erros);
    }
    // With latitude at 0.010 only the other two exceed, and longitude is reported before altitude.
    tLinhaPlanilha alta = linha("ABCDM0001", "LG1");
    alta.RmsLongitude = QStringLiteral("0.7");
    alta.RmsAltitude = QStringLiteral("1.6");
    EXPECT_EQ(analisa({alta}),
        QStringList({"O RMS da longitude do ponto ABCDM0001 com 0.7m excede a especificação da norma (0.5m).",
            "O RMS da altitude do ponto ABCDM0001 com 1.6m excede a especificação da norma (1.5m)."}));
    // A non-numeric RMS throws ErroConversao instead of producing a message.
    tLinhaPlanilha invalida = linha("ABCDM0001", "LG1", "x");
    EXPECT_THROW(analisa({invalida}), ErroConversao);
}

// Each rule at its boundary: limits compared strictly, method prefixes and the type letter taken
// as written, the boundary type upper-cased for the limits only.
TEST(GeoAnaliseVertices, FronteirasDasRegras)
{
    // Takes the row by value and returns the modified copy, so one linha(...) call can seed a case
    // without touching others.
    const auto com = [](tLinhaPlanilha l, const char* lon, const char* alt) {
        l.RmsLongitude = QString::fromUtf8(lon);
        l.RmsAltitude = QString::fromUtf8(alt);
        return l;
    };
    const auto rms = [](const char* qual, const char* valor, const char* limite) {
        return QStringLiteral("O RMS da %1 do ponto ABC-M-0001 com %2m excede a especificação da norma (%3m).")
            .arg(QString::fromUtf8(qual), QString::fromUtf8(valor), QString::fromUtf8(limite));
    };
    const QString flutuante = QStringLiteral("O método de levantamento aplicado LG5 para o ponto ABC-M-0001 não "
                                             "atende a especificação da norma Solução flutuante para vértices do "
                                             "perímetro C4.");
    struct Caso {
        const char* nome;
        tLinhaPlanilha linha;
        bool perimetro;
        QStringList erros;
    };
    // The type letter is the M in both ABCDM0001 and ABC-M-0001; rows typed m or O with empty
    // fields give nothing. Rinex is demanded only for uppercase LG methods. LG5 on the perimeter
    // is a float solution unless the boundary type is written LN in uppercase; LG7 is not flagged.
    const Caso casos[] = {
        {"longitude e altitude no limite", com(linha("ABC-M-0001", "LG1", "0.5"), "0.5", "1.5"), false, {}},
        {"altitude acima", com(linha("ABC-M-0001", "LG1"), "0.500", "1.501"), false, {rms("altitude", "1.501", "1.5")}},
        {"natural no limite", com(linha("ABC-M-0001", "LT3", "2.0", "LN4"), "2", "6.0"), false, {}},
        {"natural acima", com(linha("ABC-M-0001", "LT3", "2.001", "Ln4"), "2.5", "6.01"), false,
            {rms("latitude", "2.001", "2.0"), rms("longitude", "2.5", "2.0"), rms("altitude", "6.01", "6.0")}},
        {"divisa artificial", com(linha("ABC-M-0001", "LG2", "0.6", "LA4"), "0.6", "1.6"), false,
            {rms("latitude", "0.6", "0.5"), rms("longitude", "0.6", "0.5"), rms("altitude", "1.6", "1.5")}},
        {"método em minúsculas não é GNSS", linha("ABC-M-0001", "lg1", "9", "LA1", ""), false, {}},
        {"LT sem Rinex", linha("ABC-M-0001", "LT1", "0.1", "LA1", ""), false, {}},
        {"letra de tipo minúscula", linha("ABC-m-0001", "", ""), false, {}},
        {"marco de outro tipo", linha("ABC-O-0001", "", ""), false, {}},
        {"LG5 no perímetro", linha("ABC-M-0001", "LG5", "0.1", "LA2"), true, {flutuante}},
        {"LG5 em divisa natural", linha("ABC-M-0001", "LG5", "0.1", "LN2"), true, {}},
        {"LG5 em divisa natural escrita em minúsculas", linha("ABC-M-0001", "LG5", "0.1", "ln2"), true, {flutuante}},
        {"LG7 no perímetro", linha("ABC-M-0001", "LG7", "0.1", "LA2"), true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(analisa({c.linha}, c.perimetro), c.erros);
    }

    // A certified vertex of the same name is the same vertex up to 0.01 m from the shown E and N.
    const QString jaExiste = QStringLiteral("Já Existe um Vértice na Tabela de Vértices existentes com o nome de "
                                            "ABC-M-0001. O nome deste ponto deverá ser alterado.");
    for (const auto& [de, erros] : {std::pair {0.0095, QStringList()}, std::pair {0.0105, QStringList({jaExiste})}}) {
        SCOPED_TRACE(de);
        // LV1 keeps the RMS and Rinex checks quiet, so only the certified-name finding can appear.
        tLinhaPlanilha l = linha("ABC-M-0001", "LV1");
        l.Este = QStringLiteral("500000.000");
        l.EsteCalculo = QStringLiteral("500000.0123"); // the shown E counts
        EXPECT_EQ(analisa({l}, false, {utilizado("ABC-M-0001", 500000 + de, 8000000)}), erros);
    }
}

TEST(GeoAnaliseVertices, CamposFaltandoESolucaoFlutuante)
{
    // Without a vertex point: only the name is missing (no type letter, no method).
    tLinhaPlanilha semPonto = linha("", "", "0.000", "LA1", "");
    EXPECT_EQ(analisa({semPonto}),
        QStringList({"Não foi encontrado um ponto no AutoCAD nas coordenadas e=500000.000 n=8000000.000. O Vértice "
                     "está sem Nome."}));

    // Longitude keeps 0.010, so only method, latitude and altitude are missing, reported in that
    // order.
    tLinhaPlanilha m = linha("ABCDM0002", "", "");
    m.RmsAltitude.clear();
    EXPECT_EQ(analisa({m}),
        QStringList({"Método Aplicado não definido para o ponto ABCDM0002.",
            "RMS da latitude não definido para o ponto ABCDM0002.",
            "RMS da altitude não definido para o ponto ABCDM0002."}));
    // A V-type name with empty method and RMS raises no missing-field message.
    EXPECT_EQ(analisa({linha("ABCDV0002", "", "")}), QStringList());

    // LG1 with an empty Rinex file name; the 0.01 latitude keeps the limits quiet.
    EXPECT_EQ(analisa({linha("ABCDM0003", "LG1", "0.01", "LA1", "")}),
        QStringList({"Arquivo Rinex não definido para o ponto ABCDM0003."}));

    const QString flutuante
        = QStringLiteral("O método de levantamento aplicado LG6 para o ponto ABCDM0004 não atende "
                         "a especificação da norma Solução flutuante para vértices do perímetro C4.");
    // LG6 is flagged only with the perimeter flag set, and not on a natural boundary such as LN1.
    EXPECT_EQ(analisa({linha("ABCDM0004", "LG6")}, true), QStringList({flutuante}));
    EXPECT_EQ(analisa({linha("ABCDM0004", "LG6")}, false), QStringList());
    EXPECT_EQ(analisa({linha("ABCDM0004", "LG6", "0.01", "LN1")}, true), QStringList());
}

// The findings come in a fixed order: repeated names first, then row by row the RMS, the missing
// fields, the float solution, the missing point and the certified name; a finding repeated by a
// later row is listed once.
TEST(GeoAnaliseVertices, OrdemDosAchadosPorLinha)
{
    tLinhaPlanilha semPonto = linha("", "", "0.000", "LA1", "");
    semPonto.Este = QStringLiteral("500010.0004");
    tLinhaPlanilha outra = linha("ABC-P-0002", "", "0.000", "LA1", "");
    const tLinhaPlanilha flutuante = linha("ABC-M-0001", "LG6", "0.6", "LA1", "");
    tArea a;
    a.Linhas = {flutuante, semPonto, flutuante, outra};
    // The certified ABC-M-0001 is 0.02 m away, beyond the 0.01 m same-vertex tolerance, so both
    // ABC-M-0001 rows clash with it.
    const VerticesUtilizados usados({utilizado("ABC-M-0001", 500000.02, 8000000)});
    EXPECT_EQ(AnalisaVertices(a, true, usados),
        QStringList({"O nome do vértice ABC-M-0001 está repetido na tabela. O nome deste vértice deverá ser alterado.",
            "O RMS da latitude do ponto ABC-M-0001 com 0.6m excede a especificação da norma (0.5m).",
            "Arquivo Rinex não definido para o ponto ABC-M-0001.",
            "O método de levantamento aplicado LG6 para o ponto ABC-M-0001 não atende a especificação da norma "
            "Solução flutuante para vértices do perímetro C4.",
            "Já Existe um Vértice na Tabela de Vértices existentes com o nome de ABC-M-0001. O nome deste ponto "
            "deverá ser alterado.",
            "Não foi encontrado um ponto no AutoCAD nas coordenadas e=500010.000 n=8000000.000. O Vértice está sem "
            "Nome.",
            "Método Aplicado não definido para o ponto ABC-P-0002."}));
    // AnalisaVertices blanks the name of each row that clashed with a certified vertex, here rows
    // 0 and 2, while the P row keeps its name.
    EXPECT_TRUE(a.Linhas[0].Vertice.isEmpty());
    EXPECT_TRUE(a.Linhas[2].Vertice.isEmpty());
    EXPECT_EQ(a.Linhas[3].Vertice, "ABC-P-0002");
}

// An empty RMS of a GNSS-surveyed vertex is reported as missing instead of stopping the analysis.
TEST(GeoAnaliseVertices, RmsVazioDeMetodoGnss)
{
    EXPECT_EQ(analisa({linha("ABC-M-0003", "LG1", "")}),
        QStringList({"RMS da latitude não definido para o ponto ABC-M-0003."}));
    // For a V-type vertex the empty RMS of an LT1 survey is neither parsed nor reported.
    EXPECT_EQ(analisa({linha("ABC-V-0003", "LT1", "")}), QStringList());
}

TEST(GeoAnaliseVertices, NomesRepetidosENomeDeVerticeCertificado)
{
    // The leading space in the third name still counts as a repeat of the first, and the repeat is
    // reported once.
    EXPECT_EQ(analisa({linha("ABCDM0001", "LG1"), linha("ABCDM0002", "LG1"), linha(" ABCDM0001", "LG1")}),
        QStringList(
            {"O nome do vértice ABCDM0001 está repetido na tabela. O nome deste vértice deverá ser alterado."}));

    tArea a;
    a.Linhas = {linha("ABCDM0001", "LG1"), linha("ABCDM0002", "LG1")};
    // ABCDM0001 is 1 m from its certified namesake, so it clashes. ABCDM0002 is about 0.0007 m
    // away, within 0.01 m, and counts as the same vertex.
    const VerticesUtilizados usados(
        {utilizado("ABCDM0001", 500001, 8000000), utilizado("ABCDM0002", 500000.0005, 8000000.0005)});
    EXPECT_EQ(AnalisaVertices(a, false, usados),
        QStringList(
            {"Já Existe um Vértice na Tabela de Vértices existentes com o nome de ABCDM0001. O nome deste ponto "
             "deverá ser alterado."}));
    EXPECT_TRUE(a.Linhas[0].Vertice.isEmpty());
    EXPECT_EQ(a.Linhas[1].Vertice, "ABCDM0002");
    // With the perimeter flag the title reads Perímetro Geral; without it, Tipo and Nome are
    // joined with a hyphen.
    EXPECT_EQ(TituloAnaliseVertices(a, true), "Análise dos Vértices da área Perímetro Geral...");
    a.Tipo = QStringLiteral("Matrícula");
    a.Nome = QStringLiteral("12");
    EXPECT_EQ(TituloAnaliseVertices(a, false), "Análise dos Vértices da área Matrícula-12...");
}

// A certified vertex 1 m away under another name is offered; the same name within 1 mm is not.
TEST(GeoAnaliseVertices, VerticesCertificadosProximos)
{
    const VerticesUtilizados usados({utilizado("ABCDM0001", 500001, 8000000),
        utilizado("ABCDM0002", 500000, 8000000.0005), utilizado("ABCDP0003", 500000.5, 8000000),
        utilizado("ABCDM0004", 500000.5, 8000000, "51"), utilizado("ABCDM0005", 500001.5, 8000000.1)});
    // Searching around (500000, 8000000) for ABCDM0002 on meridian 45 offers only the point 1 m
    // away at index 0, not the namesake 0.0005 m away. ABCDM0005, at about 1.503 m, is out of
    // range. Each candidate carries its index into the table and its distance.
    const auto c = usados.candidatos({500000, 8000000}, QStringLiteral("ABCDM0002"), QStringLiteral("45"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].indice, 0);
    EXPECT_DOUBLE_EQ(c[0].distancia, 1.0);
    EXPECT_EQ(usados.candidatos({500000, 8000000}, QStringLiteral("OUTRO"), QStringLiteral("45")).size(), 2);
    // 1.5 m is still near; a tenth of a millimetre more is not.
    const VerticesUtilizados limite(
        {utilizado("ABCDM0006", 500000, 8000001.5001), utilizado("ABCDM0007", 499998.5, 8000000)});
    // The radius is inclusive: a point exactly 1.5 m away (index 1) qualifies, one 1.5001 m away
    // does not.
    const auto noLimite = limite.candidatos({500000, 8000000}, QStringLiteral("OUTRO"), QStringLiteral("45"));
    ASSERT_EQ(noLimite.size(), 1);
    EXPECT_EQ(noLimite[0].indice, 1);
    EXPECT_DOUBLE_EQ(noLimite[0].distancia, 1.5);

    // Distance and coordinates are printed with three decimals, lines are separated by carriage
    // returns, and the origin shown is the point's raw GNSS file.
    EXPECT_EQ(PerguntaDivergencia(1.0, QStringLiteral("P1"), usados.pontos()[0]),
        "Foi encontrado na Tabela de Vértices Existentes um ponto distante 1.000m  do Vértice P1.\r\r"
        "Vértice: ABCDM0001\rNorte  : 8000000.000\rEste   : 500001.000\rOrigem : base.21o\r\r"
        "Deseja usar os dados e coordenadas do ponto encontrado na Tabela de Vértices Existentes?");

    tLinhaPlanilha l = linha("P1", "LG3");
    // Coordinates and height are written without padding, as 500001 rather than 500001.000. Method
    // and RMS come from the certified point: latitude from SigmaNorte (0.004), longitude from
    // SigmaEste (0.005).
    UsaVerticeUtilizado(l, usados.pontos()[0]);
    EXPECT_EQ(l.EsteCalculo, "500001");
    EXPECT_EQ(l.NorteCalculo, "8000000");
    EXPECT_EQ(l.Altitude, "800");
    EXPECT_EQ(l.Metodo, "LG1");
    EXPECT_EQ(l.RmsLatitude, "0.004");
    EXPECT_EQ(l.RmsLongitude, "0.005");
    // The built point keeps the certified name in NomeOriginal and holds the given meridian, -45,
    // as text.
    const tPto p = PontoDoVerticeUtilizado(usados.pontos()[0], QStringLiteral("SIRGAS2000"), -45);
    EXPECT_EQ(p.NomeOriginal, "ABCDM0001");
    EXPECT_EQ(p.Gnss->MeridianoCentral, "-45");
}

TEST(GeoAnaliseVertices, TabelaDeVerticesUtilizados)
{
    // Twelve columns by four rows, read from column 0: 1 name, 2 north, 3 east, 4 method, 7
    // height, 8 SigmaEste, 9 SigmaNorte, 10 SigmaCota.
    GradeTexto g(12, 4);
    g.defineLinha(
        1, {"1", "ABCDM0001", "8000000.5", "500000.25", "LG1", "base", "45", "812.5", "0.01", "0.02", "0.03", "12"});
    g.defineLinha(2, {"2", "ABCDM0002", "", "500000"});
    g.defineLinha(3, {"3", "ABCDM0003", "8000001", "x", "LG1"});
    // Four points come back for the four-row grid. No entry is named ABCDM0002, whose north is
    // empty. The row with an unreadable east keeps its name and north but not its method.
    const tPontos p = VerticesUtilizadosParaPontos(g);
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0].Nome, "ABCDM0001");
    EXPECT_EQ(p[0].Norte, 8000000.5L);
    EXPECT_EQ(p[0].Este, 500000.25L);
    EXPECT_EQ(p[0].Cota, 812.5L);
    EXPECT_EQ(p[0].SigmaEste, "0.01");
    EXPECT_EQ(p[0].SigmaNorte, "0.02");
    EXPECT_EQ(p[0].SigmaCota, "0.03");
    // column 11 is the sequence code's position ("12"), not a former name
    EXPECT_TRUE(p[0].NomeOriginal.isEmpty());
    EXPECT_TRUE(p[1].Nome.isEmpty());
    EXPECT_EQ(p[2].Nome, "ABCDM0003");
    EXPECT_EQ(p[2].Norte, 8000001.0L);
    EXPECT_TRUE(p[2].Metodo.isEmpty());
    EXPECT_TRUE(p[3].Nome.isEmpty());
}

TEST(GeoAnaliseVertices, LinhaDeAcuraciaNaUltimaLinhaVazia)
{
    // Rows 1 and 3 hold text, so LinhaAcuracia writes after the last filled row rather than into
    // the gap at row 2, and puts the row's index in its first cell.
    GradeTexto g(12, 5);
    g.defineTexto(1, 1, QStringLiteral("A"));
    g.defineTexto(3, 1, QStringLiteral("C"));
    tPto c = utilizado("ABCDM0001", 500001, 8000002);
    tPto m = utilizado("P1", 500000, 8000000);
    m.Cota = 799.5;
    // Certified (500001, 8000002, 800) against measured (500000, 8000000, 799.5) gives a
    // horizontal distance of sqrt(1²+2²) = 2.236, then differences of 2.000 north, 1.000 east and
    // 0.500 height, all to three decimals.
    EXPECT_EQ(LinhaAcuracia(g, c, m), 4);
    EXPECT_EQ(g.linha(4),
        QStringList({"4", "ABCDM0001", "8000002.000", "500001.000", "800.000", "2.236", "8000000.000", "500000.000",
            "799.500", "2.000", "1.000", "0.500"}));
    g.defineTexto(2, 1, QStringLiteral("B"));
    // With row 4 filled the next free row is 5, past the five-row grid, so the grid grows to six
    // rows.
    EXPECT_EQ(LinhaAcuracia(g, c, m), 5);
    EXPECT_EQ(g.linhas(), 6);
    // The header of the distance column carries the three-sigma text.
    EXPECT_EQ(CabecalhoAcuracia()[5], "Discrepância\r\n3sigma=1.50m");
}
