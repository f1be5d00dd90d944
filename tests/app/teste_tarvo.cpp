/*
 * GUI tests, built on Qt and GoogleTest, that drive the main window TfTarvo and its helper forms
 * through their visible controls, found by object name. The TarvoTeste fixture gives each test its
 * own temporary base folder through an environment variable and installs an automatic-answer hook.
 * The hook records every message box in `caixas` and answers with `resposta`, so no modal box
 * blocks a test, and tests can check both which boxes were raised and what follows from each
 * answer. `inicia` must be called before any control lookup: it builds the forms, shows the
 * window, and removes the no-CAD error that the first show raises. Tests then navigate with
 * `clica` and check settings files, sheet-scale guards, progress, the recent-files menu, docking
 * next to a simulated CAD process and layout at fixed window sizes. Stand-alone tests at the end
 * cover containers, the yes/no dialog, translation and style, and each one puts back any global
 * state it changed.
 */
#include "app/core/paginas.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/estilo_tarvo.h"
#include "app/ui/formularios_espera.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/grupo_opcoes.h"
#include "app/ui/lista_confrontantes.h"
#include "app/ui/pergunta.h"
#include "app/ui/sobre.h"
#include "app/ui/tarvo.h"
#include "app/ui/tela_erros.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/mescla_projeto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/projeto_aberto.h"
#include "registros/ui/controlador_registro.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_tabelas.h"
#include "tests/app/cad_teste.h"
#include "tests/app/tarvo_teste.h"

#include "areas/registros_area.h"
#include "cad/acoplamento_cad.h"
#include "cad/conexao_cad.h"
#include "platform/system/ui/traducao_qt.h"

#include "common/arquivo_texto.h"
#include "common/pastas.h"
#include "common/tabela_arquivo.h"
#include "common/versao.h"
#include "documents/ui/editor_documento.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{

// Caption of the box raised when no CAD answers. `inicia` strips the first one, and the docking
// test compares titles against it.
const QString kSemCad = QStringLiteral("Erro: AutoCAD não encontrado!!!");

// One recorded message box. Boxes are pushed in the order they are raised, so an index in `caixas`
// reflects call order.
struct Caixa {
    TipoCaixa tipo;
    QString titulo;
    QString texto;
};

// Each test gets a fresh base folder and socket folder. The forms exist only between `inicia` and
// TearDown, so `formularios()` and `controle()` must not be used before `inicia`.
class TarvoTeste : public ::testing::Test
{
protected:
    // The base folder must exist before the environment points at it, and the hook must be in
    // place before any form can raise a box.
    void SetUp() override
    {
        ASSERT_TRUE(m_base.isValid());
        // The tests write geo.ini, recentesgeo.txt and the .tbp tables through `base()` and expect
        // the window to read them at its first show, so the program's base folder is pointed at
        // the temporary directory here.
        qputenv("KELDARA_DIR", m_base.path().toUtf8());
        // The hook replaces every real message box. It records the box and answers with the
        // current `resposta`, which tests change to take other branches, for example IDCANCEL in
        // the close test.
        DefineRespostaAutomatica([this](TipoCaixa t, const QString& titulo, const QString& texto) {
            caixas.push_back({t, titulo, texto});
            return resposta;
        });
    }
    // The forms are destroyed first, while the hook is still installed, so any box raised during
    // their teardown is still answered without opening a real dialog.
    void TearDown() override
    {
        m_formularios.reset();
        DefineRespostaAutomatica(nullptr);
        // Unsetting the variable stops the later stand-alone tests from seeing a folder that
        // QTemporaryDir is about to remove.
        qunsetenv("KELDARA_DIR");
    }

    // Creates the forms; `antes` runs before the first show.
    TfTarvo& inicia(const std::function<void(TfTarvo&)>& antes = {})
    {
        // A second call would replace the forms, and the unique_ptr destroys the previous set.
        m_formularios = std::make_unique<FormulariosTarvo>();
        TfTarvo& t = m_formularios->tarvo();
        // `antes` runs before the resize and the first show, so it can prepare state that the
        // first show reads.
        if (antes)
            antes(t);
        // The fixed 1280 x 800 size is what the picture test expects from `grab()`.
        t.resize(1280, 800);
        // Only boxes raised by this show are inspected, so boxes recorded earlier in the test
        // cannot satisfy or break the check.
        const auto caixasAntes = caixas.size();
        t.show();
        // No CAD answers here: the first show says so before anything else (the CAD tests pin
        // the message); each test's boxes come after it.
        EXPECT_EQ(caixas.size() > caixasAntes ? caixas[caixasAntes].titulo : QString(), kSemCad);
        // Only that one box is removed, so any box that followed it keeps its place. For example,
        // [no-CAD, settings error] becomes [settings error], which PrimeiraExibicao then finds at
        // index 0.
        if (caixas.size() > caixasAntes && caixas[caixasAntes].titulo == kSemCad)
            caixas.erase(caixas.begin() + static_cast<std::ptrdiff_t>(caixasAntes));
        return t;
    }
    // Dereferences unconditionally, so it is only valid after `inicia`.
    FormulariosTarvo& formularios() { return *m_formularios; }
    // Joins a file name to the temporary base folder. For example, base("geo.ini") is the settings
    // file the window reads and writes.
    QString base(const QString& nome) const { return m_base.filePath(nome); }
    // Socket folder handed to ProcessoCad in the docking test.
    QString soquetes() const { return m_soquetes.path(); }

    // Looks a widget of type W up by object name under the main window. The name is converted as
    // Latin-1, so only ASCII names are passed here.
    template<class W> W* controle(const char* nome)
    {
        return Controle<W>(m_formularios->tarvo(), QString::fromLatin1(nome));
    }

    // Every box raised since SetUp, minus the no-CAD box that `inicia` strips. Tests clear it
    // between steps so that indexes count from the step under test.
    std::vector<Caixa> caixas;
    // Answer given by the default hook. It starts at yes and is changed per test.
    int resposta = IDYES;

private:
    // Removed with its contents when the fixture is destroyed, after TearDown has already dropped
    // the forms.
    QTemporaryDir m_base;
    PastaSoquetesTemporaria m_soquetes;
    std::unique_ptr<FormulariosTarvo> m_formularios;
};

// Acts as a tree click: it finds the node by caption, makes it current, then calls tvClick, which
// reads the current item. The ASSERT returns only from this helper, so a missing node fails the
// test while the caller keeps running.
void clica(TfTarvo& t, const QString& legenda)
{
    QTreeWidgetItem* item = t.ProcuraNoArvore(legenda);
    ASSERT_NE(item, nullptr) << legenda.toStdString();
    // The current item must be set before tvClick, or tvClick would act on the previously selected
    // node.
    Controle<QTreeWidget>(t, "tv")->setCurrentItem(item);
    t.tvClick();
}

// The CAD's main window as the CAD reports it.
class JanelaDoCad : public AplicacaoCad
{
public:
    // Copies the CAD application handle so that its window properties can be read through `le`.
    explicit JanelaDoCad(const AplicacaoCad& app)
        : AplicacaoCad(app)
    {
    }
    QRect retangulo() const
    {
        // Builds the rectangle from the WindowLeft, WindowTop, Width and Height properties, each
        // narrowed to int. The docking test compares it with the CAD rectangle from
        // GeometriaAcoplada.
        return {int(le(QStringLiteral("WindowLeft")).toInteger()), int(le(QStringLiteral("WindowTop")).toInteger()),
            int(le(QStringLiteral("Width")).toInteger()), int(le(QStringLiteral("Height")).toInteger())};
    }
};

// The text of an item of the sheet list.
QString itemFolha(TfTarvo& t, int indice)
{
    // The sheet list is a group of radio buttons. The index counts them in the order findChildren
    // returns them, which the tests take as A0, A1, A2, A3.
    const auto itens = Controle<QWidget>(t, "edPlanta_TamanhoFolha")->findChildren<QRadioButton*>();
    // An index past the end gives an empty string, so a comparison fails instead of reading out of
    // range.
    return indice < itens.size() ? itens[indice]->text() : QString();
}

} // namespace

