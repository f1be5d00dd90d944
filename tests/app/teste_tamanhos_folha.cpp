// The sheet sizes and the scale at which the property fits a sheet's drawing area.
#include "app/core/configuracao.h"
#include "app/core/tamanhos_folha.h"

#include <gtest/gtest.h>

namespace
{

tLinhaPlanilha Linha(const char* este, const char* norte)
{
    tLinhaPlanilha l;
    l.EsteCalculo = QString::fromLatin1(este);
    l.NorteCalculo = QString::fromLatin1(norte);
    return l;
}

} // namespace

TEST(TamanhosFolha, AreaDeDesenhoDosItensPadraoENosInvalidos)
{
    const QStringList itens = ItensTamanhoFolha(Configuracao());
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(itens[1], QStringLiteral("A1 -   841 x 594 mm - Área do desenho 631 x 574 mm"));
    struct Caso {
        QString item;
        double largura, altura; // 0: no area
    };
    const Caso casos[] = {
        {itens[0], 979, 821},
        {itens[1], 631, 574},
        {itens[2], 384, 400},
        {itens[3], 210, 214}, // the settings default
        {QStringLiteral("A3 -   420 x 297 mm - Área do desenho 280.5 x 214 mm"), 280.5, 214},
        // the settings let a side be emptied or zeroed
        {QStringLiteral("A3 -   420 x 297 mm - Área do desenho  x 214 mm"), 0, 0},
        {QStringLiteral("A3 -   420 x 297 mm - Área do desenho 280 x 0 mm"), 0, 0},
        {QStringLiteral("A3 -   420 x 297 mm - Área do desenho 280 x abc mm"), 0, 0},
        {QString(), 0, 0},
    };
    for (const Caso& c : casos) {
        const std::optional<AreaDesenho> a = AreaDesenhoDoItem(c.item);
        if (c.largura == 0) {
            EXPECT_FALSE(a) << c.item.toStdString();
            continue;
        }
        ASSERT_TRUE(a) << c.item.toStdString();
        EXPECT_EQ(a->largura, c.largura) << c.item.toStdString();
        EXPECT_EQ(a->altura, c.altura) << c.item.toStdString();
    }
}

TEST(TamanhosFolha, EscalaCalculadaPeloLadoQueMenosCabe)
{
    const AreaDesenho a1 = *AreaDesenhoDoItem(ItensTamanhoFolha(Configuracao())[1]);
    // 1200 / 0.574 = 2090.6 and 1900 / 0.631 = 3011.1
    EXPECT_EQ(EscalaCalculada({1900, 1200}, a1), 3011);
    // the north range decides: 1900 / 0.574 = 3310.1
    EXPECT_EQ(EscalaCalculada({1200, 1900}, a1), 3310);
    // to the nearest whole number, up as well as down: 1000 / 0.631 = 1584.8
    EXPECT_EQ(EscalaCalculada({1000, 10}, a1), 1585);
    EXPECT_EQ(EscalaCalculada({0, 0}, a1), 0);
}

TEST(TamanhosFolha, FaixasDasCoordenadasDeCalculo)
{
    // rows in any order; a row without numbers is left out
    const tLinhasPlanilha linhas = {Linha("501900.25", "7801200"), Linha("500000.25", "7800000"), Linha("", ""),
        Linha("500950", "7800600.5"), Linha("x", "7900000")};
    const std::optional<FaixasExtensao> f = FaixasLinhas(linhas);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->este, 1900);
    EXPECT_DOUBLE_EQ(f->norte, 1200);
    EXPECT_FALSE(FaixasLinhas({}));
    EXPECT_FALSE(FaixasLinhas({Linha("", "")}));
    const std::optional<FaixasExtensao> um = FaixasLinhas({Linha("500000", "7800000")});
    ASSERT_TRUE(um);
    EXPECT_EQ(um->este, 0);
}
