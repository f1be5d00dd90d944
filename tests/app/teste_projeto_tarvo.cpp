// The project lifecycle in the main window: the form bound to the project file.
#include "app/core/legenda_tarvo.h"
#include "app/core/paginas.h"
#include "app/ui/comandos_marcos_apoio.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/ligacao_projeto.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pagina_planta_situacao.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "projeto/projeto_aberto.h"
#include "registros/ui/controlador_registro.h"
#include "registros/ui/pagina_registro.h"

#include "tests/app/cad_teste.h"
#include "tests/app/tarvo_teste.h"
#include <QCheckBox>

#include "app/core/recentes.h"
#include "areas/campos_area.h"
#include "common/tabela_arquivo.h"
#include "common/versao.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"
#include "tests/pasta_base_teste.h"

#include "common/pastas.h"
#include "tests/arquivos_teste.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

// The project name for every test: the project file lives at pasta/kNome/kNome.prg and the drawing
// at pasta/kNome/kNome.dxf, both derived from this.
const QString kNome = QStringLiteral("Fazenda Teste");
// Title of the box the window raises on its first show when no CAD answers; inicia() expects it
// and removes it so each test counts only its own boxes.
const QString kTituloSemCad = QStringLiteral("Erro: AutoCAD não encontrado!!!");

// The professionals table of the base folder with these rows (number, code, name and on).
void GravaProfissionais(const std::vector<QStringList>& linhas)
{
    GradeTexto profissionais(14, 2);
    // Row 0 stays as the table's header, so n professionals need n + 1 rows and row i + 1 takes
    // entry i; with two professionals the grid has 3 rows.
    profissionais.defineLinhas(static_cast<int>(linhas.size()) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i)
        profissionais.defineLinha(static_cast<int>(i) + 1, linhas[i]);
    // The tests call this before inicia(), because at start the window fills the credential-code
    // list from this table.
    SalvaTabela(profissionais, CaminhoBase(QStringLiteral("TabelaProfissionaisGeorreferenciamento.tbp")));
}

// A value each control can show as it is.
QString valorValido(const CampoEscalar& c, const QString& pasta, const QString& imagem)
{
    // Tags whose control takes only certain text (a list entry or a masked pattern) get a value
    // that control keeps as it is; any other tag falls through to a value picked by the field
    // type.
    switch (c.marca) {
    case 0:
        return kNome;
    case 1:
        return pasta;
    case 2:
        // The same path the form builds from the folder and name when a project is created (see
        // CriarProjetoSemCadGravaPastasEAvisa), so the control keeps it unchanged.
        return pasta + u'/' + kNome + u'/' + kNome + QStringLiteral(".dxf");
    case 3:
        return QStringLiteral("45° W");
    case 4:
        return QStringLiteral("SIRGAS2000");
    case 7:
        return QStringLiteral("2");
    case 12:
        return QStringLiteral("SP");
    case 16:
        return QStringLiteral("123.456.789.012-3");
    case 20:
        return QStringLiteral("PESSOA FISICA");
    case 27:
        return QStringLiteral("Casado(a) em regime de comunhão/separação de bens");
    case 33:
        return QStringLiteral("MG");
    case 52:
        return QStringLiteral("1");
    case 54:
        return QStringLiteral("ACRE - SR-14");
    case 57:
        return QStringLiteral("123.456.789-01");
    case 62:
        return QStringLiteral("RJ");
    case 63:
        return QStringLiteral("12.345-678");
    case 68:
        return QStringLiteral("XYZ");
    case 76:
        // The 40×30 picture SetUp saves, so the site-plan panel has a real image to show after
        // reading.
        return imagem;
    }
    switch (c.tipo) {
    case TipoCampo::Booleano:
        return QStringLiteral("1");
    case TipoCampo::TextoMultilinha:
        // A CRLF inside the value checks that a line break survives the control and the file.
        return QStringLiteral("Pela BR-158,\r\nentão à direita");
    case TipoCampo::Data:
        // The day runs from 10 to 27, always a valid March date; tag 91 gives 91 % 18 = 1, so
        // "11/03/2024".
        return QStringLiteral("%1/03/2024").arg(10 + c.marca % 18);
    default:
        // The tag number keeps every field distinct, and the accented letters make the round trip
        // cover non-ASCII text.
        return QStringLiteral("Valor %1 ção").arg(c.marca);
    }
}

// Every scalar, every grid with rows (a cell with a line break), three areas with vertex rows,
// owners with a spouse, the neighbours' owners.
ModeloProjeto ModeloPreenchido(const QString& pasta, const QString& imagem)
{
    // The model every round-trip test compares with: written by GravaProjeto, read into the form,
    // then checked field by field or byte by byte.
    ModeloProjeto m;
    for (const CampoEscalar& c : CamposEscalares())
        m.defineValor(c.marca, valorValido(c, pasta, imagem));
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto()) {
        GradeTexto& g = m.grade(s.marca);
        // Row 0 is left as the grid's header; rows 1 to 3 hold the row number in column 0 and "r.c
        // é" in the other columns.
        g.defineLinhas(4);
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < s.colunas; ++c)
                g.defineTexto(r, c, c == 0 ? QString::number(r) : QStringLiteral("%1.%2 é").arg(r).arg(c));
        // Row 2's last cell carries a CRLF, so the grid section must keep a line break inside one
        // cell.
        g.defineTexto(2, s.colunas - 1, QStringLiteral("primeira\r\nsegunda"));
    }
    GradeTexto& donos = m.grade(kSecaoProprietarios);
    // Header plus two owners, 22 columns each: a person with a spouse in row 1 (the row the
    // owners' edit group shows) and a company in row 2 (the row
    // NoProprietariosMostraOPrimeiroProprietario selects).
    donos.defineLinhas(3);
    donos.defineLinha(1,
        {"1", "0", "Maria da Silva", "123.456.789-01", "", "12345", "SSP/MG", "", "", "", "", "1", "Rua A, 10",
            "Uberaba", "12.345-678", "3333-4444", "maria@x.br", "João da Silva", "987.654.321-00", "54321", "SSP/SP",
            "12"});
    donos.defineLinha(2,
        {"2", "1", "Agro Ltda", "", "12.345.678/0001-90", "", "", "Pedro", "111.222.333-44", "9", "SSP/GO", "-1",
            "Av. B", "Goiânia", "74.000-000", "", "", "", "", "", "", "8"});
    // Three areas; area a gets 3 + a vertex rows (3, 4 and 5), so the area sizes differ and a read
    // that mixes them up fails the comparison.
    m.Areas.resize(3);
    for (int a = 0; a < 3; ++a) {
        tArea& area = m.Areas[a];
        for (std::size_t p = 0; p < CamposArea.size(); ++p)
            area.*CamposArea[p] = QStringLiteral("a%1 campo %2").arg(a).arg(p + 1);
        area.Linhas.resize(3 + a);
        for (int k = 0; k < area.Linhas.size(); ++k)
            for (int p = 1; p <= 32; ++p)
                CampoLinha(area.Linhas[k], p) = QStringLiteral("v%1.%2.%3").arg(a).arg(k).arg(p);
    }
    // Three neighbours, each with one owner who has a civil state and a spouse, so that part of
    // the file is not empty either.
    m.ProprietariosConfrontantes.resize(3);
    for (int j = 0; j < 3; ++j) {
        tNomePropConfront dono;
        dono.Nome = QStringLiteral("Vizinho %1").arg(j);
        dono.EstadoCivil = QStringLiteral("1");
        dono.Conjuge = QStringLiteral("Cônjuge %1").arg(j);
        m.ProprietariosConfrontantes[j].Proprietarios.append(dono);
    }
    return m;
}

// True for tags 20 to 40 inclusive; AbrirMostraTudo skips these because the form takes them from
// row 1 of the owners' grid rather than from the file's scalar lines, which its checks of tags 20,
// 27 and 37 show.
bool ehCampoDoProprietario(int marca)
{
    return marca >= 20 && marca <= 40; // the owners' edit group shows row 1 of their grid
}

