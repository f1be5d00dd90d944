#pragma once
// The page "Confrontantes": the neighbours register (each row a stretch of the general perimeter
// or an island area of another owner), the owners of each neighbour in the second tab, and the
// coverage of the general perimeter after every change.
#include "app/ui/pagina_tarvo.h"
#include "cad/planilha_area_cad.h"
#include "platform/grade/modelo_grade.h"
#include "projeto/confrontantes.h"
#include "registros/registro.h"
#include "registros/ui/controlador_registro.h"

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QScrollArea;
class QTabBar;
class QVBoxLayout;
class TfConfrontantes;
class TfIlha;
class VisaoGrade;

// The drawing side of the register, provided by other parts of the program; by default nothing is
// drawn (the register works without them).
class RotinasConfrontantes
{
public:
    virtual ~RotinasConfrontantes() = default;
    // Lights every registered neighbour in the drawing.
    virtual void RealcaConfrontantes() { }
    // Lights the neighbour of that row.
    virtual void RealcaConfrontante(int /*linha*/) { }
    virtual void RetiraRealceConfrontantes() { }
    // "Desenhar Texto Confrontante": the neighbour's label written into the drawing.
    virtual void DesenhaTextoConfrontante() { }
    // A point the user picks in the drawing (east, north in metres); nullopt when cancelled or the
    // CAD does not answer.
    virtual std::optional<QPointF> ObtemPontoCad(const QString& /*mensagem*/) { return std::nullopt; }
    // The owners' names of a neighbour as column 11 shows them (every name unless the settings ask
    // for the first and "outros").
    virtual QString TextoProprietariosConfrontante(const tNomePropConfrontante& donos);
};

// What the page asks of the main window.
struct ServicosConfrontantes {
    DialogosRegistro dialogos;
    // The polyline the user picks, with the prompt given.
    std::function<PolilinhaArea(const QString& mensagem)> selecionaPolilinha
        = [](const QString&) { return PolilinhaArea {}; };
    // Makes the project's drawing the active one before a pick.
    std::function<void()> ativaDesenho = [] {};
    // The CAD's window in front for the picks, and the program's back after them.
    std::function<void()> trazCadFrente = [] {};
    std::function<void()> trazProgramaFrente = [] {};
    // The area register (sgCadastroArea).
    std::function<const GradeTexto*()> cadastroArea = [] { return nullptr; };
    // "Auto adicionar proprietários e confrontantes no Cadastro de Pessoas".
    std::function<bool()> autoPessoas = [] { return false; };
    // Adds the owner of a row of the owners' grid to the persons table.
    std::function<void(int linha, GradeTexto& proprietarios)> acrescentaPessoa = [](int, GradeTexto&) {};
    // The persons list: the chosen persons row or -1; and the persons grid.
    std::function<int()> escolhePessoa = [] { return -1; };
    std::function<const GradeTexto*()> pessoas = [] { return nullptr; };
    // The folder the limits declarations are written to; empty while no project is made.
    std::function<QString()> pastaDeclaracoes = [] { return QString(); };
    // The joint and the individual limits declarations (true when a file was written), and the
    // document editor.
    std::function<bool()> geraDeclaracao = [] { return false; };
    std::function<bool(int linha)> geraDeclaracaoIndividual = [](int) { return false; };
    std::function<void(const QString& arquivo)> abreDocumento = [](const QString&) {};
    // Shows a pick list modally: true on OK. Empty: the dialog's own exec().
    std::function<bool(QDialog& dialogo)> executaDialogo;
};

inline const QString kMensagemPolilinhaConfrontante
    = QStringLiteral("Selecione a polilinha que indica o confrontante:");

class PaginaConfrontantes : public PaginaTarvo
{
    Q_OBJECT
public:
    // `areas`: the project's areas, which the coverage and the runs of points read.
    PaginaConfrontantes(const tAreas& areas, ServicosConfrontantes servicos, QWidget* folha);
    ~PaginaConfrontantes() override;

    GradeTexto& grade() { return m_modelo.grade(); }
    // ProprietariosConfrontantes: element r − 1 holds the owners of row r.
    const tNomePropConfrontantes& proprietarios() const { return m_proprietarios; }
    // A project read or emptied: the grid and the owners of its rows.
    void defineDados(const GradeTexto& confrontantes, const tNomePropConfrontantes& proprietarios);
    void defineRotinas(std::unique_ptr<RotinasConfrontantes> rotinas);
    void defineListaConfrontantes(TfConfrontantes* lista);
    TfConfrontantes* listaConfrontantes() const { return m_lista; }
    // The island list (TfIlha) "Selecionar Área Ilha" opens.
    void defineListaIlhas(TfIlha* ilhas) { m_ilhas = ilhas; }
    ControladorRegistro& controlador() { return *m_controlador; }
    ControladorRegistro& controladorProprietarios() { return *m_controladorProps; }
    GradeTexto& gradeProprietarios() { return m_modeloProps.grade(); }

    // Selects a neighbour row as the user does.
    void selecionaLinha(int linha);
    // The coverage analysis of the rows: the label and the joint limits declaration follow it.
    CoberturaConfrontantes AnalisaCobertura();

