#pragma once
// The main window of Tarvo: tool strip, side panel with the navigation tree and the gauge, the
// page stack, the status bar; it keeps the project state for the life of the process.
#include "app/core/arvore_navegacao.h"
#include "app/core/casas_decimais.h"
#include "app/core/configuracao.h"
#include "common/grade_texto.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class ConectorCad;
class JanelaTarvoCad;
class LigacaoConfiguracao;
class LigacaoProjeto;
class ModeloProjeto;
class GrupoProfissionalProjeto;
class PaginaRegistro;
class TfPessoas;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTarvoPanel;
class TTarvoTabSheet;
class TaLog;
class TfTelaErros;
class TfrmSobre;
struct tAcadParams;

// Work that comes with later commands (CAD connection, project file, registers, documents).
// Each runs when set; unset, the main window goes on without it.
struct GanchosTarvo {
    std::function<void()> conectaCad; // first show: connect to the running CAD
    std::function<void()> novoProjeto;
    std::function<void()> abrirProjeto; // asks for a project file
    std::function<void()> salvarProjeto;
    std::function<void(const QString&)> leProjeto; // opens this project file
    std::function<void(const QString&)> gravaProjeto;
    // Docking beside the CAD (true) or back: connects, opens the drawing and places the CAD
    // window; false when docking cannot be done.
    std::function<bool(bool)> mostrarAutoCad;
    std::function<void()> preencheTamanhosFolha; // the drawing-area settings changed
    std::function<void(const NiveisArvore&)> ativaPaginaAreas;
    std::function<void()> montaResumoPecas;
    std::function<void()> mostraProprietario; // owners' row 1 into its edit group
    // While the document editor shows, it takes the progress: true when it did.
    std::function<bool(int, int, const QString&)> progressoEditor;
    // The project drawing in the CAD: opened and activated when its file exists, otherwise
    // created, with the norm's layers, linetypes and text style loaded. False when no CAD answers.
    std::function<bool()> desenhoProjeto;
    // After a project is opened: marks the vertex codes the drawing uses.
    std::function<void()> marcaCodigosUsados;
    // The open dialog of project files; empty when cancelled. Unset, the file dialog is shown.
    std::function<QString()> escolheArquivoProjeto;
};

