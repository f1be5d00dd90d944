/*
 * Tests the table file format and the text grid behind it. GravaSecaoGrade writes a grid as a
 * count line, then one tagged line per row with each cell after a 0x02 separator and one more
 * separator at the end. LeSecaoGrade reads such lines back, placing each row by its own number.
 * CarregaTabela and SalvaTabela wrap that with file reading, errors that name the file and line,
 * and byte-exact round trips. Seeded random grids and files check that whatever the reader accepts
 * is saved and read back equal, and that reading a file one line at a time or in blocks gives the
 * same lines and errors as the whole list. GradeTexto's edits are checked against a plain list of
 * rows.
 */
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "common/tabela_arquivo.h"
#include "tests/arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace
{
// Folder of the fixture files: the KELDARA_FIXTURES macro with the common subfolder appended.
const QString kFixtures = QStringLiteral(KELDARA_FIXTURES "/common/");

// Builds a grid with one row more than given, so row 0 stays the empty heading and the given rows
// start at row 1; three rows give GradeTexto(colunas, 4).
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
    // The count is the grid's row count with the heading: three data rows plus row 0 give "#0150#
    // 4", and each row's tag is the section's mark plus one.
    GravaSecaoGrade(g, Marca(150), linhas);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], "#0150# 4");
    // Row 2 is "2", "b" and "": a separator before each cell plus a closing one gives 0x02 2 0x02
    // b 0x02 0x02.
    EXPECT_EQ(linhas[2],
        QStringLiteral("#0151# \x02"
                       "2\x02"
                       "b\x02\x02"));
    GradeTexto lida(3);
    // The return is the index just past the lines taken, here all four.
    EXPECT_EQ(LeSecaoGrade(lida, 0, linhas), 4);
    EXPECT_EQ(lida.linhas(), 4);
    for (int l = 1; l < 4; ++l)
        EXPECT_EQ(lida.linha(l), g.linha(l));
}

TEST(SecaoGrade, LinhaVaziaUnica)
{
    QStringList linhas;
    // A grid of heading and one empty row still writes one record: four separators for three empty
    // cells.
    GravaSecaoGrade(GradeTexto(3, 2), Marca(100), linhas);
    EXPECT_EQ(linhas, QStringList({"#0100# 2", QStringLiteral("#0101# \x02\x02\x02\x02")}));
    // The grid starts with 7 rows and stale text in row 5; reading sets it to the count's 2 rows,
    // so the stale row is gone.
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
    // Returns 2, past the count line and the first record only, so the record for row 1 is never
    // taken and its cell stays empty.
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
    // The column count belongs to the grid, not the file: the extra cells b and c are dropped.
    EXPECT_EQ(g.colunas(), 2);
    EXPECT_EQ(g.linha(1), QStringList({"1", "a"}));
    GradeTexto larga(5);
    // A wider grid fills its fifth column with an empty text because the record has only four
    // cells.
    LeSecaoGrade(larga, 0, linhas);
    EXPECT_EQ(larga.linha(1), QStringList({"1", "a", "b", "c", ""}));
}

TEST(SecaoGrade, NumeroDeLinhaInvalidoERecusado)
{
    // Each bad number is tried in the third line: not a number, zero and a negative.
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
            // The error holds the 1-based line of the bad record, here its third line.
            EXPECT_EQ(e.linha(), 3);
            EXPECT_EQ(g.texto(0, 0), ""); // the heading is never overwritten
        }
    }
    GradeTexto g(2);
    // A count that is not a number is refused too.
    EXPECT_THROW(LeSecaoGrade(g, 0, {"#0150# muitas"}), ErroArquivo);
}

TEST(SecaoGrade, QuebraDeLinhaNaCelula)
{
    // Cells mix CR LF, lone LF, lone CR and the file's own 0x02 and 0x03.
    GradeTexto g = grade(3, {{"1", "linha um\r\nlinha dois", QStringLiteral("a\nb\rc\x02\x03")}});
    QStringList linhas;
    GravaSecaoGrade(g, Marca(150), linhas);
    ASSERT_EQ(linhas.size(), 2); // never a broken physical line
    // As the expected line shows, each of CR LF, LF and CR becomes a single 0x03 inside a cell,
    // and the cell's trailing 0x02 0x03 are not written.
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
    // Every coded break reads back as CR LF, so the lone LF and CR of the second cell return as CR
    // LF.
    EXPECT_EQ(lida.texto(1, 2), "a\r\nb\r\nc");
}

