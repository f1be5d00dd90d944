/*
 * Checks the geodesy angle helpers, which work on a packed sexagesimal value: degrees form the
 * integer part, and the decimals hold two digits of minutes, two of seconds, then fractions of a
 * second. The tests cover conversion between decimal degrees and that packed form with its
 * rounding and carries. They also cover the degree-sign texts built from it and read back into it,
 * with hemisphere letters or signs, plus azimuth and distance between plane points and fixed-width
 * number formatting. Text helpers take a 1-based start and a length into the given string.
 * Unreadable input throws ErroConversao or yields a blank, zero or empty result, depending on the
 * helper.
 */
#include "common/erros.h"
#include "geodesy/angulos.h"
#include "geodesy/texto_angulo.h"

#include <gtest/gtest.h>

namespace
{

// Test texts carry the degree sign, so they are read as UTF-8.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(GeoAngulos, GrausParaGmsArredondaEPropagaSessenta)
{
    const struct {
        double graus;
        int casas;
        const char* gms;
    } casos[] = {
        {10.9999, 4, "11.0000"}, // 59.64" carry into minutes and degrees
        {10.99998, 9, "10.595992800"}, // 59.928" stay
        {10.0 + 59.0 / 60 + 59.996 / 3600, 6, "11.000000"},
        // Seconds carry above 59.49999 with whole seconds, above 59.99999 with more decimals
        // (at the limit they stay); the carry comes before the rounding.
        {10.0 + 59.0 / 60 + 59.999994 / 3600, 9, "11.000000000"},
        {10.0 + 59.0 / 60 + 59.999991 / 3600, 9, "11.000000000"},
        {10.0 + 59.0 / 60 + 59.99999 / 3600, 9, "10.595999999"},
        {10.0 + 59.0 / 60 + 59.9995 / 3600, 9, "10.595999950"},
        {10.0 + 59.0 / 60 + 59.9995 / 3600, 8, "10.59599995"},
        {10.0 + 59.0 / 60 + 59.9995 / 3600, 4, "11.0000"},
        {10.0 + 30.0 / 60 + 59.4999995 / 3600, 4, "10.3100"},
        {10.0 + 30.0 / 60 + 59.49999 / 3600, 4, "10.3059"},
        {10.0 + 24.0 / 60 + 59.9999 / 3600, 1, "10.3"}, // 25' rounds up
        {10.0 + 49.0 / 60 + 59.9999 / 3600, 0, "11"},
        {45.0 + 30.0 / 60 + 12.5 / 3600, 4, "45.3013"}, // half a second away from zero
        {-(45.0 + 30.0 / 60 + 12.5 / 3600), 4, "-45.3013"},
        {45.5, 4, "45.3000"},
        {-5.5042, 9, "-5.301512000"},
        {245.02583333333333, 4, "245.0133"},
        {-0.00001, 4, "0.0000"},
        {0.0, 9, "0.000000000"},
        {45.5083, 2, "45.30"},
        // Fewer than 4 decimals round the packed value as a number: the minutes go up from 50"
        // on, the degrees from 50' on; a tens digit that reaches 6 carries.
        {45.0 + 30.0 / 60 + 40.0 / 3600, 2, "45.30"},
        {45.0 + 30.0 / 60 + 50.0 / 3600, 2, "45.31"},
        {45.0 + 40.0 / 60, 0, "45"},
        {45.0 + 50.0 / 60, 0, "46"},
        {-(10.0 + 59.0 / 60 + 52.0 / 3600), 2, "-11.00"},
        {10.0 + 30.0 / 60 + 56.0 / 3600, 3, "10.310"},
        {10.0 + 30.0 / 60 + 24.0 / 3600, 3, "10.302"},
        {10.0 + 55.0 / 60, 1, "11.0"},
        {10.0 + 44.0 / 60, 1, "10.4"},
    };
    // For -5.5042 with 9 decimals, 0.5042 degrees is 30.252 minutes, that is 30' plus 0.252*60 =
    // 15.12 seconds, giving -5.301512000. With 2 decimals, -(10°59'52'') packs to 10.5952 and
    // rounds to 10.60, and the minute tens digit 6 carries to -11.00. With 3 decimals, 10°30'56''
    // gives 10.306, whose seconds tens digit 6 carries to 10.310.
    for (const auto& c : casos)
        EXPECT_EQ(GrausParaGms(c.graus, c.casas), c.gms) << c.graus << " " << c.casas;
}

TEST(GeoAngulos, GmsParaGrausLeOsDigitosDoTexto)
{
    const struct {
        const char* texto;
        double graus;
    } casos[] = {
        {"45.30", 45.5},
        {"45.3", 45.5},
        {"-5.301512345", -(5.0 + 30.0 / 60 + 15.12345 / 3600)},
        {" 45.3015 ", 45.0 + 30.0 / 60 + 15.0 / 3600},
        {"0", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {"1e-5", 0.1 / 3600},
    };
    // Text is trimmed and read as a packed value, so "45.30" and "45.3" both mean 45°30' = 45.5
    // degrees and "1e-5" is 0°00'00.1''; text that reads as no number gives 0.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(GmsParaGraus(QString::fromUtf8(c.texto)), c.graus) << c.texto;
    // The numeric overload reads the same packed form: -12.0030 is 12°00'30'' with the sign
    // applied to the whole angle.
    EXPECT_DOUBLE_EQ(GmsParaGraus(45.3), 45.5);
    EXPECT_DOUBLE_EQ(GmsParaGraus(-12.0030), -(12.0 + 30.0 / 3600));
}

TEST(GeoAngulos, IdaEVoltaPeloTextoPreservaOsDigitos)
{
    // With 9 decimals the packed text keeps five decimals of seconds, so decoding to degrees and
    // encoding again must give back the same text, sign and leading zeros included.
    for (const char* t : {"5.301512345", "-45.595999990", "0.000000010", "179.592359999"})
        EXPECT_EQ(GrausParaGms(GmsParaGraus(QString::fromUtf8(t)), 9), t);
}

TEST(GeoAngulos, AzimuteEDistancia)
{
    const struct {
        double de, dn, azimute;
    } casos[] = {
        {1, 0, 90},
        {0, -1, 180},
        {-1, 0, 270},
        {0, 1, 0},
        {0, 0, 0},
        {1, 1, 45},
        {1, -1, 135},
        {-1, -1, 225},
        {-1, 1, 315},
    };
    // The start point sits at (500, 7000) and each case offsets it east by de and north by dn; the
    // azimuth is in degrees clockwise from north, and a zero offset gives 0.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Azimute(500, 7000, 500 + c.de, 7000 + c.dn), c.azimute) << c.de << " " << c.dn;
    // Offsets of 3 and 4 give a distance of 5.
    EXPECT_DOUBLE_EQ(Distancia(1, 2, 4, 6), 5.0);
}

TEST(GeoAngulos, RealParaTextoEStrParaReal)
{
    // The text shows 18 decimals of the stored double, so 45.3 exposes its nearest binary value.
    EXPECT_EQ(RealParaTexto(45.3), "45.299999999999997200");
    EXPECT_EQ(RealParaTexto(-1234.5), "-1234.500000000000000000");
    EXPECT_EQ(RealParaTexto(0.5), "0.500000000000000000");
    // Leading blanks are accepted, but a decimal comma raises ErroConversao.
    EXPECT_DOUBLE_EQ(StrParaReal(QStringLiteral(" -1.5")), -1.5);
    EXPECT_THROW(StrParaReal(QStringLiteral("1,5")), ErroConversao);
}

TEST(GeoAngulos, GmsParaTexto)
{
    const struct {
        const char* valor;
        int tipo;
        const char* texto;
    } casos[] = {
        {"-5.301512345", 1, "  5°30'15.12345\" S"}, {"5.301512345", 1, "  5°30'15.12345\" N"},
        {"-45.123456789", 2, " 45°12'34.56789\" W"}, {"245.0133", 0, "245°01'33\""}, {"-45.3015", 0, "-45°30'15\""},
        {"-245.0133", 0, "-245°01'33\""}, // the sign is kept
        {"45.301512", 3, " 45°30'15.12\""}, {"-45.301512", 3, " 45°30'15.12\""},
        {"5.5959999999", 1, "  6°00'00.00000\" N"}, // seconds rounding to 60 carry
        {"9.595960", 0, " 10°00'00\""}, {"", 1, "          "}, {"*", 1, "*"},
        {" 245°01'33\"", 1, "245°01'33\""}, // already a degree text
    };
    // Kind 1 writes S for a negative and N for a positive value, and kind 2 writes W for a
    // negative one; both drop the sign, use a three-wide degree field and keep five decimals of
    // seconds. Kind 0 keeps the sign with whole seconds, and kind 3 drops it with two decimals.
    // Empty input yields ten blanks and "*" passes through.
    for (const auto& c : casos) {
        const QString v = u8(c.valor);
        EXPECT_EQ(GmsParaTexto(v, 1, v.size(), c.tipo), u8(c.texto)) << c.valor;
    }
    // Start 3 and length 12 pick the "-5.301512345" field out of the longer text, positions being
    // 1-based.
    EXPECT_EQ(GmsParaTexto(QStringLiteral("xx-5.301512345yy"), 3, 12, 2), u8("  5°30'15.12345\" W"));
    // A field that reads as no number raises ErroConversao rather than giving a blank text.
    EXPECT_THROW(GmsParaTexto(QStringLiteral("abc"), 1, 3, 1), ErroConversao);
}

TEST(GeoAngulos, GmsParaTextoSimples)
{
    const struct {
        const char* valor;
        int tipo;
        const char* texto;
    } casos[] = {
        {"45.3015", 0, "  45°30'15\""},
        {"-45.3015", 0, " -45°30'15\""},
        {"-5.3015", 0, "  -5°30'15\""},
        {"-5.301512345", 1, "  -5°30'15.12345\""},
        {"45.30151", 4, "  45°30'15.1\""},
        {"45.30151234", 5, "  45°30'15.1234\""},
        {"-21.30", 0, " -21°30'00\""},
    };
    // The simple form keeps the sign inside a four-wide degree field and writes no hemisphere;
    // kind 0 gives whole seconds, 1 five decimals, 4 one and 5 four, and a value holding only
    // minutes, like -21.30, gets 00 seconds.
    for (const auto& c : casos) {
        const QString v = u8(c.valor);
        EXPECT_EQ(GmsParaTextoSimples(v, 1, v.size(), c.tipo), u8(c.texto)) << c.valor;
    }
}

TEST(GeoAngulos, TextoParaGms)
{
    const struct {
        const char* texto;
        const char* gms;
    } casos[] = {
        {"  5°30'15.12345\" S", "-5.301512345 "},
        {" 45°12'34.56789\" W", "-45.123456789 "},
        {" 45°12'34.56789\" N", "45.123456789 "},
        {"245°01'33\"", "245.0133"},
        {"", "          "},
    };
    // Hemisphere letters S and W become a minus sign, and hemisphere texts leave a trailing blank
    // in the packed text; an empty text gives ten blanks.
    for (const auto& c : casos) {
        const QString t = u8(c.texto);
        EXPECT_EQ(TextoParaGms(t, 1, t.size()), u8(c.gms)) << c.texto;
    }
    // A kind-1 text reads back as the packed value it came from.
    const QString lat = GmsParaTexto(QStringLiteral("-23.123456789"), 1, 13, 1);
    // Trimming removes the trailing blank left by the hemisphere letter.
    EXPECT_EQ(TextoParaGms(lat, 1, lat.size()).trimmed(), "-23.123456789");
}

// Every reader of a latitude or longitude text goes through TextoParaGraus: vertex rows (kind 1
// and 2 texts, seconds sometimes with a decimal comma), typed support marks, signed texts without
// hemisphere, and texts that read as nothing.
TEST(GeoAngulos, TextoParaGrausLeOsTextosDeGraus)
{
    // value_or maps an empty result to this value, so one EXPECT_NEAR checks both parsed and
    // rejected texts.
    const double nada = 999; // no value
    const struct {
        const char* texto;
        int inicio, comprimento;
        double graus;
    } casos[] = {
        {"  5°30'15.12345\" S", 1, 20, -(5 + 30 / 60.0 + 15.12345 / 3600)},
        {"15°47'23.1234\" S", 1, 20, -(15 + 47 / 60.0 + 23.1234 / 3600)},
        {"15°47'23,1234\" S", 1, 20, -(15 + 47 / 60.0 + 23.1234 / 3600)}, // decimal comma
        {"47°52'10,5\" W", 1, 20, -(47 + 52 / 60.0 + 10.5 / 3600)},
        {"16°21'10,1234\" N", 1, 20, 16 + 21 / 60.0 + 10.1234 / 3600},
        {"46°54'22.5678\" E", 1, 20, 46 + 54 / 60.0 + 22.5678 / 3600},
        {"45°00'00\"W", 1, 20, -45}, // no blank before the letter
        {"-15°56'50,9\"", 1, 20, -(15 + 56 / 60.0 + 50.9 / 3600)}, // sign instead of letter
        {"245°01'33\"", 1, 20, 245 + 1 / 60.0 + 33 / 3600.0},
        {"95°00'00\" S", 1, 20, -95}, // the caller judges the range
        {"LATITUDE: 22°30'00.00000\" S", 11, 20, -22.5}, // a field of a longer text
        {"", 1, 20, nada},
        {"   ", 1, 20, nada},
        {"nada", 1, 4, nada},
        {"16°21'10,12,34\" S", 1, 20, nada}, // one decimal separator only
        {"47°52'10.5\" O", 1, 20, nada}, // hemispheres are N, S, E and W
        {"15°47'23.1\" X", 1, 20, nada},
    };
    for (const auto& c : casos) {
        // Start 11 in the "LATITUDE: " case skips the ten-character label, and a length of 20
        // reaching past the end of the text is accepted.
        const std::optional<double> g = TextoParaGraus(u8(c.texto), c.inicio, c.comprimento);
        // The 1e-12 tolerance absorbs rounding from adding degrees, minutes over 60 and seconds
        // over 3600.
        EXPECT_NEAR(g.value_or(nada), c.graus, 1e-12) << c.texto;
    }
}

TEST(GeoAngulos, FormataValor)
{
    const struct {
        const char* texto;
        int largura, alinhamento, casas;
        const char* resultado;
    } casos[] = {
        {"-5.23", 15, 0, 1, "-5.2"},
        {"-", 15, 0, 1, "*"},
        {"", 5, 0, 0, "     "},
        {"", 5, 1, 2, "*****"},
        {"1.25", 6, 1, 1, "1.3   "},
        {"1.25", 6, 3, 1, "   1.3"},
        {"0.0625", 10, 0, 3, "0.063"},
        {"", 8, 3, 4, "  0.0000"},
        {"", 8, 2, 4, "0.0000  "},
        {"123456.789", 6, 0, 2, "123456"},
    };
    // Alignment 0 trims without padding and turns "-" into "*". An empty text gives blanks of the
    // full width under alignment 0, stars under 1, and a zero value under 2 and 3. Alignments 1
    // and 2 pad on the right and 3 on the left. 1.25 rounds to 1.3, and 123456.789 is cut to the
    // six-character width.
    for (const auto& c : casos)
        EXPECT_EQ(FormataValor(u8(c.texto), c.largura, c.alinhamento, c.casas), c.resultado)
            << c.texto << " " << c.casas;
}
