// The site plan in the CAD program linked in-process: the rectangle's paper size, the grid in
// ground coordinates, the scale annotation per sheet, the space it goes into, and the saved
// drawing read back by ezdxf.
#include "cad/entidades_desenho.h"
#include "cad/planta_situacao.h"
#include "documents/croqui/croqui.h"
#include "tests/cad/desenho_teste.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>

namespace
{

// A 4:3 picture of 6000 × 4500 m of ground at 1/50.000, for a 120 × 90 mm rectangle.
ImagemPlanta Imagem(const QString& pasta)
{
    QImage im(400, 300, QImage::Format_RGB32);
    im.fill(QColor(200, 220, 180));
    const QString arquivo = pasta + QStringLiteral("/planta.png");
    im.save(arquivo);
    return {arquivo, 50000, 600000, 7500000, 606000, 7504500};
}

struct EntidadesEspaco {
    explicit EntidadesEspaco(const EspacoCad& espaco)
    {
        for (int i = 0; i < espaco.Count(); ++i) {
            const EntidadeCad e = espaco.Item(i);
            const QString tipo = e.ObjectName();
            if (tipo == QLatin1String("AcDbText"))
                textos.insert(e.TextString(), e);
            else if (tipo == QLatin1String("AcDbPolyline"))
                linhas << e.Coordinates();
            else if (tipo == QLatin1String("AcDbBlockReference"))
                for (const AtributoCad& a : e.GetAttributes())
                    atributos.insert(a.TagString(), a.TextString());
            else
                outros << tipo;
        }
    }
    QMap<QString, EntidadeCad> textos;
    QList<QVector<double>> linhas;
    QMap<QString, QString> atributos;
    QStringList outros;
};

constexpr double kNoventa = std::numbers::pi / 2;

} // namespace

TEST(PlantaSituacao, TamanhoNoPapelEAnotacaoPorFolha)
{
    // 120 mm of paper space and 240 m of model space at 1:2000 are both 0.12 m of paper
    EXPECT_DOUBLE_EQ(TamanhoPapelPlanta(EspacoPlanta::Papel, 120, 2000), 0.12);
    EXPECT_DOUBLE_EQ(TamanhoPapelPlanta(EspacoPlanta::Modelo, 240, 2000), 0.12);
    const LocalPlanta l = LocalDosCantos(1240, 2180, 1000, 2000, EspacoPlanta::Modelo, 2000);
    EXPECT_EQ(l.Emenor, 1000);
    EXPECT_EQ(l.Nmaior, 2180);
    EXPECT_DOUBLE_EQ(l.TamX, 0.12);
    EXPECT_DOUBLE_EQ(l.TamY, 0.09);

    struct Caso {
        const char* folha;
        AnotacaoEscalaPlanta anotacao;
    };
    // the fields' numbers: general text, then the formatter's rounding (half away from zero)
    struct Numero {
        double valor;
        int casas;
        const char* texto;
    };
    for (const Numero& n : {Numero {500123.4565, 3, "500123.457"}, Numero {0.12, 8, "0.12000000"},
             Numero {2.0625, 3, "2.063"}, Numero {50000, 0, "50000"}, Numero {7504500, 3, "7504500.000"}})
        EXPECT_EQ(TextoCampoPlanta(n.valor, n.casas), QString::fromLatin1(n.texto)) << n.texto;

    for (const Caso& c : {Caso {"A0 -  1189 x 841 mm - Área do desenho 979 x 821 mm", AnotacaoEscalaPlanta::Bloco},
             Caso {"A1 -   841 x 594 mm - Área do desenho 631 x 574 mm", AnotacaoEscalaPlanta::Bloco},
             Caso {"", AnotacaoEscalaPlanta::Bloco},
             Caso {"A2 -   594 x 420 mm - Área do desenho 384 x 400 mm", AnotacaoEscalaPlanta::Texto},
             Caso {"A3 -   420 x 297 mm - Área do desenho 210 x 214 mm", AnotacaoEscalaPlanta::Texto}})
        EXPECT_EQ(AnotacaoDaFolha(QString::fromUtf8(c.folha)), c.anotacao) << c.folha;
}

