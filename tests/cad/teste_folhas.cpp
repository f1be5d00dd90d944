// The sheet's computations: grid steps, the coordinate grid around a property, the north data,
// the title block's values and the coordinate table's layout.
#include "cad/folhas/atributos_folha.h"
#include "cad/folhas/dados_norte.h"
#include "cad/folhas/malha_coordenadas.h"
#include "cad/folhas/tabela_coordenadas.h"
#include "common/erros.h"
#include "geodesy/angulos.h"
#include "geodesy/datum.h"
#include "geodesy/texto_angulo.h"
#include "geodesy/utm.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <limits>

namespace
{

// Every character is 0.8 of the height wide.
double LarguraFalsa(const QString& texto, double altura)
{
    // Each character counts as 0.8 of the text height, so " E=499.700m " (12 characters) at height
    // 2.5 measures 24; the expected label positions below depend on exactly this rule and not on
    // any real font.
    return texto.size() * altura * 0.8;
}

// A 200 m square centred on (500000, 7500000).
const PontosPlanos kQuadrado = {{499900, 7499900}, {500100, 7499900}, {500100, 7500100}, {499900, 7500100}};

// The kinds of the drawing steps in order: 'L' a line, 'T' a text; each step names an item once.
template<typename Desenho> QString Passos(const Desenho& d)
{
    QString r;
    QSet<int> linhas, textos;
    for (const PassoDesenho& p : d.ordem) {
        const bool linha = p.tipo == PassoDesenho::Linha;
        r += linha ? u'L' : u'T';
        QSet<int>& vistos = linha ? linhas : textos;
        EXPECT_FALSE(vistos.contains(p.indice)) << p.indice;
        vistos.insert(p.indice);
    }
    // No index repeats and the counts match the drawing's items, so every line and every text is
    // drawn exactly once.
    EXPECT_EQ(linhas.size(), d.linhas.size());
    EXPECT_EQ(textos.size(), d.textos.size());
    return r;
}

const TextoMalha* Texto(const MalhaCoordenadas& m, const QString& t)
{
    // Matching is exact, so " E=500.000m" (leading space, a far label) and "E=500.000m" are
    // different texts; a missing text gives nullptr, which the callers assert on before using it.
    const auto i = std::find_if(m.textos.begin(), m.textos.end(), [&](const TextoMalha& x) { return x.texto == t; });
    return i == m.textos.end() ? nullptr : &*i;
}

} // namespace

TEST(Malha, PassosDaEscalaEArredondamento)
{
    // These expectations follow the scale divided by ten, cut to a multiple of ten: 1234 gives
    // 123.4, which becomes 120.
    EXPECT_EQ(PassoMalha(1000), 100);
    EXPECT_EQ(PassoMalha(2500), 250);
    EXPECT_EQ(PassoMalha(1234), 120);
    EXPECT_EQ(PassoMalha(100), 10);
    EXPECT_EQ(ArredondaDezena(-1234), -1230);
    // 499700 is already a multiple of 100, so the next one up, 499800, is returned.
    EXPECT_EQ(PrimeiroMultiplo(100, 499700), 499800); // strictly above
    // 499684.5 is the western edge of the A1 area used below, so the first east line there is at
    // 499700.
    EXPECT_EQ(PrimeiroMultiplo(100, 499684.5), 499700);
    struct Caso {
        double x, passo;
    };
    // the digits are those of the nearest whole number: just below a power of ten, and below 1,
    // the step is 0
    const Caso casos[] = {{437.2, 400}, {2680, 2000}, {9.4, 9}, {99.4, 90}, {9.7, 0}, {9.5, 0}, {99.6, 0}, {999.9, 0},
        {0.437, 0}, {0.0972, 0}, {0, 0}, {10, 10}, {1000, 1000}, {1, 1}};
    // Each case is checked against its own x so that a failing input is named in the output.
    for (const Caso& c : casos)
        EXPECT_NEAR(ArredondaPasso(c.x), c.passo, 1e-12) << c.x;
}