// Each test gets a temporary base folder, a sockets folder with no CAD, a projects folder and a
// window made by inicia(); every message box is recorded in caixas and answered with resposta.
class ProjetoTarvoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The projects folder must exist: imagem and every project file are written in it.
        ASSERT_TRUE(m_projetos.isValid());
        // Every box the program raises is appended to caixas and answered with whatever resposta
        // holds at that moment, so a test sets resposta before the command that asks.
        DefineRespostaAutomatica([this](TipoCaixa t, const QString& titulo, const QString& texto) {
            caixas.push_back({t, titulo, texto});
            return resposta;
        });
        // A dark-green 40×30 PNG in the projects folder; ModeloPreenchido stores its path as the
        // site-plan picture.
        imagem = m_projetos.filePath(QStringLiteral("situacao.png"));
        QImage figura(40, 30, QImage::Format_RGB32);
        figura.fill(Qt::darkGreen);
        ASSERT_TRUE(figura.save(imagem));
    }
    void TearDown() override
    {
        // The window goes before the automatic answer is removed, so any box raised while it is
        // destroyed is still recorded and answered.
        m_formularios.reset();
        DefineRespostaAutomatica(nullptr);
    }
    TfTarvo& inicia()
    {
        // Replaces any window made before, so a test may call inicia() more than once; the old
        // window is destroyed here.
        m_formularios = std::make_unique<FormulariosTarvo>();
        TfTarvo& t = m_formularios->tarvo();
        t.resize(1280, 800);
        // Only boxes after this index belong to this show.
        const auto caixasAntes = caixas.size();
        t.show();
        // No CAD answers here: the first show says so before anything else; each test's boxes
        // come after it.
        EXPECT_EQ(caixas.size() > caixasAntes ? caixas[caixasAntes].titulo : QString(), kTituloSemCad);
        // The warning is erased only when it is really there, so an unexpected box stays in caixas
        // for the test to see.
        if (caixas.size() > caixasAntes && caixas[caixasAntes].titulo == kTituloSemCad)
            caixas.erase(caixas.begin() + static_cast<std::ptrdiff_t>(caixasAntes));
        return t;
    }
    // The project file dialog answers `arquivo`.
    EscolhaArquivoTeste& respondeAbrir(TfTarvo& t, std::function<QString()> arquivo)
    {
        // The chooser answers the lambda's result on each call and counts the calls; the window
        // takes ownership and the caller keeps a reference to read vezes and ultimoFiltro.
        auto escolha = std::make_unique<EscolhaArquivoTeste>(std::move(arquivo));
        EscolhaArquivoTeste& r = *escolha;
        t.defineEscolhaArquivo(std::move(escolha));
        return r;
    }
    QString soquetes() const { return m_soquetes.path(); }
    QString pasta() const { return m_projetos.path(); }
    // Project files live in a folder named after the project inside the projects folder.
    QString arquivo() const { return pasta() + u'/' + kNome + u'/' + kNome + QStringLiteral(".prg"); }
    // The populated project written and opened in the form.
    ModeloProjeto abrePreenchido(TfTarvo& t)
    {
        // Written with GravaProjeto and read through the window, as a user would open it.
        ModeloProjeto m = ModeloPreenchido(pasta(), imagem);
        GravaProjeto(m, arquivo());
        EXPECT_TRUE(t.LeProjeto(arquivo()));
        // Boxes raised by the read are dropped, so each test starts from an empty list after
        // opening.
        caixas.clear();
        return m;
    }
    // Lets a test pass the control's name as a plain string literal.
    template<class W> W* controle(TfTarvo& t, const char* nome) { return Controle<W>(t, QString::fromLatin1(nome)); }

    struct Caixa {
        TipoCaixa tipo;
        QString titulo;
        QString texto;
    };
    // Every box raised since the last clear, in order.
    std::vector<Caixa> caixas;
    // IDNO by default: a "save changes?" question is answered no unless the test says otherwise.
    int resposta = IDNO;
    QString imagem;

private:
    // Declared before m_formularios, so the folders are made before the window and removed only
    // after it.
    PastaBaseTemporaria m_base;
    PastaSoquetesTemporaria m_soquetes; // no CAD answers
    QTemporaryDir m_projetos;
    // Owns the window that inicia() returns; reset in TearDown.
    std::unique_ptr<FormulariosTarvo> m_formularios;
};

TEST_F(ProjetoTarvoTeste, TodaMarcaDoArquivoTemSeuControle)
{
    TfTarvo& t = inicia();
    // Pages are built lazily; building them all here makes every control exist before the check.
    t.ConstroiPaginas();
    // semControle lists the file tags with no control in the form; an empty list means every tag
    // is shown and saved somewhere.
    EXPECT_EQ(LigacaoProjeto(&t).semControle(), QStringList());
}

TEST_F(ProjetoTarvoTeste, PaginaConstruidaDepoisDaLeituraMostraOProjetoEAsConfiguracoes)
{
    // Pages stay pending until shown, and their controls do not exist before that.
    TfTarvo& t = inicia();
    // The pages not shown yet wait, their controls with them.
    for (const char* folha :
        {"tbConfrontantes", "tbAreaCompleta", "tbLevantamento", "tbConfGeral", "tbProcesso", "tbPlantaSituacao"})
        EXPECT_TRUE(t.PaginaPendente(QString::fromLatin1(folha))) << folha;
    // A control on a page not yet built: findChild finds nothing.
    EXPECT_EQ(t.findChild<QWidget*>(QStringLiteral("edConf_Dir_Ini")), nullptr);
    const ModeloProjeto m0 = abrePreenchido(t);
    // Reading a project does not build the pending pages.
    EXPECT_TRUE(t.PaginaPendente(QStringLiteral("tbConfrontantes")));
    // The project page shows the credential code of the professional read while the page
    // "Processo", whose field it is, still waits.
    EXPECT_TRUE(t.PaginaPendente(QStringLiteral("tbProcesso")));
    // The code reaches the project page's list from the model, not from the still-unbuilt
    // "Processo" page.
    EXPECT_EQ(t.findChild<QComboBox*>(QStringLiteral("cbCCI"))->currentText(), m0.valor(kMarcaCodigoCredenciado));
    t.MostraPagina(QStringLiteral("tbDados"), QStringLiteral("tbProcesso"));
    EXPECT_EQ(Controle<QLineEdit>(t, QStringLiteral("edDados_Profissional_CodigoCredenciado"))->text(),
        m0.valor(kMarcaCodigoCredenciado));

    t.MostraPagina(QStringLiteral("tbConfrontantes"));
    EXPECT_FALSE(t.PaginaPendente(QStringLiteral("tbConfrontantes")));
    // The page built after the read loads the grid from the project read.
    EXPECT_EQ(t.paginaConfrontantes().grade(), m0.grade(kSecaoConfrontantes));
    t.MostraPagina(QStringLiteral("tbDados"), QStringLiteral("tbLevantamento"));
    EXPECT_FALSE(t.PaginaPendente(QStringLiteral("tbLevantamento")));
    // le() only overwrites what the page's own controls hold, and naPagina starts as a copy of m0,
    // so any scalar that differs was shown wrongly on "Levantamento".
    ModeloProjeto naPagina = m0;
    LigacaoProjeto(t.pagina(QStringLiteral("tbLevantamento"))).le(naPagina);
    for (const CampoEscalar& c : CamposEscalares())
        EXPECT_EQ(naPagina.valor(c.marca), m0.valor(c.marca)) << c.controle;
    // Showing one page builds only that page.
    EXPECT_TRUE(t.PaginaPendente(QStringLiteral("tbAreaCompleta")));
    t.MostraPagina(QStringLiteral("tbConfiguracoes"), QStringLiteral("tbConfGeral"));
    // The configuration page, built late, shows the configured folder with its path resolved.
    EXPECT_EQ(Controle<QLineEdit>(t, QStringLiteral("edConf_Dir_Ini"))->text(),
        ResolveCaminho(t.configuracao().valor("edConf_Dir_Ini")));
}

TEST_F(ProjetoTarvoTeste, EscalaLidaHabilitaAsPaginasEnquantoAPaginaDaEscalaEspera)
{
    TfTarvo& t = inicia();
    // Both pages start pending; reading a project below must not build tbEscala.
    EXPECT_TRUE(t.PaginaPendente(QStringLiteral("tbEscala")));
    EXPECT_TRUE(t.PaginaPendente(QStringLiteral("tbFerramentasCAD")));
    const int marca = MarcaDoControle(QStringLiteral("edPlanta_EscalaDesenho"));
    // "2000" and "500" enable the pages that need a scale; "999" and an empty value leave them
    // off.
    const std::pair<const char*, bool> casos[] = {{"2000", true}, {"999", false}, {"", false}, {"500", true}};
    // The same window reads each file in turn, so each case also checks that the enabled state
    // follows the last value read and does not stick.
    for (const auto& [escala, habilitadas] : casos) {
        ModeloProjeto m = ModeloPreenchido(pasta(), imagem);
        m.defineValor(marca, QString::fromLatin1(escala));
        GravaProjeto(m, arquivo());
        ASSERT_TRUE(t.LeProjeto(arquivo()));
        EXPECT_TRUE(t.PaginaPendente(QStringLiteral("tbEscala")));
        // (the other sheets that need a scale are project pages too, enabled with the project)
        for (const QString& p : PaginasEscala())
            if (!PaginasProjeto().contains(p))
                EXPECT_EQ(t.pagina(p)->isEnabled(), habilitadas) << escala << " " << p.toStdString();
    }
    // Shown, the page holds the scale read and its sheet sizes.
    t.MostraPagina(QStringLiteral("tbEscala"));
    // The last case wrote "500", so the page built now shows that scale.
    EXPECT_EQ(controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->text(), QStringLiteral("500"));
}

