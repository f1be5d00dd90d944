// The property spreadsheets on the area page: the commands stop at the prerequisites with their
// messages, "Gerar Planilha SIGEF" asks before overwriting and offers to open what it wrote, and
// "Abrir Planilha de Dados Cartográficos" follows the area's file.
#include "app/ui/comandos_escala.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "common/pastas.h"
#include "common/tabela_arquivo.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "tests/app/tarvo_teste.h"
#include "tests/arquivos_teste.h"
#include "tests/geradores/projeto_teste.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace
{

// Takes over file: URLs for QDesktopServices, so every request to open a file is recorded instead
// of launching a program. `abre` must be a slot because it is named by string, which is why the
// moc output is included at the end.
class AberturaSistema : public QObject
{
    Q_OBJECT
public:
    AberturaSistema() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~AberturaSistema() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abertos;

public slots:
    void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

const QString kNome = QStringLiteral("Fazenda");

class PlanilhasTarvo : public ::testing::Test
{
protected:
    // The professionals table must be on disk under the temporary base before the forms are built.
    // Dialogs are recorded by title and answered OK.
    void SetUp() override
    {
        qputenv("KELDARA_DIR", m_base.path().toUtf8());
        GradeTexto profissionais(14, 2);
        profissionais.defineLinha(1, {"1", "ABC", "Fulano de Tal", "123.456.789-01"});
        SalvaTabela(profissionais, CaminhoBase(QStringLiteral("TabelaProfissionaisGeorreferenciamento.tbp")));
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString&) {
            caixas << titulo;
            return IDOK;
        });
        m_formularios = std::make_unique<FormulariosTarvo>();
        tarvo().resize(1280, 800);
        tarvo().show();
        tarvo().escala().HabilitaAbasEscala(true);
        caixas.clear(); // the missing CAD
        // Starts every test from the project's initial areas.
        tarvo().projeto().ReiniciaAreasProjeto();
    }
    // The forms are destroyed before the dialog hook is removed, so no dialog raised on close
    // reaches a cleared hook.
    void TearDown() override
    {
        m_formularios.reset();
        DefineRespostaAutomatica(nullptr);
        qunsetenv("KELDARA_DIR");
    }
    TfTarvo& tarvo() { return m_formularios->tarvo(); }
    QString projetos() const { return m_projetos.path(); }

    QStringList caixas;

private:
    // One temporary folder stands for the program base and the other for the projects.
    QTemporaryDir m_base, m_projetos;
    std::unique_ptr<FormulariosTarvo> m_formularios;
};

} // namespace