TEST_F(TarvoTeste, PartidaMostraALegendaEDesabilitaAsPaginasDoProjeto)
{
    TfTarvo& t = inicia();
    // The title joins a fixed caption, the file version and the no-project suffix.
    EXPECT_EQ(t.windowTitle(),
        QStringLiteral("Georreferenciamento de Imóveis Rurais - Versão ") + VersaoArquivo()
            + QStringLiteral(" - Nenhum Projeto Aberto"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(VersaoArquivo()).hasMatch());
    EXPECT_TRUE(t.Inicializado());

    // `ordem` lists the forms in creation order, with the main window first. Adding or reordering
    // a form changes this list.
    EXPECT_EQ(formularios().ordem(),
        (QStringList {"TfTarvo", "TfrmSobre", "TForm3", "TfCriaPonto", "TfEditarFoto", "TfCadastrarDivisas",
            "TfConfrontantes", "TfTelaErros", "TfDecMag", "TfrmSelVertice", "TfrmEditaPonto", "TfrmXLS",
            "TfrmImportarPontos", "TfPessoas", "TfIlha", "TfrmImpTxtTabExistente", "TaLog"}));

    // Pages that need an open project start disabled.
    for (const char* p : {"pnProjeto", "tbImovel", "tbCapaDados", "tbImportarPontos", "tbEscala", "tbAreaCompleta",
             "tbPecasDesenhos", "tbCapaPecas"})
        EXPECT_FALSE(controle<QWidget>(p)->isEnabled()) << p;
    // Pages that need a defined scale, and the CAD button, also start disabled, because no scale
    // is set yet.
    for (const char* p : {"tbBasesGPS", "tbAreas", "tbPlantaAutocad", "tbPecasTecnicas", "autocad"})
        EXPECT_FALSE(controle<QWidget>(p)->isEnabled()) << p;
    // Pages and fields usable without a project, including those used to create one.
    for (const char* p : {"tbPontos", "tbTabelas", "tbConfiguracoes", "tbConfGeral", "tbFerramentasCAD",
             "edProjeto_NomeProjeto", "edProjeto_Diretorio", "cbCCI"})
        EXPECT_TRUE(controle<QWidget>(p)->isEnabled()) << p;
    // Inside the disabled project page the controls themselves were disabled.
    EXPECT_TRUE(Controle<QLineEdit>(t, "edProjeto_NomeDesenho")->testAttribute(Qt::WA_ForceDisabled));
    // WA_ForceDisabled is set only on a widget disabled on its own, so this shows the page
    // disabled each control rather than relying on the parent alone.
    EXPECT_TRUE(Controle<QPushButton>(t, "Button4")->testAttribute(Qt::WA_ForceDisabled));

    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbProjeto"));
    EXPECT_EQ(t.NoArvoreAtual(), QStringLiteral("Projeto"));
    // Apart from the stripped no-CAD box, startup raises nothing.
    EXPECT_TRUE(caixas.empty());
    // Fixed widths of the side panel and the three status-bar panels.
    EXPECT_EQ(Controle<QWidget>(t, "PainelLateral")->width(), 200);
    EXPECT_TRUE(Controle<QWidget>(t, "PainelLateral")->isAncestorOf(Controle<QProgressBar>(t, "pb1")));
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel0")->width(), 300);
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel1")->width(), 400);
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel2")->width(), 150);
    // All eight waiting panels stay hidden until a CAD operation shows one.
    for (const char* p : {"pnAguardandoAutoCad", "pnAguardandoAutoCad2", "pnAguardandoAutoCad3", "pnAguardandoAutoCad4",
             "pnAguardandoAutoCad5", "pnAguardandoAutoCad6", "pnAguardandoAutoCad7", "pnAguardandoAutoCad8"}) {
        const QWidget* painel = Controle<QWidget>(t, p);
        EXPECT_FALSE(painel->isVisible()) << p;
        // The waiting panels are red.
        EXPECT_TRUE(painel->autoFillBackground()) << p;
        EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(Qt::red)) << p;
    }
    // With no settings file, the project folder field starts at the default projects folder.
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_Diretorio")->text(), PastaProjetosPadrao());
    // Every setting of the file has its control, on this window or another form.
    EXPECT_TRUE(t.configuracoesSemControle().isEmpty()) << t.configuracoesSemControle().join(u' ').toStdString();
}

TEST_F(TarvoTeste, PrimeiraExibicaoLeAsConfiguracoesDaPastaBase)
{
    GravaLinhasArquivo(base("geo.ini"),
        {"#0013# um\x03\x02"
         "dois",
            "#0015# z", "#0030# 6", "#0051#  0", "#0052#  1", "#0062# 700"});
    TfTarvo& t = inicia();

    // The \x03\x02 pair stored in the file comes back as a line break in the memo.
    EXPECT_EQ(
        controle<QPlainTextEdit>("mConfig_TextoPadraoApoio_Localizacao")->toPlainText(), QStringLiteral("um\ndois"));
    EXPECT_EQ(controle<QSpinBox>("edConf_Decimais_Areaha_memo")->value(), 6);
    // `casasDecimais` holds the values in force, and reading the file sets them along with the
    // control.
    EXPECT_EQ(t.casasDecimais().edConf_Decimais_Areaha_memo, 6);
    // Settings are spread across forms: the import and neighbours forms take their check boxes
    // from the same file.
    EXPECT_FALSE(formularios().importarPontos()->cbNaoPadronizasemCod->isChecked());
    EXPECT_TRUE(formularios().confrontantes()->cbIncluirCpfRg->isChecked());
    EXPECT_TRUE(Controle<QCheckBox>(t, "cbMostrarSempre")->isChecked());
    EXPECT_EQ(controle<QLineEdit>("edConf_AreaDesenho_A1_larg")->text(), QStringLiteral("700"));
    // The A1 width read from the file flows at once into the A1 item of the sheet list.
    EXPECT_EQ(itemFolha(t, 1), QStringLiteral("A1 -   841 x 594 mm - Área do desenho 700 x 574 mm"));

    // The bad radio value is reported with the file and the line, and skipped.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("geo.ini")));
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("linha 2")));
    // The setting whose value was rejected keeps 0.
    EXPECT_EQ(t.configuracao().inteiro("rgConfig_BuscaRinex"), 0);
}

TEST_F(TarvoTeste, SalvarConfiguracoesGravaOsControlesDeTodosOsFormularios)
{
    TfTarvo& t = inicia();
    // The controls changed here sit on three different forms, and saving must collect all of them.
    formularios().confrontantes()->cbIncluirCpfRg->setChecked(true);
    controle<QSpinBox>("edConf_Decimais_UTM_limite")->setValue(7);
    controle<QPlainTextEdit>("mConfig_TextoPadraoApoio_Descricao")->setPlainText(QStringLiteral("a\nb\nc"));
    // Clicking JvXPButton44 writes geo.ini into the base folder.
    controle<QPushButton>("JvXPButton44")->click();

    const QStringList linhas = LeLinhasArquivo(base("geo.ini"));
    ASSERT_EQ(linhas.size(), 63); // the map-tile settings at their defaults are not written
    // The check box on the neighbours form is written in the same form that the read test uses.
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0052#  1")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0045# 7")));
    // Each memo line break is written as the \x03\x02 pair. The literals are split to keep each
    // hex escape at two digits.
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0014# a\x03\x02"
                                               "b\x03\x02"
                                               "c")));
    // The decimals in force change when the page is left, not on every edit.
    EXPECT_EQ(t.casasDecimais().edConf_Decimais_UTM_limite, 2);
}

