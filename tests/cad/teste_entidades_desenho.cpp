// The drawing entity helpers against the CAD program linked in-process.
#include "cad/entidades_desenho.h"
#include "tests/cad/desenho_teste.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>

namespace
{

// Degrees to radians, for comparing Rotation values, which come out in radians.
constexpr double kGrauEntidade = std::numbers::pi / 180;

// Handles in selection order, so list comparisons also check the order of the set.
QStringList Handles(const ConjuntoSelecaoCad& s)
{
    QStringList r;
    for (int i = 0; i < s.Count(); ++i)
        r << s.Item(i).Handle();
    return r;
}

} // namespace

// The edge cases of the helpers as one table of independent checks on one drawing.
TEST(EntidadesDesenho, CasosLimite)
{
    // One drawing serves every check below, so entities from earlier checks stay in model space
    // for the later ones.
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    const EspacoCad ms = doc.ModelSpace();

    // A closed lightweight polyline of 4 vertices: 5 vertices, the fifth the first.
    const EntidadeCad fechada = ms.AddLightweightPolyline({0, 0, 10, 0, 10, 10, 0, 10});
    // Closing is a flag on the entity, not a repeated vertex in its coordinates.
    fechada.SetClosed(true);
    // The next on-screen pick is answered with this polyline.
    d.selecionaNaTela({fechada});
    const tPolilinhaCad p1 = SelecionaPolilinha(d.ligacao(), QStringLiteral("Selecione a área"));
    // Reading a closed polyline repeats the first vertex at the end: 4 + 1.
    ASSERT_EQ(p1.Vertices.size(), 5);
    EXPECT_EQ(p1.Vertices[4].Este, 0);
    EXPECT_EQ(p1.Vertices[4].Norte, 0);
    EXPECT_TRUE(p1.Fechada);
    EXPECT_EQ(p1.Handle, fechada.Handle());

    // An open one whose last vertex is its first is closed; 10 decimals kept of each coordinate.
    const EntidadeCad aberta = ms.AddLightweightPolyline({1000.12345678901, 5, 20, 5, 1000.12345678901, 5});
    int voltas = 0;
    d.selecionaNaTela({aberta});
    // The callback is counted to show it runs once per selection, whether or not something was
    // picked.
    const tPolilinhaCad p2 = SelecionaPolilinha(d.ligacao(), QStringLiteral("Selecione"), [&] { ++voltas; });
    ASSERT_EQ(p2.Vertices.size(), 3);
    // The last vertex equals the first, so the polyline counts as closed although its flag was
    // never set, and no vertex is added: 3 stay 3.
    EXPECT_TRUE(p2.Fechada);
    // 1000.12345678901 rounded to 10 decimals gives 1000.1234567890.
    EXPECT_EQ(double(p2.Vertices[0].Este), 1000.123456789);
    EXPECT_EQ(voltas, 1);

    // Nothing picked: an empty record, the program still brought back.
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    // The queued cancel answers the pick, so no entity is chosen.
    const tPolilinhaCad nada = SelecionaPolilinha(d.ligacao(), QStringLiteral("Selecione"), [&] { ++voltas; });
    EXPECT_TRUE(nada.Handle.isEmpty());
    EXPECT_TRUE(nada.Vertices.isEmpty());
    // The callback still ran, bringing the count to 2.
    EXPECT_EQ(voltas, 2);

    // A line gives its two ends; another kind, nothing.
    EXPECT_EQ(LeVerticesPolilinha(ms.AddLine({1, 2, 0}, {3, 4, 0}))->size(), 2);
    // A line yields its two ends, while a circle gives no value at all.
    EXPECT_FALSE(LeVerticesPolilinha(ms.AddCircle({1, 2, 0}, 3)).has_value());

    // Text angles: azimuth in, rotation out.
    struct Angulo {
        double azimute;
        bool mtext;
        // Expected rotation in degrees for the azimuth given. Azimuth 0 gives 90 for text but 270
        // for multiline text, so the two kinds are converted differently.
        double graus;
    };
    for (const Angulo& a : {Angulo {0, false, 90}, Angulo {90, false, 0}, Angulo {300, false, 330},
             Angulo {0, true, 270}, Angulo {180, false, 270}, Angulo {270, true, 0}}) {
        const EntidadeCad t = a.mtext
            ? *InsereMText(
                d.ligacao(), {1, 1, 0}, QStringLiteral("T"), QStringLiteral("Standard"), 2, 10, a.azimute, 3, 1)
            : InsereTexto(doc, {1, 1, 0}, QStringLiteral("T"), QStringLiteral("Standard"), 2, a.azimute, 9, 3);
        // Compared in radians, with the case printed on failure.
        EXPECT_NEAR(t.Rotation(), a.graus * kGrauEntidade, 1e-12) << a.azimute << (a.mtext ? " mtext" : " texto");
    }

    // An empty filter value selects the whole layer.
    doc.Layers().Add(QStringLiteral("DIVISAS"));
    // Two entities of different kinds on one layer, so a filter on entity type can tell them
    // apart.
    const EntidadeCad l1 = ms.AddLine({0, 0, 0}, {1, 1, 0});
    l1.SetLayer(QStringLiteral("DIVISAS"));
    const EntidadeCad l2 = ms.AddCircle({0, 0, 0}, 1);
    l2.SetLayer(QStringLiteral("DIVISAS"));
    // With an empty filter value the filter code is ignored and both entities are chosen.
    EXPECT_EQ(SelecionaTodosLayerFiltro(d.app(), QStringLiteral("DIVISAS"), 0, QString()).Count(), 2);
    // Filter code 0 with CIRCLE keeps only the circle.
    EXPECT_EQ(Handles(SelecionaTodosLayerFiltro(d.app(), QStringLiteral("DIVISAS"), 0, QStringLiteral("CIRCLE"))),
        QStringList {l2.Handle()});

    // ProcuraItemColecao of a missing name: the first item.
    EXPECT_EQ(ProcuraItemColecao(doc.Layers(), QStringLiteral("NAO_EXISTE")).Name(), QStringLiteral("0"));
    // A name that is not in the collection yields its first item, layer 0, rather than nothing.
    EXPECT_EQ(ProcuraItemColecao(doc.Layers(), QStringLiteral("DIVISAS")).Name(), QStringLiteral("DIVISAS"));

    // A handle without entity leaves no result.
    EXPECT_FALSE(ObjetoPorHandle(doc, QStringLiteral("FFFFF")).has_value());
    // A valid handle returns the entity with that same handle.
    EXPECT_EQ(ObjetoPorHandle(doc, l1.Handle())->Handle(), l1.Handle());

    // A cancelled pick is no point.
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    // A cancelled pick gives no point.
    EXPECT_FALSE(ObtemPontoCad(d.app(), QStringLiteral("Ponto: ")).has_value());
}

