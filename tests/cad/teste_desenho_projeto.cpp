// The project drawing and the docking geometry, against the CAD program linked in-process.
#include "cad/acoplamento_cad.h"
#include "cad/conexao_cad.h"
#include "cad/desenho_projeto.h"
#include "cad/normas/padroes_desenho.h"
#include "platform/automation/transporte_local.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/servidor/modelo_automacao.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Puts a real Prancheta state with its automation model behind ConectorCad. Each ObtemAplicacao
// hands a new local transport to the same model, so every connection sees the same documents.
struct Cad : ConectorCad {
    explicit Cad(SaborCad sabor = SaborCad::AutoCAD, bool rodando = true)
        : rodando(rodando)
        , estado([&] {
            ConfiguracaoPrancheta c;
            c.versao = QStringLiteral("24.1s (Prancheta)");
            c.sabor = sabor;
            c.modoTeste = true;
            return c;
        }())
        , modelo(estado)
    {
        // One blank document is open from the start. That is why there are two documents once a
        // project drawing is created.
        estado.adicionaDocumento(std::make_unique<Documento>());
    }
    std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) override
    {
        // A CAD that is not running, or a progId its flavour does not offer, gives no application.
        // This is how "AutoCAD não encontrado" arises in these tests.
        if (!rodando || !estado.config().progIds().contains(progId))
            return nullptr;
        return std::make_shared<TransporteLocal>(modelo.tratador());
    }
    bool rodando;
    EstadoPrancheta estado;
    // modelo is built from estado in the constructor, so it must stay declared after estado.
    ModeloAutomacao modelo;
};

// Keeps only the error titles, in order. The other window calls do nothing.
struct Janela : JanelaPrincipalCad {
    void TrazJanelaFrente() override { }
    void MostraErro(const QString& t, const QString&) override { titulos << t; }
    void MostraStatusCad(const QString&) override { }
    void DefineBotaoCad(const QImage&, const QString&) override { }
    QStringList titulos;
};

// Bundles the fake CAD, the connection params, the window and a temporary folder that holds the
// drawing files.
struct Ambiente {
    explicit Ambiente(SaborCad sabor = SaborCad::AutoCAD, bool rodando = true)
        : cad(sabor, rodando)
    {
    }
    // The tests read params after a call (EhBricscad, Aplicacao), so the code under test fills
    // this object through the ligacao.
    LigacaoCad ligacao() { return {params, cad, janela}; }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    Cad cad;
    tAcadParams params;
    Janela janela;
    QTemporaryDir pasta;
};

// Layer, style and linetype names and counts of a document, to compare two loads.
QStringList Tabelas(const Documento& d)
{
    QStringList r;
    // Each layer entry carries name, colour, linetype and espessura, so a colour that is not set
    // back shows up as a difference.
    for (const Layer& l : d.layers)
        r << QStringLiteral("L:%1:%2:%3:%4").arg(l.nome).arg(l.cor).arg(l.tipoLinha).arg(l.espessura);
    for (const TipoLinha& t : d.tiposLinha)
        r << QStringLiteral("T:") + t.nome;
    for (const EstiloTexto& s : d.estilos)
        r << QStringLiteral("S:%1:%2").arg(s.nome, s.arquivoFonte);
    return r;
}

} // namespace

TEST(CriaDesenhoProjeto, NovoDesenhoTemOsPadroesDaNormaEDuasVezesNaoAcrescentaNada)
{
    for (const SaborCad sabor : {SaborCad::AutoCAD, SaborCad::BricsCAD}) {
        Ambiente a(sabor);
        const QString caminho = a.caminho(QStringLiteral("Fazenda.dxf"));
        ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
        EXPECT_TRUE(QFile::exists(caminho));
        EXPECT_EQ(a.params.EhBricscad, sabor == SaborCad::BricsCAD);
        Documento* d = a.cad.estado.ativo();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(MesmoDesenho(d->caminho, caminho));
        // Every layer of the norm must exist with the norm's colour, linetype (compared in upper
        // case) and espessura.
        for (const LayerNorma& n : LayersNorma) {
            const Layer* l = d->layer(QString::fromLatin1(n.nome));
            ASSERT_NE(l, nullptr) << n.nome;
            EXPECT_EQ(l->cor, n.cor) << n.nome;
            EXPECT_EQ(l->tipoLinha.toUpper(), QString::fromLatin1(n.tipoLinha)) << n.nome;
            EXPECT_EQ(l->espessura, n.espessura) << n.nome;
        }
        for (const char* t : TiposLinhaNorma)
            EXPECT_NE(d->tipoLinha(QString::fromLatin1(t)), nullptr) << t;
        ASSERT_NE(d->estilo(QStringLiteral("ARIAL")), nullptr);
        EXPECT_EQ(d->estiloAtivo.toUpper(), QStringLiteral("ARIAL"));
        EXPECT_TRUE(d->estilo(QStringLiteral("ARIAL"))
                        ->arquivoFonte.endsWith(QStringLiteral("arial.ttf"), Qt::CaseInsensitive));

        // Twice: the same drawing, nothing added, a changed layer set back to the norm.
        const QStringList antes = Tabelas(*d);
        // The document count is taken before the second call, which must not open another
        // document.
        const int documentos = int(a.cad.estado.ids().size());
        // Changing this colour means the second call has to set it back for Tabelas to match.
        d->layer(QStringLiteral("CONFRONTANTES"))->cor = 3;
        ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
        EXPECT_EQ(a.cad.estado.ids().size(), documentos);
        EXPECT_EQ(a.cad.estado.ativo(), d);
        EXPECT_EQ(Tabelas(*d), antes);
        EXPECT_TRUE(a.janela.titulos.isEmpty());
    }
}

