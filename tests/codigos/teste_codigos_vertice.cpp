/*
 * Checks the vertex-code helpers. It covers how a four-character sequence steps to its successor
 * through the all-digit, letters-in-front and letters-behind forms, how each sequence maps to and
 * from its position in that order, and the shape of a full code. It also covers how tVertExist
 * keeps occupied positions per type letter for one credential code. The occupancy test depends on
 * order: inicia comes before any mark, and a later inicia empties every table.
 */
#include "cad/codigos/codigos_vertice.h"

#include <gtest/gtest.h>
#include <tuple>

TEST(CodigosVertice, Sucessores)
{
    // Each pair is a code and its expected successor. Digits run 0001 to 9999, then letters grow
    // from the front (A001 to ZZZ9), then from the back (001A to 9ZZZ), and 9ZZZ wraps to 0001. A
    // short input such as "7" is read as the number 0007, and a code that mixes the forms, such as
    // A0B0, gives an empty string.
    const std::pair<const char*, const char*> casos[] = {
        {"0009", "0010"},
        {"9999", "A001"},
        {"A999", "B001"},
        {"Z999", "AA01"},
        {"AZ99", "BA01"},
        {"ZZ99", "AAA1"},
        {"ZZZ9", "001A"},
        {"001A", "002A"},
        {"999A", "001B"},
        {"999Z", "01AA"},
        {"99ZZ", "1AAA"},
        {"9ZZZ", "0001"},
        {"7", "0008"},
        {"AAZ9", "ABA1"},
        {"A0B0", ""},
    };
    for (const auto& [codigo, proximo] : casos)
        EXPECT_EQ(ProximoCodigoVertice(codigo), proximo) << codigo;
    // Positions count from 1 (-1 the last); 0 puts the letter in front.
    const std::tuple<const char*, int, int, const char*> letras[] = {
        {"ZZ", 1, -1, "AAA"},
        {"AZ", 1, -1, "BA"},
        {"", 1, -1, "A"},
        {"", 2, 0, "B"},
        {"AB", 1, 0, "AAB"},
        {"AB", 1, 1, "BB"},
        {"AB", 1, 2, "AC"},
        {"ZB", 1, 1, "AAB"},
        {"A9", 1, 2, "B9"},
    };
    for (const auto& [texto, soma, indice, esperado] : letras)
        EXPECT_EQ(IncrementaLetras(texto, soma, indice), esperado) << texto << " " << indice;
    // The numeric part carries across its digits and keeps its width: 0099 becomes 0100.
    EXPECT_EQ(IncrementaNumero("0099"), "0100");
}

TEST(CodigosVertice, TabelaDePosicoes)
{
    // Index 0 prints 0000, which is outside the successor order. Indexes 1 to kTotalSequencias
    // cover 0001 through 9ZZZ, 10000 is the first letter code A001, and anything past the total
    // gives an empty string.
    EXPECT_EQ(CodigoSequenciaPorIndice(0), "0000");
    EXPECT_EQ(CodigoSequenciaPorIndice(1), "0001");
    EXPECT_EQ(CodigoSequenciaPorIndice(9999), "9999");
    EXPECT_EQ(CodigoSequenciaPorIndice(10000), "A001");
    EXPECT_EQ(CodigoSequenciaPorIndice(kTotalSequencias), "9ZZZ");
    EXPECT_EQ(CodigoSequenciaPorIndice(kTotalSequencias + 1), "");
    EXPECT_EQ(IndiceCodigoSequencia("9ZZZ"), kTotalSequencias);
    EXPECT_EQ(IndiceCodigoSequencia("0001"), 1);
    // The reverse lookup gives -1 for 0000, for lowercase and for mixed codes, so 0000 has no
    // index even though index 0 prints it.
    EXPECT_EQ(IndiceCodigoSequencia("0000"), -1);
    EXPECT_EQ(IndiceCodigoSequencia("a001"), -1); // case-sensitive
    EXPECT_EQ(IndiceCodigoSequencia("A0B0"), -1);
    // Every code appears once, in successor order.
    for (int p = 1; p < kTotalSequencias; p += 4099)
        EXPECT_EQ(IndiceCodigoSequencia(CodigoSequenciaPorIndice(p)), p);
}

