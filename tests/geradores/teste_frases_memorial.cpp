/*
 * Tests of the memorial phrase builder. Each test builds areas from LadoTeste rows, either as a
 * one-side area made by UmLado or from the ProjetoFazenda fixture. It then constructs a
 * FrasesMemorial over an area index, a neighbours grid, the property name and the OpcoesFrases
 * from Frases, and compares the text returned for one vertex or side. ArtigoDenominacao is checked
 * alone, with no builder. The other tests go through the situation, continuation, neighbour,
 * azimuth-distance and combined-situation texts, so each test pins one method of the same object.
 */
#include "documents/geradores/frases_memorial.h"

#include "documents/geradores/dados_documento.h"
#include "tests/geradores/projeto_teste.h"

#include "projeto/campos_projeto.h"

#include <gtest/gtest.h>

namespace
{

// A one-side area of the given boundary.
tAreas UmLado(const LadoTeste& lado)
{
    // The single row sits in a general perimeter with an empty name, so its vertex 0 is both the
    // start and the end of the area's only side.
    return {AreaTeste(PerimetroGeral, QString(), {lado})};
}

// The four switches are positional. The defaults are: fences described, the previous situation on,
// denomination mode 0 and no owner data. For example, Frases(false, true, 2, true) is mode 2 with
// the owners' data in the text.
OpcoesFrases Frases(bool naoDescreverCerca = false, bool anterior = true, int denominacao = 0, bool dados = false)
{
    OpcoesFrases o;
    o.naoDescreverCerca = naoDescreverCerca;
    o.situacaoAnterior = anterior;
    o.denominacao = denominacao;
    o.dadosPropSituacao = dados;
    return o;
}

} // namespace

// The cases fix the rule. A listed first word takes "o", compared without regard to case, since
// "SITIO" gives "o". Every other first word, and the empty name, takes "a".
TEST(FrasesMemorial, ArtigoPelaPrimeiraPalavra)
{
    const QList<std::pair<QString, QString>> casos = {
        {QStringLiteral("Sítio Boa Vista"), QStringLiteral("o")},
        {QStringLiteral("Fazenda Santa Rita"), QStringLiteral("a")},
        {QStringLiteral("SITIO São José"), QStringLiteral("o")},
        {QStringLiteral("Lote 12"), QStringLiteral("o")},
        {QStringLiteral("Imóvel Santa Luzia"), QStringLiteral("o")},
        // the first word is what stands before the first blank, as it stands
        {QStringLiteral(" - Lote 12"), QStringLiteral("a")},
        {QStringLiteral("-Lote 12"), QStringLiteral("a")},
        {QStringLiteral("Lote-12"), QStringLiteral("a")},
        {QStringLiteral("Córrego Fundo"), QStringLiteral("o")},
        {QStringLiteral("igarapé Açu"), QStringLiteral("o")},
        // only the listed words take "o", whatever the word's own gender
        {QStringLiteral("Rancho Alegre"), QStringLiteral("a")},
        {QStringLiteral("Retiro São José"), QStringLiteral("a")},
        {QStringLiteral("Sítios Unidos"), QStringLiteral("a")},
        {QStringLiteral("Chácara Sol"), QStringLiteral("a")},
        {QString(), QStringLiteral("a")},
    };
    for (const auto& [nome, artigo] : casos)
        EXPECT_EQ(ArtigoDenominacao(nome), artigo) << nome.toStdString();
}

