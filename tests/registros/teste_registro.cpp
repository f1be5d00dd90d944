/*
 * Exercises Registro, which drives a GradeTexto through a DescricaoRegistro. adiciona opens a new
 * or reused empty row. aplica checks the fields and writes them, or returns the error text.
 * abandona restores the grid, and apaga or apagaFaixa delete rows and renumber column 0. When the
 * description names a table file, aplica and apaga rewrite that file under the temporary base
 * folder. Further tests cover the shared table descriptions, their apply rules, and copying new
 * vertex codes from project areas into the used-vertices register.
 */
#include "common/arquivo_texto.h"
#include "common/linhas_marcadas.h"
#include "common/tabela_arquivo.h"
#include "registros/registro.h"
#include "registros/tabelas_compartilhadas.h"
#include "registros/vertices_projeto.h"
#include "tests/pasta_base_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Four columns. The empty fourth header makes column 3 hidden, and the rule rejects a record whose
// field 1 (the name) is empty.
DescricaoRegistro descricaoTeste(const QString& arquivo = {})
{
    DescricaoRegistro d;
    d.grade = "sgTeste";
    d.cabecalhos = {"Nº", "Nome", "Código", ""};
    d.arquivoTabela = arquivo;
    d.perguntaApagar = [](const CamposRegistro& c) { return "Deseja Realmente a apagar o registro de " + c.value(1); };
    d.valida = [](const CamposRegistro& c, const GradeTexto&, int) {
        return c.value(1).isEmpty() ? QStringLiteral("Informe o nome") : QString();
    };
    return d;
}

// Field numbers are grid columns. Column 0 is left out because the register numbers the rows
// itself.
CamposRegistro campos(const QString& nome, const QString& codigo = {})
{
    return {{1, nome}, {2, codigo}, {3, "oculto"}};
}

// Starts at 1 to skip the header row.
QStringList coluna(const GradeTexto& g, int c)
{
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l)
        r << g.texto(l, c);
    return r;
}
} // namespace

TEST(Registro, AdicionarReusaALinhaVaziaDepoisAcrescenta)
{
    GradeTexto g;
    Registro r(descricaoTeste(), g);
    EXPECT_TRUE(g.colunaOculta(3));
    // A new grid has one empty row, so the first record reuses row 1 and the next one is appended
    // as row 2.
    EXPECT_EQ(r.adiciona(), 1);
    EXPECT_TRUE(r.emEdicao());
    EXPECT_EQ(r.aplica(campos("Ana")), "");
    EXPECT_FALSE(r.emEdicao());
    EXPECT_EQ(r.adiciona(), 2);
    EXPECT_EQ(r.aplica(campos("Bia")), "");
    EXPECT_EQ(coluna(g, 0), QStringList({"1", "2"}));
    EXPECT_EQ(coluna(g, 1), QStringList({"Ana", "Bia"}));
    EXPECT_EQ(g.texto(2, 3), "oculto");
}

TEST(Registro, RegraFalhaNaoMudaNada)
{
    GradeTexto g;
    Registro r(descricaoTeste(), g);
    r.adiciona();
    // A failed rule returns its message, keeps the edit open and leaves the row empty, with no
    // number.
    EXPECT_EQ(r.aplica(campos("")), "Informe o nome");
    EXPECT_TRUE(r.emEdicao());
    EXPECT_EQ(g.texto(1, 0), "");
}

TEST(Registro, AbandonarAdicaoDeixaAGradeComoEstava)
{
    GradeTexto g;
    Registro r(descricaoTeste(), g);
    r.adiciona();
    r.aplica(campos("Ana"));
    const GradeTexto antes = g;
    r.adiciona();
    // adiciona appends row 2 at once. abandona removes it and moves the current row back to 1.
    EXPECT_EQ(g.linhas(), 3);
    r.abandona();
    EXPECT_TRUE(g == antes);
    EXPECT_EQ(r.linhaAtual(), 1);
    // An interrupted edit keeps the row as it was.
    r.seleciona(1);
    r.edita();
    r.abandona();
    EXPECT_TRUE(g == antes);
}

