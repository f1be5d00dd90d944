// The main window and the CAD program: connection at first show, "Criar Projeto" with the
// project drawing, docking.
#include "app/ui/comandos_divisas.h"
#include "app/ui/comandos_folha.h"
#include "app/ui/comandos_marcos_apoio.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/grupo_opcoes.h"
#include "app/ui/lista_confrontantes.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_divisas.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pagina_planta_situacao.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "projeto/confrontantes.h"
#include "projeto/mescla_projeto.h"
#include "projeto/projeto_aberto.h"
#include "tests/app/cad_teste.h"
#include "tests/app/tarvo_teste.h"
#include "tests/leitor_ezdxf.h"

#include "cad/codigos/codigos_vertice.h"
#include "cad/comandos_vertice.h"
#include "cad/conexao_cad.h"
#include "cad/dialogos_vertice.h"
#include "cad/divisas_cad.h"
#include "cad/normas/padroes_desenho.h"
#include "cad/pontos_vertice.h"
#include "cad/realces_cad.h"
#include "common/ponto_vertice.h"
#include "common/tabela_arquivo.h"
#include "tests/pasta_base_teste.h"

#include "common/pastas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace
{

// Property name typed into the project page. criaProjeto, pastaProjeto and desenho all build their
// paths from it, so the project folder, the .prg file and the .dxf drawing share this one name.
// The sheet test later expects it, upper-cased, among the texts of the saved drawing.
const QString kNomeImovelCad = QStringLiteral("Fazenda Boa Vista");

// Fixture for the CAD tests. Each test gets its own temporary base folder, socket folder and
// project folder, and every box the program raises is recorded in caixas instead of being shown.
// Tests call inicia first and then, when they need a project, criaProjeto. The path helpers below
// are only meaningful after criaProjeto has run inside m_projetos.
class CadTarvoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary project directory could not be created, every path built from it would
        // point nowhere, so the test stops here.
        ASSERT_TRUE(m_projetos.isValid());
        // Each box is stored as "title: text" and answered with IDNO. Tests can then compare exact
        // messages, and any yes/no question takes its negative branch without a user.
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + QStringLiteral(": ") + texto;
            return IDNO;
        });
        // The professionals table is written before the window exists because start-up reads it.
        // Row 1 supplies "ABC", the credential code that cbCCI shows and that begins every vertex
        // name the tests expect, such as ABC-M-0001. Row 0 is left untouched.
        GradeTexto profissionais(14, 2);
        profissionais.defineLinha(1, {"1", "ABC", "Fulano de Tal", "123.456.789-01", "", "", "", "Uberaba", "MG"});
        SalvaTabela(profissionais, CaminhoBase(QStringLiteral("TabelaProfissionaisGeorreferenciamento.tbp")));
    }
    void TearDown() override
    {
        // The window tree is destroyed before the automatic answer is removed. Any box raised
        // while the forms close is therefore still answered, not shown modally.
        m_formularios.reset();
        DefineRespostaAutomatica(nullptr);
    }
    // Builds the forms and shows the main window. Showing it is what triggers the first-show
    // connection attempt, so in the connected tests ProcessoCad must already be running before
    // this call. The fixed size keeps the status panel width and the screenshots comparable
    // between runs.
    TfTarvo& inicia()
    {
        m_formularios = std::make_unique<FormulariosTarvo>();
        TfTarvo& t = m_formularios->tarvo();
        t.resize(1280, 800);
        t.show();
        return t;
    }
    // Fills the project page and presses "Criar Projeto".
    void criaProjeto(TfTarvo& t)
    {
        // The folder and the name are both filled before the button is checked, because the
        // assertion below expects "Criar Projeto" to be enabled by then.
        Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(m_projetos.path());
        Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNomeImovelCad);
        Controle<QComboBox>(t, "cbmc")->setCurrentIndex(2);
        ASSERT_TRUE(Controle<QPushButton>(t, "btnCriaProjeto")->isEnabled());
        Controle<QPushButton>(t, "btnCriaProjeto")->click();
    }
    // The program creates the project in a subfolder named after the property, for example
    // <temp>/Fazenda Boa Vista.
    QString pastaProjeto() const { return m_projetos.path() + u'/' + kNomeImovelCad; }
    // The drawing sits in the project folder with the same name and .dxf. Tests use this path both
    // to check that the file exists and to find the CAD's open document by FullName.
    QString desenho() const { return pastaProjeto() + u'/' + kNomeImovelCad + QStringLiteral(".dxf"); }
    QString soquetes() const { return m_soquetes.path(); }

    // Boxes in the order they were raised. Tests clear it right before a step whose messages they
    // count.
    QStringList caixas;

private:
    PastaBaseTemporaria m_base;
    // Its path is handed to ProcessoCad, which the connected tests start before calling inicia.
    PastaSoquetesTemporaria m_soquetes;
    QTemporaryDir m_projetos;
    // Owns the window tree. TearDown resets it and each inicia replaces it.
    std::unique_ptr<FormulariosTarvo> m_formularios;
};

// The CAD's open document of that file.
std::optional<DocumentoCad> DocumentoDe(const AplicacaoCad& app, const QString& caminho)
{
    // Reads the document list once and walks it by index. The comparison is an exact string match
    // on FullName, so the path must be spelled the way desenho() builds it. If no open document
    // has that path the result is nullopt, which callers either assert on or dereference only
    // after an earlier assertion.
    const DocumentosCad docs = app.Documents();
    for (int i = 0; i < docs.Count(); ++i)
        if (docs.Item(i).FullName() == caminho)
            return docs.Item(i);
    return std::nullopt;
}

// Names are upper-cased so the comparison with the standard's layer list does not depend on the
// case the CAD reports.
QSet<QString> NomesLayers(const DocumentoCad& d)
{
    QSet<QString> r;
    const ColecaoCad<LayerCad> layers = d.Layers();
    for (int i = 0; i < layers.Count(); ++i)
        r.insert(layers.Item(i).Name().toUpper());
    return r;
}

} // namespace

// With no CAD process, the first show must raise exactly one "not found" box and still finish
// start-up. The name field stays enabled, the credential combo is filled from the professionals
// table, the status panel stays empty and no application handle is kept.
TEST_F(CadTarvoTeste, PrimeiraExibicaoSemCadAvisaESegueUsavel)
{
    TfTarvo& t = inicia();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0],
        QStringLiteral("Erro: AutoCAD não encontrado!!!: O AutoCAD deve estar aberto para que o "
                       "sistema possa funcionar."));
    EXPECT_TRUE(t.Inicializado());
    EXPECT_TRUE(Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled());
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(),
        QStringLiteral("ABC")); // the start-up went on after the message
    EXPECT_TRUE(Controle<QLabel>(t, "sbGeralPainel2")->text().isEmpty());
    EXPECT_EQ(Controle<QToolButton>(t, "autocad")->toolTip(), QStringLiteral("Mostrar AutoCAD"));
    EXPECT_FALSE(t.AcadParams().Aplicacao.has_value());

    // "Inserir Formato Padrão Tarvo" with no sheet chosen says so before the prerequisites.
    caixas.clear();
    // Button44Click is called directly on the sheet commands, not through its widget. The single
    // expected box shows that the missing-sheet check comes first, before any CAD check that could
    // add a second message.
    t.comandosFolha().Button44Click();
    EXPECT_EQ(caixas,
        QStringList {QStringLiteral("Erro!!!: O tamanho da folha ainda não foi definido. Favor definir no menu "
                                    "\"Escala do Desenho\".")});

    // The RINEX settings with their captions.
    t.MostraPagina(QStringLiteral("tbConfiguracoes"), QStringLiteral("tbConfArqRinex"));
    // The output folder may not exist yet, so it is created before each screenshot is saved.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/configuracoes_rinex.png")));
}

TEST_F(CadTarvoTeste, PrimeiraExibicaoComCadConectaCriaProjetoComDesenhoEAcopla)
{
    // The CAD process is started before the window so the first show can find it. pronto() stops
    // the test if the process never came up.
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    // Joining the captured boxes into the failure message shows which unexpected message appeared.
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_TRUE(
        Controle<QLabel>(t, "sbGeralPainel2")->text().startsWith(QStringLiteral("CAD Conectado: AutoCAD - Versão: ")));
    EXPECT_EQ(Controle<QToolButton>(t, "autocad")->toolTip(), QStringLiteral("Mostrar AutoCAD"));
    EXPECT_FALSE(Controle<QToolButton>(t, "autocad")->icon().isNull());
    // The connection sets a selection-set name. Only its SELECAO prefix is fixed.
    EXPECT_TRUE(t.AcadParams().NomeSelecao.startsWith(QStringLiteral("SELECAO")));

    criaProjeto(t);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    // Creating the project writes three things: the .prg file, the literal-files folder under
    // IMOVEL_<name>, and, because a CAD is connected, the drawing itself.
    EXPECT_TRUE(QFile::exists(pastaProjeto() + u'/' + kNomeImovelCad + QStringLiteral(".prg")));
    EXPECT_TRUE(
        QDir(pastaProjeto() + QStringLiteral("/IMOVEL_") + kNomeImovelCad + QStringLiteral("/1-Arquivos_Literais"))
            .exists());
    EXPECT_TRUE(QFile::exists(desenho()));
    EXPECT_TRUE(Controle<QCheckBox>(t, "cbProjeto_LayersCarregados")->isChecked());

    const AplicacaoCad app = *t.AcadParams().Aplicacao;
    std::optional<DocumentoCad> doc = DocumentoDe(app, desenho());
    ASSERT_TRUE(doc);
    // The standard's layer names, upper-cased the same way NomesLayers does, so the superset check
    // below ignores case.
    QSet<QString> norma;
    for (const LayerNorma& l : LayersNorma)
        norma.insert(QString::fromLatin1(l.nome).toUpper());
    const QSet<QString> layers = NomesLayers(*doc);
    // QSet::contains with a set argument passes when every standard layer is present. Extra layers
    // in the drawing do not make it fail.
    EXPECT_TRUE(layers.contains(norma));
    EXPECT_EQ(doc->ActiveTextStyle().Name().toUpper(), QStringLiteral("ARIAL"));

    // "Desenho do Projeto no AutoCAD" again: the same document, nothing added.
    const int documentos = app.Documents().Count();
    Controle<QPushButton>(t, "btnProjeto_CriarDesenho")->click();
    EXPECT_EQ(app.Documents().Count(), documentos);
    EXPECT_EQ(NomesLayers(*DocumentoDe(app, desenho())), layers);

    // "Carregar Layers, Tipos de  Linha e Textos no AutoCAD" ticks "Carregados" again.
    Controle<QCheckBox>(t, "cbProjeto_LayersCarregados")->setChecked(false);
    Controle<QPushButton>(t, "Button3")->click();
    EXPECT_TRUE(Controle<QCheckBox>(t, "cbProjeto_LayersCarregados")->isChecked());
    EXPECT_EQ(NomesLayers(*DocumentoDe(app, desenho())), layers);

    // Docking makes the project drawing the active document again (the CAD button waits for a
    // drawing scale).
    EXPECT_FALSE(Controle<QToolButton>(t, "autocad")->isEnabled());
    // Setting a scale enables the CAD button. A new document is then added so that a different
    // document is active, which docking has to undo.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    app.Documents().Add();
    Controle<QToolButton>(t, "autocad")->click();
    EXPECT_TRUE(Controle<QToolButton>(t, "autocad")->isChecked());
    EXPECT_EQ(app.ActiveDocument().FullName(), desenho());
    // The added document stays open: docking switches back to the project drawing without closing
    // other documents, so the count is one more than before.
    EXPECT_EQ(app.Documents().Count(), documentos + 1);
    // A second click undocks. The button is unchecked and the side panel is visible again.
    Controle<QToolButton>(t, "autocad")->click();
    EXPECT_FALSE(Controle<QToolButton>(t, "autocad")->isChecked());
    EXPECT_TRUE(Controle<QWidget>(t, "PainelLateral")->isVisible());
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
}

