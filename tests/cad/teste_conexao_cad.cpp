#include "cad/conexao_cad.h"
#include "platform/automation/transporte_local.h"
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/servidor/modelo_automacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A running CAD program reached in-process, answering only the identifiers given.
struct CadFalso : ConectorCad {
    explicit CadFalso(QStringList responde, QString versao = QStringLiteral("24.1s (Prancheta)"),
        bool comDocumento = true, SaborCad sabor = SaborCad::AutoCAD)
        : ids(std::move(responde))
        , estado([&] {
            ConfiguracaoPrancheta c;
            c.versao = versao;
            c.sabor = sabor;
            c.modoTeste = true;
            return c;
        }())
        , modelo(estado)
    {
        if (comDocumento)
            estado.adicionaDocumento(std::make_unique<Documento>());
    }
    std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) override
    {
        tentados << progId;
        return ids.contains(progId) ? std::make_shared<TransporteLocal>(modelo.tratador()) : nullptr;
    }
    QStringList ids, tentados;
    EstadoPrancheta estado;
    ModeloAutomacao modelo;
};

struct JanelaFalsa : JanelaPrincipalCad {
    void TrazJanelaFrente() override { ++frente; }
    void MostraErro(const QString& t, const QString& x) override { titulo = t, texto = x; }
    void MostraStatusCad(const QString& t) override { status = t; }
    void DefineBotaoCad(const QImage& g, const QString& d) override { glifo = g, dica = d; }
    int frente = 0;
    QString titulo, texto, status = QStringLiteral("antes"), dica;
    QImage glifo;
};

std::function<int()> Sorteios(QList<int> valores)
{
    auto fila = std::make_shared<QList<int>>(std::move(valores));
    return [fila] { return fila->takeFirst(); };
}

} // namespace

TEST(ConectaCad, OrdemDosIdentificadores)
{
    CadFalso geral({QStringLiteral("AutoCAD.Application"), QStringLiteral("AutoCAD.Application.19")});
    tAcadParams p;
    JanelaFalsa j;
    ASSERT_TRUE(ConectaCad(p, geral, j));
    EXPECT_EQ(geral.tentados, QStringList {QStringLiteral("AutoCAD.Application")});

    CadFalso so19({QStringLiteral("AutoCAD.Application.19")}, QStringLiteral("19.1s (LMS Tech)"));
    tAcadParams p19;
    ASSERT_TRUE(ConectaCad(p19, so19, j));
    EXPECT_EQ(so19.tentados.size(), 3 + 6); // three general ones, then 14 … 19
    EXPECT_EQ(so19.tentados.last(), QStringLiteral("AutoCAD.Application.19"));
    EXPECT_EQ(p19.VersaoPrincipal, 19);
    EXPECT_EQ(j.status, QStringLiteral("CAD Conectado: AutoCAD - Versão: 19.1s (LMS Tech)"));
    EXPECT_EQ(j.dica, QStringLiteral("Mostrar AutoCAD"));
    EXPECT_EQ(j.glifo.size(), QSize(20, 20));
    EXPECT_EQ(p19.ViewCtr.toArray().size(), 3);

    CadFalso brics({QStringLiteral("BricscadApp.AcadApplication")}, QStringLiteral("23.2"), true, SaborCad::BricsCAD);
    tAcadParams pb;
    ASSERT_TRUE(ConectaCad(pb, brics, j));
    EXPECT_TRUE(pb.EhBricscad);
    EXPECT_EQ(j.status, QStringLiteral("CAD Conectado: BricsCAD - Versão: 23.2"));
    EXPECT_EQ(j.dica, QStringLiteral("Mostrar BricsCAD"));
}

TEST(ConectaCad, SemDocumentoAbreUmNovo)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")}, QStringLiteral("24.1"), false);
    tAcadParams p;
    JanelaFalsa j;
    ASSERT_TRUE(ConectaCad(p, cad, j));
    EXPECT_EQ(cad.estado.ids().size(), 1);
}

