#pragma once
// The page "Áreas": the area register (general perimeter first, then the parcels, glebas and
// strips, each linked to the area it belongs to) edited through the register controller, with the
// area's polyline picked in the CAD, the consistency checks on apply and the vertex table.
#include "app/ui/pagina_tarvo.h"
#include "areas/analise_vertices.h"
#include "areas/tabela_area.h"
#include "cad/ferramentas_pontos.h"
#include "cad/planilha_area_cad.h"
#include "platform/grade/modelo_grade.h"
#include "projeto/projeto_aberto.h"
#include "registros/registro.h"
#include "registros/ui/controlador_registro.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class VisaoGrade;

// The routines of the register that other parts of the program provide; by default they do
// nothing (an area is registered without them).
class RotinasAreas
{
public:
    virtual ~RotinasAreas() = default;
    // The polyline created around a point the user picks inside the area.
    virtual PolilinhaArea CriaAreaPorPontoInterno() { return {}; }
    // The area's vertices against the table of existing vertices; the number snapped onto them.
    virtual int ComparaVerticesExistentes(int /*indice*/, const VerticesUtilizados& /*utilizados*/) { return 0; }
    // The area's layer, its own polyline when it shares the perimeter's, and its caption; the
    // handle of the area's polyline (empty when nothing was drawn).
    virtual QString DesenhaArea(int /*indice*/) { return {}; }
    virtual void LocalizaRinex(int /*indice*/) { }
    virtual void AtribuiDivisas(int /*indice*/) { }
    virtual void AtribuiConfrontantes() { }
    // Lights the area's polyline in the drawing.
    virtual void RealcaArea(int /*indice*/) { }
    // Every area lit, the earlier highlights kept; every area highlight taken away.
    virtual void RealcaTodasAreas() { }
    virtual void RetiraRealceAreas() { }
};

// What the page asks of the main window.
struct ServicosAreas {
    DialogosRegistro dialogos;
    // Shows the findings under the title (modal); nothing when there are none.
    std::function<void(const QString& titulo, const QStringList& erros)> listaErros = [](auto&, auto&) {};
    std::function<PolilinhaArea()> selecionaPolilinha = [] { return PolilinhaArea {}; };
    std::function<PolilinhaArea(const QString& handle)> lePolilinha = [](const QString&) { return PolilinhaArea {}; };
    std::function<ProjetoGeodesico()> projeto = [] { return ProjetoGeodesico {}; };
    std::function<OpcoesPlanilha()> opcoes = [] { return OpcoesPlanilha {}; };
    // The table of used vertex codes; none while it is not loaded.
    std::function<const GradeTexto*()> verticesUtilizados = [] { return nullptr; };
    // Makes the project's drawing the active one before a pick.
    std::function<void()> ativaDesenho = [] {};
    // The main window's gauge, for "Calculando Planilha ..."; none by default.
    std::function<ProgressoCad*()> progresso = [] { return static_cast<ProgressoCad*>(nullptr); };
    // The vertex points of the drawing, for a table computed again; none when the CAD does not
    // answer (the rows' own vertex data are taken then).
    std::function<std::shared_ptr<const IndicePontos>()> pontosDesenho
        = [] { return std::shared_ptr<const IndicePontos> {}; };
    // The CAD centred on a vertex; failures are swallowed.
    std::function<void(double este, double norte)> visualizaPonto = [](double, double) {};
    // The vertex point at a position edited; nothing when it was not.
    std::function<std::optional<EdicaoPonto>(double este, double norte)> editaPonto
        = [](double, double) { return std::optional<EdicaoPonto> {}; };
    // The area's descriptive memorial and calculation sheet: their files (empty while no project
    // is made), the generators (true when a file was written) and the document editor.
    std::function<QString(int area)> arquivoMemorial = [](int) { return QString(); };
    std::function<QString(int area)> arquivoPlanilhaCalculo = [](int) { return QString(); };
    std::function<bool(int area)> geraMemorial = [](int) { return false; };
    std::function<bool(int area)> geraPlanilhaCalculo = [](int) { return false; };
    std::function<void(const QString& arquivo)> abreDocumento = [](const QString&) {};
};

// Vertices of the general perimeter whose code (characters 4 to 6, upper case) is empty or none
// of "-M-", "-P-", "-O-", "-V-"; 0 while the register has no perimeter row.
int ContaVerticesNaoIdentificados(const GradeTexto& cadastro, const tArea& perimetro);
// Whether another register row is linked to the row's area (row 1: whether any other area exists).
bool ExisteAreaVinculada(const GradeTexto& cadastro, int linha);
// Removes element linha − 1 of the areas; nothing when only one is left.
void RemoveAreaProjeto(tAreas& areas, int linha);
// The difference computed − registry (2 decimals) and its percentage of the registry area
// ("10.10%"), and whether it is above 10 %; nullopt when either does not parse or the registry
// area is zero.
struct DiferencaArea {
    QString diferenca;
    QString percentual;
    bool excede = false;
};
std::optional<DiferencaArea> DiferencaAreaRegistro(const QString& calculada, const QString& registro);