// Without a CAD, "Criar Projeto" still writes the project file but no drawing, and the layers are
// not marked as loaded. The single box combines the CAD-absent notice with the remark that the
// drawing can be created later.
TEST_F(CadTarvoTeste, CriarProjetoSemCadTerminaEAvisaUmaVez)
{
    TfTarvo& t = inicia();
    caixas.clear();
    criaProjeto(t);
    EXPECT_TRUE(QFile::exists(pastaProjeto() + u'/' + kNomeImovelCad + QStringLiteral(".prg")));
    EXPECT_FALSE(QFile::exists(desenho()));
    EXPECT_FALSE(Controle<QCheckBox>(t, "cbProjeto_LayersCarregados")->isChecked());
    // The scale field still holds its starting text, because no drawing scale was set by the
    // creation.
    EXPECT_EQ(Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->text(), QStringLiteral("999"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("O AutoCAD deve estar aberto")));
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("poderá ser criado depois")));

    // Without a CAD, loading the standards and docking change nothing but say why.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    // Both buttons are cast to their common base so one loop can click each of them. Each click
    // must raise exactly one CAD-not-found box. Afterwards the window must not be docked and the
    // layers must not be marked as loaded.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Controle<QPushButton>(t, "JvXPButton5")),
             static_cast<QAbstractButton*>(Controle<QToolButton>(t, "autocad"))}) {
        caixas.clear();
        b->click();
        // The object name in the failure message shows which of the two buttons produced the wrong
        // number of boxes.
        ASSERT_EQ(caixas.size(), 1) << b->objectName().toStdString();
        EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Erro: AutoCAD não encontrado!!!")));
    }
    EXPECT_FALSE(Controle<QToolButton>(t, "autocad")->isChecked());
    EXPECT_FALSE(Controle<QCheckBox>(t, "cbProjeto_LayersCarregados")->isChecked());
}

TEST_F(CadTarvoTeste, PainelEBotaoDoCadMostramALigacaoEnquantoElaExiste)
{
    // The process is held by a unique_ptr so the test can close it partway through with reset().
    auto cad = std::make_unique<ProcessoCad>(soquetes());
    ASSERT_TRUE(cad->pronto());
    TfTarvo& t = inicia();
    // Pending events are processed so that the status label and the button icon show the
    // connection before they are measured.
    QApplication::processEvents();
    auto* status = Controle<QLabel>(t, "sbGeralPainel2");
    auto* botao = Controle<QToolButton>(t, "autocad");
    ASSERT_TRUE(status->text().startsWith(QStringLiteral("CAD Conectado: AutoCAD - Versão: ")));
    // The whole text shows.
    EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(status->text()));
    // The connected glyph is not a red, crossed-out picture.
    const QImage glifo = botao->icon().pixmap(20, 20).toImage();
    // Counts opaque, strongly red pixels in the 20×20 icon. A pixel counts when alpha > 128, red >
    // 150, and both green and blue are below 90. Any such pixel fails the check on the connected
    // glyph.
    int vermelhos = 0;
    for (int y = 0; y < glifo.height(); ++y)
        for (int x = 0; x < glifo.width(); ++x) {
            const QColor c = glifo.pixelColor(x, y);
            vermelhos += c.alpha() > 128 && c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_EQ(vermelhos, 0);

    // The CAD closes: within a few seconds the panel and the button say so, with no message.
    const QImage conectado = glifo;
    cad.reset();
    // The lost connection is noticed asynchronously. The loop polls every 50 ms for up to 8 s
    // until the panel clears, and the remaining checks then run once. The loss itself must raise
    // no box.
    QDeadlineTimer prazo(8000);
    while (!status->text().isEmpty() && !prazo.hasExpired())
        QTest::qWait(50);
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Mostrar AutoCAD"));
    EXPECT_NE(botao->icon().pixmap(20, 20).toImage(), conectado);
    EXPECT_FALSE(t.AcadParams().Aplicacao.has_value());
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
}

TEST_F(CadTarvoTeste, AbrirProjetoMarcaOsCodigosDoDesenho)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();

    // Two vertex points of the project's credential code and one of another.
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    double x = 0;
    // Two names carry the project's credential ABC and one carries XYZ, so reading the drawing has
    // to filter codes by credential.
    for (const char* nome : {"ABC-M-0007", "ABC-P-0002", "XYZ-M-0009"}) {
        tPto p;
        p.Nome = QString::fromLatin1(nome);
        doc.RegisteredApplications().Add(CodificaNomeXData(p.Nome));
        doc.ModelSpace().AddPoint({x += 10, 100, 0}).SetXData(XDataVertice(p));
    }
    // The used-code registry is cleared before the project is read. Any code found afterwards must
    // therefore come from scanning the drawing.
    t.projeto().VertExist().inicia(QString());

    ASSERT_TRUE(t.LeProjeto(pastaProjeto() + u'/' + kNomeImovelCad + QStringLiteral(".prg")));
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(t.projeto().VertExist().Credenciamento(), QStringLiteral("ABC"));
    EXPECT_TRUE(t.projeto().VertExist().CodigoVerticeUsado(QStringLiteral("ABC-M-0007")));
    EXPECT_TRUE(t.projeto().VertExist().CodigoVerticeUsado(QStringLiteral("ABC-P-0002")));
    // ABC-M-0009 is still free although XYZ-M-0009 exists: numbers are tracked per credential, not
    // by number alone.
    EXPECT_FALSE(t.projeto().VertExist().CodigoVerticeUsado(QStringLiteral("ABC-M-0009")));
    // ABC-M-0007 is the highest M number in use, so the next free M number is 0008. The P point
    // 0002 has no effect on the M count.
    EXPECT_EQ(t.projeto().VertExist().ProximoNumeroLivre(u'M', false), QStringLiteral("0008"));
}

TEST_F(CadTarvoTeste, EscalaCalculadaPelosCantosEscolhidosNoCad)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    // Sends a named hook to the test side of the CAD process. FilaPonto queues a point that the
    // next pick returns, and FilaCancela queues a cancelled pick.
    const auto fila = [&t](const char* gancho, const QCborArray& argumentos = {}) {
        t.AcadParams().Aplicacao->cliente()->chama(QStringLiteral("teste"), QString::fromLatin1(gancho), argumentos);
    };
    auto* calculada = Controle<QLineEdit>(t, "edPlanta_EscalaCalculada");

    // No perimeter yet: choosing A1 asks for the corners, here upper right first.
    fila("FilaPonto", {CborPontoCad({501900, 7801200, 0})});
    fila("FilaPonto", {CborPontoCad({500000, 7800000, 0})});
    // The second radio button of the sheet-size group is the A1 choice named in the comment above.
    // Choosing it while no perimeter exists starts the corner picks.
    Controle<QWidget>(t, "edPlanta_TamanhoFolha")->findChildren<QRadioButton*>().at(1)->click();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Escala não definida: Selecione as extensões do desenho")));
    // The suggested scale comes from the two picked corners and the chosen sheet. It is written
    // only into the calculated field.
    EXPECT_EQ(calculada->text(), QStringLiteral("3011"));
    // the scale in force is still the user's to type
    EXPECT_EQ(Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->text(), QStringLiteral("999"));
    // The areas page stays disabled because the drawing scale was never set.
    EXPECT_FALSE(t.pagina(QStringLiteral("tbAreas"))->isEnabled());

    // A cancelled pick aborts and leaves the suggestion as it was.
    caixas.clear();
    // The cancelled pick is queued before the button is pressed, so the pick prompt receives it
    // immediately.
    fila("FilaCancela");
    Controle<QPushButton>(t, "btnProjeto_Seleciona_Extensao")->click();
    // Two boxes are raised and the abort notice is the second. The calculated field keeps the 3011
    // from before the cancel.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[1],
        QStringLiteral("Escala não definida: ABORTADA a seleção das extensões do desenho para cálculo da escala!!!"));
    EXPECT_EQ(calculada->text(), QStringLiteral("3011"));
    // The waiting panel must be hidden again once the selection is aborted.
    EXPECT_FALSE(Controle<QWidget>(t, "pnAguardandoAutoCad5")->isVisible());
}