TEST_F(ProjetoTarvoTeste, AbrirMostraTudoESalvarDuasVezesGravaIdentico)
{
    TfTarvo& t = inicia();
    const ModeloProjeto m0 = abrePreenchido(t);

    // ModeloDoFormulario collects the model back from the controls, so this compares what the form
    // shows with what was written.
    const ModeloProjeto noFormulario = t.ModeloDoFormulario();
    for (const CampoEscalar& c : CamposEscalares())
        if (!ehCampoDoProprietario(c.marca))
            EXPECT_EQ(noFormulario.valor(c.marca), m0.valor(c.marca)) << c.controle;
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto())
        EXPECT_EQ(noFormulario.grade(s.marca), m0.grade(s.marca)) << s.grade;
    EXPECT_EQ(noFormulario.Areas, m0.Areas);
    EXPECT_EQ(noFormulario.ProprietariosConfrontantes, m0.ProprietariosConfrontantes);
    // The owners' group shows their row 1; the credential code missing from the list was added.
    EXPECT_EQ(controle<QLineEdit>(t, "edDados_Proprietario_Nome")->text(), QStringLiteral("Maria da Silva"));
    // The owner values come from the owners' grid row 1: "João da Silva" is the spouse in that
    // row, not the tag value ModeloPreenchido wrote for tag 37.
    EXPECT_EQ(noFormulario.valor(20), QStringLiteral("PESSOA FISICA"));
    EXPECT_EQ(noFormulario.valor(27), QStringLiteral("Casado(a) em regime de comunhão/separação de bens"));
    EXPECT_EQ(noFormulario.valor(37), QStringLiteral("João da Silva"));
    // "XYZ" is not among the professionals (the base folder holds none here), so the read added it
    // to the list.
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("XYZ"));
    EXPECT_FALSE(Controle<QLabel>(t, "imPSituacao")->pixmap().isNull());
    EXPECT_EQ(t.windowTitle(), LegendaComProjeto(VersaoArquivo(), kNome));
    // With a project open, its name can no longer be edited.
    EXPECT_FALSE(Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled());
    EXPECT_TRUE(t.pagina(QStringLiteral("tbImovel"))->isEnabled());
    // The loading flag is cleared once the read ends.
    EXPECT_FALSE(t.projeto().CarregandoProjeto);

    t.SalvarProjeto1Click();
    // The first save's bytes; the second save, after a fresh read, must match them.
    const QByteArray primeira = BytesArquivo(arquivo());
    resposta = IDNO;
    // Nothing changed since the save, and IDNO answers no to any save question, so the file stays
    // as the first save left it.
    t.Novo1Click();
    // The form is emptied first, so the second save cannot reuse state left from the first read.
    ASSERT_TRUE(t.NomeProjeto().isEmpty());
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    t.SalvarProjeto1Click();
    // Equal bytes show that save is repeatable and that the read keeps everything the save writes.
    EXPECT_EQ(BytesArquivo(arquivo()), primeira);
}

TEST_F(ProjetoTarvoTeste, ArquivosEscritosAMaoCarregamNoFormulario)
{
    // Project files written by hand, not by GravaProjeto, read from the fixtures folder.
    const QString fixtures = QStringLiteral(KELDARA_FIXTURES "/projeto/");
    TfTarvo& t = inicia();
    ASSERT_TRUE(t.LeProjeto(fixtures + QStringLiteral("projeto_fazenda_boa_vista.prg")));
    EXPECT_EQ(Controle<QComboBox>(t, "cbmc")->currentText(), QStringLiteral("51° W"));
    EXPECT_EQ(controle<QComboBox>(t, "edDados_Imovel_UF")->currentText(), QStringLiteral("RS"));
    // The file's line break comes back in the plain-text edit as "\n".
    EXPECT_EQ(controle<QPlainTextEdit>(t, "edDados_Imovel_Acesso")->toPlainText(),
        QStringLiteral("Pela BR-158 até o km 312,\ndepois 4 km pela estrada do Arroio Grande."));
    EXPECT_EQ(controle<QComboBox>(t, "edDados_Processo_Regional")->currentText(),
        QStringLiteral("RIO GRANDE DO SUL - SR-11"));
    EXPECT_EQ(controle<QLineEdit>(t, "edDados_Profissional_Crea")->text(), QStringLiteral("RS-123456"));
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("ABC"));
    const ModeloProjeto m = t.ModeloDoFormulario();
    // Values read from tags that have no text control of their own, checked through the model.
    EXPECT_EQ(m.valor(7), QStringLiteral("2"));
    EXPECT_EQ(m.valor(5), QStringLiteral("1"));
    EXPECT_EQ(m.valor(91), QStringLiteral("06/03/2026"));
    EXPECT_EQ(m.valor(16), QStringLiteral("950.041.123.456-7"));
    // A project file in a folder not named after the project keeps that folder.
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_Diretorio")->text(), QDir::cleanPath(fixtures));
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_NomeDesenho")->text(),
        QDir::cleanPath(fixtures) + QStringLiteral("/Fazenda Boa Vista/Fazenda Boa Vista.dxf"));

    // The oldest format: its one owner became row 1 of the owners' register.
    ASSERT_TRUE(t.LeProjeto(fixtures + QStringLiteral("projeto_versao_1_0_0_12.prg")));
    EXPECT_EQ(t.NomeProjeto(), QStringLiteral("Sitio Velho"));
    EXPECT_EQ(controle<QLineEdit>(t, "edDados_Proprietario_Nome")->text(), QStringLiteral("Antônio Carlos Souza"));
    // Column 2 of the owners' grid holds the owner's name.
    EXPECT_EQ(t.ModeloDoFormulario().grade(kSecaoProprietarios).texto(1, 2), QStringLiteral("Antônio Carlos Souza"));
}

TEST_F(ProjetoTarvoTeste, ArquivoRecusadoNaoMudaNadaENomeiaOArquivo)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    // What the form holds before the bad files, as file lines; every refused read must leave it
    // the same.
    const QStringList antes = LinhasProjeto(t.ModeloDoFormulario());
    const QString legenda = t.windowTitle();
    // The file is split into lines on CRLF and each variant is written back as Latin-1, so only
    // the replaced line differs from a good file.
    const QStringList linhas = QString::fromLatin1(BytesArquivo(arquivo())).split(QStringLiteral("\r\n"));

    struct Caso {
        const char* inicio;
        const char* nova;
    };
    // Three refusals: a header that is not a project header, the right header with a newer version
    // than VersaoArquivo, and tag 7 with a value the reader does not accept.
    const Caso casos[] = {
        {"Georreferenciamento", "Planilha qualquer"},
        {"Georreferenciamento", "Georreferenciamento Keldara Versão 9.0.0.0"},
        {"#0007# ", "#0007# dois"},
    };
    for (const Caso& caso : casos) {
        QStringList variante = linhas;
        for (QString& l : variante)
            if (l.startsWith(QLatin1String(caso.inicio)))
                l = QString::fromUtf8(caso.nova);
        const QString ruim = pasta() + QStringLiteral("/ruim.prg");
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(variante.join(QStringLiteral("\r\n")).toLatin1());
        f.close();
        caixas.clear();
        EXPECT_FALSE(t.LeProjeto(ruim)) << caso.nova;
        // Exactly one box, and it names the refused file.
        ASSERT_EQ(caixas.size(), 1u) << caso.nova;
        EXPECT_TRUE(caixas[0].texto.contains(ruim)) << caixas[0].texto.toStdString();
        // A refused read changes nothing: not the form, not the window title, not the picture
        // shown.
        EXPECT_EQ(LinhasProjeto(t.ModeloDoFormulario()), antes) << caso.nova;
        EXPECT_EQ(t.windowTitle(), legenda);
        EXPECT_FALSE(Controle<QLabel>(t, "imPSituacao")->pixmap().isNull());
    }
}

