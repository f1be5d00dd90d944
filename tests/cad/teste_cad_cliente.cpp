// The CAD client alone, as every program links it, against the CAD program linked in-process.
#include "cad/cliente/conexao_cad.h"
#include "common/caminho_cad.h"
#include "common/erros.h"
#include "tests/cad/cad_falso.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Records what the connection tells the main form.
struct AvisosFalsos : AvisosConexaoCad {
    void CadNaoEncontrado() override { eventos << QStringLiteral("não encontrado"); }
    void CadOcupado() override { eventos << QStringLiteral("ocupado"); }
    void CadConectado(const tAcadParams& p) override { eventos << QStringLiteral("conectado ") + p.Versao; }
    // The notices, in the order they arrive; the tests compare the whole list, so an extra or
    // missing notice fails them.
    QStringList eventos;
};

} // namespace

TEST(ConectaCad, OrdemDosIdentificadores)
{
    // The fake answers to the general identifier and to the version-19 one.
    CadFalso geral({QStringLiteral("AutoCAD.Application"), QStringLiteral("AutoCAD.Application.19")});
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, geral, a));
    // Once the general identifier answers, no other one is tried.
    EXPECT_EQ(geral.tentados, QStringList {QStringLiteral("AutoCAD.Application")});

    CadFalso so19({QStringLiteral("AutoCAD.Application.19")}, QStringLiteral("19.1s (LMS Tech)"));
    tAcadParams p19;
    ASSERT_TRUE(ConectaCad(p19, so19, a));
    EXPECT_EQ(so19.tentados.size(), 3 + 6); // three general ones, then 14 … 19
    EXPECT_EQ(so19.tentados.last(), QStringLiteral("AutoCAD.Application.19"));
    // 19 is taken from the version text 19.1s followed by words in brackets; the trailing letters
    // do not stop the connection, unlike the R14 text below.
    EXPECT_EQ(p19.VersaoPrincipal, 19);
    // The view centre is read as three coordinates.
    EXPECT_EQ(p19.ViewCtr.toArray().size(), 3);
    EXPECT_FALSE(p19.EhBricscad);

    CadFalso brics({QStringLiteral("BricscadApp.AcadApplication")}, QStringLiteral("23.2"), true, SaborCad::BricsCAD);
    // The executable path comes from this registry value with its trailing ,0 icon index cut off.
    brics.registro.insert(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\Bricscad.load.brx\\DefaultIcon"),
        QStringLiteral("C:\\Bricsys\\BricsCAD V23\\bricscad.exe,0"));
    tAcadParams pb;
    ASSERT_TRUE(ConectaCad(pb, brics, a));
    EXPECT_TRUE(pb.EhBricscad);
    EXPECT_EQ(pb.Executavel, QStringLiteral("C:\\Bricsys\\BricsCAD V23\\bricscad.exe"));
    // One notice per successful connection, each carrying its version text; the first is the
    // fake's default version.
    EXPECT_EQ(a.eventos,
        (QStringList {QStringLiteral("conectado 24.1s (Prancheta)"), QStringLiteral("conectado 19.1s (LMS Tech)"),
            QStringLiteral("conectado 23.2")}));

    // the flags name the CAD of this connection, not one linked before
    CadFalso gstar({QStringLiteral("GstarCad.Application")});
    tAcadParams pg;
    ASSERT_TRUE(ConectaCad(pg, gstar, a));
    EXPECT_TRUE(pg.EhGstarcad);
    ASSERT_TRUE(ConectaCad(pg, geral, a));
    EXPECT_FALSE(pg.EhGstarcad);
    EXPECT_FALSE(pg.EhBricscad);
}

TEST(ConectaCad, SemDocumentoAbreUmNovo)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")}, QStringLiteral("24.1"), false);
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, cad, a));
    // The fake starts without a document, so the single document after connecting is the one
    // ConectaCad opened.
    EXPECT_EQ(cad.estado.ids().size(), 1);
}

TEST(ConectaCad, FalhasChegamAoFormularioDoPrograma)
{
    CadFalso nenhum({});
    tAcadParams p;
    AvisosFalsos a;
    EXPECT_FALSE(ConectaCad(p, nenhum, a));
    // No identifier answers: only the not-found notice is sent, and no application is kept.
    EXPECT_EQ(a.eventos, QStringList {QStringLiteral("não encontrado")});
    EXPECT_FALSE(p.Aplicacao.has_value());

    // a version text that is not a number is refused like a busy CAD; the form still learns of it
    a.eventos.clear();
    CadFalso versaoRuim({QStringLiteral("AutoCAD.Application")}, QStringLiteral("R14"));
    // Preset so the check below can tell a kept value from a freshly read one.
    p.VersaoPrincipal = 24;
    EXPECT_FALSE(ConectaCad(p, versaoRuim, a));
    EXPECT_EQ(a.eventos, (QStringList {QStringLiteral("ocupado"), QStringLiteral("conectado R14")}));
    // what was read before the refusal is new; the rest keeps its old value
    EXPECT_EQ(p.Versao, QStringLiteral("R14"));
    EXPECT_EQ(p.VersaoPrincipal, 24);
}

