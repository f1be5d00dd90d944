// The neighbours register without widgets: coverage of the general perimeter, the stretch of a
// picked polyline, the owners' grid and the rows removed with their owners.
#include "common/texto.h"
#include "projeto/confrontantes.h"
#include "projeto/marcos_apoio.h"
#include "registros/pessoas.h"

#include <gtest/gtest.h>

namespace C = ColunaConfrontante;

namespace
{
// Eight vertices V1..V8 on a ring (east, north in metres).
tArea Octogono()
{
    tArea a;
    a.Tipo = PerimetroGeral;
    // Eight points on the edges of a 200 m square: the corners are V1, V3, V5 and V7, and each
    // other vertex is the midpoint between two corners. Going V1, V2, … V8 runs counterclockwise,
    // east first and then north.
    const double pontos[8][2] = {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {200, 200}, {100, 200}, {0, 200}, {0, 100}};
    for (int i = 0; i < 8; ++i) {
        tLinhaPlanilha l;
        l.Vertice = QStringLiteral("V%1").arg(i + 1);
        // The offsets make V2, for example, read "500100.0000" east and "7000000.0000" north. They
        // are stored as text with four decimals because the code under test reads these fields as
        // strings.
        l.EsteCalculo = QString::number(pontos[i][0] + 500000.0, 'f', 4);
        l.NorteCalculo = QString::number(pontos[i][1] + 7000000.0, 'f', 4);
        a.Linhas << l;
    }
    return a;
}

// One hand-written neighbour row: the start and end vertex names, the owner's name, and the island
// column, which is empty unless the row stands for an island.
struct Linha {
    const char* inicio;
    const char* fim;
    const char* nome;
    const char* ilha = "";
};

GradeTexto Grade(const QList<Linha>& linhas)
{
    GradeTexto g = NovaGradeConfrontantes();
    // Row 0 is the header and each Linha fills one row after it. At least two rows are kept, so an
    // empty list still leaves one blank data row.
    g.defineLinhas(std::max<int>(2, int(linhas.size()) + 1));
    for (int r = 0; r < linhas.size(); ++r) {
        // Seq numbers the data rows from 1, so each row's Seq matches its grid row.
        g.defineTexto(r + 1, C::Seq, QString::number(r + 1));
        g.defineTexto(r + 1, C::Inicio, QString::fromUtf8(linhas[r].inicio));
        g.defineTexto(r + 1, C::Fim, QString::fromUtf8(linhas[r].fim));
        g.defineTexto(r + 1, C::Denominacao, QString::fromUtf8(linhas[r].nome));
        g.defineTexto(r + 1, C::Ilha, QString::fromUtf8(linhas[r].ilha));
    }
    return g;
}

// The area register with the perimeter and, when asked, an island of another owner.
GradeTexto Cadastro(bool ilhaDeOutro)
{
    // Row 1 is the perimeter itself. Row 2 exists only when asked for, and is the area "Matrícula
    // 12" with the perimeter in its fourth column. Its columns 10 and 12 are set apart because
    // defineLinha's list stops at column 3.
    GradeTexto g(13, ilhaDeOutro ? 3 : 2);
    g.defineLinha(1, {"1", PerimetroGeral, PerimetroGeral, "Sem Vínculo"});
    if (ilhaDeOutro) {
        g.defineLinha(2, {"2", "Matrícula", "12", PerimetroGeral});
        g.defineTexto(2, 10, QStringLiteral("1"));
        g.defineTexto(2, 12, QStringLiteral("1"));
    }
    return g;
}

// rotulo, verde and declaracao are the expected label text, green flag and declaration flag.
// declaracao must also equal the analysis result.
struct CasoCobertura {
    const char* nome;
    QList<Linha> linhas;
    bool ilhaDeOutro;
    const char* rotulo;
    bool verde;
    bool declaracao;
};

class Cobertura : public ::testing::TestWithParam<CasoCobertura>
{
};

TEST_P(Cobertura, RotuloECorDaAnalise)
{
    const CasoCobertura& k = GetParam();
    tArea pg = Octogono();
    const CoberturaConfrontantes c = AnalisaCoberturaConfrontantes(Grade(k.linhas), pg, Cadastro(k.ilhaDeOutro));
    const RotuloCobertura r = RotuloDaCobertura(c);
    EXPECT_EQ(r.texto, QString::fromUtf8(k.rotulo));
    EXPECT_EQ(r.verde, k.verde);
    EXPECT_EQ(r.declaracao, k.declaracao);
    EXPECT_EQ(c.resultado(), k.declaracao);
}

// Traced on the octagon: V1→V5 then V5→V1 covers all eight sides, while V1→V1 alone counts as
// incomplete. V1→V5 with V4→V1 both hold the side V4–V5, so they overlap. V9 is no vertex, so that
// line adds nothing. With the island registered, a closed ring still lacks it until some row's
// island column names "Matrícula 12", and that row may sit between the others.
INSTANTIATE_TEST_SUITE_P(Confrontantes, Cobertura,
    ::testing::Values(CasoCobertura {"DuasLinhasFechamOAnel", {{"V1", "V5", "A"}, {"V5", "V1", "B"}}, false,
                          "Confrontação Completa", true, true},
        CasoCobertura {"UmaLinhaSoNaoBasta", {{"V1", "V1", "A"}}, false, "Confrontação Incompleta", false, false},
        CasoCobertura {
            "Sobrepostas", {{"V1", "V5", "A"}, {"V4", "V1", "B"}}, false, "CONFRONTANTES SOBREPOSTOS", false, false},
        CasoCobertura {"InicioForaDoPerimetro", {{"V1", "V5", "A"}, {"V9", "V1", "B"}}, false,
            "Confrontação Incompleta", false, false},
        CasoCobertura {"FaltaIlha", {{"V1", "V5", "A"}, {"V5", "V1", "B"}}, true, "Confrontação Completa - Falta Ilha",
            false, false},
        CasoCobertura {"IlhaComSuaLinha", {{"V1", "V5", "A"}, {"", "", "C", "Matrícula 12"}, {"V5", "V1", "B"}}, true,
            "Confrontação Completa", true, true},
        CasoCobertura {
            "FaltaIlhaNaIncompleta", {{"V1", "V5", "A"}}, true, "Confrontação Incompleta - Falta Ilha", false, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Confrontantes, MarcasDaCoberturaUmaVezPorVertice)
{
    tArea pg = Octogono();
    // Marks are one per side, set on the vertex where the side starts. V1→V5 covers four sides, so
    // V1..V4 are marked and V5 is not. The preset 1 on V4 stays 1 and is not added to.
    pg.Linhas[3].Filtrada = 1; // a mark left by the area-table filter
    AnalisaCoberturaConfrontantes(Grade({{"V1", "V5", "A"}}), pg, Cadastro(false));
    QList<int> marcas;
    for (const tLinhaPlanilha& l : pg.Linhas)
        marcas << l.Filtrada;
    EXPECT_EQ(marcas, (QList<int> {1, 1, 1, 1, 0, 0, 0, 0}));
    // A second run on the same pg: V1→V1 covers every side, and no mark goes past 1 even though
    // the first run's marks are still there.
    AnalisaCoberturaConfrontantes(Grade({{"V1", "V1", "A"}}), pg, Cadastro(false));
    for (const tLinhaPlanilha& l : pg.Linhas)
        EXPECT_EQ(l.Filtrada, 1);
}

TEST(Confrontantes, SobreposicaoNomeiaAOutraLinha)
{
    tArea pg = Octogono();
    const GradeTexto g = Grade({{"V1", "V5", "Fazenda A"}, {"V4", "V1", "Fazenda B"}});
    const CoberturaConfrontantes c = AnalisaCoberturaConfrontantes(g, pg, Cadastro(false));
    // Asked about row 2, the message names row 1, the other line of the shared side V4–V5.
    EXPECT_EQ(MensagemSobreposicao(g, c, 2),
        QStringLiteral("Esta linha de confrontação SOBREPÕE a linha do imóvel Fazenda A. Registro não atualizado"));
    // Row 1 changed to overlap row 2: the scan finds row 1 last, but the message names row 2.
    EXPECT_EQ(MensagemSobreposicao(g, c, 1),
        QStringLiteral("Esta linha de confrontação SOBREPÕE a linha do imóvel Fazenda B. Registro não atualizado"));
}

TEST(Confrontantes, TrechoDaPolilinhaPelosPrimeirosVerticesCoincidentes)
{
    const tArea pg = Octogono();
    // Builds a polyline vertex at the exact coordinates of octagon vertex i, so it coincides with
    // that perimeter vertex.
    const auto v = [&](int i) {
        return VerticePolilinha {pg.Linhas[i].EsteCalculo.toDouble(), pg.Linhas[i].NorteCalculo.toDouble(), {}};
    };
    // Drawn from a loose point through V7, V8, V1, V2 to V3 and on to another loose point.
    const tVerticesPolilinha p = {{499950, 7000250, {}}, v(6), v(7), v(0), v(1), v(2), {500300, 6999900, {}}};
    // The stretch runs from V7 to V3 and skips the loose end points. Going forward from V7 it
    // passes V8, V1 and V2, so the stretch holds five vertices.
    const TrechoConfrontante t = TrechoDaPolilinha(pg, p);
    EXPECT_EQ(pg.Linhas[t.inicio].Vertice, QStringLiteral("V7"));
    EXPECT_EQ(pg.Linhas[t.fim].Vertice, QStringLiteral("V3"));
    EXPECT_EQ(TrechoPerimetro(pg, t.inicio, t.fim).size(), 5);
    // A single point that matches no vertex leaves both ends at -1.
    const TrechoConfrontante nenhum = TrechoDaPolilinha(pg, {{1, 1, {}}});
    EXPECT_EQ(nenhum.inicio, -1);
    EXPECT_EQ(nenhum.fim, -1);
}

TEST(Confrontantes, PontosDeLinhaEDeIlha)
{
    // ProcuraAreaCadastrada finds "Matrícula 12" at register row 1, so the island ring comes from
    // areas[1].
    tAreas areas = {Octogono(), Octogono()};
    const GradeTexto cadastro = Cadastro(true);
    const GradeTexto g = Grade({{"V7", "V3", "A"}, {"", "", "C", "Matrícula 12"}, {"V2", "V99", "B"}});
    // V7→V3 gives the same five points as the polyline stretch.
    EXPECT_EQ(PontosConfrontante(g, 1, areas, cadastro).size(), 5);
    const tPontos anel = PontosConfrontante(g, 2, areas, cadastro);
    // The island ring is all eight vertices plus the first one again to close it: 9 points, with
    // the first equal to the last.
    ASSERT_EQ(anel.size(), 9);
    EXPECT_EQ(anel.first().Este, anel.last().Este);
    // V99 does not exist, so the line from V2 runs to the last vertex: V2..V8 is 7 points.
    EXPECT_EQ(PontosConfrontante(g, 3, areas, cadastro).size(), 7); // V2 to the last vertex
    EXPECT_EQ(ProcuraAreaCadastrada(cadastro, QStringLiteral("Matrícula 12")), 1);
    // "\r\n" and "\n" both split lines, giving "ab", "abcd" and "x", so the longest has 4
    // characters. An empty text gives 0.
    EXPECT_EQ(MaiorLinhaTexto(QStringLiteral("ab\r\nabcd\nx")), 4);
    EXPECT_EQ(MaiorLinhaTexto(QString()), 0);
}

TEST(Confrontantes, LinhaIlhaEhRegistroEApagarLevaSeusProprietarios)
{
    // Four rows: A, the island, B and D, with one owner each ("Dono 1".."Dono 4").
    GradeTexto g = Grade({{"V1", "V5", "A"}, {"", "", "Ilha", "Matrícula 12"}, {"V5", "V1", "B"}, {"V1", "V1", "D"}});
    tNomePropConfrontantes donos(4);
    for (int i = 0; i < 4; ++i)
        donos[i].Proprietarios = {tNomePropConfront {{}, "0", QStringLiteral("Dono %1").arg(i + 1)}};
    DescricaoRegistro d = RegistroConfrontantes();
    // The callback keeps the owners list in step with the grid: grid row n matches donos[n-1].
    d.linhaRemovida = [&donos](int linha) { donos.removeAt(linha - 1); };
    Registro r(d, g);
    // Deleting row 1 shifts the others up, so the grid keeps the header plus three rows.
    r.seleciona(1);
    r.apaga();
    ASSERT_EQ(g.linhas(), 4);
    // The island row (no start vertex) is kept and numbered, with its owner.
    EXPECT_EQ(g.texto(1, C::Ilha), QStringLiteral("Matrícula 12"));
    EXPECT_EQ(g.texto(1, C::Seq), QStringLiteral("1"));
    ASSERT_EQ(donos.size(), 3);
    EXPECT_EQ(donos[0].Proprietarios[0].Nome, QStringLiteral("Dono 2"));
    EXPECT_EQ(donos[2].Proprietarios[0].Nome, QStringLiteral("Dono 4"));
    // A new row follows the island: an island row is no empty row to reuse.
    r.seleciona(1);
    // adiciona returns the new row number 4, after rows 1..3, instead of reusing row 1.
    EXPECT_EQ(r.adiciona(), 4);
}

// "Não" to the delete question renumbers the marks and the neighbours too; a neighbour's owners
// follow its row.
TEST(Confrontantes, ApagarRecusadoRenumeraMarcosEConfrontantes)
{
    GradeTexto g = Grade({{"V1", "V5", "A"}, {"", "", ""}, {"V5", "V1", "B"}});
    tNomePropConfrontantes donos(3);
    for (int i = 0; i < 3; ++i)
        donos[i].Proprietarios = {tNomePropConfront {{}, "0", QStringLiteral("Dono %1").arg(i + 1)}};
    DescricaoRegistro d = RegistroConfrontantes();
    d.linhaRemovida = [&donos](int linha) { donos.removeAt(linha - 1); };
    Registro r(d, g);
    // Refusing to delete row 3 still squeezes out the blank row 2. B moves up and is numbered 2,
    // the blank row's owner ("Dono 2") is removed, and the selection follows B to row 2.
    r.seleciona(3);
    EXPECT_TRUE(r.recusaApagar());
    ASSERT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.texto(2, C::Denominacao), QStringLiteral("B"));
    EXPECT_EQ(g.texto(2, C::Seq), QStringLiteral("2"));
    ASSERT_EQ(donos.size(), 2);
    EXPECT_EQ(donos[1].Proprietarios[0].Nome, QStringLiteral("Dono 3"));
    EXPECT_EQ(r.linhaAtual(), 2);

    // Mark rows 1 and 3 are filled and row 2 is blank. Refusing from row 1 drops row 2 and
    // renumbers M-02 as 2.
    GradeTexto marcos(kColunasMarcoApoio, 4);
    marcos.defineLinha(1, {"1", "M-01"});
    marcos.defineLinha(3, {"3", "M-02"});
    Registro m(RegistroMarcosApoio(), marcos);
    m.seleciona(1);
    EXPECT_TRUE(m.recusaApagar());
    ASSERT_EQ(marcos.linhas(), 3);
    EXPECT_EQ(marcos.linha(2).mid(0, 2), QStringList({"2", "M-02"}));
}

TEST(Confrontantes, GradeDosProprietariosIdaEVolta)
{
    tNomePropConfrontante donos;
    tNomePropConfront a;
    a.TipoPessoa = QStringLiteral("1");
    a.Nome = QStringLiteral("Empresa");
    a.Representante = QStringLiteral("Gerente");
    tNomePropConfront b;
    b.TipoPessoa = QStringLiteral("0");
    b.Conjuge = QStringLiteral("Maria"); // an owner without a name still holds its spouse
    donos.Proprietarios = {a, b};
    GradeTexto g;
    CarregaProprietariosConfrontante(g, &donos);
    // Header plus one row per owner. The second owner keeps its row although it has no name.
    ASSERT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.texto(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.texto(2, 0), QString()); // no name, no number
    EXPECT_EQ(g.texto(1, 1), QStringLiteral("Empresa"));
    // Column 14 holds TipoPessoa, "1" for the company.
    EXPECT_EQ(g.texto(1, 14), QStringLiteral("1"));
    // The round trip returns exactly the owner list that was loaded.
    EXPECT_EQ(ProprietariosDaGrade(g), donos.Proprietarios);

    // With no owners, the grid is reset to a header and one blank row, which reads back as an
    // empty list.
    CarregaProprietariosConfrontante(g, nullptr);
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_TRUE(ProprietariosDaGrade(g).isEmpty());
    // A row applied with nothing chosen holds no owner.
    g.defineLinha(1, {"1", "", "", "-1", kCpfVazio, "", "", "", kCpfVazio, "", "", "", "", "", "-1", kCnpjVazio});
    EXPECT_TRUE(ProprietariosDaGrade(g).isEmpty());
}

TEST(Confrontantes, MascarasVaziasDosProprietariosGravamVazio)
{
    GradeTexto g(kColunasPropConfront, 2);
    DescricaoRegistro d = RegistroProprietariosConfrontante();
    Registro r(d, g);
    r.seleciona(1);
    r.adiciona();
    EXPECT_EQ(
        r.aplica({{14, "1"}, {1, "Empresa"}, {15, kCnpjVazio}, {4, kCpfVazio}, {11, "123.456.789-09"}}), QString());
    EXPECT_EQ(g.texto(1, 15), QString());
    EXPECT_EQ(g.texto(1, 4), QString());
    EXPECT_EQ(g.texto(1, 11), QStringLiteral("123.456.789-09"));
    const tNomePropConfronts donos = ProprietariosDaGrade(g);
    ASSERT_EQ(donos.size(), 1);
    EXPECT_EQ(donos[0].Cnpj, QString());
    // The empty SNCR mask also maps to empty text.
    EXPECT_EQ(SemMascaraVazia(kSncrVazio), QString());
}
} // namespace
