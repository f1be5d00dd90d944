/*
 * Covers the area records: clearing an area, copy independence, the order in which a row's 32
 * positions are written to file and shown as table columns, the column headers, area keys and
 * their lookup in the registry grid, and the compact text type the fields use. A row whose every
 * position holds its own number lets any reordering show as a wrong number.
 */
#include "areas/campos_area.h"
#include "areas/registros_area.h"
#include "common/grade_texto.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

// Writes p into position p, through CampoLinha, for all 32 positions.
tLinhaPlanilha linhaNumerada()
{
    tLinhaPlanilha l;
    for (int p = 1; p <= 32; ++p)
        CampoLinha(l, p) = QString::number(p);
    return l;
}

} // namespace

TEST(GeoRegistros, LimpaAreaEsvaziaTextosEMantemBandeirasELinhas)
{
    tArea a;
    // Fills every text field of the area through its member pointer so that the clearing can be
    // checked field by field.
    for (std::size_t i = 0; i < CamposArea.size(); ++i)
        a.*CamposArea[i] = QStringLiteral("x");
    a.Ilha = a.Publica = a.OutroProprietario = QStringLiteral("1");
    a.Linhas = {linhaNumerada(), linhaNumerada(), linhaNumerada()};
    LimpaArea(a);
    // The first 11 entries of CamposArea must be emptied while the three flags keep "1". Rows keep
    // their count but are each reset to a default row.
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_TRUE((a.*CamposArea[i]).isEmpty()) << "posição " << i + 1;
    EXPECT_EQ(a.Ilha, "1");
    EXPECT_EQ(a.Publica, "1");
    EXPECT_EQ(a.OutroProprietario, "1");
    ASSERT_EQ(a.Linhas.size(), 3);
    for (const tLinhaPlanilha& l : a.Linhas)
        EXPECT_EQ(l, tLinhaPlanilha());
}

TEST(GeoRegistros, CopiaDeAreaNaoAlteraOriginal)
{
    tArea original;
    original.Linhas = {linhaNumerada()};
    tArea copia = original;
    copia.Linhas[0].Confrontante = QStringLiteral("outro");
    // Position 20 is Confrontante. Changing it in the copy must not reach the original.
    EXPECT_EQ(original.Linhas[0].Confrontante, "20");
}

TEST(GeoRegistros, OrdemDoArquivoEColunasCobremTodasAsPosicoes)
{
    const tLinhaPlanilha l = linhaNumerada();
    const QStringList arquivo = CamposArquivo(l);
    // The file order runs 1–21 in sequence, then 23, 24, 25, 22, then 31, 29, 26, 28, 30, 27, 32.
    // DefineCamposArquivo reads that same order back, so the round trip restores the row.
    EXPECT_EQ(arquivo.join(u','),
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,"
        "23,24,25,22,31,29,26,28,30,27,32");
    tLinhaPlanilha lida;
    DefineCamposArquivo(lida, arquivo);
    EXPECT_EQ(lida, l);

    std::set<int> posicoes;
    for (const ColunaPlanilha& c : ColunasPlanilha)
        posicoes.insert(c.posicao);
    EXPECT_EQ(posicoes.size(), 30u); // every field but 5 (reserved) and 25 (former name)
    EXPECT_FALSE(posicoes.count(5) || posicoes.count(25));
    const QStringList celulas = CelulasPlanilha(l);
    EXPECT_EQ(celulas[2], "4"); // Norte before Este
    EXPECT_EQ(celulas[20], "9"); // NorteCalculo
    EXPECT_EQ(celulas[29], "32");
}

TEST(GeoRegistros, CabecalhosDaPlanilha)
{
    // Headers carry a CRLF break between their two lines, and the first has an empty top line.
    // Column 20 has no header text.
    EXPECT_EQ(CabecalhoColunaPlanilha(0), "\r\nSeq");
    EXPECT_EQ(CabecalhoColunaPlanilha(1), "Código\r\nVértice");
    EXPECT_EQ(CabecalhoColunaPlanilha(19), "Fator de\r\nEscala");
    EXPECT_EQ(CabecalhoColunaPlanilha(20), "");
}