    // Handlers
    void adicionar();
    void editar();
    void apagar();
    void MostraConfrontante(int linha, bool mantemTrecho);
    void CarregaVerticesConfrontante();
    void naoConfrontaMudou();
    void selecionaPolilinha();
    void selecionaExtremos();
    void copiaCadastrado();
    // "Selecionar Área Ilha": the row becomes an island area of another owner.
    void SelecionaAreaIlha();
    // The neighbours list in a mode (0 pick, 1 draw, 2 highlight): the chosen row or -1.
    int EscolheConfrontante(int modo);
    void mostraAbaImovel();
    void mostraAbaProprietarios();
    void adicionarProprietario();
    void editarProprietario();
    void apagarProprietario();
    void MostraProprietarioConfrontante(int linha);

signals:
    void coberturaAnalisada(bool completa);

private:
    // The page's parts, built by the constructor in this order.
    QVBoxLayout* colunaCadastro(); // the register's grid, its buttons and the coverage
    QVBoxLayout* colunaEdicao(QList<CampoRegistro>& camposProp); // the two tabs and "Aplicar"
    QWidget* abaImovel();
    QWidget* abaProprietarios(QList<CampoRegistro>& camposProp);
    void ligaRegistros(const QList<CampoRegistro>& camposProp);
    void ligaControles();
    QString valida(int linha);
    void completaLinha(GradeTexto& g, int linha);
    void aplicado(int linha);
    void gradeAlterada();
    void linhaEscolhida(int linha);
    void linhaRemovida(int linha);
    void carregaProprietarios(int linha);
    void proprietarioEscolhido(int linha);
    void proprietarioAplicado(int linha);
    void regraTipoPessoa(int tipo);
    void defineVertice(bool inicio, int indice);
    void recebeTrecho(const TrechoConfrontante& t, const QString& handle);
    // A row naming an island is a property: "NÃO CONFRONTA" unticked and locked.
    void ilhaMudou();
    const GradeTexto& cadastroArea() const;
    bool emEdicao() const { return m_registro->emEdicao(); }

    const tAreas& m_areas;
    ServicosConfrontantes m_servicos;
    std::unique_ptr<RotinasConfrontantes> m_rotinas;
    TfConfrontantes* m_lista = nullptr;
    TfIlha* m_ilhas = nullptr;
    tNomePropConfrontantes m_proprietarios;
    ModeloGrade m_modelo;
    VisaoGrade* m_visao;
    std::unique_ptr<Registro> m_registro;
    std::unique_ptr<ControladorRegistro> m_controlador;
    ModeloGrade m_modeloProps;
    VisaoGrade* m_visaoProps;
    std::unique_ptr<Registro> m_registroProps;
    std::unique_ptr<ControladorRegistro> m_controladorProps;

    // Edit state beside the controller's: the row edited, its owners when the edit began, and
    // whether an owner was deleted since the last owner action.
    bool m_edicao = false;
    bool m_aplicando = false;
    int m_linhaEditada = -1;
    tNomePropConfrontante m_instantaneo;
    bool m_proprietarioApagado = false;

    QLabel* m_cobertura;
    QPushButton* m_adicionar;
    QPushButton* m_editar;
    QPushButton* m_apagar;
    QPushButton* m_declaracao;
    QPushButton* m_declaracaoIndividual;
    QPushButton* m_abrirDeclaracao;
    QPushButton* m_abrirDeclaracaoIndividual;
    QTabBar* m_abas;
    QStackedWidget* m_paginas;
    QWidget* m_painel; // tbConfront_PainelEdicao
    QScrollArea* m_rolagem; // holds m_painel
    QFormLayout* m_formulario;
    QComboBox* m_inicio;
    QComboBox* m_fim;
    QLabel* m_rotuloDenominacao;
    QLineEdit* m_denominacao;
    QLineEdit* m_handle;
    QLineEdit* m_norteInicio;
    QLineEdit* m_esteInicio;
    QLineEdit* m_norteFim;
    QLineEdit* m_esteFim;
    QCheckBox* m_naoConfronta;
    QComboBox* m_tipoDocumento;
    QLineEdit* m_matriculas;
    QLineEdit* m_sncr;
    QLineEdit* m_cartorio;
    QPlainTextEdit* m_observacao;
    QWidget* m_painelIlha;
    QLineEdit* m_ilha;
    QCheckBox* m_realca;
    QPushButton* m_polilinha;
    QPushButton* m_extremos;
    QPushButton* m_selecionaIlha;
    QPushButton* m_copiar;
    QPushButton* m_dadosProprietarios;
    QPushButton* m_aplicar;
    QWidget* m_aguardando;
    QList<QWidget*> m_camposImovel; // hidden for a row that is no property (labels included)

    QWidget* m_areaProprietarios; // pnConfrontProps
    QLabel* m_semProprietarios;
    QWidget* m_grupoProps; // gpDadosConfrontProps
    QPushButton* m_adicionarProp;
    QPushButton* m_editarProp;
    QPushButton* m_apagarProp;
    QPushButton* m_aplicarProp;
    QPushButton* m_pessoas;
    QPushButton* m_buscarPessoa;
    QComboBox* m_tipoPessoa;
    QComboBox* m_estadoCivil;
    QWidget* m_conjuge;
    QHash<QString, QWidget*> m_camposProp;
    QHash<QString, QLabel*> m_rotulosProp;
    bool m_mostrandoProp = false;
};