// The linetypes come from "acadiso.lin", or "iso.lin" on BricsCAD; a linetype the file lacks
// leaves its layer without it, with the rest of the layer as the norm gives it.
TEST(CriaDesenhoProjeto, TiposDeLinhaDoArquivoDoCadEAusentes)
{
    QTemporaryDir base;
    // The previous value is kept and restored at the end. Meanwhile the variable points at a
    // folder holding hand-written .lin files.
    const QByteArray anterior = qgetenv("KELDARA_DIR");
    qputenv("KELDARA_DIR", base.path().toUtf8());
    const auto escreve = [&base](const char* nome, const QByteArray& texto) {
        QFile f(base.filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
    };
    // acadiso.lin defines only DASHED and iso.lin defines only DASHDOT.
    ASSERT_TRUE(escreve("acadiso.lin", "*DASHED,Dashed __ __\r\nA,12.7,-6.35\r\n"));
    ASSERT_TRUE(escreve("iso.lin", "*DASHDOT,Dash dot __ . __\r\nA,12.7,-6.35,0,-6.35\r\n"));
    struct Caso {
        SaborCad sabor;
        const char* confrontantes; // the linetype of CONFRONTANTES
        const char* faixa; // of FAIXA_DE_DOMINIO
    };
    // AutoCAD reads DASHED, so FAIXA_DE_DOMINIO gets it while CONFRONTANTES, whose DASHDOT is
    // absent, stays Continuous. BricsCAD reads DASHDOT, so the roles swap.
    for (const Caso& c :
        {Caso {SaborCad::AutoCAD, "Continuous", "DASHED"}, Caso {SaborCad::BricsCAD, "DASHDOT", "Continuous"}}) {
        Ambiente a(c.sabor);
        ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), a.caminho(QStringLiteral("Linhas.dxf"))));
        Documento& d = *a.cad.estado.ativo();
        EXPECT_EQ(d.tipoLinha(QStringLiteral("DASHDOT")) != nullptr, c.sabor == SaborCad::BricsCAD);
        EXPECT_EQ(d.tipoLinha(QStringLiteral("DASHED")) != nullptr, c.sabor == SaborCad::AutoCAD);
        for (const auto& [nome, tipo] : {std::pair {"CONFRONTANTES", c.confrontantes}, {"FAIXA_DE_DOMINIO", c.faixa}}) {
            const Layer* l = d.layer(QString::fromLatin1(nome));
            ASSERT_NE(l, nullptr) << nome;
            EXPECT_EQ(l->tipoLinha.toUpper(), QString::fromLatin1(tipo).toUpper()) << nome;
            EXPECT_EQ(l->espessura, 13) << nome;
        }
        // Colours still follow the norm whether or not the linetype was found.
        EXPECT_EQ(d.layer(QStringLiteral("CONFRONTANTES"))->cor, 7);
        EXPECT_EQ(d.layer(QStringLiteral("FAIXA_DE_DOMINIO"))->cor, 1);
    }
    qputenv("KELDARA_DIR", anterior);
}

TEST(CriaDesenhoProjeto, ArquivoExistenteEAbertoEAusenciaDeCad)
{
    Ambiente a;
    const QString caminho = a.caminho(QStringLiteral("Gleba.dxf"));
    ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
    // Closing the project leaves only the blank document.
    a.cad.estado.fecha(a.cad.estado.idAtivo());
    ASSERT_EQ(a.cad.estado.ids().size(), 1);
    // The file exists and is not open: it is opened, not created again.
    ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
    EXPECT_EQ(a.cad.estado.ids().size(), 2);
    // The ponto_texto layer is present, which shows the drawing was loaded from the saved file.
    EXPECT_NE(a.cad.estado.ativo()->layer(QStringLiteral("ponto_texto")), nullptr);

    Ambiente semCad(SaborCad::AutoCAD, false);
    // With the CAD not running, no file is created and exactly one error title is shown.
    EXPECT_FALSE(CriaDesenhoProjeto(semCad.ligacao(), semCad.caminho(QStringLiteral("X.dxf"))));
    EXPECT_FALSE(QFile::exists(semCad.caminho(QStringLiteral("X.dxf"))));
    EXPECT_EQ(semCad.janela.titulos, QStringList {QStringLiteral("Erro: AutoCAD não encontrado!!!")});

    // A path the CAD cannot be given is refused with a message, never sent.
    EXPECT_THROW(CriaDesenhoProjeto(a.ligacao(), a.caminho(QStringLiteral("a\nb.dxf"))), Erro);
    // An empty path is refused the same way as a path containing a newline.
    EXPECT_THROW(CriaDesenhoProjeto(a.ligacao(), QString()), Erro);
}