TEST(EntidadesDesenho, BlocoPertoEstritamenteDentroDoQuadradoDe100)
{
    // instala puts the block drawings into the base folder; the inserts below depend on them.
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    // The Windows path is resolved by file name into the base folder, as ArquivoBlocoCad shows
    // further down.
    const QString m = QStringLiteral("c:\\keldara\\VERTICE_TIPO_M.dwg");
    struct Caso {
        double dx, dy, dz;
        bool perto;
    };
    const Caso casos[]
        = {{0, 0, 0, true}, {99.9, -99.9, 0, true}, {100, 0, 0, false}, {0, -100, 0, false}, {1, 1, 100000, false}};
    QStringList esperados;
    for (const Caso& c : casos) {
        tPto p;
        p.Este = 500000 + c.dx;
        p.Norte = 7000000 + c.dy;
        const std::optional<EntidadeCad> b
            = InsereBloco(doc, p, m, QStringLiteral("0"), 90, 2.5, 256, {{QStringLiteral("$VERTICE"), QString()}});
        ASSERT_TRUE(b.has_value());
        // The insertion point is moved after the insert to add the height.
        if (c.dz != 0)
            b->SetInsertionPoint({double(p.Este), double(p.Norte), c.dz});
        if (c.perto)
            esperados << b->Handle();
    }
    // Another block name is never a vertex block.
    tPto fora;
    fora.Este = 500000;
    fora.Norte = 7000000;
    ASSERT_TRUE(
        InsereBloco(doc, fora, QStringLiteral("c:\\keldara\\BASE_REFERENCIA.dwg"), QStringLiteral("0"), 0, 1, 256, {})
            .has_value());
    // Only the two near blocks, in insertion order.
    EXPECT_EQ(Handles(SelecionaBlocosVerticePerto(d.app(), {500000, 7000000, 0})), esperados);
    // All five vertex blocks count here, far ones included, but not the reference block.
    EXPECT_EQ(SelecionaBlocosVertice(d.app()).Count(), 5);
}

