#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "common/tabela_arquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
const QString kFixtures = QStringLiteral(KELDARA_FIXTURES "/common/");

QByteArray bytesDe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaBytes(const QString& caminho, const QByteArray& b)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

GradeTexto grade(int colunas, const QList<QStringList>& linhas)
{
    GradeTexto g(colunas, static_cast<int>(linhas.size()) + 1);
    for (int l = 0; l < linhas.size(); ++l)
        g.defineLinha(l + 1, linhas[l]);
    return g;
}
} // namespace

TEST(SecaoGrade, GravaELeDeVolta)
{
    const GradeTexto g = grade(3, {{"1", "a", "x"}, {"2", "b", ""}, {"3", "", "z"}});
    QStringList linhas;
    GravaSecaoGrade(g, Marca(150), linhas);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], "#0150# 4");
    EXPECT_EQ(linhas[2],
        QStringLiteral("#0151# \x02"
                       "2\x02"
                       "b\x02\x02"));
    GradeTexto lida(3);
    EXPECT_EQ(LeSecaoGrade(lida, 0, linhas), 4);
    EXPECT_EQ(lida.linhas(), 4);
    for (int l = 1; l < 4; ++l)
        EXPECT_EQ(lida.linha(l), g.linha(l));
}

TEST(SecaoGrade, LinhaVaziaUnica)
{
    QStringList linhas;
    GravaSecaoGrade(GradeTexto(3, 2), Marca(100), linhas);
    EXPECT_EQ(linhas, QStringList({"#0100# 2", QStringLiteral("#0101# \x02\x02\x02\x02")}));
    GradeTexto lida(3, 7);
    lida.defineTexto(5, 1, "velho");
    LeSecaoGrade(lida, 0, linhas);
    EXPECT_EQ(lida.linhas(), 2);
    EXPECT_EQ(lida.linha(1), QStringList({"", "", ""}));
}

TEST(SecaoGrade, ColocaPorNumeroENuncaCortaLinhas)
{
    const QStringList linhas = {"#0120# 1",
        QStringLiteral("#0121# \x02"
                       "3\x02"
                       "c\x02"),
        QStringLiteral("#0121# \x02"
                       "1\x02"
                       "a\x02"),
        "#0130# fim"};
    GradeTexto g(2);
    EXPECT_EQ(LeSecaoGrade(g, 0, linhas), 2);
    // Only the count's records are read, but the placed row 3 is not cut off.
    EXPECT_EQ(g.linhas(), 4);
    EXPECT_EQ(g.texto(3, 1), "c");
    EXPECT_EQ(g.texto(1, 1), "");
}

TEST(SecaoGrade, ColunasAMaisSaoIgnoradasEColunasAMenosFicamVazias)
{
    const QStringList linhas = {"#0150# 2",
        QStringLiteral("#0151# \x02"
                       "1\x02"
                       "a\x02"
                       "b\x02"
                       "c\x02")};
    GradeTexto g(2);
    LeSecaoGrade(g, 0, linhas);
    EXPECT_EQ(g.colunas(), 2);
    EXPECT_EQ(g.linha(1), QStringList({"1", "a"}));
    GradeTexto larga(5);
    LeSecaoGrade(larga, 0, linhas);
    EXPECT_EQ(larga.linha(1), QStringList({"1", "a", "b", "c", ""}));
}

TEST(SecaoGrade, NumeroDeLinhaInvalidoERecusado)
{
    for (const QString& primeira : {QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("-2")}) {
        const QStringList linhas = {"#0150# 3",
            QStringLiteral("#0151# \x02"
                           "1\x02"
                           "a\x02"),
            QStringLiteral("#0151# \x02") + primeira
                + QStringLiteral("\x02"
                                 "b\x02")};
        GradeTexto g(2);
        try {
            LeSecaoGrade(g, 0, linhas);
            ADD_FAILURE() << "aceitou " << primeira.toStdString();
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.linha(), 3);
            EXPECT_EQ(g.texto(0, 0), ""); // the heading is never overwritten
        }
    }
    GradeTexto g(2);
    EXPECT_THROW(LeSecaoGrade(g, 0, {"#0150# muitas"}), ErroArquivo);
}

TEST(SecaoGrade, QuebraDeLinhaNaCelula)
{
    GradeTexto g = grade(3, {{"1", "linha um\r\nlinha dois", QStringLiteral("a\nb\rc\x02\x03")}});
    QStringList linhas;
    GravaSecaoGrade(g, Marca(150), linhas);
    ASSERT_EQ(linhas.size(), 2); // never a broken physical line
    EXPECT_EQ(linhas[1],
        QStringLiteral("#0151# \x02"
                       "1\x02"
                       "linha um\x03linha dois\x02"
                       "a\x03"
                       "b\x03"
                       "c\x02"));
    GradeTexto lida(3);
    LeSecaoGrade(lida, 0, linhas);
    EXPECT_EQ(lida.texto(1, 1), "linha um\r\nlinha dois");
    EXPECT_EQ(lida.texto(1, 2), "a\r\nb\r\nc");
}