TEST_F(PlanilhasTarvo, GerarParaNasCondicoesComAsMensagens)
{
    AberturaSistema sistema;
    Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaSigef_Abrir"))->click();
    // With no project folder there is no path to open, so nothing is handed to the system.
    EXPECT_TRUE(sistema.abertos.isEmpty()); // no project folder, no path
    Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaSigef_Gerar"))->click();
    // Generating stops at its prerequisites, one error for the confrontation and one for the areas
    // register, in that order.
    EXPECT_EQ(caixas,
        (QStringList {QStringLiteral("Erro na confrontação !!!"), QStringLiteral("Erro no cadastro de Áreas !!!")}));
    caixas.clear();
    // the general perimeter has no vertices yet: the same two prerequisites come first
    Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaDados_Gerar"))->click();
    EXPECT_EQ(caixas,
        (QStringList {QStringLiteral("Erro na confrontação !!!"), QStringLiteral("Erro no cadastro de Áreas !!!")}));
    // None of the failed commands leaves anything in the projects folder.
    EXPECT_TRUE(QDir(projetos()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(PlanilhasTarvo, GerarPlanilhaSigefPerguntasNaOrdem)
{
    AberturaSistema sistema;
    ModeloProjeto p = ProjetoFazenda(); // the confrontation complete, two parcels
    p.defineValor(kMarcaNomeProjeto, kNome);
    const QString prg = projetos() + u'/' + kNome + u'/' + kNome + QStringLiteral(".prg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(prg).path()));
    GravaProjeto(p, prg);
    ASSERT_TRUE(tarvo().LeProjeto(prg));
    // The scale tabs are enabled again after the project is read.
    tarvo().escala().HabilitaAbasEscala(true);
    tarvo().MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbAreaCompleta"));
    tarvo().paginaAreas().AtivaPaginaAreas(0);
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloPlanilhaODS"))
        ->setText(PastaModelosRepositorio() + QStringLiteral("/Modelo-Planilha_SIGEF.ods"));
    // The spreadsheet path is built from the project folder and name, with the project name
    // repeated in both the folder and the file.
    const QString arquivo = projetos() + u'/' + kNome + QStringLiteral("/IMOVEL_") + kNome
        + QStringLiteral("/1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/PLANILHA_SIGEF_") + kNome
        + QStringLiteral(".ods");
    const QString abrir
        = QStringLiteral("Abrir Planilha|Deseja abrir a Planilha \"") + arquivo + QStringLiteral("\" recém criada?");
    const QString sobrepor = QStringLiteral("Arquivo já Existe|Este arquivo de planilha SIGEF \"") + arquivo
        + QStringLiteral("\" já existe. Deseja sobrepor?");
    QStringList vistas;
    int resposta = IDYES;
    DefineRespostaAutomatica([&](TipoCaixa tipo, const QString& titulo, const QString& texto) {
        // Dialogs are recorded as "title|text"; system messages get the prefix "sistema:" so they
        // can be told apart from questions.
        vistas << (tipo == TipoCaixa::MensagemSistema ? QStringLiteral("sistema:") : QString()) + titulo + u'|' + texto;
        return resposta;
    });
    // "Abrir" hands the path to the system before the spreadsheet exists too
    Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaSigef_Abrir"))->click();
    EXPECT_EQ(sistema.abertos, QStringList {arquivo});
    const auto gera = [&] {
        vistas.clear();
        sistema.abertos.clear();
        Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaSigef_Gerar"))->click();
    };

    // The first generation asks only whether to open the new file. The "yes" hands exactly that
    // file to the system.
    gera();
    EXPECT_EQ(vistas, QStringList {abrir});
    EXPECT_EQ(sistema.abertos, QStringList {arquivo});
    const QByteArray gerado = BytesArquivo(arquivo);
    ASSERT_FALSE(gerado.isEmpty());

    // declining the overwrite changes nothing and asks nothing more
    resposta = IDNO;
    gera();
    EXPECT_EQ(vistas, QStringList {sobrepor});
    EXPECT_EQ(BytesArquivo(arquivo), gerado);
    EXPECT_TRUE(sistema.abertos.isEmpty());

    Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaSigef_Abrir"))->click();
    EXPECT_EQ(sistema.abertos, QStringList {arquivo});

    // a spreadsheet that cannot be written: the plain message, and nothing offered to open
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(QDir().mkpath(arquivo));
    resposta = IDYES;
    gera();
    ASSERT_EQ(vistas.size(), 2) << vistas.join(u'\n').toStdString();
    EXPECT_EQ(vistas[0], sobrepor);
    // The failure appears as a system message with an empty title, and nothing is offered to open.
    EXPECT_TRUE(vistas[1].startsWith(u"sistema:|")) << vistas[1].toStdString();
    EXPECT_TRUE(vistas[1].contains(u"Erro ao Gravar arquivo ODS")) << vistas[1].toStdString();
    EXPECT_TRUE(sistema.abertos.isEmpty());
}

TEST_F(PlanilhasTarvo, AbrirPlanilhaDeDadosSegueOArquivoDaArea)
{
    AberturaSistema sistema;
    Controle<QLineEdit>(tarvo(), QStringLiteral("edProjeto_Diretorio"))->setText(projetos());
    Controle<QLineEdit>(tarvo(), QStringLiteral("edProjeto_NomeProjeto"))->setText(kNome);
    auto* abrir = Controle<QPushButton>(tarvo(), QStringLiteral("btPlanilhaDados_Abrir"));
    tarvo().paginaAreas().AtivaPaginaAreas(0);
    // With no spreadsheet file on disk, the open button starts disabled.
    EXPECT_FALSE(abrir->isEnabled());

    // without LibreOffice only the .xlsx was written: it is the one opened
    const QString pasta = projetos() + u'/' + kNome + QStringLiteral("/IMOVEL_") + kNome
        + QStringLiteral("/1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/");
    ASSERT_TRUE(QDir().mkpath(pasta));
    GravaBytesArquivo(pasta + QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS.xlsx"), "x");
    tarvo().MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbAreaCompleta"));
    // The button state is updated only when the area page is activated, so it is activated again
    // after the file is created.
    tarvo().paginaAreas().AtivaPaginaAreas(0);
    ASSERT_TRUE(abrir->isEnabled());
    abrir->click();
    EXPECT_EQ(sistema.abertos, QStringList {pasta + QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS.xlsx")});
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(tarvo().grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/area_planilhas.png")));

    QFile::remove(pasta + QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS.xlsx"));
    // Once the file is removed and the page is activated again, the button is disabled again.
    tarvo().paginaAreas().AtivaPaginaAreas(0);
    EXPECT_FALSE(abrir->isEnabled());
}

#include "teste_planilhas_tarvo.moc"
