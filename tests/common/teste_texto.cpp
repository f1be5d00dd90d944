/*
 * Tests the text helpers: file name cleaning, accent removal, field splitting, hex colours, CPF
 * and CNPJ check digits, angle normalization with text rotation, and empty input masks. Each test
 * pins the edge cases of one helper with literal inputs and outputs.
 */
#include "common/angulo_texto.h"
#include "common/documentos_fiscais.h"
#include "common/erros.h"
#include "common/texto.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

TEST(NomeArquivo, SoDepoisDaUltimaBarraEMenosOUltimoCaractere)
{
    // Only characters after the last backslash are replaced, and the final character is left as
    // is: "x?y.docx" gives "x_y.docx", while "a:b" in the folder part stays.
    EXPECT_EQ(NomeArquivoValido(R"(C:\a:b\x?y.docx)"), R"(C:\a:b\x_y.docx)");
    // Without a backslash nothing is replaced.
    EXPECT_EQ(NomeArquivoValido("sem barra?.docx"), "sem barra?.docx");
    EXPECT_EQ(NomeArquivoValido(R"(C:\p\a"b*c/d<e>f|g.x?)"), R"(C:\p\a_b_c_d_e_f_g.x?)");
    EXPECT_EQ(NomeArquivoValido(""), "");
}

TEST(NomeArquivo, ComponenteNaoEscapaDaPasta)
{
    EXPECT_EQ(ComponenteNomeArquivo("Memorial_Área 1.docx"), "Memorial_Área 1.docx");
    // Backslashes and slashes become '_', so the result stays one name inside the folder.
    EXPECT_EQ(ComponenteNomeArquivo(R"(..\..\x)"), ".._.._x");
    EXPECT_EQ(ComponenteNomeArquivo("../etc/passwd"), ".._etc_passwd");
    // Names that are only dots, or empty, become "_".
    EXPECT_EQ(ComponenteNomeArquivo(".."), "_");
    EXPECT_EQ(ComponenteNomeArquivo("."), "_");
    EXPECT_EQ(ComponenteNomeArquivo(""), "_");
    EXPECT_EQ(ComponenteNomeArquivo(QStringLiteral("a\nb\tc")), "a_b_c");
}

TEST(RemoveAcentos, TabelaEUltimoCaractere)
{
    // The last character is never changed, so "JOSÉ" keeps its É while "ÉPOCA" loses it.
    EXPECT_EQ(RemoveAcentos("JOSÉ"), "JOSÉ");
    EXPECT_EQ(RemoveAcentos("ÉPOCA"), "EPOCA");
    EXPECT_EQ(RemoveAcentos("ÁÃÀÉÊÍÓÕÔÚáãàéêíóõôú."), "AAAEEIOOOUaaaeeiooou.");
    // Only the listed letters are changed: Â, Ç and Ü stay.
    EXPECT_EQ(RemoveAcentos("ÂâÇçÜü."), "ÂâÇçÜü.");
    EXPECT_EQ(RemoveAcentos(""), "");
}

TEST(DivideTexto, UltimoCampoPrecisaDeSeparador)
{
    EXPECT_EQ(DivideTexto(u';', "a;b;"), QStringList({"a", "b"}));
    // A field counts only when a separator ends it, so the trailing "b" is dropped.
    EXPECT_EQ(DivideTexto(u';', "a;b"), QStringList({"a"}));
    EXPECT_EQ(DivideTexto(u';', ";;"), QStringList({"", ""}));
    EXPECT_TRUE(DivideTexto(u';', "").isEmpty());
}

TEST(HexaParaCor, OrdemBgrEErro)
{
    // "RRGGBB" comes back as 0xBBGGRR: red FF lands in the lowest byte.
    EXPECT_EQ(HexaParaCor("FF0000"), 0x0000FFu);
    EXPECT_EQ(HexaParaCor("0080ff"), 0xFF8000u);
    EXPECT_THROW(HexaParaCor("GG0000"), ErroConversao);
    EXPECT_THROW(HexaParaCor("FFF"), ErroConversao);
    // Exactly six hex digits, with no sign, blank or prefix.
    for (const char* t : {"+F0000", " F0000", "00 F00", "0x0000", "-10000", "0000+F"})
        EXPECT_THROW(HexaParaCor(t), ErroConversao) << t;
}

TEST(DocumentosFiscais, CpfECnpj)
{
    struct Caso {
        const char* texto;
        bool cpf;
        bool valido;
    };
    // The blank masks and any length other than the full one are invalid, and a CNPJ of one
    // repeated digit is refused while the CPF of repeated ones is accepted.
    const Caso casos[] = {
        {"111.444.777-35", true, true},
        {"111.444.777-36", true, false},
        {"529.982.247-25", true, true},
        {"111.111.111-11", true, true}, // repeated digits are not refused
        {"   .   .   -  ", true, false},
        {"111.444.777-3", true, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-82", false, false},
        {"11111111111111", false, false},
        {"00000000000000", false, false},
        {"11-222.333/0001.81", false, false},
        {"1122233300018", false, false},
        {"  .   .   /    -  ", false, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.cpf ? ValidaCPF(c.texto) : ValidaCNPJ(c.texto), c.valido) << c.texto;
}

TEST(Angulos, NormalizaERotacaoDeTexto)
{
    EXPECT_DOUBLE_EQ(NormalizaAngulo(-30), 330);
    EXPECT_DOUBLE_EQ(NormalizaAngulo(720), 0);
    EXPECT_DOUBLE_EQ(NormalizaAngulo(359.5), 359.5);
    EXPECT_DOUBLE_EQ(NormalizaAngulo(1e300), NormalizaAngulo(1e300)); // ends
    // The addition of 360 rounds -1e-20 up to 360, which the helper gives as 0.
    EXPECT_EQ(NormalizaAngulo(-1e-20), 0.0); // 360 after the addition is not kept
    EXPECT_EQ(NormalizaAngulo(-360), 0.0);
    EXPECT_EQ(NormalizaAngulo(std::nan("")), 0.0); // ends too
    const double pi = std::numbers::pi;
    // 90 and 270 both give 3π/2, and 45 and 225 both give 315°, while 0 and 180 stay apart.
    EXPECT_DOUBLE_EQ(RotacaoTexto(90), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(RotacaoTexto(270), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(RotacaoTexto(0), 0);
    EXPECT_DOUBLE_EQ(RotacaoTexto(45), 315 * pi / 180);
    EXPECT_DOUBLE_EQ(RotacaoTexto(225), 315 * pi / 180);
    EXPECT_DOUBLE_EQ(RotacaoTexto(180), pi); // a side running south reads upside up at 180
    EXPECT_DOUBLE_EQ(RotacaoTexto(-90), 3 * pi / 2);
}

TEST(MascaraVazia, LiteraisNoLugarEBrancosOndeSeDigita)
{
    EXPECT_EQ(MascaraVazia(QStringLiteral("999.999.999-99")), QStringLiteral("   .   .   -  "));
    EXPECT_EQ(MascaraVazia(QStringLiteral("000.000.000.000-0")), QStringLiteral("   .   .   .   - "));
    // case marks take no place, letters are places too, '\' keeps a literal
    EXPECT_EQ(MascaraVazia(QStringLiteral(">nnn-n-nnnn")), QStringLiteral("   - -    "));
    // "\9" keeps a literal 9, and the ";_" part adds nothing to the result.
    EXPECT_EQ(MascaraVazia(QStringLiteral("99\\9-9;_")), QStringLiteral("  9- "));
}