TEST_F(ProjetoTarvoTeste, CriarProjetoSemCadGravaPastasEAvisa)
{
    // One professional, so the credential code is chosen by itself at start.
    GravaProfissionais({{"1", "ABC", "Fulano de Tal", "123.456.789-01", "", "", "", "Uberaba", "MG"}});
    TfTarvo& t = inicia();
    ASSERT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("ABC"));

    // With the folder and name set, only the central meridian is still missing.
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(pasta());
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNome);
    EXPECT_FALSE(Controle<QPushButton>(t, "btnCriaProjeto")->isEnabled()); // no central meridian yet
    // The drawing path follows folder and name as they are typed.
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_NomeDesenho")->text(),
        pasta() + u'/' + kNome + u'/' + kNome + QStringLiteral(".dxf"));
    Controle<QComboBox>(t, "cbmc")->setCurrentIndex(2);
    ASSERT_TRUE(Controle<QPushButton>(t, "btnCriaProjeto")->isEnabled());

    Controle<QPushButton>(t, "btnCriaProjeto")->click();
    // Creating writes the project file and the folder tree below it.
    EXPECT_TRUE(QFile::exists(arquivo()));
    EXPECT_TRUE(QDir(pasta() + u'/' + kNome + QStringLiteral("/IMOVEL_") + kNome
        + QStringLiteral("/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio"))
                    .exists());
    // The one box says the drawing can be made later, since no CAD answers.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("poderá ser criado depois")));
    // The new project gets "999" as its scale.
    EXPECT_EQ(Controle<QLineEdit>(t, "edPlanta_EscalaDesenho")->text(), QStringLiteral("999"));
    // The professional's name comes from the table row of the chosen code.
    EXPECT_EQ(controle<QLineEdit>(t, "edDados_Profissional_Nome")->text(), QStringLiteral("Fulano de Tal"));
    EXPECT_EQ(controle<QPlainTextEdit>(t, "edDados_Imovel_Acesso")->toPlainText(),
        t.configuracao().valor("mConfig_TextoPadraoApoio_Acesso"));
    EXPECT_EQ(t.windowTitle(), LegendaComProjeto(VersaoArquivo(), kNome));
    EXPECT_FALSE(Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(t, "btnCriaProjeto")->isEnabled());
    EXPECT_TRUE(t.pagina(QStringLiteral("tbProcesso"))->isEnabled());
    // The second save holds the professional and the access text.
    EXPECT_EQ(LeProjeto(arquivo()).valor(56), QStringLiteral("Fulano de Tal"));
    // The new project heads the recent-files list.
    EXPECT_EQ(ResolveCaminho(LeRecentes(ArquivoRecentes()).value(0)), arquivo());

    // With a CAD the drawing button makes the drawing without a word.
    ProcessoCad cad(soquetes());
    ASSERT_TRUE(cad.pronto());
    caixas.clear();
    ASSERT_TRUE(Controle<QPushButton>(t, "btnProjeto_CriarDesenho")->isEnabled());
    Controle<QPushButton>(t, "btnProjeto_CriarDesenho")->click();
    EXPECT_TRUE(QFile::exists(pasta() + u'/' + kNome + u'/' + kNome + QStringLiteral(".dxf")));
    // No box at all: the drawing was made without asking.
    EXPECT_TRUE(caixas.empty());
}

TEST_F(ProjetoTarvoTeste, NovoProjetoSimNaoCancela)
{
    TfTarvo& t = inicia();
    const ModeloProjeto m0 = abrePreenchido(t);
    const QByteArray gravado = BytesArquivo(arquivo());

    // Cancelling the save question stops the new-project command.
    resposta = IDCANCEL;
    t.Novo1Click();
    EXPECT_EQ(t.NomeProjeto(), kNome);
    ASSERT_EQ(caixas.size(), 1u);
    // The question offers Yes, No and Cancel.
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::PerguntaCancela);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Salvar Projeto"));
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Deseja salvar as alterações deste projeto?"));

    // No: nothing saved; the name, the registers of marks, neighbours and areas go, the owners stay.
    resposta = IDNO;
    // No: the project is closed without saving.
    t.Novo1Click();
    EXPECT_EQ(BytesArquivo(arquivo()), gravado);
    EXPECT_TRUE(t.NomeProjeto().isEmpty());
    EXPECT_TRUE(Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled());
    EXPECT_EQ(t.windowTitle(), LegendaSemProjeto(VersaoArquivo()));
    const ModeloProjeto novo = t.ModeloDoFormulario();
    // The marks and area registers go back to 2 rows each, and the areas to 1 and the neighbours'
    // owners to none.
    EXPECT_EQ(novo.grade(kSecaoMarcosApoio).linhas(), 2);
    EXPECT_EQ(novo.grade(kSecaoCadastroArea).linhas(), 2);
    EXPECT_TRUE(novo.ProprietariosConfrontantes.isEmpty());
    EXPECT_EQ(novo.Areas.size(), 1);
    // The owners' and stations' grids are not cleared by a new project.
    EXPECT_EQ(novo.grade(kSecaoProprietarios), m0.grade(kSecaoProprietarios));
    EXPECT_EQ(novo.grade(kSecaoEstacoes), m0.grade(kSecaoEstacoes));
    EXPECT_TRUE(novo.valor(10).isEmpty());
    // Tags 7 and 52 go back to "-1"; tags 3 and 10 become empty.
    EXPECT_EQ(novo.valor(7), QStringLiteral("-1"));
    EXPECT_EQ(novo.valor(52), QStringLiteral("-1"));
    EXPECT_TRUE(novo.valor(3).isEmpty());
    EXPECT_TRUE(controle<QLineEdit>(t, "edPlanta_ArquivoPlantaSituacao")->text().isEmpty());
    // The site-plan path and picture are cleared, so the next project cannot show this one's
    // picture.
    EXPECT_TRUE(Controle<QLabel>(t, "imPSituacao")->pixmap().isNull());
    EXPECT_EQ(
        Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("XYZ")); // the credential code stays chosen

    // Yes without a name: the message, and the command stops.
    caixas.clear();
    resposta = IDYES;
    t.Novo1Click();
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].titulo, QStringLiteral("Erro ao Salvar Projeto"));
    EXPECT_EQ(caixas[1].texto, QStringLiteral("Por favor defina um nome para o projeto."));

    // Yes with a project: saved first.
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    // Reopened and changed, so Yes has something to save.
    controle<QLineEdit>(t, "edDados_Imovel_Nome")->setText(QStringLiteral("Alterado"));
    t.Novo1Click();
    // Yes saved the change before the form was emptied.
    EXPECT_EQ(LeProjeto(arquivo()).valor(10), QStringLiteral("Alterado"));
    EXPECT_TRUE(t.NomeProjeto().isEmpty());
}

TEST_F(ProjetoTarvoTeste, FecharSalvaOuNaoEFalhaDeGravacaoMantemAberto)
{
    {
        // A block of its own: the next inicia() replaces this window.
        TfTarvo& t = inicia();
        abrePreenchido(t);
        controle<QLineEdit>(t, "edDados_Imovel_Nome")->setText(QStringLiteral("Não salvo"));
        resposta = IDNO;
        // Answered no, close succeeds and the file keeps its old name value.
        EXPECT_TRUE(t.close());
        EXPECT_NE(LeProjeto(arquivo()).valor(10), QStringLiteral("Não salvo"));
    }
    TfTarvo& t = inicia();
    abrePreenchido(t);
    controle<QLineEdit>(t, "edDados_Imovel_Nome")->setText(QStringLiteral("Salvo ao fechar"));

    // A folder that cannot be made: the error is shown and the program stays open.
    const QString bloqueada = pasta() + QStringLiteral("/bloqueada");
    QDir().mkpath(bloqueada);
    QFile ocupa(bloqueada + u'/' + kNome);
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(bloqueada);
    resposta = IDYES;
    // The save fails, so close is refused and the window stays shown.
    EXPECT_FALSE(t.close());
    EXPECT_TRUE(t.isVisible());
    // Two boxes: the save question, then the error naming the folder.
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_TRUE(caixas[1].texto.contains(bloqueada)) << caixas[1].texto.toStdString();

    // A name that would leave the projects folder is refused the same way.
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(pasta());
    // "../fora" would put the project outside the projects folder; the save is refused and no file
    // appears there.
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(QStringLiteral("../fora"));
    caixas.clear();
    EXPECT_FALSE(t.close());
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].titulo, QStringLiteral("Erro ao Salvar Projeto"));
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/fora.prg")));

    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNome);
    // With a valid name, close saves and succeeds.
    EXPECT_TRUE(t.close());
    EXPECT_EQ(LeProjeto(arquivo()).valor(10), QStringLiteral("Salvo ao fechar"));
}

TEST_F(ProjetoTarvoTeste, ArquivoCortadoAvisaESalvarPerguntaAntes)
{
    TfTarvo& t = inicia();
    // Written without opening it in the form, so the form reads the cut file as its first project.
    GravaProjeto(ModeloPreenchido(pasta(), imagem), arquivo());
    QByteArray cortado = BytesArquivo(arquivo());
    // chop(size - index) keeps bytes 0 to index − 1, so the line with tag 190 and everything after
    // it are gone.
    cortado.chop(cortado.size() - cortado.lastIndexOf("#0190#"));
    GravaBytesArquivo(arquivo(), cortado);
    caixas.clear();
    // A cut file still opens, with a warning naming the file in native separators and the first
    // tag missing.
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    const auto aviso = std::find_if(
        caixas.begin(), caixas.end(), [](const Caixa& c) { return c.texto.contains(QStringLiteral("incompleto")); });
    ASSERT_NE(aviso, caixas.end());
    EXPECT_TRUE(aviso->texto.contains(QDir::toNativeSeparators(arquivo()))) << aviso->texto.toStdString();
    EXPECT_TRUE(aviso->texto.contains(QStringLiteral("#0190#"))) << aviso->texto.toStdString();

    // "Não" keeps the file as it is; "Sim" writes it whole and the mark goes
    caixas.clear();
    resposta = IDNO;
    t.SalvarProjeto1Click();
    ASSERT_EQ(caixas.size(), 1u);
    // Saving over a file read incomplete asks first.
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::Pergunta);
    // No: the cut file stays byte for byte.
    EXPECT_EQ(BytesArquivo(arquivo()), cortado);
    resposta = IDYES;
    t.SalvarProjeto1Click();
    // Yes writes every tag, so the file read back has nothing missing.
    EXPECT_TRUE(LeProjeto(arquivo()).Faltas.isEmpty());
    caixas.clear();
    t.SalvarProjeto1Click();
    // Once written whole, the next save no longer asks.
    EXPECT_TRUE(caixas.empty());
}