// The grid rows of an area's vertex table (row r + 1 shows vertex r), with the neighbour cell
// marked where the row has no neighbour; fewer than three vertices leave the grid empty. false
// then (the labels keep their texts).
bool PreenchePlanilha(GradeTexto& grade, const tArea& area);

// The page "Completa": the vertex table of the area shown, its name, area, perimeter and
// orientation.
class PaginaAreaCompleta : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaAreaCompleta(const ProjetoAberto& projeto, QWidget* folha);

    GradeTexto& grade() { return m_modelo.grade(); }
    // Shows element indice of the project's areas.
    void MostraPlanilha(int indice);
    // The optional columns at their widths, or hidden.
    void AjustaColunasPlanilha(bool mostra);
    // The views reread the grid after cells were changed through grade().
    void atualizaGrade();
    // The top row of the selection (the row of vertex r - 1); 0 when none is selected.
    int linhaEscolhida() const;
    // The context menu of the table.
    QMenu* menu() const { return m_menu; }
    // Asked each time the menu opens: whether the orientation items are enabled.
    void defineSentidoAlteravel(std::function<bool()> alteravel) { m_sentidoAlteravel = std::move(alteravel); }
    // "Abrir Planilha de Dados Cartográficos" enabled when the area's spreadsheet exists.
    void habilitaAbrirPlanilhaDados(bool existe);

signals:
    void analisarArea(); // "Analisar Área"
    void localizarRinex(); // "Localizar Arquivos Rinex"
    void desenharTabela(); // "Desenhar Tabela de Coordenadas no AutoCAD"
    // The context menu's items on the chosen grid row.
    void visualizarPonto(int linha);
    void editarPonto(int linha);
    void iniciarNoNorte();
    void iniciarNaLinha(int linha);
    void mudarParaHorario();
    void inverterSentido();
    void desenharGoogleEarth(); // "Desenhar Área no Google Earth"
    void localizarDivisas(); // "Localizar Divisas e Confrontantes"
    void desenharArea(); // "Desenhar Área no AutoCAD"
    void exportarTxt(); // "Exportar Arquivo TXT"
    // The spreadsheets of the property.
    void gerarPlanilhaDados(); // "Gerar Planilha de Dados Cartográficos"
    void abrirPlanilhaDados(); // "Abrir Planilha de Dados Cartográficos"
    void gerarPlanilhaSigef(); // "Gerar Planilha SIGEF"
    void abrirPlanilhaSigef(); // "Abrir Planilha SIGEF"
    // The documents of the area.
    void gerarMemorial(); // "Gerar Memorial Descritivo"
    void abrirMemorial(); // "Abrir Memorial Descritivo"
    void gerarPlanilhaCalculo(); // "Gerar Planilha de Cálculo de Área"
    void abrirPlanilhaCalculo(); // "Abrir Planilha de Cálculo de Área"

public:
    // The two open buttons enabled when their files exist.
    void HabilitaAbrirDocumentos(bool memorial, bool planilha);

private:
    const ProjetoAberto& m_projeto;
    QPushButton* m_abrirMemorial = nullptr;
    QPushButton* m_abrirPlanilha = nullptr;
    ModeloGrade m_modelo;
    VisaoGrade* m_visao;
    QMenu* m_menu;
    QPushButton* m_abrirPlanilhaDados;
    QLabel* m_nome;
    QLabel* m_area;
    QLabel* m_perimetro;
    QLabel* m_sentido;
    QList<std::pair<int, int>> m_larguras;
    std::function<bool()> m_sentidoAlteravel = [] { return true; };
};

class PaginaAreas : public PaginaTarvo
{
    Q_OBJECT
public:
    // folha holds the register, completa the vertex table; the areas are those of `projeto`.
    PaginaAreas(ProjetoAberto& projeto, ServicosAreas servicos, QWidget* folha, QWidget* completa);
    ~PaginaAreas() override;

    GradeTexto& grade() { return m_modelo.grade(); }
    // The grid was changed from outside (a project read): the view and the fields follow.
    void gradeLida();
    void defineRotinas(std::unique_ptr<RotinasAreas> rotinas);
    ControladorRegistro& controlador() { return *m_controlador; }

