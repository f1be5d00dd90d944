/*
 * Checks the person-register helpers against a small persons grid. It covers searching by CPF or
 * CNPJ according to the person type, merging an owners or neighbours row into the persons grid
 * through a column map, filtering a list, and the rules for each type. In the merge tests, a
 * person found by document is updated in place and a new one is appended, and an empty last row is
 * reused first. ProcuraPessoaIgual can also write back into the source grid it reads.
 */
#include "registros/pessoas.h"

#include <gtest/gtest.h>

namespace
{
// A persons grid with a natural person, a company and an estate.
GradeTexto cadastro()
{
    // The grid has 22 columns and 4 rows. Row 0 is the header, so the three people fill rows 1 to
    // 3. Column 1 holds the type (0, 1 or 2 here), 3 the CPF, 4 the CNPJ and 12 the address.
    GradeTexto g(22, 4);
    const QStringList linhas[] = {
        {"1", "0", "Ana Souza", "111.444.777-35", kCnpjVazio, "123", "SSP/SP", "", kCpfVazio, "", "", "1", "Rua A",
            "Campinas", "13.000-000", "1999", "ana@x", "João", "529.982.247-25", "", "", "24"},
        {"2", "1", "Agro Ltda", kCpfVazio, "11.222.333/0001-81", "", "", "Rep", "111.444.777-35", "", "", "-1", "", "",
            "", "", "", "", "", "", "", "-1"},
        {"3", "2", "Pedro", "529.982.247-25", kCnpjVazio, "", "", "Inv", kCpfVazio, "", "", "-1", "", "", "", "", "",
            "", "", "", "", "-1"},
    };
    for (int l = 0; l < 3; ++l)
        g.defineLinha(l + 1, linhas[l]);
    return g;
}
} // namespace

TEST(Pessoas, ProcuraPorDocumentoConformeOTipo)
{
    const GradeTexto g = cadastro();
    // Type 1 searches the CNPJ column, and types 0 and 2 search the CPF column. A CNPJ given with
    // type 0 is not found, and an unknown type such as 5 finds nothing, even for a stored CPF.
    EXPECT_EQ(ProcuraPessoaDocumento(g, "11.222.333/0001-81", 1), 2);
    EXPECT_EQ(ProcuraPessoaDocumento(g, "529.982.247-25", 2), 3);
    EXPECT_EQ(ProcuraPessoaDocumento(g, "529.982.247-25", 0), 3);
    EXPECT_EQ(ProcuraPessoaDocumento(g, "11.222.333/0001-81", 0), -1);
    EXPECT_EQ(ProcuraPessoaDocumento(g, "529.982.247-25", 5), -1);
}

TEST(Pessoas, ProprietarioComCpfConhecidoAtualizaNaoDuplica)
{
    GradeTexto pessoas = cadastro();
    GradeTexto donos(22, 2);
    donos.defineLinha(1, {"1", "0", "Ana S. Souza", "111.444.777-35"});
    // Ana's CPF already sits in row 1, so the owner row replaces that row instead of adding one,
    // and the row count stays at 4.
    EXPECT_TRUE(AcrescentaPessoa(pessoas, MapaProprietarios(), 1, donos));
    EXPECT_EQ(pessoas.linhas(), 4);
    EXPECT_EQ(pessoas.texto(1, 2), "Ana S. Souza");
    EXPECT_EQ(pessoas.texto(1, 12), ""); // map 0 overwrites every column

    // A row never applied (no type) is not added.
    GradeTexto vazio(22, 2);
    EXPECT_FALSE(AcrescentaPessoa(pessoas, MapaProprietarios(), 1, vazio));
    EXPECT_EQ(pessoas.linhas(), 4);
}

TEST(Pessoas, ProprietarioConfrontanteNaoMexeNoEndereco)
{
    GradeTexto pessoas = cadastro();
    GradeTexto confrontantes(16, 3);
    // name, repres., civil state, CPF, RG, OE, spouse x4, repres. CPF/RG/OE, type, CNPJ
    confrontantes.defineLinha(
        1, {"1", "Ana Souza", "", "1", "111.444.777-35", "999", "SSP", "João", "", "", "", "", "", "", "0", ""});
    // The match is by CPF, to Ana. The mapped RG column 5 becomes 999, while columns this map does
    // not reach, such as the address (12) and column 21, keep their values.
    EXPECT_TRUE(AcrescentaPessoa(pessoas, MapaProprietariosConfrontante(), 1, confrontantes));
    EXPECT_EQ(pessoas.linhas(), 4);
    EXPECT_EQ(pessoas.texto(1, 5), "999");
    EXPECT_EQ(pessoas.texto(1, 12), "Rua A");
    EXPECT_EQ(pessoas.texto(1, 21), "24");

    confrontantes.defineLinha(
        2, {"2", "Novo", "", "0", "000.000.001-91", "", "", "", "", "", "", "", "", "", "-1", ""});
    EXPECT_TRUE(AcrescentaPessoa(pessoas, MapaProprietariosConfrontante(), 2, confrontantes));
    ASSERT_EQ(pessoas.linhas(), 5);
    EXPECT_EQ(pessoas.texto(4, 0), "4");
    EXPECT_EQ(pessoas.texto(4, 1), "-1"); // applied without a type: added, searched by its CPF
    EXPECT_EQ(pessoas.texto(4, 12), "");
}