// Each case pairs one boundary row with the situation and continuation texts expected for the same
// side. An empty string means that text is omitted for that code and name, as with LA9 without a
// name or the unknown code XX1.
TEST(FrasesMemorial, SituacaoEContinuacaoPorCodigoDeDivisa)
{
    struct Caso {
        LadoTeste lado;
        bool naoDescreverCerca;
        QString situacao, continuacao;
    };
    // L fills every field the phrases read, with a fixed vertex X-1 and neighbour id 1, so the
    // cases differ only in code, name, bank, direction, stretch and domain.
    const auto L = [](const char* tipo, const char* nome, const char* margem = "", const char* sentido = "",
                       const char* trecho = "", const char* dominio = "") {
        LadoTeste l;
        l.vertice = QStringLiteral("X-1");
        l.tipo = QString::fromUtf8(tipo);
        l.nome = QString::fromUtf8(nome);
        l.margem = QString::fromUtf8(margem);
        l.sentido = QString::fromUtf8(sentido);
        l.trecho = QString::fromUtf8(trecho);
        l.dominio = QString::fromUtf8(dominio);
        l.id = QStringLiteral("1");
        return l;
    };
    const QList<Caso> casos = {
        {L("LA1", "Norte", "direita", "jusante"), false, "na margem direita do canal Norte",
            "o referido canal a jusante"},
        {L("LA1", "Norte"), false, "na margem do canal Norte", "o referido canal"},
        {L("LA2", "Três Marias", "esquerda"), false, "na margem esquerda da barragem Três Marias", ""},
        {L("LA3", "cerca"), false, "na beira de uma cerca", "a beira de uma cerca"},
        {L("LA3", "cerca"), true, "", ""},
        {L("LA3", "Muro"), false, "na beira de um muro", "a beira de um muro"},
        {L("LA3", "linha seca"), false, "", "a linha seca"},
        {L("LA4", ""), false, "na beira de uma estrada interna", ""},
        {L("LA5", "MG-050", "", "", "A a B", "1"), false,
            "no limite da faixa de domínio da Estrada Municipal MG-050 que liga A a B",
            "o limite da faixa de domínio da Estrada Municipal"},
        {L("LA5", "", "", "", "", ""), false, "na beira da Estrada Municipal", "a Estrada Municipal"},
        {L("LA6", "BR-040"), false, "no limite da faixa de domínio da Rodovia Estadual BR-040",
            "o limite da faixa de domínio da Rodovia Estadual BR-040"},
        {L("LA7", "", "", "", "Unaí a Paracatu"), false,
            "no limite da faixa de domínio da Rodovia Federal que liga Unaí a Paracatu",
            "o limite da faixa de domínio da Rodovia Federal"},
        {L("LA8", "Centro-Atlântica"), false, "no limite da faixa de domínio da Ferrovia Centro-Atlântica",
            "o limite da faixa de domínio da Ferrovia Centro-Atlântica"},
        {L("LA9", "Reserva Legal"), false, "no limite da Reserva Legal", ""},
        {L("LA9", ""), false, "", ""},
        {L("LN1", "Fundo", "direita", "montante"), false, "na margem direita do córrego Fundo",
            "o referido córrego a montante"},
        {L("LN2", "Preto", "esquerda", "jusante"), false, "na margem esquerda do rio Preto",
            "o referido rio a jusante"},
        {L("LN3", "Açu", "direita", "jusante"), false, "na margem direita do igarapé Açu",
            "o referido igarapé a jusante"},
        {L("LN4", "Azul", "direita"), false, "na margem direita do lago Azul", "o referido lago"},
        {L("LN5", "Atlântico"), false, "na margem do Oceano Atlântico", "o referido oceano"},
        {L("LN6", "Seco", "esquerda"), false, "na margem esquerda do córrego intermitente Seco",
            "o referido córrego intermitente"},
        {L("LN7", "Grande"), false, "na margem de um banhado Grande", "o referido banhado"},
        {L("LN8", "da Serra"), false, "na escosta da Serra", "o referido banhado"},
        {L("LN9", "Mata"), false, "no limite da Mata", ""},
        {L("LN9", "linha seca"), false, "", ""},
        {L("XX1", "nada"), false, "", ""},
    };
    // With an empty neighbours grid, id 1 finds no register row, so both texts come from the
    // boundary row alone.
    const GradeTexto confrontantes;
    for (const Caso& c : casos) {
        const tAreas areas = UmLado(c.lado);
        // Area index 0 is the only area. The two LA3 "cerca" cases differ only in
        // naoDescreverCerca, and with it on both texts are empty.
        const FrasesMemorial f(areas, 0, confrontantes, QStringLiteral("Fazenda"), Frases(c.naoDescreverCerca));
        // Several cases share a code, so the label adds the name to tell a failing case apart.
        const std::string rotulo = (c.lado.tipo + u' ' + c.lado.nome).toStdString();
        EXPECT_EQ(f.TextoSituacao(0), c.situacao) << rotulo;
        EXPECT_EQ(f.TextoContinuacao(0).texto, c.continuacao) << rotulo;
    }
}