TEST(CodigosVertice, FormaDoCodigo)
{
    // A full code is a credential code, a dash, an uppercase type letter from the accepted set, a
    // dash and a four-character sequence. X is refused as a type, and a three-character sequence
    // is too short.
    EXPECT_TRUE(CodigoVerticeValido("ABC-M-0001"));
    EXPECT_TRUE(CodigoVerticeValido("ABC-O-ZZ99"));
    EXPECT_FALSE(CodigoVerticeValido("ABC-m-0001"));
    EXPECT_FALSE(CodigoVerticeValido("ABC-M-001"));
    EXPECT_FALSE(CodigoVerticeValido("ABC-X-0001"));
}

TEST(CodigosVertice, OcupacaoEProximoLivre)
{
    tVertExist o;
    o.inicia("ABC");
    // With nothing marked, the first free number is 0001.
    EXPECT_EQ(o.ProximoNumeroLivre(u'M', false), "0001");
    for (int p : {1, 2, 5})
        o.MarcaOcupacao(p, u'M', true);
    // With 1, 2 and 5 taken, false asks for the number after the highest taken one (6), and true
    // asks for the first gap (3).
    EXPECT_EQ(o.ProximoNumeroLivre(u'M', false), CodigoSequenciaPorIndice(6));
    EXPECT_EQ(o.ProximoNumeroLivre(u'M', true), CodigoSequenciaPorIndice(3));
    // Each type letter has its own table, so P is still empty after M is marked.
    EXPECT_EQ(o.ProximoNumeroLivre(u'P', false), "0001");
    EXPECT_TRUE(o.CodigoVerticeUsado("ABC-M-0005"));
    // A code counts as used only when both its credential code and its type letter match.
    EXPECT_FALSE(o.CodigoVerticeUsado("XYZ-M-0005")); // another credential code
    EXPECT_FALSE(o.CodigoVerticeUsado("ABC-P-0005"));
    // Once the last position is taken there is no number after the highest, so the result is an
    // empty string.
    o.MarcaOcupacao(kTotalSequencias, u'V', true);
    EXPECT_EQ(o.ProximoNumeroLivre(u'V', false), "");

    // Each record pairs a code with its sequence index written as text. Only the ABC record whose
    // index 10000 matches A001 becomes used. The XYZ record belongs to another credential code,
    // and the record with a non-numeric index leaves 9 free.
    GradeTexto cadastro(12, 4);
    cadastro.defineTexto(1, 1, "ABC-P-A001");
    cadastro.defineTexto(1, 11, "10000");
    cadastro.defineTexto(2, 1, "XYZ-P-0007");
    cadastro.defineTexto(2, 11, "7");
    cadastro.defineTexto(3, 1, "ABC-P-0009");
    cadastro.defineTexto(3, 11, "nove");
    o.MarcaCodigosCadastro(cadastro);
    EXPECT_TRUE(o.CodigoVerticeUsado("ABC-P-A001"));
    EXPECT_FALSE(o.ocupado(7, u'P'));
    EXPECT_FALSE(o.ocupado(9, u'P'));

    // A new credential code starts with every table empty; freeing a code of an empty one is harmless.
    o.inicia("XYZ");
    EXPECT_FALSE(o.ocupado(5, u'M'));
    EXPECT_EQ(o.ProximoNumeroLivre(u'M', false), "0001");
    EXPECT_EQ(o.ProximoNumeroLivre(u'V', true), "0001");
    o.MarcaOcupacao(3, u'O', false);
    EXPECT_FALSE(o.ocupado(3, u'O'));
    EXPECT_EQ(o.ProximoNumeroLivre(u'O', false), "0001");
}
