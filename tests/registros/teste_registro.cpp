#include "linhas_marcadas.h"
#include "arquivo_texto.h"
#include "registro.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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

CamposRegistro campos(const QString& nome, const QString& codigo = {})
{
    return {{1, nome}, {2, codigo}, {3, "oculto"}};
}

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
    r.apaga();                    // the last row: clamped to the new last row
    EXPECT_EQ(r.linhaAtual(), 1);
    r.apaga(); // the only record: one empty row stays
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.linha(1), QStringList({"", "", "", ""}));
    r.apaga(); // deleting from an empty register changes nothing
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(r.adiciona(), 1);
}

TEST(Registro, TabelaCompartilhadaRegravadaAoAplicarEApagar)
{
    QTemporaryDir base;
    qputenv("KELDARA_DIR", base.path().toUtf8());
    GradeTexto g;
    Registro r(descricaoTeste("TabelaTeste.tbp"), g);
    r.adiciona();
    r.aplica(campos("Ana", "X1"));
    r.adiciona();
    r.aplica(campos("Bia", "X2"));
    EXPECT_EQ(LeLinhasArquivo(base.filePath("TabelaTeste.tbp")),
              QStringList({"#0150# 3", QStringLiteral("#0151# \x02" "1\x02" "Ana\x02" "X1\x02" "oculto\x02"),
                           QStringLiteral("#0151# \x02" "2\x02" "Bia\x02" "X2\x02" "oculto\x02"), "#0160# "}));
    r.seleciona(1);
    r.apaga();
    EXPECT_EQ(LeLinhasArquivo(base.filePath("TabelaTeste.tbp")).size(), 3);
    qunsetenv("KELDARA_DIR");
}