// The vertex buttons of "Ferramentas CAD" run their commands on the project's drawing with the
// project's credential code, the waiting panel telling what runs.
TEST_F(CadTarvoTeste, BotoesDeVerticesCriamRenomeiamERotacionam)
{
    // Replaces the create-point dialog. It returns the credential it is given, the current tipo,
    // and always the number 0001, so the test switches between M and P marks by changing tipo.
    struct DialogoTeste : DialogoCriaPonto {
        std::optional<EscolhaCriaPonto> escolhe(const QString& credencial, bool, const tVertExist&) override
        {
            return EscolhaCriaPonto {credencial, tipo, QStringLiteral("0001")};
        }
        QChar tipo = u'M';
    } dialogo;
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    // The P mark block is copied into the base folder, where the vertex blocks are loaded from.
    // The later P drawing depends on it.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(KELDARA_RAIZ "/data/VERTICE_TIPO_P.dxf"), CaminhoBase(QStringLiteral("VERTICE_TIPO_P.dxf"))));
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    // The dialog is a local object and only its address is handed over, so it must stay alive
    // through all the clicks below.
    t.defineDialogoCriaPonto(&dialogo);
    // The next on-screen selection takes these handles.
    const auto selecao = [&t](const QCborArray& handles) {
        QCborArray argumentos;
        argumentos.append(handles);
        t.AcadParams().Aplicacao->cliente()->chama(QStringLiteral("teste"), QStringLiteral("FilaSelecao"), argumentos);
    };
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    // An open polyline through (0,0), (0,10) and (10,10). Its three vertices are where the vertex
    // points are created.
    const QString polilinha = doc.ModelSpace().AddLightweightPolyline({0, 0, 0, 10, 10, 10}).Handle();
    // Reads the vertex-point names at the three polyline vertices and joins them with commas, so
    // one comparison checks both the order and the numbering.
    const auto nomes = [&t] {
        QStringList r;
        for (const auto& [x, y] : {std::pair {0, 0}, {0, 10}, {10, 10}})
            r << LePontoVertice(t.AcadParams(), x, y).Nome;
        return r.join(u',');
    };

    selecao({polilinha});
    Controle<QPushButton>(t, "Button47")->click();
    // The dialog answers 0001, yet the names come out 0001, 0002 and 0003. The command numbers the
    // later vertices on from the chosen start.
    EXPECT_EQ(nomes(), QStringLiteral("ABC-M-0001,ABC-M-0002,ABC-M-0003"));
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QStringLiteral("Criando vértices por Polilinha"));
    // The second waiting label holds the selection prompt, and the waiting panel is hidden once
    // the command finishes.
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad2")->text(), kAguardandoSelecaoCad);
    EXPECT_FALSE(Controle<QWidget>(t, "pnAguardandoAutoCad")->isVisible());

    // The dialog is switched to P before the rename, so the same three points become ABC-P-0001 to
    // 0003.
    dialogo.tipo = u'P';
    selecao({polilinha});
    Controle<QPushButton>(t, "Button46")->click();
    EXPECT_EQ(nomes(), QStringLiteral("ABC-P-0001,ABC-P-0002,ABC-P-0003"));
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QStringLiteral("Renomeando vértices por Polilinha"));

    // The P blocks just drawn, turned to the angle of edRotBloco.
    auto* angulo = Controle<QLineEdit>(t, "edRotBloco");
    EXPECT_EQ(angulo->text(), QStringLiteral("90"));
    // Collects the handle of every block reference in model space. After the rename these are the
    // three P marks, one per vertex.
    QCborArray blocos;
    for (int i = 0; i < doc.ModelSpace().Count(); ++i)
        if (const EntidadeCad e = doc.ModelSpace().Item(i); e.ObjectName() == u"AcDbBlockReference")
            blocos.append(e.Handle());
    ASSERT_EQ(blocos.size(), 3);
    angulo->setText(QStringLiteral("30"));
    selecao(blocos);
    Controle<QPushButton>(t, "Button48")->click();
    // With 30 in the field each block reads 330° (360 − 30) in radians. The 1e-9 tolerance allows
    // for the degree-to-radian conversion.
    for (const QCborValue& h : blocos)
        EXPECT_NEAR(doc.HandleToObject(h.toString()).Rotation(), 330 * std::numbers::pi / 180, 1e-9);
    // "Copiar Rotação de Bloco" gives back the angle that turned them.
    angulo->setText(QStringLiteral("90"));
    selecao({blocos.at(0)});
    Controle<QPushButton>(t, "JvXPButton10")->click();
    EXPECT_EQ(angulo->text(), QStringLiteral("30"));
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();

    // "Apagar e Redesenhar Vértices no AutoCAD": the turned marks deleted and drawn anew at 90.
    auto* redesenhar = t.findChild<QPushButton*>(QStringLiteral("Button32"));
    ASSERT_NE(redesenhar, nullptr);
    EXPECT_EQ(redesenhar->text(), QStringLiteral("Apagar e Redesenhar Vértices no AutoCAD"));
    redesenhar->click();
    QStringList redesenhados;
    // After the redraw, each block reference must have a new handle and the rotation for 90 in the
    // field, which is 270° (360 − 90). None of the old handles may remain.
    for (int i = 0; i < doc.ModelSpace().Count(); ++i)
        if (const EntidadeCad e = doc.ModelSpace().Item(i); e.ObjectName() == u"AcDbBlockReference") {
            redesenhados << e.Handle();
            EXPECT_NEAR(e.Rotation(), 270 * std::numbers::pi / 180, 1e-9);
        }
    EXPECT_EQ(redesenhados.size(), 3);
    for (const QCborValue& h : blocos)
        EXPECT_FALSE(redesenhados.contains(h.toString()));
    EXPECT_EQ(nomes(), QStringLiteral("ABC-P-0001,ABC-P-0002,ABC-P-0003"));

    t.MostraPagina(QStringLiteral("tbFerramentasCAD"));
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(t.grab().toImage().save(QStringLiteral(KELDARA_SAIDA_TESTES "/tarvo_ferramentas_cad.png")));
}

// The point tools of "Ferramentas CAD": a vertex created and renamed at a picked point, a picked
// vertex point edited, and the blocks along a polyline turned back to its bisectors.
TEST_F(CadTarvoTeste, BotoesDePontoEditamEGiramPelaBissetriz)
{
    // Replaces the create-point dialog with a fixed answer: an M mark numbered 0001.
    struct DialogoTeste : DialogoCriaPonto {
        std::optional<EscolhaCriaPonto> escolhe(const QString& credencial, bool, const tVertExist&) override
        {
            return EscolhaCriaPonto {credencial, u'M', QStringLiteral("0001")};
        }
    } dialogo;
    // Replaces the edit dialog. It records the name of each point it is shown and returns that
    // point renamed to ABC-M-0009, so the test sees both what was opened and what was written
    // back.
    struct EditaTeste : DialogoEditaPonto {
        std::optional<tPto> edita(const tPto& p) override
        {
            mostrados << p.Nome;
            tPto novo = p;
            novo.Nome = QStringLiteral("ABC-M-0009");
            return novo;
        }
        QStringList mostrados;
    } edita;
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    // The M mark block must be in the base folder for the points created below.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(KELDARA_RAIZ "/data/VERTICE_TIPO_M.dxf"), CaminhoBase(QStringLiteral("VERTICE_TIPO_M.dxf"))));
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    t.defineDialogoCriaPonto(&dialogo);
    t.defineDialogoEditaPonto(&edita);
    const auto chama = [&t](const char* gancho, const QCborArray& argumentos) {
        t.AcadParams().Aplicacao->cliente()->chama(QStringLiteral("teste"), QString::fromLatin1(gancho), argumentos);
    };
    // Queues one picked point at (x, y, 0) for the next pick.
    const auto pick = [&](double x, double y) { chama("FilaPonto", {CborPontoCad({x, y, 0})}); };
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    const QString polilinha = doc.ModelSpace().AddLightweightPolyline({0, 0, 0, 10, 10, 10}).Handle();
    QCborArray argumentos;
    // The handle list is nested as the single argument of FilaSelecao. The same argument array is
    // queued again later for the bisector command.
    argumentos.append(QCborArray {polilinha});
    chama("FilaSelecao", argumentos);
    Controle<QPushButton>(t, "Button47")->click();
    // The blocks as drawn at the bisectors, then turned away.
    QList<std::pair<QString, double>> blocos;
    for (int i = 0; i < doc.ModelSpace().Count(); ++i)
        if (const EntidadeCad e = doc.ModelSpace().Item(i); e.ObjectName() == u"AcDbBlockReference") {
            blocos.append({e.Handle(), e.Rotation()});
            e.SetRotation(0);
        }
    ASSERT_EQ(blocos.size(), 3);

    chama("FilaSelecao", argumentos);
    // After JvXPButton16, every block must be back to its recorded rotation within 1e-9, so the
    // bisector command produces the same angles as creation did.
    Controle<QPushButton>(t, "JvXPButton16")->click();
    for (const auto& [handle, rotacao] : blocos)
        EXPECT_NEAR(doc.HandleToObject(handle).Rotation(), rotacao, 1e-9) << handle.toStdString();
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QStringLiteral("Rotacionado Blocos pela Bissetriz ..."));

    // (20,20) is away from the polyline, so the new vertex is found by its position. Only the
    // ABC-M- prefix is checked, since the number depends on which numbers earlier commands used.
    pick(20, 20);
    Controle<QPushButton>(t, "JvXPButton17")->click();
    EXPECT_TRUE(LePontoVertice(t.AcadParams(), 20, 20).Nome.startsWith(QStringLiteral("ABC-M-")));
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QStringLiteral("Criando vértices por Ponto"));
    pick(20, 20);
    Controle<QPushButton>(t, "JvXPButton18")->click();
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QStringLiteral("Renomeando vértices por Ponto"));

    // (0,10) is the polyline's second vertex, named ABC-M-0002 by the create command. The edit
    // dialog must be shown exactly that point, and its returned name must then be read back at the
    // same spot.
    pick(0, 10);
    Controle<QPushButton>(t, "JvXPButton20")->click();
    EXPECT_EQ(edita.mostrados, QStringList {QStringLiteral("ABC-M-0002")});
    EXPECT_EQ(LePontoVertice(t.AcadParams(), 0, 10).Nome, QStringLiteral("ABC-M-0009"));
    EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QStringLiteral("Editando Pontos ..."));
    EXPECT_FALSE(Controle<QWidget>(t, "pnAguardandoAutoCad")->isVisible());
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();

    t.MostraPagina(QStringLiteral("tbFerramentasCAD"));
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(t.grab().toImage().save(QStringLiteral(KELDARA_SAIDA_TESTES "/tarvo_ferramentas_pontos.png")));
}

