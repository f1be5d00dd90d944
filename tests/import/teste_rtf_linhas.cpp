// RTF to the text lines a rich-text control shows: paragraphs, table rows as tab-separated cells,
// hidden destinations, the code page's escapes and Unicode, and malformed documents.
#include "import/rtf_linhas.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{

// One row of the table; its name tags the failure message and becomes the generated test's name,
// so each must be unique and usable in a test name.
struct CasoRtf {
    const char* nome;
    const char* rtf;
    // The lines expected, in order; an empty list when the document shows nothing.
    QStringList linhas;
};

class RtfLinhasTeste : public ::testing::TestWithParam<CasoRtf>
{
};

} // namespace

TEST_P(RtfLinhasTeste, LinhasMostradas)
{
    // The whole list is compared, so a missing, extra or empty trailing line fails just as a wrong
    // character does.
    EXPECT_EQ(RtfParaLinhas(QByteArray(GetParam().rtf)), GetParam().linhas) << GetParam().nome;
}

INSTANTIATE_TEST_SUITE_P(Casos, RtfLinhasTeste,
    ::testing::Values(CasoRtf {"par_line", R"({\rtf1\ansi a\par b\line c\par})", {"a", "b", "c"}},
        CasoRtf {"ultima_sem_par", R"({\rtf1 a\par b})", {"a", "b"}},
        CasoRtf {"tab_delimitador", R"({\rtf1 Tipo:\tab Projectado\par})", {"Tipo:\tProjectado"}},
        CasoRtf {"brancos_mantidos", "{\\rtf1 A   B  \\par}", {"A   B  "}},
        CasoRtf {"quebras_do_fonte_ignoradas", "{\\rtf1 ab\r\ncd\\par\r\n}", {"abcd"}},
        CasoRtf {"celulas", R"({\rtf1\trowd\cellx100\cellx200 \intbl a\cell b\cell\row \intbl c\cell \cell\row})",
            {"a\tb", "c\t"}},
        CasoRtf {"cp1252", R"({\rtf1\ansi\ansicpg1252 Est\'e1tico \'c7\'c3O\par})", {"Estático ÇÃO"}},
        CasoRtf {"cp1252_padrao", R"({\rtf1 Refer\'eancia\par})", {"Referência"}},
        CasoRtf {"outra_pagina", R"({\rtf1\ansi\ansicpg1251 \'c0\par})", {"А"}},
        CasoRtf {"unicode_com_substituto", R"({\rtf1\uc1 Est\u225?tico\par})", {"Estático"}},
        CasoRtf {"unicode_uc2_e_escape", R"({\rtf1\uc2 a\u233\'e9\'e9b\par})", {"aéb"}},
        CasoRtf {"unicode_uc0", R"({\rtf1\uc0 \u233 x\par})", {"éx"}},
        CasoRtf {"unicode_negativo", R"({\rtf1 \u-3913?\par})", {QString(QChar(char16_t(0xF0B7)))}},
        CasoRtf {"uc_do_grupo", R"({\rtf1 {\uc2 \u233 xy}\u233 z\par})", {"éé"}},
        CasoRtf {"grupos_aninhados", R"({\rtf1 {a{\b b{\i c}}d}e\par})", {"abcde"}},
        CasoRtf {"destinos_ocultos",
            R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}})"
            R"({\info{\title T}}{\*\generator G;}{\pict\pngblip 89504e47}{\*\desconhecido x}vis\'edvel\par})",
            {"visível"}},
        CasoRtf {"simbolos", R"({\rtf1 a\\b\{c\}d\~e\-f\_g\par})", {QStringLiteral("a\\b{c}d\u00A0ef-g")}},
        CasoRtf {"controle_vira_branco", "{\\rtf1 a\x01z\\par}", {"a z"}},
        CasoRtf {"binario_pulado", "{\\rtf1 a{\\*\\x\\bin3 }}}}b\\par}", {"ab"}},
        CasoRtf {"chaves_a_mais", R"(}}{\rtf1 a\par}}}b)", {"a", "b"}},
        CasoRtf {"chaves_a_menos", R"({\rtf1 a\par{b)", {"a", "b"}},
        CasoRtf {"escape_cortado", R"({\rtf1 a\'e)", {"ae"}}, CasoRtf {"escape_no_fim", "{\\rtf1 a\\", {"a"}},
        CasoRtf {"palavra_longa", "{\\rtf1 a\\parrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr b\\par}", {"ab"}},
        CasoRtf {"parametro_enorme", R"({\rtf1 \u99999999999999999999? a\par})", {"  a"}}, CasoRtf {"vazio", "", {}}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(RtfLinhas, AninhamentoProfundoLimitado)
{
    // far deeper than any document: the text is still read, with no recursion to run out of stack
    const QByteArray rtf = "{\\rtf1 " + QByteArray(200000, '{') + "fundo" + QByteArray(200000, '}') + "\\par fim}";
    // 200000 groups hold only "fundo"; the 200000 closes balance them, so "\par fim" is back at
    // the outer level.
    EXPECT_EQ(RtfParaLinhas(rtf), QStringList({"fundo", "fim"}));
    // a hidden destination opened deep down hides only its own group
    const QByteArray oculto = "{\\rtf1 " + QByteArray(300, '{') + "{\\*\\x oculto}a" + QByteArray(300, '}') + "}";
    // The closes balance the opens, so "a" sits outside the hidden group and is shown.
    EXPECT_EQ(RtfParaLinhas(oculto), QStringList({"a"}));
}

TEST(RtfLinhas, BytesAoAcasoNuncaFalham)
{
    // Exercises paragraphs, cells, rows, a hidden table and both escapes, so the mutations land in
    // each kind of syntax.
    const QByteArray base = R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 A;}}\uc1 a\'e1\u233?b\cell c\row\par})";
    // A fixed seed gives the same 3000 documents every run, so a failure repeats with the document
    // printed below.
    QRandomGenerator aleatorio(7);
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = base;
        for (int k = 0; k < 4; ++k)
            b[aleatorio.bounded(int(b.size()))] = char(aleatorio.bounded(256));
        // Every third document is also cut short, leaving groups and escapes open at the end.
        if (i % 3 == 0)
            b.truncate(aleatorio.bounded(int(b.size())));
        for (const QString& l : RtfParaLinhas(b))
            for (const QChar c : l)
                ASSERT_TRUE(c == u'\t' || c.unicode() >= 0x20) << b.toStdString();
    }
}