TEST(Malha, PassoNuloRecusado)
{
    // 99 and 50 would give a step under ten and are refused with Erro like zero and negative
    // scales, while 100 gives a step of 10 above.
    for (const int escala : {99, 50, 0, -1000})
        EXPECT_THROW(PassoMalha(escala), Erro) << escala;
    // A negative value or NaN throws instead of returning a step.
    for (const double x : {-5.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(ArredondaPasso(x), Erro) << x;
    // The refused scale stops CalculaMalha as well, before it computes any line or label.
    EXPECT_THROW(CalculaMalha(kQuadrado, 631, 574, 99, LarguraFalsa), Erro);
}

TEST(Malha, FolhaA1NaEscala1000)
{
    // At 1:1000 the 631 × 574 area spans 631 × 574 m around the square's centre: east 499684.5 to
    // 500315.5 and north 7499713 to 7500287, the limits that the expected lines and labels come
    // from.
    const MalhaCoordenadas m = CalculaMalha(kQuadrado, 631, 574, 1000, LarguraFalsa);
    EXPECT_EQ(m.passo, 100);
    EXPECT_EQ(m.alturaTexto, 2.5);
    QList<double> estes, nortes;
    // East labels sit 1.25 west of their line and north labels 1.25 above theirs, so the offset is
    // undone here to recover each line's coordinate.
    for (const TextoMalha& t : m.textos) {
        if (t.texto.startsWith(QLatin1String("E=")))
            estes << t.ponto.este + 1.25;
        if (t.texto.startsWith(QLatin1String("N=")))
            nortes << t.ponto.norte - 1.25;
    }
    // There are seven east lines and five north lines at 100 m steps, each the first multiple
    // strictly inside the area's edge.
    EXPECT_EQ(estes, (QList<double> {499700, 499800, 499900, 500000, 500100, 500200, 500300}));
    EXPECT_EQ(nortes, (QList<double> {7499800, 7499900, 7500000, 7500100, 7500200}));

    const TextoMalha* e = Texto(m, QStringLiteral("E=500.000m"));
    ASSERT_TRUE(e);
    // 499998.75 is the line at 500000 less the 1.25 offset; 7499715.5 is the southern edge 7499713
    // plus one text height of 2.5.
    EXPECT_DOUBLE_EQ(e->ponto.este, 499998.75);
    EXPECT_DOUBLE_EQ(e->ponto.norte, 7499715.5);
    EXPECT_EQ(e->azimute, 0); // drawn reading upward
    const TextoMalha* n = Texto(m, QStringLiteral("N=7.500.000m"));
    ASSERT_TRUE(n);
    // 499688.25 lies 3.75 inside the western edge at 499684.5; the northing is the line at 7500000
    // plus 1.25.
    EXPECT_DOUBLE_EQ(n->ponto.este, 499688.25);
    EXPECT_DOUBLE_EQ(n->ponto.norte, 7500001.25);
    EXPECT_EQ(n->azimute, 90);
    // the far labels are moved in by the measured width of " E=" + the first line's number
    const TextoMalha* topo = Texto(m, QStringLiteral(" E=500.000m"));
    ASSERT_TRUE(topo);
    // Worked out: 7500287 − 12 × 2.5 × 0.8 − 2.5 = 7500287 − 24 − 2.5 = 7500260.5, so the label is
    // pushed down by its measured width plus one text height.
    EXPECT_DOUBLE_EQ(topo->ponto.norte, 7500287 - QStringLiteral(" E=499.700m ").size() * 2.5 * 0.8 - 2.5);
}

TEST(Malha, CadaLinhaVemComSeusDoisRotulos)
{
    const MalhaCoordenadas m = CalculaMalha(kQuadrado, 631, 574, 1000, LarguraFalsa);
    // east 499700 .. 500300, then north 7499800 .. 7500200; the three meeting the square in two pieces
    const QString inteira = QStringLiteral("LTT"), cortada = QStringLiteral("LLTT");
    // Passos also checks that each line and label is drawn only once.
    EXPECT_EQ(Passos(m),
        inteira + inteira + cortada + cortada + cortada + inteira + inteira // east
            + inteira + cortada + cortada + cortada + inteira); // north
    // each pair of labels follows its own line
    for (qsizetype i = 1; i < m.ordem.size(); ++i) {
        const PassoDesenho p = m.ordem[i];
        // Only the first label after a line is checked here; it has to follow that line's first
        // point.
        if (p.tipo != PassoDesenho::Texto || m.ordem[i - 1].tipo != PassoDesenho::Linha)
            continue;
        const PontoPlano a = m.linhas[m.ordem[i - 1].indice][0];
        const TextoMalha& t = m.textos[p.indice];
        // Azimuth 0 marks the labels of the east lines, which must share the line's east; the
        // other labels share a north line's north.
        if (t.azimute == 0)
            EXPECT_DOUBLE_EQ(t.ponto.este + 1.25, a.este) << t.texto.toStdString();
        else
            EXPECT_DOUBLE_EQ(t.ponto.norte - 1.25, a.norte) << t.texto.toStdString();
    }
}

TEST(Malha, LinhaQueCruzaOPerimetroParaAntesDele)
{
    const MalhaCoordenadas m = CalculaMalha(kQuadrado, 631, 574, 1000, LarguraFalsa);
    QList<PontosPlanos> em500000, em499700;
    // Both ends are tested so that only vertical pieces are picked, and no horizontal line that
    // starts at that east.
    for (const PontosPlanos& l : m.linhas) {
        if (l[0].este == 500000 && l[1].este == 500000)
            em500000 << l;
        if (l[0].este == 499700 && l[1].este == 499700)
            em499700 << l;
    }
    // g = 20 m before the crossings at 7499900 and 7500100
    ASSERT_EQ(em500000.size(), 2);
    // The first piece runs from the southern edge 7499713 up to 7499880, which is 20 m short of
    // the square's side at 7499900.
    EXPECT_DOUBLE_EQ(em500000[0][0].norte, 7499713);
    EXPECT_DOUBLE_EQ(em500000[0][1].norte, 7499880);
    // The second piece runs from the northern edge 7500287 down to 7500120, 20 m short of the side
    // at 7500100.
    EXPECT_DOUBLE_EQ(em500000[1][0].norte, 7500287);
    EXPECT_DOUBLE_EQ(em500000[1][1].norte, 7500120);
    // outside the property: edge to edge
    ASSERT_EQ(em499700.size(), 1);
    EXPECT_DOUBLE_EQ(em499700[0][0].norte, 7499713);
    EXPECT_DOUBLE_EQ(em499700[0][1].norte, 7500287);
    // no piece of any line inside the square
    for (const PontosPlanos& l : m.linhas)
        for (const PontoPlano& p : l)
            EXPECT_FALSE(p.este > 499900 && p.este < 500100 && p.norte > 7499900 && p.norte < 7500100);

    // The crossing nearest the third point (7501000) is the top side at 7500100, not the bottom
    // side at 7499900.
    const auto perto = IntersecaoMaisProxima({500000, 7499000}, {500000, 7501000}, {500000, 7501000}, kQuadrado);
    ASSERT_TRUE(perto);
    EXPECT_DOUBLE_EQ(perto->norte, 7500100);
    // A line at east 499000 never meets the square, so no crossing is returned.
    EXPECT_FALSE(IntersecaoMaisProxima({499000, 7499000}, {499000, 7501000}, {0, 0}, kQuadrado));
}

TEST(Malha, PrimeiraLinhaAcimaDoLimiteMultiplo)
{
    // a 100 m property at scale 1000 on a 200 × 200 mm area: Emin = 499900 exactly
    const PontosPlanos p = {{499950, 7499950}, {500050, 7499950}, {500050, 7500050}};
    // The property spans 499950 to 500050 around a centre of 500000, so a 200 m area starts
    // exactly at 499900; as the first multiple must lie strictly above, the first east line is
    // 500000.
    const MalhaCoordenadas m = CalculaMalha(p, 200, 200, 1000, LarguraFalsa);
    EXPECT_EQ(m.textos.first().texto, QStringLiteral("E=500.000m"));
}

TEST(Norte, DadosDoVerticeSudoeste)
{
    tLinhaPlanilha v;
    v.Vertice = QStringLiteral("ABC-M-0001");
    v.Latitude = QStringLiteral("15°30'00.00000\" S");
    v.Longitude = QStringLiteral("45°00'00.00000\" W");
    v.FatorEscala = QStringLiteral("0.99961234");
    // South and west hemispheres turn into negative degrees: 15°30' S gives −15.5.
    const auto [lat, lon] = LatitudeLongitudeDaLinha(v);
    EXPECT_DOUBLE_EQ(lat, -15.5);
    EXPECT_DOUBLE_EQ(lon, -45);

    // the day after 31/12/2019 opens the 2020 model
    const QDate data(2019, 12, 31);
    // The comparisons below show that the north data take the declination and yearly change
    // computed for the day after the given date.
    const DadosNorte d = CalculaDadosNorte(lat, lon, data, QStringLiteral("45° W"), 0);
    const DeclinacaoMagnetica depois = CalculaDeclinacao(data.addDays(1), lon, lat);
    const DeclinacaoMagnetica noDia = CalculaDeclinacao(data, lon, lat);
    EXPECT_LT(depois.declinacao, 0); // west over Brazil: the signs reached the model
    EXPECT_EQ(depois.modelo, QStringLiteral("WMM-2020"));
    EXPECT_NE(noDia.modelo, depois.modelo);
    // The same formatting as the north data: degrees turned to degrees, minutes and seconds with 8
    // places, then to text.
    const auto texto = [](double graus) { return GmsParaTextoSimples(GrausParaGms(graus, 8), 1, 15, 5); };
    EXPECT_EQ(d.declinacao, texto(depois.declinacao));
    EXPECT_NE(d.declinacao, texto(noDia.declinacao));
    // The yearly change is divided by 60 before it is formatted as degrees, so the model gives it
    // in minutes.
    EXPECT_EQ(d.variacaoAnual, texto(depois.variacaoAnual / 60));
    EXPECT_TRUE(d.declinacao.trimmed().startsWith(u'-')) << d.declinacao.toStdString();
    // on the central meridian -45 there is no convergence; the degrees keep their four characters
    EXPECT_EQ(d.convergencia, QStringLiteral("   0°00'00.0000\"")) << d.convergencia.toStdString();

    // SAD69 semi-axes, away from the meridian
    const DadosNorte sad = CalculaDadosNorte(-15.5, -46.5, data, QStringLiteral("45° W"), 1);
    const DadosNorte sirgas = CalculaDadosNorte(-15.5, -46.5, data, QStringLiteral("45° W"), 0);
    // The arguments are the semi-axes, the scale factor 0.9996 and the central meridian −45, at
    // 1.5° west of that meridian.
    const double c69 = ConvergenciaMeridiana(0, 6378160, 6356774.719, 0.9996, -45, -15.5, -46.5);
    const double c2000 = ConvergenciaMeridiana(0, 6378137, 6356752.31414, 0.9996, -45, -15.5, -46.5);
    EXPECT_GT(c69, 0);
    // The SAD69 and SIRGAS texts are equal exactly when the two convergences differ by less than
    // 1e-8 degrees.
    EXPECT_EQ(sad.convergencia == sirgas.convergencia, std::abs(c69 - c2000) < 1e-8);

    const EtiquetasBloco a = AtributosNorte({v, QStringLiteral("45° W"), DatumSirgas2000, data}, d);
    // The ten labels come in a fixed order; the indices below rely on that order.
    ASSERT_EQ(a.size(), 10);
    EXPECT_EQ(a[0], (std::pair {QStringLiteral("$VERTICE_NORTE"), QStringLiteral("ABC-M-0001")}));
    EXPECT_EQ(a[3].second, QStringLiteral("45°WGr"));
    EXPECT_EQ(a[4].second, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(a[5].second, QStringLiteral("31/12/2019"));
    // The scale factor is the vertex's own text with a comma in place of the point, not a value
    // computed again.
    EXPECT_EQ(a[6].second, QStringLiteral("0,99961234")); // the vertex's own text
    EXPECT_EQ(a[1].second, QStringLiteral("LATITUDE:  15°30'00,00000\" S"));
    EXPECT_EQ(a[9].second, QStringLiteral("   0°00'00,0000\""));
    // Every value uses a decimal comma; no point may remain in any of them.
    for (const auto& [etiqueta, valor] : a)
        EXPECT_FALSE(valor.contains(u'.')) << etiqueta.toStdString() << " " << valor.toStdString();
}

namespace
{

tArea Area(const QString& tipo, const QString& nome, const QString& area, const QString& perimetro)
{
    tArea a;
    a.Tipo = tipo;
    a.Nome = nome;
    a.Area = area;
    a.Perimetro = perimetro;
    return a;
}

tLinhaPlanilha Linha(const char* vertice, const char* e, const char* n, const char* azimute, const char* distancia)
{
    tLinhaPlanilha l;
    l.Vertice = QString::fromLatin1(vertice);
    // The display and calculation coordinates get the same text, so either one can feed the sheet.
    l.Este = l.EsteCalculo = QString::fromLatin1(e);
    l.Norte = l.NorteCalculo = QString::fromLatin1(n);
    l.Azimute = QString::fromLatin1(azimute);
    l.Distancia = QString::fromLatin1(distancia);
    l.FatorEscala = QStringLiteral("0.99961234");
    l.Latitude = QStringLiteral("15°30'00.00000\" S");
    l.Longitude = QStringLiteral("45°00'00.00000\" W");
    return l;
}

} // namespace

TEST(Folha, AtributosDoCarimbo)
{
    DadosFolha d;
    tArea geral = Area(PerimetroGeral, QString(), QStringLiteral("123456.789"), QStringLiteral("1500.256"));
    geral.Linhas = {Linha("ABC-M-0001", "500000", "7500000", "90.0000", "100")};
    d.areas = {geral};
    // Twelve areas follow the general perimeter: area 2 is a road strip and area 3 has an area
    // that cannot be read ("?").
    for (int i = 1; i <= 12; ++i)
        d.areas << Area(i == 2 ? FaixaDominio : QStringLiteral("Matrícula"), QString::number(i),
            i == 3 ? QStringLiteral("?") : QStringLiteral("10000"), QStringLiteral("400"));
    d.escala = QStringLiteral("2500");
    d.hoje = QDate(2026, 12, 14);
    d.meridiano = QStringLiteral("45° W");
    d.linhasProprietarios = {QStringLiteral("joão da silva"), QStringLiteral("e outros")};
    d.imovelNome = QStringLiteral("fazenda são josé");
    d.documento = QStringLiteral("Matrícula");
    d.casasAreaha = 4;
    d.casasDistancia = 2;
    d.norte = {QStringLiteral("-21°30'12.3456"), QStringLiteral("-0°06'00.0000"), QStringLiteral("0°00'00.0000")};
    const EtiquetasBloco a = AtributosFolha(d);
    // The 76 pairs include two with an empty tag, which is why only 75 distinct keys remain.
    ASSERT_EQ(a.size(), 76);
    QHash<QString, QString> v;
    int vazias = 0;
    for (const auto& [etiqueta, valor] : a) {
        vazias += etiqueta.isEmpty();
        v.insert(etiqueta, valor);
    }
    EXPECT_EQ(vazias, 2);
    EXPECT_EQ(v.size(), 75);
    EXPECT_EQ(v["$DECLINACAO_MAG_NORTE"], QStringLiteral("-21°30'12,3456"));
    EXPECT_EQ(v["$IMOVEL_NOME"], QStringLiteral("FAZENDA SÃO JOSÉ"));
    EXPECT_EQ(v["$PROPRIETARIO_NOME0"], QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(v["$PROPRIETARIO_NOME4"], QString());
    EXPECT_EQ(v["$DOCUMENTO"], QStringLiteral("Matrícula:"));
    EXPECT_EQ(v["$ESCALA"], QStringLiteral("1/2500"));
    // 123456.789 m² is 12.3457 ha at four places, with a decimal comma.
    EXPECT_EQ(v["$AREAHA"], QStringLiteral("12,3457 ha"));
    // 1500.256 at two places becomes 1.500,26, with a point between thousands.
    EXPECT_EQ(v["$PERIMETRO"], QStringLiteral("1.500,26 m"));
    EXPECT_EQ(v["$DATA_HOJE"], QStringLiteral("14/12/2026"));
    EXPECT_EQ(v["$PROFISSÃO_CREA"].left(11), QStringLiteral("Profissão: "));
    // k = round(2500 / 100)
    EXPECT_EQ(v["$EA"], QStringLiteral("25"));
    // $EE is 5 × 25 and $EZ is −25, both built from the same k.
    EXPECT_EQ(v["$EE"], QStringLiteral("125"));
    EXPECT_EQ(v["$EZ"], QStringLiteral("-25"));
    // Halves round up: 1249/100 = 12.49 gives 12, and 1250/100 = 12.5 gives 13.
    EXPECT_EQ(UnidadeBarraEscala(1249), 12);
    EXPECT_EQ(UnidadeBarraEscala(1250), 13);
    EXPECT_EQ(v["$NOME_AREA_01"], QStringLiteral("Matrícula 1"));
    EXPECT_EQ(v["$AREAHA_01"], QStringLiteral("1,0000"));
    // The road strip's area is written as negative; the unreadable "?" area leaves its slot empty.
    EXPECT_EQ(v["$AREAHA_02"], QStringLiteral("-1,0000"));
    EXPECT_EQ(v["$AREAHA_03"], QString());
    EXPECT_EQ(v["$PERIMETRO_11"], QStringLiteral("400,00"));
    EXPECT_EQ(v["$NOME_AREA_11"], QStringLiteral("Matrícula 11"));
    // Only eleven area slots exist, so the twelfth registry area gets no labels.
    EXPECT_FALSE(v.contains(QStringLiteral("$NOME_AREA_12")));
    EXPECT_EQ(v["$PERIMETRO_TOT"], QStringLiteral("1.500,26"));
    EXPECT_TRUE(v.contains(QStringLiteral("$AREAHA_TOT")));

    // With only the general perimeter and one area left, the pair count stays 76 and the unused
    // slots are empty.
    d.areas.resize(2);
    const EtiquetasBloco b = AtributosFolha(d);
    ASSERT_EQ(b.size(), 76);
    for (const auto& [etiqueta, valor] : b)
        if (etiqueta.startsWith(QLatin1String("$NOME_AREA_")) && etiqueta != QLatin1String("$NOME_AREA_01"))
            EXPECT_TRUE(valor.isEmpty()) << etiqueta.toStdString();
}

TEST(TabelaCoordenadas, LeiauteNaEscala1000)
{
    tArea area
        = Area(QStringLiteral("Matrícula"), QStringLiteral("12.345"), QStringLiteral("20000"), QStringLiteral("600.5"));
    area.Linhas = {Linha("V1", "500000.123", "7500000.456", "90.0000", "200.1234"),
        Linha("V2", "500200", "7500000", "0.0000", "100"), Linha("V3", "500200", "7500100", "243.2606", "223.607")};
    CasasTabela casas;
    casas.distancia = 1;
    casas.utm = 2;
    casas.fatorEscala = 6;
    const PontoPlano o {1000, 2000};
    // At 1:1000 the text height is 2 and the table is 124 wide.
    const DesenhoTabela t = CalculaTabelaCoordenadas(area, false, o, 1000, casas);
    EXPECT_EQ(t.altura, 2);
    EXPECT_EQ(t.largura, 124);
    QList<double> xs;
    for (const LinhaTabela& l : t.linhas)
        if (l.a.este == l.b.este && !xs.contains(l.a.este - o.este))
            xs << l.a.este - o.este;
    std::sort(xs.begin(), xs.end());
    // Eight vertical lines, read as their distance from the origin, mark out seven columns.
    EXPECT_EQ(xs, (QList<double> {0, 18, 36, 52, 68, 88, 106, 124}));
    for (const LinhaTabela& l : t.linhas)
        if (l.a.este == l.b.este)
            EXPECT_DOUBLE_EQ(l.b.norte, 2000 - 16 - 4 * 3) << l.a.este;
    // Whole width at 2u, 4u, 8u, above each of the three sides and under the last; two partial.
    QList<double> horizontais;
    for (const LinhaTabela& l : t.linhas)
        if (l.a.norte == l.b.norte)
            horizontais << (l.b.este - l.a.este == 124 ? 2000 - l.a.norte : -(2000 - l.a.norte));
    std::sort(horizontais.begin(), horizontais.end());
    EXPECT_EQ(horizontais, (QList<double> {-12, -12, 4, 8, 16, 16, 20, 24, 28}));

    const auto lado = [&](int i) {
        QStringList r;
        for (const TextoTabela& x : t.textos)
            if (x.lado == i) {
                r << x.texto;
                // Each side's texts sit in the middle of its row, 2 below the row's top at 16 +
                // 4i.
                EXPECT_DOUBLE_EQ(x.ponto.norte, 2000 - 16 - 4 * i - 2) << x.texto.toStdString();
            }
        return r;
    };
    EXPECT_EQ(lado(0),
        (QStringList {
            "V1", "V2", QStringLiteral("90°00'00.00000\""), "200,1", "7.500.000,46", "500.000,12", "0,999612"}));
    EXPECT_EQ(lado(2).mid(0, 2), (QStringList {"V3", "V1"})); // the last side runs to the first vertex
    // no decimals in the settings: whole numbers, not the stored texts
    const DesenhoTabela inteiros = CalculaTabelaCoordenadas(area, false, o, 1000, {0, 0, 0, 0, 0});
    QStringList primeiro;
    for (const TextoTabela& x : inteiros.textos)
        if (x.lado == 0)
            primeiro << x.texto;
    EXPECT_EQ(primeiro.mid(3), (QStringList {"200", "7.500.000", "500.000", "1"}));
    EXPECT_EQ(t.textos.first().texto, QStringLiteral("POLÍGONO: MATRÍCULA 12.345"));
    EXPECT_EQ(t.textos.first().alinhamento, MeioEsquerda);
    // 20000 m² is 2,0000 ha.
    EXPECT_EQ(t.textos.last().texto, QStringLiteral("ÁREA:      2,0000 ha"));
    // The area total sits 10 below the bottom line at depth 28.
    EXPECT_DOUBLE_EQ(t.textos.last().ponto.norte, 2000 - 28 - 10);
}

TEST(TabelaCoordenadas, CadaLadoEscritoAntesDaSuaLinha)
{
    tArea area = Area(QStringLiteral("Matrícula"), QStringLiteral("1"), QStringLiteral("20000"), QStringLiteral("600"));
    area.Linhas = {Linha("V1", "500000", "7500000", "90.0000", "200"),
        Linha("V2", "500200", "7500000", "0.0000", "100"), Linha("V3", "500200", "7500100", "243.2606", "223.607")};
    const DesenhoTabela t = CalculaTabelaCoordenadas(area, false, {0, 0}, 1000, {});
    // title; heading and its line; headings and theirs; sub-headings and their two partial lines;
    // the eight verticals and the line under the headings; each side's seven values and the line
    // above them; the bottom line and the three totals
    const QString lado = QStringLiteral("TTTTTTTL");
    // Each side takes eight steps, seven texts and then its line: steps 27–34, 35–42 and 43–50.
    EXPECT_EQ(Passos(t), QStringLiteral("TLTLTTTTTLLTTTTTTTLLLLLLLLL") + lado + lado + lado + QStringLiteral("LTTT"));
    const auto texto = [&t](qsizetype passo) { return t.textos[t.ordem[passo].indice]; };
    const auto linha = [&t](qsizetype passo) { return t.linhas[t.ordem[passo].indice]; };
    EXPECT_EQ(texto(27).texto, QStringLiteral("V1"));
    EXPECT_DOUBLE_EQ(linha(34).a.norte, -16); // above the first side
    EXPECT_EQ(texto(35).texto, QStringLiteral("V2"));
    EXPECT_DOUBLE_EQ(linha(50).a.norte, -16 - 8); // above the last side
    EXPECT_DOUBLE_EQ(linha(51).a.norte, -16 - 12); // under it
    EXPECT_TRUE(texto(52).texto.startsWith(QStringLiteral("PERÍMETRO: ")));
}

TEST(TabelaCoordenadas, AreaSemLinhasTemMolduraCabecalhoETotais)
{
    const tArea area = Area(PerimetroGeral, QString(), QStringLiteral("0"), QStringLiteral("0"));
    // An area with no lines still gets its frame, header and totals, and none of its texts belong
    // to a side.
    const DesenhoTabela t = CalculaTabelaCoordenadas(area, true, {0, 0}, 1000, {});
    EXPECT_EQ(t.textos.first().texto, QStringLiteral("POLÍGONO: PERÍMETRO GERAL"));
    EXPECT_EQ(t.textos.size(), 2 + 5 + 7 + 3);
    EXPECT_EQ(t.linhas.size(), 4 + 2 + 8);
    for (const TextoTabela& x : t.textos)
        EXPECT_EQ(x.lado, -1);
}