// "Criar Área no AutoCAD" of the area register: the point picked inside the cell of two crossing
// rectangles gives the cell's polyline, drawn and taken as the area's.
TEST_F(CadTarvoTeste, CriarAreaPorPontoInternoDesenhaACelula)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    const EspacoCad ms = doc.ModelSpace();
    // Two closed rectangles that overlap in x 20..40 and y 10..20. The pick at (30,15) falls in
    // that cell, so the new area is 20 × 10 = 200.
    ms.AddLightweightPolyline({0, 0, 40, 0, 40, 20, 0, 20}).SetClosed(true);
    ms.AddLightweightPolyline({20, 10, 60, 10, 60, 30, 20, 30}).SetClosed(true);
    // The model-space count is taken beforehand so that the single new entity can be found at that
    // index.
    const int antes = ms.Count();
    const auto fila = [&t](const char* gancho, const QCborArray& argumentos = {}) {
        t.AcadParams().Aplicacao->cliente()->chama(QStringLiteral("teste"), QString::fromLatin1(gancho), argumentos);
    };

    t.MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbCapaAreas"));
    // Adding a row to the area register is what enables "Criar Área no AutoCAD".
    t.paginaAreas().findChild<QPushButton*>(QStringLiteral("btnArea_Cadastro_Adicionar"))->click();
    auto* criar = t.paginaAreas().findChild<QPushButton*>(QStringLiteral("JvXPButton6"));
    ASSERT_TRUE(criar->isEnabled());
    fila("FilaPonto", {CborPontoCad({30, 15, 0})});
    criar->click();
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    ASSERT_EQ(ms.Count(), antes + 1);
    const EntidadeCad nova = ms.Item(antes);
    // Open, through every point of the ring, the first repeated at the end.
    EXPECT_EQ(nova.Coordinates(), QVector<double>({40, 10, 40, 20, 20, 20, 20, 10, 40, 10}));
    EXPECT_FALSE(nova.Closed());
    // The handle of the new polyline is stored in the area's field, which links the area to its
    // drawing. The area field shows 200.00.
    EXPECT_EQ(t.paginaAreas().findChild<QLineEdit*>(QStringLiteral("edArea_HandlePolilinha"))->text(), nova.Handle());
    EXPECT_EQ(t.paginaAreas().findChild<QLineEdit*>(QStringLiteral("edArea_Area"))->text().trimmed(),
        QStringLiteral("200.00"));

    // Outside every figure: the box, and nothing drawn.
    fila("FilaPonto", {CborPontoCad({-50, 15, 0})});
    criar->click();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0],
        QStringLiteral("Erro!!!: Não foi possível criar uma área no local indicado. Criação de área abortada."));
    EXPECT_EQ(ms.Count(), antes + 1);
}