// Checks the neighbour phrase per area and vertex against the register of ProjetoFazenda, varying
// the denomination, owner-data and previous-situation switches.
TEST(FrasesMemorial, ConfrontantesDoVertice)
{
    const ModeloProjeto p = ProjetoFazenda();
    const GradeTexto& g = ConfrontantesDoProjeto(p);
    const QString imovel = QStringLiteral("Fazenda Boa Esperança");
    struct Caso {
        int area, vertice;
        OpcoesFrases opcoes;
        QString texto;
    };
    // The first five cases all read vertex 0 of area 0. Mode 1 writes "Sem Denominação" where mode
    // 0 wrote Ana Pereira's property, and mode 2 leaves that neighbour unnamed. Owner data appends
    // the owners, matrícula and code after the denomination, and with mode 0 the documentation
    // follows the owner's name.
    const QList<Caso> casos = {
        // Vertex 0 meets the row that starts there and, first vertex, the row that ends there.
        {0, 0, Frases(), "no limite do Sítio Boa Vista e da propriedade de Ana Pereira"},
        {0, 0, Frases(false, true, 1), "no limite do Sítio Boa Vista e da propriedade Sem Denominação"},
        {0, 0, Frases(false, true, 2), "no limite do Sítio Boa Vista"},
        {0, 0, Frases(false, true, 2, true),
            "no limite do Sítio Boa Vista, de João da Silva e Maria da Silva, matrícula 1.111, código TARVO "
            "950.001.000.001-1 e do imóvel de documentação Posse 45"},
        {0, 0, Frases(false, true, 0, true),
            "no limite do Sítio Boa Vista, de João da Silva e Maria da Silva, matrícula 1.111, código TARVO "
            "950.001.000.001-1 e da propriedade de Ana Pereira, documentação Posse 45"},
        {0, 1, Frases(false, false), "no limite da Fazenda Santa Rita"},
        // Register order: the row that ends at the vertex comes first here.
        {0, 1, Frases(false, true), "no limite do Sítio Boa Vista e da Fazenda Santa Rita"},
        // The road is no property.
        {0, 4, Frases(false, false), ""},
        // A side facing the other parcel names that parcel alone, whatever ends at the vertex; a side
        // facing the register after it names only the register rows meeting the vertex (the road's
        // row starts at P-0005).
        {1, 1, Frases(false, false), "no limite da Fazenda Boa Esperança, matrícula 5.678"},
        {1, 1, Frases(false, true), "no limite da Fazenda Boa Esperança, matrícula 5.678"},
        {1, 2, Frases(false, true), ""},
    };
    for (const Caso& c : casos) {
        // The area index picks the parcel, so cases on area 1 read the east parcel's rows against
        // the same grid.
        const FrasesMemorial f(p.Areas, c.area, g, imovel, c.opcoes);
        EXPECT_EQ(f.TextoConfrontante(c.vertice), c.texto) << c.area << " " << c.vertice;
    }
    // A side facing the property itself.
    LadoTeste l;
    // A row with id 100000 and no other field is a side facing the property itself.
    l.vertice = QStringLiteral("I-1");
    l.id = QStringLiteral("100000");
    const tAreas ilha = UmLado(l);
    // The text is built from the property name alone: "da" plus the name, or "do imóvel" when the
    // name is empty.
    EXPECT_EQ(FrasesMemorial(ilha, 0, g, imovel, Frases()).TextoConfrontante(0),
        QStringLiteral("no limite da Fazenda Boa Esperança"));
    EXPECT_EQ(
        FrasesMemorial(ilha, 0, g, QString(), Frases()).TextoConfrontante(0), QStringLiteral("no limite do imóvel"));
}