TEST(EntidadesDesenho, InsereBlocoNoEspacoAtivoComEtiquetasEmMaiusculasEFalhaSilenciosa)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    tPto p;
    p.Este = 10;
    p.Norte = 20;
    doc.Layers().Add(QStringLiteral("VERTICES_TIPO_P"));
    // Neither the case of the path nor that of the extension matters; the layer was added first.
    const std::optional<EntidadeCad> b = InsereBloco(doc, p, QStringLiteral("C:\\Keldara\\vertice_tipo_p.DWG"),
        QStringLiteral("VERTICES_TIPO_P"), 90, 2, 5, {{QStringLiteral("$VERTICE"), QStringLiteral("ABC-P-0001")}});
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Layer(), QStringLiteral("VERTICES_TIPO_P"));
    EXPECT_EQ(b->Color(), 5);
    // The 90 passed in comes out as a rotation of 270 degrees.
    EXPECT_NEAR(b->Rotation(), 270 * kGrauEntidade, 1e-12);
    ASSERT_FALSE(b->GetAttributes().isEmpty());
    // The $VERTICE tag takes the vertex code given.
    EXPECT_EQ(b->GetAttributes().first().TextString(), QStringLiteral("ABC-P-0001"));
    // A visibility change made through one read of the attributes shows in the next read.
    b->GetAttributes().first().SetVisible(false);
    EXPECT_FALSE(b->GetAttributes().first().Visible());
    // Only the one block in model space.
    EXPECT_EQ(doc.ModelSpace().Count(), 1);

    // Paper space active: the block goes there.
    doc.SetActiveSpace(0);
    // With paper space made active (0), the block lands there and not in model space.
    ASSERT_TRUE(
        InsereBloco(doc, p, QStringLiteral("c:\\keldara\\VERTICE_TIPO_P.dwg"), QStringLiteral("0"), 0, 1, 256, {})
            .has_value());
    EXPECT_EQ(doc.PaperSpace().Count(), 1);
    // Model space is made active again for the next check.
    doc.SetActiveSpace(1);

    // A missing drawing inserts nothing and raises nothing.
    EXPECT_FALSE(
        InsereBloco(doc, p, QStringLiteral("c:\\keldara\\NAO_HA.dwg"), QStringLiteral("0"), 0, 1, 256, {}).has_value());
    // A block drawing that does not exist gives no value, raises nothing and leaves model space
    // with its one block.
    EXPECT_EQ(doc.ModelSpace().Count(), 1);
}

TEST(EntidadesDesenho, DefineLayerAtivaComCorPorLayerTambemNoBricsCad)
{
    // Both CAD flavours, which the parameters record as EhBricscad.
    for (const SaborCad sabor : {SaborCad::AutoCAD, SaborCad::BricsCAD}) {
        DesenhoTeste d(sabor);
        EXPECT_EQ(d.params.EhBricscad, sabor == SaborCad::BricsCAD);
        const DocumentoCad doc = d.documento();
        // A current colour other than ByLayer beforehand; DefineLayer resets CECOLOR to 256,
        // ByLayer.
        doc.SetVariable(QStringLiteral("CECOLOR"), QStringLiteral("1"));
        DefineLayer(d.params, QStringLiteral("AREAS"), 3);
        EXPECT_EQ(doc.ActiveLayer().Name(), QStringLiteral("AREAS"));
        EXPECT_EQ(doc.ActiveLayer().Color(), 3);
        EXPECT_EQ(doc.GetVariable(QStringLiteral("CECOLOR")).toVariant().toString(), QStringLiteral("256"));
        // An existing layer takes the new colour.
        doc.SetActiveLayer(doc.Layers().Item(QStringLiteral("0")));
        // Layer 0 was made active; defining AREAS again reactivates it and updates its colour from
        // 3 to 4.
        DefineLayer(d.params, QStringLiteral("AREAS"), 4);
        EXPECT_EQ(doc.ActiveLayer().Name(), QStringLiteral("AREAS"));
        EXPECT_EQ(doc.ActiveLayer().Color(), 4);
    }
}

