/*
 * Checks the text-formatting helpers. FormataCampo pads, cuts and rounds a value to a width,
 * alignment and number of decimals; FormataNumero groups thousands with a chosen separator;
 * FormataInteiro groups digits in threes. TextoGeral gives the shortest form of a double, and
 * LeReal reads only dot-decimal numbers. The last test runs the same sample under two C locales
 * and requires identical output.
 */
#include "common/formatacao.h"

#include <QStringList>

#include <clocale>
#include <gtest/gtest.h>

namespace
{
// One row of the table. As the rows show, alignment 3 pads on the left, 1 and 2 pad on the right,
// and 0 only trims; casas of -1 rounds to a whole number, so 12.5 gives 13.
struct CasoCampo {
    const char* texto;
    int largura, alinhamento, casas;
    const char* esperado;
};

// Rounding is half away from zero: 2.675 gives 2.68, -0.0625 gives -0.063, and -0.0004 loses its
// sign as 0.000. Text that does not parse, a comma decimal or inf counts as 0.
const CasoCampo kCasosCampo[] = {
    {"", 8, 1, 0, "        "},
    {"", 8, 1, 3, "********"},
    {"", 8, 2, 3, "0.0000  "},
    {"*", 8, 3, 3, "   0.000"},
    {"*", 10, 3, 3, "**********"},
    {"*", 12, 1, 4, "********"}, // four decimals: asterisks never parse
    {"*", 8, 3, 0, "        "},
    // the run of asterisks, then the eight-character one of four decimals, then its stand-in
    {"", 10, 3, 4, "    0.0000"},
    {"", 10, 2, 4, "0.0000  "},
    {"", 10, 1, 4, "********"}, // not filled again to the width
    {"abc", 10, 3, 4, "    0.0000"}, // a text that does not parse is 0
    {"", 3, 3, 3, "***"}, // only the eight-character run has a stand-in
    {"12.3456", 10, 3, 2, "     12.35"},
    {"1,5", 6, 1, 2, "0.00  "},
    {"123456789", 5, 1, 0, "12345"},
    {"  abc  ", 5, 0, 0, "abc"},
    {"2.675", 15, 0, 2, "2.68"},
    {"0.0625", 15, 0, 3, "0.063"},
    {"-0.0625", 15, 0, 3, "-0.063"},
    {"-0.0004", 15, 0, 3, "0.000"},
    {"9.9995", 15, 0, 3, "10.000"},
    {"7454321.12345", 14, 3, 3, "   7454321.123"},
    {"1e3", 15, 0, 1, "1000.0"},
    {"inf", 15, 0, 2, "0.00"},
    {"12.5", 8, 3, -1, "      13"},
};
} // namespace

TEST(FormataCampo, CasosDaTabela)
{
    for (const auto& c : kCasosCampo)
        EXPECT_EQ(
            FormataCampo(QString::fromUtf8(c.texto), c.largura, c.alinhamento, c.casas), QString::fromUtf8(c.esperado))
            << c.texto << " " << c.largura << " " << c.alinhamento << " " << c.casas;
}

TEST(FormataNumero, SeparadorBrasileiroEPonto)
{
    // A comma separator groups thousands with dots, while a dot separator adds no grouping.
    EXPECT_EQ(FormataNumero(u',', "-1234.5", 2), "-1.234,50");
    EXPECT_EQ(FormataNumero(u'.', "-1234.5", 2), "-1234.50");
    EXPECT_EQ(FormataNumero(u',', "1234567.891", 2), "1.234.567,89");
    EXPECT_EQ(FormataNumero(u',', "123.4", 3), "123,400");
    // No places: rounded, not passed through.
    EXPECT_EQ(FormataNumero(u',', "1234.6", 0), "1.235");
    EXPECT_EQ(FormataNumero(u'.', "2.5", 0), "3");
    // Never cut at 15 characters.
    EXPECT_EQ(FormataNumero(u',', "123456789012.345", 3), "123.456.789.012,345");
    EXPECT_EQ(FormataNumero(u'.', "123456789012.345", 3), "123456789012.345");
}

TEST(FormataInteiro, GruposDeTres)
{
    EXPECT_EQ(FormataInteiro("1234567"), "1.234.567");
    EXPECT_EQ(FormataInteiro("-1234567"), "-1.234.567");
    EXPECT_EQ(FormataInteiro("123"), "123");
    EXPECT_EQ(FormataInteiro("1000"), "1.000");
}

// Up to 15 significant digits. Plain form holds down to 0.00001, and 1e-6 and 1e20 switch to
// exponent form with a capital E.
TEST(TextoGeral, FormaMaisCurta)
{
    EXPECT_EQ(TextoGeral(0.1), "0.1");
    EXPECT_EQ(TextoGeral(12.0), "12");
    EXPECT_EQ(TextoGeral(-2.5), "-2.5");
    EXPECT_EQ(TextoGeral(0.00001), "0.00001");
    EXPECT_EQ(TextoGeral(0.000001), "1E-6");
    EXPECT_EQ(TextoGeral(1e20), "1E20");
    EXPECT_EQ(TextoGeral(1.0 / 3.0), "0.333333333333333");
}

TEST(LeReal, SoPontoDecimal)
{
    // The result is an optional: empty for a comma decimal, an empty text, nan or inf. Surrounding
    // blanks are allowed.
    EXPECT_EQ(LeReal(" 12.5 "), 12.5);
    EXPECT_FALSE(LeReal("12,5"));
    EXPECT_FALSE(LeReal(""));
    EXPECT_FALSE(LeReal("nan"));
    EXPECT_FALSE(LeReal("inf"));
    // The forms QString::toDouble takes, and no more.
    const std::pair<const char*, std::optional<double>> casos[] = {{"+1.5", 1.5}, {"-1.5", -1.5}, {"1.", 1.0},
        {".5", 0.5}, {"1e3", 1000.0}, {"-2.5E-2", -0.025}, {"7456789.1234", 7456789.1234}, {"1e", std::nullopt},
        {"+-1", std::nullopt}, {"--1", std::nullopt}, {"1.2.3", std::nullopt}, {"1e999", std::nullopt},
        {"12 5", std::nullopt}, {"+", std::nullopt}, {"\u0661", std::nullopt}};
    for (const auto& [texto, valor] : casos)
        EXPECT_EQ(LeReal(QString::fromUtf8(texto)), valor) << texto;
}

// The same texts whatever the C locale of the process.
TEST(Formatacao, IndependenteDoLocale)
{
    // Each sample value goes through all three formatters at every place count, so a separator
    // that follows the locale would show as a difference.
    const auto amostra = [] {
        QStringList r;
        for (const char* t : {"1234.5678", "-0.0625", "2.675", "7000000.001"})
            for (int casas : {0, 2, 3, 4}) {
                r << FormataCampo(t, 14, 3, casas) << FormataNumero(u',', t, casas);
                r << TextoGeral(LeRealOuZero(t));
            }
        return r;
    };
    // The pt_BR locale must be installed, or the test fails instead of passing silently.
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const QStringList emC = amostra();
    const char* pt = std::setlocale(LC_ALL, "pt_BR.UTF-8");
    ASSERT_NE(pt, nullptr) << "locale pt_BR.UTF-8 indisponível";
    const QStringList emPt = amostra();
    // Back to C before comparing, so a failed expectation does not leave pt_BR set for later
    // tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(emC, emPt);
}