// The settings page shows the folders and files the program uses; the file keeps the stored
// Windows forms until the user types another path, which is stored as typed (portably under the
// base folder).
TEST_F(TarvoTeste, CaminhosDasConfiguracoesMostramAsPastasUsadas)
{
    // A stored path in Windows form, written before the first show.
    GravaLinhasArquivo(base("geo.ini"), {"#0004# C:\\Keldara\\Modelos\\Monografia.docx"});
    inicia();
    auto* pasta = controle<QLineEdit>("edConf_Dir_Ini");
    // The folder field shows the default projects folder, not a stored value.
    EXPECT_EQ(pasta->text(), PastaProjetosPadrao());
    // The stored Windows path is shown resolved under the base folder, with forward slashes as the
    // next check requires.
    EXPECT_EQ(controle<QLineEdit>("edConf_ModeloMonografia")->text(), base("Modelos/Monografia.docx"));
    EXPECT_EQ(
        controle<QLineEdit>("edConf_ModeloMemorial")->text(), base("Modelos/Modelo-Memorial_descritivo_tarvo.docx"));
    for (const QLineEdit* e : {pasta, controle<QLineEdit>("edConf_ModeloMemorial")})
        EXPECT_FALSE(e->text().contains(u'\\')) << e->text().toStdString();

    // Saving untouched fields writes back the stored Windows forms: the default folder as well as
    // the stored and default model paths.
    controle<QPushButton>("JvXPButton34")->click();
    QStringList linhas = LeLinhasArquivo(base("geo.ini"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0000# C:\\Projetos_Geo")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0004# C:\\Keldara\\Modelos\\Monografia.docx")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0005# C:\\Keldara\\Modelos\\Modelo-Memorial_descritivo_tarvo.docx")));

    // Two typed paths: a plain folder, and a model file under the base folder.
    pasta->setText(QStringLiteral("/srv/projetos"));
    controle<QLineEdit>("edConf_ModeloMonografia")->setText(base("Modelos/Outra.docx"));
    controle<QPushButton>("JvXPButton34")->click();
    linhas = LeLinhasArquivo(base("geo.ini"));
    // A path outside the base folder is stored exactly as typed.
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0000# /srv/projetos")));
    // A path under the base folder is stored in the portable Windows form, with its leading part
    // in lower case as shown.
    EXPECT_TRUE(linhas.contains(QStringLiteral("#0004# c:\\keldara\\Modelos\\Outra.docx")));
}

TEST_F(TarvoTeste, RestaurarPadraoDasCasasEDasAreasDeDesenho)
{
    TfTarvo& t = inicia();
    clica(t, QStringLiteral("Casas Decimais"));
    // JvXPButton49 puts the decimals page back to its defaults, which for this field is 8, undoing
    // the 3 typed above.
    controle<QSpinBox>("edConf_Decimais_FatorEsc_memo")->setValue(3);
    controle<QPushButton>("JvXPButton49")->click();
    EXPECT_EQ(controle<QSpinBox>("edConf_Decimais_FatorEsc_memo")->value(), 8);

    // Editing the field alone leaves the value in force at 2. Moving to another page applies the
    // 9.
    controle<QSpinBox>("edConf_Decimais_dist_limite")->setValue(9);
    EXPECT_EQ(t.casasDecimais().edConf_Decimais_dist_limite, 2);
    clica(t, QStringLiteral("Texto Padrão"));
    EXPECT_EQ(t.casasDecimais().edConf_Decimais_dist_limite, 9);

    // The sheet list follows every change of the drawing areas at once.
    controle<QLineEdit>("edConf_AreaDesenho_A3_alt")->setText(QStringLiteral("1"));
    // A height of 1 typed for A3 already shows in item 3 of the sheet list.
    EXPECT_EQ(itemFolha(t, 3), QStringLiteral("A3 -   420 x 297 mm - Área do desenho 210 x 1 mm"));
    // Button7 restores the drawing-area defaults, putting A3 back to 214 and rebuilding its list
    // item.
    controle<QPushButton>("Button7")->click();
    EXPECT_EQ(controle<QLineEdit>("edConf_AreaDesenho_A3_alt")->text(), QStringLiteral("214"));
    EXPECT_EQ(itemFolha(t, 3), QStringLiteral("A3 -   420 x 297 mm - Área do desenho 210 x 214 mm"));
}

TEST_F(TarvoTeste, GuardasDeProjetoEEscalaNaNavegacao)
{
    TfTarvo& t = inicia();
    // Importing points opens without a project and without a box, but its action button stays
    // disabled on its own.
    clica(t, QStringLiteral("Importar Pontos"));
    EXPECT_EQ(t.subpaginaAtiva(QStringLiteral("tbPontos")), QStringLiteral("tbImportarPontos"));
    EXPECT_TRUE(caixas.empty());
    EXPECT_TRUE(Controle<QPushButton>(t, "JvXPButton39")->testAttribute(Qt::WA_ForceDisabled));

    // The property page needs a project, so choosing it raises a single "Aviso!!" box.
    clica(t, QStringLiteral("Imóvel"));
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Aviso!!"));
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("não existe um projeto definido")));

    caixas.clear();
    // Tables such as the professionals table open without a project and raise no box.
    clica(t, QStringLiteral("Profissionais"));
    EXPECT_TRUE(caixas.empty());

    // Giving a drawing name and enabling the scale pages prepares the scale guard. With no scale
    // yet, choosing Áreas warns once, and the page is shown but disabled.
    Controle<QLineEdit>(t, "edProjeto_NomeDesenho")->setText(QStringLiteral("Fazenda.dxf"));
    t.escala().HabilitaAbasEscala(true);
    clica(t, QStringLiteral("Áreas"));
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("escala do desenho ainda não está definida")));
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbAreas"));
    EXPECT_FALSE(t.pagina(QStringLiteral("tbAreas"))->isEnabled());

    caixas.clear();
    // With the scale 2000 in force, the point pages open silently. "Monografia de Marco" lands on
    // tbBasesGPS under tbPontos.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("2000"));
    t.escala().HabilitaAbasEscala(true);
    clica(t, QStringLiteral("Monografia de Marco"));
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(t.subpaginaAtiva(QStringLiteral("tbPontos")), QStringLiteral("tbBasesGPS"));
}

TEST_F(TarvoTeste, EscalaDoDesenhoGuardaAsPaginasESugereAEscala)
{
    TfTarvo& t = inicia();
    // Enables the project pages the way an open project would, so that only the scale guard
    // decides the rest.
    t.HabilitaPaginasProjeto(true); // as with a project open
    auto* escala = controle<QLineEdit>("edPlanta_EscalaDesenho");
    auto* calculada = controle<QLineEdit>("edPlanta_EscalaCalculada");
    const QList<QRadioButton*> folhas = controle<QWidget>("edPlanta_TamanhoFolha")->findChildren<QRadioButton*>();
    ASSERT_EQ(folhas.size(), 4);
    // every page that needs the scale and the CAD button follow it; "Pontos" stays enabled
    const auto guardados = [&](bool habilitados) {
        for (const char* p : {"tbBasesGPS", "tbAreas", "tbPlantaAutocad", "tbPecasTecnicas", "autocad"})
            EXPECT_EQ(controle<QWidget>(p)->isEnabled(), habilitados) << p;
        EXPECT_TRUE(controle<QWidget>("tbPontos")->isEnabled());
    };
    const struct {
        const char* texto;
        bool habilitadas;
    } textos[] = {{"1000", true}, {"999", false}, {"2500", true}, {"", false}, {"0", false}};
    for (const auto& c : textos) {
        escala->setText(QString::fromLatin1(c.texto));
        // SCOPED_TRACE adds the typed text to any failure inside `guardados`.
        SCOPED_TRACE(c.texto);
        guardados(c.habilitadas);
    }
    // typing keeps to whole numbers
    escala->clear();
    // Typed characters that are not digits are dropped: "1:2a5" keeps only 1, 2 and 5.
    QTest::keyClicks(escala, QStringLiteral("1:2a5"));
    EXPECT_EQ(escala->text(), QStringLiteral("125"));

    // No scale and no sheet: 999, and nothing is asked.
    escala->setText(QStringLiteral("999"));
    // With 999 in the field, the current scale reads 999. Without a sheet, no suggestion is
    // computed and no box is raised.
    EXPECT_EQ(t.escala().EscalaDesenhoAtual(), 999);
    EXPECT_TRUE(caixas.empty());
    EXPECT_TRUE(calculada->text().isEmpty());

    // A sheet chosen: the suggestion fits the general perimeter, 1900 x 1200 m, on A1.
    t.projeto().AreasProjeto()[0].Linhas = {tLinhaPlanilha(), tLinhaPlanilha(), tLinhaPlanilha()};
    const char* coordenadas[3][2] = {{"500000", "7800000"}, {"501900", "7800600"}, {"500950", "7801200"}};
    for (int i = 0; i < 3; ++i) {
        t.projeto().AreasProjeto()[0].Linhas[i].EsteCalculo = QString::fromLatin1(coordenadas[i][0]);
        t.projeto().AreasProjeto()[0].Linhas[i].NorteCalculo = QString::fromLatin1(coordenadas[i][1]);
    }
    folhas[1]->click();
    // On A1 (631 x 574 mm), 1900 / 0.631 = 3011.1 beats 1200 / 0.574 = 2090.6, and rounding gives
    // 3011.
    EXPECT_EQ(calculada->text(), QStringLiteral("3011"));
    EXPECT_TRUE(caixas.empty());
    // a drawing area changed in the settings rebuilds the list with no sheet chosen
    controle<QLineEdit>("edConf_AreaDesenho_A1_larg")->setText(QStringLiteral("632"));
    EXPECT_EQ(controle<GrupoOpcoes>("edPlanta_TamanhoFolha")->indice(), -1);
    EXPECT_TRUE(folhas[1]->text().endsWith(QStringLiteral("632 x 574 mm")));
    // The width goes back to 631 and A1 is chosen again, so the suggestion can be checked once
    // more.
    controle<QLineEdit>("edConf_AreaDesenho_A1_larg")->setText(QStringLiteral("631"));
    folhas[1]->click();
    // ...computed again while no scale is in force, which stays 999 until the user types one
    calculada->clear();
    EXPECT_EQ(t.escala().EscalaDesenhoAtual(), 999);
    EXPECT_EQ(calculada->text(), QStringLiteral("3011"));
    guardados(false);
    // Once a scale of 3000 is typed, it is in force and opens the guarded pages, and the
    // suggestion keeps its value.
    escala->setText(QStringLiteral("3000"));
    t.escala().HabilitaAbasEscala(false);
    EXPECT_EQ(t.escala().EscalaDesenhoAtual(), 3000);
    guardados(true);
    EXPECT_EQ(calculada->text(), QStringLiteral("3011"));
    // a project being read sets the sheet without computing
    calculada->clear();
    // With the loading flag set, choosing a sheet does not compute. The flag is reset at once so
    // that later clicks compute again.
    t.projeto().CarregandoProjeto = true;
    folhas[3]->click();
    t.projeto().CarregandoProjeto = false;
    EXPECT_TRUE(calculada->text().isEmpty());

    // "Selecionar extensões do desenho" always asks for the corners, under the waiting panel;
    // without a CAD it is aborted.
    auto* painel = controle<QWidget>("pnAguardandoAutoCad5");
    QStringList painelNaPergunta;
    // A temporary hook also notes each box raised while the waiting panel is visible.
    DefineRespostaAutomatica([&](TipoCaixa tipo, const QString& titulo, const QString& texto) {
        caixas.push_back({tipo, titulo, texto});
        if (painel->isVisible())
            painelNaPergunta << titulo;
        return resposta;
    });
    controle<QPushButton>("btnProjeto_Seleciona_Extensao")->click();
    // Puts back the fixture's plain recording hook.
    DefineRespostaAutomatica([this](TipoCaixa tipo, const QString& titulo, const QString& texto) {
        caixas.push_back({tipo, titulo, texto});
        return resposta;
    });
    // Only the no-CAD error appears while the panel shows. The preceding question and the abort
    // message are raised with the panel hidden.
    EXPECT_EQ(painelNaPergunta, QStringList {QStringLiteral("Erro: AutoCAD não encontrado!!!")});
    EXPECT_EQ(painel->findChild<QLabel*>()->text(), QStringLiteral("Aguardando finalizar Seleção no AutoCAD ..."));
    // Three boxes in order: the question, the no-CAD error and the abort notice. No suggestion is
    // written and the panel is hidden again.
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Escala não definida"));
    EXPECT_TRUE(caixas[0].texto.startsWith(QStringLiteral("Selecione as extensões do desenho")));
    EXPECT_EQ(caixas[1].titulo, QStringLiteral("Erro: AutoCAD não encontrado!!!"));
    EXPECT_EQ(caixas[2].texto, QStringLiteral("ABORTADA a seleção das extensões do desenho para cálculo da escala!!!"));
    EXPECT_TRUE(calculada->text().isEmpty());
    EXPECT_FALSE(controle<QWidget>("pnAguardandoAutoCad5")->isVisible());

    // No sheet chosen: the message, and the tree goes to "Projeto".
    caixas.clear();
    // Clears the sheet choice. Moving to another node first lets the check below show that the
    // error sends the tree back to "Projeto".
    controle<GrupoOpcoes>("edPlanta_TamanhoFolha")->defineIndice(-1);
    clica(t, QStringLiteral("Profissionais"));
    caixas.clear();
    // Computing with no sheet gives the sheet error only and leaves the suggestion field empty.
    t.escala().CalculaEscala(false);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Erro na definição da escala."));
    EXPECT_EQ(caixas[0].texto, QStringLiteral("O tamanho da folha ainda não foi selecionada. Por favor selecionar."));
    EXPECT_EQ(t.NoArvoreAtual(), QStringLiteral("Projeto"));
    EXPECT_TRUE(calculada->text().isEmpty());
    // Clears the area rows this test put into the project.
    t.projeto().ReiniciaAreasProjeto();
}

