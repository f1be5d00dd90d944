/*
 * Checks that LinhasParaPontos turns table rows into points: the name comes from Vertice, and the
 * calculated east and north texts are parsed into long double coordinates.
 */
#include "areas/geometria_area.h"

#include <gtest/gtest.h>

TEST(AreasGeometria, LinhasParaPontos)
{
    tLinhasPlanilha linhas(2);
    linhas[0].Vertice = QStringLiteral("A");
    linhas[0].EsteCalculo = QStringLiteral("500000.125");
    linhas[0].NorteCalculo = QStringLiteral("8000000.5");
    linhas[1].EsteCalculo = QStringLiteral("1");
    linhas[1].NorteCalculo = QStringLiteral("2");
    const tPontos p = LinhasParaPontos(linhas);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].Nome, "A");
    EXPECT_EQ(p[0].Este, 500000.125L);
    EXPECT_EQ(p[0].Norte, 8000000.5L);
    EXPECT_EQ(p[1].Norte, 2);
}