// The site plan from its page: the rectangle picked in the CAD gives its paper size and opens the
// panel; without a general perimeter no picture is made; a picture with its scale and corners
// goes into the project drawing with its grid and, on sheet A2, the scale text.
TEST_F(CadTarvoTeste, PlantaDeSituacaoSelecionadaEInseridaNoDesenho)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    const auto fila = [&t](const char* gancho, const QCborArray& argumentos = {}) {
        t.AcadParams().Aplicacao->cliente()->chama(QStringLiteral("teste"), QString::fromLatin1(gancho), argumentos);
    };
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("2000"));
    // The sheet group is set to index 2, the A2 sheet named in the comment above, and the scale
    // field reads 2000.
    Controle<GrupoOpcoes>(t, "edPlanta_TamanhoFolha")->defineIndice(2);
    // The situation panel stays disabled until a location has been picked.
    EXPECT_FALSE(Controle<QWidget>(t, "edPlanta_PainelSituacao")->isEnabled());

    // Upper-right (1240,2180) is queued before lower-left (1000,2000), a 240 by 180 rectangle. At
    // scale 2000 this gives TamX = 240 / 2000 = 0.12 and TamY = 180 / 2000 = 0.09. Emenor takes
    // the smaller east value, 1000.
    fila("FilaPonto", {CborPontoCad({1240, 2180, 0})});
    fila("FilaPonto", {CborPontoCad({1000, 2000, 0})});
    Controle<QPushButton>(t, "btnPlanta_LocalPlantaSituacao")->click();
    // the plain message with the program's title comes before the picks
    EXPECT_EQ(caixas,
        QStringList {QStringLiteral("Tarvo: Selecione as extensões da IMAGEM da planta de situação, canto inferior "
                                    "esquerdo e canto superior direito.")});
    EXPECT_EQ(Controle<QLineEdit>(t, "edPlanta_Local_Emenor")->text(), QStringLiteral("1000.000"));
    EXPECT_EQ(Controle<QLineEdit>(t, "edPlanta_Local_TamX")->text(), QStringLiteral("0.12000000"));
    EXPECT_EQ(Controle<QLineEdit>(t, "edPlanta_Local_TamY")->text(), QStringLiteral("0.09000000"));
    EXPECT_EQ(Controle<QComboBox>(t, "edPlanta_EspacoPlanta")->currentIndex(), 0);
    EXPECT_TRUE(Controle<QWidget>(t, "edPlanta_PainelSituacao")->isEnabled());
    EXPECT_FALSE(Controle<QWidget>(t, "pnAguardandoAutoCad2")->isVisible());

    // "Criar" with no general perimeter must stop with exactly one warning.
    caixas.clear();
    Controle<QPushButton>(t, "btnPlanta_CriaPlantaSituacao")->click();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0],
        QStringLiteral("Aviso!!!: É necessário primeiro definir o Perímetro Geral. Criação da Planta de Situação "
                       "abortado."));

    // A plain 400×300 picture saved in the project folder serves as the site-plan image.
    QImage imagem(400, 300, QImage::Format_RGB32);
    imagem.fill(QColor(190, 210, 170));
    const QString arquivo = pastaProjeto() + QStringLiteral("/Planta_Situacao.png");
    ASSERT_TRUE(imagem.save(arquivo));
    auto* insere = Controle<QPushButton>(t, "btnPlanta_InserePlantaSituacao");
    // Insert stays disabled until the file, the scale and both corner coordinates are filled in.
    EXPECT_FALSE(insere->isEnabled());
    // Picture at 1:50000 with corners E 600000 to 606000 and N 7500000 to 7504500, a span of 6000
    // by 4500.
    for (const auto& [campo, valor] :
        {std::pair {"edPlanta_ArquivoPlantaSituacao", arquivo}, {"edPlanta_EscalaPSituacao", QStringLiteral("50000")},
            {"edPlanta_E1", QStringLiteral("600000.000")}, {"edPlanta_N1", QStringLiteral("7500000.000")},
            {"edPlanta_E2", QStringLiteral("606000.000")}, {"edPlanta_N2", QStringLiteral("7504500.000")}})
        Controle<QLineEdit>(t, campo)->setText(valor);
    EXPECT_TRUE(insere->isEnabled());
    // "Editar Imagem": the picture turned in the photo editor is shown upright.
    auto* edita = Controle<QPushButton>(t, "btnPlanta_EditaImagem");
    ASSERT_TRUE(edita->isEnabled());
    // The editor opens as a modal dialog, so edita->click() blocks. This timer fires inside that
    // modal loop, turns the picture once and confirms. The ASSERT inside the lambda only leaves
    // the lambda; it does not end the test.
    QTimer::singleShot(200, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QStringLiteral("TfEditarFoto"));
        for (const char* b : {"btnGirar", "btnOK"})
            w->findChild<QPushButton*>(QString::fromLatin1(b))->click();
    });
    edita->click();
    // The picture was wider than tall (400×300). After one turn the shown pixmap must be taller
    // than wide.
    const QSize mostrada = Controle<QLabel>(t, "imPSituacao")->pixmap().size();
    EXPECT_GT(mostrada.height(), mostrada.width());
    caixas.clear();
    insere->click();
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();

    // Counts what was placed on MAPA_DE_LOCALIZACAO: one raster image, the grid polylines and the
    // label texts.
    const EspacoCad ms = DocumentoDe(*t.AcadParams().Aplicacao, desenho())->ModelSpace();
    QStringList textos;
    int imagens = 0, linhas = 0;
    for (int i = 0; i < ms.Count(); ++i) {
        const EntidadeCad e = ms.Item(i);
        if (e.Layer() != QLatin1String("MAPA_DE_LOCALIZACAO"))
            continue;
        const QString tipo = e.ObjectName();
        imagens += tipo == QLatin1String("AcDbRasterImage");
        linhas += tipo == QLatin1String("AcDbPolyline");
        if (tipo == QLatin1String("AcDbText"))
            textos << e.TextString();
    }
    EXPECT_EQ(imagens, 1);
    EXPECT_EQ(linhas, 10); // E 601000..606000, N 7501000..7504000: none on the picture's edges
    // Grid labels use dots as thousands separators, so 7504000 is written 7.504.000. The leading
    // space of the N label is part of the expected text.
    EXPECT_TRUE(textos.contains(QStringLiteral("E=603.000m")));
    EXPECT_TRUE(textos.contains(QStringLiteral(" N=7.504.000m")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ESCALA: 1/50.000")));
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    // Selecting the tree entry brings the site-plan page up for the screenshot. The saved file is
    // not asserted.
    t.SelecionaNoArvore(QStringLiteral("Planta de Situação"));
    t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/planta_situacao.png"));
}

// "Salvar Imagem" of the site plan writes through the picture writer: a name without extension
// gets a JPEG, and the field takes the file.
TEST(PaginaPlantaSituacao, SalvarImagemSemExtensaoGravaJpeg)
{
    QTemporaryDir dir;
    QWidget folha;
    // The sheet is given a layout before the page is created with the sheet as its parent, so the
    // page is destroyed along with the sheet.
    new QVBoxLayout(&folha);
    auto& pagina = *new PaginaPlantaSituacao(&folha);
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(QColor(190, 210, 170));
    ASSERT_TRUE(figura.save(dir.filePath(QStringLiteral("origem.png"))));
    pagina.MostraPlantaSituacao(dir.filePath(QStringLiteral("origem.png")));
    const QString destino = dir.filePath(QStringLiteral("planta"));
    ServicosPlanta s;
    // The save-as service is replaced so the page writes to a path with no extension instead of
    // asking the user.
    s.arquivoImagem = [&destino](const QString&) { return destino; };
    pagina.defineServicos(std::move(s));
    QStringList caixas;
    // This test has no fixture, so it sets the box answer itself and removes it right after the
    // save.
    DefineRespostaAutomatica([&caixas](TipoCaixa, const QString& titulo, const QString& texto) {
        caixas << titulo + QStringLiteral(": ") + texto;
        return IDOK;
    });
    pagina.SalvaImagem();
    DefineRespostaAutomatica(nullptr);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    QImageReader leitor(destino);
    // QImageReader detects the format from the content. "jpeg" therefore confirms that the file
    // without an extension was written as JPEG, at the original 40×30 size.
    EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
    EXPECT_EQ(leitor.size(), QSize(40, 30));
    EXPECT_EQ(folha.findChild<QLineEdit*>(QStringLiteral("edPlanta_ArquivoPlantaSituacao"))->text(), destino);
}

// The sheet on the project's drawing: "Inserir Formato Padrão Tarvo" on A1 at 1:1000 (the format
// burst into texts, the grid), the coordinate table of the current area and the north block at
// picked points; the drawing saved and read by a second DXF reader.
TEST_F(CadTarvoTeste, FolhaA1ComMalhaTabelaENorte)
{
    // Replaces the vertex-selection dialog. It always returns index 0 and a fixed date for the
    // coordinate table.
    struct SelVerticeTeste : DialogoSelVertice {
        std::optional<EscolhaSelVertice> seleciona(const tArea&) override
        {
            return EscolhaSelVertice {0, QDate(2026, 12, 14)};
        }
    } selVertice;
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    // The format catalogue, the A1 format, the north block and wmm.cof are copied into the base
    // folder. Subfolders are created first because QFile::copy does not create them.
    for (const char* arquivo : {"formatos.cfg", "formatos/TARVO/A1_GEO.dxf", "NORTE_TARVO.dxf", "wmm.cof"}) {
        QDir().mkpath(QFileInfo(CaminhoBase(QString::fromLatin1(arquivo))).path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELDARA_RAIZ "/data/") + QString::fromLatin1(arquivo),
            CaminhoBase(QString::fromLatin1(arquivo))));
    }
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    t.defineDialogoSelVertice(&selVertice);
    Controle<QLineEdit>(t, "edDados_Imovel_Nome")->setText(kNomeImovelCad);

    // The general perimeter becomes a square centred on E 500000, N 7500000 with corners 100 m
    // from the centre on each axis. Its area is 200 × 200 = 40000 and its perimeter 4 × 200 = 800.
    tArea& geral = t.projeto().AreasProjeto().first();
    const double cantos[][2] = {{499900, 7500100}, {500100, 7500100}, {500100, 7499900}, {499900, 7499900}};
    geral.Linhas.clear();
    for (int i = 0; i < 4; ++i) {
        tLinhaPlanilha l;
        // The vertices are named ABC-M-0001 to ABC-M-0004 from i + 1.
        l.Vertice = QStringLiteral("ABC-M-000%1").arg(i + 1);
        l.Este = l.EsteCalculo = QString::number(cantos[i][0]);
        l.Norte = l.NorteCalculo = QString::number(cantos[i][1]);
        l.Azimute = QStringLiteral("90.0000");
        l.Distancia = QStringLiteral("200");
        l.FatorEscala = QStringLiteral("0.99960000");
        l.Latitude = QStringLiteral("22°36'29.86230\" S");
        l.Longitude = QStringLiteral("45°00'00.00000\" W");
        geral.Linhas << l;
    }
    geral.Area = QStringLiteral("40000");
    geral.Perimetro = QStringLiteral("800");
    // Area 0 is made current, so the coordinate table lists the square.
    t.projeto().AreaAtual() = 0;
    // The format needs the confrontation complete and the title's area registered.
    tArea matricula;
    matricula.Tipo = QStringLiteral("Matrícula");
    matricula.Nome = QStringLiteral("1234");
    t.projeto().AreasProjeto() << matricula;
    Controle<QLabel>(t, "lbConfront_PerimetroCompleto")->setText(QStringLiteral("Confrontação Completa"));

    // No sheet chosen yet.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    Controle<QPushButton>(t, "Button44")->click();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0],
        QStringLiteral("Erro!!!: O tamanho da folha ainda não foi definido. Favor definir no menu \"Escala do "
                       "Desenho\"."));
    caixas.clear();
    // A1 is chosen next. A scale of 50 is then refused as smaller than 1:100 before anything is
    // drawn.
    Controle<QWidget>(t, "edPlanta_TamanhoFolha")->findChildren<QRadioButton*>().at(1)->click();
    // A scale below 1:100 is refused before anything is drawn.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("50"));
    Controle<QPushButton>(t, "JvXPButton33")->click();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("menor que 1/100"))) << caixas[0].toStdString();
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    // The entity count is taken after the refused attempt, so any growth afterwards comes from the
    // insertion.
    const int antes = doc.ModelSpace().Count();
    caixas.clear();

    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    Controle<QPushButton>(t, "Button44")->click();
    const auto fila = [&t](double e, double n) {
        t.AcadParams().Aplicacao->cliente()->chama(
            QStringLiteral("teste"), QStringLiteral("FilaPonto"), {CborPontoCad({e, n, 0})});
    };
    // A queued pick followed by Button17 places the coordinate table. A second queued pick
    // followed by JvXPButton19 places the north block.
    fila(499300, 7500250);
    Controle<QPushButton>(t, "Button17")->click();
    fila(500400, 7500200);
    Controle<QPushButton>(t, "JvXPButton19")->click();
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    // More than 200 new entities, consistent with the format being burst into texts together with
    // the grid and the table.
    EXPECT_GT(doc.ModelSpace().Count(), antes + 200);
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    for (const auto& [pagina, subpagina] :
        {std::pair {"tbPlantaAutocad", "tbFormato"}, {"tbAreas", "tbAreaCompleta"}}) {
        t.MostraPagina(QString::fromLatin1(pagina), QString::fromLatin1(subpagina));
        EXPECT_TRUE(t.grab().toImage().save(QStringLiteral(KELDARA_SAIDA_TESTES "/tarvo_folha_%1.png").arg(subpagina)));
    }

    // The drawing is saved as DXF and read back with the Python ezdxf library, which checks the
    // file independently of the CAD process.
    const QString arquivo = pastaProjeto() + QStringLiteral("/folha.dxf");
    doc.SaveAs(arquivo);
    // The script groups TEXT strings by layer in sets, so a string can only repeat across layers.
    // It prints the INSERT count, whether the grid and the area table hold the expected texts, and
    // the sorted matching strings.
    const std::optional<SaidaEzdxf> lido = LeComEzdxf(
        QStringLiteral("t = {}\n"
                       "for e in d.modelspace().query('TEXT'):\n"
                       "    t.setdefault(e.dxf.layer, set()).add(e.dxf.text)\n"
                       "print(len(d.modelspace().query('INSERT')))\n"
                       "print('E=500.000m' in t['GRID'], 'POLÍGONO: PERÍMETRO GERAL' in t['TABELA_AREA'])\n"
                       "print(sorted(x for s in t.values() for x in s if x in ('1/1000', 'FAZENDA BOA VISTA', "
                       "'45°WGr', 'ABC-M-0001')))\n"),
        arquivo);
    // When python3-ezdxf is not installed the reader returns nothing and the test is skipped
    // rather than failed.
    if (!lido)
        GTEST_SKIP() << "python3-ezdxf ausente";
    EXPECT_EQ(lido->codigo, 0) << lido->erros.toStdString();
    // The INSERT count is 0. '45°WGr' appears on two layers and 'ABC-M-0001' on three, hence the
    // repeats in the list.
    EXPECT_EQ(lido->linhas,
        (QStringList {QStringLiteral("0"), QStringLiteral("True True"),
            QStringLiteral("['1/1000', '45°WGr', '45°WGr', 'ABC-M-0001', 'ABC-M-0001', 'ABC-M-0001', 'FAZENDA BOA "
                           "VISTA']")}));
}

