// "Criar Área no AutoCAD" against the CAD program linked in-process: the face around the picked
// point over lines and polylines read in bulk, hidden layers left out, the polyline drawn, and
// the cancelled or failed picks.
#include "cad/area_ponto_interno.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

namespace
{

struct AreaPontoInterno : ::testing::Test {
    AreaPontoInterno()
    {
        const EspacoCad ms = d.documento().ModelSpace();
        // R1 = [0,4]×[0,2] as a closed polyline, R2 = [2,6]×[1,3] as four lines.
        ms.AddLightweightPolyline({0, 0, 4, 0, 4, 2, 0, 2}).SetClosed(true);
        ms.AddLine({2, 1, 0}, {6, 1, 0});
        ms.AddLine({6, 1, 0}, {6, 3, 0});
        ms.AddLine({6, 3, 0}, {2, 3, 0});
        ms.AddLine({2, 3, 0}, {2, 1, 0});
        // A line that ends inside the cell.
        ms.AddLine({3, -1, 0}, {3, 1.8, 0});
        // Lines across the cell on a layer turned off and on a frozen one.
        d.documento().Layers().Add(QStringLiteral("DESLIGADO")).SetLayerOn(false);
        d.documento().Layers().Add(QStringLiteral("CONGELADO")).SetFreeze(true);
        ms.AddLine({3.5, 0, 0}, {3.5, 3, 0}).SetLayer(QStringLiteral("DESLIGADO"));
        ms.AddLine({2, 1.7, 0}, {4, 1.7, 0}).SetLayer(QStringLiteral("CONGELADO"));
        d.documento().SetVariable(QStringLiteral("OSMODE"), 7);
    }
    void pick(double x, double y) { d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {x, y, 0}, {}, {}}); }
    tPolilinhaCad cria()
    {
        return CriaAreaPorPontoInterno(
            d.ligacao(), &progresso, [this] { ++frente; },
            [this](const QString& titulo, const QString& texto) { mensagens << titulo + u'|' + texto; });
    }
    int entidades() { return d.documento().ModelSpace().Count(); }
    DesenhoTeste d;
    ProgressoTeste progresso;
    QStringList mensagens;
    int frente = 0;
};

QList<std::pair<double, double>> Pares(const tPontos& pontos)
{
    QList<std::pair<double, double>> r;
    for (const tPto& p : pontos)
        r.append({double(p.Este), double(p.Norte)});
    return r;
}

TEST_F(AreaPontoInterno, DrawsTheCellAroundThePickedPoint)
{
    const int antes = entidades();
    pick(3.2, 1.5);
    const tPolilinhaCad r = cria();
    ASSERT_FALSE(r.Handle.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(frente, 1);
    const QList<std::pair<double, double>> esperado = {{4, 1}, {4, 2}, {2, 2}, {2, 1}, {4, 1}};
    EXPECT_EQ(Pares(r.Vertices), esperado);
    EXPECT_TRUE(r.Fechada);

    EXPECT_EQ(entidades(), antes + 1);
    const std::optional<EntidadeCad> e = ObjetoPorHandle(d.documento(), r.Handle);
    ASSERT_TRUE(e.has_value());
    // Drawn open through every point, the first repeated at the end.
    EXPECT_EQ(e->ObjectName(), QStringLiteral("AcDbPolyline"));
    EXPECT_FALSE(e->Closed());
    EXPECT_EQ(e->Coordinates(), QVector<double>({4, 1, 4, 2, 2, 2, 2, 1, 4, 1}));
    // Snaps back as they were.
    EXPECT_EQ(d.documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 7);

    // The new polyline is read like any other the next time.
    pick(3.2, 1.5);
    EXPECT_EQ(Pares(cria().Vertices), esperado);
}

TEST_F(AreaPontoInterno, CancelledOrOutsidePicksDrawNothing)
{
    const int antes = entidades();
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    EXPECT_TRUE(cria().Handle.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(frente, 1);

    // West of every figure: the ray meets R1, whose outside holds no face around the point.
    pick(-5, 1.5);
    EXPECT_TRUE(cria().Handle.isEmpty());
    EXPECT_EQ(mensagens, QStringList {kTituloAreaNaoCriada + u'|' + kTextoAreaNaoCriada});
    EXPECT_EQ(entidades(), antes);
    EXPECT_EQ(d.documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 7);
}

// A triangle gives 4 points and is taken; polyline vertices are read to 10 decimals, as any
// polyline's are.
TEST(AreaPontoInternoTriangulo, TriangleIsTakenWithVerticesReadTo10Decimals)
{
    DesenhoTeste d;
    d.documento().ModelSpace().AddLightweightPolyline({1000.12345678901, 5000, 1010, 5000, 1005, 5010}).SetClosed(true);
    d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {1005, 5003, 0}, {}, {}});
    ProgressoTeste progresso;
    QStringList mensagens;
    const tPolilinhaCad r = CriaAreaPorPontoInterno(
        d.ligacao(), &progresso, [] {}, [&](const QString&, const QString& texto) { mensagens << texto; });
    EXPECT_TRUE(mensagens.isEmpty());
    const QList<std::pair<double, double>> esperado
        = {{1010, 5000}, {1005, 5010}, {1000.123456789, 5000}, {1010, 5000}};
    EXPECT_EQ(Pares(r.Vertices), esperado);
    const std::optional<EntidadeCad> e = ObjetoPorHandle(d.documento(), r.Handle);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Coordinates(), QVector<double>({1010, 5000, 1005, 5010, 1000.123456789, 5000, 1010, 5000}));
}

TEST(AreaPontoInternoFiltro, HiddenLayersAreLeftOutLiterally)
{
    const GruposCad g = FiltroLinhasVisiveis({QStringLiteral("A*B"), QStringLiteral("C")});
    EXPECT_EQ(g.codigos, QList<int>({0, -4, 8, -4}));
    EXPECT_EQ(g.valores.at(0).toString(), QStringLiteral("LINE,LWPOLYLINE,POLYLINE"));
    EXPECT_EQ(g.valores.at(2).toString(), QStringLiteral("A`*B,C"));
    EXPECT_EQ(FiltroLinhasVisiveis({}).codigos, QList<int>({0}));
}

} // namespace