TEST_F(TarvoTeste, ArvoreReconstruidaVoltaAoNoLembrado)
{
    TfTarvo& t = inicia();
    clica(t, QStringLiteral("Casas Decimais"));
    // Rows 1 and 2 of the area register: a general perimeter and one plot whose fourth column
    // names its parent.
    GradeCadastroAreaDoModelo(t.projeto()).defineLinhas(3);
    GradeCadastroAreaDoModelo(t.projeto()).defineLinha(1, {"1", "Perímetro Geral", "", ""});
    GradeCadastroAreaDoModelo(t.projeto()).defineLinha(2, {"2", "Gleba", "1", "Perímetro Geral"});
    // Rebuilding the tree returns to the node that was current, "Casas Decimais", and to its page.
    t.MontaArvoreProjeto();
    EXPECT_EQ(Controle<QTreeWidget>(t, "tv")->currentItem()->text(0), QStringLiteral("Casas Decimais"));
    EXPECT_EQ(t.subpaginaAtiva(QStringLiteral("tbConfiguracoes")), QStringLiteral("tbCasasDec"));
    // The plot's caption joins its name and number, "Gleba" and "1", and the node sits under the
    // node named in its parent column.
    QTreeWidgetItem* gleba = t.ProcuraNoArvore(QStringLiteral("Gleba 1"));
    ASSERT_NE(gleba, nullptr);
    EXPECT_EQ(gleba->parent()->text(0), QStringLiteral("Perímetro Geral"));
    EXPECT_TRUE(Controle<QTreeWidget>(t, "tv")->isEnabled());
}

TEST_F(TarvoTeste, SetaNaArvoreAbreOProximoNoUmaVezSo)
{
    TfTarvo& t = inicia();
    // Key events reach the tree only when its window is active.
    QApplication::setActiveWindow(&t);
    clica(t, QStringLiteral("Projeto"));
    auto* tv = Controle<QTreeWidget>(t, "tv");
    tv->setFocus();
    caixas.clear();
    // Without a project "Dados" warns once for the one key released.
    QTest::keyClick(tv, Qt::Key_Down);
    EXPECT_EQ(tv->currentItem()->text(0), QStringLiteral("Dados"));
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbDados"));
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Aviso!!"));
}

TEST_F(TarvoTeste, EnterPassaAoProximoControleSemInserirNada)
{
    TfTarvo& t = inicia();
    QApplication::setActiveWindow(&t);
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setFocus();
    // Return in a line edit moves the focus on instead of staying in the field.
    QTest::keyClick(Controle<QLineEdit>(t, "edProjeto_NomeProjeto"), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), Controle<QLineEdit>(t, "edProjeto_NomeProjeto"));

    clica(t, QStringLiteral("Texto Padrão"));
    auto* memo = controle<QPlainTextEdit>("mConfig_TextoPadraoApoio_Acesso");
    const QString antes = memo->toPlainText();
    memo->setFocus();
    // Enter in the memo inserts no line break and also moves the focus on.
    QTest::keyClick(memo, Qt::Key_Enter);
    EXPECT_EQ(memo->toPlainText(), antes);
    EXPECT_NE(QApplication::focusWidget(), memo);
}

TEST(ContainersTarvo, HabilitadoDesceExcetoNosGruposComTag1)
{
    TTarvoTabSheet folha(QStringLiteral("tbTeste"));
    auto* edicao = new QLineEdit(&folha);
    auto* painel = new TTarvoPanel(QStringLiteral("pn"), &folha);
    auto* noPainel = new QLineEdit(painel);
    auto* simples = new QWidget(&folha);
    auto* noSimples = new QLineEdit(simples);
    auto* grupo = new TTarvoGroupBox(QStringLiteral("gbDados"), QStringLiteral("Dados"), &folha);
    // A group with Tag 1 is treated differently when its sheet is disabled.
    grupo->Tag = 1;
    auto* noGrupo = new QLineEdit(grupo);
    auto* noGrupoDesabilitado = new QLineEdit(grupo);
    // Disabled by hand before the sheet is, so enabling the sheet must not turn it back on.
    noGrupoDesabilitado->setEnabled(false);
    // A register's edit group is one of them whatever its class.
    auto* grupoRegistro = new QGroupBox(&folha);
    grupoRegistro->setObjectName(QStringLiteral("gpDadosRbmc"));
    auto* noGrupoRegistro = new QLineEdit(grupoRegistro);

    // Disabling the sheet disables each ordinary descendant on its own, marked by
    // WA_ForceDisabled. Children of the Tag 1 group and of the register group are left unmarked
    // and are off only through their group.
    folha.setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*> {edicao, painel, noPainel, simples, noSimples, grupo})
        EXPECT_TRUE(w->testAttribute(Qt::WA_ForceDisabled)) << w->metaObject()->className();
    for (QWidget* w : {noGrupo, noGrupoRegistro}) {
        EXPECT_FALSE(w->testAttribute(Qt::WA_ForceDisabled));
        EXPECT_FALSE(w->isEnabled()); // the group itself is off
    }
    // Disabled by hand while the group is off, so that state must survive re-enabling the sheet.
    noGrupoRegistro->setEnabled(false);

    // Re-enabling turns back on every widget the sheet disabled, while the two disabled by hand
    // stay off.
    folha.setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*> {edicao, painel, noPainel, simples, noSimples, grupo, noGrupo})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(noGrupoDesabilitado->isEnabled());
    EXPECT_TRUE(grupoRegistro->isEnabled());
    EXPECT_FALSE(noGrupoRegistro->isEnabled());
}