TEST(Registro, ApagarRenumeraELimitaALinhaAtual)
{
    GradeTexto g;
    Registro r(descricaoTeste(), g);
    for (const char* nome : {"Ana", "Bia", "Caio"}) {
        r.adiciona();
        r.aplica(campos(nome));
    }
    r.seleciona(2);
    EXPECT_EQ(r.perguntaApagar(r.campos(2)), "Deseja Realmente a apagar o registro de Bia");
    r.apaga();
    EXPECT_EQ(coluna(g, 1), QStringList({"Ana", "Caio"}));
    EXPECT_EQ(coluna(g, 0), QStringList({"1", "2"}));
    EXPECT_EQ(r.linhaAtual(), 2); // the record that followed
    r.apaga(); // the last row: clamped to the new last row
    EXPECT_EQ(r.linhaAtual(), 1);
    r.apaga(); // the only record: one empty row stays
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.linha(1), QStringList({"", "", "", ""}));
    r.apaga(); // deleting from an empty register changes nothing
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(r.adiciona(), 1);
}

TEST(Registro, ApagarRecusadoRenumeraSoOndeORegistroPede)
{
    const auto grade = [] {
        GradeTexto g(4, 5);
        g.defineLinha(1, {"1", "Ana"});
        g.defineLinha(3, {"3"}); // a number alone is no record
        g.defineLinha(4, {"4", "Bia"});
        return g;
    };
    GradeTexto comum = grade();
    Registro semRegra(descricaoTeste(), comum);
    semRegra.seleciona(4);
    // Without renumeraSempre, the refusal leaves the empty row 2 and the number-only row 3 in
    // place.
    EXPECT_FALSE(semRegra.recusaApagar());
    EXPECT_EQ(comum.linhas(), 5);

    DescricaoRegistro d = descricaoTeste();
    d.renumeraSempre = true;
    GradeTexto g = grade();
    Registro r(d, g);
    r.seleciona(4);
    // With renumeraSempre, rows 2 and 3 are dropped, and Bia moves from row 4 to row 2 and is
    // renumbered.
    EXPECT_TRUE(r.recusaApagar());
    EXPECT_EQ(coluna(g, 1), QStringList({"Ana", "Bia"}));
    EXPECT_EQ(coluna(g, 0), QStringList({"1", "2"}));
    EXPECT_EQ(r.linhaAtual(), 2) << "Bia stays the current record";

    // An open edit keeps its new row: nothing is renumbered.
    EXPECT_EQ(r.adiciona(), 3);
    EXPECT_FALSE(r.recusaApagar());
    EXPECT_EQ(g.linhas(), 4);
    EXPECT_EQ(r.linhaAtual(), 3);
}

TEST(Registro, TabelaCompartilhadaRegravadaAoAplicarEApagar)
{
    PastaBaseTemporaria base;
    GradeTexto g;
    Registro r(descricaoTeste("TabelaTeste.tbp"), g);
    r.adiciona();
    r.aplica(campos("Ana", "X1"));
    r.adiciona();
    r.aplica(campos("Bia", "X2"));
    // The file is rewritten on each aplica. It has a first line, then one line per record in which
    // a leading \x02 and a \x02 after every cell (hidden column 3 included) frame the values, then
    // a closing line.
    EXPECT_EQ(LeLinhasArquivo(base.filePath("TabelaTeste.tbp")),
        QStringList({"#0150# 3",
            QStringLiteral("#0151# \x02"
                           "1\x02"
                           "Ana\x02"
                           "X1\x02"
                           "oculto\x02"),
            QStringLiteral("#0151# \x02"
                           "2\x02"
                           "Bia\x02"
                           "X2\x02"
                           "oculto\x02"),
            "#0160# "}));
    r.seleciona(1);
    r.apaga();
    // After Ana is deleted, the file keeps the two outer lines and one record.
    EXPECT_EQ(LeLinhasArquivo(base.filePath("TabelaTeste.tbp")).size(), 3);
}

TEST(TabelasCompartilhadas, ColunasEArquivos)
{
    const QList<std::pair<int, int>> colunas = {{17, 9}, {14, 3}, {8, 7}, {22, 2}, {12, 11}};
    const auto tabelas = TabelasCompartilhadas();
    // There are five shared tables, each with its total and visible column counts, and all of
    // their file names end in Georreferenciamento.tbp.
    ASSERT_EQ(tabelas.size(), colunas.size());
    for (int i = 0; i < tabelas.size(); ++i) {
        GradeTexto g;
        Registro r(tabelas[i], g);
        EXPECT_EQ(g.colunas(), colunas[i].first) << tabelas[i].grade.toStdString();
        int visiveis = 0;
        for (int c = 0; c < g.colunas(); ++c)
            visiveis += g.colunaOculta(c) ? 0 : 1;
        EXPECT_EQ(visiveis, colunas[i].second) << tabelas[i].grade.toStdString();
        EXPECT_TRUE(tabelas[i].arquivoTabela.endsWith("Georreferenciamento.tbp"));
    }
}

