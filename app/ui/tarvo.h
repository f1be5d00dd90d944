#pragma once
// The main window of Tarvo: tool strip, side panel with the navigation tree and the gauge, the
// page stack, the status bar; it holds the pages and keeps the project state for the life of the
// process. The file dialogs and the CAD program are reached through replaceable interfaces.
#include "app/core/arvore_navegacao.h"
#include "app/core/casas_decimais.h"
#include "app/core/configuracao.h"
#include "app/ui/formulario_sob_demanda.h"
#include "app/ui/pagina_sob_demanda.h"
#include "common/grade_texto.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class ComandosDocumentos;
class ComandosMarcosApoio;
class ComandosPontos;
class ConectorCad;
struct CadastrosTarvo;
class ImportacaoVerticesUtilizados;
class PlanilhasImovel;
struct ServicosComandos;
class DialogoCriaPonto;
class DialogoEditaPonto;
class DialogoSelVertice;
class EscolhaArquivo;
class JanelaTarvoCad;
class LigacaoConfiguracao;
class LigacaoProjeto;
class ModeloProjeto;
class ProjetoAberto;
class PaginaAreas;
class PaginaConfrontantes;
class PaginaDivisas;
class PaginaEscala;
class PaginaFerramentasCad;
class PaginaFormato;
class PaginaImovel;
class PaginaImportarPontos;
class PaginaComparacao;
class PaginaConfiguracoes;
class PaginaLevantamento;
class PaginaMarcosApoio;
class PaginaPecasDesenhos;
class PaginaPecasDocumentos;
class PaginaPlantaSituacao;
class PaginaProcesso;
class PaginaProjeto;
class PaginaRegistro;
class PaginaResumoPecas;
class PaginaResumoPontos;
class TfConfrontantes;
class TfDecMag;
class TfIlha;
class TfrmImportarPontos;
class TfEditarFoto;
class TfPessoas;
struct DialogosRegistro;
struct EfeitosLigacao;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTarvoPanel;
class TaLog;
class TfTelaErros;
class TfrmSobre;
struct LigacaoCad;
struct tAcadParams;
struct ConfiguracaoFonteTiles;
class ComandosDivisas;
class ComandosEscala;
class ComandosFolha;
class ComandosVertices;
class RealceAreasCad;
struct ServicosCad;