TEST_F(ProjetoTarvoTeste, AbrirPerguntaAntesDeTrocarEListaDeRecentes)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    // A second project, the copy of the first in a folder of its own name.
    const QString outro = pasta() + QStringLiteral("/Outro/Fazenda Teste.prg");
    QDir().mkpath(pasta() + QStringLiteral("/Outro"));
    ASSERT_TRUE(QFile::copy(arquivo(), outro));

    // The chooser answers the copy each time it is asked.
    const EscolhaArquivoTeste& escolha = respondeAbrir(t, [&] { return outro; });
    resposta = IDCANCEL;
    // Cancel at the save question stops the command before the file dialog.
    t.AbrirProjeto1Click();
    EXPECT_EQ(escolha.vezes, 0);
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_Diretorio")->text(), pasta());

    resposta = IDNO;
    // No: nothing is saved and the file dialog opens once.
    t.AbrirProjeto1Click();
    EXPECT_EQ(escolha.vezes, 1);
    EXPECT_EQ(escolha.ultimoFiltro, QStringLiteral("Arquivo de Projeto de Georreferenciamento (*.prg)"));
    // A project file moved into a folder not named after it keeps that folder.
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_Diretorio")->text(), pasta() + QStringLiteral("/Outro"));
    QStringList recentes = LeRecentes(ArquivoRecentes());
    // The opened file goes first in the recent-files list, the previous project second.
    ASSERT_EQ(recentes.size(), 2);
    EXPECT_EQ(ResolveCaminho(recentes[0]), outro);
    EXPECT_EQ(ResolveCaminho(recentes[1]), arquivo());
    // The File menu has 7 entries, and entry 5 shows the newest recent file as its tooltip.
    ASSERT_EQ(Controle<QMenu>(t, "Arquivo1")->actions().size(), 7);
    EXPECT_EQ(Controle<QMenu>(t, "Arquivo1")->actions()[5]->toolTip(), recentes[0]);

    // Saving puts the project's own file first again.
    t.SalvarProjeto1Click();
    recentes = LeRecentes(ArquivoRecentes());
    // The save writes into a folder named after the project inside "Outro", and that path is what
    // heads the list.
    EXPECT_EQ(ResolveCaminho(recentes[0]), pasta() + QStringLiteral("/Outro/Fazenda Teste/Fazenda Teste.prg"));
}

TEST_F(ProjetoTarvoTeste, ImportarApoioDeOutroProjeto)
{
    TfTarvo& t = inicia();
    const ModeloProjeto m0 = abrePreenchido(t);
    ModeloProjeto outro;
    GradeTexto& marcos = outro.grade(kSecaoMarcosApoio);
    marcos.defineLinhas(3);
    marcos.defineTexto(1, 0, QStringLiteral("1"));
    marcos.defineTexto(1, 1, QStringLiteral("M-01"));
    marcos.defineTexto(2, 0, QStringLiteral("2"));
    // A mark name with "../" whose monograph must not be written outside the monographs folder.
    marcos.defineTexto(2, 1, QStringLiteral("../../fora"));
    outro.grade(kSecaoEstacoes).defineLinha(1, {"1", "PPP"});
    const QString arquivoOutro = pasta() + QStringLiteral("/Vizinha/Vizinha.prg");
    GravaProjeto(outro, arquivoOutro);
    // Monographs sit in IMOVEL_<name>/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio inside
    // each project folder.
    const QString monografias = QStringLiteral("/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/");
    const QString origem = pasta() + QStringLiteral("/Vizinha/IMOVEL_Vizinha") + monografias;
    QDir().mkpath(origem);
    // The name with "../.." already turned into "_.._.._" as a monograph file name.
    for (const char* nome : {"MONOGRAFIA_M-01.docx", "MONOGRAFIA_.._.._fora.docx"}) {
        QFile f(origem + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("monografia");
    }
    respondeAbrir(t, [&] { return arquivoOutro; });

    // The button is offered only while the register is empty; the command itself replaces it.
    EXPECT_FALSE(Controle<QPushButton>(t, "btnApoio_CopiarOutrosProjetos")->isEnabled());
    t.comandosApoio().ImportaApoioOutroProjeto();
    // Marks and stations are replaced by the other project's; the neighbours' grid stays.
    EXPECT_EQ(t.projeto().grade(kSecaoMarcosApoio), outro.grade(kSecaoMarcosApoio));
    EXPECT_EQ(t.projeto().grade(kSecaoEstacoes), outro.grade(kSecaoEstacoes));
    EXPECT_EQ(t.projeto().grade(kSecaoConfrontantes), m0.grade(kSecaoConfrontantes));
    const QString destino = pasta() + u'/' + kNome + QStringLiteral("/IMOVEL_") + kNome + monografias;
    EXPECT_TRUE(QFile::exists(destino + QStringLiteral("MONOGRAFIA_M-01.docx")));
    // The escaping name wrote nothing beside the monographs folder.
    EXPECT_FALSE(QFile::exists(pasta() + u'/' + kNome + QStringLiteral("/IMOVEL_") + kNome
        + QStringLiteral("/1-Arquivos_Literais/fora.docx")));
    // One box reports the import.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_TRUE(
        caixas[0].texto.startsWith(QStringLiteral("As estações da RBMC e os Marcos de Apoio foram importados")));

    // Not a project file: the message, and the grids stay.
    const QString ruim = pasta() + QStringLiteral("/ruim.prg");
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file without a project header.
    f.write("outra coisa\r\n");
    f.close();
    respondeAbrir(t, [&] { return ruim; });
    caixas.clear();
    t.comandosApoio().ImportaApoioOutroProjeto();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Erro na leitura do arquivo"));
    // A failed import leaves the grids as the first import left them.
    EXPECT_EQ(t.projeto().grade(kSecaoMarcosApoio), outro.grade(kSecaoMarcosApoio));
}

TEST_F(ProjetoTarvoTeste, SairDaPaginaProjetoSemMeridianoCentral)
{
    TfTarvo& t = inicia();
    // A name is set but no central meridian.
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNome);
    // Leaving the project page without a meridian shows the message and keeps tbProjeto active.
    t.SelecionaNoArvore(QStringLiteral("Cadastros"));
    ASSERT_FALSE(caixas.empty());
    EXPECT_EQ(caixas[0].texto,
        QStringLiteral("O meridiano central não definido. Por favor defina o meridiano central do Projeto."));
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbProjeto"));

    // Index 0 counts as a meridian set, so the same move now reaches tbTabelas without a box.
    Controle<QComboBox>(t, "cbmc")->setCurrentIndex(0);
    caixas.clear();
    t.SelecionaNoArvore(QStringLiteral("Cadastros"));
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbTabelas"));
}

TEST_F(ProjetoTarvoTeste, CodigoDeCredenciamentoEscolhidoComOMouseFica)
{
    GravaProfissionais({{"1", "ABC", "Fulano de Tal"}, {"2", "XYZ", "Beltrano"}});
    TfTarvo& t = inicia();
    // The list's popup is shown only for an active window, so the mouse test needs it.
    QApplication::setActiveWindow(&t);
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(pasta());
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNome);
    Controle<QComboBox>(t, "cbmc")->setCurrentIndex(2);
    auto* cci = Controle<QComboBox>(t, "cbCCI");
    // Two professionals: no code is chosen by itself.
    ASSERT_EQ(cci->currentIndex(), -1); // two professionals: none is chosen

    // The user opens the list with the mouse and picks the second code.
    QTest::mouseClick(cci, Qt::LeftButton);
    QAbstractItemView* lista = cci->view();
    ASSERT_TRUE(lista->isVisible());
    // Waiting past the double-click interval keeps the second click from being taken as a double
    // click of the first.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint ponto = lista->visualRect(lista->model()->index(1, 0)).center();
    QTest::mouseMove(lista->viewport(), ponto);
    // Click at the centre of row 1 of the popup's list.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QTest::qWait(20);
    EXPECT_FALSE(lista->isVisible());
    // The code picked with the mouse is the one kept.
    EXPECT_EQ(cci->currentText(), QStringLiteral("XYZ"));
    // Folder, name, meridian and code are all set, so the create button turns on.
    EXPECT_TRUE(Controle<QPushButton>(t, "btnCriaProjeto")->isEnabled());
}