TEST(TabelasCompartilhadas, RegrasDeAplicar)
{
    GradeTexto prof;
    Registro p(RegistroProfissionais(), prof);
    p.adiciona();
    // A two-letter credential code is rejected and the row stays empty. A three-letter code
    // passes.
    EXPECT_EQ(
        p.aplica({{1, "AB"}, {2, "Fulano"}}), "O código de credenciamento não está correto. Registro não atualizado");
    EXPECT_EQ(prof.texto(1, 1), "");
    EXPECT_EQ(p.aplica({{1, "ABC"}, {2, "Fulano"}}), "");

    GradeTexto vu;
    Registro v(RegistroVerticesUtilizados(), vu);
    v.adiciona();
    CamposRegistro c {{1, "ABC-M-0001"}, {2, "7400000.1"}, {3, "500000"}, {4, ItensMetodoLevantamento()[6]},
        {5, "Obra"}, {6, "45° W"}, {7, "800"}, {8, "0.01"}, {9, "0.01"}, {10, ""}};
    // Field 10 is empty, so the check that every field is filled fails first.
    EXPECT_EQ(v.aplica(c), "Todos os campos devem estar preenchidos. Registro não atualizado");
    c[10] = "0.02";
    c[3] = "500000,5";
    // A comma as decimal separator cannot be converted.
    EXPECT_EQ(v.aplica(c), "Não foi possível converter as coordenadas/cota. Registro não atualizado");
    c[3] = "500000.5";
    c[4] = "";
    EXPECT_EQ(v.aplica(c), "É necessário escolher o método de levantamento. Registro não atualizado");
    c[4] = ItensMetodoLevantamento()[6];
    EXPECT_EQ(v.aplica(c), "");

    // Specifications typed on three lines are stored as one, the texts run together.
    GradeTexto eq;
    Registro e(RegistroEquipamentos(), eq);
    e.adiciona();
    EXPECT_EQ(e.aplica({{1, "GNSS-01"}, {7, "L1/L2\r\nRTK\n5 mm"}}), "");
    EXPECT_EQ(eq.texto(1, 7), "L1/L2RTK5 mm");
    // The chosen method item is stored as LG3. Column 11, which was not among the fields given,
    // holds 1.
    EXPECT_EQ(vu.texto(1, 4), "LG3");
    EXPECT_EQ(vu.texto(1, 6), "45° W");
    EXPECT_EQ(vu.texto(1, 11), "1");
}

