// The vertex table of an area picked in the CAD program linked in-process.
#include "cad/codigos/codigos_vertice.h"
#include "cad/planilha_area_cad.h"
#include "cad/pontos_vertice.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

namespace
{
tPto Marco(const QString& nome, double este, double norte)
{
    tPto p;
    p.Nome = nome;
    p.Este = este;
    p.Norte = norte;
    p.Cota = 800;
    p.SigmaEste = QStringLiteral("0.012");
    p.Metodo = QStringLiteral("PG1");
    return p;
}
} // namespace

// A 100 m square on the central meridian, a vertex point on three of its corners: the picked
// polyline gives the table with the points' names, its area, perimeter and scale factor.
TEST(PlanilhaAreaCad, QuadradoSelecionadoComPontosDeVertice)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    const double e0 = 500000, n0 = 8000000;
    CriaPontoVertice(doc, Marco(QStringLiteral("ABC-M-0001"), e0, n0));
    CriaPontoVertice(doc, Marco(QStringLiteral("ABC-M-0002"), e0 + 100, n0));
    CriaPontoVertice(doc, Marco(QStringLiteral("ABC-M-0003"), e0 + 100, n0 + 100));
    // A point off the polyline by more than the tolerance is no vertex point.
    CriaPontoVertice(doc, Marco(QStringLiteral("ABC-M-0009"), e0 - 0.002, n0 + 100));
    const EntidadeCad pl
        = doc.ModelSpace().AddLightweightPolyline({e0, n0, e0 + 100, n0, e0 + 100, n0 + 100, e0, n0 + 100});
    pl.SetClosed(true);

    d.selecionaNaTela({pl});
    ProgressoTeste progresso;
    const PolilinhaArea p = SelecionaPolilinhaArea(d.ligacao(), &progresso);
    EXPECT_EQ(p.Handle, pl.Handle());
    ASSERT_EQ(p.Vertices.size(), 5); // the closing vertex repeated
    EXPECT_EQ(p.Vertices[1].Ponto->Nome, QStringLiteral("ABC-M-0002"));
    EXPECT_FALSE(p.Vertices[3].Ponto.has_value());
    EXPECT_FALSE(progresso.eventos.isEmpty()); // the points read under the gauge

    tArea area;
    MontaPlanilha(area, p.Vertices, true, {true, true}, {}, {0, QStringLiteral("45° W")}, 3);
    ASSERT_EQ(area.Linhas.size(), 4);
    EXPECT_EQ(area.Area.trimmed(), QStringLiteral("10000.000"));
    EXPECT_EQ(area.Perimetro.trimmed(), QStringLiteral("400.000"));
    EXPECT_EQ(area.Sentido, SentidoHorarioTexto);
    QStringList azimutes, nomes;
    for (const tLinhaPlanilha& l : area.Linhas) {
        azimutes << l.Azimute.trimmed();
        nomes << l.Vertice;
        EXPECT_EQ(l.Distancia.trimmed(), QStringLiteral("100.000"));
        if (l.EsteCalculo == QStringLiteral("500000"))
            EXPECT_EQ(l.FatorEscala.trimmed(), QStringLiteral("0.99960000"));
    }
    // Clockwise from the northernmost vertex (the first of equal northings).
    EXPECT_EQ(azimutes, QStringList({"180.0000", "270.0000", "0.0000", "90.0000"}));
    EXPECT_EQ(nomes, QStringList({"ABC-M-0003", "ABC-M-0002", "ABC-M-0001", ""}));

    // The same polyline found by its handle; an unknown handle gives nothing.
    EXPECT_EQ(LePolilinhaArea(d.ligacao(), pl.Handle()).Vertices.size(), 5);
    EXPECT_TRUE(LePolilinhaArea(d.ligacao(), QStringLiteral("FFFFF")).Handle.isEmpty());
}