// The rectangle picked in paper space is in millimetres and asks for no drawing scale; in model
// space the scale is asked once, after both corners were picked; nothing picked, nothing asked.
TEST(PlantaSituacao, SelecaoDoLocalPedeEscalaSoNoModelo)
{
    for (const bool papel : {true, false}) {
        DesenhoTeste d;
        if (papel)
            d.documento().SetActiveSpace(0);
        d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {130, 110, 0}, {}, {}});
        d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {10, 20, 0}, {}, {}});
        int pedidas = 0;
        const std::optional<LocalPlanta> local = SelecionaLocalPlanta(d.ligacao(), [&] {
            ++pedidas;
            EXPECT_EQ(d.cad.estado.tamanhoFila(), 0);
            return 1000;
        });
        ASSERT_TRUE(local) << papel;
        EXPECT_EQ(local->espaco, papel ? EspacoPlanta::Papel : EspacoPlanta::Modelo);
        EXPECT_EQ(pedidas, papel ? 0 : 1);
        // 120 × 90 mm of paper space, or 120 × 90 m of model space at 1:1000
        EXPECT_DOUBLE_EQ(local->TamX, 0.12);
        EXPECT_DOUBLE_EQ(local->TamY, 0.09);
        EXPECT_EQ((QList<double> {local->Emenor, local->Nmenor, local->Emaior, local->Nmaior}),
            (QList<double> {10, 20, 130, 110}));
    }
    DesenhoTeste d;
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    int pedidas = 0;
    EXPECT_FALSE(SelecionaLocalPlanta(d.ligacao(), [&] { return ++pedidas; }));
    EXPECT_EQ(pedidas, 0);
}

// The step is the ground extent per 20 mm of paper rounded down to its first digit; values that
// round up to the next power of ten, and values below 1, still give a step.
TEST(PlantaSituacao, PassoDaMalhaNuncaZero)
{
    const LocalPlanta local = LocalDosCantos(0, 0, 20, 20, EspacoPlanta::Papel, 1000); // one interval
    struct Caso {
        double extensao, passo;
    };
    for (const Caso& c : {Caso {437.2, 400}, Caso {2680, 2000}, Caso {9.7, 9}, Caso {99.6, 90}, Caso {0.437, 0.4}}) {
        const MalhaPlanta m = CalculaMalhaPlanta(local, {{}, 1000, 0, 0, c.extensao, c.extensao});
        EXPECT_NEAR(m.passo, c.passo, 1e-9) << c.extensao;
        EXPECT_FALSE(m.estes.isEmpty()) << c.extensao;
        EXPECT_LE(m.estes.size(), 4);
    }
    EXPECT_THROW(CalculaMalhaPlanta(local, {{}, 1000, 10, 0, 10, 100}), Erro);
}