// A key joins type and number with one blank, except the general perimeter, whose key is its own
// name. LinhaDaArea gives grid row minus one, so "Matrícula 123" in row 2 gives 1. An unknown or
// empty key gives 0, the same as the perimeter.
TEST(GeoRegistros, ChaveEIndiceDaArea)
{
    EXPECT_EQ(ChaveArea(QStringLiteral("Matrícula"), QStringLiteral("123")), "Matrícula 123");
    EXPECT_EQ(ChaveArea(PerimetroGeral, QStringLiteral("qualquer")), PerimetroGeral);

    GradeTexto cadastro(13, 4);
    cadastro.defineLinha(1, {"1", PerimetroGeral, ""});
    cadastro.defineLinha(2, {"2", "Matrícula", "123"});
    cadastro.defineLinha(3, {"3", "Posse", "A"});
    const struct {
        const char* chave;
        int indice;
    } casos[] = {
        {"Perímetro Geral", 0},
        {"Matrícula 123", 1},
        {"Posse A", 2},
        {"Posse B", 0},
        {"", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinhaDaArea(cadastro, QString::fromUtf8(c.chave)), c.indice) << c.chave;

    GradeTexto soPerimetro(13, 2);
    soPerimetro.defineLinha(1, {"1", PerimetroGeral, ""});
    EXPECT_EQ(LinhaDaArea(soPerimetro, QStringLiteral("Posse A")), 0);
}

TEST(GeoRegistros, CampoCompactoGuardaQualquerTextoEComparaComoQString)
{
    // one byte a character up to U+00FF, two from U+0100 on
    const struct {
        const char* texto;
        bool latin1;
    } casos[] = {
        {"", true},
        {"228000.731", true},
        {"São João °ª ÿ", true},
        {"Ā", false},
        {"€ “Fazenda” Š", false},
        {"linha\r\noutra", true},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const TextoCompacto t(texto);
        EXPECT_EQ(t.toString(), texto) << c.texto;
        EXPECT_EQ(t.size(), texto.size()) << c.texto;
        // An empty text is never reported as Latin-1, even though it fits.
        EXPECT_EQ(t.ehLatin1(), c.latin1 && !texto.isEmpty()) << c.texto;
        EXPECT_TRUE(t == texto && t == QStringView(texto)) << c.texto;
        EXPECT_FALSE(t == texto + u'x') << c.texto;
        EXPECT_TRUE(TextoCompacto(texto + u'x') != t) << c.texto;
        EXPECT_EQ(t, TextoCompacto(texto)) << c.texto;
        const TextoCompacto copia = t;
        // A copy shares the storage of the text it came from.
        EXPECT_TRUE(copia.compartilha(t)) << c.texto;
    }
    EXPECT_TRUE(TextoCompacto(QStringLiteral("LA1")) == QLatin1StringView("LA1"));
    // Comparison against a Latin-1 view takes each byte as one character, so the two UTF-8 bytes
    // of Ā do not match it.
    EXPECT_FALSE(TextoCompacto(QStringLiteral("Ā")) == QLatin1StringView("\xc4\x80"));
    EXPECT_EQ(TextoCompacto(QStringLiteral(" 6706000.517")).toDouble(), 6706000.517);
    bool ok = true;
    TextoCompacto(QStringLiteral("12€")).toInt(&ok);
    EXPECT_FALSE(ok);

    // Assigning to a copied row's field leaves the original row's text untouched, and
    // concatenation yields an ordinary QString.
    tLinhaPlanilha l;
    l.Confrontante = QStringLiteral("Fazenda Santa Rita");
    tLinhaPlanilha outra = l;
    outra.Confrontante = QStringLiteral("Sítio Ā");
    EXPECT_EQ(l.Confrontante, "Fazenda Santa Rita");
    EXPECT_EQ(outra.Confrontante + u'!', QStringLiteral("Sítio Ā!"));
}