TEST(AbreDesenho, AtivaODocumentoAbertoSemDiferencaDeCaixa)
{
    Ambiente a;
    const QString caminho = a.caminho(QStringLiteral("Sitio.dxf"));
    ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
    const int idProjeto = a.cad.estado.idAtivo();
    // The CAD holds it under a name that differs only in case.
    a.cad.estado.documento(idProjeto)->caminho = caminho.toUpper();
    // Activating the blank document lets the test see the project being made active again.
    a.cad.estado.ativa(a.cad.estado.ids().first());
    const auto n = a.cad.estado.ids().size();

    // The path matches regardless of case, so the open document is activated and no new one is
    // opened.
    EXPECT_TRUE(AbreDesenho(a.ligacao(), caminho));
    EXPECT_EQ(a.cad.estado.idAtivo(), idProjeto);
    EXPECT_EQ(a.cad.estado.ids().size(), n);

    // Not open: opened from the file.
    a.cad.estado.fecha(idProjeto);
    // Closing dropped one document and opening added one, so the count is back to n, under a new
    // id.
    EXPECT_TRUE(AbreDesenho(a.ligacao(), caminho));
    EXPECT_EQ(a.cad.estado.ids().size(), n);
    EXPECT_NE(a.cad.estado.idAtivo(), idProjeto);
    EXPECT_TRUE(MesmoDesenho(a.cad.estado.ativo()->caminho, caminho));

    // A file that does not exist gives false.
    EXPECT_FALSE(AbreDesenho(a.ligacao(), a.caminho(QStringLiteral("nao_existe.dxf"))));
}

TEST(FechaDesenho, NuncaFechaOUnicoDocumento)
{
    Ambiente a;
    const QString caminho = a.caminho(QStringLiteral("Lote.dxf"));
    ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
    // The blank document plus the project drawing.
    ASSERT_EQ(a.cad.estado.ids().size(), 2);
    EXPECT_TRUE(FechaDesenho(a.ligacao(), a.caminho(QStringLiteral("outro.dxf")))); // not open: nothing closed
    EXPECT_EQ(a.cad.estado.ids().size(), 2);
    // The upper-cased path still matches, so the project is closed.
    EXPECT_TRUE(FechaDesenho(a.ligacao(), caminho.toUpper()));
    EXPECT_EQ(a.cad.estado.ids().size(), 1);
    ASSERT_TRUE(AbreDesenho(a.ligacao(), caminho));
    // Closing the blank document leaves the project as the only one.
    a.cad.estado.fecha(a.cad.estado.ids().first());
    EXPECT_FALSE(FechaDesenho(a.ligacao(), caminho)); // the only document stays
    EXPECT_EQ(a.cad.estado.ids().size(), 1);
}

// The project drawing open with changes is saved, once; one without changes, or not open, is not.
TEST(GravaDesenhoAlterado, SoODesenhoAbertoComAlteracoes)
{
    Ambiente a;
    const QString caminho = a.caminho(QStringLiteral("Fazenda.dxf"));
    ASSERT_TRUE(CriaDesenhoProjeto(a.ligacao(), caminho));
    const AplicacaoCad& app = *a.params.Aplicacao;
    Documento& d = *a.cad.estado.ativo();
    // The drawing is already saved right after it is created.
    EXPECT_TRUE(d.gravado());
    EXPECT_FALSE(GravaDesenhoAlterado(app, caminho)) << "saved as it was created";
    // Setting the layer properties again is enough to mark the document unsaved.
    CarregaPadroesCad(app.ActiveDocument(), false); // the layers' properties put again
    EXPECT_FALSE(app.ActiveDocument().Saved());
    // The path is matched regardless of case, so the changed drawing is saved.
    EXPECT_TRUE(GravaDesenhoAlterado(app, caminho.toUpper()));
    EXPECT_TRUE(d.gravado());
    // Once saved there is nothing left to write, so the call gives false.
    EXPECT_FALSE(GravaDesenhoAlterado(app, caminho));
    app.ActiveDocument().ModelSpace().AddPoint({500000, 7500000, 0});
    EXPECT_FALSE(app.ActiveDocument().Saved());
    const QDateTime antes = QFileInfo(caminho).lastModified();
    EXPECT_TRUE(GravaDesenhoAlterado(app, caminho));
    EXPECT_TRUE(app.ActiveDocument().Saved());
    // The saved DXF, read back, has as many entities as the in-memory document, including the new
    // point.
    EXPECT_EQ(LeDxf(caminho)->quantidade(), d.quantidade());
    EXPECT_GE(QFileInfo(caminho).lastModified(), antes);
    // A path that is not the open drawing is never saved.
    EXPECT_FALSE(GravaDesenhoAlterado(app, a.caminho(QStringLiteral("outro.dxf"))));
}