TEST_F(ProjetoTarvoTeste, ProfissionalCadastradoDepoisDaPartidaTemSeuCodigoEscolhido)
{
    GravaProfissionais({{"1", "ABC", "Fulano de Tal"}});
    TfTarvo& t = inicia();
    QApplication::setActiveWindow(&t);
    abrePreenchido(t);

    PaginaRegistro& tabela = t.paginaProfissionais();
    // A professional added through the register page after the window started.
    tabela.controlador().adicionar();
    qobject_cast<QLineEdit*>(tabela.campo(QStringLiteral("edTabProf_Cod")))->setText(QStringLiteral("DEF"));
    qobject_cast<QLineEdit*>(tabela.campo(QStringLiteral("edTabProf_Nome")))->setText(QStringLiteral("Novo"));
    tabela.controlador().aplicar();
    // The register applies without any box.
    ASSERT_TRUE(caixas.empty());

    // "Processo": the new professional chosen by name.
    t.SelecionaNoArvore(QStringLiteral("Processo"));
    auto* nomes = Controle<QComboBox>(t, "cbDados_Profissional_Nome");
    nomes->setFocus();
    // The new professional is item 1 in the names list.
    ASSERT_EQ(nomes->findText(QStringLiteral("Novo")), 1);
    nomes->setCurrentIndex(1);
    // setCurrentIndex does not emit activated; emitting it here stands for the user picking the
    // name.
    emit nomes->activated(1);
    // Picking the name fills its code on "Processo" and on the project page's list.
    EXPECT_EQ(Controle<QLineEdit>(t, "edDados_Profissional_CodigoCredenciado")->text(), QStringLiteral("DEF"));
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("DEF"));
}

// Without a professional the credential-code list is empty and says how to fill it; the first
// professional applied fills it and the hint goes.
TEST_F(ProjetoTarvoTeste, ListaDeCodigosVaziaDizComoPreencher)
{
    TfTarvo& t = inicia();
    auto* dica = Controle<QLabel>(t, "lbCCI_SemProfissional");
    // The empty table's one blank row.
    ASSERT_EQ(Controle<QComboBox>(t, "cbCCI")->count(), 1);
    EXPECT_TRUE(Controle<QComboBox>(t, "cbCCI")->currentText().isEmpty());
    EXPECT_FALSE(dica->isHidden());
    // Entering the list refills it the same way: the hint stays.
    t.paginaProjeto().cbCCIEnter();
    EXPECT_FALSE(dica->isHidden());
    EXPECT_EQ(dica->text(), QStringLiteral("Cadastre um profissional em Cadastros › Profissionais"));

    PaginaRegistro& tabela = t.paginaProfissionais();
    tabela.controlador().adicionar();
    qobject_cast<QLineEdit*>(tabela.campo(QStringLiteral("edTabProf_Cod")))->setText(QStringLiteral("DEF"));
    qobject_cast<QLineEdit*>(tabela.campo(QStringLiteral("edTabProf_Nome")))->setText(QStringLiteral("Novo"));
    tabela.controlador().aplicar();
    // The professional takes the place of the blank row: one item, and the hint is hidden.
    EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->count(), 1);
    EXPECT_TRUE(dica->isHidden());
}

// At start the list takes the code of every professional, a blank one too: with two rows none is
// chosen.
TEST_F(ProjetoTarvoTeste, PartidaListaOCodigoDeCadaProfissional)
{
    GravaProfissionais({{"1", "ABC", "Fulano de Tal"}, {"2", "", "Beltrano"}});
    TfTarvo& t = inicia();
    auto* cci = Controle<QComboBox>(t, "cbCCI");
    // The blank code is listed too, so two rows give two items.
    ASSERT_EQ(cci->count(), 2);
    EXPECT_EQ(cci->itemText(0), QStringLiteral("ABC"));
    EXPECT_TRUE(cci->itemText(1).isEmpty());
    // With more than one entry no code is chosen.
    EXPECT_EQ(cci->currentIndex(), -1);
    // The hint shows only when there is no professional at all.
    EXPECT_TRUE(Controle<QLabel>(t, "lbCCI_SemProfissional")->isHidden());
}

TEST_F(ProjetoTarvoTeste, CriarProjetoDizOQueFalta)
{
    GravaProfissionais({{"1", "ABC", "Fulano de Tal"}, {"2", "XYZ", "Beltrano"}});
    TfTarvo& t = inicia();
    auto* criar = Controle<QPushButton>(t, "btnCriaProjeto");
    auto* falta = Controle<QLabel>(t, "lbProjeto_Falta");
    ASSERT_NE(falta, nullptr);
    // The tooltip and the label show the same text, and the label is visible only while the text
    // is not empty.
    auto confere = [&](const char* texto) {
        EXPECT_EQ(criar->toolTip(), QString::fromUtf8(texto));
        EXPECT_EQ(falta->text(), QString::fromUtf8(texto));
        EXPECT_EQ(falta->isVisible(), *texto != 0);
    };
    // The projects folder starts set, so only name, code and meridian are missing.
    confere("Para criar o projeto falta definir: Nome do Projeto (Imóvel), Código de Credenciamento do Tarvo e "
            "Meridiano Central.");
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->clear();
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNome);
    confere("Para criar o projeto falta definir: Diretório dos Projetos, Código de Credenciamento do Tarvo e "
            "Meridiano Central.");
    Controle<QLineEdit>(t, "edProjeto_Diretorio")->setText(pasta());
    // Item 1 of the two codes, "XYZ".
    Controle<QComboBox>(t, "cbCCI")->setCurrentIndex(1);
    confere("Para criar o projeto falta definir: Meridiano Central.");
    Controle<QComboBox>(t, "cbmc")->setCurrentIndex(2);
    // Everything is set: the button is on and the text is empty.
    EXPECT_TRUE(criar->isEnabled());
    confere("");
    // A name of blanks alone is missing too, and the button says so by staying off.
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(QStringLiteral("   "));
    EXPECT_FALSE(criar->isEnabled());
    confere("Para criar o projeto falta definir: Nome do Projeto (Imóvel).");
    Controle<QLineEdit>(t, "edProjeto_NomeProjeto")->setText(kNome);
    criar->click();
    // After creating, the button is off and no missing item is shown.
    EXPECT_FALSE(criar->isEnabled());
    confere("");
}

TEST_F(ProjetoTarvoTeste, ColunasOcultasFicamOcultasAoReabrir)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    // Read a second time, so the check holds after a reopen too.
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    VisaoGrade* donos = t.paginaProprietarios().visao();
    for (int c = 0; c < 22; ++c)
        EXPECT_EQ(donos->isColumnHidden(c), c != 0 && c != 2) << c;
}

TEST_F(ProjetoTarvoTeste, SalvarAvisaNaBarraDeStatus)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    t.SalvarProjeto1Click();
    // The status bar's first panel reports the save.
    EXPECT_EQ(Controle<QLabel>(t, "sbGeralPainel0")->text(), QStringLiteral("Projeto salvo"));
}