TEST(Registro, ApagarFaixaDeLinhas)
{
    GradeTexto g;
    Registro r(descricaoTeste(), g);
    for (const char* nome : {"a", "b", "c", "d", "e", "f"}) {
        r.adiciona();
        r.aplica(campos(nome));
    }
    // Rows 2 to 4 inclusive (b, c, d) are removed. e and f move up and are renumbered, and the
    // current row stays at 2.
    r.apagaFaixa(2, 4);
    EXPECT_EQ(coluna(g, 1), QStringList({"a", "e", "f"}));
    EXPECT_EQ(coluna(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(r.linhaAtual(), 2);
    // Removing every record leaves one empty row.
    r.apagaFaixa(1, 3);
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.texto(1, 1), "");
}

TEST(VerticesProjeto, CopiaCodigosNovosSemRepetir)
{
    GradeTexto cadastro;
    Registro r(RegistroVerticesUtilizados(), cadastro);
    cadastro.defineLinha(1, {"1", "ABC-M-0001", "1", "2", "LG1", "Outra", "45° W", "3", "0", "0", "0", "1"});
    tArea perimetro;
    tLinhaPlanilha a;
    a.Vertice = "abc-M-0001"; // already there, in another case
    tLinhaPlanilha b;
    b.Vertice = "ABC-P-A001";
    b.Norte = "7400000.000";
    b.Este = "500000.000";
    b.Metodo = "LG1";
    b.Altitude = "800.000";
    b.RmsLongitude = "0.010";
    b.RmsLatitude = "0.020";
    b.RmsAltitude = "0.030";
    tLinhaPlanilha c;
    c.Vertice = "P12"; // not a vertex code
    perimetro.Linhas = {a, b, c};
    tArea outra;
    outra.Linhas = {b}; // shared vertex: added once
    // The return value counts the rows added. The new row takes number 2, the work name and
    // meridian passed here, and the vertex's own values.
    EXPECT_EQ(AdicionaVerticesProjeto({perimetro, outra}, cadastro, "Fazenda", "45° W"), 1);
    ASSERT_EQ(cadastro.linhas(), 3);
    EXPECT_EQ(cadastro.linha(2),
        QStringList({"2", "ABC-P-A001", "7400000.000", "500000.000", "LG1", "Fazenda", "45° W", "800.000", "0.010",
            "0.020", "0.030", "10000"}));
    EXPECT_EQ(MensagemVerticesAdicionados(1), QString::fromUtf8("1 vértices foram adicionados ao cadastro."));
}

TEST(Registro, RenumerarNuncaPerdeRegistroAplicado)
{
    GradeTexto g;
    Registro r(RegistroEquipamentos(), g);
    r.adiciona();
    EXPECT_EQ(r.aplica({{1, ""}, {2, "Marca X"}}), ""); // equipment has no checks: an empty identification
    r.adiciona();
    EXPECT_EQ(r.aplica({{1, ""}, {2, ""}, {5, "GPS"}}), ""); // only the type
    EXPECT_EQ(r.adiciona(), 3); // never reuses an applied row
    r.abandona();
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(coluna(g, 0), QStringList({"1", "2"}));
    r.seleciona(1);
    // Deleting the first record moves the type-only record to row 1 and renumbers it.
    r.apaga();
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.texto(1, 5), "GPS");
    EXPECT_EQ(g.texto(1, 0), "1");
}

TEST(TabelasCompartilhadas, LinhaSoComONumeroNaoEhRegistro)
{
    // Older saves left rows that hold nothing but their number: every register reuses such a row,
    // drops it when renumbering and never writes it to its table.
    PastaBaseTemporaria base;
    for (const DescricaoRegistro& d : TabelasCompartilhadas()) {
        GradeTexto g;
        Registro r(d, g);
        // Row 1 holds only a number, so adiciona reuses it and abandona clears it again.
        g.defineTexto(1, 0, "1");
        EXPECT_EQ(r.adiciona(), 1) << d.grade.toStdString();
        r.abandona();
        EXPECT_EQ(g.texto(1, 0), "") << d.grade.toStdString();
        g.defineLinha(1, {"1", "x"});
        g.defineLinhas(3);
        g.defineTexto(2, 0, "2");
        r.seleciona(2);
        // Row 2 holds only a number after a real record. adiciona reuses it, and abandona drops
        // it, so two rows remain.
        EXPECT_EQ(r.adiciona(), 2) << d.grade.toStdString();
        r.abandona();
        EXPECT_EQ(g.linhas(), 2) << d.grade.toStdString();
    }
    GradeTexto g(3, 4);
    g.defineLinha(1, {"1", "a", ""});
    g.defineLinha(2, {"2", "", ""});
    g.defineLinha(3, {"3", "", "c"});
    // Row 2 holds just its number and is left out of the file. Row 3 keeps its empty middle cell.
    SalvaTabela(g, base.filePath("t.tbp"));
    EXPECT_EQ(LeLinhasArquivo(base.filePath("t.tbp")),
        QStringList({"#0150# 3",
            QStringLiteral("#0151# \x02"
                           "1\x02"
                           "a\x02\x02"),
            QStringLiteral("#0151# \x02"
                           "2\x02\x02"
                           "c\x02"),
            "#0160# "}));
    GradeTexto so(3, 2);
    so.defineTexto(1, 0, "1");
    // When the only row holds just a number, one line of empty cells is written, without the
    // number.
    SalvaTabela(so, base.filePath("so.tbp"));
    EXPECT_EQ(LeLinhasArquivo(base.filePath("so.tbp"))[1], QStringLiteral("#0151# \x02\x02\x02\x02"));
}