TEST(ConectaCad, MensagensDeFalha)
{
    CadFalso nenhum({});
    tAcadParams p;
    JanelaFalsa j;
    EXPECT_FALSE(ConectaCad(p, nenhum, j));
    EXPECT_EQ(j.titulo, QStringLiteral("Erro: AutoCAD não encontrado!!!"));
    EXPECT_EQ(j.texto, QStringLiteral("O AutoCAD deve estar aberto para que o sistema possa funcionar."));
    EXPECT_EQ(j.status, QStringLiteral("antes"));
    EXPECT_EQ(j.frente, 1);

    CadFalso versaoRuim({QStringLiteral("AutoCAD.Application")}, QStringLiteral("R14"));
    EXPECT_FALSE(ConectaCad(p, versaoRuim, j));
    EXPECT_EQ(j.titulo, QStringLiteral("Erro no AutoCAD !!!"));
    EXPECT_EQ(j.texto,
        QStringLiteral("Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente."));
    EXPECT_EQ(j.status, QStringLiteral("CAD Conectado: AutoCAD - Versão: R14")); // the button is still updated
}

TEST(NovoNomeSelecao, NomesEApagaOAnteriorExcetoNoBricscad)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    JanelaFalsa j;
    ASSERT_TRUE(ConectaCad(p, cad, j, Sorteios({0, 10000, 7})));
    EXPECT_EQ(p.NomeSelecao, QStringLiteral("SELECAO00007"));
    Documento* d = cad.estado.ativo();
    d->adicionaConjunto(p.NomeSelecao);
    ASSERT_TRUE(ConectaCad(p, cad, j, Sorteios({9999})));
    EXPECT_EQ(p.NomeSelecao, QStringLiteral("SELECAO09999"));
    EXPECT_EQ(d->conjunto(QStringLiteral("SELECAO00007")), nullptr);

    p.EhBricscad = true;
    d->adicionaConjunto(QStringLiteral("SELECAO09999"));
    EXPECT_EQ(NovoNomeSelecao(p, QStringLiteral("SELECAO09999"), Sorteios({42})), QStringLiteral("SELECAO00042"));
    EXPECT_NE(d->conjunto(QStringLiteral("SELECAO09999")), nullptr);
}

TEST(EnviaComando, PorVersao)
{
    for (const char* versao : {"15.0", "14.01"}) {
        CadFalso cad({QStringLiteral("AutoCAD.Application")}, QString::fromLatin1(versao));
        tAcadParams p;
        JanelaFalsa j;
        ASSERT_TRUE(ConectaCad(p, cad, j));
        Documento* d = cad.estado.ativo();
        Entidade e;
        e.tipo = TipoEntidade::Ponto;
        d->adiciona(e);
        EXPECT_TRUE(EnviaComando(p, QStringLiteral("_.move _l  0,0,0"))) << versao;
        EXPECT_TRUE(cad.estado.ocupado()) << versao; // MOVE waits for its second point
        cad.estado.enfileira({EntradaFila::Tipo::Ponto, {3, 4, 0}, {}, {}});
        EXPECT_EQ(d->entidade(d->ultima())->p0, (Ponto3 {3, 4, 0})) << versao;
        if (p.VersaoPrincipal < 15) {
            EXPECT_FALSE(EnviaComando(p, QStringLiteral("(princ \"%1\")").arg(QString(250, QLatin1Char('x')))));
            EXPECT_FALSE(cad.estado.ocupado());
            p.Janela = false;
            EXPECT_FALSE(EnviaComando(p, QStringLiteral("_.move _l  0,0,0")));
        }
    }
}

TEST(AguardaDocumentoCad, TerceiraTentativaResponde)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")}, QStringLiteral("24.1"), false);
    tAcadParams p;
    JanelaFalsa j;
    p.Aplicacao
        = AplicacaoCad(std::make_shared<ClienteAutomacao>(cad.ObtemAplicacao(QStringLiteral("AutoCAD.Application"))));
    int dormido = 0;
    AguardaDocumentoCad(p, [&](int ms) {
        dormido += ms;
        if (dormido == 1000)
            cad.estado.adicionaDocumento(std::make_unique<Documento>());
    });
    EXPECT_EQ(dormido, 1000);
}