TEST(NovoNomeSelecao, NomesEApagaOAnteriorExcetoNoBricscad)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    AvisosFalsos a;
    // Of the drawn numbers 0, 10000 and 7, only 7 is used, written as five zero-padded digits; 0
    // and 10000 are passed over.
    ASSERT_TRUE(ConectaCad(p, cad, a, Sorteios({0, 10000, 7})));
    EXPECT_EQ(p.NomeSelecao, QStringLiteral("SELECAO00007"));
    Documento* d = cad.estado.ativo();
    // A set under the first name exists in the document before the reconnection.
    d->adicionaConjunto(p.NomeSelecao);
    ASSERT_TRUE(ConectaCad(p, cad, a, Sorteios({9999})));
    EXPECT_EQ(p.NomeSelecao, QStringLiteral("SELECAO09999"));
    // Reconnecting draws 9999 and deletes the set with the previous name.
    EXPECT_EQ(d->conjunto(QStringLiteral("SELECAO00007")), nullptr);

    // With the EhBricscad flag a new name is still drawn, but the set with the old name stays in
    // the document.
    p.EhBricscad = true;
    d->adicionaConjunto(QStringLiteral("SELECAO09999"));
    EXPECT_EQ(NovoNomeSelecao(p, QStringLiteral("SELECAO09999"), Sorteios({42})), QStringLiteral("SELECAO00042"));
    EXPECT_NE(d->conjunto(QStringLiteral("SELECAO09999")), nullptr);
}

TEST(EnviaComando, PorVersao)
{
    // The two versions sit on either side of major version 15; the checks inside the if run only
    // for 14.01.
    for (const char* versao : {"15.0", "14.01"}) {
        CadFalso cad({QStringLiteral("AutoCAD.Application")}, QString::fromLatin1(versao));
        tAcadParams p;
        AvisosFalsos a;
        ASSERT_TRUE(ConectaCad(p, cad, a));
        Documento* d = cad.estado.ativo();
        Entidade e;
        e.tipo = TipoEntidade::Ponto;
        d->adiciona(e);
        // _l takes the last entity, the point just added; the double space ends the selection
        // before the base point 0,0,0.
        EXPECT_TRUE(EnviaComando(p, QStringLiteral("_.move _l  0,0,0"))) << versao;
        EXPECT_TRUE(cad.estado.ocupado()) << versao; // MOVE waits for its second point
        cad.estado.enfileira({EntradaFila::Tipo::Ponto, {3, 4, 0}, {}, {}});
        // The queued point answers MOVE's second prompt and carries the point from the origin to
        // (3,4,0).
        EXPECT_EQ(d->entidade(d->ultima())->p0, (Ponto3 {3, 4, 0})) << versao;
        // a control character would end the line early: nothing is sent
        for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\0'), QChar(u'\t')}) {
            EXPECT_FALSE(EnviaComando(p, QStringLiteral("_.move _l ") + c + QStringLiteral("0,0,0")))
                << versao << " " << int(c.unicode());
            // Nothing was sent, so the CAD is left idle and not waiting inside a half-typed
            // command.
            EXPECT_FALSE(cad.estado.ocupado()) << versao << " " << int(c.unicode());
        }
        if (p.VersaoPrincipal < 15) {
            // the buffer's code page lacks the character: never sent as '?'
            EXPECT_FALSE(EnviaComando(p, QStringLiteral("(princ \"\u0141\")")));
            // A 260-character command is refused as well.
            EXPECT_FALSE(EnviaComando(p, QStringLiteral("(princ \"%1\")").arg(QString(250, QLatin1Char('x')))));
            EXPECT_FALSE(cad.estado.ocupado());
            // With Janela false, even a plain command is refused on these versions.
            p.Janela = false;
            EXPECT_FALSE(EnviaComando(p, QStringLiteral("_.move _l  0,0,0")));
        }
    }
}

TEST(AguardaDocumentoCad, TerceiraTentativaResponde)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")}, QStringLiteral("24.1"), false);
    tAcadParams p;
    // The application is built directly because ConectaCad would open a document itself, and this
    // test needs none at the start.
    p.Aplicacao
        = AplicacaoCad(std::make_shared<ClienteAutomacao>(cad.ObtemAplicacao(QStringLiteral("AutoCAD.Application"))));
    int dormido = 0;
    // The sleep stub adds up milliseconds and makes a document appear once the total reaches 1000.
    AguardaDocumentoCad(p, [&](int ms) {
        dormido += ms;
        if (dormido == 1000)
            cad.estado.adicionaDocumento(std::make_unique<Documento>());
    });
    // Exactly 1000: the wait stops as soon as a document exists, with no further sleep.
    EXPECT_EQ(dormido, 1000);
}