class TfTarvo : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfTarvo(QWidget* pai = nullptr);
    ~TfTarvo() override;

    // The long-lived forms it calls, each made on its first use.
    void defineFormularios(FormularioSobDemanda<TfrmSobre> sobre, FormularioSobDemanda<TfTelaErros> telaErros,
        FormularioSobDemanda<TaLog> log, FormularioSobDemanda<TfDecMag> decMag);
    // The persons list dialog, which the owners page opens.
    void defineListaPessoas(FormularioSobDemanda<TfPessoas> pessoas);
    // Binds the settings controls found on another form.
    void registraConfiguracoes(QWidget* formulario);
    // Settings that no control shows.
    QStringList configuracoesSemControle() const;

    // The file dialogs and the way to the running CAD; tests put their own in.
    void defineEscolhaArquivo(std::unique_ptr<EscolhaArquivo> escolha);
    void defineConectorCad(std::unique_ptr<ConectorCad> conector);
    // "Criar/Renomear  Vértices - Padrão Tarvo", which the vertex commands run.
    void defineDialogoCriaPonto(FormularioSobDemanda<DialogoCriaPonto> dialogo);
    // The vertex dialog of the north block.
    void defineDialogoSelVertice(FormularioSobDemanda<DialogoSelVertice> dialogo);
    // "Edição de Ponto", which the point edits run.
    void defineDialogoEditaPonto(FormularioSobDemanda<DialogoEditaPonto> dialogo);
    EscolhaArquivo& escolhaArquivo() const { return *m_escolhaArquivo; }

    // Pages
    // Every page not built yet built now: a save reads them all, and tests reach their controls.
    void ConstroiPaginas() const;
    // Whether the page of sheet `folha` waits for its first showing.
    bool PaginaPendente(const QString& folha) const;
    QWidget* pagina(const QString& nome) const;
    void MostraPagina(const QString& pagina, const QString& subpagina = QString());
    QString paginaAtiva() const;
    QString subpaginaAtiva(const QString& pagina) const;
    PaginaProjeto& paginaProjeto() const { return *m_paginaProjeto; }
    PaginaRegistro& paginaEstacoesRbmc() const { return *m_paginaEstacoesRbmc; }
    PaginaRegistro& paginaProfissionais() const { return *m_paginaProfissionais; }
    PaginaRegistro& paginaPessoas() const { return *m_paginaPessoas; }
    PaginaRegistro& paginaProprietarios() const { return *m_paginaProprietarios; }
    PaginaImportarPontos& paginaImportarPontos() const { return *m_paginaImportarPontos; }
    PaginaAreas& paginaAreas() const { return *m_paginaAreas; }
    PaginaConfrontantes& paginaConfrontantes() const { return *m_paginaConfrontantes; }
    PaginaResumoPecas& paginaResumoPecas() const { return *m_paginaResumoPecas; }
    PaginaPecasDesenhos& paginaPecasDesenhos() const { return *m_paginaPecasDesenhos; }
    PaginaLevantamento& paginaLevantamento() const { return *m_paginaLevantamento; }
    PaginaComparacao& paginaComparacao() const { return *m_paginaComparacao; }
    PaginaMarcosApoio& paginaMarcosApoio() const { return *m_paginaMarcosApoio; }
    PaginaDivisas& paginaDivisas() const { return *m_paginaDivisas; }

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
    bool VerificaProjetoDefinido();
    void VerificaEscalaDefinida();
    // The scale in force as the scale page shows it; read from the project while the page waits.
    QString escalaDesenho() const;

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
    void AvancaProgresso(); // one step of the gauge
    void TerminaProgresso();
    void MostraStatusProgresso(const QString& texto); // panel 0, before the count is known

    bool TrazJanelaFrente(QWidget* janela);
    void InicializaForm();

    // The CAD link, kept for the whole run
    tAcadParams& AcadParams() { return *m_acad; }
    // Attaches to the running CAD (or re-checks the link); the status panel and the CAD button
    // follow it; false, with the connection message, when no CAD answers.
    bool ConectaCad();
    // The link as the drawing routines take it.
    LigacaoCad ligacaoCad();
    bool AbreDesenho(const QString& caminho);

    // The CAD commands, each with the services it takes: the drawing scale, the sheet and the
    // drawing standards, the boundaries.
    ComandosEscala& escala() const { return *m_escala; }
    ComandosFolha& comandosFolha() const { return *m_comandosFolha; }
    ComandosDivisas& comandosDivisas() const { return *m_comandosDivisas; }

    // The command objects: documents, the used-codes imports and the support marks.
    ComandosDocumentos& comandosDocumentos() const { return *m_documentos; }
    ImportacaoVerticesUtilizados& importacaoVertices() const { return *m_importacaoVertices; }
    // The support marks' commands, made with their page (built here when it waits).
    ComandosMarcosApoio& comandosApoio() const
    {
        m_paginaMarcosApoio.pagina();
        return *m_comandosApoio;
    }

    // The project
    void AtualizaCaminhosProjeto();
    void CriaProjeto();
    bool CriaDesenhoProjeto(); // false when the drawing could not be made (no CAD)
    void Novo1Click();
    void AbrirProjeto1Click();
    void SalvarProjeto1Click();
    bool GravaProjeto(const QString& caminho);
    bool LeProjeto(const QString& caminho); // false when the file was refused
    // The photo-editing form "Editar Imagem", which lives as long as the program.
    void defineEditorFoto(FormularioSobDemanda<TfEditarFoto> editor) { m_editorFoto = std::move(editor); }
    // folder/name/name.prg of the project shown.
    QString ArquivoProjeto() const;
    // The project as the form holds it, ready to be written.
    ModeloProjeto ModeloDoFormulario() const;
    // The open project: the file's data that no page holds (support marks, neighbours, accuracy,
    // equipment, stations, the neighbours' owners), the areas and the run-time state.
    ProjetoAberto& projeto();

    // The long-lived forms the pages built later take: the import wizard, the neighbours' list
    // and the islands' list.
    void defineFormulariosPaginas(FormularioSobDemanda<TfrmImportarPontos> assistente,
        FormularioSobDemanda<TfConfrontantes> confrontantes, FormularioSobDemanda<TfIlha> ilhas);

    // Whether the first showing has run (settings and tables read).
    bool Inicializado() const { return m_inicializado; }
    // The navigation-tree node last clicked.
    const QString& NoArvoreAtual() const { return m_noArvoreAtual; }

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
    // `pagina` built on the first showing of one of its sheets or on its first use; once built,
    // it shows the settings and the project's values that its controls bind, then `liga` wires it.
    template<class P>
    void sobDemanda(
        PaginaSobDemanda<P>& pagina, QStringList folhas, std::function<P*()> cria, std::function<void(P&)> liga = {});
    // The pages whose sheet has just been shown built.
    void constroiPaginasVisiveis();
    // A page just built into `folha` shows the settings and the project's values it binds.
    void paginaConstruida(QWidget* folha);
    // A page built into a sheet on screen is shown at once, not at the next turn of the loop.
    static void exibePaginaConstruida(QWidget* folha);
    // The settings pages and what their buttons do.
    void criaPaginasConfiguracoes();
    // What reading a project file does beside showing the values, by control.
    EfeitosLigacao efeitosLeitura();
    void criaBarraStatus();
    void criaPaginasTabelas();
    void criaPaginaAreas();
    // The areas page, once built, wired to the window, the CAD and the spreadsheets.
    void ligaPaginaAreas();
    void criaPaginasPontos();
    void criaPaginaConfrontantes();
    void criaPaginaDivisas();
    // sgCadastroArea was set from a project: the area page shows it.
    void cadastroAreaLido();
    // The questions and messages of the register pages.
    DialogosRegistro dialogosRegistro();
    // After a register's question: the tree shows the page of its selected node again.
    void sincronizaArvore();
    void ligaProjeto();
    void ligaConfiguracoes();
    void ligaCad();
    // The scale page built: its sheet list from the settings, its buttons and its scale wired.
    void ligaEscala(PaginaEscala& p);
    // The CAD tools page built: its buttons wired to the commands.
    void ligaFerramentasCad(PaginaFerramentasCad& p);
    void ligaPlantaSituacao(PaginaPlantaSituacao& pagina);
    // The pages of "Peças Técnicas" and what they ask of the window.
    void criaPaginasPecas();
    // The support-marks page built: its commands made and wired to it.
    void ligaMarcosApoio(PaginaMarcosApoio& p);
    // The map's tile source of the settings.
    ConfiguracaoFonteTiles fonteTilesConfigurada() const;
    void CarregaTabelas();
    QString escolheArquivoProjeto(); // the open dialog of project files
    void escolheDesenho(); // the drawing file of the project
    // A short note in the first status panel, gone after a few seconds.
    void mostraAviso(const QString& texto);
    // The survey page shows the project's equipment and stations again, with the PPP rule.
    void aplicaRegraPpp();
    void aplicaModelo(const ModeloProjeto& modelo, bool soPresentes);
    void autocadClick(bool pressionado);
    // The window and the CAD placed docked side by side (true) or released.
    void aplicaLeiauteCad(bool acoplado);
    // No CAD answers any more: the status panel and the CAD button say so.
    void desligaCad();
    bool cadResponde() const;
    bool desenhoProjetoNoCad();
    // The drawing named after the project in its folder; empty without a name or folder.
    QString desenhoProprioProjeto() const;
    // False when the user declines to make a new drawing in place of a chosen one that is gone.
    bool confirmaDesenhoNovo();
    // Saves the project drawing when the CAD has it open with unsaved changes: what was done, for
    // the status bar (empty when nothing was).
    QString gravaDesenhoProjeto();
    void trazCadFrente(); // best effort
    void executaAcao(AcaoNo acao);
    void ativaPaginaAreas(const NiveisArvore& niveis);
    // Runs `acao` whenever the sheet stops being shown (another page or sub-page chosen).
    void aoSairDaPagina(const QString& folha, std::function<void()> acao);
    void verificaSaidaPaginas();
    // The save question; false when the command must stop (cancelled, or the save failed, or
    // no name while not closing).
    bool perguntaSalvar(bool fechando);
    void restauraCursor();

    bool m_inicializado = false;
    QString m_noArvoreAtual;
    QString m_arquivoIncompleto; // the project was read from this file cut short: a save over it asks
    NiveisArvore m_nivelArvore; // NivelArvore1 to NivelArvore4

    // Pages
    QStackedWidget* PaginaPrincipal = nullptr;
    struct FolhaPendente {
        QWidget* folha;
        std::function<void()> constroi;
    };
    std::vector<FolhaPendente> m_paginasPendentes; // sheets whose page is not built yet
    bool m_modeloAplicado = false; // a project was read or emptied: pages built later show it
    bool m_proprietariosAplicados = false; // the owners' group shows their row 1 over the file's fields
    std::array<PaginaSobDemanda<PaginaConfiguracoes>, 6> m_paginasConfiguracoes;
    PaginaProjeto* m_paginaProjeto = nullptr;
    PaginaSobDemanda<PaginaImovel> m_paginaImovel;
    PaginaSobDemanda<PaginaProcesso> m_paginaProcesso;
    PaginaSobDemanda<PaginaLevantamento> m_paginaLevantamento;
    PaginaSobDemanda<PaginaComparacao> m_paginaComparacao;
    PaginaSobDemanda<PaginaImportarPontos> m_paginaImportarPontos;
    PaginaSobDemanda<PaginaMarcosApoio> m_paginaMarcosApoio;
    PaginaSobDemanda<PaginaEscala> m_paginaEscala;
    PaginaSobDemanda<PaginaPlantaSituacao> m_paginaPlantaSituacao;
    PaginaSobDemanda<PaginaFormato> m_paginaFormato;
    PaginaSobDemanda<PaginaFerramentasCad> m_paginaFerramentasCad;
    // The register pages over the rows that m_cadastros keeps.
    std::unique_ptr<CadastrosTarvo> m_cadastros;
    PaginaSobDemanda<PaginaRegistro> m_paginaEstacoesRbmc;
    PaginaSobDemanda<PaginaRegistro> m_paginaProfissionais;
    PaginaSobDemanda<PaginaRegistro> m_paginaEquipamentos;
    PaginaSobDemanda<PaginaRegistro> m_paginaPessoas;
    PaginaSobDemanda<PaginaRegistro> m_paginaVerticesUtilizados;
    PaginaSobDemanda<PaginaRegistro> m_paginaProprietarios;
    PaginaSobDemanda<PaginaAreas> m_paginaAreas;
    PaginaSobDemanda<PaginaResumoPontos> m_paginaResumoPontos;
    PaginaSobDemanda<PaginaConfrontantes> m_paginaConfrontantes;
    PaginaSobDemanda<PaginaResumoPecas> m_paginaResumoPecas;
    PaginaSobDemanda<PaginaPecasDesenhos> m_paginaPecasDesenhos;
    PaginaSobDemanda<PaginaPecasDocumentos> m_paginaPecasDocumentos;
    PaginaSobDemanda<PaginaDivisas> m_paginaDivisas;

    // The window's own controls
    QToolButton* btAbrirProjeto = nullptr;
    QToolButton* btSalvarProjeto = nullptr;
    QToolButton* autocad = nullptr;
    TTarvoPanel* PainelLateral = nullptr;
    QTreeWidget* tv = nullptr;
    QProgressBar* pb1 = nullptr;
    std::array<QLabel*, 3> sbGeralPaineis {};
    QMenu* Arquivo1 = nullptr;
    std::array<TTarvoPanel*, 8> pnAguardandoAutoCad {};

    LigacaoConfiguracao* m_ligacao = nullptr;
    CasasDecimais m_casasDecimais;
    FormularioSobDemanda<TfrmSobre> m_sobre;
    FormularioSobDemanda<TfTelaErros> m_telaErros;
    FormularioSobDemanda<TaLog> m_log;
    FormularioSobDemanda<TfPessoas> m_listaPessoas;
    FormularioSobDemanda<TfrmImportarPontos> m_assistenteImportacao;
    FormularioSobDemanda<TfConfrontantes> m_listaConfrontantes;
    FormularioSobDemanda<TfIlha> m_listaIlhas;
    FormularioSobDemanda<TfDecMag> m_decMag;
    int m_itensFixosArquivo = 0;
    std::pair<QString, QString> m_paginaAntesCad; // page and sub-page shown before docking
    bool m_cursorEspera = false;
    std::unique_ptr<ProjetoAberto> m_projeto;
    std::unique_ptr<LigacaoProjeto> m_ligacaoProjeto;
    std::unique_ptr<EscolhaArquivo> m_escolhaArquivo;
    std::unique_ptr<tAcadParams> m_acad;
    std::unique_ptr<ConectorCad> m_conectorCad;
    std::unique_ptr<JanelaTarvoCad> m_janelaCad;
    FormularioSobDemanda<DialogoEditaPonto> m_editaPonto;
    FormularioSobDemanda<TfEditarFoto> m_editorFoto;
    QTimer* m_vigiaCad = nullptr; // while connected, notices a CAD that has gone
    QList<QObject*> m_rotulosLeiauteCad; // labels whose click re-applies the docking layout
    struct SaidaPagina {
        QWidget* folha;
        std::function<void()> acao;
        bool visivel;
    };
    QList<SaidaPagina> m_saidasPagina;

    // The command objects, built with the services they need.
    void criaComandos();
    ServicosComandos servicosComandos();
    std::unique_ptr<ComandosDocumentos> m_documentos;
    std::unique_ptr<PlanilhasImovel> m_planilhas;
    std::unique_ptr<ComandosPontos> m_pontos;
    std::unique_ptr<ImportacaoVerticesUtilizados> m_importacaoVertices;
    std::unique_ptr<ComandosMarcosApoio> m_comandosApoio;

    // The CAD commands and the services of the link they share.
    void criaComandosCad();
    ServicosCad servicosCad(QWidget* aguardando);
    std::unique_ptr<ComandosEscala> m_escala;
    std::unique_ptr<ComandosFolha> m_comandosFolha;
    std::unique_ptr<ComandosVertices> m_comandosVertices;
    std::unique_ptr<RealceAreasCad> m_realceAreas;
    std::unique_ptr<ComandosDivisas> m_comandosDivisas;
};

template<class P>
void TfTarvo::sobDemanda(
    PaginaSobDemanda<P>& pagina, QStringList folhas, std::function<P*()> cria, std::function<void(P&)> liga)
{
    pagina.define(std::move(cria), [this, folhas, liga = std::move(liga)](P& criada) {
        for (const QString& f : folhas) {
            QWidget* folha = this->pagina(f);
            std::erase_if(m_paginasPendentes, [folha](const FolhaPendente& p) { return p.folha == folha; });
            paginaConstruida(folha);
        }
        if (liga)
            liga(criada);
        for (const QString& f : folhas)
            exibePaginaConstruida(this->pagina(f));
    });
    for (const QString& f : folhas)
        m_paginasPendentes.push_back({this->pagina(f), [&pagina] { pagina.pagina(); }});
}