TEST(SecaoGrade, ContinuacaoDeArquivoAntigo)
{
    GradeTexto g(3);
    // The fixture has a cell broken across two physical lines, and the reader joins them with CR
    // LF.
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
    // The line starting with "#01" ends the section at index 2, so the record for row 2 is never
    // reached.
    EXPECT_EQ(LeSecaoGrade(h, 0, linhas), 2);
    EXPECT_EQ(h.texto(1, 0), "1");
    EXPECT_EQ(h.texto(1, 1), ""); // without its closing SEP the cell is not taken
    // The grid holds only the heading and row 1, not the count's 3 rows.
    EXPECT_EQ(h.linhas(), 2);
}

TEST(LinhaMarcada, ValorSemOsBrancosDasPontas)
{
    // Only blanks are trimmed: a tab, a no-break space or a coded line break at an end stays.
    const std::pair<QString, QString> casos[] = {
        {"#0100# abc", "abc"},
        {"#0100#   a  b   ", "a  b"},
        {"#0100# ", ""},
        {"#0100#", ""},
        {"#0100# \tabc\t", "\tabc\t"},
        {QStringLiteral("#0100# Boa Vista\u00a0"), QStringLiteral("Boa Vista\u00a0")},
        {QStringLiteral("#0100# linha\x03\x02 "), QStringLiteral("linha\x03\x02")},
    };
    // Each case prints its line on failure so the failing input is named.
    for (const auto& [linha, valor] : casos)
        EXPECT_EQ(ValorDaLinha(linha), valor) << linha.toStdString();
}

TEST(CodificaQuebras, IdaEVolta)
{
    // Unlike the cell coding of a grid section, CR LF becomes the two characters 0x03 0x02 here,
    // and false turns them back.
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
    // Loads a fixture with accented text whose saved copy must match it byte for byte.
    CarregaTabela(g, original);
    EXPECT_EQ(g.linhas(), 4);
    EXPECT_EQ(g.texto(1, 1), "São Paulo");
    EXPECT_EQ(g.texto(2, 4), "x");
    const QString copia = dir.filePath("copia.tbp");
    SalvaTabela(g, copia);
    // Equal bytes mean the encoding, the CR LF line ends, the tags and the separators are all
    // written as the fixture has them.
    EXPECT_EQ(BytesSeExistir(copia), BytesSeExistir(original));
}

TEST(ArquivoTabela, LinhasVaziasSaoRetiradas)
{
    QTemporaryDir dir;
    // The second row has text only in its last cell, and the third row is entirely empty.
    GradeTexto g = grade(3, {{"1", "a", ""}, {"", "", "só oculta"}, {"", "", ""}, {"4", "d", ""}});
    SalvaTabela(g, dir.filePath("t.tbp"));
    // Saving also changes the grid in place: the second and third rows are dropped, leaving the
    // heading and two rows, to match the file's count of 3.
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(LeLinhasArquivo(dir.filePath("t.tbp")),
        QStringList({"#0150# 3",
            QStringLiteral("#0151# \x02"
                           "1\x02"
                           "a\x02\x02"),
            QStringLiteral("#0151# \x02"
                           "2\x02"
                           "d\x02\x02"),
            "#0160# "}));
    // The fourth row is renumbered 2, the number it has in the saved file.
    EXPECT_EQ(g.texto(2, 0), "2") << "the grid is numbered as the file";
    GradeTexto vazia = grade(3, {{"", "", ""}, {"", "", ""}});
    SalvaTabela(vazia, dir.filePath("v.tbp"));
    // A grid with no numbered rows keeps its heading and one empty row, the smallest section the
    // writer produces.
    EXPECT_EQ(vazia.linhas(), 2);
}

TEST(ArquivoTabela, ErroNomeiaArquivoELinha)
{
    QTemporaryDir dir;
    const QString ruim = dir.filePath("ruim.tbp");
    // The second line's row number is "um", which is not a number, so the load must fail there.
    GravaBytesArquivo(ruim, "#0150# 2\r\n#0151# \x02um\x02x\x02\r\n#0160# \r\n");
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
    // A missing file is reported with the same exception type as a bad line.
    EXPECT_THROW(CarregaTabela(g, dir.filePath("nao_existe.tbp")), ErroArquivo);
}