    // Selects a row as the user does and shows it.
    void selecionaLinha(int linha);

    // Handlers
    void MostraArea(int linha);
    void MontaListaVinculo();
    void tipoMudou();
    // The three boxes clicked: "ILHA", "Área Pública" and "pertence a outro proprietário".
    void ilhaClicada();
    void publicaClicada();
    void outroProprietarioClicado();
    void adicionar();
    void apagar();
    void editar();
    void selecionaArea();
    void criaArea();
    void atualizaDiferenca();
    void realcaArea();
    // The register's row picked: the buttons follow it.
    void linhaEscolhida(int linha);
    // The page for a node below "Áreas": the register (area −1) or the table of an area.
    void AtivaPaginaAreas(int area);
    // The memorial's and the calculation sheet's open buttons follow their files.
    void HabilitaDocumentos();
    void AreaRemanescente();
    // The area's vertices against the norm and the used codes; on apply an empty list shows
    // nothing.
    void AnalisaVertices(int indice, bool cadastro, const VerticesUtilizados& utilizados);
    // The project's used-codes table, indexed once for a command.
    VerticesUtilizados Utilizados() const;
    // The tools of the vertex table's menu, on the current area and grid row `linha`.
    void VisualizaPonto(int linha);
    void EditaPonto(int linha);
    void IniciaNoNorte();
    void IniciaNaLinha(int linha);
    void MudaParaHorario();
    void InverteSentido();
    // A vertex renamed in the drawing: every area's rows follow, and the table shown.
    void PropagaNomePonto(const tPto& antigo, const tPto& novo);
    PaginaAreaCompleta& completa() { return *m_completa; }

signals:
    // After every change of the register (the tree is rebuilt).
    void cadastroAlterado();
    // The page shown for a node below "Áreas" (area −1: the register).
    void areaAtivada(int area);

private:
    // The page's parts, built by the constructor in this order.
    void ligaAreaCompleta(); // the vertex table page's menu and buttons
    void criaCadastro(); // the register's grid, its buttons and the remaining areas
    void criaGrupoEdicao(); // "Dados da Área"
    void ligaRegistro(); // the register's description, controller and buttons
    QString valida(int linha);
    void aplicado(int linha);
    void recebePolilinha(const PolilinhaArea& p);
    // "Área Pública" and "outro proprietário" exclude each other; ticked, the stretch hides.
    void excluiCaixa(QCheckBox* caixa, QCheckBox* outra);
    bool perimetro(int linha) const { return linha == 1; }
    // The current area's table computed again after its rows were rearranged, and shown.
    void recalculaAtual();
    // Runs a computation of the vertex table under "Calculando Planilha ...".
    void calculaPlanilha(int linhas, const std::function<void()>& calcula);

    ProjetoAberto& m_projeto;
    ServicosAreas m_servicos;
    std::unique_ptr<RotinasAreas> m_rotinas;
    ModeloGrade m_modelo;
    VisaoGrade* m_visao;
    std::unique_ptr<Registro> m_registro;
    std::unique_ptr<ControladorRegistro> m_controlador;
    tVerticesPolilinha m_vertices; // the polyline picked for the edited area
    std::shared_ptr<const IndicePontos> m_pontos; // the drawing's vertex points read with it
    QGroupBox* m_grupo;
    QComboBox* m_tipo;
    QLabel* m_rotuloPerimetro;
    QLabel* m_rotuloTipo;
    QLabel* m_rotuloNome;
    QLineEdit* m_nome;
    QLabel* m_rotuloVinculo;
    QComboBox* m_vinculo;
    QLabel* m_rotuloTrecho;
    QLineEdit* m_trecho;
    QLabel* m_rotuloRgi;
    QLineEdit* m_rgi;
    QLabel* m_rotuloDetalhes;
    QPlainTextEdit* m_detalhes;
    QLineEdit* m_handle;
    QLineEdit* m_area;
    QLabel* m_rotuloDiferenca;
    QLineEdit* m_diferenca;
    QLabel* m_percentual;
    QCheckBox* m_ilha;
    QCheckBox* m_publica;
    QCheckBox* m_outro;
    QPushButton* m_adicionar;
    QPushButton* m_editar;
    QPushButton* m_apagar;
    QPushButton* m_aplicar;
    QPushButton* m_selecionar;
    QPushButton* m_criar;
    TTarvoPanel* m_aguardando;
    QPushButton* m_realcar;
    QPushButton* m_realcarTodas;
    QPushButton* m_retirarRealce;
    ModeloGrade m_remanescente;
    VisaoGrade* m_visaoRemanescente;
    PaginaAreaCompleta* m_completa;
};
