// Vertex marks: the type blocks shipped in data/, labels, deletion, the bisector rotation, the
// redraw, and a drawing of them read back by a second DXF reader.
#include "cad/blocos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "tests/cad/desenho_teste.h"
#include "tests/leitor_ezdxf.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <numbers>

namespace
{

// Radians in one degree: inserted entities keep their rotation in radians, while RotacaoBissetriz
// answers in degrees, so the checks convert with this factor.
constexpr double kGrau = std::numbers::pi / 180;

// Only the name, east, north and the three sigmas (all the text 0.01) are set; elevation and
// description keep tPto's defaults, so a test that needs them sets them afterwards, as the ezdxf
// test does.
tPto PontoBloco(const QString& nome, double este, double norte)
{
    tPto p;
    p.Nome = nome;
    p.Este = este;
    p.Norte = norte;
    p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.01");
    return p;
}

// Walks the drawing in order and keeps the last entity of the asked type that it meets; when none
// matches it throws Erro, so the calling test fails instead of reading through a null pointer.
const Entidade& Unica(Documento& d, TipoEntidade tipo)
{
    const Entidade* achada = nullptr;
    for (Handle h : d.emOrdem())
        if (d.entidade(h)->tipo == tipo)
            achada = d.entidade(h);
    if (!achada)
        throw Erro(QStringLiteral("entidade ausente"));
    return *achada;
}

} // namespace

TEST(BlocosVertice, TipoEscalaLayerEAtributoOuTextoDoNome)
{
    // Installs the base folder that the block drawings are read from; the end of this test deletes
    // one of them from it.
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    struct Caso {
        const char* nome;
        const char* bloco; // empty: a text
        const char* layer;
        double escala;
        const char* mostrado;
    };
    // Each row gives the name as typed, the block expected (empty for a text), its layer, the
    // block scale or text height at 1:1000, and the label shown. A leading space and lower case
    // are dropped before the type letter is read. M alone gets 2.5, against 2.0 for P, O and V.
    // The letter X or an 11-character name falls back to a text on PONTO_TEXTO.
    const Caso casos[] = {
        {"ABC-M-0001", "VERTICE_TIPO_M", "VERTICES_TIPO_M", 2.5, "ABC-M-0001"},
        {" abc-p-0002", "VERTICE_TIPO_P", "VERTICES_TIPO_P", 2.0, "ABC-P-0002"},
        {"ABC-O-0003", "VERTICE_TIPO_O", "VERTICES_TIPO_O", 2.0, "ABC-O-0003"},
        {"ABC-V-0004", "VERTICE_TIPO_V", "VERTICES_TIPO_V", 2.0, "ABC-V-0004"},
        {"P1", "", "PONTO_TEXTO", 2.5, "P1"},
        {"ABC-X-0005", "", "PONTO_TEXTO", 2.5, "ABC-X-0005"},
        {"ABC-M-00012", "", "PONTO_TEXTO", 2.5, "ABC-M-00012"},
    };
    // A fresh drawing per case, so Unica can only find this case's mark.
    for (const Caso& c : casos) {
        DesenhoTeste d;
        InsereBlocoVertice(d.documento(), PontoBloco(QString::fromLatin1(c.nome), 100, 200), 90, 1000);
        const bool bloco = *c.bloco != 0;
        const Entidade& e = Unica(d.ativo(), bloco ? TipoEntidade::Insercao : TipoEntidade::Texto);
        EXPECT_EQ(e.layer, QString::fromLatin1(c.layer)) << c.nome;
        EXPECT_EQ(e.p0.x, 100);
        EXPECT_EQ(e.p0.y, 200);
        if (bloco) {
            EXPECT_EQ(e.nomeBloco, QString::fromLatin1(c.bloco));
            EXPECT_EQ(e.escX, c.escala) << c.nome;
            EXPECT_EQ(e.escZ, c.escala);
            // The 90 passed to InsereBlocoVertice comes out as a block rotation of 270 degrees,
            // stored in radians.
            EXPECT_NEAR(e.rotacao, 270 * kGrau, 1e-12);
            ASSERT_FALSE(e.atributos.isEmpty());
            EXPECT_EQ(e.atributos.first().etiqueta, QStringLiteral("$VERTICE"));
            EXPECT_EQ(e.atributos.first().texto, QString::fromLatin1(c.mostrado));
        } else {
            EXPECT_EQ(e.texto, QString::fromLatin1(c.mostrado));
            EXPECT_EQ(e.altura, c.escala);
            EXPECT_EQ(e.rotacao, 0);
            // Labels stay upright and take colour 256, the ByLayer index, from their layer.
            EXPECT_EQ(e.cor, 256);
        }
    }

    // Without the block drawing: no mark, no error.
    QFile::remove(base.caminho(QStringLiteral("VERTICE_TIPO_M.dxf")));
    DesenhoTeste d;
    InsereBlocoVertice(d.documento(), PontoBloco(QStringLiteral("ABC-M-0001"), 1, 1), 90, 1000);
    // Not even a text is drawn in place of the missing block, unlike the fallback for unknown
    // types.
    EXPECT_EQ(d.ativo().quantidade(), 0);
}