TEST(PerguntaSimNao, RespostasDoDialogo)
{
    // Without the hook, the real modal dialog runs, and PerguntaSimNao blocks in the dialog's
    // event loop.
    DefineRespostaAutomatica(nullptr);
    // Each action is queued with a zero timer, so it runs inside the dialog's event loop once the
    // dialog is the active modal widget. The ASSERT there returns only from the lambda.
    auto responde = [](const std::function<void(TfrmPergunta*)>& acao) {
        QTimer::singleShot(0, [acao] {
            auto* f = qobject_cast<TfrmPergunta*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            acao(f);
        });
    };
    responde([](TfrmPergunta* f) {
        EXPECT_TRUE(f->btnSim->isVisible() && f->btnNao->isVisible() && !f->btnOK->isVisible());
        EXPECT_TRUE(f->Image1->isVisible());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Confirmação"));
        f->btnSim->click();
    });
    // Yes returns 6. No, closing the window and Escape all return 7.
    EXPECT_EQ(PerguntaSimNao(QStringLiteral("Confirmação"), QStringLiteral("Apagar?")), 6);
    responde([](TfrmPergunta* f) { f->btnNao->click(); });
    EXPECT_EQ(PerguntaSimNao(QStringLiteral("Confirmação"), QStringLiteral("Apagar?")), 7);
    responde([](TfrmPergunta* f) { f->close(); });
    EXPECT_EQ(PerguntaSimNao(QStringLiteral("Confirmação"), QStringLiteral("Apagar?")), 7);
    responde([](TfrmPergunta* f) { QTest::keyClick(f, Qt::Key_Escape); });
    EXPECT_EQ(PerguntaSimNao(QStringLiteral("Confirmação"), QStringLiteral("Apagar?")), 7);
    responde([](TfrmPergunta* f) {
        EXPECT_TRUE(f->btnOK->isVisible() && !f->btnSim->isVisible());
        EXPECT_TRUE(f->Image2->isVisible() && !f->Image3->isVisible());
        f->btnOK->click();
    });
    // A warning shows the single OK button with Image2 rather than Image3.
    MostraAviso(QStringLiteral("AVISO!!!"), QStringLiteral("Vértices repetidos"));
}

TEST_F(TarvoTeste, ListaDeErros)
{
    TfTarvo& t = inicia();
    TfTelaErros* tela = formularios().telaErros();
    t.IniciaListaErros(QStringLiteral("Análise das Áreas"));
    // With an empty list and the second argument true, it returns false and nothing is shown.
    EXPECT_FALSE(t.MostraListaErros(false, true));
    EXPECT_FALSE(tela->isVisible());

    // With the second argument false, the window is shown anyway, with the "no errors" text and
    // the list's caption.
    EXPECT_TRUE(t.MostraListaErros(false, false));
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->mErros->toPlainText(), QStringLiteral("Nenhum erro encontrado na tabela."));
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Análise das Áreas"));
    EXPECT_EQ(tela->mErros->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(tela->mErros->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A new list empties the window left showing and gives it its caption at once.
    t.IniciaListaErros(QStringLiteral("Análise dos Vértices"));
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Análise dos Vértices"));
    EXPECT_TRUE(tela->mErros->toPlainText().isEmpty());
    EXPECT_FALSE(t.MostraListaErros(false, true));
    tela->hide();

    t.IniciaListaErros(QStringLiteral("Importação"));
    // An exact repeat is dropped, while a line differing only in case is kept, so two lines
    // remain.
    t.AdicionaErro(QStringLiteral("Ponto P1 sem método"));
    t.AdicionaErro(QStringLiteral("Ponto P1 sem método"));
    t.AdicionaErro(QStringLiteral("ponto P1 sem método"));
    // The first argument true shows the window modally. The queued lambda closes it, or
    // MostraListaErros would never return.
    QTimer::singleShot(0, [tela] {
        EXPECT_EQ(QApplication::activeModalWidget(), tela);
        tela->close();
    });
    EXPECT_TRUE(t.MostraListaErros(true, true));
    EXPECT_EQ(tela->mErros->toPlainText(), QStringLiteral("Ponto P1 sem método\nponto P1 sem método"));
}

TEST_F(TarvoTeste, ProgressoNaBarraDeStatusENoMedidor)
{
    TfTarvo& t = inicia();
    // Starting progress sets the status text, the gauge range and its text, and pushes an override
    // cursor.
    t.IniciaProgresso(0, 40, QStringLiteral("Calculando áreas..."));
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel0")->text(), QStringLiteral("Calculando áreas..."));
    EXPECT_EQ(Controle<QProgressBar>(t, "pb1")->maximum(), 40);
    EXPECT_TRUE(Controle<QProgressBar>(t, "pb1")->isTextVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    Controle<QProgressBar>(t, "pb1")->setValue(20);
    // Ending resets the text, the value and the text display, and pops the cursor. A null override
    // cursor means none is left.
    t.TerminaProgresso();
    EXPECT_TRUE(Controle<QLabel>(t, "sbGeralPainel0")->text().isEmpty());
    EXPECT_EQ(Controle<QProgressBar>(t, "pb1")->value(), 0);
    EXPECT_FALSE(Controle<QProgressBar>(t, "pb1")->isTextVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A document editor left open keeps the main gauge for the window's own work; only while it
    // generates does its wait panel take the text and the range.
    auto* editor = new TfrmEditor;
    editor->show();
    // While the editor is open but not waiting, progress still goes to the main gauge: maximum 7,
    // and value 1 after one step.
    t.IniciaProgresso(0, 7, QStringLiteral("Desenhando Tabela da Área..."));
    t.AvancaProgresso();
    EXPECT_EQ(Controle<QProgressBar>(t, "pb1")->maximum(), 7);
    EXPECT_EQ(Controle<QProgressBar>(t, "pb1")->value(), 1);
    t.TerminaProgresso();
    // Once the editor waits, the range goes to its own pb1. The main status text is still set, and
    // the main gauge keeps its 7.
    editor->IniciaEspera(QStringLiteral("Gerando memorial descritivo..."), 12);
    t.IniciaProgresso(0, 12, QStringLiteral("Gerando memorial descritivo..."));
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel0")->text(), QStringLiteral("Gerando memorial descritivo..."));
    EXPECT_EQ(Controle<QProgressBar>(t, "pb1")->maximum(), 7); // untouched
    EXPECT_EQ(editor->findChild<QProgressBar*>(QStringLiteral("pb1"))->maximum(), 12);
    t.TerminaProgresso();
    editor->TerminaEspera();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    editor->defineModificado(false);
    editor->close();
    delete editor;
}

TEST_F(TarvoTeste, MenuDeProjetosRecentes)
{
    QTemporaryDir projetos;
    const QString arquivoA = projetos.filePath(QStringLiteral("A/A.prg"));
    // The recent-files list holds a missing file, a blank line and a name containing '&'.
    GravaLinhasArquivo(base("recentesgeo.txt"), {arquivoA, "", "C:\\Projetos_Geo\\B&C\\B&C.prg"});
    TfTarvo& t = inicia();
    QList<QAction*> acoes = Controle<QMenu>(t, "Arquivo1")->actions();
    // Recent entries start at action 5. The blank line adds no action, so there are seven actions
    // in all.
    ASSERT_EQ(acoes.size(), 7);
    EXPECT_EQ(acoes[5]->text(), QStringLiteral("A.prg"));
    EXPECT_EQ(acoes[5]->toolTip(), arquivoA);
    // The '&' is doubled so that Qt shows it literally instead of taking it as a mnemonic marker.
    EXPECT_EQ(acoes[6]->text(), QStringLiteral("B&&C.prg"));

    // A project whose file is gone is reported and stays in the list.
    acoes[5]->trigger();
    EXPECT_TRUE(t.NomeProjeto().isEmpty());
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("não foi encontrado")));

    // Once the project file is written, the same menu entry opens it and takes its name and path.
    ModeloProjeto a;
    a.defineValor(kMarcaNomeProjeto, QStringLiteral("A"));
    GravaProjeto(a, arquivoA);
    acoes[5]->trigger();
    EXPECT_EQ(t.NomeProjeto(), QStringLiteral("A"));
    EXPECT_EQ(t.ArquivoProjeto(), arquivoA);

    // A newly added project goes to the top of the list, pushing A down: eight actions, with D at
    // 5 and A at 6.
    t.AdicionaRecente(base("D/D.prg"));
    acoes = Controle<QMenu>(t, "Arquivo1")->actions();
    ASSERT_EQ(acoes.size(), 8);
    EXPECT_EQ(acoes[5]->text(), QStringLiteral("D.prg"));
    EXPECT_EQ(acoes[6]->text(), QStringLiteral("A.prg"));
}

TEST_F(TarvoTeste, BotaoDaEstruturaDePastas)
{
    TfTarvo& t = inicia();
    // A name that climbs out of the projects folder is refused with one box, and no folder is
    // created outside.
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(QStringLiteral("../fora"));
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(base("Projetos"));
    t.CriaEstruturaPastas();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_FALSE(QDir(base("fora")).exists());

    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(QStringLiteral("Fazenda Boa Vista"));
    // A valid name creates the whole folder tree, ticks the done box, locks the name field and
    // enables the professional combo.
    t.CriaEstruturaPastas();
    EXPECT_TRUE(
        QDir(base("Projetos/Fazenda Boa Vista/IMOVEL_Fazenda Boa Vista/3-Arquivos_GNSS/C7/Rinex/Rover(C7)")).exists());
    EXPECT_TRUE(Controle<QCheckBox>(t, "cbProjeto_PastasCriadas")->isChecked());
    EXPECT_FALSE(Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled());
    EXPECT_TRUE(Controle<QComboBox>(t, "cbCCI")->isEnabled());
}

TEST_F(TarvoTeste, FecharPerguntaSeSalvaECancelarMantemAberto)
{
    TfTarvo& t = inicia();
    // Cancel at the save question keeps the window open. `close()` returns false after one
    // save-or-cancel question.
    resposta = IDCANCEL;
    EXPECT_FALSE(t.close());
    EXPECT_TRUE(t.isVisible());
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::PerguntaCancela);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Salvar Projeto"));

    // Yes without a name: the message, and the program closes without saving.
    caixas.clear();
    // Yes with no project name shows the naming message and then closes without saving, so no
    // recent-files list is written.
    resposta = IDYES;
    EXPECT_TRUE(t.close());
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].texto, QStringLiteral("Por favor defina um nome para o projeto."));
    EXPECT_FALSE(QFile::exists(base("recentesgeo.txt"))); // nothing was saved
}