TEST_F(ProjetoTarvoTeste, NoProprietariosMostraOPrimeiroProprietario)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    // Row 2 is the company owner.
    t.paginaProprietarios().controlador().selecionaLinha(2);
    auto* nome = Controle<QLineEdit>(t, "edDados_Proprietario_Nome");
    ASSERT_EQ(nome->text(), QStringLiteral("Agro Ltda"));
    // Selecting the tree node shows owner row 1 again and leaves the edit group off.
    t.SelecionaNoArvore(QStringLiteral("Proprietários"));
    EXPECT_EQ(nome->text(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(t.paginaProprietarios().registro().linhaAtual(), 1);
    EXPECT_FALSE(t.paginaProprietarios().grupo()->isEnabled());
}

// A drawing kept elsewhere survives open, save and reopen; once gone it is named on opening and
// "Desenho do Projeto no AutoCAD" asks before making a new one in its place.
TEST_F(ProjetoTarvoTeste, DesenhoDeOutraPastaSobreviveAReabrir)
{
    TfTarvo& t = inicia();
    ModeloProjeto m = ModeloPreenchido(pasta(), imagem);
    // The drawing lives in "Desenhos", not in the project's own folder.
    ASSERT_TRUE(QDir(pasta()).mkpath(QStringLiteral("Desenhos")));
    const QString desenho = pasta() + QStringLiteral("/Desenhos/fazenda.dxf");
    QFile arquivoDesenho(desenho);
    ASSERT_TRUE(arquivoDesenho.open(QIODevice::WriteOnly));
    arquivoDesenho.close();
    // The project stores the path of the existing drawing.
    m.defineValor(kMarcaNomeDesenho, desenho);
    GravaProjeto(m, arquivo());
    auto* campo = Controle<QLineEdit>(t, "edProjeto_NomeDesenho");
    // The boxes that name the drawing (the missing CAD says its own).
    const auto sobreODesenho = [&] {
        std::vector<Caixa> r;
        for (const Caixa& c : caixas)
            if (c.texto.contains(desenho))
                r.push_back(c);
        return r;
    };
    // Two open-and-save rounds: the drawing path is kept each time, in the form and in the file.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(t.LeProjeto(arquivo()));
        EXPECT_EQ(campo->text(), desenho) << vez;
        t.SalvarProjeto1Click();
        EXPECT_EQ(LeProjeto(arquivo()).valor(kMarcaNomeDesenho), desenho) << vez;
    }
    // While the drawing exists, no box names it.
    EXPECT_TRUE(sobreODesenho().empty());

    ASSERT_TRUE(QFile::remove(desenho));
    caixas.clear();
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    EXPECT_EQ(campo->text(), desenho);
    // Once the drawing is gone, the read raises one "AVISO!!!" box that names it.
    ASSERT_EQ(sobreODesenho().size(), 1u);
    EXPECT_EQ(sobreODesenho()[0].titulo, QStringLiteral("AVISO!!!"));
    caixas.clear();
    resposta = IDNO;
    auto* botao = Controle<QPushButton>(t, "btnProjeto_CriarDesenho");
    ASSERT_TRUE(botao->isEnabled());
    // The drawing button asks before making a drawing where the old one was.
    botao->click();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::Pergunta);
    EXPECT_TRUE(caixas[0].texto.contains(desenho));
    EXPECT_EQ(campo->text(), desenho);
    // No: the field keeps the path and no file is made.
    EXPECT_FALSE(QFileInfo::exists(desenho));
}

TEST_F(ProjetoTarvoTeste, DesenhoEscolhidoPeloBotaoDoCampo)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    const QString outro = pasta() + QStringLiteral("/Outro desenho.dxf");
    // The chooser answers a drawing path.
    const EscolhaArquivoTeste& escolha = respondeAbrir(t, [&] { return outro; });
    auto* botao = Controle<QAbstractButton>(t, "btProjeto_EscolheDesenho");
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isEnabled());
    botao->click();
    EXPECT_EQ(escolha.vezes, 1);
    // The dialog filters on DXF files.
    EXPECT_TRUE(escolha.ultimoFiltro.contains(QStringLiteral("*.dxf")));
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_NomeDesenho")->text(), outro);
    // The chosen drawing reaches the model too, not only the field.
    EXPECT_EQ(t.ModeloDoFormulario().valor(kMarcaNomeDesenho), outro);

    // Cancelled: the drawing stays.
    respondeAbrir(t, [] { return QString(); });
    botao->click();
    EXPECT_EQ(Controle<QLineEdit>(t, "edProjeto_NomeDesenho")->text(), outro);
}

} // namespace

TEST_F(ProjetoTarvoTeste, MedicaoPorPppEImagensDoMarcoSobrevivemAoArquivo)
{
    TfTarvo& t = inicia();
    abrePreenchido(t);
    PaginaMarcosApoio& pagina = t.paginaMarcosApoio();
    // Row 1 of the marks register, selected and opened for editing.
    pagina.registro().controlador().selecionaLinha(1);
    Controle<QPushButton>(t, "btnApoio_Editar")->click();
    auto* ppp = Controle<QCheckBox>(t, "edApoio_PPP");
    // Marks the mark as measured by PPP and gives it a photo and a sketch.
    ppp->setChecked(true);
    Controle<QLineEdit>(t, "edApoio_Foto")->setText(imagem);
    Controle<QLineEdit>(t, "edApoio_Croqui")->setText(imagem);
    Controle<QPushButton>(t, "btnApoio_Aplicar")->click();
    t.SalvarProjeto1Click();
    // The PPP flag goes in column 22 of the mark's row as "1".
    EXPECT_EQ(LeProjeto(arquivo()).grade(kSecaoMarcosApoio).texto(1, 22), QStringLiteral("1"));

    resposta = IDNO;
    t.Novo1Click();
    // A new project clears the check box and the photo.
    EXPECT_FALSE(ppp->isChecked());
    EXPECT_TRUE(pagina.foto().isNull());
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    EXPECT_TRUE(ppp->isChecked());
    EXPECT_EQ(Controle<QLineEdit>(t, "edApoio_Foto")->text(), imagem);
    EXPECT_EQ(Controle<QLineEdit>(t, "edApoio_Croqui")->text(), imagem);
    // The reread loads the pictures from the paths, not only the text of the fields.
    EXPECT_FALSE(pagina.foto().isNull());
    EXPECT_FALSE(pagina.croqui().isNull());
}

// A site-plan picture too large to open (50,000 × 50,000 pixels in its header) is named, never an
// empty panel without a word: the project still opens with its stored path, and a picture shown
// stays.
TEST_F(ProjetoTarvoTeste, PlantaDeSituacaoGrandeDemaisAvisaEMantemAAnterior)
{
    // A PNG whose header claims 50,000 × 50,000 pixels.
    const QString grande = QStringLiteral(KELDARA_FIXTURES "/foto/imagem_50000x50000.png");
    // said once
    const auto grandeDemais = [&] {
        // Exactly one box says "grande demais" and names the file.
        return std::count_if(caixas.begin(), caixas.end(), [&](const Caixa& c) {
            return c.texto.contains(QStringLiteral("grande demais")) && c.texto.contains(grande);
        }) == 1;
    };
    TfTarvo& t = inicia();
    abrePreenchido(t);
    auto* figura = Controle<QLabel>(t, "imPSituacao");
    ASSERT_FALSE(figura->pixmap().isNull());
    // The size of the picture already shown, to tell whether it was kept.
    const QSize mostrada = figura->pixmap().size();
    // Showing the picture that is too large keeps the previous one on the panel.
    t.findChild<PaginaPlantaSituacao*>()->MostraPlantaSituacao(grande);
    EXPECT_TRUE(grandeDemais()) << (caixas.empty() ? std::string() : caixas[0].texto.toStdString());
    EXPECT_EQ(figura->pixmap().size(), mostrada);

    ModeloProjeto m = ModeloPreenchido(pasta(), imagem);
    // Tag 76 holds the site-plan picture path.
    m.defineValor(76, grande);
    GravaProjeto(m, arquivo());
    resposta = IDNO;
    // The form is emptied, so no picture is shown before the read.
    t.Novo1Click();
    caixas.clear();
    ASSERT_TRUE(t.LeProjeto(arquivo()));
    EXPECT_TRUE(grandeDemais()) << (caixas.empty() ? std::string() : caixas[0].texto.toStdString());
    // The project still opens, the field keeps the stored path, and the panel stays empty.
    EXPECT_EQ(controle<QLineEdit>(t, "edPlanta_ArquivoPlantaSituacao")->text(), grande);
    EXPECT_TRUE(figura->pixmap().isNull());
}

// Opening a project empties the site-plan picture file first: a file without its tag shows none,
// never the picture of the project open before, whether the page was built before or not.
TEST_F(ProjetoTarvoTeste, ArquivoSemPlantaDeSituacaoNaoHerdaADoProjetoAnterior)
{
    // The same check runs with the site-plan page still pending and with it built.
    for (const bool construida : {false, true}) {
        TfTarvo& t = inicia();
        abrePreenchido(t);
        if (construida)
            t.ConstroiPaginas();
        ASSERT_EQ(t.PaginaPendente(QStringLiteral("tbPlantaSituacao")), !construida);
        QStringList linhas = LinhasProjeto(ModeloPreenchido(pasta(), imagem));
        // The file loses only its tag-76 line.
        linhas.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("#0076# ")); });
        const QString outro = pasta() + QStringLiteral("/sem_planta.prg");
        // Lines are joined with CRLF and the last line gets its own CRLF.
        GravaBytesArquivo(outro, linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        ASSERT_TRUE(t.LeProjeto(outro));
        // The previous project's picture path is gone from the field, the panel and the model.
        EXPECT_EQ(controle<QLineEdit>(t, "edPlanta_ArquivoPlantaSituacao")->text(), QString()) << construida;
        EXPECT_TRUE(Controle<QLabel>(t, "imPSituacao")->pixmap().isNull()) << construida;
        EXPECT_EQ(t.ModeloDoFormulario().valor(76), QString()) << construida;
    }
}

