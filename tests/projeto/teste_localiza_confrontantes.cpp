// The neighbour of every side: register rows before other areas, the last of two areas, island
// sides facing the property, and the register that holds no neighbour.
#include "projeto/confrontantes.h"
#include "projeto/localiza_confrontantes.h"

#include <gtest/gtest.h>

namespace C = ColunaConfrontante;

namespace
{

tLinhaPlanilha Linha(const char* vertice, double e, double n)
{
    tLinhaPlanilha l;
    l.Vertice = QString::fromUtf8(vertice);
    l.EsteCalculo = QString::number(e, 'f', 4);
    l.NorteCalculo = QString::number(n, 'f', 4);
    return l;
}

// The general perimeter (a 200 m square, V1..V4 anticlockwise from the south-west), a parcel on
// its southern half and a public road strip sharing the parcel's northern side.
tAreas Areas()
{
    tArea pg;
    pg.Tipo = PerimetroGeral;
    pg.Linhas = {Linha("V1", 0, 0), Linha("V2", 200, 0), Linha("V3", 200, 200), Linha("V4", 0, 200)};
    tArea gleba;
    gleba.Tipo = QStringLiteral("Matrícula");
    gleba.Nome = QStringLiteral("12");
    gleba.Vinculo = PerimetroGeral;
    gleba.Linhas = {Linha("V1", 0, 0), Linha("V2", 200, 0), Linha("", 200, 100), Linha("", 0, 100)};
    tArea estrada;
    estrada.Tipo = QStringLiteral("Posse");
    estrada.Nome = QStringLiteral("Estrada");
    estrada.Publica = QStringLiteral("1");
    estrada.Linhas = {Linha("", 0, 100), Linha("", 200, 100), Linha("", 200, 110), Linha("", 0, 110)};
    return {pg, gleba, estrada};
}

GradeTexto Cadastro(const tAreas& areas)
{
    GradeTexto g(13, int(areas.size()) + 1);
    for (int k = 0; k < areas.size(); ++k) {
        g.defineTexto(k + 1, 1, areas[k].Tipo);
        g.defineTexto(k + 1, 2, areas[k].Nome);
    }
    return g;
}

// Row 1: José on V1→V2 (south); row 2: the river, no property, on V2→V3 (east).
GradeTexto Confrontantes()
{
    GradeTexto g = NovaGradeConfrontantes();
    g.defineLinhas(3);
    g.defineTexto(1, C::Seq, QStringLiteral("1"));
    g.defineTexto(1, C::Inicio, QStringLiteral("V1"));
    g.defineTexto(1, C::Fim, QStringLiteral("V2"));
    g.defineTexto(1, C::Denominacao, QStringLiteral("Sítio Sul"));
    g.defineTexto(1, C::Proprietarios, QStringLiteral("José"));
    g.defineTexto(1, C::Sncr, QStringLiteral("111"));
    g.defineTexto(2, C::Seq, QStringLiteral("2"));
    g.defineTexto(2, C::Inicio, QStringLiteral("V2"));
    g.defineTexto(2, C::Fim, QStringLiteral("V3"));
    g.defineTexto(2, C::Denominacao, QStringLiteral("Rio Paraná"));
    g.defineTexto(2, C::NaoConfronta, kNaoConfronta);
    return g;
}

const DadosImovelConfrontantes kImovel {
    QStringLiteral("Maria"), QStringLiteral("950.123.456.789-0"), QStringLiteral("MARIA DA SILVA")};

TEST(AtribuiConfrontantes, RegistroAntesDeOutraAreaENaoConfrontaPelaDenominacao)
{
    tAreas areas = Areas();
    AtribuiConfrontantes(1, areas, Confrontantes(), Cadastro(areas), kImovel);
    const tLinhasPlanilha& l = areas[1].Linhas;
    // South: José's row and the general perimeter both carry it; the register row wins.
    EXPECT_EQ(l[0].Confrontante, u"José");
    EXPECT_EQ(l[0].IdConfrontante, u"1");
    EXPECT_EQ(l[0].CodigoSncr, u"111");
    // East of the parcel runs along half of V2→V3: no segment of any candidate is the side.
    EXPECT_TRUE(l[1].IdConfrontante.isEmpty());
    // North: the public road strip.
    EXPECT_EQ(l[2].Confrontante, u"Estrada");
    EXPECT_EQ(l[2].IdConfrontante, u"100003");
    EXPECT_TRUE(l[2].CodigoSncr.isEmpty());

    areas = Areas();
    AtribuiConfrontantes(0, areas, Confrontantes(), Cadastro(areas), kImovel);
    EXPECT_EQ(areas[0].Linhas[1].Confrontante, u"Rio Paraná");
    EXPECT_EQ(areas[0].Linhas[1].IdConfrontante, u"2");
}

TEST(AtribuiConfrontantes, DuasAreasGanhaAUltimaDaLista)
{
    tAreas areas = Areas();
    areas[2].Publica.clear();
    tArea outra = areas[2];
    outra.Nome = QStringLiteral("Outra");
    areas << outra;
    AtribuiConfrontantes(1, areas, Confrontantes(), Cadastro(areas), kImovel);
    // Areas are listed from the last index down: index 2 comes after index 3.
    EXPECT_EQ(areas[1].Linhas[2].IdConfrontante, u"100003");
    EXPECT_EQ(areas[1].Linhas[2].Confrontante, u"Maria");
    EXPECT_EQ(areas[1].Linhas[2].CodigoSncr, u"950.123.456.789-0");
}

TEST(AtribuiConfrontantes, IlhaSemConfrontanteDaOProprioImovel)
{
    tAreas areas = Areas();
    tArea ilha;
    ilha.Tipo = QStringLiteral("Posse");
    ilha.Nome = QStringLiteral("Ilha");
    ilha.Ilha = QStringLiteral("1");
    ilha.Linhas = {Linha("", 50, 150), Linha("", 60, 150), Linha("", 60, 160)};
    areas << ilha;
    DadosImovelConfrontantes semSncr = kImovel;
    semSncr.sncr = kSncrVazio;
    AtribuiConfrontantes(3, areas, Confrontantes(), Cadastro(areas), semSncr);
    for (const tLinhaPlanilha& l : areas[3].Linhas) {
        EXPECT_EQ(l.IdConfrontante, u"100000");
        EXPECT_EQ(l.Confrontante, u"MARIA DA SILVA");
        EXPECT_TRUE(l.CodigoSncr.isEmpty());
    }
    // A register row describing the island is a candidate for the other areas only.
    GradeTexto c = Confrontantes();
    c.defineLinhas(4);
    c.defineTexto(3, C::Seq, QStringLiteral("3"));
    c.defineTexto(3, C::Ilha, QStringLiteral("Posse Ilha"));
    c.defineTexto(3, C::Proprietarios, QStringLiteral("Dono da Ilha"));
    tConfrontantes candidatos = MontaConfrontantes(3, areas, c, Cadastro(areas), kImovel);
    EXPECT_TRUE(candidatos[2].Codigo.isEmpty());
    candidatos = MontaConfrontantes(0, areas, c, Cadastro(areas), kImovel);
    EXPECT_EQ(candidatos[2].Codigo, u"3");
    EXPECT_EQ(candidatos[2].Vertices.size(), 4);
}

TEST(AtribuiConfrontantes, CadastroVazioSoRegraDoProprioImovel)
{
    tAreas areas = Areas();
    areas[1].Linhas[0].Confrontante = QStringLiteral("antigo");
    AtribuiConfrontantes(1, areas, NovaGradeConfrontantes(), Cadastro(areas), kImovel);
    for (const tLinhaPlanilha& l : areas[1].Linhas)
        EXPECT_TRUE(l.Confrontante.isEmpty() && l.IdConfrontante.isEmpty());
    EXPECT_TRUE(SemConfrontantesCadastrados(NovaGradeConfrontantes()));
}

TEST(AtribuiConfrontantes, UnicaLinhaNaoConfrontaNaoEhCadastroVazio)
{
    GradeTexto c = NovaGradeConfrontantes();
    c.defineTexto(1, C::Seq, QStringLiteral("1"));
    c.defineTexto(1, C::Inicio, QStringLiteral("V1"));
    c.defineTexto(1, C::Fim, QStringLiteral("V2"));
    c.defineTexto(1, C::Denominacao, QStringLiteral("Estrada Municipal"));
    c.defineTexto(1, C::NaoConfronta, kNaoConfronta);
    ASSERT_EQ(c.linhas(), 2);
    EXPECT_FALSE(SemConfrontantesCadastrados(c));
    tAreas areas = Areas();
    AtribuiConfrontantes(0, areas, c, Cadastro(areas), kImovel);
    EXPECT_EQ(areas[0].Linhas[0].Confrontante, u"Estrada Municipal");
    EXPECT_EQ(areas[0].Linhas[0].IdConfrontante, u"1");
}

TEST(ProcuraConfrontante, PreferencialPrimeiroSenaoUltimo)
{
    const auto candidato = [](bool preferencial) {
        tConfrontante c;
        c.Preferencial = preferencial;
        c.Vertices = {{0, 0}, {10, 0}};
        return c;
    };
    EXPECT_EQ(ProcuraConfrontante({candidato(false), candidato(false)}, {10, 0}, {0, 0}), 1);
    EXPECT_EQ(ProcuraConfrontante({candidato(true), candidato(true), candidato(false)}, {0, 0}, {10, 0}), 0);
    EXPECT_EQ(ProcuraConfrontante({candidato(false), candidato(true)}, {0, 0}, {10.0005, 0}), 1);
    EXPECT_EQ(ProcuraConfrontante({candidato(true)}, {0, 0}, {5, 0}), -1);
}

} // namespace

// Every side of every area counted once: with a boundary, with a neighbour, with neither.
TEST(ResumoLocalizacao, ContaLadosDeTodasAsAreas)
{
    tAreas areas(2);
    const auto lado = [](const char* divisa, const char* confrontante) {
        tLinhaPlanilha l;
        l.HandleDivisa = QString::fromLatin1(divisa);
        l.IdConfrontante = QString::fromLatin1(confrontante);
        return l;
    };
    areas[0].Linhas = {lado("1F", "1"), lado("1F", ""), lado("", "100000"), lado("", "")};
    areas[1].Linhas = {lado("", ""), lado("2A", "100001")};
    EXPECT_EQ(ResumoLocalizacao(areas), QStringLiteral("6 lados: 3 com divisa, 3 com confrontante, 2 sem nenhum"));
    EXPECT_EQ(ResumoLocalizacao(tAreas(1)), QStringLiteral("Nenhuma área com lados: nada a localizar"));
}
