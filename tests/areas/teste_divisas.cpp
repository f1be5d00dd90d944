// Boundaries: the type table's layers and labels, the extended-data record, and the boundary
// found along an area's sides.
#include "areas/divisas.h"
#include "common/erros.h"

#include <gtest/gtest.h>

namespace
{

// Builds a boundary record from a type code; IndiceTipo turns the code into its table index (LN1
// is 9 and an unknown code is -1, as checked further down). pavimento defaults to -1, which
// ValidaDivisa reports as an undefined paving for LA5.
DadosDivisa Dados(const char* codigo, const char* nome = "", const char* trecho = "", int pavimento = -1)
{
    DadosDivisa d;
    d.tipo = IndiceTipo(QString::fromUtf8(codigo));
    d.nome = QString::fromUtf8(nome);
    d.trecho = QString::fromUtf8(trecho);
    d.pavimento = pavimento;
    return d;
}

// One row of the parameterised table: the input record and the expected layer, text layer, label
// and third extended-data value, which is "1" or "0".
struct CasoTipo {
    const char* nome;
    DadosDivisa dados;
    const char* camada;
    const char* camadaTexto;
    const char* rotulo;
    const char* agua;
};

class TipoDivisa : public ::testing::TestWithParam<CasoTipo>
{
};

// Checks four outputs derived from the same record, so that a change to the type table shows up in
// every column at once.
TEST_P(TipoDivisa, CamadasRotuloEAgua)
{
    const CasoTipo& c = GetParam();
    EXPECT_EQ(CamadaDivisa(c.dados), QString::fromUtf8(c.camada));
    EXPECT_EQ(CamadaTextoDivisa(c.dados), QString::fromUtf8(c.camadaTexto));
    EXPECT_EQ(TextoDivisa(c.dados), QString::fromUtf8(c.rotulo));
    // The third entry of the extended-data record is the water flag; the nine-value record test
    // below shows where it sits.
    EXPECT_EQ(XDataDivisa(c.dados).valores[2].toString(), QString::fromUtf8(c.agua));
}

// An LA3 needs a selected description before ValidaDivisa accepts it. Setting descricaoLA3 to 2
// makes this wall valid, while a bare LA3 is refused.
DadosDivisa Muro()
{
    DadosDivisa d = Dados("LA3");
    d.descricaoLA3 = 2;
    return d;
}

// An LN9 flagged as a dry line. The record writes "linha seca" in place of the given name
// "qualquer", and the type gets no label and layer "0".
DadosDivisa LinhaSecaLN9()
{
    DadosDivisa d = Dados("LN9", "qualquer");
    d.linhaSecaLN9 = true;
    return d;
}

// Paving and layer are chosen separately. A paved LA5 lies on FAIXA_DE_DOMINIO with its text on
// ESTRADAS_PAVIMENTADAS, while a paved LA4 stays on ESTRADAS_NAO_PAVIMENTADAS and only its text
// moves. Labels are upper-cased, with the name and the trecho trimmed and joined by one blank ("
// br-277 " and " km 10 " give "RODOVIA FEDERAL BR-277 KM 10"). LA9, the LN9 dry line and an empty
// record all fall to layer "0" with no label. The lambda names each case after its nome field.
INSTANTIATE_TEST_SUITE_P(Divisas, TipoDivisa,
    ::testing::Values(CasoTipo {"LA5PavimentadaRotuloEmPavimentadas", Dados("LA5", "Vicinal", "", 1),
                          "FAIXA_DE_DOMINIO", "ESTRADAS_PAVIMENTADAS", "ESTRADA MUNICIPAL VICINAL ", "0"},
        CasoTipo {"LA4PavimentadaFicaEmNaoPavimentadas", Dados("LA4", "Estrada do Sítio", "km 2", 1),
            "ESTRADAS_NAO_PAVIMENTADAS", "ESTRADAS_PAVIMENTADAS", "ACESSO LOCAL", "0"},
        CasoTipo {"LA4NaoPavimentada", Dados("LA4", "x", "", 0), "ESTRADAS_NAO_PAVIMENTADAS",
            "ESTRADAS_NAO_PAVIMENTADAS", "ACESSO LOCAL", "0"},
        CasoTipo {"LA6SemNomeTrechoColado", Dados("LA6", "", "trecho sul", 0), "FAIXA_DE_DOMINIO",
            "ESTRADAS_NAO_PAVIMENTADAS", "RODOVIA ESTADUAL TRECHO SUL", "0"},
        CasoTipo {"LA7NomeETrechoComUmBranco", Dados("LA7", " br-277 ", " km 10 "), "FAIXA_DE_DOMINIO",
            "ESTRADAS_NAO_PAVIMENTADAS", "RODOVIA FEDERAL BR-277 KM 10", "0"},
        CasoTipo {"LA8Ferrovia", Dados("LA8", "", "ramal"), "FAIXA_DE_DOMINIO", "FERROVIAS", "FERROVIA RAMAL", "0"},
        CasoTipo {"LA1Canal", Dados("LA1", "do Norte"), "CURSOS_DAGUA", "CURSOS_DAGUA", "CANAL DO NORTE", "1"},
        CasoTipo {"LA2Barragem", Dados("LA2", "a"), "CURSOS_DAGUA", "CURSOS_DAGUA", "BARRAGEM A", "1"},
        CasoTipo {"LA3MuroSemAgua", Muro(), "MUROS", "MUROS", "", "0"},
        CasoTipo {"LA9SemRotulo", Dados("LA9", "x"), "0", "0", "", "0"},
        CasoTipo {"LN2Rio", Dados("LN2", "Paraná"), "CURSOS_DAGUA", "CURSOS_DAGUA", "RIO PARANÁ", "1"},
        CasoTipo {
            "LN6Intermitente", Dados("LN6", "seco"), "CURSOS_DAGUA", "CURSOS_DAGUA", "CÓRREGO INTERMITENTE SECO", "1"},
        CasoTipo {"LN7Banhado", Dados("LN7", "b"), "CURSOS_DAGUA", "CURSOS_DAGUA", "BANHADO B", "1"},
        CasoTipo {"LN8EncostaSemAgua", Dados("LN8", "e"), "ENCOSTAS", "ENCOSTAS", "ENCOSTA E", "0"},
        CasoTipo {"LN9LinhaSecaSemRotulo", LinhaSecaLN9(), "0", "0", "", "0"},
        CasoTipo {"SemTipo", DadosDivisa {}, "0", "0", "", "0"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Walks every index of the type table and collects the codes whose record flags water. Exactly
// nine codes qualify: LA1, LA2 and LN1 to LN7. Any other code, walls and slopes included, gives
// "0".
TEST(Divisas, AguaExatamenteParaLA1LA2ELN1aLN7)
{
    QStringList agua;
    for (int i = 0; i < ItensTipoDivisa().size(); ++i) {
        DadosDivisa d;
        d.tipo = i;
        // The flag is compared as text, since the record's values are stored as QVariant strings.
        if (XDataDivisa(d).valores[2].toString() == u"1")
            agua << CodigoTipoDivisa(i);
    }
    EXPECT_EQ(agua.join(u' '), QStringLiteral("LA1 LA2 LN1 LN2 LN3 LN4 LN5 LN6 LN7"));
}

// The record is one group code 1001 followed by eight 1000s. Its values are: the "DIVISA" marker,
// the name (here replaced by "linha seca"), water, type code, trimmed trecho (" t " becomes "t"),
// pavimento, lado, sentido (still -1) and dominio as "1".
TEST(Divisas, RegistroDeNoveValoresELN9LinhaSeca)
{
    DadosDivisa d = LinhaSecaLN9();
    d.trecho = QStringLiteral(" t ");
    d.lado = 1;
    d.dominio = true;
    const GruposCad g = XDataDivisa(d);
    EXPECT_EQ(g.codigos, (QList<int> {1001, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    QStringList v;
    for (const QVariant& x : g.valores)
        v << x.toString();
    EXPECT_EQ(v, (QStringList {"DIVISA", "linha seca", "0", "LN9", "t", "-1", "1", "-1", "1"}));
}

// An older record of eight entries without the dominio value is still read. Its empty Dominio
// converts to false, and positions 5, 6 and 7 become pavimento 1, lado 0 and sentido -1. Appending
// a ninth "1" turns dominio on. A record holding only the marker is refused.
TEST(Divisas, RegistroAntigoDeSeteValoresSemDominio)
{
    GruposCad g;
    g.codigos = {1001, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    g.valores = {"DIVISA", "Estrada X", "0", "LA5", "km 3", "1", "0", "-1"};
    tDivisa d;
    ASSERT_TRUE(LeXDataDivisa(g, d));
    EXPECT_EQ(d.Tipo, u"LA5");
    EXPECT_EQ(d.Trecho, u"km 3");
    EXPECT_TRUE(d.Dominio.isEmpty());
    const DadosDivisa dados = DadosDaDivisa(d);
    EXPECT_FALSE(dados.dominio);
    EXPECT_EQ(dados.pavimento, 1);
    EXPECT_EQ(dados.lado, 0);
    EXPECT_EQ(dados.sentido, -1);

    g.codigos << 1000;
    g.valores << "1";
    ASSERT_TRUE(LeXDataDivisa(g, d));
    EXPECT_TRUE(DadosDaDivisa(d).dominio);

    GruposCad so;
    so.codigos = {1001};
    so.valores = {"DIVISA"};
    EXPECT_FALSE(LeXDataDivisa(so, d));
}

// DadosDaDivisa derives the LA3 description from its name ("cerca" gives 1). It sets the LN9
// dry-line flag only when the name equals kLinhaSeca, so any other name leaves it false.
TEST(Divisas, DadosDaDivisaLeDescricaoLA3ECaixaLN9)
{
    tDivisa la3;
    la3.Tipo = QStringLiteral("LA3");
    la3.Nome = QStringLiteral("cerca");
    EXPECT_EQ(DadosDaDivisa(la3).descricaoLA3, 1);
    tDivisa ln9;
    ln9.Tipo = QStringLiteral("LN9");
    ln9.Nome = kLinhaSeca;
    EXPECT_TRUE(DadosDaDivisa(ln9).linhaSecaLN9);
    ln9.Nome = QStringLiteral("outra");
    EXPECT_FALSE(DadosDaDivisa(ln9).linhaSecaLN9);
}

// The limit is counted in UTF-8 bytes, not characters. 200 copies of Á take 400 bytes and make
// XDataDivisa throw an Erro naming the field "nome", while 255 ASCII letters are exactly 255 bytes
// and pass.
TEST(Divisas, TextoAcimaDe255BytesRecusado)
{
    DadosDivisa d = Dados("LN2");
    d.nome = QString(200, QChar(u'Á')); // 400 bytes in UTF-8
    try {
        XDataDivisa(d);
        FAIL() << "aceitou um nome longo demais";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(u"nome")) << e.mensagem().toStdString();
    }
    d.nome = QString(255, QChar(u'a'));
    EXPECT_NO_THROW(XDataDivisa(d));
}

// ValidaDivisa returns only the first missing item, in a fixed order: type, paving (LA5), side,
// water direction (LN2), then the LA3 description. An empty string means the record is complete.
TEST(Divisas, ValidacaoNaOrdem)
{
    EXPECT_EQ(ValidaDivisa({}), u"O tipo de divisa não foi definido.");
    DadosDivisa d = Dados("LA5");
    EXPECT_EQ(ValidaDivisa(d), u"O tipo de pavimento não foi definido.");
    d.pavimento = 0;
    EXPECT_EQ(ValidaDivisa(d), u"O lado da divisa não foi definido.");
    d = Dados("LN2");
    d.lado = 0;
    EXPECT_EQ(ValidaDivisa(d), u"O sentido da água na divisa não foi definido.");
    EXPECT_EQ(ValidaDivisa(Dados("LA3")), u"A descrição da divisa não foi selecionada.");
    EXPECT_TRUE(ValidaDivisa(Muro()).isEmpty());
}

// At scale 1000 the label's MText is 2 units high and 20 wide, and it sits on the same layer as
// the boundary.
TEST(Divisas, RotuloMTextRioParanaEscala1000)
{
    const RotuloDivisa r = RotuloMTextDivisa(Dados("LN2", "Paraná"), 1000);
    EXPECT_EQ(r.texto, u"RIO PARANÁ");
    EXPECT_DOUBLE_EQ(r.altura, 2);
    EXPECT_DOUBLE_EQ(r.largura, 20);
    EXPECT_EQ(r.fixacao, 1);
    EXPECT_EQ(r.estilo, u"ARIAL");
    EXPECT_EQ(r.camada, u"CURSOS_DAGUA");
}

// The table has 18 types. Index 9 is LN1 and index 10 describes a river, which places the natural
// water limits right after the first nine entries.
TEST(Divisas, IndiceEDescricaoDoTipo)
{
    EXPECT_EQ(ItensTipoDivisa().size(), 18);
    EXPECT_EQ(IndiceTipo(QStringLiteral("LN1")), 9);
    EXPECT_EQ(IndiceTipo(QStringLiteral("XX1")), -1);
    EXPECT_EQ(DescricaoTipoDivisa(10), u"Limite natural por água: RIO");
}

// ---- sides

const PontosPlanos kL {{0, 0}, {10, 0}, {10, 10}};

// One probe point and whether it should count as lying on the L-shaped polyline.
struct CasoPonto {
    double e, n;
    bool esperado;
};

// kL runs from (0,0) to (10,0) and then up to (10,10). A point 0.0005 past the corner still
// counts, but one 0.01 off a segment does not, so the tolerance lies between those values. A
// single-point polyline has no segment and contains nothing, not even its own point.
TEST(PontoNaPolilinha, PontosSobreEForaDaPolilinha)
{
    const CasoPonto casos[] = {{5, 0, true}, {10.0005, 0, true}, {5, 0.01, false}, {15, 0, false}, {10, 4, true},
        {0, 0, true}, {-1, 0, false}};
    for (const CasoPonto& c : casos)
        EXPECT_EQ(PontoNaPolilinha(kL, {c.e, c.n}), c.esperado) << c.e << "," << c.n;
    EXPECT_FALSE(PontoNaPolilinha({{5, 0}}, {5, 0}));
}

// Copies only the planar coordinates into the boundary's vertices; everything else in each tPto
// stays at its default.
tDivisa Divisa(const char* tipo, const PontosPlanos& pontos)
{
    tDivisa d;
    d.Tipo = QString::fromUtf8(tipo);
    for (const PontoPlano& p : pontos) {
        tPto t;
        t.Este = p.este;
        t.Norte = p.norte;
        d.Vertices << t;
    }
    return d;
}

// ProcuraDivisa returns the position in the list of the boundary that a side runs along, or -1. A
// side counts when both ends lie on the same boundary, in either direction and across a vertex.
// One end off the line, or a parallel offset of 0.01, gives -1.
TEST(ProcuraDivisa, LadosAoLongoDaDivisa)
{
    const double e = 500000, n = 7000000;
    // A fence bent at (e+5, n+205): a side whose both ends lie on a boundary belongs to it, even
    // as a chord between two of its segments.
    const tDivisas divisas {Divisa("LN2", {{e, n}, {e + 100, n}, {e + 100, n + 100}}),
        Divisa("LA3", {{e, n + 200}, {e + 5, n + 205}, {e + 10, n + 200}}),
        // A river heading due north, for the side drawn a micrometre west of it.
        Divisa("LN1", {{e + 300, n}, {e + 300, n + 100}})};
    struct Caso {
        const char* nome;
        PontoPlano p1, p2;
        int esperado;
    } casos[] = {
        {"MesmoSegmento", {e, n}, {e + 100, n}, 0},
        {"SentidoOposto", {e + 100, n + 100}, {e + 100, n}, 0},
        {"DentroDeUmSegmento", {e + 20, n}, {e + 60, n}, 0},
        {"AtravessaUmVertice", {e + 50, n}, {e + 100, n + 30}, 0},
        {"CordaEntreExtremos", {e, n + 200}, {e + 10, n + 200}, 1},
        {"UmaPontaFora", {e + 50, n}, {e + 130, n + 30}, -1},
        {"AoLongoDaCerca", {e + 5, n + 205}, {e + 10, n + 200}, 1},
        {"ParaleloAfastado", {e + 20, n + 0.01}, {e + 60, n + 0.01}, -1},
        {"NorteNaCosturaDe360", {e + 300 - 1e-6, n + 20}, {e + 300 - 1e-6, n + 60}, 2},
        {"ForaDeTodas", {e + 1000, n}, {e + 1100, n}, -1},
    };
    // The index is built from the same list, so its results are list positions and both overloads
    // must return the same value for every case.
    const IndicePolilinhas indice(PolilinhasDivisas(divisas));
    for (const Caso& c : casos) {
        EXPECT_EQ(ProcuraDivisa(indice, c.p1, c.p2), c.esperado) << c.nome;
        EXPECT_EQ(ProcuraDivisa(divisas, c.p1, c.p2), c.esperado) << c.nome;
    }
}

// Stores the calculated coordinates as four-decimal text, the form in which the table rows hold
// them.
tLinhaPlanilha Linha(double e, double n)
{
    tLinhaPlanilha l;
    l.EsteCalculo = QString::number(e, 'f', 4);
    l.NorteCalculo = QString::number(n, 'f', 4);
    return l;
}

// For each side from one row to the next, AtribuiDivisas copies the found boundary's type, name,
// margin, upstream/downstream text and handle. Here Lado "1" becomes "esquerda" and Sentido "0"
// becomes "jusante".
TEST(AtribuiDivisas, CamposDaDivisaELadosSemDivisaMantemTipo)
{
    tDivisa rio = Divisa("LN2", {{0, 0}, {100, 0}});
    rio.Nome = QStringLiteral("Paraná");
    rio.Lado = QStringLiteral("1");
    rio.Sentido = QStringLiteral("0");
    rio.Handle = QStringLiteral("2A");
    rio.Pavimento = QStringLiteral("-1");
    tArea a;
    a.Linhas = {Linha(0, 0), Linha(100, 0), Linha(100, 100), Linha(0, 100)};
    a.Linhas[1].TipoDivisa = QStringLiteral("LA3");
    a.Linhas[1].Margem = QStringLiteral("direita");
    a.Linhas[1].NomeDivisa = QStringLiteral("velho");
    const tDivisas divisas {rio};
    AtribuiDivisas(a, divisas, IndicePolilinhas(PolilinhasDivisas(divisas)));
    EXPECT_EQ(a.Linhas[0].TipoDivisa, u"LN2");
    EXPECT_EQ(a.Linhas[0].NomeDivisa, u"Paraná");
    EXPECT_EQ(a.Linhas[0].Margem, u"esquerda");
    EXPECT_EQ(a.Linhas[0].MontanteJusante, u"jusante");
    EXPECT_EQ(a.Linhas[0].HandleDivisa, u"2A");
    EXPECT_EQ(a.Linhas[1].TipoDivisa, u"LA3");
    EXPECT_EQ(a.Linhas[1].Margem, u"direita");
    // The side (100,0)→(100,100) lies on no boundary, so its old type and margin stay but the
    // stale name is cleared.
    EXPECT_TRUE(a.Linhas[1].NomeDivisa.isEmpty());
    // The closing side (row 3 back to row 0) is looked up too.
    tDivisa oeste = Divisa("LA9", {{0, 0}, {0, 100}});
    const tDivisas outras {oeste};
    AtribuiDivisas(a, outras, IndicePolilinhas(PolilinhasDivisas(outras)));
    // The west side exists only as the closing pair from row 3 back to row 0, so this shows the
    // wrap-around is searched.
    EXPECT_EQ(a.Linhas[3].TipoDivisa, u"LA9");
}

} // namespace