TEST(EntidadesDesenho, ApagaTextosDoLayerComProgressoEConjuntoApagado)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    doc.Layers().Add(QStringLiteral("PONTO_TEXTO"));
    // Three texts on the layer, one with a literal *.
    for (const char* t : {"P1", "P2", "P*"}) {
        const EntidadeCad e
            = InsereTexto(doc, {1, 1, 0}, QString::fromLatin1(t), QStringLiteral("Standard"), 1, 0, 0, 256);
        e.SetLayer(QStringLiteral("PONTO_TEXTO"));
    }
    // A P1 text on another layer that must survive the deletion.
    const EntidadeCad outro = doc.ModelSpace().AddText(QStringLiteral("P1"), {0, 0, 0}, 1);
    // Wildcards in the text are taken literally.
    EXPECT_EQ(SelecionaTextoLayer(d.app(), QStringLiteral("PONTO_TEXTO"), QStringLiteral("P*")).Count(), 1);

    // ProgressoTeste records the calls made on it.
    ProgressoTeste progresso;
    ApagaTextosLayer(d.ligacao(), QStringLiteral("PONTO_TEXTO"), &progresso);
    // One start from 0 to 3 with the count in the message, then termina.
    EXPECT_EQ(progresso.eventos,
        (QStringList {QStringLiteral("inicia 0 3 Apagando 3 textos..."), QStringLiteral("termina")}));
    // One step per deleted text.
    EXPECT_EQ(progresso.passos, 3);
    EXPECT_EQ(doc.ModelSpace().Count(), 1);
    EXPECT_EQ(doc.ModelSpace().Item(0).Handle(), outro.Handle());
    // The named selection set used for the deletion is gone afterwards.
    EXPECT_EQ(d.ativo().conjunto(kSelTodosTextos), nullptr);
}

TEST(EntidadesDesenho, AtualizaPolilinhaFechaPeloPrimeiroVerticeEInserePolilinhaAberta)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    tPontos pontos;
    for (const auto& [e, n] : {std::pair {1.0, 2.0}, {3.0, 4.0}, {5.0, 1.0}}) {
        tPto p;
        p.Este = e;
        p.Norte = n;
        pontos << p;
    }
    // Points become flat x, y pairs in order; the polyline stays open with no repeated vertex.
    const EntidadeCad pl = InserePolilinha(doc, pontos);
    EXPECT_EQ(pl.Coordinates(), (QVector<double> {1, 2, 3, 4, 5, 1}));
    EXPECT_FALSE(pl.Closed());

    tArea area;
    area.Polilinha = pl.Handle();
    // Each row gives east and north as text in the calculated fields.
    for (const char* xy : {"10.5 20", "30 40.25", "50 10"}) {
        tLinhaPlanilha l;
        l.EsteCalculo = QString::fromLatin1(xy).section(u' ', 0, 0);
        l.NorteCalculo = QString::fromLatin1(xy).section(u' ', 1, 1);
        area.Linhas << l;
    }
    ASSERT_TRUE(AtualizaPolilinha(doc, area).has_value());
    // The vertices are replaced by the calculated ones and the first is repeated at the end: 3
    // rows give 4 pairs.
    EXPECT_EQ(pl.Coordinates(), (QVector<double> {10.5, 20, 30, 40.25, 50, 10, 10.5, 20}));
    area.Polilinha = QStringLiteral("FFFFF");
    // A handle without entity gives no value.
    EXPECT_FALSE(AtualizaPolilinha(doc, area).has_value());
}

