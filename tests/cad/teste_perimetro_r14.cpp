// The perimeter's drawing deliverable, saved by the CAD program linked in-process and read back
// by a second reader.
#include "cad/desenho_projeto.h"
#include "cad/perimetro_r14.h"
#include "tests/cad/desenho_teste.h"
#include "tests/leitor_ezdxf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

tPto VerticeR14(const char* nome, double este, double norte)
{
    tPto p;
    p.Nome = QString::fromLatin1(nome);
    p.Este = este;
    p.Norte = norte;
    return p;
}

} // namespace

// Only the perimeter's ring, on its own layer, in a DXF of the 2000 format; the project drawing
// with its points is the active document again and keeps them.
TEST(PerimetroR14, SoOAnelDoPerimetroNoDxf2000)
{
    QTemporaryDir dir;
    DesenhoTeste d;
    const DocumentoCad projeto = d.documento();
    const LayerCad ponto = projeto.Layers().Add(QStringLiteral("ponto"));
    projeto.SetActiveLayer(ponto);
    projeto.ModelSpace().AddPoint({500000, 7000000, 0});
    projeto.ModelSpace().AddText(QStringLiteral("M-01"), {500001, 7000001, 0}, 2);
    const QString desenho = dir.filePath(QStringLiteral("Fazenda.dxf"));
    projeto.SaveAs(desenho);

    const tPontos pontos = {VerticeR14("M-01", 500000, 7000000), VerticeR14("M-02", 500100.25, 7000000),
        VerticeR14("M-03", 500100.25, 7000080.5)};
    const QString destino = dir.filePath(QStringLiteral("Fazenda_PERIMETRO_R14.dxf"));
    ASSERT_TRUE(SalvaPerimetroDxf(d.ligacao(), pontos, destino, desenho));
    EXPECT_EQ(d.app().Documents().Count(), 1);
    EXPECT_TRUE(MesmoDesenho(d.documento().FullName(), desenho));
    EXPECT_EQ(d.documento().ModelSpace().Count(), 2);

    const std::optional<SaidaEzdxf> lido = LeComEzdxf(
        QStringLiteral(
            "print(d.dxfversion)\n"
            "l = d.layers.get('PERIMETRO')\n"
            "print('LAYER', l.dxf.color, l.dxf.linetype.upper(), l.dxf.lineweight)\n"
            "for e in d.modelspace():\n"
            "    print(e.dxftype(), e.dxf.layer, [(round(x, 2), round(y, 2)) for x, y in e.get_points('xy')])\n"),
        destino);
    if (!lido)
        GTEST_SKIP() << "python3-ezdxf ausente";
    EXPECT_EQ(lido->codigo, 0) << lido->erros.toStdString();
    EXPECT_EQ(lido->linhas,
        (QStringList {QStringLiteral("AC1015"), QStringLiteral("LAYER 7 CONTINUOUS 13"),
            QStringLiteral("LWPOLYLINE PERIMETRO [(500000.0, 7000000.0), (500100.25, 7000000.0), "
                           "(500100.25, 7000080.5), (500000.0, 7000000.0)]")}));
}