// The area and neighbour highlights from their pages, and the neighbour's label from the
// neighbours page: each highlight drawn once, and taken away whole.
TEST_F(CadTarvoTeste, RealcesDasPaginasELegendaDoConfrontante)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    // Builds a sheet row whose calculation and display coordinates are the same values, with three
    // decimals.
    const auto linha = [](const char* v, double e, double n) {
        tLinhaPlanilha l;
        l.Vertice = QString::fromLatin1(v);
        l.EsteCalculo = QString::number(e, 'f', 3);
        l.NorteCalculo = QString::number(n, 'f', 3);
        l.Este = l.EsteCalculo;
        l.Norte = l.NorteCalculo;
        return l;
    };
    // A 100 by 50 general perimeter and a matrícula that shares V1 and V2 but is only 20 high,
    // linked to the perimeter.
    tArea pg;
    pg.Tipo = PerimetroGeral;
    pg.Linhas = {linha("V1", 0, 0), linha("V2", 100, 0), linha("V3", 100, 50), linha("V4", 0, 50)};
    tArea m;
    m.Tipo = QStringLiteral("Matrícula");
    m.Nome = QStringLiteral("12.345");
    m.Vinculo = PerimetroGeral;
    m.Linhas = {linha("V1", 0, 0), linha("V2", 100, 0), linha("V5", 100, 20), linha("V6", 0, 20)};
    t.projeto().AreasProjeto() = {pg, m};
    // Rows 1 and 2 of the register describe the two areas. gradeLida makes the page treat the grid
    // as loaded, so row 2 stands for the matrícula.
    GradeTexto& cadastro = t.paginaAreas().grade();
    cadastro.defineLinhas(3);
    cadastro.defineTexto(1, 1, PerimetroGeral);
    cadastro.defineTexto(2, 1, m.Tipo);
    cadastro.defineTexto(2, 2, m.Nome);
    t.paginaAreas().gradeLida();
    // Collects every hatch in model space at the moment of the call.
    const auto hachuras = [&doc] {
        QList<EntidadeCad> r;
        const EspacoCad ms = doc.ModelSpace();
        for (int i = 0; i < ms.Count(); ++i)
            if (ms.Item(i).ObjectName() == u"AcDbHatch")
                r << ms.Item(i);
        return r;
    };
    // Counts the model-space entities on one layer.
    const auto naLayer = [&doc](const QString& layer) {
        int n = 0;
        const EspacoCad ms = doc.ModelSpace();
        for (int i = 0; i < ms.Count(); ++i)
            n += ms.Item(i).Layer() == layer;
        return n;
    };

    // The matrícula's hatch, in cyan, outlined by its polyline; a second press replaces it.
    t.MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbCapaAreas"));
    t.paginaAreas().selecionaLinha(2);
    auto* realcar = t.paginaAreas().findChild<QPushButton*>(QStringLiteral("btnRealcarArea"));
    ASSERT_TRUE(realcar->isEnabled());
    // Pressing twice must still leave one hatch, so the second press removes the first highlight
    // before drawing. The hatch ring follows the matrícula and repeats (0,0) at the end. AUX_AREA
    // holds two entities: the hatch and its outline.
    for (int vez = 0; vez < 2; ++vez) {
        realcar->click();
        const QList<EntidadeCad> h = hachuras();
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].Layer(), QStringLiteral("AUX_AREA"));
        EXPECT_EQ(h[0].Color(), 4);
        EXPECT_EQ(h[0].Coordinates(), QVector<double>({0, 0, 100, 0, 100, 20, 0, 20, 0, 0}));
        EXPECT_EQ(naLayer(QStringLiteral("AUX_AREA")), 2);
    }

    // The neighbour along V1..V3: one yellow run however often it is asked for.
    GradeTexto confrontantes = NovaGradeConfrontantes();
    confrontantes.defineLinhas(2);
    confrontantes.defineTexto(1, ColunaConfrontante::Seq, QStringLiteral("1"));
    confrontantes.defineTexto(1, ColunaConfrontante::Inicio, QStringLiteral("V1"));
    confrontantes.defineTexto(1, ColunaConfrontante::Fim, QStringLiteral("V3"));
    confrontantes.defineTexto(1, ColunaConfrontante::Denominacao, QStringLiteral("Sítio Vizinho"));
    confrontantes.defineTexto(1, ColunaConfrontante::NorteInicio, QStringLiteral("0.000"));
    confrontantes.defineTexto(1, ColunaConfrontante::EsteInicio, QStringLiteral("0.000"));
    t.paginaConfrontantes().defineDados(confrontantes, {tNomePropConfrontante {}});
    TfConfrontantes* lista = t.paginaConfrontantes().listaConfrontantes();
    ASSERT_NE(lista, nullptr);
    // Highlighting the same row twice leaves one entity on AUX, so repeated highlights do not
    // stack.
    lista->realca(1);
    lista->realca(1);
    EXPECT_EQ(naLayer(QStringLiteral("AUX")), 1);
    // JvXPButton15 clears the neighbour highlight. The highlight is then drawn and cleared again,
    // showing it can still be drawn after a clear.
    t.paginaConfrontantes().findChild<QPushButton*>(QStringLiteral("JvXPButton15"))->click();
    EXPECT_EQ(naLayer(QStringLiteral("AUX")), 0);
    lista->realca(1);
    EXPECT_EQ(naLayer(QStringLiteral("AUX")), 1);
    t.paginaConfrontantes().findChild<QPushButton*>(QStringLiteral("JvXPButton15"))->click();

    // Leaving nothing of the area highlight behind.
    RetiraRealceAreas(t.AcadParams());
    EXPECT_TRUE(hachuras().isEmpty());
    EXPECT_EQ(naLayer(QStringLiteral("AUX_AREA")), 0);

    // The label without a drawing scale: refused before the list is shown.
    auto* legenda = t.paginaConfrontantes().findChild<QPushButton*>(QStringLiteral("JvXPButton13"));
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QString());
    // Once events run, the timer checks whether a modal dialog is open and rejects it.
    // listaMostrada stays false when the scale check refuses the label before the list appears.
    bool listaMostrada = false;
    QTimer::singleShot(0, [&listaMostrada] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            listaMostrada = true;
            d->reject();
        }
    });
    legenda->click();
    EXPECT_FALSE(listaMostrada);
    EXPECT_EQ(
        caixas, QStringList {QStringLiteral("Erro!!: A escala do desenho ainda não foi definida. Favor definir.")});
    // Processing events here lets the pending single-shot fire now. Otherwise it could reject the
    // list dialog opened by the next label click.
    QCoreApplication::processEvents();
    caixas.clear();
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));

    // The label: the list answers with its first row, and the user drops the label where it goes
    // while Tarvo waits; the neighbour highlights go once it is placed.
    lista->realca(1);
    ASSERT_EQ(naLayer(QStringLiteral("AUX")), 1);
    // The 0 ms timer accepts the list dialog as soon as its modal loop runs. The 500 ms timer
    // queues the placement point (10,5) while the program waits for the pick.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->accept();
    });
    QTimer::singleShot(500, [&t] {
        t.AcadParams().Aplicacao->cliente()->chama(
            QStringLiteral("teste"), QStringLiteral("FilaPonto"), {CborPontoCad({10, 5, 0})});
    });
    legenda->click();
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(naLayer(QStringLiteral("AUX")), 0);
    ASSERT_EQ(naLayer(QStringLiteral("CONFRONTANTES")), 1);
    const EspacoCad ms = doc.ModelSpace();
    // The label is the last entity added: an MText on CONFRONTANTES that starts with the
    // neighbour's name and is placed at (10,5).
    const EntidadeCad texto = ms.Item(ms.Count() - 1);
    EXPECT_EQ(texto.ObjectName(), QStringLiteral("AcDbMText"));
    EXPECT_TRUE(texto.TextString().startsWith(QStringLiteral("Sítio Vizinho"))) << texto.TextString().toStdString();
    EXPECT_DOUBLE_EQ(texto.InsertionPoint().x, 10);
    EXPECT_DOUBLE_EQ(texto.InsertionPoint().y, 5);
}