TEST(Pessoas, MascaraVaziaCasaComCampoVazio)
{
    GradeTexto pessoas = cadastro();
    GradeTexto donos(22, 2);
    // This copies the company row, whose CPF column holds kCpfVazio, and then blanks that CPF. The
    // empty field still matches the stored mask, and the search writes the mask back into the
    // owners grid.
    donos.defineLinha(1, pessoas.linha(2));
    donos.defineTexto(1, 3, ""); // the owner's CPF field is empty
    EXPECT_EQ(ProcuraPessoaIgual(pessoas, MapaProprietarios(), 1, donos), 2);
    EXPECT_EQ(donos.texto(1, 3), kCpfVazio);
}

TEST(Pessoas, FiltroDaLista)
{
    const GradeTexto g = cadastro();
    // FiltraPessoas returns a list grid with a header row and one row per match, holding number,
    // name, document and a fourth value. Ana's spouse CPF in column 18 contains 529 but is not
    // searched.
    GradeTexto l = FiltraPessoas(g, FiltroPessoas::CPF, "529");
    ASSERT_EQ(l.linhas(), 2); // Pedro only: Ana's CPF has no "529"
    EXPECT_EQ(l.linha(1), QStringList({"1", "Pedro", "529.982.247-25", "3"}));
    l = FiltraPessoas(g, FiltroPessoas::Nome, "");
    EXPECT_EQ(l.linhas(), 4);
    EXPECT_EQ(l.texto(2, 2), "11.222.333/0001-81"); // a company shows its CNPJ
    l = FiltraPessoas(g, FiltroPessoas::Nome, "ninguém");
    EXPECT_EQ(l.linhas(), 2);
    EXPECT_EQ(l.texto(1, 3), "");
}

TEST(Pessoas, RegraDoTipo)
{
    EXPECT_EQ(RegraTipoPessoa(0, false).rotuloNome, "Pessoa");
    EXPECT_EQ(RegraTipoPessoa(0, true).rotuloNome, "Proprietário");
    EXPECT_TRUE(RegraTipoPessoa(1, false).cnpj);
    EXPECT_EQ(RegraTipoPessoa(2, false).rotuloRepresentante, "Inventariante");
    EXPECT_TRUE(RegraTipoPessoa(2, false).documentosPessoa);
    EXPECT_FALSE(RegraTipoPessoa(1, false).documentosPessoa);
    EXPECT_TRUE(RegraTipoPessoa(-1, false).rotuloNome.isEmpty());
}

TEST(Pessoas, DonosSemDocumentoSaoDuasPessoas)
{
    GradeTexto pessoas(22, 2);
    GradeTexto donos(22, 3);
    // One owner has the empty CPF mask and one has an empty CPF. Neither document identifies
    // anyone, so the two are not merged: the first fills the empty row 1 and the second is
    // appended as row 2.
    donos.defineLinha(1, {"1", "0", "Ana", kCpfVazio});
    donos.defineLinha(2, {"2", "0", "Bia", ""});
    EXPECT_TRUE(AcrescentaPessoa(pessoas, MapaProprietarios(), 1, donos));
    EXPECT_TRUE(AcrescentaPessoa(pessoas, MapaProprietarios(), 2, donos));
    ASSERT_EQ(pessoas.linhas(), 3);
    EXPECT_EQ(pessoas.texto(1, 2), "Ana");
    EXPECT_EQ(pessoas.texto(2, 2), "Bia");

    // A last row without a name but with other fields is never overwritten.
    GradeTexto comEndereco(22, 2);
    comEndereco.defineTexto(1, 12, "Rua C");
    EXPECT_TRUE(AcrescentaPessoa(comEndereco, MapaProprietarios(), 1, donos));
    ASSERT_EQ(comEndereco.linhas(), 3);
    EXPECT_EQ(comEndereco.texto(1, 12), "Rua C");
    EXPECT_EQ(comEndereco.texto(2, 2), "Ana");
}