TEST(ArquivoTabela, FalhaAoGravarPreservaOAntigo)
{
    QTemporaryDir dir;
    GradeTexto g = grade(2, {{"1", "novo"}});
    // The folder of the file (and of its temporary) is a regular file: not even root can write.
    const QString regular = dir.filePath("pasta");
    // A regular file sits where the target's folder should be, so neither the target nor a
    // temporary beside it can be created.
    GravaBytesArquivo(regular, "conteudo antigo");
    EXPECT_THROW(SalvaTabela(g, regular + "/t.tbp"), ErroArquivo);
    // The failed save leaves the regular file's bytes as they were.
    EXPECT_EQ(BytesSeExistir(regular), "conteudo antigo");
    // The target itself cannot be replaced (a folder): the old content stays.
    const QString pasta = dir.filePath("t.tbp");
    // The target is a folder with something inside, so it cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(pasta + "/dentro"));
    EXPECT_THROW(SalvaTabela(g, pasta), ErroArquivo);
    EXPECT_TRUE(QDir(pasta + "/dentro").exists());
    // No file named t.tbp with a suffix is left in the folder after the failure.
    EXPECT_TRUE(QDir(dir.path()).entryList({"t.tbp.*"}, QDir::Files).isEmpty()); // no leftover
}

TEST(ArquivoTabela, NumeroDeLinhaQuebradoDoFormatoAntigoVoltaComoNumero)
{
    // Each row of an old file broken right after its row number: read, saved twice, read again,
    // the four rows stay and the number holds no line break.
    QTemporaryDir dir;
    GradeTexto g(3);
    CarregaTabela(g, kFixtures + "tabela_numero_linha_quebrado.tbp");
    // Heading plus four rows, although each row's number was on its own physical line in the
    // fixture.
    ASSERT_EQ(g.linhas(), 5);
    EXPECT_EQ(g.linha(1), QStringList({"1", "Ana", "x"}));
    EXPECT_EQ(g.linha(4), QStringList({"4", "Dora", "w"}));
    const QString a = dir.filePath("a.tbp");
    const QString b = dir.filePath("b.tbp");
    SalvaTabela(g, a);
    GradeTexto lida(3);
    ASSERT_NO_THROW(CarregaTabela(lida, a));
    // Loading the first save gives the same grid, cell for cell.
    EXPECT_EQ(lida, g);
    SalvaTabela(lida, b);
    // A second save of the reloaded grid gives the same bytes, so saving is stable after the first
    // pass.
    EXPECT_EQ(BytesSeExistir(b), BytesSeExistir(a));
    // The expected bytes show each number back on its own record line, with row 2's empty last
    // cell written as two adjacent separators.
    EXPECT_EQ(BytesSeExistir(a),
        QByteArray("#0150# 5\r\n#0151# \x02"
                   "1\x02"
                   "Ana\x02x\x02\r\n#0151# \x02"
                   "2\x02"
                   "Bia\x02\x02\r\n"
                   "#0151# \x02"
                   "3\x02"
                   "Caio\x02z\x02\r\n#0151# \x02"
                   "4\x02"
                   "Dora\x02w\x02\r\n#0160# \r\n"));
}

TEST(ArquivoTabela, NumeroDeLinhaAlemDoArquivoSalvoEhRenumerado)
{
    // Row 6 of a file made long by continuation lines, with no rows 2 to 5: the saved file is
    // shorter than 6 lines, so the row goes back as row 2.
    QTemporaryDir dir;
    const QString velho = dir.filePath("velho.tbp");
    // The first record spans three physical lines through CR LF breaks, and the second carries the
    // number 6, with nothing for rows 2 to 5.
    GravaBytesArquivo(velho,
        "#0150# 3\r\n#0151# \x02"
        "1\x02"
        "um\r\ndois\r\ntr\xeas\x02\r\n#0151# \x02"
        "6\x02"
        "seis\x02\r\n#0160# \r\n");
    GradeTexto g(2);
    CarregaTabela(g, velho);
    // Placement by number puts the record at row 6, leaving rows 2 to 5 empty.
    EXPECT_EQ(g.texto(6, 1), "seis");
    const QString salvo = dir.filePath("salvo.tbp");
    SalvaTabela(g, salvo);
    // After the save the empty rows are gone and the record is row 2 in the grid too.
    EXPECT_EQ(g.linha(2), QStringList({"2", "seis"}));
    GradeTexto lida(2);
    ASSERT_NO_THROW(CarregaTabela(lida, salvo));
    EXPECT_EQ(lida, g);
}