TEST_F(TarvoTeste, PedidoDeOutraPartidaRestauraAJanela)
{
    TfTarvo& t = inicia();
    t.showMinimized();
    ASSERT_TRUE(t.isMinimized());
    // The request made when another instance starts brings the window back from minimized.
    t.TrazJanelaFrente(&t);
    EXPECT_FALSE(t.isMinimized());
    EXPECT_TRUE(t.isVisible());
}

TEST_F(TarvoTeste, SobreMostraVersaoEMemoria)
{
    inicia();
    TfrmSobre* sobre = formularios().sobre();
    sobre->show();
    EXPECT_EQ(sobre->windowTitle(), QStringLiteral("Sistema de Automação Topográfica Keldara"));
    EXPECT_EQ(sobre->lbVersao->text(), QStringLiteral("Versão ") + VersaoArquivo());
    // Memory is shown as a positive whole number of KB with no leading zero.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9]\\d* KB$")).match(sobre->lbMemoria->text()).hasMatch());
    sobre->hide();
}

TEST_F(TarvoTeste, ImagemDaJanelaPrincipal)
{
    TfTarvo& t = inicia();
    // The output folder comes from a build-time macro, and the pictures are written there.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    // Maps a named control's rectangle into window coordinates, matching positions in the grabbed
    // picture.
    const auto regiao = [&t](const char* controle) {
        QWidget* w = Controle<QWidget>(t, controle);
        return QRect(w->mapTo(&t, QPoint(0, 0)), w->size());
    };
    // Dark pixels of text in a region of the picture.
    const auto escuros = [](const QImage& imagem, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(imagem.pixel(x, y)) < 96;
        return n;
    };
    const QImage principal = t.grab().toImage();
    ASSERT_TRUE(principal.save(QStringLiteral(KELDARA_SAIDA_TESTES "/tarvo_principal.png")));
    EXPECT_EQ(principal.size(), QSize(1280, 800));
    EXPECT_GT(escuros(principal, regiao("tv")), 200); // the tree's captions are drawn
    const QRect paginas = regiao("PaginaPrincipal");
    // Starts with the first page's picture. Each later node must add a picture unlike every
    // earlier one, showing that its page replaced the previous one.
    QList<QImage> vistas {principal.copy(paginas)};
    for (const char* no : {"Estações RBMC", "Pessoas", "Configurações", "Casas Decimais", "Memorial Descritivo"}) {
        clica(t, QString::fromUtf8(no));
        const QImage imagem = t.grab().toImage();
        ASSERT_TRUE(
            imagem.save(QStringLiteral(KELDARA_SAIDA_TESTES "/tarvo_%1.png").arg(t.subpaginaAtiva(t.paginaAtiva()))));
        // each page draws its own controls and captions in the page area
        const QImage pagina = imagem.copy(paginas);
        EXPECT_GT(escuros(imagem, paginas), 200) << no;
        EXPECT_FALSE(vistas.contains(pagina)) << no;
        vistas << pagina;
    }
}

TEST_F(TarvoTeste, MostrarAutoCadAcopladoEFecharSoDesacopla)
{
    TfTarvo& t = inicia();
    clica(t, QStringLiteral("Estações RBMC"));
    auto* autocad = Controle<QToolButton>(t, "autocad");
    // The CAD button needs a defined scale before it can be used.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("1000")); // the button needs it
    auto* lateral = Controle<QWidget>(t, "PainelLateral");
    auto* medidor = Controle<QProgressBar>(t, "pb1");

    // Without the CAD nothing changes; the connection says why.
    autocad->click();
    EXPECT_FALSE(autocad->isChecked());
    EXPECT_TRUE(lateral->isVisible());
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, kSemCad);
    caixas.clear();

    // Starts a simulated CAD on the fixture's socket folder. It must be ready before the button
    // can connect.
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    autocad->click();
    EXPECT_TRUE(autocad->isChecked());
    // The window really takes the docked place, 320 pixels wide, with the CAD beside it.
    QApplication::processEvents();
    // The docked layout, computed from the screen, gives both the form's rectangle and the CAD
    // window's rectangle.
    const GeometriaAcoplamento acoplada
        = GeometriaAcoplada(t.screen()->availableGeometry(), t.screen()->geometry().width());
    EXPECT_EQ(t.size(), acoplada.formulario.size());
    EXPECT_LE(t.minimumSizeHint().width(), LarguraAcoplado);
    // The CAD tools show whole in the narrow column.
    auto* rolagem = Controle<QScrollArea>(t, "rolagem_PaginaFerramentasCad");
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible());
    // A caption longer than the column wraps but reads as it is.
    auto* paralelas = Controle<QPushButton>(t, "JvXPButton36");
    EXPECT_EQ(paralelas->text(), QStringLiteral("Copiar atributos de vértices de polilinhas paralelas"));
    EXPECT_LE(paralelas->width(), Controle<QWidget>(t, "PainelCAD")->width());
    EXPECT_TRUE(t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/tarvo_acoplado.png")));
    ASSERT_TRUE(t.AcadParams().Aplicacao.has_value());
    // The CAD main window was moved to its docked rectangle, read back through the application
    // handle.
    EXPECT_EQ(JanelaDoCad(*t.AcadParams().Aplicacao).retangulo(), acoplada.cad);
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbFerramentasCAD"));
    // Docked, the side panel hides, the gauge moves into the CAD panel, and opening a project, the
    // button as well as the File menu, is disabled.
    EXPECT_FALSE(lateral->isVisible());
    EXPECT_TRUE(Controle<QWidget>(t, "PainelCAD")->isAncestorOf(medidor));
    EXPECT_FALSE(Controle<QToolButton>(t, "btAbrirProjeto")->isEnabled());
    EXPECT_FALSE(Controle<QMenu>(t, "Arquivo1")->menuAction()->isEnabled());

    // Docked, the button stays usable to undock even when the scale is gone.
    Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->setText(QStringLiteral("999"));
    EXPECT_TRUE(autocad->isEnabled());
    // Closing while docked only undocks.
    EXPECT_FALSE(t.close());
    EXPECT_TRUE(caixas.empty());
    EXPECT_FALSE(autocad->isChecked());
    EXPECT_TRUE(lateral->isVisible());
    EXPECT_TRUE(lateral->isAncestorOf(medidor));
    EXPECT_EQ(t.subpaginaAtiva(QStringLiteral("tbTabelas")), QStringLiteral("tbTabelaRBMC"));
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbTabelas"));
}

