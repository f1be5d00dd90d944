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
#include "import/resumo_pontos.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class ConectorCad;
struct CadastrosTarvo;
class DialogoCriaPonto;
class DialogoEditaPonto;
class FonteCelulas;
class DialogoSelVertice;
class EscolhaArquivo;
class JanelaTarvoCad;
class LigacaoConfiguracao;
class LigacaoProjeto;
class ModeloProjeto;
struct GeradorDocumento;
struct OpcoesDocumentos;
struct OpcoesPlanilhas;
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
class TfrmImpTxtTabExistente;
class TfrmSobre;
struct LigacaoCad;
struct tAcadParams;
struct ConfiguracaoFonteTiles;
struct ContextoVertices;
struct DadosFolha;
struct FolhaEscolhida;
struct ResultadoVertices;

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
    void defineDialogoCriaPonto(FormularioSobDemanda<DialogoCriaPonto> dialogo) { m_criaPonto = std::move(dialogo); }
    // The vertex dialog of the north block.
    void defineDialogoSelVertice(FormularioSobDemanda<DialogoSelVertice> dialogo) { m_selVertice = std::move(dialogo); }
    // "Edição de Ponto", which the point edits run.
    void defineDialogoEditaPonto(FormularioSobDemanda<DialogoEditaPonto> dialogo) { m_editaPonto = std::move(dialogo); }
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
    // The deliverables summary rebuilt from the disk.
    void MontaResumoPecas();
    PaginaLevantamento& paginaLevantamento() const { return *m_paginaLevantamento; }
    PaginaComparacao& paginaComparacao() const { return *m_paginaComparacao; }
    PaginaMarcosApoio& paginaMarcosApoio() const { return *m_paginaMarcosApoio; }
    PaginaDivisas& paginaDivisas() const { return *m_paginaDivisas; }
    // The boundary register read again from the project's drawing.
    void MostraDivisas();
    // The boundary of every side of an area, from the drawing; the neighbour of every side of all.
    void AtribuiDivisas(int indice);
    void AtribuiConfrontantes();
    // "Localizar Divisas e Confrontantes"
    void JvXPButton23Click();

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

    // The drawing scale
    // The pages that need a drawing scale and the CAD button: enabled or not.
    void HabilitaAbasEscala(bool habilitado);
    // The suggested scale from the chosen sheet's drawing area and the general perimeter's
    // extent, or the drawing's corners picked in the CAD (always with `selecionar`).
    void CalculaEscala(bool selecionar);
    // The scale in force, 999 when none is (then the suggestion is computed again when a sheet
    // is chosen); a defined scale enables the pages that need it.
    int EscalaDesenhoAtual();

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
    // Paints row `linha` of the area register alone, behind the other entities, and zooms to it.
    void RealcaAreaCad(int linha);
    // "Realçar Todas as Áreas no AutoCAD": every row from the last to the first, each behind the
    // other entities, then the zoom on the general perimeter.
    void RealcaTodasAreasCad();
    // Every area hatch taken away; over a link already made only, failures swallowed.
    void RetiraRealceAreasCad();
    // "Exportar Arquivo TXT": element `indice` of the areas as the tab-separated vertex file chosen
    // in the save dialog, the descriptions read from the drawing's points when the CAD answers.
    void ExportaVerticesTxtArea(int indice);
    // "Esconder nome do vértice" (JvXPButton11) and "Mostrar nome do vértice" (JvXPButton12).
    void MostraNomeVerticeCad(bool visivel);
    // The panel the CAD commands show while the user works in the CAD.
    QWidget* painelAguardandoCad() const;
    // Rebuilds the occupancy of the credential code in hand from the used-codes register and the
    // vertex points of the active drawing.
    void MarcaCodigosUsados();
    bool FechaDesenho(const QString& caminho);
    // The norm's layers, linetypes and text style into the active drawing; ticks "Carregados".
    void CarregaPadroesCad();
    // Vertices created at, or vertex points renamed at, the vertices of a picked polyline
    // (Button47, Button46) or one picked point; "Rotacionar Blocos" (Button48) by `edRotBloco`.
    void CriaVertices(bool porPolilinha);
    void RenomeiaVertices(bool porPolilinha);
    void Button48Click();
    void CopiaRotacaoBlocoCad(); // "Copiar Rotação de Bloco"
    void CopiaAtributosParalelasCad(); // "Copiar atributos de vértices de polilinhas paralelas"
    // "Editar Ponto Keldara" (JvXPButton20): a vertex point picked in the drawing edited, a
    // rename carried into the areas; "Rotacionar Blocos Bissetriz Polilinha" (JvXPButton16).
    void EditaPontoKeldara();
    void RotacionaBlocosBissetrizCad();

    // The sheet: "Inserir Formato Padrão Tarvo" (Button44), "Desenhar Malha de Coordenadas"
    // (JvXPButton33), "Desenhar Tabela de Coordenadas no AutoCAD" of the current area (Button17)
    // and "Inserir bloco de Norte" (JvXPButton19).
    void Button44Click();
    void JvXPButton33Click();
    void Button17Click();
    void JvXPButton19Click();
    // What the sheet format's title block shows of the project.
    DadosFolha dadosFolha() const;

    // Documents
    // The title wording of element `indice` of the areas, and of neighbour row `linha`; outputs
    // without a wording stay as they were.
    void TextoDocumentacao(int indice, QString& rotulo, QString& texto) const;
    void DocumentoConfrontante(int linha, QString& rotulo, QString& texto) const;
    // Whether the conditions asked hold: complete confrontation, an area besides the general
    // perimeter. Each failing one brings the window to the front and shows its message, in order.
    bool VerificaCondicoesDocumento(bool confrontacao, bool areas);
    // "Editar" under a template's path in the settings (the setting's control name).
    void EditaModelo(const char* controle);
    // "Desenhar Área no Google Earth": element `indice` of the areas as a KML file chosen in the
    // save dialog, then opened with the program the desktop associates with it.
    void ExportaKml(int indice);
    // The document generators' settings, decimals and delivery folders, and a generation run in
    // the document editor (true when the document was written).
    OpcoesDocumentos OpcoesDocumentosProjeto() const;
    bool GeraDocumento(const GeradorDocumento& gerador);

    // The project
    void AtualizaCaminhosProjeto();
    void CriaProjeto();
    bool CriaDesenhoProjeto(); // false when the drawing could not be made (no CAD)
    void Novo1Click();
    void AbrirProjeto1Click();
    void SalvarProjeto1Click();
    bool GravaProjeto(const QString& caminho);
    bool LeProjeto(const QString& caminho); // false when the file was refused
    void ImportaApoioOutroProjeto();
    // "Selecionar no AutoCAD" of the support marks: the mark from a picked vertex point.
    void SelecionaMarcoApoio();
    // The photo-editing form "Editar Imagem", which lives as long as the program.
    void defineEditorFoto(FormularioSobDemanda<TfEditarFoto> editor) { m_editorFoto = std::move(editor); }
    // folder/name/name.prg of the project shown.
    QString ArquivoProjeto() const;
    // The project as the form holds it, ready to be written.
    ModeloProjeto ModeloDoFormulario() const;
    // The open project: the file's data that no page holds (support marks, neighbours, accuracy,
    // equipment, stations, the neighbours' owners), the areas and the run-time state.
    ProjetoAberto& projeto();

    // RINEX files, the imports into the used-codes table and the points summary
    // "Localizar Arquivos Rinex": the observation files of the delivery folder linked to the vertex
    // rows of every area, the current area shown again; problems in the error list.
    void LocalizaRinex();
    // The counts of "Resumo dos Pontos do Projeto", shown on its page (the drawing's points when
    // the CAD answers); the technical report reads them too.
    ResumoPontos ContaVertices();
    // The first sheet of a workbook for "Importar de Planilha Cartográfica XLS"; raises Erro when
    // the file cannot be read.
    using AbrePlanilhaCelulas = std::function<std::unique_ptr<FonteCelulas>(const QString& arquivo)>;
    void defineLeitorPlanilha(AbrePlanilhaCelulas abre) { m_abrePlanilha = std::move(abre); }
    void defineImportacaoTxt(TfrmImpTxtTabExistente* dialogo);
    // The same dialog made on its first use: `cria` gives it to defineImportacaoTxt.
    void defineImportacaoTxtSobDemanda(std::function<TfrmImpTxtTabExistente*()> cria) { m_impTxt = std::move(cria); }
    // The long-lived forms the pages built later take: the import wizard, the neighbours' list
    // and the islands' list.
    void defineFormulariosPaginas(FormularioSobDemanda<TfrmImportarPontos> assistente,
        FormularioSobDemanda<TfConfrontantes> confrontantes, FormularioSobDemanda<TfIlha> ilhas);
    void btnTabJaUtil_ImportarClick();
    void btnTabJaUtil_ImportarPlanilhaClick();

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
    void ligaEscala();
    void ligaPlantaSituacao();
    // The pages of "Peças Técnicas" and what they ask of the window.
    void criaPaginasPecas();
    // The property spreadsheets of the areas page: their settings, generation and opening.
    void ligaPlanilhas();
    OpcoesPlanilhas opcoesPlanilhas() const;
    void GeraPlanilhaDados();
    void AbrePlanilhaDados();
    void GeraPlanilhaSigef();
    void AbrePlanilhaSigef();
    void ligaMarcosApoio(PaginaMarcosApoio& p);
    // The map's tile source of the settings.
    ConfiguracaoFonteTiles fonteTilesConfigurada() const;
    // The chosen sheet; none, with the message, when no sheet is chosen.
    std::optional<FolhaEscolhida> folhaEscolhida();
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
    // Runs a vertex command with the project's context; its failure or warning in a message box.
    void executaComandoVertices(ResultadoVertices (*comando)(const ContextoVertices&, bool), bool porPolilinha);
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
    PaginaProcesso* m_paginaProcesso = nullptr;
    PaginaSobDemanda<PaginaLevantamento> m_paginaLevantamento;
    PaginaSobDemanda<PaginaComparacao> m_paginaComparacao;
    PaginaSobDemanda<PaginaImportarPontos> m_paginaImportarPontos;
    PaginaSobDemanda<PaginaMarcosApoio> m_paginaMarcosApoio;
    PaginaEscala* m_paginaEscala = nullptr;
    PaginaPlantaSituacao* m_paginaPlantaSituacao = nullptr;
    PaginaSobDemanda<PaginaFormato> m_paginaFormato;
    PaginaFerramentasCad* m_paginaFerramentasCad = nullptr;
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
    FormularioSobDemanda<TfrmImpTxtTabExistente> m_impTxt;
    AbrePlanilhaCelulas m_abrePlanilha;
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
    FormularioSobDemanda<DialogoCriaPonto> m_criaPonto;
    FormularioSobDemanda<DialogoSelVertice> m_selVertice;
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