TEST(EntidadesDesenho, EscoposDevolvemMarcaVariavelELayerMesmoComErro)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    doc.SetVariable(QStringLiteral("OSMODE"), 33);
    doc.Layers().Add(QStringLiteral("OUTRO"));
    try {
        // Declared in this order, they are undone in reverse when the exception leaves the block:
        // layer, then variable, then undo mark.
        const MarcaDesfazerCad marca(doc);
        const VariavelEscopo osmode(doc, QStringLiteral("OSMODE"));
        const LayerAtivoEscopo layer(doc);
        doc.SetVariable(QStringLiteral("OSMODE"), 0);
        doc.SetActiveLayer(doc.Layers().Item(QStringLiteral("OUTRO")));
        EXPECT_EQ(d.ativo().profundidadeMarcas(), 1);
        // This raises ErroAutomacao; FAIL is reached only if it does not.
        doc.HandleToObject(QStringLiteral("FFFFF")); // the command fails
        FAIL();
    } catch (const ErroAutomacao&) {
    }
    // The undo mark is closed, OSMODE is back to 33 and layer 0 is active again.
    EXPECT_EQ(d.ativo().profundidadeMarcas(), 0);
    EXPECT_EQ(doc.GetVariable(QStringLiteral("OSMODE")).toInteger(), 33);
    EXPECT_EQ(doc.ActiveLayer().Name(), QStringLiteral("0"));
}

TEST(EntidadesDesenho, ArquivoBlocoArmazenadoEOArquivoDxfDaPastaBase)
{
    PastaBaseTeste base;
    // A block drawing of the user's own is kept by the installation.
    QFile proprio(base.caminho(QStringLiteral("VERTICE_TIPO_P.dxf")));
    // The user's file is written before instala runs.
    ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
    proprio.write("meu");
    proprio.close();
    ASSERT_TRUE(base.instala());
    ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
    // instala left its content as it was, yet still put the shipped reference file in place.
    EXPECT_EQ(proprio.readAll(), QByteArray("meu"));
    EXPECT_TRUE(QFile::exists(base.caminho(QStringLiteral("BASE_REFERENCIA.dxf"))));
    EXPECT_EQ(ArquivoBlocoCad(QStringLiteral("c:\\keldara\\VERTICE_TIPO_M.dwg")),
        base.caminho(QStringLiteral("VERTICE_TIPO_M.dxf")));
    // Drive and case of the path are ignored: the file name is upper-cased and its extension
    // becomes .dxf.
    EXPECT_EQ(ArquivoBlocoCad(QStringLiteral("D:\\KELDARA\\vertice_tipo_v.dwg")),
        base.caminho(QStringLiteral("VERTICE_TIPO_V.dxf")));
}

TEST(EntidadesDesenho, InsereRasterNoEspacoENoLayer)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("croqui.png"));
    // A 40 by 20 picture, wider than high.
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    ASSERT_TRUE(imagem.save(arquivo));
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    doc.Layers().Add(QStringLiteral("MAPA_DE_LOCALIZACAO"));
    tPto p;
    p.Este = 100;
    p.Norte = 200;
    // The 50 passed is the width in drawing units.
    const EntidadeCad e = InsereRaster(doc.PaperSpace(), arquivo, p, 50, QStringLiteral("MAPA_DE_LOCALIZACAO"));
    EXPECT_EQ(e.Layer(), QStringLiteral("MAPA_DE_LOCALIZACAO"));
    EXPECT_EQ(doc.PaperSpace().Count(), 1);
    const Entidade& img = *d.ativo().entidade(LeHandle(e.Handle()));
    EXPECT_EQ(img.p0.x, 100);
    EXPECT_EQ(img.p0.y, 200);
    // The height follows the picture's ratio: 40 by 20 at 50 wide gives 25 high.
    EXPECT_DOUBLE_EQ(img.vetorU.x * img.pixelsU, 50); // the width is the scale
    EXPECT_DOUBLE_EQ(img.vetorV.y * img.pixelsV, 25);

    // a portrait picture too: 50 wide, 100 high
    const QString retrato = dir.filePath(QStringLiteral("retrato.png"));
    // Rotated 90 degrees the picture is 20 by 40, so 50 wide gives 100 high.
    ASSERT_TRUE(imagem.transformed(QTransform().rotate(90)).save(retrato));
    const Entidade& alta = *d.ativo().entidade(
        LeHandle(InsereRaster(doc.ModelSpace(), retrato, p, 50, QStringLiteral("MAPA_DE_LOCALIZACAO")).Handle()));
    EXPECT_DOUBLE_EQ(alta.vetorU.x * alta.pixelsU, 50);
    EXPECT_DOUBLE_EQ(alta.vetorV.y * alta.pixelsV, 100);
}
