// Boundaries in the CAD program linked in-process: the record written whole and read back, the
// refusals that leave the polyline as it was, the removal, and the label placed by the user.
#include "cad/divisas_cad.h"
#include "cad/entidades_desenho.h"
#include "common/erros.h"
#include "tests/cad/desenho_teste.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace
{

struct PainelDivisas : PainelAguardandoCad {
    void mostra(const QString& texto, const QString&) override { eventos << texto; }
    void esconde() override { eventos << QStringLiteral("esconde"); }
    QStringList eventos;
};

tPontos Pontos(const QList<std::pair<double, double>>& pares)
{
    tPontos r;
    for (const auto& [e, n] : pares) {
        tPto p;
        p.Este = e;
        p.Norte = n;
        r << p;
    }
    return r;
}

DadosDivisa Rio(const QString& nome)
{
    DadosDivisa d;
    d.tipo = IndiceTipo(QStringLiteral("LN2"));
    d.nome = nome;
    d.lado = 0;
    d.sentido = 1;
    return d;
}

struct DivisasCad : ::testing::Test {
    DesenhoTeste d;
    QString polilinha()
    {
        return InserePolilinhaDivisa(d.ligacao(), Pontos({{1000, 2000}, {1100, 2000}, {1100, 2100}}));
    }
};

TEST_F(DivisasCad, GravaRegistroInteiroELeDeVolta)
{
    const QString h = polilinha();
    ASSERT_FALSE(h.isEmpty());
    // The fresh drawing has no "DIVISA" application: the write registers it.
    GravaDivisaCad(d.ligacao(), h, Rio(QStringLiteral("Paraná")));
    const tDivisas divisas = LeDivisasCad(d.ligacao());
    ASSERT_EQ(divisas.size(), 1);
    const tDivisa& rio = divisas.first();
    EXPECT_EQ(rio.Handle, h);
    EXPECT_EQ(rio.Tipo, u"LN2");
    EXPECT_EQ(rio.Nome, u"Paraná");
    EXPECT_EQ(rio.Agua, u"1");
    EXPECT_EQ(rio.Lado, u"0");
    EXPECT_EQ(rio.Sentido, u"1");
    EXPECT_EQ(rio.Pavimento, u"-1");
    EXPECT_EQ(rio.Dominio, u"0");
    EXPECT_EQ(rio.Vertices.size(), 3);
    const EntidadeCad e = *ObjetoPorHandle(d.documento(), h);
    EXPECT_EQ(e.Layer(), kCamadaCursosDagua);
    EXPECT_EQ(e.Color(), 256);
    EXPECT_EQ(e.Lineweight(), -1);

    // A name over the limit is refused and the record stays whole.
    EXPECT_THROW(GravaDivisaCad(d.ligacao(), h, Rio(QString(300, u'x'))), Erro);
    ASSERT_TRUE(LeDivisaCad(d.ligacao(), h).has_value());
    EXPECT_EQ(LeDivisaCad(d.ligacao(), h)->Nome, u"Paraná");
}

TEST_F(DivisasCad, RecusasNaoGravamNada)
{
    EXPECT_THROW(GravaDivisaCad(d.ligacao(), QString(), Rio(QStringLiteral("a"))), Erro);
    EXPECT_THROW(GravaDivisaCad(d.ligacao(), QStringLiteral("FFFFF"), Rio(QStringLiteral("a"))), Erro);
    const EntidadeCad ponto = d.documento().ModelSpace().AddPoint({1, 1, 0});
    EXPECT_THROW(GravaDivisaCad(d.ligacao(), ponto.Handle(), Rio(QStringLiteral("a"))), Erro);
    EXPECT_TRUE(LeDivisasCad(d.ligacao()).isEmpty());
}

TEST_F(DivisasCad, ApagarRegistroOuPolilinha)
{
    const QString a = polilinha(), b = polilinha();
    GravaDivisaCad(d.ligacao(), a, Rio(QStringLiteral("a")));
    GravaDivisaCad(d.ligacao(), b, Rio(QStringLiteral("b")));
    ApagaDivisaCad(d.ligacao(), a, false);
    EXPECT_TRUE(ObjetoPorHandle(d.documento(), a).has_value());
    ApagaDivisaCad(d.ligacao(), b, true);
    EXPECT_FALSE(ObjetoPorHandle(d.documento(), b).has_value());
    EXPECT_TRUE(LeDivisasCad(d.ligacao()).isEmpty());
}

TEST_F(DivisasCad, RotuloMovidoEGiradoPeloUsuario)
{
    const QString h = polilinha();
    GravaDivisaCad(d.ligacao(), h, Rio(QStringLiteral("Paraná")));
    // The user drops the text 10 east of the polyline's start while the program waits for it,
    // then turns it by pointing north of it.
    Interpretador& linha = d.cad.estado.interpretador();
    QTimer::singleShot(50, [&] { linha.ponto({1010, 2000, 0}); });
    PainelDivisas painel;
    const std::optional<EntidadeCad> t
        = DesenhaTextoDivisa(d.ligacao(), painel, h, Rio(QStringLiteral("Paraná")), 1000);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(painel.eventos, QStringList({kAguardandoTextoDivisa, QStringLiteral("esconde")}));
    ASSERT_TRUE(linha.aguardaEntrada());
    linha.ponto({1010, 2010, 0});
    ASSERT_FALSE(linha.aguardaEntrada());
    EXPECT_EQ(t->ObjectName(), u"AcDbMText");
    EXPECT_EQ(t->TextString(), u"RIO PARANÁ");
    EXPECT_EQ(t->Layer(), kCamadaCursosDagua);
    EXPECT_EQ(t->StyleName(), u"ARIAL");
    EXPECT_DOUBLE_EQ(t->Height(), 2);
    EXPECT_EQ(t->AttachmentPoint(), 1);
    EXPECT_DOUBLE_EQ(d.ativo().entidade(LeHandle(t->Handle()))->largura, 20);
    EXPECT_DOUBLE_EQ(t->InsertionPoint().x, 1010);
    EXPECT_DOUBLE_EQ(t->InsertionPoint().y, 2000);
    EXPECT_NEAR(t->Rotation(), M_PI / 2, 1e-9);

    // A type drawn without label draws nothing.
    DadosDivisa muro;
    muro.tipo = IndiceTipo(QStringLiteral("LA3"));
    muro.descricaoLA3 = 2;
    EXPECT_FALSE(DesenhaTextoDivisa(d.ligacao(), painel, h, muro, 1000).has_value());
}

} // namespace