// A support mark from a vertex point of the project's drawing in the CAD program: the reference
// block drawn, a croqui over a folder of tiles and an edited photo written into the delivery
// folder, and both pictures' paths kept by the project file.
TEST_F(CadTarvoTeste, MarcoDeApoioDoPontoDeVerticeComCroquiEFoto)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    // A 2×2 tile folder laid out as 1/x/y.png. Each 256-pixel tile has a different colour taken
    // from x and y.
    QTemporaryDir tiles;
    for (int x = 0; x < 2; ++x) {
        const QString pasta = tiles.filePath(QStringLiteral("1/%1").arg(x));
        QDir().mkpath(pasta);
        for (int y = 0; y < 2; ++y) {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(QColor(120 + 60 * x, 160, 100 + 60 * y));
            ASSERT_TRUE(tile.save(pasta + QStringLiteral("/%1.png").arg(y)));
        }
    }
    // The reference block is copied into the base folder before the mark is drawn.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(KELDARA_RAIZ "/data/BASE_REFERENCIA.dxf"), CaminhoBase(QStringLiteral("BASE_REFERENCIA.dxf"))));
    // Map source index 1 is chosen and pointed at the tile folder.
    Controle<GrupoOpcoes>(t, "rgConf_FonteMapa")->defineIndice(1);
    Controle<QLineEdit>(t, "edConf_PastaTilesMapa")->setText(tiles.path());
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));

    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    // A vertex point with coordinates, sigmas and an occupation date in its GNSS data is drawn,
    // then picked at its own position for SelecionaMarcoApoio.
    tPto p;
    p.Nome = QStringLiteral("ABC-M-0001");
    p.Este = 350000;
    p.Norte = 7450000;
    p.Cota = 812.5L;
    p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.01");
    p.Gnss.edita().DataOcupacao = QStringLiteral("03/25/2024 10:00:00");
    CriaPontoVertice(doc, p);
    t.AcadParams().Aplicacao->cliente()->chama(
        QStringLiteral("teste"), QStringLiteral("FilaPonto"), {CborPontoCad({350000, 7450000, 0})});
    t.comandosApoio().SelecionaMarcoApoio();
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(Controle<QLineEdit>(t, "edApoio_Nome")->text(), QStringLiteral("ABC-M-0001"));
    // The PPP box ends up ticked from the point's data, and exactly one entity lands on
    // BASE_REFERENCIA, the reference block drawn once.
    EXPECT_TRUE(Controle<QCheckBox>(t, "edApoio_PPP")->isChecked());
    int referencias = 0;
    const EspacoCad ms = doc.ModelSpace();
    for (int i = 0; i < ms.Count(); ++i)
        referencias += ms.Item(i).Layer() == QLatin1String("BASE_REFERENCIA");
    EXPECT_EQ(referencias, 1);

    // The croqui form and the photo editor answered as a user would.
    const auto responde = [](const char* janela, QStringList botoes) {
        QTimer::singleShot(200, [janela, botoes] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QString::fromLatin1(janela));
            for (const QString& b : botoes)
                w->findChild<QPushButton*>(b)->click();
        });
    };
    responde("fCriaCroqui", {QStringLiteral("btnFinaliza")});
    Controle<QPushButton>(t, "Button26")->click();
    const QString foto = pastaProjeto() + QStringLiteral("/foto_campo.jpg");
    // A 60×40 photo. After one turn the edited copy must be 40×60, and the original file keeps
    // 60×40.
    QImage retrato(60, 40, QImage::Format_RGB32);
    retrato.fill(Qt::darkYellow);
    ASSERT_TRUE(retrato.save(foto));
    Controle<QLineEdit>(t, "edApoio_Foto")->setText(foto);
    responde("TfEditarFoto", {QStringLiteral("btnGirar"), QStringLiteral("btnOK")});
    Controle<QPushButton>(t, "Button25")->click();
    Controle<QPushButton>(t, "btnApoio_Aplicar")->click();
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();

    // Both pictures are written into 1.3-Monografias_Vertices_Apoio under the literal-files
    // folder, named after the mark.
    const QString monografias = pastaProjeto() + QStringLiteral("/IMOVEL_") + kNomeImovelCad
        + QStringLiteral("/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/");
    const QString croqui = monografias + QStringLiteral("CROQUI_ABC-M-0001.jpg");
    const QString editada = monografias + QStringLiteral("FOTO_ABC-M-0001.jpg");
    EXPECT_FALSE(QImage(croqui).isNull());
    EXPECT_EQ(QImage(editada).size(), QSize(40, 60));
    EXPECT_EQ(QImage(foto).size(), QSize(60, 40));

    // Save, start a new project (which clears the croqui field), then read the file back. The
    // fields and the page's pictures must come from the project file, with the edited photo at
    // 40×60.
    t.SalvarProjeto1Click();
    const QString projeto = t.ArquivoProjeto();
    t.Novo1Click();
    EXPECT_TRUE(Controle<QLineEdit>(t, "edApoio_Croqui")->text().isEmpty());
    ASSERT_TRUE(t.LeProjeto(projeto));
    EXPECT_EQ(Controle<QLineEdit>(t, "edApoio_Croqui")->text(), croqui);
    EXPECT_EQ(Controle<QLineEdit>(t, "edApoio_Foto")->text(), editada);
    EXPECT_EQ(t.paginaMarcosApoio().foto().size(), QSize(40, 60));
    EXPECT_FALSE(t.paginaMarcosApoio().croqui().isNull());
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    t.MostraPagina(QStringLiteral("tbPontos"), QStringLiteral("tbBasesGPS"));
    t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/marcos_apoio.png"));
}

namespace
{

// Row for a perimeter vertex. Sequencia is the name without its first character, so "V3" gives
// "3". Calculation and display coordinates are the same values, with three decimals.
tLinhaPlanilha VerticeQuadrado(const char* nome, double e, double n)
{
    tLinhaPlanilha l;
    l.Sequencia = QString::fromLatin1(nome).mid(1);
    l.Vertice = QString::fromLatin1(nome);
    l.EsteCalculo = QString::number(e, 'f', 3);
    l.NorteCalculo = QString::number(n, 'f', 3);
    l.Este = l.EsteCalculo;
    l.Norte = l.NorteCalculo;
    return l;
}

} // namespace

// A square perimeter V1..V4 with a river along its east side and a fence around the other three,
// neighbours José (V1 to V3) and Maria (V3 back to V1): "Localizar Divisas e Confrontantes" gives
// every side its boundary and neighbour, the register lists both boundaries, and the project
// keeps them through a save and a read.
TEST_F(CadTarvoTeste, LocalizarDivisasEConfrontantesEmTodosOsLados)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    // A square of side 100 starting at (e, n): V1 at the south-west corner, V2 south-east, V3
    // north-east, V4 north-west. The sides in order are south, east, north and west.
    const double e = 500000, n = 7000000;
    tArea& pg = t.projeto().AreasProjeto()[0];
    pg.Tipo = PerimetroGeral;
    pg.Linhas = {VerticeQuadrado("V1", e, n), VerticeQuadrado("V2", e + 100, n),
        VerticeQuadrado("V3", e + 100, n + 100), VerticeQuadrado("V4", e, n + 100)};
    // The register's row of the general perimeter: the project writes the areas it numbers.
    t.paginaAreas().grade().defineLinha(1, {"1", PerimetroGeral});
    GradeCadastroAreaDoModelo(t.projeto()) = t.paginaAreas().grade();

    // José, from V1 to V3, covers sides 0 and 1. Maria, from V3 back to V1, covers sides 2 and 3.
    GradeTexto& vizinhos = t.paginaConfrontantes().grade();
    vizinhos.defineLinhas(3);
    vizinhos.defineLinha(1, {"1", "V1", "V3", "Sítio do José"});
    vizinhos.defineTexto(1, ColunaConfrontante::Proprietarios, QStringLiteral("José"));
    vizinhos.defineLinha(2, {"2", "V3", "V1", "Chácara da Maria"});
    vizinhos.defineTexto(2, ColunaConfrontante::Proprietarios, QStringLiteral("Maria"));

    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    const EspacoCad ms = doc.ModelSpace();
    // The river runs past both ends of the side; the fence has a vertex at every corner.
    const QString rio = ms.AddLightweightPolyline({e + 100, n - 20, e + 100, n + 130}).Handle();
    const QString cerca = ms.AddLightweightPolyline({e + 100, n + 100, e, n + 100, e, n, e + 100, n}).Handle();
    // The river is LN2 named Paraná with lado 1 and sentido 0, which the check below expects as
    // left bank and downstream. The fence is LA3 with descricaoLA3 1, and the check expects its
    // sides to be named "cerca".
    DadosDivisa dadosRio;
    dadosRio.tipo = IndiceTipo(QStringLiteral("LN2"));
    dadosRio.nome = QStringLiteral("Paraná");
    dadosRio.lado = 1;
    dadosRio.sentido = 0;
    GravaDivisaCad(t.ligacaoCad(), rio, dadosRio);
    DadosDivisa dadosCerca;
    dadosCerca.tipo = IndiceTipo(QStringLiteral("LA3"));
    dadosCerca.descricaoLA3 = 1;
    GravaDivisaCad(t.ligacaoCad(), cerca, dadosCerca);

    ASSERT_NE(t.paginaAreas().completa().findChild<QPushButton*>(QStringLiteral("JvXPButton23")), nullptr);
    t.comandosDivisas().JvXPButton23Click();
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel1")->text(),
        QStringLiteral("4 lados: 4 com divisa, 4 com confrontante, 0 sem nenhum"));

    struct Lado {
        const char* tipo;
        const char* divisa;
        const char* confrontante;
        const char* id;
    };
    // One entry per side, in order: south fence for José, east river for José, then north and west
    // fence for Maria.
    const Lado esperados[] = {{"LA3", "cerca", "José", "1"}, {"LN2", "Paraná", "José", "1"},
        {"LA3", "cerca", "Maria", "2"}, {"LA3", "cerca", "Maria", "2"}};
    // Checks all four sides. It runs once after locating and once after the reread, and quando
    // labels which of the two failed.
    const auto confere = [&](const char* quando) {
        const tLinhasPlanilha& linhas = t.projeto().AreasProjeto()[0].Linhas;
        ASSERT_EQ(linhas.size(), 4) << quando;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(linhas[i].TipoDivisa, QString::fromUtf8(esperados[i].tipo)) << quando << i;
            EXPECT_EQ(linhas[i].NomeDivisa, QString::fromUtf8(esperados[i].divisa)) << quando << i;
            EXPECT_EQ(linhas[i].Confrontante, QString::fromUtf8(esperados[i].confrontante)) << quando << i;
            EXPECT_EQ(linhas[i].IdConfrontante, QString::fromUtf8(esperados[i].id)) << quando << i;
        }
        EXPECT_EQ(linhas[1].Margem, QStringLiteral("esquerda")) << quando;
        EXPECT_EQ(linhas[1].MontanteJusante, QStringLiteral("jusante")) << quando;
        EXPECT_EQ(linhas[1].HandleDivisa, rio) << quando;
    };
    confere("localizados");

    // The register shows the drawing's boundaries.
    t.MostraPagina(QStringLiteral("tbDivisas"));
    // The boundary register has a header row plus one row each for the river and the fence.
    t.comandosDivisas().MostraDivisas();
    const GradeTexto& divisas = t.paginaDivisas().grade();
    ASSERT_EQ(divisas.linhas(), 3);
    EXPECT_EQ(divisas.texto(1, ColunaDivisa::Tipo), QStringLiteral("LN2"));
    EXPECT_EQ(divisas.texto(1, ColunaDivisa::Descricao), QStringLiteral("Limite natural por água: RIO"));
    EXPECT_EQ(divisas.texto(2, ColunaDivisa::Nome), QStringLiteral("cerca"));
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_divisas.png")));

    t.SalvarProjeto1Click();
    const QString arquivo = pastaProjeto() + u'/' + kNomeImovelCad + QStringLiteral(".prg");
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // Novo clears the project. The assertion accepts either no rows or an empty boundary type
    // before the file is read again.
    t.Novo1Click();
    ASSERT_TRUE(
        t.projeto().AreasProjeto()[0].Linhas.isEmpty() || t.projeto().AreasProjeto()[0].Linhas[0].TipoDivisa.isEmpty());
    caixas.clear();
    ASSERT_TRUE(t.LeProjeto(arquivo));
    confere("relido");
}