class TfTarvo : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfTarvo(QWidget* pai = nullptr);
    ~TfTarvo() override;

    // The long-lived forms it calls, once they exist.
    void defineFormularios(TfrmSobre* sobre, TfTelaErros* telaErros, TaLog* log);
    // Binds the settings controls found on another form.
    void registraConfiguracoes(QWidget* formulario);
    // Settings that no control shows yet.
    QStringList configuracoesSemControle() const;

    GanchosTarvo ganchos;

    // Pages
    QWidget* pagina(const QString& nome) const;
    void MostraPagina(const QString& pagina, const QString& subpagina = QString());
    QString paginaAtiva() const;
    QString subpaginaAtiva(const QString& pagina) const;

    // Navigation
    void MontaArvoreProjeto();
    QTreeWidgetItem* ProcuraNoArvore(const QString& legenda) const;
    void SelecionaNoArvore(const QString& legenda);
    void tvClick();
    void HabilitaPaginasProjeto(bool habilitado);
    QString NomeProjeto() const;
    // The central meridian text of the project ("45° W"), empty when none is chosen.
    QString MeridianoCentralProjeto() const;
    void HabilitaCamposProjeto(bool habilitado);
    void HabilitaAbasEscala(bool habilitado);
    bool VerificaProjetoDefinido();
    void VerificaEscalaDefinida();

    // Settings
    const Configuracao& configuracao() const;
    const CasasDecimais& casasDecimais() const { return m_casasDecimais; }
    void CarregaConfiguracoes();
    void GravaConfiguracoes();
    void LeCasasDecimais();

    // Recent projects and the delivery folders
    void MontaMenuRecentes();
    void AdicionaRecente(const QString& caminho);
    void AbreRecente(const QString& caminho);
    void CriaEstruturaPastas();

    // Error list and progress
    void IniciaListaErros(const QString& titulo);
    void AdicionaErro(const QString& linha);
    bool MostraListaErros(bool modal, bool semAvisoVazio);
    void IniciaProgresso(int minimo, int maximo, const QString& texto);
    void TerminaProgresso();

    bool TrazJanelaFrente(QWidget* janela);
    void InicializaForm();

    // The CAD link, kept for the whole run
    tAcadParams& AcadParams() { return *m_acad; }
    // Attaches to the running CAD (or re-checks the link); the status panel and the CAD button
    // follow it; false, with the connection message, when no CAD answers.
    bool ConectaCad();
    bool AbreDesenho(const QString& caminho);
    bool FechaDesenho(const QString& caminho);
    // The norm's layers, linetypes and text style into the active drawing; ticks "Carregados".
    void CarregaPadroesCad();

    // The project
    void AtualizaCaminhosProjeto();
    void CriaProjeto();
    bool CriaDesenhoProjeto(); // false when the drawing could not be made (no CAD)
    void Novo1Click();
    void AbrirProjeto1Click();
    void SalvarProjeto1Click();
    bool GravaProjeto(const QString& caminho);
    bool LeProjeto(const QString& caminho); // false when the file was refused
    void cbCCIEnter();
    void ImportaApoioOutroProjeto();
    // folder/name/name.prg of the project shown.
    QString ArquivoProjeto() const;
    // The project as the form holds it, ready to be written.
    ModeloProjeto ModeloDoFormulario() const;
    // The grids without a page of their own (support marks, neighbours, accuracy, equipment,
    // stations) and the neighbours' owners.
    ModeloProjeto& projeto();
    void MostraPlantaSituacao(const QString& arquivo);

    // Unit state
    bool Inicializado = false;
    QString NoArvoreAtual;
    NiveisArvore NivelArvore; // NivelArvore1 to NivelArvore4
    GradeTexto sgCadastroArea {4, 2}; // the area register's grid, as the tree reads it
    bool CarregandoProjeto = false; // a project file is being applied to the form
    QString PastaProjeto; // "/" + name + "/"
    QString PastaImovel; // "/" + name + "/IMOVEL_" + name + "/"

    // Controls
    QToolButton* btAbrirProjeto = nullptr;
    QToolButton* btSalvarProjeto = nullptr;
    QToolButton* autocad = nullptr;
    TTarvoPanel* PainelLateral = nullptr;
    QTreeWidget* tv = nullptr;
    QProgressBar* pb1 = nullptr;
    QStackedWidget* PaginaPrincipal = nullptr;
    TTarvoPanel* PainelCAD = nullptr;
    QStatusBar* sbGeral = nullptr;
    std::array<QLabel*, 3> sbGeralPaineis {};
    QMenu* Arquivo1 = nullptr;
    QAction* NovoProjeto1 = nullptr;
    QAction* AbrirProjeto1 = nullptr;
    QAction* SalvarProjeto1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* Sobre1 = nullptr;
    QAction* Histrico1 = nullptr;
    std::array<TTarvoPanel*, 8> pnAguardandoAutoCad {};
    // page "Projeto"
    TTarvoPanel* pnNomeProjeto = nullptr;
    TTarvoPanel* pnProjeto = nullptr;
    QLineEdit* edProjeto_NomeProjeto = nullptr;
    QLineEdit* edProjeto_Diretorio = nullptr;
    QComboBox* cbCCI = nullptr;
    QComboBox* cbmc = nullptr; // central meridian "33° W" .. "75° W"
    QComboBox* cbDatum = nullptr; // "SIRGAS2000"
    QLineEdit* edProjeto_NomeDesenho = nullptr;
    QPushButton* btnCriaProjeto = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* cbProjeto_PastasCriadas = nullptr;
    QCheckBox* cbProjeto_LayersCarregados = nullptr;
    QPushButton* btnProjeto_CriarDesenho = nullptr;
    QPushButton* Button3 = nullptr; // the norm's standards into the drawing
    QPushButton* JvXPButton5 = nullptr; // the same, on the CAD tools
    // page "Marcos de Apoio"
    QPushButton* btnApoio_CopiarOutrosProjetos = nullptr;
    // page "Planta de Situação"
    QLabel* imPSituacao = nullptr;
    // page "Escala do Desenho"
    QLineEdit* edPlanta_EscalaDesenho = nullptr;
    // pages of the five shared tables
    PaginaRegistro* PaginaEstacoesRbmc = nullptr;
    PaginaRegistro* PaginaProfissionais = nullptr;
    PaginaRegistro* PaginaEquipamentos = nullptr;
    PaginaRegistro* PaginaPessoas = nullptr;
    PaginaRegistro* PaginaVerticesUtilizados = nullptr;
    // page "Proprietários"
    PaginaRegistro* PaginaProprietarios = nullptr;
    // page "Processo"
    GrupoProfissionalProjeto* gbDados_Profissional = nullptr;
    // The persons list dialog, created after the main form.
    TfPessoas* fPessoas = nullptr;
    // page "Importar Pontos"
    QPushButton* JvXPButton39 = nullptr;
    QCheckBox* cbMostrarSempre = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void FormCreate();
    void criaFerramentas();
    void criaMenu();
    void criaPainelLateral();
    void criaPaginas();
    void criaBarraStatus();
    void criaPaginaProjeto();
    void criaPaginasAuxiliares();
    void criaPaginaImovel();
    void criaPaginaProcesso();
    void criaPaginaLevantamento();
    void criaPaginaEscala();
    void criaPaginaPlantaSituacao();
    void ligaProjeto();
    void criaBotaoImportaApoio();
    QString escolheArquivoProjeto(); // the open dialog of project files
    void aplicaRegraPpp();
    void aplicaModelo(const ModeloProjeto& modelo, bool soPresentes);
    void criaPaginasTabelas();
    void CarregaTabelas();
    void PreencheCodigosCredenciamento();
    void ligaConfiguracoes();
    void autocadClick(bool pressionado);
    void ligaCad();
    bool desenhoProjetoNoCad();
    bool acoplaCad(bool acopla);
    void trazCadFrente(); // best effort
    void executaAcao(AcaoNo acao);
    // The save question; false when the command must stop (cancelled, or the save failed, or
    // no name while not closing).
    bool perguntaSalvar(bool fechando);
    void restauraCursor();

    LigacaoConfiguracao* m_ligacao = nullptr;
    CasasDecimais m_casasDecimais;
    TfrmSobre* m_sobre = nullptr;
    TfTelaErros* m_telaErros = nullptr;
    TaLog* m_log = nullptr;
    int m_itensFixosArquivo = 0;
    std::pair<QString, QString> m_paginaAntesCad; // page and sub-page shown before docking
    bool m_cursorEspera = false;
    std::unique_ptr<ModeloProjeto> m_projeto;
    std::unique_ptr<LigacaoProjeto> m_ligacaoProjeto;
    bool m_falhaGravacao = false;
    std::unique_ptr<tAcadParams> m_acad;
    std::unique_ptr<ConectorCad> m_conectorCad;
    std::unique_ptr<JanelaTarvoCad> m_janelaCad;
};