TEST(BlocosVertice, ApagaMarcasPelaDistanciaDoTextoOuPelaPosicaoDoBloco)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    // Labels of P1 0.5 and 3 units away (limit 2.5 at 1:1000), and one of another name.
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("P1"), 100.5, 200), 90, 1000);
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("P1"), 103, 200), 90, 1000);
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("P2"), 100, 200), 90, 1000);
    // Blocks of ABC-M-0001 at its place as written through a text (within 0.001) and 0.01 away.
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("ABC-M-0001"), 100.0004, 199.9996), 90, 1000);
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("ABC-M-0001"), 100.01, 200), 90, 1000);
    // Marks drawn for names the type test upper-cases, or whose length is not 10: the same test
    // finds them again.
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("abc-p-0002"), 300, 200), 90, 1000);
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("ABC-M-00012"), 400, 200), 90, 1000);
    // Seven marks: the texts of P1 at 100.5 and 103 and of P2, the two M blocks, the P block of
    // the lower-case name, and the text of the 11-character name.
    ASSERT_EQ(doc.ModelSpace().Count(), 7);

    ApagaMarcasVertice(d.app(), PontoBloco(QStringLiteral("P1"), 100, 200), QStringLiteral("P1"), 1000);
    ApagaMarcasVertice(d.app(), PontoBloco(QStringLiteral("ABC-M-0001"), 100, 200), QStringLiteral("ABC-M-0001"), 1000);
    ApagaMarcasVertice(d.app(), PontoBloco(QStringLiteral("abc-p-0002"), 300, 200), QStringLiteral("abc-p-0002"), 1000);
    ApagaMarcasVertice(
        d.app(), PontoBloco(QStringLiteral("ABC-M-00012"), 400, 200), QStringLiteral("ABC-M-00012"), 1000);
    QStringList restam;
    for (Handle h : d.ativo().emOrdem()) {
        const Entidade* e = d.ativo().entidade(h);
        // Texts are listed by their string and blocks by their block name, each with its insertion
        // x.
        restam << QStringLiteral("%1 %2").arg(e->texto.isEmpty() ? e->nomeBloco : e->texto).arg(e->p0.x);
    }
    // Trace: the P1 label 0.5 away is deleted, and the one 3 away is kept because it lies beyond
    // the 2.5 limit. P2 is kept for its name. The M block 0.0004 off in each axis is deleted, and
    // the one 0.01 off is kept. The P block and the text of ABC-M-00012 are both deleted.
    EXPECT_EQ(restam,
        (QStringList {QStringLiteral("P1 103"), QStringLiteral("P2 100"), QStringLiteral("VERTICE_TIPO_M 100.01")}));
}