TEST(FrasesMemorial, AzimuteEDistanciaPorSequencia)
{
    const ModeloProjeto p = ProjetoFazenda();
    // "F" is the property name, which no case here reads.
    const FrasesMemorial f(p.Areas, 0, ConfrontantesDoProjeto(p), QStringLiteral("F"), Frases());
    // A run of one side where the neighbour changes: nothing; a run of two: the first side's text.
    EXPECT_EQ(f.TextoAzimuteDistancia(0).texto, QString());
    EXPECT_EQ(f.TextoAzimuteDistancia(0).sequencia, 1);
    const auto dois = f.TextoAzimuteDistancia(2);
    // This is the text of side 2, the first of a run of two sides. The azimuth is written in
    // degrees, minutes and seconds, and the distance with a decimal comma and a metre unit.
    EXPECT_EQ(dois.texto, QStringLiteral("180°00'00\" e 300,00 m"));
    EXPECT_EQ(dois.sequencia, 2);
    EXPECT_TRUE(dois.muda);
    EXPECT_FALSE(f.TextoAzimuteDistancia(3).muda);

    // A run is sought from its side to the last row (the last compared with row 0): one that goes on
    // past the last row has no length, yet its first side has its text; an azimuth rounding to 360°
    // is 0°.
    QList<LadoTeste> lados;
    // The ids 5, 1, 1, 5, 5 give three runs: side 0 alone, sides 1 and 2, and sides 3 and 4. The
    // last run continues into row 0, which also has id 5.
    for (const char* id : {"5", "1", "1", "5", "5"}) {
        LadoTeste l;
        l.vertice = QStringLiteral("V-%1").arg(lados.size());
        l.id = QString::fromUtf8(id);
        // "360.0000" is 360°00'00" in the packed form and rounds to 0°00'00". The distance 1234.56
        // becomes "1.234,56 m", with a dot for thousands and a comma for decimals.
        l.azimute = QStringLiteral("360.0000");
        l.distancia = QStringLiteral("1234.56");
        lados << l;
    }
    const tAreas areas = {AreaTeste(PerimetroGeral, QString(), lados)};
    const FrasesMemorial w(areas, 0, GradeTexto(), QStringLiteral("F"), Frases());
    // Sides 3 and 4 both report -1 because their run wraps past the last row, yet side 3 still has
    // its text.
    EXPECT_EQ(w.TextoAzimuteDistancia(3).sequencia, -1);
    EXPECT_EQ(w.TextoAzimuteDistancia(4).sequencia, -1);
    EXPECT_EQ(w.TextoAzimuteDistancia(3).texto, QStringLiteral("0°00'00\" e 1.234,56 m"));
    EXPECT_EQ(w.TextoAzimuteDistancia(0).sequencia, 1);
    EXPECT_EQ(w.TextoAzimuteDistancia(0).texto, QString());
    EXPECT_EQ(w.TextoAzimuteDistancia(1).sequencia, 2);
    // Side 2 is the second of the id-1 pair. It reports 1 and, unlike side 0, still carries its
    // text.
    EXPECT_EQ(w.TextoAzimuteDistancia(2).sequencia, 1);
    EXPECT_EQ(w.TextoAzimuteDistancia(2).texto, QStringLiteral("0°00'00\" e 1.234,56 m"));
}

TEST(FrasesMemorial, SituacaoCombinadaComALadoAnterior)
{
    LadoTeste rio;
    rio.vertice = QStringLiteral("A");
    rio.tipo = QStringLiteral("LN2");
    rio.nome = QStringLiteral("Preto");
    rio.margem = QStringLiteral("esquerda");
    rio.id = QStringLiteral("1");
    LadoTeste cerca = rio;
    cerca.vertice = QStringLiteral("B");
    cerca.tipo = QStringLiteral("LA3");
    cerca.nome = QStringLiteral("cerca");
    const tAreas areas = {AreaTeste(PerimetroGeral, QString(), {rio, cerca})};
    const FrasesMemorial f(areas, 0, GradeTexto(), QStringLiteral("F"), Frases());
    // At side 1, the previous side's river situation and this side's fence situation are joined
    // with " e ". The change flag is set because the boundary type changes at the vertex.
    const auto c = f.CombinaSituacao(1);
    EXPECT_EQ(c.texto, QStringLiteral("na margem esquerda do rio Preto e na beira de uma cerca"));
    EXPECT_TRUE(c.muda);
    // With the neighbour met at the vertex in front.
    const ModeloProjeto p = ProjetoFazenda();
    // With situacaoAnterior off, CombinaSituacao brings in the neighbour met at the vertex, as the
    // road phrase and the Rancho Alegre phrase below show.
    const FrasesMemorial g(p.Areas, 0, ConfrontantesDoProjeto(p), QStringLiteral("F"), Frases(false, false));
    EXPECT_EQ(g.CombinaSituacao(4).texto,
        QStringLiteral("na margem direita do rio São Francisco e no limite da "
                       "faixa de domínio da Estrada Municipal MG-050 que liga "
                       "Pedra Azul a Rio Claro"));
    // "da Rancho Alegre" follows ArtigoDenominacao: "Rancho" is not a listed word, so it takes "a"
    // whatever its gender.
    EXPECT_EQ(g.CombinaSituacao(2).texto,
        QStringLiteral("no limite da Rancho Alegre e na beira de uma cerca e na margem direita do rio São Francisco"));
}