// The site plan's perimeter reads a vertex's seconds typed with a decimal comma as with a point.
TEST(PlantaSituacao, LatLongDaLinhaComVirgulaDecimal)
{
    const std::pair<const char*, const char*> casos[] = {
        {"15°47'23.1234\" S", "47°52'10.5\" W"},
        {"15°47'23,1234\" S", "47°52'10,5\" W"},
    };
    for (const auto& [latitude, longitude] : casos) {
        tLinhaPlanilha linha;
        linha.Latitude = QString::fromUtf8(latitude);
        linha.Longitude = QString::fromUtf8(longitude);
        // The degrees, minutes and seconds of each coordinate become signed decimal degrees.
        const LatLong p = LatLongDaLinha(linha);
        // 15 + 47/60 + 23.1234/3600 ≈ 15.7897565, negative for the southern hemisphere; the comma
        // case must give the same number within 1e-9.
        EXPECT_NEAR(p.latitude, -(15 + 47 / 60.0 + 23.1234 / 3600), 1e-9) << latitude;
        // 47 + 52/60 + 10.5/3600 ≈ 47.8695833, negative for west.
        EXPECT_NEAR(p.longitude, -(47 + 52 / 60.0 + 10.5 / 3600), 1e-9) << longitude;
    }
}

// A project file written by hand from the file's layout (every tag, every section, accents, empty
// and masked fields, a PPP station row, a neighbour without owners) opens in the form as written
// and is saved back byte for byte, but for the two paths that follow the folder it was opened from.
TEST_F(ProjetoTarvoTeste, ArquivoEscritoAMaoAbreNoFormularioEVoltaIgual)
{
    const QString nome = QStringLiteral("Fazenda São João");
    // The file is copied into a folder named after the project, accents included.
    const QString destino = pasta() + u'/' + nome + u'/' + nome + QStringLiteral(".prg");
    ASSERT_TRUE(QDir().mkpath(pasta() + u'/' + nome));
    const QByteArray original = BytesArquivo(QStringLiteral(KELDARA_FIXTURES "/projeto/projeto_fazenda_sao_joao.prg"));
    GravaBytesArquivo(destino, original);
    TfTarvo& t = inicia();
    ASSERT_TRUE(t.LeProjeto(destino));
    // The read raises no box of its own.
    for (const Caixa& c : caixas) // (only that no CAD answers)
        EXPECT_EQ(c.titulo, kTituloSemCad) << c.texto.toStdString();

    const std::pair<const char*, const char*> listas[]
        = {{"cbmc", "45° W"}, {"cbDatum", "SIRGAS2000"}, {"cbCCI", "ABR"}, {"edDados_Imovel_UF", "MG"},
            {"edDados_Proprietario_TipoCadastro", "PESSOA JURIDICA"}, {"edDados_Proprietario_Estado_Civil", ""},
            {"edDados_Processo_Regional", "MINAS GERAIS - SR-06"}, {"edDados_Profissional_UF", "MG"}};
    for (const auto& [lista, texto] : listas)
        EXPECT_EQ(controle<QComboBox>(t, lista)->currentText(), QString::fromUtf8(texto)) << lista;
    const std::pair<const char*, const char*> campos[] = {{"edDados_Imovel_SNCR", "950.123.456.789-0"},
        {"edDados_Proprietario_CNPJ", "12.345.678/0001-95"}, {"edDados_Proprietario_CPF", "   .   .   -  "},
        {"edDados_Proprietario_CEP", "35.570-000"}, {"edDados_Profissional_CodigoCredenciado", "ABR"},
        {"edPlanta_ArquivoPlantaSituacao", ""}, {"edProjeto_Diretorio", ""}};
    // displayText shows a masked field as it appears: an empty CPF shows the mask's separators.
    for (const auto& [campo, texto] : campos)
        EXPECT_EQ(controle<QLineEdit>(t, campo)->displayText(),
            campo == std::string_view("edProjeto_Diretorio") ? pasta() : QString::fromUtf8(texto))
            << campo;
    EXPECT_EQ(controle<QPlainTextEdit>(t, "edDados_Imovel_Acesso")->toPlainText(),
        QStringLiteral("Saindo de Formiga pela MG-050,\nsiga 12 km até a porteira à direita."));
    EXPECT_TRUE(controle<QCheckBox>(t, "cbProjeto_LayersCarregados")->isChecked());
    EXPECT_FALSE(controle<QCheckBox>(t, "cbProjeto_PastasCriadas")->isChecked());
    // Stations used by PPP: no station is added and no report copied.
    EXPECT_FALSE(controle<QAbstractButton>(t, "btnDados_Lev_Adic_rbmc")->isEnabled());
    EXPECT_FALSE(controle<QAbstractButton>(t, "btnDados_Levant_CopiarRelat")->isEnabled());
    EXPECT_EQ(t.windowTitle(), LegendaComProjeto(VersaoArquivo(), nome));
    EXPECT_FALSE(controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled());
    EXPECT_TRUE(t.pagina(QStringLiteral("tbImovel"))->isEnabled());

    const ModeloProjeto m = t.ModeloDoFormulario();
    EXPECT_EQ(m.valor(7), QStringLiteral("1"));
    EXPECT_EQ(m.valor(52), QStringLiteral("2"));
    // Two areas; the first has two vertex rows.
    ASSERT_EQ(m.Areas.size(), 2);
    ASSERT_EQ(m.Areas[0].Linhas.size(), 2);
    // Vertex positions 21 to 32 of the first row of the first area.
    const std::pair<int, const char*> vertice[]
        = {{21, "950.999.888.777-6"}, {22, "1"}, {23, "direita"}, {24, "montante"}, {25, "M-03"},
            {26, "Cerca de arame"}, {27, "Trecho norte"}, {28, "1"}, {29, "0"}, {30, "-1"}, {31, "5E"}, {32, "15 m"}};
    for (const auto& [posicao, texto] : vertice)
        EXPECT_EQ(CampoLinha(m.Areas[0].Linhas[0], posicao), QString::fromUtf8(texto)) << posicao;
    EXPECT_EQ(m.Areas[1].Sentido, QStringLiteral("Anti-horário"));
    // Only one neighbour has owners, so only one entry is made.
    ASSERT_EQ(m.ProprietariosConfrontantes.size(), 1) << "the road has no owners";
    EXPECT_EQ(m.ProprietariosConfrontantes[0].Proprietarios.value(0).Conjuge, QStringLiteral("Márcia Helena Moreira"));

    t.SalvarProjeto1Click();
    QStringList esperado = QString::fromLatin1(original).split(QStringLiteral("\r\n"));
    esperado[0] = kCabecalhoProjeto + u' ' + VersaoArquivo();
    esperado[2] = QStringLiteral("#0001# ") + pasta();
    esperado[3] = QStringLiteral("#0002# ") + pasta() + u'/' + nome + u'/' + nome + QStringLiteral(".dxf");
    // Every other line must come back exactly as written.
    EXPECT_EQ(QString::fromLatin1(BytesArquivo(destino)).split(QStringLiteral("\r\n")), esperado);
}

// The project pages open when the projects folder, the name and the credential code the form
// shows after the read are all set: a file without the code's tag keeps the code the list shows.
TEST_F(ProjetoTarvoTeste, PaginasDoProjetoSeguemOCodigoQueOFormularioMostra)
{
    // One professional, so "ABC" is chosen at start.
    GravaProfissionais({{"1", "ABC", "Fulano de Tal", "123.456.789-01", "", "", "", "Uberaba", "MG"}});
    const struct {
        const char* linha68; // nullptr: no such line
        const char* codigo;
        bool habilitadas;
    } casos[] = {{nullptr, "ABC", true}, {"#0068# ", "", false}, {"#0068# XYZ", "XYZ", true}};
    for (const auto& caso : casos) {
        // A fresh window per case, so each starts with "ABC" chosen.
        TfTarvo& t = inicia();
        ASSERT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QStringLiteral("ABC"));
        QStringList linhas = LinhasProjeto(ModeloPreenchido(pasta(), imagem));
        // Walking backwards lets removeAt drop a line without skipping the next.
        for (qsizetype i = linhas.size() - 1; i >= 0; --i)
            if (linhas[i].startsWith(QStringLiteral("#0068# "))) {
                if (caso.linha68)
                    linhas[i] = QString::fromLatin1(caso.linha68);
                else
                    linhas.removeAt(i);
            }
        // The project folder is made before the bytes are written into it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo()).path()));
        GravaBytesArquivo(arquivo(), linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        ASSERT_TRUE(t.LeProjeto(arquivo()));
        EXPECT_EQ(Controle<QComboBox>(t, "cbCCI")->currentText(), QString::fromLatin1(caso.codigo));
        EXPECT_EQ(t.pagina(QStringLiteral("tbImovel"))->isEnabled(), caso.habilitadas) << caso.codigo;
        // The name field is editable exactly when the project pages are off.
        EXPECT_EQ(controle<QLineEdit>(t, "edProjeto_NomeProjeto")->isEnabled(), !caso.habilitadas) << caso.codigo;
    }
}