TEST(BlocosVertice, RotacaoBissetriz)
{
    // Builds points from east and north pairs only; names and sigmas stay at their defaults.
    const auto pontos = [](std::initializer_list<std::pair<double, double>> xy) {
        tPontos r;
        for (const auto& [x, y] : xy) {
            tPto p;
            p.Este = x;
            p.Norte = y;
            r << p;
        }
        return r;
    };
    // i is the vertex index, fechada tells whether the list closes on itself, and graus is the
    // expected rotation in degrees.
    struct Caso {
        tPontos pontos;
        qsizetype i;
        bool fechada;
        double graus;
    };
    const tPontos quadrado = pontos({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}); // closed, duplicate at the end
    // Every row agrees with the mean of the two side azimuths, clockwise from north, plus 90. At
    // vertex 1 of the open L the sides run at 0 and 90, giving 45 + 90 = 135. Sides at 350 and 10
    // average to 180, not 0, giving 270. An end with one side adds 90 to that side alone.
    const Caso casos[] = {
        {pontos({{0, 0}, {0, 10}}), 0, false, 90}, // two points: across the side
        {pontos({{0, 0}, {0, 10}, {10, 10}}), 0, false, 90}, // open end: its one side
        {pontos({{0, 0}, {0, 10}, {10, 10}}), 1, false, 135}, // right angle, azimuths 0 and 90
        {pontos({{0, 0}, {0, 10}, {10, 10}}), 2, false, 180},
        {pontos({{-1.7632698, -10}, {0, 0}, {1.7632698, 10}}), 1, false, 100}, // azimuths 10 and 10
        {pontos({{1.7632698, -10}, {0, 0}, {1.7632698, 10}}), 1, false, 270}, // 350 and 10: no wrap-round
        // From the last real vertex (azimuth 270) on, not from the duplicate (which would give 90);
        // the mean has no wrap-round.
        {quadrado, 0, true, 225},
        {quadrado, 4, true, 225}, // the duplicate is vertex 0
        {quadrado, 3, true, 315},
    };
    // The tolerance is 1e-6 degree; 1.7632698 over 10 is tan 10°, so those sides lie 10° off
    // north.
    for (const Caso& c : casos)
        EXPECT_NEAR(RotacaoBissetriz(c.pontos, c.i, c.fechada), c.graus, 1e-6) << c.i << " de " << c.pontos.size();
}

TEST(BlocosVertice, RedesenhaTodasAsMarcasNumaMarcaDeDesfazerEOLayerAtivoVolta)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    // Three vertex points: two with typed names, which take blocks, and P3, which takes a text.
    CriaPontoVertice(doc, PontoBloco(QStringLiteral("ABC-M-0001"), 10, 10));
    CriaPontoVertice(doc, PontoBloco(QStringLiteral("ABC-P-0002"), 20, 10));
    CriaPontoVertice(doc, PontoBloco(QStringLiteral("P3"), 30, 10));
    // Stale marks: a block of a point that moved and an old label.
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("ABC-M-0001"), 5, 5), 0, 1000);
    InsereBlocoVertice(doc, PontoBloco(QStringLiteral("P3"), 6, 6), 0, 1000);
    doc.Layers().Add(QStringLiteral("OUTRO"));
    // The active layer is moved to OUTRO so the check at the end shows the redraw puts it back.
    doc.SetActiveLayer(doc.Layers().Item(QStringLiteral("OUTRO")));

    ProgressoTeste progresso;
    RedesenhaBlocos(d.ligacao(), 1000, &progresso);
    // The redraw reads the three points, deletes the one stale block and the one stale text, then
    // draws a mark for each point; each stage opens and closes the progress bar.
    EXPECT_EQ(progresso.eventos,
        (QStringList {QStringLiteral("inicia 0 3 Selecionando 3 pontos..."), QStringLiteral("termina"),
            QStringLiteral("inicia 0 1 Apagando 1 blocos..."), QStringLiteral("termina"),
            QStringLiteral("inicia 0 1 Apagando 1 textos..."), QStringLiteral("termina"),
            QStringLiteral("inicia 0 3 Desenhando 3 Blocos..."), QStringLiteral("termina")}));
    QStringList marcas;
    for (Handle h : d.ativo().emOrdem()) {
        const Entidade* e = d.ativo().entidade(h);
        if (e->tipo == TipoEntidade::Insercao)
            marcas << QStringLiteral("%1 %2 %3").arg(e->nomeBloco).arg(e->p0.x).arg(qRound(e->rotacao / kGrau));
        else if (e->tipo == TipoEntidade::Texto)
            marcas << QStringLiteral("%1 %2").arg(e->texto).arg(e->p0.x);
    }
    // Only the fresh marks remain, at the points' own places, and the blocks come out at 270
    // degrees although the stale ones were inserted with 0.
    EXPECT_EQ(marcas,
        (QStringList {QStringLiteral("VERTICE_TIPO_M 10 270"), QStringLiteral("VERTICE_TIPO_P 20 270"),
            QStringLiteral("P3 30")}));
    EXPECT_EQ(doc.ActiveLayer().Name(), QStringLiteral("OUTRO"));
    // No undo mark is left open after the redraw.
    EXPECT_EQ(d.ativo().profundidadeMarcas(), 0);
    // One undo takes the whole redraw back.
    EXPECT_TRUE(doc.Undo());
    // These are the five entities from before the redraw: the three points and the two stale
    // marks.
    EXPECT_EQ(d.ativo().quantidade(), 5);
}