// Without the CAD the boundaries cannot be read: "Localizar Divisas e Confrontantes" leaves every
// side's boundary as it was instead of emptying it.
TEST_F(CadTarvoTeste, LocalizarSemCadMantemAsDivisasDosLados)
{
    TfTarvo& t = inicia();
    criaProjeto(t);
    tArea& pg = t.projeto().AreasProjeto()[0];
    pg.Tipo = PerimetroGeral;
    // Three vertices. Side 1 already holds a river boundary with handle 2A.
    pg.Linhas = {VerticeQuadrado("V1", 0, 0), VerticeQuadrado("V2", 100, 0), VerticeQuadrado("V3", 100, 100)};
    pg.Linhas[1].TipoDivisa = QStringLiteral("LN2");
    pg.Linhas[1].NomeDivisa = QStringLiteral("Paraná");
    pg.Linhas[1].HandleDivisa = QStringLiteral("2A");
    caixas.clear();
    // Locating and assigning both run without a CAD. Side 1 must keep its name and handle, and at
    // least one box must explain why.
    t.comandosDivisas().JvXPButton23Click();
    t.comandosDivisas().AtribuiDivisas(0);
    const tLinhaPlanilha& lado = t.projeto().AreasProjeto()[0].Linhas[1];
    EXPECT_EQ(lado.NomeDivisa, QStringLiteral("Paraná"));
    EXPECT_EQ(lado.HandleDivisa, QStringLiteral("2A"));
    EXPECT_FALSE(caixas.isEmpty()); // the missing CAD is told
}

// "Esconder nome do vértice" and "Mostrar nome do vértice" on the blocks the user selects: the
// name attribute is matched whatever its case, under the waiting panel's title.
TEST_F(CadTarvoTeste, NomeDoVerticeEscondidoEMostradoEmQualquerCaixa)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(KELDARA_RAIZ "/data/VERTICE_TIPO_M.dxf"), CaminhoBase(QStringLiteral("VERTICE_TIPO_M.dxf"))));
    // The fixture's block, whose tag is in lower case, is saved under the P block's name.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELDARA_FIXTURES "/app/vertice_etiqueta_minuscula.dxf"),
        CaminhoBase(QStringLiteral("VERTICE_TIPO_P.dxf"))));
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    const EspacoCad ms = DocumentoDe(*t.AcadParams().Aplicacao, desenho())->ModelSpace();
    // Two blocks inserted at scale 1 and rotation 0, at (0,0) and at (10,0).
    const QList<EntidadeCad> blocos
        = {ms.InsertBlock({0, 0, 0}, CaminhoBase(QStringLiteral("VERTICE_TIPO_M.dxf")), 1, 1, 1, 0),
            ms.InsertBlock({10, 0, 0}, CaminhoBase(QStringLiteral("VERTICE_TIPO_P.dxf")), 1, 1, 1, 0)};
    QCborArray handles;
    QStringList etiquetas;
    for (const EntidadeCad& b : blocos) {
        handles.append(b.Handle());
        etiquetas << b.GetAttributes().value(0).TagString();
    }
    ASSERT_EQ(etiquetas, QStringList({QStringLiteral("$VERTICE"), QStringLiteral("$vertice")}));
    const auto visiveis = [&blocos] {
        QList<bool> r;
        for (const EntidadeCad& b : blocos)
            r << b.GetAttributes().value(0).Visible();
        return r;
    };
    ASSERT_EQ(visiveis(), QList<bool>({true, true}));

    struct Caso {
        const char* botao;
        const char* titulo;
        bool visivel;
    };
    // Hide, then show, each time with a fresh selection of both handles. Both name attributes must
    // follow, whatever the case of their tags.
    for (const Caso& c : {Caso {"JvXPButton11", "Escondendo Nome de Bloco ...", false},
             Caso {"JvXPButton12", "Mostrando Nome de Bloco ...", true}}) {
        QCborArray argumentos;
        argumentos.append(handles);
        t.AcadParams().Aplicacao->cliente()->chama(QStringLiteral("teste"), QStringLiteral("FilaSelecao"), argumentos);
        Controle<QPushButton>(t, c.botao)->click();
        EXPECT_EQ(visiveis(), QList<bool>({c.visivel, c.visivel})) << c.botao;
        EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad")->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(Controle<QLabel>(t, "lbTextoCad2")->text(), kAguardandoSelecaoCad);
        EXPECT_FALSE(Controle<QWidget>(t, "pnAguardandoAutoCad")->isVisible());
    }
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
}

// "Realçar Todas as Áreas no AutoCAD" paints every area; leaving the cover page, for a sub-page
// or another page, and "Retirar Realçe" take every hatch away. The boundary buttons of the CAD
// tools light the boundaries and give them back colour and lineweight by layer, as leaving the
// register does.
TEST_F(CadTarvoTeste, RealcesDeTodasAsAreasEDasDivisasRetiradosAoSair)
{
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    TfTarvo& t = inicia();
    criaProjeto(t);
    ASSERT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000"));
    tArea pg;
    pg.Tipo = PerimetroGeral;
    pg.Linhas = {VerticeQuadrado("V1", 0, 0), VerticeQuadrado("V2", 100, 0), VerticeQuadrado("V3", 100, 50),
        VerticeQuadrado("V4", 0, 50)};
    tArea m;
    m.Tipo = QStringLiteral("Matrícula");
    m.Nome = QStringLiteral("12.345");
    m.Vinculo = PerimetroGeral;
    m.Linhas = {VerticeQuadrado("V1", 0, 0), VerticeQuadrado("V2", 100, 0), VerticeQuadrado("V5", 100, 20),
        VerticeQuadrado("V6", 0, 20)};
    t.projeto().AreasProjeto() = {pg, m};
    GradeTexto& cadastro = t.paginaAreas().grade();
    cadastro.defineLinhas(3);
    cadastro.defineTexto(1, 1, PerimetroGeral);
    cadastro.defineTexto(2, 1, m.Tipo);
    cadastro.defineTexto(2, 2, m.Nome);
    t.paginaAreas().gradeLida();
    const DocumentoCad doc = *DocumentoDe(*t.AcadParams().Aplicacao, desenho());
    const EspacoCad ms = doc.ModelSpace();
    // Colours of the hatches on AUX_AREA, sorted so the order of drawing does not matter.
    const auto coresHachuras = [&ms] {
        QList<int> r;
        for (int i = 0; i < ms.Count(); ++i)
            if (const EntidadeCad e = ms.Item(i); e.ObjectName() == u"AcDbHatch" && e.Layer() == u"AUX_AREA")
                r << e.Color();
        std::sort(r.begin(), r.end());
        return r;
    };
    // Shows the cover page and paints every area, expecting colours 1 and 4 for the two areas.
    const auto realcaTodas = [&] {
        t.MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbCapaAreas"));
        Controle<QPushButton>(t, "btnArea_RealcarTodas")->click();
        ASSERT_EQ(coresHachuras(), QList<int>({1, 4}));
    };

    realcaTodas();
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_capa_areas.png")));
    // Switching to a sub-page of the areas page removes all hatches.
    t.MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbAreaCompleta"));
    EXPECT_TRUE(coresHachuras().isEmpty());
    // The area page is activated and events are processed so it is drawn before the screenshot.
    t.paginaAreas().AtivaPaginaAreas(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_area_completa.png")));
    // "Desenhar Área no AutoCAD": the area shown, its polyline and label on its own layer.
    Controle<QPushButton>(t, "JvXPButton45")->click();
    QStringList naMatricula;
    for (int i = 0; i < ms.Count(); ++i)
        if (const EntidadeCad e = ms.Item(i); e.Layer() == QStringLiteral("MATRÍCULA_12.345"))
            naMatricula << e.ObjectName();
    EXPECT_EQ(naMatricula, QStringList({QStringLiteral("AcDbPolyline"), QStringLiteral("AcDbText")}));
    realcaTodas();
    // Leaving for another page removes the hatches, and so does btnTirarRealceArea, leaving
    // nothing at all on AUX_AREA.
    t.MostraPagina(QStringLiteral("tbProjeto"));
    EXPECT_TRUE(coresHachuras().isEmpty());
    realcaTodas();
    Controle<QPushButton>(t, "btnTirarRealceArea")->click();
    EXPECT_TRUE(coresHachuras().isEmpty());
    int naAuxArea = 0;
    for (int i = 0; i < ms.Count(); ++i)
        naAuxArea += ms.Item(i).Layer() == u"AUX_AREA";
    EXPECT_EQ(naAuxArea, 0);

    // A river boundary below the square, given colour 3 and lineweight 50 by hand so that
    // restoring to by-layer values shows.
    const EntidadeCad rio = ms.AddLightweightPolyline({0, -10, 100, -10});
    DadosDivisa dados;
    dados.tipo = IndiceTipo(QStringLiteral("LN2"));
    dados.nome = QStringLiteral("Paraná");
    dados.lado = 0;
    dados.sentido = 0;
    GravaDivisaCad(t.ligacaoCad(), rio.Handle(), dados);
    rio.SetColor(3);
    rio.SetLineweight(50);
    const auto estilo = [&rio] { return std::pair {rio.Color(), rio.Lineweight()}; };
    // JvXPButton8 lights the boundary to (6,100). JvXPButton9 returns it to (256,-1), the by-layer
    // state.
    Controle<QPushButton>(t, "JvXPButton8")->click();
    EXPECT_EQ(estilo(), std::pair(6, 100));
    Controle<QPushButton>(t, "JvXPButton9")->click();
    EXPECT_EQ(estilo(), std::pair(256, -1));
    // JvXPButton7 opens the register with the boundary's handle in row 1. Lighting the boundary
    // again and then leaving the register restores the by-layer pair.
    Controle<QPushButton>(t, "JvXPButton7")->click();
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbDivisas"));
    EXPECT_EQ(t.paginaDivisas().grade().texto(1, ColunaDivisa::Handle), rio.Handle());
    Controle<QPushButton>(t, "JvXPButton8")->click();
    EXPECT_EQ(estilo(), std::pair(6, 100));
    t.MostraPagina(QStringLiteral("tbProjeto"));
    EXPECT_EQ(estilo(), std::pair(256, -1));
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
}