// Model space, sheet A1: the raster fills the rectangle; every 1000 m of ground a line in drawing
// units with its labels in ground coordinates outside the picture; the scale block's attributes.
TEST(PlantaSituacao, ModeloComMalhaEBlocoDeEscala)
{
    QTemporaryDir dir;
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    const QString layerAntes = doc.ActiveLayer().Name();
    const LocalPlanta local = LocalDosCantos(1000, 2000, 1240, 2180, EspacoPlanta::Modelo, 2000);
    ASSERT_TRUE(InserePlantaSituacao(d.ligacao(), local, Imagem(dir.path()), 2000, true, AnotacaoEscalaPlanta::Bloco));
    EXPECT_EQ(doc.ActiveLayer().Name(), layerAntes);
    EXPECT_EQ(doc.PaperSpace().Count(), 0);

    const EntidadeCad raster = doc.ModelSpace().Item(0);
    EXPECT_EQ(raster.Layer(), kLayerPlantaSituacao);
    const Entidade& img = *d.ativo().entidade(LeHandle(raster.Handle()));
    EXPECT_EQ(img.p0.x, 1000);
    EXPECT_EQ(img.p0.y, 2000);
    EXPECT_NEAR(img.vetorU.x * img.pixelsU, 240, 1e-9);
    EXPECT_NEAR(img.vetorV.y * img.pixelsV, 180, 1e-9);

    const EntidadesEspaco e(doc.ModelSpace());
    // E 601000..606000 and N 7501000..7504000 first (the first multiple strictly above the corner,
    // so none on the picture's edge), then the burst block's bar
    ASSERT_EQ(e.linhas.size(), 6 + 4 + 4);
    EXPECT_EQ(e.linhas[0], (QVector<double> {1040, 2000, 1040, 2180}));
    EXPECT_EQ(e.linhas[6], (QVector<double> {1000, 2040, 1240, 2040}));
    // labels: height s × 0.001 = 2, half of it beside the line
    const EntidadeCad baixo = e.textos.value(QStringLiteral("E=601.000m"));
    const EntidadeCad alto = e.textos.value(QStringLiteral(" E=601.000m"));
    ASSERT_TRUE(baixo.valido() && alto.valido());
    EXPECT_DOUBLE_EQ(baixo.Height(), 2);
    EXPECT_NEAR(baixo.Rotation(), kNoventa, 1e-12);
    EXPECT_EQ(baixo.StyleName(), QStringLiteral("ARIAL"));
    EXPECT_EQ(baixo.Color(), 256);
    EXPECT_DOUBLE_EQ(baixo.InsertionPoint().x, 1041);
    EXPECT_LT(baixo.InsertionPoint().y, 2000);
    EXPECT_DOUBLE_EQ(alto.InsertionPoint().y, 2180);
    const EntidadeCad norte = e.textos.value(QStringLiteral(" N=7.501.000m"));
    ASSERT_TRUE(norte.valido());
    EXPECT_DOUBLE_EQ(norte.InsertionPoint().x, 1240);
    EXPECT_DOUBLE_EQ(norte.InsertionPoint().y, 2039);
    EXPECT_NEAR(norte.Rotation(), 0, 1e-12);
    EXPECT_TRUE(e.textos.contains(QStringLiteral("N=7.501.000m")));
    EXPECT_FALSE(e.textos.contains(QStringLiteral("N=7.500.000m")));
    EXPECT_FALSE(e.textos.contains(QStringLiteral("E=600.000m")));

    // the block, burst into texts when the Express Tools are there
    QStringList escala = e.atributos.values();
    escala += e.textos.keys();
    for (const char* t : {"ESCALA DA PLANTA DE SITUAÇÃO: 1/50.000", "500", "1000", "2500", "-500"})
        EXPECT_TRUE(escala.contains(QString::fromUtf8(t))) << t;
}