TEST(DuplicaBarras, CaminhoVoltaIgualNoInterpretador)
{
    QTemporaryDir dir;
    // The file name holds a double quote and a backslash, both special inside a Lisp string.
    const QString arquivo = dir.filePath(QStringLiteral("rel \"a\\b\".xyz"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line for one point, so a single entity is expected if the file is found and read.
    f.write(QByteArray("P1             C612345.6000      7456789.1235   812.3000      \r\n"));
    f.close();
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, cad, a));
    p.Aplicacao->ActiveDocument().SendCommand(
        QStringLiteral("(c:impptogps \"%1\" \"0\") ").arg(DuplicaBarras(arquivo)));
    // One entity means the path reached the interpreter unchanged and the file was read.
    EXPECT_EQ(cad.estado.ativo()->quantidade(), 1);
}

TEST(EscapaCuringa, NomeDeVerticeNaoAlargaOFiltro)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, cad, a));
    const DocumentoCad doc = p.Aplicacao->ActiveDocument();
    const EspacoCad ms = doc.ModelSpace();
    // Three texts whose names differ only in a character with a wildcard meaning.
    for (const char* nome : {"PT.1", "PT-1", "PT#1"})
        ms.AddText(QString::fromLatin1(nome), {0, 0, 0}, 1).SetLayer(QStringLiteral("0"));
    const ConjuntoSelecaoCad set = doc.SelectionSets().Add(QStringLiteral("SEL_TODOS_TEXTOS"));
    for (const char* nome : {"PT.1", "PT-1", "PT#1"}) {
        set.Clear();
        // Mode 5 selects the whole drawing, filtered by DXF group codes 0 (type), 1 (text) and 8
        // (layer). Unescaped, the . in PT.1 would match any non-alphanumeric character and select
        // all three texts.
        set.Select(5, {}, {},
            GruposCad {
                {0, 1, 8}, {QStringLiteral("TEXT"), EscapaCuringa(QString::fromLatin1(nome)), QStringLiteral("0")}});
        ASSERT_EQ(set.Count(), 1) << nome;
        EXPECT_EQ(set.Item(0).TextString(), QString::fromLatin1(nome));
    }
}

TEST(ObjetosCad, ProxiesTipados)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, cad, a));
    const DocumentoCad doc = p.Aplicacao->ActiveDocument();
    const LayerCad l = doc.Layers().Add(QStringLiteral("Ponto"));
    l.SetColor(1);
    // Layer names compare without case: adding PONTO returns the existing Ponto layer with its
    // colour 1.
    EXPECT_EQ(doc.Layers().Add(QStringLiteral("PONTO")).Color(), 1);
    doc.SetActiveLayer(l);
    const EntidadeCad pl = doc.ModelSpace().AddLightweightPolyline({0, 0, 10, 0, 10, 10});
    // A new entity takes the active layer.
    EXPECT_EQ(pl.Layer(), QStringLiteral("Ponto"));
    EXPECT_EQ(pl.ObjectName(), QStringLiteral("AcDbPolyline"));
    pl.SetClosed(true);
    EXPECT_TRUE(doc.HandleToObject(pl.Handle()).Closed());
    const EntidadeCad h = doc.ModelSpace().AddHatch(1, QStringLiteral("SOLID"), true);
    h.AppendOuterLoop({pl});
    // The hatch loop follows the polyline: three vertices, two coordinates each.
    EXPECT_EQ(h.Coordinates().size(), 6);
    EXPECT_TRUE(p.Aplicacao->NomesMenus().contains(QStringLiteral("E&xpress")));
    doc.SetLineweightDisplay(true);
    EXPECT_TRUE(doc.LineweightDisplay());
    // Item on a missing name throws, so a caller that may meet a missing set has to catch
    // ErroAutomacao.
    EXPECT_THROW(doc.SelectionSets().Item(QStringLiteral("NAOEXISTE")), ErroAutomacao);
}

