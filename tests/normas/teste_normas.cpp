/*
 * Checks the drawing standard's tables: the layer list's names stay distinct even ignoring case,
 * each layer's line type is either CONTINUOUS or one of the line types loaded, layers are found by
 * name, and the line-type file, style font and text style carry fixed names.
 */
#include "cad/normas/padroes_desenho.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(PadroesDesenho, VinteECincoLayersDistintosComTiposDeLinhaCarregados)
{
    QSet<QString> nomes;
    for (const LayerNorma& l : LayersNorma) {
        // Names are upper-cased before going into the set, so two layers differing only in case
        // count once and the total of 25 fails.
        nomes.insert(QString::fromLatin1(l.nome).toUpper());
        const QString tipo = QString::fromLatin1(l.tipoLinha);
        // CONTINUOUS passes without being listed in TiposLinhaNorma; every other type must match
        // one of its entries exactly.
        const bool carregado = tipo == QStringLiteral("CONTINUOUS")
            || std::find_if(TiposLinhaNorma.begin(), TiposLinhaNorma.end(),
                   [&](const char* t) { return tipo == QLatin1StringView(t); })
                != TiposLinhaNorma.end();
        EXPECT_TRUE(carregado) << l.nome;
    }
    EXPECT_EQ(nomes.size(), 25) << "names differ also without regard to case";
    EXPECT_EQ(QString::fromLatin1(LayersNorma.front().nome), QStringLiteral("CONFRONTANTES"));
    EXPECT_EQ(QString::fromLatin1(LayersNorma.back().nome), QStringLiteral("AUX"));

    const LayerNorma* ponto = LayerDaNorma(QStringLiteral("Ponto"));
    ASSERT_NE(ponto, nullptr);
    EXPECT_EQ(ponto->cor, 1);
    const LayerNorma* estrada = LayerDaNorma(QStringLiteral("ESTRADAS_PAVIMENTADAS"));
    ASSERT_NE(estrada, nullptr);
    EXPECT_EQ(estrada->espessura, 35);
    // "0" is not one of the standard's layers, so the lookup gives null.
    EXPECT_EQ(LayerDaNorma(QStringLiteral("0")), nullptr);
}

TEST(PadroesDesenho, ArquivoDeTiposDeLinhaEFonteDoEstilo)
{
    // The flag picks the file: false gives acadiso.lin, true gives iso.lin.
    EXPECT_EQ(ArquivoTiposLinha(false), QStringLiteral("acadiso.lin"));
    EXPECT_EQ(ArquivoTiposLinha(true), QStringLiteral("iso.lin"));
    EXPECT_EQ(ArquivoFonteEstilo(), QStringLiteral("C:\\WINDOWS\\fonts\\arial.ttf"));
    EXPECT_STREQ(EstiloTextoNorma, "ARIAL");
}