TEST_F(TarvoTeste, TabelasDaPastaBaseCarregamNaPrimeiraExibicao)
{
    {
        // Builds a professionals table file from the page's own grid, so the saved columns match
        // what the window reads. The page is destroyed at the end of the block, before the window
        // exists.
        std::unique_ptr<PaginaRegistro> modelo(CriaPaginaProfissionais({}));
        GradeTexto profissionais = modelo->grade();
        profissionais.defineTexto(1, 0, QStringLiteral("1"));
        profissionais.defineTexto(1, 1, QStringLiteral("ABC"));
        SalvaTabela(profissionais, base("TabelaProfissionaisGeorreferenciamento.tbp"));
    }
    // A stations table with bad content, which must be reported without stopping the other tables
    // from loading.
    GravaLinhasArquivo(base("TabelaRBMCGeorreferenciamento.tbp"), {"#0150# x", "#0160# "});
    TfTarvo& t = inicia();
    EXPECT_EQ(t.paginaProfissionais().grade().texto(1, 1), QStringLiteral("ABC"));
    // The professional combo is filled from the loaded table and shows its single name.
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->count(), 1);
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("ABC"));
    // The bad station table is reported with its file and line; the others still loaded.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("TabelaRBMCGeorreferenciamento.tbp")));
    // The stations page lies inside the tbTabelaRBMC sheet.
    EXPECT_TRUE(t.pagina(QStringLiteral("tbTabelaRBMC"))->isAncestorOf(&t.paginaEstacoesRbmc()));
}

TEST_F(TarvoTeste, EdicaoNaoAplicadaSeguraAPagina)
{
    TfTarvo& t = inicia();
    QApplication::setActiveWindow(&t);
    clica(t, QStringLiteral("Pessoas"));
    const QString pagina = t.subpaginaAtiva(t.paginaAtiva());
    // Adding a person puts the register into editing, with the name field focused below.
    t.paginaPessoas().findChild<QAbstractButton*>(QStringLiteral("btnTabPessoas_Adicionar"))->click();
    QWidget* nome = t.paginaPessoas().campo(QStringLiteral("edTabPessoas_Nome"));
    nome->setFocus();
    QStringList perguntas;
    // This hook answers every question with 7, which the test's own note gives as no.
    DefineRespostaAutomatica([&](TipoCaixa, const QString& titulo, const QString&) {
        perguntas << titulo;
        return 7; // "Não"
    });
    // Focus moves to the tree first, as it would on a real click.
    Controle<QTreeWidget>(t, "tv")->setFocus(); // the user clicks the tree
    clica(t, QStringLiteral("Equipamentos"));
    DefineRespostaAutomatica({});
    // Answering no to the single question keeps the page and the edit in progress.
    EXPECT_EQ(perguntas, QStringList({QString::fromUtf8("Sair sem aplicar Alterações")}));
    EXPECT_EQ(t.subpaginaAtiva(t.paginaAtiva()), pagina);
    EXPECT_TRUE(t.paginaPessoas().registro().emEdicao());
}

TEST_F(TarvoTeste, SalvarConfiguracoesAvisaNaBarraDeStatus)
{
    TfTarvo& t = inicia();
    // Saving settings also reports the result in the first status panel.
    controle<QPushButton>("JvXPButton34")->click();
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel0")->text(), QStringLiteral("Configurações salvas"));
}

TEST_F(TarvoTeste, SimNaGuardaMostraAPaginaDoNoEscolhido)
{
    TfTarvo& t = inicia();
    QApplication::setActiveWindow(&t);
    clica(t, QStringLiteral("Pessoas"));
    t.paginaPessoas().findChild<QAbstractButton*>(QStringLiteral("btnTabPessoas_Adicionar"))->click();
    t.paginaPessoas().campo(QStringLiteral("edTabPessoas_Nome"))->setFocus();
    resposta = IDYES;
    auto* tv = Controle<QTreeWidget>(t, "tv");
    QTreeWidgetItem* equipamentos = t.ProcuraNoArvore(QStringLiteral("Equipamentos"));
    ASSERT_NE(equipamentos, nullptr);
    // The question box shown while the tree takes the focus keeps the button's release: only
    // the press reaches the tree.
    QTest::mousePress(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(equipamentos).center());
    // Waiting lets the queued focus change and the question run.
    QTest::qWait(20);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Sair sem aplicar Alterações"));
    // Yes drops the edit and shows the chosen node's page.
    EXPECT_EQ(tv->currentItem(), equipamentos);
    EXPECT_EQ(t.subpaginaAtiva(t.paginaAtiva()), QStringLiteral("tbTabelaEquipto"));
    EXPECT_FALSE(t.paginaPessoas().registro().emEdicao());
    // The release is sent last to leave the mouse state balanced.
    QTest::mouseRelease(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(equipamentos).center());
}

TEST_F(TarvoTeste, MenuFerramentasAbreADeclinacaoMagnetica)
{
    TfTarvo& t = inicia();
    QAction* acao = nullptr;
    // Searches the menu bar for the Ferramentas menu and, within it, the magnetic declination
    // action.
    for (QAction* menu : t.menuBar()->actions())
        if (menu->text() == QStringLiteral("Ferramentas") && menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == QStringLiteral("Declinação Magnética"))
                    acao = a;
    ASSERT_NE(acao, nullptr);
    acao->trigger();
    QWidget* decMag = nullptr;
    // The declination form is a top-level window, found by its class name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TfDecMag"))
            decMag = w;
    ASSERT_NE(decMag, nullptr);
    EXPECT_TRUE(decMag->isVisible());
    decMag->close();
}

TEST_F(TarvoTeste, NoDeAreaEscolheAAreaAtual)
{
    TfTarvo& t = inicia();
    GradeCadastroAreaDoModelo(t.projeto()).defineLinhas(4);
    GradeCadastroAreaDoModelo(t.projeto()).defineLinha(1, {"1", "Perímetro Geral", "", ""});
    GradeCadastroAreaDoModelo(t.projeto()).defineLinha(2, {"2", "Gleba", "1", "Perímetro Geral"});
    GradeCadastroAreaDoModelo(t.projeto()).defineLinha(3, {"3", "Gleba", "2", "Perímetro Geral"});
    // Three project areas, so each area node can select an index in range.
    t.projeto().AreasProjeto().resize(3);
    t.MontaArvoreProjeto();
    // Choosing an area node sets the current area: the plot numbered 2 gives 2, plot 1 gives 1 and
    // the general perimeter gives 0.
    clica(t, QStringLiteral("Gleba 2"));
    EXPECT_EQ(t.projeto().AreaAtual(), 2);
    clica(t, QStringLiteral("Gleba 1"));
    EXPECT_EQ(t.projeto().AreaAtual(), 1);
    clica(t, QStringLiteral("Perímetro Geral"));
    EXPECT_EQ(t.projeto().AreaAtual(), 0);
    t.projeto().ReiniciaAreasProjeto();
}

TEST_F(TarvoTeste, RotulosCodigoOrigemEVerticeReaplicamOLeiauteDoBotaoCad)
{
    TfTarvo& t = inicia();
    // The drawing name of a project, so that the pages open without the warning.
    controle<QLineEdit>("edProjeto_NomeDesenho")->setText(QStringLiteral("faz.dxf"));
    t.HabilitaPaginasProjeto(true);
    // Expected form rectangle when the window is not docked, derived from the screen.
    const QRect liberada
        = GeometriaLiberada(t.screen()->availableGeometry(), t.screen()->geometry().width()).formulario;
    struct Caso {
        const char* no;
        const char* subpagina;
        const char* pagina; // the register page holding the label
        const char* campo;
    };
    const Caso casos[] = {
        {"Vértices Existentes", "tbTabelaVertices", "sgVerticesUtilizados_pagina", "edTabJaUtil_Codigo"},
        {"Vértices Existentes", "tbTabelaVertices", "sgVerticesUtilizados_pagina", "edTabJaUtil_Obra"},
        {"Tabela de Acurácia", "tbTabelaAcuracia", "sgAcuracia_pagina", "edAcuracia_Vertice"},
    };
    for (const Caso& c : casos) {
        clica(t, QString::fromUtf8(c.no));
        auto* pagina = Controle<PaginaRegistro>(t, QString::fromLatin1(c.pagina));
        // The label answers while its edit group is open.
        pagina->grupo()->setEnabled(true);
        // The window is moved away first, so that the check proves the label click moved it back.
        t.setGeometry(60, 70, 1200, 700);
        QLabel* rotulo = pagina->rotulo(QString::fromLatin1(c.campo));
        ASSERT_NE(rotulo, nullptr) << c.campo;
        // Clicking one of these labels reapplies the undocked layout: the top-left and height
        // match the free layout, and the page stays the same.
        QTest::mouseClick(rotulo, Qt::LeftButton);
        EXPECT_EQ(t.geometry().topLeft(), liberada.topLeft()) << c.campo;
        EXPECT_EQ(t.geometry().height(), liberada.height()) << c.campo;
        EXPECT_EQ(t.subpaginaAtiva(t.paginaAtiva()), QString::fromLatin1(c.subpagina));
    }
    // GoogleTest evaluates the streamed message only on failure, so `front()` is reached only when
    // `caixas` is not empty.
    EXPECT_TRUE(caixas.empty()) << caixas.front().texto.toStdString();
}