// The members the drawing routines added: attribute visibility, entity linetype, closing with a
// save, and the bulk read of a selection set.
TEST(ObjetosCad, MembrosDasRotinasDeDesenho)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, cad, a));
    const DocumentoCad doc = p.Aplicacao->ActiveDocument();
    const EspacoCad ms = doc.ModelSpace();

    const EntidadeCad linha = ms.AddLine({0, 0, 0}, {1, 1, 0});
    // New entities report ByLayer, and setting a linetype that is not loaded throws.
    EXPECT_EQ(linha.Linetype(), QStringLiteral("ByLayer"));
    EXPECT_THROW(linha.SetLinetype(QStringLiteral("NAO_CARREGADO")), ErroAutomacao);
    EXPECT_EQ(ms.Item(0).Handle(), linha.Handle());

    // GetItemsData: in the set's order, each kind's coordinates, the asked application's data.
    doc.RegisteredApplications().Add(QStringLiteral("ABC-M-0001"));
    doc.RegisteredApplications().Add(QStringLiteral("OUTRA"));
    const EntidadeCad ponto = ms.AddPoint({5, 6, 7});
    // The point holds extended data of two registered applications; each group opens with code
    // 1001 and the application's name.
    ponto.SetXData(GruposCad {{1001, 1000}, {QStringLiteral("ABC-M-0001"), QStringLiteral("812.3000")}});
    ponto.SetXData(GruposCad {{1001, 1000}, {QStringLiteral("OUTRA"), QStringLiteral("x")}});
    ms.AddCircle({0, 0, 0}, 2);
    const ConjuntoSelecaoCad s = doc.SelectionSets().Add(QStringLiteral("TODOS"));
    s.Select(5, {}, {}, {});
    // An empty application name brings back every application's extended data, as the four codes
    // checked at index 1 show.
    const QList<DadosEntidadeCad> todos = s.GetItemsData(QString());
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(todos[0].ObjectName, QStringLiteral("AcDbLine"));
    EXPECT_EQ(todos[0].Coordinates, (QVector<double> {0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(todos[1].Handle, ponto.Handle());
    EXPECT_EQ(todos[1].Coordinates, (QVector<double> {5, 6, 7}));
    EXPECT_EQ(todos[1].XData.codigos, (QList<int> {1001, 1000, 1001, 1000}));
    // The circle is in the set but reports no coordinates.
    EXPECT_TRUE(todos[2].Coordinates.isEmpty());
    // Naming an application narrows the extended data to that application's own pair.
    EXPECT_EQ(s.GetItemsData(QStringLiteral("OUTRA"))[1].XData.valores,
        (QVariantList {QStringLiteral("OUTRA"), QStringLiteral("x")}));
    // Erase deletes the entities themselves, not just the set's members, so model space is empty
    // afterwards.
    s.Erase();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(ms.Count(), 0);

    // Close with the save flag writes the file first.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("fechado.dxf"));
    const DocumentoCad outro = p.Aplicacao->Documents().Add();
    outro.ModelSpace().AddPoint({1, 2, 0});
    // Close with true writes to the given name before closing, and the document list drops back to
    // one.
    outro.Close(true, arquivo);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(p.Aplicacao->Documents().Count(), 1);
}

// SaveAs with the CAD's save type: the DXF of the 2000 format is written, a DWG is refused with
// its message and nothing is written, whatever the name's extension.
TEST(ObjetosCad, SaveAsComTipoDeGravacao)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    AvisosFalsos a;
    ASSERT_TRUE(ConectaCad(p, cad, a));
    const DocumentoCad doc = p.Aplicacao->ActiveDocument();
    doc.ModelSpace().AddPoint({1, 2, 0});
    QTemporaryDir dir;

    const QString dxf = dir.filePath(QStringLiteral("P_PERIMETRO_R14.dxf"));
    doc.SaveAs(dxf, kTipoGravacaoDxf2000);
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // AC1015 is the DXF version code of the 2000 format.
    EXPECT_TRUE(f.readAll().contains("AC1015"));
    EXPECT_EQ(doc.FullName(), dxf);

    // Both DWG save types are refused whatever the extension, and the unknown type 1 is named in
    // its message.
    const struct {
        const char* nome;
        int tipo;
        const char* mensagem;
    } recusados[] = {
        {"P_R14.dwg", kTipoGravacaoDwgR14, "DWG"},
        {"P_R14.dxf", kTipoGravacaoDwgR14, "DWG"},
        {"P_R12.dxf", 1, "Tipo de gravação 1"},
    };
    for (const auto& r : recusados) {
        const QString arquivo = dir.filePath(QString::fromLatin1(r.nome));
        try {
            doc.SaveAs(arquivo, r.tipo);
            // Reached only when SaveAs returns without throwing.
            ADD_FAILURE() << r.nome;
        } catch (const ErroAutomacao& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(r.mensagem))) << e.mensagem().toStdString();
        }
        // A refused save leaves no file behind.
        EXPECT_FALSE(QFile::exists(arquivo)) << r.nome;
    }
    EXPECT_EQ(doc.FullName(), dxf); // the document keeps its name
}