TEST(Acoplamento, GeometriaDasDuasJanelas)
{
    struct Caso {
        QRect area;
        int largura;
        QRect formAcoplado, cadAcoplado, formLiberado, cadLiberado;
    };
    // For area (0,0,1920,1040), the docked form is 320 wide from (−4,−4) and 1044 high, reaching
    // the bottom 1040 from −4. The CAD starts at 316 = 320 − 4 and takes 1920 − 316 = 1604. In
    // case 2 the bottom is 30 + 738 = 768, so the height is 772. In case 3, 300 − 316 is negative
    // and the CAD width expected is 1.
    const Caso casos[] = {
        {{0, 0, 1920, 1040}, 1920, {-4, -4, 320, 1044}, {316, -4, 1604, 1044}, {-4, -4, 1920, 1044},
            {0, -4, 1920, 1044}},
        {{0, 30, 1366, 738}, 1366, {-4, -4, 320, 772}, {316, -4, 1050, 772}, {-4, -4, 1366, 772}, {0, -4, 1366, 772}},
        {{0, 0, 300, 200}, 300, {-4, -4, 320, 204}, {316, -4, 1, 204}, {-4, -4, 300, 204}, {0, -4, 300, 204}},
    };
    for (const Caso& c : casos) {
        const GeometriaAcoplamento ac = GeometriaAcoplada(c.area, c.largura);
        const GeometriaAcoplamento li = GeometriaLiberada(c.area, c.largura);
        EXPECT_EQ(ac.formulario, c.formAcoplado) << c.largura;
        EXPECT_EQ(ac.cad, c.cadAcoplado) << c.largura;
        EXPECT_EQ(li.formulario, c.formLiberado) << c.largura;
        EXPECT_EQ(li.cad, c.cadLiberado) << c.largura;
    }
}

TEST(Acoplamento, OCadRecebeSeuRetangulo)
{
    QList<Requisicao> pedidos;
    // Reading WindowState answers this value.
    int estado = 3; // maximised
    // Records every request. A read of WindowState answers estado; anything else answers ok with
    // an empty value.
    auto tratador = [&](const Requisicao& r, const Responde& responde) {
        pedidos << r;
        if (r.membro == QLatin1String("WindowState") && !r.atribuicao)
            responde(Resposta::ok(r.id, estado));
        else
            responde(Resposta::ok(r.id, QCborValue()));
    };
    const AplicacaoCad app(std::make_shared<ClienteAutomacao>(std::make_shared<TransporteLocal>(tratador)));
    ASSERT_TRUE(PosicionaJanelaCad(app, QRect(316, -4, 1604, 1044)));
    QStringList atribuidos;
    for (const Requisicao& r : pedidos)
        if (r.atribuicao)
            atribuidos << QStringLiteral("%1=%2").arg(r.membro).arg(r.argumentos.at(0).toInteger());
    // A maximised window (3) is first set to 1, then given left, top, width and height from the
    // rectangle. Raise is the last request.
    EXPECT_EQ(
        atribuidos, (QStringList {"WindowState=1", "WindowLeft=316", "WindowTop=-4", "Width=1604", "Height=1044"}));
    EXPECT_EQ(pedidos.last().membro, QStringLiteral("Raise"));

    // Not maximised: the state is left alone.
    pedidos.clear();
    estado = 1;
    ASSERT_TRUE(PosicionaJanelaCad(app, QRect(0, -4, 1920, 1044)));
    for (const Requisicao& r : pedidos)
        EXPECT_FALSE(r.atribuicao && r.membro == QLatin1String("WindowState"));

    // A CAD that does not answer the window requests fails softly.
    Cad cad;
    // This is the fake CAD from above, reached through its own automation model.
    const AplicacaoCad semJanela(
        std::make_shared<ClienteAutomacao>(cad.ObtemAplicacao(QStringLiteral("AutoCAD.Application"))));
    EXPECT_NO_THROW(PosicionaJanelaCad(semJanela, QRect(316, -4, 1604, 1044)));
}
