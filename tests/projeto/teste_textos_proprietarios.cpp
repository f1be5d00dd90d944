// The owner-name texts of the property and of the neighbours, the title block's lines and the
// neighbour label's text.
#include "projeto/textos_proprietarios.h"

#include <gtest/gtest.h>

namespace
{

// Builds one owner of the given person type. A spouse sets EstadoCivil to "1" and no spouse sets
// it to "0", so the spouse only counts when one is given.
tNomePropConfront Dono(const QString& tipo, const QString& nome, const QString& conjuge = {})
{
    tNomePropConfront d;
    d.TipoPessoa = tipo;
    d.Nome = nome;
    d.Conjuge = conjuge;
    d.EstadoCivil = conjuge.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    return d;
}

// The property owners' grid: (type, name, spouse) per row.
GradeTexto Proprietarios(const QList<QStringList>& donos)
{
    // The grid has 22 columns and one extra row, with row 0 unused. The owner in row r+1 gets its
    // sequence number in column 0, its type in 1, its name in 2 and its spouse in 17.
    GradeTexto g(22, int(donos.size()) + 1);
    for (int r = 0; r < donos.size(); ++r) {
        g.defineTexto(r + 1, 0, QString::number(r + 1));
        g.defineTexto(r + 1, 1, donos[r].value(0));
        g.defineTexto(r + 1, 2, donos[r].value(1));
        g.defineTexto(r + 1, 17, donos[r].value(2));
    }
    return g;
}

TEST(TextosProprietarios, JoinsTheNamesInTheDescriptionStyle)
{
    struct Caso {
        QStringList nomes;
        int estilo;
        const char* esperado;
    };
    // Style 0 lists every name with commas and a final "e". Style 1 keeps the first name and adds
    // "e outro" for one more name or "e outros" for several. An empty list gives an empty text in
    // both styles, and style -1 behaves like 0.
    const QList<Caso> casos = {
        {{}, 0, ""},
        {{}, 1, ""},
        {{"A"}, 0, "A"},
        {{"A"}, 1, "A"},
        {{"A", "B"}, 0, "A e B"},
        {{"A", "B"}, 1, "A e outro"},
        {{"A", "B", "C"}, 0, "A, B e C"},
        {{"A", "B", "C", "D"}, 0, "A, B, C e D"},
        {{"A", "B", "C"}, 1, "A e outros"},
        {{"A", "B"}, -1, "A e B"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(JuntaNomesEstilo(c.nomes, c.estilo), QString::fromUtf8(c.esperado))
            << c.nomes.join(u'|').toStdString();
}

TEST(TextosProprietarios, NeighbourOwnersWithSpousesAndEstates)
{
    tNomePropConfrontantes donos(3);
    // Type "0" adds the spouse after the name, "1" adds the name alone and "2" prefixes "Espólio
    // de", so entry 0 lists three names.
    donos[0].Proprietarios = {Dono("0", "A", "B"), Dono("1", "C")};
    donos[1].Proprietarios = {Dono("2", "D")};
    donos[2].Proprietarios = {Dono("0", "", "E")}; // no name, still its spouse
    struct Caso {
        int indice, estilo;
        const char* esperado;
    };
    // Indices outside the list, 3 and -1, give an empty text rather than failing.
    const QList<Caso> casos = {
        {0, 0, "A, B e C"},
        {0, 1, "A e outros"},
        {1, 0, "Espólio de D"},
        {1, 1, "Espólio de D"},
        {2, 0, "E"},
        {3, 0, ""},
        {-1, 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoProprietariosConfrontante(donos, c.indice, c.estilo), QString::fromUtf8(c.esperado))
            << c.indice << ' ' << c.estilo;
}

TEST(TextosProprietarios, NamesOfANeighbourRowByItsIdentifier)
{
    tNomePropConfrontantes donos(2);
    donos[0].Proprietarios = {Dono("0", "X")};
    donos[1].Proprietarios = {Dono("0", "A"), Dono("0", "B")};
    // The identifier is the neighbour's 1-based row, read after trimming blanks, and the names are
    // joined with ", " only. Anything that is not a number from 1 to the list size, including 0
    // and large numbers, gives an empty text.
    const QList<std::pair<const char*, const char*>> casos = {
        {"2", "A, B"},
        {"1", "X"},
        {" 2 ", "A, B"},
        {"x", ""},
        {"", ""},
        {"-1", ""},
        {"0", ""},
        {"3", ""},
        {"100000", ""},
        {"100001", ""},
    };
    for (const auto& [linha, esperado] : casos)
        EXPECT_EQ(NomesProprietariosConfrontante(donos, QString::fromUtf8(linha)), QString::fromUtf8(esperado))
            << linha;
}

TEST(TextosProprietarios, PropertyOwnersFromTheOwnersGrid)
{
    const GradeTexto dois = Proprietarios({{"0", "A"}, {"1", "B"}});
    // The second argument is the style. The third drops the spouses, so "A, B e Espólio de C"
    // becomes "A e Espólio de C".
    EXPECT_EQ(TextoProprietariosImovel(dois, 0, false), QStringLiteral("A e B"));
    const GradeTexto casados = Proprietarios({{"0", "A", "B"}, {"2", "C"}});
    EXPECT_EQ(TextoProprietariosImovel(casados, 0, false), QStringLiteral("A, B e Espólio de C"));
    EXPECT_EQ(TextoProprietariosImovel(casados, 0, true), QStringLiteral("A e Espólio de C"));
    EXPECT_EQ(TextoProprietariosImovel(casados, 1, false), QStringLiteral("A e outros"));
    EXPECT_EQ(TextoProprietariosImovel(Proprietarios({}), 0, false), QString());
}

TEST(TextosProprietarios, TitleBlockLinesBreakAfterTheLastBlankWithin47)
{
    // Last blank within the first 47 characters at position 40.
    const QString nome = QString(39, u'a') + u' ' + QString(20, u'b');
    ASSERT_EQ(nome.size(), 60);
    const QStringList l = LinhasProprietariosPlanta(Proprietarios({{"0", nome}}), 0, false);
    // The result has five lines, and the unused ones are empty.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0], QString(39, u'a') + u' ');
    EXPECT_EQ(l[1], QString(20, u'b'));
    EXPECT_EQ(l[2] + l[3] + l[4], QString());

    // With the spouses dropped only "A" remains, followed by four empty lines.
    const QStringList curtas = LinhasProprietariosPlanta(Proprietarios({{"0", "A", "B"}}), 0, true);
    EXPECT_EQ(curtas, QStringList({"A", "", "", "", ""}));
}

TEST(TextosProprietarios, TitleBlockCutsAWordLongerThanTheLine)
{
    const QString palavra = QString(50, u'x');
    const QStringList l = LinhasProprietariosPlanta(Proprietarios({{"0", palavra}}), 0, false);
    // A 50-character word has no blank to break at, so it is cut at 47 and its remaining 3
    // characters start the next line.
    EXPECT_EQ(l, QStringList({QString(47, u'x'), "xxx", "", "", ""}));
}

TEST(TextosProprietarios, TitleBlockNeverGoesBeyondFiveLines)
{
    QList<QStringList> donos;
    // Thirty names of 16 characters joined by separators run far past five lines of 47.
    for (int i = 0; i < 30; ++i)
        donos << QStringList {"0", QStringLiteral("Nome%1 Sobrenome").arg(i, 2, 10, QLatin1Char('0'))};
    const QStringList l = LinhasProprietariosPlanta(Proprietarios(donos), 0, false);
    ASSERT_EQ(l.size(), 5);
    for (const QString& linha : l) {
        EXPECT_LE(linha.size(), 47) << linha.toStdString();
        EXPECT_FALSE(linha.isEmpty());
    }
    // A text that does not fit ends the fifth line with "...", and no line is left empty or goes
    // beyond 47 characters.
    EXPECT_TRUE(l[4].endsWith(QStringLiteral("...")));
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("Nome00 Sobrenome, ")));

    // A text that fits in five lines has no ellipsis.
    QList<QStringList> poucos = donos.first(4);
    EXPECT_FALSE(LinhasProprietariosPlanta(Proprietarios(poucos), 0, false)[4].endsWith(QStringLiteral("...")));
}

TEST(TextosProprietarios, AddsALineOnlyForAValue)
{
    // A value of blanks only adds nothing. Otherwise the function appends CR LF, then the label,
    // then the value.
    EXPECT_EQ(AcrescentaLinhaTexto("T", "R: ", "v"), QStringLiteral("T\r\nR: v"));
    EXPECT_EQ(AcrescentaLinhaTexto("T", "R: ", "  "), QStringLiteral("T"));
    EXPECT_EQ(AcrescentaLinhaTexto("T", "R: ", ""), QStringLiteral("T"));
}

TEST(TextosProprietarios, NeighbourLabelText)
{
    // The neighbour's row is a list of 30 columns, and column 3 holds the property name.
    QStringList linha(30);
    linha[3] = QStringLiteral("Fazenda Vizinha");
    const tNomePropConfronts soDono = {Dono("1", "Empresa")};
    // Without SNCR, documents or notes: the property name and the owner lines only.
    EXPECT_EQ(TextoConfrontantePlanta(linha, soDono, false), QStringLiteral("Fazenda Vizinha\r\nEmpresa"));

    // Column 19 is printed as "Código Tarvo", 18 is the document number, 20 the registry office
    // and 25 the notes. Column 17 picks the document kind: "0" prints "Matrícula:" and "2" prints
    // "Posse:".
    linha[19] = QStringLiteral("950.041.007.188-0");
    linha[17] = QStringLiteral("0");
    linha[18] = QStringLiteral("12.345");
    linha[20] = QStringLiteral("1º Ofício");
    linha[25] = QStringLiteral("Cerca antiga");
    tNomePropConfront a = Dono("0", "Ana", "Beto");
    a.Cpf = QStringLiteral("111.222.333-44");
    a.Rg = QStringLiteral("123");
    a.OrgaoEmissor = QStringLiteral("SSP/RS");
    // A spouse CPF that is only the empty mask prints no CPF line.
    a.ConjugeCpf = QStringLiteral("   .   .   -  ");
    tNomePropConfront e = Dono("2", "Carlos");
    e.Representante = QStringLiteral("Dora");
    tNomePropConfront j = Dono("1", "Agro Ltda");
    j.Cnpj = QStringLiteral("12.345.678/0001-90");
    j.Representante = QStringLiteral("Eva");
    const tNomePropConfronts donos = {a, e, j};
    // Without details each owner prints its name only: a spouse follows its owner, an estate adds
    // "Inventariante" and a company adds "Representante". The notes close the text.
    EXPECT_EQ(TextoConfrontantePlanta(linha, donos, false),
        QStringLiteral(
            "Fazenda Vizinha\r\nCódigo Tarvo: 950.041.007.188-0\r\nMatrícula: 12.345\r\nCartório: 1º Ofício\r\n"
            "Ana\r\nBeto\r\nEspólio de Carlos\r\nInventariante: Dora\r\nAgro Ltda\r\nRepresentante: Eva\r\n"
            "Cerca antiga"));
    linha[17] = QStringLiteral("2");
    // Setting the third argument to true adds the CPF, RG with issuer and CNPJ lines under each
    // owner.
    EXPECT_EQ(TextoConfrontantePlanta(linha, donos, true),
        QStringLiteral("Fazenda Vizinha\r\nCódigo Tarvo: 950.041.007.188-0\r\nPosse: 12.345\r\nCartório: 1º Ofício\r\n"
                       "Ana\r\nCPF: 111.222.333-44\r\nRG: 123 SSP/RS\r\nBeto\r\nEspólio de Carlos\r\n"
                       "Inventariante: Dora\r\nAgro Ltda\r\nCNPJ: 12.345.678/0001-90\r\nRepresentante: Eva\r\n"
                       "Cerca antiga"));
    linha[17] = QStringLiteral("-1");
    // With kind "-1" the document number is printed on its own line, without a label.
    EXPECT_TRUE(TextoConfrontantePlanta(linha, {}, false).contains(QStringLiteral("\r\n12.345\r\n")));
}

} // namespace