// A drawing of vertex points and their marks, saved and read by ezdxf: the extended data of the
// points and the "$VERTICE" attribute of the blocks are in the file.
TEST(BlocosVertice, DesenhoGravadoLidoPorEzdxf)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    // An east with six decimals; the script rounds to four, so 500000.1235 is expected.
    tPto m = PontoBloco(QStringLiteral("ABC-M-0001"), 500000.123456, 7000000.5);
    m.Cota = 812.3;
    m.Descricao = QStringLiteral("Marco");
    CriaPontoVertice(doc, m);
    CriaPontoVertice(doc, PontoBloco(QStringLiteral("PT 1.2"), 500010, 7000000));
    // The marks are drawn from the points as read back from the drawing, not from m, with the
    // angle 90.
    for (const tPto& p : LePontosDesenho(d.ligacao()))
        InsereBlocoVertice(doc, p, 90, 1000);
    const QString arquivo = base.caminho(QStringLiteral("vertices.dxf"));
    doc.SaveAs(arquivo);

    const std::optional<SaidaEzdxf> lido
        = LeComEzdxf(QStringLiteral("for e in d.modelspace():\n"
                                    "    if e.dxftype() == 'POINT':\n"
                                    "        for app in (e.xdata.data if e.xdata else {}):\n"
                                    "            v = [t.value for t in e.get_xdata(app)]\n"
                                    "            print('POINT', round(e.dxf.location.x, 4), app, v[0], v[1])\n"
                                    "    elif e.dxftype() == 'INSERT':\n"
                                    "        print('INSERT', e.dxf.name, e.dxf.layer,\n"
                                    "              [(a.dxf.tag, a.dxf.text) for a in e.attribs])\n"
                                    "    else:\n"
                                    "        print(e.dxftype(), e.dxf.layer, e.dxf.text)\n"),
            arquivo);
    // On a machine without the Python package the check is skipped, not failed.
    if (!lido)
        GTEST_SKIP() << "python3-ezdxf ausente";
    EXPECT_EQ(lido->codigo, 0) << lido->erros.toStdString();
    // Each point's extended data sits under an application named after the point and holds the
    // elevation with four decimals and the description. PT 1.2, with its space and dot, appears as
    // PT$E1$P2. It does not have the typed-name form, so it gets a text on PONTO_TEXTO, not a
    // block.
    EXPECT_EQ(lido->linhas,
        (QStringList {QStringLiteral("POINT 500000.1235 ABC-M-0001 812.3000 Marco"),
            QStringLiteral("POINT 500010.0 PT$E1$P2 0.0000 "),
            QStringLiteral("INSERT VERTICE_TIPO_M VERTICES_TIPO_M [('$VERTICE', 'ABC-M-0001')]"),
            QStringLiteral("TEXT PONTO_TEXTO PT 1.2")}));
}