namespace
{

// Cell texts as the forms make them: accents, blanks at either end, CR LF line breaks, tags and
// control characters other than the file's own 0x02 and 0x03.
QString textoAleatorio(std::mt19937& sorte)
{
    // Pieces include CR LF, tag-like text such as "#0151# ", "#01" and "#0160# ", a tab and other
    // control characters, but never 0x02 or 0x03, which would clash with the file's own coding.
    static const QStringList pedacos = {"a", "Zé", "ção", " ", "\r\n", "#0151# ", "#01", "7", "-", "\t", "\x01", "°ª",
        "   .   .   -  ", "\x7f", "#0160# "};
    QString t;
    // From 0 to 5 pieces, so empty cells are common.
    for (int n = std::uniform_int_distribution(0, 5)(sorte); n > 0; --n)
        t += pedacos[std::uniform_int_distribution<int>(0, static_cast<int>(pedacos.size()) - 1)(sorte)];
    return t;
}

// A grid as a register holds it: each row numbered or entirely empty, the last one numbered.
GradeTexto gradeAleatoria(std::mt19937& sorte, int colunas)
{
    // From 1 to 12 data rows, plus the heading row the grid adds.
    const int linhas = std::uniform_int_distribution(1, 12)(sorte);
    GradeTexto g(colunas, linhas + 1);
    for (int c = 0; c < colunas; ++c)
        g.defineTexto(0, c, QStringLiteral("Título %1").arg(c));
    for (int l = 1; l <= linhas; ++l) {
        // Each row except the last is skipped one time in five and then stays entirely empty,
        // which keeps the last row numbered as the comment above requires.
        if (l < linhas && std::bernoulli_distribution(0.2)(sorte))
            continue;
        // The number equals the row index, so placement by number puts each record back at its own
        // row.
        g.defineTexto(l, 0, QString::number(l));
        for (int c = 1; c < colunas; ++c)
            g.defineTexto(l, c, textoAleatorio(sorte));
    }
    return g;
}

// Lines of a table file from the pieces readers meet: row tags with numbers in every form,
// continuation lines, short rows, foreign lines.
QStringList arquivoAleatorio(std::mt19937& sorte)
{
    // Number forms with blanks, a leading zero, an empty text, a non-number, zero and a value far
    // past any grid.
    static const QStringList numeros = {"1", "2", "3", " 4", "05", "9", "", "x", "0", "99999", "2 "};
    const auto escolhe = [&](const QStringList& l) {
        return l[std::uniform_int_distribution<int>(0, static_cast<int>(l.size()) - 1)(sorte)];
    };
    // The count is drawn apart from the records, so it often disagrees with them.
    QStringList linhas = {"#0150# " + QString::number(std::uniform_int_distribution(0, 12)(sorte))};
    for (int n = std::uniform_int_distribution(0, 12)(sorte); n > 0; --n) {
        // Cases 0 to 2 each come one time in six, and the default, a full record, comes half the
        // time.
        switch (std::uniform_int_distribution(0, 5)(sorte)) {
        case 0:
            // Line breaks are removed so the continuation stays a single physical line.
            linhas << textoAleatorio(sorte).remove(u'\r').remove(u'\n'); // a continuation line
            break;
        case 1:
            linhas << "#0151# " + QString(SEP) + escolhe(numeros); // broken after the number
            break;
        case 2:
            // A line that starts with a separator, the shape of a record's second half.
            linhas << QString(SEP) + "resto" + SEP + SEP;
            break;
        default: {
            QString l = "#0151# " + QString(SEP) + escolhe(numeros);
            for (int c = std::uniform_int_distribution(0, 4)(sorte); c > 0; --c)
                l += SEP + textoAleatorio(sorte).replace("\r\n", QString(QChar(0x03)));
            linhas << l + SEP;
        }
        }
    }
    // The end tag is left off in one file out of five.
    if (std::bernoulli_distribution(0.8)(sorte))
        linhas << "#0160# ";
    return linhas;
}

} // namespace