// Picked in paper space, sheet A2: the raster, the grid and the scale text all go to paper
// space, sized in millimetres; unticking the grid inserts the picture alone.
TEST(PlantaSituacao, PapelComTextoDeEscalaESemMalha)
{
    QTemporaryDir dir;
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    doc.SetActiveSpace(0);
    const LocalPlanta local = LocalDosCantos(10, 20, 130, 110, EspacoPlanta::Papel, 2000);
    EXPECT_DOUBLE_EQ(local.TamX, 0.12);
    ASSERT_TRUE(InserePlantaSituacao(d.ligacao(), local, Imagem(dir.path()), 2000, true, AnotacaoEscalaPlanta::Texto));
    EXPECT_EQ(doc.ModelSpace().Count(), 0);
    const EntidadesEspaco e(doc.PaperSpace());
    EXPECT_EQ(e.outros, QStringList {QStringLiteral("AcDbRasterImage")});
    EXPECT_EQ(e.linhas.size(), 10);
    EXPECT_TRUE(e.atributos.isEmpty());
    const EntidadeCad rotulo = e.textos.value(QStringLiteral("E=601.000m"));
    ASSERT_TRUE(rotulo.valido());
    EXPECT_DOUBLE_EQ(rotulo.Height(), 1);
    EXPECT_DOUBLE_EQ(rotulo.InsertionPoint().x, 10 + 1000 * 0.02 + 0.5);
    const EntidadeCad escala = e.textos.value(QStringLiteral("ESCALA: 1/50.000"));
    ASSERT_TRUE(escala.valido());
    EXPECT_DOUBLE_EQ(escala.Height(), 2);
    EXPECT_EQ(escala.Alignment(), 7);
    EXPECT_DOUBLE_EQ(escala.TextAlignmentPoint().x, 70);
    // below the picture by the length measured for the north labels, which stand that far left
    const EntidadeCad norte = e.textos.value(QStringLiteral("N=7.501.000m"));
    ASSERT_TRUE(norte.valido());
    EXPECT_DOUBLE_EQ(escala.TextAlignmentPoint().y, 20 - (10 - norte.InsertionPoint().x));
    EXPECT_GT(10 - norte.InsertionPoint().x, 20 - rotulo.InsertionPoint().y); // longer than the east labels
    EXPECT_EQ(doc.ActiveSpace(), 0);

    DesenhoTeste s;
    const LocalPlanta modelo = LocalDosCantos(0, 0, 240, 180, EspacoPlanta::Modelo, 2000);
    ASSERT_TRUE(
        InserePlantaSituacao(s.ligacao(), modelo, Imagem(dir.path()), 2000, false, AnotacaoEscalaPlanta::Bloco));
    EXPECT_EQ(s.documento().ModelSpace().Count(), 1);

    // a portrait picture over a portrait rectangle: the raster's scale is the rectangle's width
    ImagemPlanta retrato = Imagem(dir.path());
    retrato.arquivo = dir.filePath(QStringLiteral("retrato.png"));
    ASSERT_TRUE(QImage(300, 400, QImage::Format_RGB32).save(retrato.arquivo));
    DesenhoTeste r;
    ASSERT_TRUE(InserePlantaSituacao(r.ligacao(), LocalDosCantos(0, 0, 240, 320, EspacoPlanta::Modelo, 2000), retrato,
        2000, false, AnotacaoEscalaPlanta::Bloco));
    const Entidade& img = *r.ativo().entidade(LeHandle(r.documento().ModelSpace().Item(0).Handle()));
    EXPECT_NEAR(img.vetorU.x * img.pixelsU, 240, 1e-9);
    EXPECT_NEAR(img.vetorV.y * img.pixelsV, 320, 1e-9);
}

// Without the Express Tools the warning comes first and the scale block stays a block with its
// attributes; with them it is burst once.
TEST(PlantaSituacao, SemExpressToolsAvisaEOBlocoFica)
{
    QTemporaryDir dir;
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    for (const bool express : {false, true}) {
        DesenhoTeste d(SaborCad::AutoCAD, express);
        int avisos = 0;
        const LocalPlanta local = LocalDosCantos(1000, 2000, 1240, 2180, EspacoPlanta::Modelo, 2000);
        ASSERT_TRUE(InserePlantaSituacao(
            d.ligacao(), local, Imagem(dir.path()), 2000, true, AnotacaoEscalaPlanta::Bloco, [&avisos] { ++avisos; }));
        EXPECT_EQ(avisos, express ? 0 : 1);
        const EntidadesEspaco e(d.documento().ModelSpace());
        const QString escala = QStringLiteral("ESCALA DA PLANTA DE SITUAÇÃO: 1/50.000");
        EXPECT_EQ(e.atributos.value(QStringLiteral("$ESCALA_PLANTA_SITUACAO")) == escala, !express) << express;
        EXPECT_EQ(e.textos.contains(escala), express) << express;
    }
}