TEST_F(TarvoTeste, RecusasDosCadastrosComOTituloDeCadaUm)
{
    TfTarvo& t = inicia();
    struct Caso {
        const char* no;
        const char* pagina;
        const char* campo; // a field typed before "Aplicar"
        const char* valor;
        TipoCaixa tipo;
        const char* titulo;
        const char* texto;
    };
    const Caso casos[] = {
        {"Profissionais", "sgProfissionais_pagina", "edTabProf_Cod", "AB", TipoCaixa::Mensagem, "Erro!!!",
            "O código de credenciamento não está correto. Registro não atualizado"},
        {"Vértices Existentes", "sgVerticesUtilizados_pagina", "edTabJaUtil_UTM_N", "7000000", TipoCaixa::Mensagem,
            "Erro!!!", "Todos os campos devem estar preenchidos. Registro não atualizado"},
        {"Proprietários", "sgProprietarios_pagina", "edDados_Proprietario_Nome", "Maria", TipoCaixa::MensagemSistema,
            "Tarvo", "É necessário indicar o tipo de pessoa para aceitar dados do proprietário. Alteração abortada. "},
    };
    for (const Caso& c : casos) {
        clica(t, QString::fromUtf8(c.no));
        caixas.clear();
        auto* pagina = Controle<PaginaRegistro>(t, c.pagina);
        // Adds a record, fills one field and applies. Each case is refused, raises one box and
        // leaves the record in editing.
        pagina->controlador().adicionar();
        qobject_cast<QLineEdit*>(pagina->campo(QString::fromLatin1(c.campo)))->setText(QString::fromUtf8(c.valor));
        pagina->controlador().aplicar();
        ASSERT_EQ(caixas.size(), 1u) << c.no;
        // The box kind and caption differ by register: two plain error messages and one system
        // message.
        EXPECT_EQ(caixas[0].tipo, c.tipo) << c.no;
        EXPECT_EQ(caixas[0].titulo, QString::fromUtf8(c.titulo)) << c.no;
        EXPECT_EQ(caixas[0].texto, QString::fromUtf8(c.texto)) << c.no;
        EXPECT_TRUE(pagina->registro().emEdicao()) << c.no;
    }
}

TEST_F(TarvoTeste, PaineisDeEdicaoCabemNaJanelaDe1366x768)
{
    TfTarvo& t = inicia();
    t.resize(1366, 768);
    for (const char* no :
        {"Pessoas", "Proprietários", "Profissionais", "Estações RBMC", "Equipamentos", "Vértices Existentes"}) {
        clica(t, QString::fromUtf8(no));
        caixas.clear();
        QApplication::processEvents();
        auto* pagina = t.pagina(t.subpaginaAtiva(t.paginaAtiva()))->findChild<PaginaRegistro*>();
        ASSERT_NE(pagina, nullptr) << no;
        // The edit group is the scroll area's widget, and its parent is the viewport it scrolls
        // in.
        QWidget* vista = pagina->grupo()->parentWidget(); // the scroll area's viewport
        for (QWidget* w : pagina->grupo()->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(pagina->grupo()) || w->isWindow())
                continue;
            const QRect r(w->mapTo(vista, QPoint()), w->size());
            // Each visible control must start inside the viewport and end before its right edge.
            // The bottom is not checked, because vertical scrolling is allowed here.
            EXPECT_TRUE(vista->rect().contains(r.topLeft()) && r.right() < vista->width())
                << no << ": " << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
}

// A 1366 x 768 screen less a taskbar leaves 1366 x 728 to the window: every page shows there
// whole, without widening or lengthening the window. The pictures go to the build folder.
TEST_F(TarvoTeste, CadaPaginaCabeNaJanelaDe1366x728)
{
    TfTarvo& t = inicia();
    const QSize tela(1366, 728);
    // The window can shrink to the 1366 x 728 target, so the resize below keeps that size.
    EXPECT_LE(t.minimumSizeHint().width(), tela.width());
    EXPECT_LE(t.minimumSizeHint().height(), tela.height());
    t.resize(tela);
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES "/1366x728"));
    for (const Pagina& p : TabelaPaginas()) {
        // Top-level pages that have sub-pages are skipped. Their content is covered by visiting
        // each sub-page.
        if (!*p.pai && *p.controle)
            continue; // shown through its sub-pages
        const QString nome = QString::fromLatin1(p.nome);
        // A sub-page is shown through its parent page, and a top-level page by name alone.
        if (*p.pai)
            t.MostraPagina(QString::fromLatin1(p.pai), nome);
        else
            t.MostraPagina(nome);
        caixas.clear();
        QApplication::processEvents();
        // No page may grow the window beyond the target size.
        EXPECT_EQ(t.size(), tela) << p.nome;
        const QImage imagem = t.grab().toImage();
        EXPECT_TRUE(imagem.save(QStringLiteral(KELDARA_SAIDA_TESTES "/1366x728/%1.png").arg(nome)));
        // Every control of the page lies inside the page area (or inside a scrolled view), and
        // the page itself shows whole, without scrolling.
        QWidget* area = Controle<QWidget>(t, "PaginaPrincipal");
        QWidget* folha = t.pagina(nome);
        // The page's own rolagem_ scroll areas must show no scroll bars, so that each page fits
        // whole.
        for (const QScrollArea* r : folha->findChildren<QScrollArea*>()) {
            if (!r->objectName().startsWith(u"rolagem_") || !r->isVisible())
                continue;
            EXPECT_FALSE(r->verticalScrollBar()->isVisible()) << p.nome;
            EXPECT_FALSE(r->horizontalScrollBar()->isVisible()) << p.nome;
        }
        for (QWidget* w : folha->findChildren<QWidget*>()) {
            // Hidden widgets, separate windows and the waiting panels are skipped.
            if (!w->isVisible() || w->isWindow() || w->objectName().startsWith(u"pnAguardandoAutoCad"))
                continue;
            bool rolado = false;
            // Walks up to the page: a control inside any scroll view is exempt from the area
            // check.
            for (QWidget* a = w->parentWidget(); a && a != folha && !rolado; a = a->parentWidget())
                rolado = qobject_cast<QAbstractScrollArea*>(a) != nullptr;
            if (rolado)
                continue;
            const QRect r(w->mapTo(area, QPoint()), w->size());
            EXPECT_TRUE(area->rect().contains(r))
                << p.nome << ": " << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
}

TEST(TraducaoQt, DialogosDoQtEmPortugues)
{
    // Installs the Qt translations into the application object.
    ASSERT_TRUE(InstalaTraducaoQt(*QCoreApplication::instance()));
    {
        QDialogButtonBox botoes(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        // The '&' mnemonic markers are removed before the captions are compared.
        EXPECT_EQ(botoes.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
        EXPECT_EQ(botoes.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Não"));
        EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
    }
    // The other tests see Qt as it was.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The program's style reads the bars' overflow icons late, and they look as the platform's own.
TEST(EstiloTarvo, IconesAdiadosIguaisAosDoEstilo)
{
    const QString nome = QApplication::style()->name();
    // A separate plain style of the same name serves as the reference for the expected icons.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(nome));
    InstalaEstiloTarvo();
    for (const QStyle::StandardPixmap icone : {QStyle::SP_ToolBarHorizontalExtensionButton,
             QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOpenButton}) {
        const QIcon proprio = QApplication::style()->standardIcon(icone);
        ASSERT_FALSE(proprio.isNull()) << icone;
        // Both sizes must match the reference style pixel for pixel.
        for (const int lado : {16, 32})
            EXPECT_EQ(proprio.pixmap(lado).toImage(), base->standardIcon(icone).pixmap(lado).toImage()) << icone;
    }
    // A new toolbar creates its extension button at construction, which shows that the deferred
    // icon is found by then.
    QToolBar barra;
    auto* extensao = barra.findChild<QToolButton*>();
    ASSERT_NE(extensao, nullptr);
    EXPECT_EQ(extensao->icon().pixmap(16).toImage(),
        base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
    // QApplication takes ownership of the new plain style.
    QApplication::setStyle(QStyleFactory::create(nome)); // the other tests keep the plain style
}