TEST(SecaoGrade, GradesAleatoriasVoltamIguais)
{
    // A fixed seed makes every failing case reproducible by its number.
    std::mt19937 sorte(20260327);
    for (int caso = 0; caso < 300; ++caso) {
        const int colunas = std::uniform_int_distribution(1, 7)(sorte);
        const GradeTexto g = gradeAleatoria(sorte, colunas);
        QStringList linhas;
        GravaSecaoGrade(g, Marca(150), linhas);
        // An end mark after the section gives the reader a line that ends it.
        linhas << Marca(160);
        GradeTexto lida(colunas);
        // The heading is copied in first, since the reader never writes row 0 and the grids are
        // compared whole.
        lida.defineLinha(0, g.linha(0));
        LeSecaoGrade(lida, 0, linhas);
        ASSERT_EQ(lida, g) << "caso " << caso;
    }
}

TEST(ArquivoTabela, OQueOLeitorAceitaOGravadorEscreveDeVolta)
{
    // Whatever a table file the reader accepts, the saved grid reads back equal, and saving
    // again gives the same bytes.
    QTemporaryDir dir;
    std::mt19937 sorte(1103);
    int aceitos = 0;
    for (int caso = 0; caso < 300; ++caso) {
        const int colunas = std::uniform_int_distribution(2, 5)(sorte);
        const QString origem = dir.filePath("origem.tbp");
        GravaLinhasArquivo(origem, arquivoAleatorio(sorte));
        GradeTexto g(colunas);
        try {
            CarregaTabela(g, origem);
        } catch (const ErroArquivo&) {
            // Files the reader refuses are skipped, since only accepted files must round-trip.
            continue;
        }
        ++aceitos;
        const QString a = dir.filePath("a.tbp");
        SalvaTabela(g, a);
        GradeTexto lida(colunas);
        ASSERT_NO_THROW(CarregaTabela(lida, a)) << "caso " << caso;
        ASSERT_EQ(lida, g) << "caso " << caso;
        const QString b = dir.filePath("b.tbp");
        SalvaTabela(lida, b);
        // Saving the reloaded grid must give the same bytes as the first save.
        ASSERT_EQ(BytesSeExistir(b), BytesSeExistir(a)) << "caso " << caso;
    }
    // At least 100 of the 300 files must be accepted, so the round-trip checks are not run over
    // almost nothing.
    EXPECT_GT(aceitos, 100);
}