// From a perimeter to the drawing: the croqui of the perimeter (the schematic, no tile source)
// framed at 1/50.000, inserted with its grid and scale block, saved and read by ezdxf.
TEST(PlantaSituacao, DoPerimetroAoDesenhoLidoPorEzdxf)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "python3 ausente";
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    const ProjetoGeodesico projeto {0, QStringLiteral("45° W")};
    const ProjecaoUtm utm(ElipsoideSirgas2000, FatorEscalaUtm, -45);
    EntradaCroqui entrada;
    for (const auto& [e, n] : {std::pair {500000.0, 7500000.0}, {501200.0, 7500100.0}, {501000.0, 7498900.0}}) {
        const PontoGeografico g = utm.Inversa(e, n);
        entrada.perimetro << LatLong {g.latitude, g.longitude};
    }
    entrada.latitude = entrada.perimetro.first().latitude;
    entrada.longitude = entrada.perimetro.first().longitude;
    entrada.largura = 0.12;
    entrada.altura = 0.09;
    entrada.projeto = projeto;
    MapaCroqui mapa;
    mapa.defineTamanho({900, 650});
    CarregaMapaCroqui(mapa, entrada);
    AplicaEscalaCroqui(mapa, entrada, 50000);
    const ResultadoCroqui croqui = FinalizaCroqui(mapa, entrada, 50000);
    const QString png = base.caminho(QStringLiteral("planta.png"));
    ASSERT_TRUE(croqui.imagem.save(png));
    EXPECT_NEAR(croqui.E2 - croqui.E1, 6000, 60);

    DesenhoTeste d;
    const LocalPlanta local = LocalDosCantos(499000, 7496000, 499240, 7496180, EspacoPlanta::Modelo, 2000);
    ASSERT_TRUE(InserePlantaSituacao(d.ligacao(), local,
        {png, croqui.escala, croqui.E1, croqui.N1, croqui.E2, croqui.N2}, 2000, true, AnotacaoEscalaPlanta::Bloco));
    const QString arquivo = base.caminho(QStringLiteral("planta.dxf"));
    d.documento().SaveAs(arquivo);

    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "import sys, ezdxf\n"
                "d = ezdxf.readfile(sys.argv[1])\n"
                "ms = d.modelspace()\n"
                "img = ms.query('IMAGE')\n"
                "print('IMAGE', len(img), img[0].dxf.layer, img[0].image_def.dxf.filename.endswith('planta.png'))\n"
                "print('LINHAS', len(ms.query('LWPOLYLINE[layer==\"MAPA_DE_LOCALIZACAO\"]')))\n"
                "t = [e.dxf.text for e in ms.query('TEXT')]\n"
                "t += [a.dxf.text for i in ms.query('INSERT') for a in i.attribs]\n"
                "print('ESCALA', 'ESCALA DA PLANTA DE SITUAÇÃO: 1/50.000' in t)\n"
                "print('ROTULOS', len([x for x in t if x.strip().startswith(('E=', 'N='))]) > 0)\n"),
            arquivo});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QByteArray erros = py.readAllStandardError();
    if (py.exitCode() != 0 && erros.contains("No module named"))
        GTEST_SKIP() << "python3-ezdxf ausente";
    ASSERT_EQ(py.exitCode(), 0) << erros.toStdString();
    const QStringList linhas = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QStringLiteral("IMAGE 1 MAPA_DE_LOCALIZACAO True"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("LINHAS "))) << linhas[1].toStdString();
    EXPECT_GE(linhas[1].mid(7).toInt(), 6);
    EXPECT_EQ(linhas[2], QStringLiteral("ESCALA True"));
    EXPECT_EQ(linhas[3], QStringLiteral("ROTULOS True"));
}