TEST(DuplicaBarras, CaminhoVoltaIgualNoInterpretador)
{
    EXPECT_EQ(DuplicaBarras(QStringLiteral("C:\\Obra\\rel.xyz")), QStringLiteral("C:\\\\Obra\\\\rel.xyz"));
    EXPECT_THROW(DuplicaBarras(QStringLiteral("C:\\Obra\nrel.xyz")), Erro);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rel \"a\\b\".xyz"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("P1             C612345.6000      7456789.1235   812.3000      \r\n"));
    f.close();
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    JanelaFalsa j;
    ASSERT_TRUE(ConectaCad(p, cad, j));
    p.Aplicacao->ActiveDocument().SendCommand(
        QStringLiteral("(c:impptogps \"%1\" \"0\") ").arg(DuplicaBarras(arquivo)));
    EXPECT_EQ(cad.estado.ativo()->quantidade(), 1);
}

TEST(EscapaCuringa, NomeDeVerticeNaoAlargaOFiltro)
{
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams p;
    JanelaFalsa j;
    ASSERT_TRUE(ConectaCad(p, cad, j));
    const DocumentoCad doc = p.Aplicacao->ActiveDocument();
    const EspacoCad ms = doc.ModelSpace();
    for (const char* nome : {"PT.1", "PT-1", "PT#1"})
        ms.AddText(QString::fromLatin1(nome), {0, 0, 0}, 1).SetLayer(QStringLiteral("0"));
    const ConjuntoSelecaoCad set = doc.SelectionSets().Add(QStringLiteral("SEL_TODOS_TEXTOS"));
    for (const char* nome : {"PT.1", "PT-1", "PT#1"}) {
        set.Clear();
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
    JanelaFalsa j;
    ASSERT_TRUE(ConectaCad(p, cad, j));
    const DocumentoCad doc = p.Aplicacao->ActiveDocument();
    const LayerCad l = doc.Layers().Add(QStringLiteral("Ponto"));
    l.SetColor(1);
    EXPECT_EQ(doc.Layers().Add(QStringLiteral("PONTO")).Color(), 1);
    doc.SetActiveLayer(l);
    const EntidadeCad pl = doc.ModelSpace().AddLightweightPolyline({0, 0, 10, 0, 10, 10});
    EXPECT_EQ(pl.Layer(), QStringLiteral("Ponto"));
    EXPECT_EQ(pl.ObjectName(), QStringLiteral("AcDbPolyline"));
    pl.SetClosed(true);
    EXPECT_TRUE(doc.HandleToObject(pl.Handle()).Closed());
    const EntidadeCad h = doc.ModelSpace().AddHatch(1, QStringLiteral("SOLID"), true);
    h.AppendOuterLoop({pl});
    EXPECT_EQ(h.Coordinates().size(), 6);
    EXPECT_TRUE(p.Aplicacao->NomesMenus().contains(QStringLiteral("E&xpress")));
    doc.SetLineweightDisplay(true);
    EXPECT_TRUE(doc.LineweightDisplay());
    EXPECT_THROW(doc.SelectionSets().Item(QStringLiteral("NAOEXISTE")), ErroAutomacao);
}

TEST(BotaoCad, RedimensionamentoBilinearEmPontoFixo)
{
    QImage origem(3, 1, QImage::Format_RGB32);
    for (int x = 0; x < 3; ++x)
        origem.setPixel(x, 0, qRgb(x * 100, 0, 0));
    QImage img = origem;
    RedimensionaBitmap(img, 2, 1); // step ((3 - 1) × 32768) / 2: source columns 0 and 1
    ASSERT_EQ(img.size(), QSize(2, 1));
    EXPECT_EQ(qRed(img.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(img.pixel(1, 0)), 100);
    img = origem;
    RedimensionaBitmap(img, 4, 1); // step 16384: halfway blends
    EXPECT_EQ(qRed(img.pixel(1, 0)), 50);
    EXPECT_EQ(qRed(img.pixel(3, 0)), 150);
    EXPECT_EQ(IconeExecutavel(QStringLiteral("/nao/existe/Prancheta")).size(), QSize(20, 20));
}