TEST(ArquivoTabela, LinhasLidasUmaAUmaDaoAMesmaGradeEOsMesmosErros)
{
    // The table file is read without holding its lines as text: every kind of file gives what the
    // section reader gives over the whole list of lines.
    const QByteArray casos[] = {
        "",
        "\r\n",
        "#0150# 3\r\n#0151# \x02"
        "1\x02"
        "a\x02x\x02\r\n#0151# \x02"
        "2\x02\xe9\x80\x02y\x02\r\n#0160# \r\n",
        "#0150# 2\n#0151# \x02"
        "1\x02"
        "a\n"
        "continua\x02z\x02\n#0151# \x02"
        "2\x02"
        "b\x03"
        "c\x02\x02",
        "#0150# 2\r#0151# \x02"
        "1\x02"
        "a\x02\x02\r\r#0151# \x02"
        "2\x02"
        "b\x02\x02\r",
        "#0150# 5\r\n#0151# \x02"
        "9\x02"
        "a\x02\x02\r\n#0160# \r\n",
        "#0150# 2\r\n#0151# \x02"
        "99\x02"
        "a\x02\x02\r\n#0160# \r\n",
        "#0150# dois\r\n#0151# \x02"
        "1\x02"
        "a\x02\x02\r\n",
        "#0150# 2\r\n#0151# \x02"
        "um\x02"
        "a\x02\x02\r\n",
        "#0150# 1\r\n#0151# \x02"
        "\x02"
        "a\x02\x02\r\n#0151# \x02"
        "1\x02"
        "b\x02\x02",
        "#0150# 4\r\n#0151# \x02"
        "1\x02"
        "a\x02\x02\r\n#0170# outra\r\n#0151# \x02"
        "2\x02"
        "b\x02\x02\r\n",
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("t.tbp");
    for (const QByteArray& bytes : casos) {
        GravaBytesArquivo(arquivo, bytes);
        GradeTexto lida(3), esperada(3);
        // Both grids start with the same stale cell, so a load that keeps or clears old data is
        // judged the same way on both sides.
        lida.defineTexto(1, 1, QStringLiteral("antes"));
        esperada.defineTexto(1, 1, QStringLiteral("antes"));
        QString erroLido, erroEsperado;
        try {
            CarregaTabela(lida, arquivo);
        } catch (const ErroArquivo& e) {
            erroLido = e.mensagem();
        }
        try {
            const QStringList linhas = LeLinhasArquivo(arquivo);
            // An empty file gives no lines, and the section reader is not called, so CarregaTabela
            // must leave the grid as it was.
            if (!linhas.isEmpty())
                LeSecaoGrade(esperada, 0, linhas);
        } catch (const ErroArquivo& e) {
            // noArquivo adds the file's name, so the two messages can be compared as text.
            erroEsperado = e.noArquivo(arquivo).mensagem();
        }
        EXPECT_EQ(erroLido, erroEsperado) << bytes.toStdString();
        // Grids are compared only when neither side failed, since a failed load may leave a
        // partial grid.
        if (erroEsperado.isEmpty())
            EXPECT_EQ(lida, esperada) << bytes.toStdString();
    }
}

TEST(ArquivoTabela, LinhasLidasEmBlocosSaoAsDoArquivoInteiro)
{
    // Whatever the size of the blocks read, a line break split between two of them (a CR LF above
    // all), a line longer than a block and a last line without a break give the file's own lines.
    const QByteArray casos[] = {
        "",
        "\r\n",
        "a",
        "\r\r\n\n\r",
        "ab\r\ncd\ref\ngh",
        "#0150# 2\r\n#0151# \x02"
        "1\x02\xe9 longa linha sem fim\x02\r\n\r\n",
        "um\r\n\r\ndois\n\nTr\xeas\r\r",
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("t.txt");
    for (const QByteArray& bytes : casos) {
        GravaBytesArquivo(arquivo, bytes);
        const QStringList esperadas = LeLinhasArquivo(arquivo);
        // A block of 1 splits every CR LF between two reads, and 1 << 20 holds each case in a
        // single block.
        for (const qsizetype bloco : {1, 2, 3, 4, 5, 7, 1 << 20}) {
            const LinhasArquivo linhas(arquivo, bloco);
            ASSERT_EQ(linhas.size(), esperadas.size()) << bytes.toStdString() << " bloco " << bloco;
            for (qsizetype i = 0; i < linhas.size(); ++i)
                EXPECT_EQ(linhas[i], esperadas[i]) << bytes.toStdString() << " bloco " << bloco << " linha " << i;
        }
    }
    // A missing file throws when the line reader is built.
    EXPECT_THROW(LinhasArquivo(dir.filePath("nao_existe.txt")), ErroArquivo);
}

TEST(SecaoGrade, LinhaColocadaDeNovoGuardaAsCelulasQueFaltamNaNova)
{
    const QStringList linhas = {"#0150# 3",
        QStringLiteral("#0151# \x02"
                       "1\x02"
                       "a\x02"
                       "b\x02"),
        QStringLiteral("#0151# \x02"
                       "1\x02"
                       "c\x02")};
    GradeTexto g(3);
    LeSecaoGrade(g, 0, linhas);
    // The second record for row 1 has only two cells, so it replaces "1" and "a" and keeps the
    // first record's "b".
    EXPECT_EQ(g.linha(1), QStringList({"1", "c", "b"}));
}

TEST(GradeTexto, EdicoesDaoAsCelulasDeUmaTabelaSimples)
{
    // Each edit checked against a plain list of rows: the cells of a row are kept together, so an
    // edit of one must leave the others, the other rows and the copies as they were.
    std::mt19937 sorte(4242);
    // Draws an integer in the closed range from de to ate.
    const auto sorteia = [&](int de, int ate) { return std::uniform_int_distribution(de, ate)(sorte); };
    static const QStringList textos = {"", "", "a", "ção", " x ", "\r\n", "uma célula mais longa"};
    const auto texto = [&] { return textos[sorteia(0, static_cast<int>(textos.size()) - 1)]; };
    for (int caso = 0; caso < 200; ++caso) {
        int colunas = sorteia(1, 5);
        GradeTexto g(colunas, 3);
        QList<QStringList> esperada(3, QStringList(colunas));
        for (int passo = 0; passo < 40; ++passo) {
            const int linhas = static_cast<int>(esperada.size());
            // Rows from -1 to two past the end, so edits out of range on both sides are tried.
            const int l = sorteia(-1, linhas + 1);
            switch (sorteia(0, 7)) {
            case 0:
            case 1: {
                // Columns from -1 to one past the last; writes out of range must change nothing.
                const int c = sorteia(-1, colunas);
                const QString t = texto();
                g.defineTexto(l, c, t);
                if (l < 0 || c < 0 || c >= colunas)
                    break;
                // A write to a row past the end grows the grid up to that row, with empty cells.
                while (esperada.size() <= l)
                    esperada.append(QStringList(colunas));
                esperada[l][c] = t;
                break;
            }
            case 2: {
                QStringList t;
                // From zero to one more text than there are columns: missing cells become empty
                // through value and extra ones are dropped.
                for (int n = sorteia(0, colunas + 1); n > 0; --n)
                    t << texto();
                g.defineLinha(l, t);
                if (l < 0)
                    break;
                while (esperada.size() <= l)
                    esperada.append(QStringList(colunas));
                for (int c = 0; c < colunas; ++c)
                    esperada[l][c] = t.value(c);
                break;
            }
            case 3:
                g.insereLinha(l);
                // The model clamps the place to 1..rows, so the heading never moves and a place
                // past the end appends.
                esperada.insert(std::clamp(l, 1, linhas), QStringList(colunas));
                break;
            case 4:
                // The model follows only when removeLinha reports a removal, leaving out-of-range
                // rows and any row it refuses.
                if (g.removeLinha(l))
                    esperada.removeAt(l);
                break;
            case 5:
                colunas = sorteia(1, 5);
                // A change of column count cuts or pads every row, the heading included.
                g.defineColunas(colunas);
                for (QStringList& linha : esperada)
                    linha.resize(colunas);
                break;
            case 6: {
                // At least one row, since a draw of 0 becomes 1.
                const int n = std::max(1, sorteia(0, 6));
                g.defineLinhas(n);
                esperada.resize(n, QStringList(colunas));
                break;
            }
            default: {
                // The copy is taken before clearing to check that it keeps its cells after the
                // original is cleared.
                const GradeTexto copia = g;
                // Clearing empties rows 1 onward and keeps the heading, as the model below does.
                g.limpaDados();
                for (int c = 0; c < colunas; ++c)
                    EXPECT_EQ(copia.texto(0, c), esperada[0][c]);
                for (int i = 1; i < linhas; ++i)
                    ASSERT_EQ(copia.linha(i), esperada[i]) << "caso " << caso << " cópia";
                for (int i = 1; i < linhas; ++i)
                    esperada[i] = QStringList(colunas);
            }
            }
            ASSERT_EQ(g.linhas(), esperada.size()) << "caso " << caso << " passo " << passo;
            ASSERT_EQ(g.colunas(), colunas);
            // A grid rebuilt from the model must compare equal, which checks operator== as well as
            // the cells.
            GradeTexto refeita(colunas, g.linhas());
            for (int i = 0; i < g.linhas(); ++i) {
                ASSERT_EQ(g.linha(i), esperada[i]) << "caso " << caso << " passo " << passo << " linha " << i;
                refeita.defineLinha(i, esperada[i]);
            }
            ASSERT_EQ(g, refeita) << "caso " << caso << " passo " << passo;
            // A cell one past the last row or column must read as empty.
            EXPECT_TRUE(g.celula(g.linhas(), 0).isEmpty());
            EXPECT_TRUE(g.celula(0, colunas).isEmpty());
        }
    }
}