TEST(SecaoGrade, ContinuacaoDeArquivoAntigo)
{
    GradeTexto g(3);
    CarregaTabela(g, kFixtures + "tabela_quebra_antiga.tbp");
    EXPECT_EQ(g.texto(1, 1), "Linha um\r\ncontinua");
    EXPECT_EQ(g.linha(2), QStringList({"2", "B", "C"}));
    // A continuation that begins with the section prefix ends the section instead.
    const QStringList linhas = {"#0150# 3",
        QStringLiteral("#0151# \x02"
                       "1\x02"
                       "a"),
        "#01 texto\x02",
        QStringLiteral("#0151# \x02"
                       "2\x02"
                       "b\x02")};
    GradeTexto h(2);
    EXPECT_EQ(LeSecaoGrade(h, 0, linhas), 2);
    EXPECT_EQ(h.texto(1, 0), "1");
    EXPECT_EQ(h.texto(1, 1), ""); // without its closing SEP the cell is not taken
    EXPECT_EQ(h.linhas(), 2);
}

TEST(CodificaQuebras, IdaEVolta)
{
    EXPECT_EQ(CodificaQuebras("a\r\nb", true),
        QStringLiteral("a\x03\x02"
                       "b"));
    EXPECT_EQ(CodificaQuebras(QStringLiteral("a\x03\x02"
                                             "b"),
                  false),
        "a\r\nb");
}

TEST(ArquivoTabela, FixtureByteAByte)
{
    QTemporaryDir dir;
    const QString original = kFixtures + "tabela_estacoes.tbp";
    GradeTexto g(5);
    CarregaTabela(g, original);
    EXPECT_EQ(g.linhas(), 4);
    EXPECT_EQ(g.texto(1, 1), "São Paulo");
    EXPECT_EQ(g.texto(2, 4), "x");
    const QString copia = dir.filePath("copia.tbp");
    SalvaTabela(g, copia);
    EXPECT_EQ(bytesDe(copia), bytesDe(original));
}

TEST(ArquivoTabela, LinhasVaziasSaoRetiradas)
{
    QTemporaryDir dir;
    GradeTexto g = grade(3, {{"1", "a", ""}, {"", "", "só oculta"}, {"", "", ""}, {"4", "d", ""}});
    SalvaTabela(g, dir.filePath("t.tbp"));
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(LeLinhasArquivo(dir.filePath("t.tbp")),
        QStringList({"#0150# 3",
            QStringLiteral("#0151# \x02"
                           "1\x02"
                           "a\x02\x02"),
            QStringLiteral("#0151# \x02"
                           "4\x02"
                           "d\x02\x02"),
            "#0160# "}));
    GradeTexto vazia = grade(3, {{"", "", ""}, {"", "", ""}});
    SalvaTabela(vazia, dir.filePath("v.tbp"));
    EXPECT_EQ(vazia.linhas(), 2);
}

TEST(ArquivoTabela, ErroNomeiaArquivoELinha)
{
    QTemporaryDir dir;
    const QString ruim = dir.filePath("ruim.tbp");
    gravaBytes(ruim, "#0150# 2\r\n#0151# \x02um\x02x\x02\r\n#0160# \r\n");
    GradeTexto g(2);
    try {
        CarregaTabela(g, ruim);
        FAIL();
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.arquivo(), ruim);
        EXPECT_EQ(e.linha(), 2);
        EXPECT_TRUE(e.mensagem().contains("ruim.tbp"));
        EXPECT_TRUE(e.mensagem().contains("linha 2"));
    }
    EXPECT_THROW(CarregaTabela(g, dir.filePath("nao_existe.tbp")), ErroArquivo);
}

TEST(ArquivoTabela, FalhaAoGravarPreservaOAntigo)
{
    QTemporaryDir dir;
    GradeTexto g = grade(2, {{"1", "novo"}});
    // The folder of the file (and of its temporary) is a regular file: not even root can write.
    const QString regular = dir.filePath("pasta");
    gravaBytes(regular, "conteudo antigo");
    EXPECT_THROW(SalvaTabela(g, regular + "/t.tbp"), ErroArquivo);
    EXPECT_EQ(bytesDe(regular), "conteudo antigo");
    // The target itself cannot be replaced (a folder): the old content stays.
    const QString pasta = dir.filePath("t.tbp");
    ASSERT_TRUE(QDir().mkpath(pasta + "/dentro"));
    EXPECT_THROW(SalvaTabela(g, pasta), ErroArquivo);
    EXPECT_TRUE(QDir(pasta + "/dentro").exists());
    EXPECT_TRUE(QDir(dir.path()).entryList({"t.tbp.*"}, QDir::Files).isEmpty()); // no leftover
}
