// What Tarvo's main form shows of the CAD connection.
#include "cad/conexao_cad.h"
#include "tests/cad/cad_falso.h"

#include <gtest/gtest.h>

namespace
{

// Records every call the connection makes on the main form. The status starts as "antes", so a
// status line that was never set can be told apart from one that was.
struct JanelaFalsa : JanelaPrincipalCad {
    void TrazJanelaFrente() override { ++frente; }
    void MostraErro(const QString& t, const QString& x) override { titulo = t, texto = x; }
    void MostraStatusCad(const QString& t) override { status = t; }
    void DefineBotaoCad(const QImage& g, const QString& d) override { glifo = g, dica = d; }
    int frente = 0;
    QString titulo, texto, status = QStringLiteral("antes"), dica;
    QImage glifo;
};

} // namespace

TEST(ConectaCad, StatusEBotaoDoCadConectado)
{
    CadFalso so19({QStringLiteral("AutoCAD.Application.19")}, QStringLiteral("19.1s (LMS Tech)"));
    tAcadParams p19;
    JanelaFalsa j;
    // On success the form is not brought to the front, so frente stays 0. The button gets a 20×20
    // glyph and a tooltip that names the CAD flavour.
    ASSERT_TRUE(ConectaCad(p19, so19, j));
    EXPECT_EQ(j.status, QStringLiteral("CAD Conectado: AutoCAD - Versão: 19.1s (LMS Tech)"));
    EXPECT_EQ(j.dica, QStringLiteral("Mostrar AutoCAD"));
    EXPECT_EQ(j.glifo.size(), QSize(20, 20));
    EXPECT_EQ(j.frente, 0);

    // The same window is reused here, so the second connection overwrites the status and the
    // tooltip left by the first.
    CadFalso brics({QStringLiteral("BricscadApp.AcadApplication")}, QStringLiteral("23.2"), true, SaborCad::BricsCAD);
    tAcadParams pb;
    ASSERT_TRUE(ConectaCad(pb, brics, j));
    EXPECT_EQ(j.status, QStringLiteral("CAD Conectado: BricsCAD - Versão: 23.2"));
    EXPECT_EQ(j.dica, QStringLiteral("Mostrar BricsCAD"));
}

TEST(ConectaCad, MensagensDeFalha)
{
    CadFalso nenhum({});
    tAcadParams p;
    JanelaFalsa j;
    // When no CAD is found the form is brought forward and the error is shown. The status keeps
    // its "antes" value because it is never touched.
    EXPECT_FALSE(ConectaCad(p, nenhum, j));
    EXPECT_EQ(j.titulo, QStringLiteral("Erro: AutoCAD não encontrado!!!"));
    EXPECT_EQ(j.texto, QStringLiteral("O AutoCAD deve estar aberto para que o sistema possa funcionar."));
    EXPECT_EQ(j.status, QStringLiteral("antes"));
    EXPECT_EQ(j.frente, 1);

    // j is shared with the previous case, so frente reaches 2 after this second failure.
    CadFalso versaoRuim({QStringLiteral("AutoCAD.Application")}, QStringLiteral("R14"));
    EXPECT_FALSE(ConectaCad(p, versaoRuim, j));
    EXPECT_EQ(j.titulo, QStringLiteral("Erro no AutoCAD !!!"));
    EXPECT_EQ(j.texto,
        QStringLiteral("Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente."));
    EXPECT_EQ(j.frente, 2);
    EXPECT_EQ(j.status, QStringLiteral("CAD Conectado: AutoCAD - Versão: R14")); // the button is still updated
}

TEST(BotaoCad, RedimensionamentoBilinearEmPontoFixo)
{
    // The source row has red values 0, 100 and 200.
    QImage origem(3, 1, QImage::Format_RGB32);
    for (int x = 0; x < 3; ++x)
        origem.setPixel(x, 0, qRgb(x * 100, 0, 0));
    QImage img = origem;
    RedimensionaBitmap(img, 2, 1); // step ((3 - 1) × 32768) / 2: source columns 0 and 1
    ASSERT_EQ(img.size(), QSize(2, 1));
    // The output reads columns 0 and 1 only, giving 0 and 100. The 200 of column 2 is never
    // sampled.
    EXPECT_EQ(qRed(img.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(img.pixel(1, 0)), 100);
    img = origem;
    RedimensionaBitmap(img, 4, 1); // step 16384: halfway blends
    // With 16384, half a column, the outputs sample positions 0, 0.5, 1 and 1.5, giving red 0, 50,
    // 100 and 150. The last column is 150, not 200.
    EXPECT_EQ(qRed(img.pixel(1, 0)), 50);
    EXPECT_EQ(qRed(img.pixel(3, 0)), 150);
    // A path with no executable behind it still yields a 20×20 image.
    EXPECT_EQ(IconeExecutavel(QStringLiteral("/nao/existe/Prancheta")).size(), QSize(20, 20));
}
