/*
 * Keeps the register of neighbouring properties of the project's first area: a grid of neighbour
 * rows on the left, and on the right a two-tab edit panel for the property's data and its owners.
 * Two Registro/ControladorRegistro pairs run side by side, one over the neighbours grid and one
 * over the owners grid of the current neighbour. Owners live in m_proprietarios, indexed by
 * neighbour row minus one; AjustaProprietarios and linhaRemovida keep that list in step with the
 * grid. adicionar and editar snapshot the owners. valida, completaLinha and aplicado close an
 * applied edit, while gradeAlterada restores the snapshot when an edit is left without applying.
 * After each change the perimeter coverage is analysed again, which decides whether the joint
 * declaration can be generated.
 */
#include "app/ui/pagina_confrontantes.h"

#include "app/ui/lista_confrontantes.h"
#include "app/ui/pagina_areas.h"
#include "platform/grade/ui/visao_grade.h"
#include "projeto/textos_proprietarios.h"
#include "registros/itens_pessoa.h"
#include "registros/mascaras.h"
#include "registros/pessoas.h"
#include "registros/ui/dialogos_busca.h"
#include "registros/ui/pagina_registro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace C = ColunaConfrontante;

namespace
{
// Sets the object name from a Latin-1 string and returns the same pointer, so a widget can be
// built, named and stored in one expression. The owner fields are later looked up by these names.
template<class T> T* nomeado(const char* nome, T* w)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A named line edit the user cannot type in, for values the code fills: coordinates and the island
// name.
QLineEdit* somenteLeitura(const char* nome)
{
    auto* e = nomeado(nome, new QLineEdit);
    e->setReadOnly(true);
    return e;
}

// Changes only the WindowText role, so a label's text changes colour and its background stays as
// it was.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

// Owner fields of the second tab: object name, label, owners' grid column, mask.
struct CampoProprietario {
    const char* nome;
    const char* rotulo;
    // For the entry with column 15 (CNPJ), acrescenta also tells VerificaDocumentoAoSair to check
    // the value as a CNPJ.
    int coluna;
    // Null means plain text. A mask also stores the field as TextoExibido and adds a document
    // check when the field is left.
    const char* mascara = nullptr;
};
// Form order of the owner fields. Estado Civil is inserted right after the entry with column 2
// (Representante Legal), between it and the representative's documents.
const CampoProprietario kCamposProprietario[] = {
    {"edConfront_Proprietario", "Proprietário", 1},
    {"edConfront_CNPJ", "CNPJ", 15, kMascaraCnpj},
    {"edConfront_Prop_CPF", "CPF", 4, kMascaraCpf},
    {"edConfront_Prop_RG", "RG", 5},
    {"edConfront_Prop_OEUf", "Orgão Emissor / UF", 6},
    {"edConfront_Representante", "Representante Legal", 2},
    {"edConfront_Representante_CPF", "CPF", 11, kMascaraCpf},
    {"edConfront_Representante_RG", "RG", 12},
    {"edConfront_Representante_OEUF", "Orgão Emissor / UF", 13},
};
// Kept in their own group box, which is shown only when MostraConjuge accepts the chosen marital
// status.
const CampoProprietario kCamposConjuge[] = {
    {"edConfront_Conj_Nome", "Nome", 7},
    {"edConfront_Conj_CPF", "CPF", 8, kMascaraCpf},
    {"edConfront_Conj_RG", "RG", 9},
    {"edConfront_Conj_OEUF", "Orgão Emissor / UF", 10},
};
} // namespace

// Wraps one neighbour's owners in a one-element list and asks the free function for the text of
// entry 0. The leading :: reaches that free function, not this member. completaLinha stores the
// result in the Proprietarios column.
QString RotinasConfrontantes::TextoProprietariosConfrontante(const tNomePropConfrontante& donos)
{
    return ::TextoProprietariosConfrontante(tNomePropConfrontantes {donos}, 0, kDescreveTodos);
}

// The two columns are built before ligaRegistros and ligaControles, because both wire widgets that
// the columns create. camposProp is filled while the owners tab is built and then consumed by
// ligaRegistros.
PaginaConfrontantes::PaginaConfrontantes(const tAreas& areas, ServicosConfrontantes servicos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaConfrontantes"), folha)
    , m_areas(areas)
    , m_servicos(std::move(servicos))
    , m_rotinas(std::make_unique<RotinasConfrontantes>())
    , m_modelo(kColunasConfrontantes, this)
    , m_visao(nomeado("sgConfrontantes", new VisaoGrade))
    , m_modeloProps(kColunasPropConfront, this)
    , m_visaoProps(nomeado("sgConfrontanteProps", new VisaoGrade))
{
    MostraColunasAoClicar(adicionaTitulo(QStringLiteral("Dados dos Confrontantes")), *m_visao, true);
    // Left: the register's grid, its buttons and the coverage; right: the two tabs.
    auto* linha = new QHBoxLayout;
    linha->addLayout(colunaCadastro(), 1);
    // Filled by abaProprietarios, reached through colunaEdicao, with the owners grid's column for
    // each owner field.
    QList<CampoRegistro> camposProp;
    linha->addLayout(colunaEdicao(camposProp), 1);
    corpo()->addLayout(linha, 1);
    // Needs m_painel, m_aplicar and every field already built, so it follows both columns.
    ligaRegistros(camposProp);
    ligaControles();
    // Every field of the panel in view without scrolling sideways.
    m_rolagem->setMinimumWidth(
        m_painel->minimumSizeHint().width() + m_rolagem->verticalScrollBar()->sizeHint().width());
    // Pixel widths for the main columns; other columns keep their default width.
    const std::pair<int, int> larguras[]
        = {{C::Seq, 40}, {C::Inicio, 110}, {C::Fim, 110}, {C::Denominacao, 170}, {C::Proprietarios, 220}};
    for (const auto& [coluna, largura] : larguras)
        m_visao->setColumnWidth(coluna, largura);
    m_visaoProps->setColumnWidth(ColunaPropConfront::Seq, 40);
    m_visaoProps->setColumnWidth(ColunaPropConfront::Nome, 320);
    m_painel->setAutoFillBackground(true);
    // Done before any index into m_proprietarios, so the list can be indexed by the grid's rows
    // when row 1 is shown next.
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    // Row 0 holds the headers (defineDados keeps it), so row 1 is the first data row.
    linhaEscolhida(1);
}

// Builds the left column. The declaration buttons start disabled; linhaEscolhida and
// AnalisaCobertura enable them according to the current row and the coverage.
QVBoxLayout* PaginaConfrontantes::colunaCadastro()
{
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(m_visao, 1);
    // Text and colour are set by AnalisaCobertura each time the coverage is analysed.
    m_cobertura = nomeado("lbConfront_PerimetroCompleto", new QLabel);
    QFont forte = m_cobertura->font();
    forte.setBold(true);
    m_cobertura->setFont(forte);
    esquerda->addWidget(m_cobertura);
    auto* botoes = new QHBoxLayout;
    m_adicionar = nomeado("btnConfront_Adicionar", new QPushButton(QStringLiteral("Adicionar")));
    m_editar = nomeado("btnConfront_Editar", new QPushButton(QStringLiteral("Editar")));
    m_apagar = nomeado("btnConfront_Apagar", new QPushButton(QStringLiteral("Apagar")));
    for (QPushButton* b : {m_adicionar, m_editar, m_apagar})
        botoes->addWidget(b);
    botoes->addStretch();
    esquerda->addLayout(botoes);
    auto* realce = new QGridLayout;
    // These three are kept only in locals; their clicks are connected further down.
    auto* realcar = nomeado("JvXPButton14", new QPushButton(QStringLiteral("Realçar Confrontantes Cadastrados")));
    auto* retirar = nomeado("JvXPButton15", new QPushButton(QStringLiteral("Retirar realce dos Confrontantes")));
    auto* texto = nomeado("JvXPButton13", new QPushButton(QStringLiteral("Desenhar Texto Confrontante")));
    realce->addWidget(realcar, 0, 0);
    realce->addWidget(retirar, 0, 1);
    realce->addWidget(texto, 1, 0);
    esquerda->addLayout(realce);
    auto* declaracoes = new QGridLayout;
    m_declaracao
        = nomeado("btnConfront_Declaracao_norma", new QPushButton(QStringLiteral("Gerar Declaração de Limites")));
    m_declaracaoIndividual
        = nomeado("btnConfront_Declaracao", new QPushButton(QStringLiteral("Gerar Declaração Individual de Limites")));
    m_abrirDeclaracao
        = nomeado("btnConfront_AbrirDeclaracao_norma", new QPushButton(QStringLiteral("Abrir Declaração de Limites")));
    m_abrirDeclaracaoIndividual = nomeado(
        "btnConfront_AbrirDeclaracao", new QPushButton(QStringLiteral("Abrir Declaração Individual de Limites")));
    declaracoes->addWidget(m_declaracao, 0, 0);
    declaracoes->addWidget(m_declaracaoIndividual, 0, 1);
    declaracoes->addWidget(m_abrirDeclaracao, 1, 0);
    declaracoes->addWidget(m_abrirDeclaracaoIndividual, 1, 1);
    for (QPushButton* b : {m_declaracao, m_declaracaoIndividual, m_abrirDeclaracao, m_abrirDeclaracaoIndividual})
        b->setEnabled(false);
    // After a declaration is generated, re-running linhaEscolhida on the current row refreshes the
    // open buttons, which depend on the files existing.
    const auto depois = [this](bool gerado) {
        if (gerado)
            linhaEscolhida(m_registro->linhaAtual());
    };
    connect(m_declaracao, &QPushButton::clicked, this, [this, depois] { depois(m_servicos.geraDeclaracao()); });
    connect(m_declaracaoIndividual, &QPushButton::clicked, this,
        [this, depois] { depois(m_servicos.geraDeclaracaoIndividual(m_registro->linhaAtual())); });
    // An empty folder means there is no place for declarations, so nothing opens. The file names
    // come from ArquivosDeclaracaoLimites for the current row, and a file that does not exist is
    // silently skipped.
    const auto abre = [this](bool individual) {
        const QString pasta = m_servicos.pastaDeclaracoes();
        if (pasta.isEmpty())
            return;
        const ArquivosDeclaracao a = ArquivosDeclaracaoLimites(pasta, m_modelo.grade(), m_registro->linhaAtual());
        const QString arquivo = individual ? a.individual : a.conjunta;
        if (QFileInfo::exists(arquivo))
            m_servicos.abreDocumento(arquivo);
    };
    connect(m_abrirDeclaracao, &QPushButton::clicked, this, [abre] { abre(false); });
    connect(m_abrirDeclaracaoIndividual, &QPushButton::clicked, this, [abre] { abre(true); });
    esquerda->addLayout(declaracoes);
    // Any mode other than 0 places the list at the top-left corner. The chosen row returned is
    // ignored here.
    connect(realcar, &QPushButton::clicked, this, [this] { EscolheConfrontante(2); });
    connect(retirar, &QPushButton::clicked, this, [this] { m_rotinas->RetiraRealceConfrontantes(); });
    connect(texto, &QPushButton::clicked, this, [this] { m_rotinas->DesenhaTextoConfrontante(); });
    return esquerda;
}

// The tab bar only picks the stacked page; tab index and page index must match. The panel sits in
// a scroll area so a tall form scrolls instead of squeezing.
QVBoxLayout* PaginaConfrontantes::colunaEdicao(QList<CampoRegistro>& camposProp)
{
    // The tabs switch without taking the focus, so an open edit is not left by them.
    auto* direita = new QVBoxLayout;
    m_abas = nomeado("pgConfrontantes", new QTabBar);
    m_abas->setFocusPolicy(Qt::NoFocus);
    m_abas->addTab(QStringLiteral("Dados do Imóvel Confrontante"));
    m_abas->addTab(QStringLiteral("Dados dos Proprietários do Imóvel Confrontante"));
    direita->addWidget(m_abas);
    // Enabled or disabled as a whole according to the edit state, and handed to the neighbours'
    // controller.
    m_painel = nomeado("tbConfront_PainelEdicao", new QWidget);
    auto* painel = new QVBoxLayout(m_painel);
    m_paginas = new QStackedWidget;
    painel->addWidget(m_paginas, 1);

    // Insertion order fixes the page indices: 0 for the property and 1 for the owners. The tab
    // handler in ligaControles relies on 0 being the property page.
    m_paginas->addWidget(abaImovel());
    m_paginas->addWidget(abaProprietarios(camposProp));

    m_aplicar = nomeado("btnConfront_Aplicar", new QPushButton(QStringLiteral("Aplicar")));
    painel->addWidget(m_aplicar);
    // setWidgetResizable lets the panel follow the area's width. The constructor sets the minimum
    // width once the panel's contents exist.
    m_rolagem = new QScrollArea;
    m_rolagem->setWidget(m_painel);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    direita->addWidget(m_rolagem, 1);
    return direita;
}

QWidget* PaginaConfrontantes::abaImovel()
{
    auto* grupo = nomeado("gpDadosConfrontantes", new QWidget);
    m_formulario = new QFormLayout(grupo);
    m_formulario->setContentsMargins(0, 0, 0, 0);
    // Checked by default. While checked, the drawing picks highlight the registered neighbours
    // during the pick and remove the highlight afterwards.
    m_realca
        = nomeado("cbConfront_Realca_Cadastrado", new QCheckBox(QStringLiteral("Realçar Confrontantes Cadastrados")));
    m_realca->setChecked(true);
    m_formulario->addRow(m_realca);
    m_polilinha
        = nomeado("btnConfront_SelecionaPolilinha", new QPushButton(QStringLiteral("Selecionar Polilinha no AutoCAD")));
    m_extremos = nomeado("btnConfront_SelecionaExtremos",
        new QPushButton(QStringLiteral("Selecionar Pontos de Início e Fim no AutoCAD")));
    m_selecionaIlha = nomeado("JvXPButton47", new QPushButton(QStringLiteral("Selecionar Área Ilha")));
    m_formulario->addRow(m_polilinha);
    m_formulario->addRow(m_extremos);
    m_formulario->addRow(m_selecionaIlha);
    // Shown only while a pick in the drawing is running; the pick calls block until the pick ends.
    m_aguardando = nomeado(
        "pnAguardandoConfrontante", new QLabel(QStringLiteral("Aguardando finalizar Seleção no AutoCAD ...")));
    m_aguardando->setAutoFillBackground(true);
    QPalette vermelho = m_aguardando->palette();
    vermelho.setColor(QPalette::Window, Qt::red);
    vermelho.setColor(QPalette::WindowText, Qt::white);
    m_aguardando->setPalette(vermelho);
    m_aguardando->hide();
    m_formulario->addRow(m_aguardando);
    // Filled with the first area's vertex codes by CarregaVerticesConfrontante. Changing the
    // choice fills the read-only coordinates through defineVertice.
    m_inicio = nomeado("edConfront_Vertice_inicio", new QComboBox);
    m_fim = nomeado("edConfront_Vertice_Fim", new QComboBox);
    m_norteInicio = somenteLeitura("edConfront_Norte_Inicio");
    m_esteInicio = somenteLeitura("edConfront_Este_Inicio");
    m_norteFim = somenteLeitura("edConfront_Norte_Fim");
    m_esteFim = somenteLeitura("edConfront_Este_Fim");
    // The code on its line, its coordinates below it.
    const auto vertice
        = [this](const char* rotulo, const char* sufixo, QComboBox* lista, QLineEdit* norte, QLineEdit* este) {
              m_formulario->addRow(QString::fromUtf8(rotulo), lista);
              auto* l = new QHBoxLayout;
              l->addWidget(new QLabel(QStringLiteral("Norte ") + QString::fromUtf8(sufixo)));
              l->addWidget(norte, 1);
              l->addWidget(new QLabel(QStringLiteral("Este ") + QString::fromUtf8(sufixo)));
              l->addWidget(este, 1);
              m_formulario->addRow(QString(), l);
          };
    vertice("Vértice Inicial", "Inicial", m_inicio, m_norteInicio, m_esteInicio);
    vertice("Vértice Final", "Final", m_fim, m_norteFim, m_esteFim);
    m_naoConfronta
        = nomeado("cbConfront_Nao_eh_Confront", new QCheckBox(QStringLiteral("NÃO CONFRONTA COM UM IMÓVEL")));
    m_formulario->addRow(m_naoConfronta);
    // Kept as a member because naoConfrontaMudou switches its text between the property name and
    // the boundary name.
    m_rotuloDenominacao = new QLabel(QStringLiteral("Denominação Imóvel"));
    m_denominacao = nomeado("edConfront_Denominacao", new QLineEdit);
    m_formulario->addRow(m_rotuloDenominacao, m_denominacao);
    // Never shown. It holds the handle of the picked polyline and maps to the Handle column.
    m_handle = nomeado("edConfront_Handle", new QLineEdit);
    m_handle->hide();
    // Labels and fields added this way go into m_camposImovel, and naoConfrontaMudou hides all of
    // them when the stretch does not border a property.
    const auto campoImovel = [this](const char* rotulo, QWidget* w) {
        auto* l = new QLabel(QString::fromUtf8(rotulo));
        m_formulario->addRow(l, w);
        m_camposImovel << l << w;
    };
    m_tipoDocumento = nomeado("edConfront_Tipo_Documento", new QComboBox);
    m_tipoDocumento->addItems({QStringLiteral("Matrícula"), QStringLiteral("Transcrição"), QStringLiteral("Posse")});
    // Index -1 means no type chosen. The column stores the index (ComboIndice), and
    // MostraConfrontante reads an empty value back as -1.
    m_tipoDocumento->setCurrentIndex(-1);
    campoImovel("Tipo de Documento", m_tipoDocumento);
    m_matriculas = nomeado("edConfront_Matriculas", new QLineEdit);
    campoImovel("Números", m_matriculas);
    m_sncr = nomeado("edConfront_SNCR", new QLineEdit);
    // The field is read as TextoExibido, and completaLinha passes it through SemMascaraVazia.
    m_sncr->setInputMask(QString::fromLatin1(kMascaraSncr));
    campoImovel("Código SNCR", m_sncr);
    m_cartorio = nomeado("edConfront_Cartorio", new QLineEdit);
    campoImovel("Cartório R. I.", m_cartorio);
    m_observacao = nomeado("edConfront_Observacao", new QPlainTextEdit);
    m_observacao->setMaximumHeight(60);
    campoImovel("Observações", m_observacao);
    // Hidden until an island is named. MostraConfrontante shows it whenever m_ilha holds text.
    m_painelIlha = nomeado("pnConfronta_Ilha", new QWidget);
    auto* ilha = new QHBoxLayout(m_painelIlha);
    ilha->setContentsMargins(0, 0, 0, 0);
    ilha->addWidget(new QLabel(QStringLiteral("Nome da Área Ilha")));
    m_ilha = somenteLeitura("edConfront_NomeIlha");
    ilha->addWidget(m_ilha, 1);
    m_painelIlha->hide();
    m_formulario->addRow(m_painelIlha);
    m_copiar = nomeado("btnConfront_Cadastrado", new QPushButton(QStringLiteral("Copiar Confrontante Cadastrado")));
    // Joins m_camposImovel so it hides together with the property fields when the row does not
    // border a property.
    m_camposImovel << m_copiar;
    m_dadosProprietarios = nomeado("btnConfront_DadosPropConfront",
        new QPushButton(QStringLiteral("Dados dos Proprietários do Imóvel Confrontante")));
    m_formulario->addRow(m_copiar);
    m_formulario->addRow(m_dadosProprietarios);
    // The fields keep their height; the tab's spare room stays below them.
    auto* aba = new QWidget;
    auto* imovel = new QVBoxLayout(aba);
    imovel->setContentsMargins(0, 0, 0, 0);
    imovel->addWidget(grupo);
    imovel->addStretch();
    return aba;
}

// Builds the owners tab and appends each owner field with its column and mode to camposProp.
// m_camposProp and m_rotulosProp are keyed by object name, so regraTipoPessoa can show or hide a
// field and its label by name.
QWidget* PaginaConfrontantes::abaProprietarios(QList<CampoRegistro>& camposProp)
{
    auto* abaProps = new QWidget;
    auto* props = new QVBoxLayout(abaProps);
    props->setContentsMargins(0, 0, 0, 0);
    // Shown instead of the owners area when the stretch does not border a property.
    m_semProprietarios = new QLabel(QStringLiteral("ESTE REGISTRO NÃO POSSUI DADOS DE PROPRIETÁRIO CONFRONTANTE"));
    m_semProprietarios->setAlignment(Qt::AlignCenter);
    m_semProprietarios->hide();
    props->addWidget(m_semProprietarios);
    m_areaProprietarios = nomeado("pnConfrontProps", new QWidget);
    auto* area = new QVBoxLayout(m_areaProprietarios);
    area->setContentsMargins(0, 0, 0, 0);
    m_visaoProps->setMinimumHeight(90);
    m_visaoProps->setMaximumHeight(150);
    area->addWidget(m_visaoProps, 1);
    auto* botoesProps = new QHBoxLayout;
    m_adicionarProp = nomeado("btnConfrontProp_Adicionar", new QPushButton(QStringLiteral("Adicionar")));
    m_editarProp = nomeado("btnConfrontProp_Editar", new QPushButton(QStringLiteral("Editar")));
    m_apagarProp = nomeado("btnConfrontProp_Apagar", new QPushButton(QStringLiteral("Apagar")));
    m_pessoas = nomeado(
        "btnConfrontProp_Pessoas", new QPushButton(QStringLiteral("Acrescentar Registro ao Cadastro de Pessoas")));
    m_buscarPessoa
        = nomeado("btnConfront_CadastroPessoas", new QPushButton(QStringLiteral("Buscar no Cadastro de Pessoas")));
    for (QPushButton* b : {m_adicionarProp, m_editarProp, m_apagarProp})
        botoesProps->addWidget(b);
    botoesProps->addStretch();
    area->addLayout(botoesProps);
    area->addWidget(m_pessoas);
    area->addWidget(m_buscarPessoa);
    auto* grupoProps = nomeado("gpDadosConfrontProps", new QGroupBox(QStringLiteral("Dados do Proprietário")));
    m_grupoProps = grupoProps;
    auto* f = new QFormLayout(grupoProps);
    m_tipoPessoa = nomeado("edConfront_tipo_pessoa", new QComboBox);
    m_tipoPessoa->addItems(ItensTipoPessoa());
    m_tipoPessoa->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Tipo de Cadastro"), m_tipoPessoa);
    m_estadoCivil = nomeado("edConfront_Estado_Civil", new QComboBox);
    m_estadoCivil->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_estadoCivil->setMinimumContentsLength(12);
    m_estadoCivil->addItems(ItensEstadoCivil());
    m_estadoCivil->setCurrentIndex(-1);
    // Restarts the list with the person-type combo, so it comes before the text fields in
    // camposProp.
    camposProp = {{ColunaPropConfront::TipoPessoa, m_tipoPessoa, ModoCampo::ComboIndice}};
    // Captures by reference and writes to camposProp, m_camposProp and m_rotulosProp in one step.
    // The mode is chosen from the mask: masked fields use TextoExibido and get the leave check;
    // others use Texto.
    const auto acrescenta = [&](QFormLayout* form, const CampoProprietario& c) {
        auto* e = nomeado(c.nome, new QLineEdit);
        if (c.mascara)
            e->setInputMask(QString::fromLatin1(c.mascara));
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo));
        form->addRow(rotulo, e);
        m_camposProp.insert(QString::fromLatin1(c.nome), e);
        m_rotulosProp.insert(QString::fromLatin1(c.nome), rotulo);
        camposProp.append({c.coluna, e, c.mascara ? ModoCampo::TextoExibido : ModoCampo::Texto});
        if (c.mascara)
            VerificaDocumentoAoSair(e, c.coluna == 15, m_servicos.dialogos);
    };
    for (const CampoProprietario& c : kCamposProprietario) {
        acrescenta(f, c);
        // Estado Civil is added after Representante Legal (column 2) and before the
        // representative's CPF, RG and issuing body.
        if (c.coluna == 2) {
            auto* rotulo = new QLabel(QStringLiteral("Estado Civil"));
            f->addRow(rotulo, m_estadoCivil);
            m_camposProp.insert(m_estadoCivil->objectName(), m_estadoCivil);
            m_rotulosProp.insert(m_estadoCivil->objectName(), rotulo);
            camposProp.append({ColunaPropConfront::EstadoCivil, m_estadoCivil, ModoCampo::ComboIndice});
        }
    }
    auto* conjuge = nomeado("gbConfront_Conjuge", new QGroupBox(QStringLiteral("Dados do Cônjuge")));
    m_conjuge = conjuge;
    auto* fc = new QFormLayout(conjuge);
    for (const CampoProprietario& c : kCamposConjuge)
        acrescenta(fc, c);
    f->addRow(conjuge);
    m_aplicarProp = nomeado("btnConfrontProp_Aplicar", new QPushButton(QStringLiteral("Aplicar")));
    f->addRow(m_aplicarProp);
    area->addWidget(grupoProps);
    props->addWidget(m_areaProprietarios, 1);
    return abaProps;
}

// The neighbours' register gets hooks into this page: valida can reject an apply with a message,
// completaLinha writes derived columns, and linhaRemovida keeps the owners list aligned.
void PaginaConfrontantes::ligaRegistros(const QList<CampoRegistro>& camposProp)
{
    // The neighbours register.
    DescricaoRegistro d = RegistroConfrontantes();
    // An empty string accepts the apply; any other string is the rejection message.
    d.valida = [this](const CamposRegistro&, const GradeTexto&, int l) { return valida(l); };
    d.completaLinha = [this](GradeTexto& g, int l) { completaLinha(g, l); };
    d.linhaRemovida = [this](int l) { linhaRemovida(l); };
    m_registro = std::make_unique<Registro>(std::move(d), m_modelo.grade());
    m_visao->defineModelo(&m_modelo);
    m_visao->aplicaColunasOcultas();
    BotoesRegistro b;
    b.aplicar = m_aplicar;
    // The vertex lists before the coordinates: choosing a code fills them, the row's own follow.
    const QList<CampoRegistro> campos = {
        {C::Denominacao, m_denominacao},
        {C::Inicio, m_inicio, ModoCampo::ComboTexto},
        {C::Fim, m_fim, ModoCampo::ComboTexto},
        {C::Handle, m_handle},
        {C::NorteInicio, m_norteInicio},
        {C::EsteInicio, m_esteInicio},
        {C::NorteFim, m_norteFim},
        {C::EsteFim, m_esteFim},
        {C::TipoDocumento, m_tipoDocumento, ModoCampo::ComboIndice},
        {C::Matriculas, m_matriculas},
        {C::Sncr, m_sncr, ModoCampo::TextoExibido},
        {C::Cartorio, m_cartorio},
        {C::Observacao, m_observacao},
        {C::Ilha, m_ilha},
    };
    // Only m_aplicar is set in the buttons; add, edit and delete go through this page's own slots.
    m_controlador = std::make_unique<ControladorRegistro>(
        *m_registro, m_modelo, *m_visao, m_painel, b, campos, m_servicos.dialogos);
    // While an edit is open, grid selection does not reload the panel, so typed values are not
    // overwritten.
    connect(m_visao, &VisaoGrade::linhaSelecionada, this, [this](int l) {
        if (!emEdicao())
            linhaEscolhida(l);
    });
    connect(m_controlador.get(), &ControladorRegistro::aplicado, this, &PaginaConfrontantes::aplicado);
    connect(m_controlador.get(), &ControladorRegistro::gradeAlterada, this, &PaginaConfrontantes::gradeAlterada);

    // The owners of the current neighbour.
    m_registroProps = std::make_unique<Registro>(RegistroProprietariosConfrontante(), m_modeloProps.grade());
    m_visaoProps->defineModelo(&m_modeloProps);
    m_visaoProps->aplicaColunasOcultas();
    BotoesRegistro bp;
    bp.aplicar = m_aplicarProp;
    m_controladorProps = std::make_unique<ControladorRegistro>(
        *m_registroProps, m_modeloProps, *m_visaoProps, m_grupoProps, bp, camposProp, m_servicos.dialogos);
    // The same guard for the owners: an open owner edit keeps its fields.
    connect(m_visaoProps, &VisaoGrade::linhaSelecionada, this, [this](int l) {
        if (!m_registroProps->emEdicao())
            proprietarioEscolhido(l);
    });
    connect(m_controladorProps.get(), &ControladorRegistro::aplicado, this, &PaginaConfrontantes::proprietarioAplicado);
    connect(m_controladorProps.get(), &ControladorRegistro::gradeAlterada, this, [this] {
        // An owner edit left: the neighbour's apply is offered again.
        if (!m_registroProps->emEdicao() && emEdicao())
            m_aplicar->show();
    });
}

// Connects the buttons, combos and tabs to this page's slots. Most handlers only refresh
// visibility or forward to a slot.
void PaginaConfrontantes::ligaControles()
{
    connect(m_adicionar, &QPushButton::clicked, this, &PaginaConfrontantes::adicionar);
    connect(m_editar, &QPushButton::clicked, this, &PaginaConfrontantes::editar);
    connect(m_apagar, &QPushButton::clicked, this, &PaginaConfrontantes::apagar);
    connect(m_naoConfronta, &QCheckBox::clicked, this, &PaginaConfrontantes::naoConfrontaMudou);
    // m_areas.value(0) gives an empty area when there are none. An unknown code then yields a
    // negative index, which defineVertice ignores.
    connect(m_inicio, &QComboBox::currentIndexChanged, this,
        [this] { defineVertice(true, IndiceVerticePorCodigo(m_areas.value(0), m_inicio->currentText())); });
    connect(m_fim, &QComboBox::currentIndexChanged, this,
        [this] { defineVertice(false, IndiceVerticePorCodigo(m_areas.value(0), m_fim->currentText())); });
    connect(m_polilinha, &QPushButton::clicked, this, &PaginaConfrontantes::selecionaPolilinha);
    connect(m_extremos, &QPushButton::clicked, this, &PaginaConfrontantes::selecionaExtremos);
    connect(m_copiar, &QPushButton::clicked, this, &PaginaConfrontantes::copiaCadastrado);
    connect(m_selecionaIlha, &QPushButton::clicked, this, &PaginaConfrontantes::SelecionaAreaIlha);
    connect(m_ilha, &QLineEdit::textChanged, this, &PaginaConfrontantes::ilhaMudou);
    connect(m_dadosProprietarios, &QPushButton::clicked, this, &PaginaConfrontantes::mostraAbaProprietarios);
    // Tab 0 re-applies the not-bordering visibility. Tab 1 selects owner row 1 unless an owner
    // edit is open, so an edit in progress keeps its row.
    connect(m_abas, &QTabBar::currentChanged, this, [this](int i) {
        m_paginas->setCurrentIndex(i);
        if (i == 0)
            naoConfrontaMudou();
        else if (!m_registroProps->emEdicao()) {
            m_controladorProps->selecionaLinha(1);
            proprietarioEscolhido(1);
        }
    });
    connect(m_adicionarProp, &QPushButton::clicked, this, &PaginaConfrontantes::adicionarProprietario);
    connect(m_editarProp, &QPushButton::clicked, this, &PaginaConfrontantes::editarProprietario);
    connect(m_apagarProp, &QPushButton::clicked, this, &PaginaConfrontantes::apagarProprietario);
    // m_mostrandoProp is set while MostraProprietarioConfrontante fills the fields. Without this
    // check, the rule would run on each fill and reset the marital status.
    connect(m_tipoPessoa, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_mostrandoProp)
            regraTipoPessoa(i);
    });
    // The spouse group follows the marital status on each change.
    connect(m_estadoCivil, &QComboBox::currentIndexChanged, this,
        [this](int i) { m_conjuge->setVisible(MostraConjuge(i)); });
    connect(m_pessoas, &QPushButton::clicked, this,
        [this] { m_servicos.acrescentaPessoa(m_registroProps->linhaAtual(), m_modeloProps.grade()); });
    // A negative row means the search was cancelled; a null grid means there are no people to copy
    // from.
    connect(m_buscarPessoa, &QPushButton::clicked, this, [this] {
        const int r = m_servicos.escolhePessoa();
        const GradeTexto* pessoas = m_servicos.pessoas();
        if (r < 0 || !pessoas)
            return;
        // The owner's fields take the person's columns by the owners' map.
        GradeTexto temporaria(kColunasPropConfront, 2);
        const MapaPessoas& mapa = MapaProprietariosConfrontante();
        for (int c = 1; c <= 21; ++c)
            if (mapa[static_cast<std::size_t>(c)] >= 0)
                temporaria.defineTexto(1, mapa[static_cast<std::size_t>(c)], pessoas->texto(r, c));
        m_controladorProps->mostraValores(temporaria, 1);
        // -2 makes the visibility rules read type and marital status from the combos just filled,
        // not from the owners grid.
        MostraProprietarioConfrontante(-2);
    });
}

PaginaConfrontantes::~PaginaConfrontantes() = default;

// A null argument restores the default routines, so m_rotinas is never null when the highlight and
// text buttons use it.
void PaginaConfrontantes::defineRotinas(std::unique_ptr<RotinasConfrontantes> rotinas)
{
    m_rotinas = rotinas ? std::move(rotinas) : std::make_unique<RotinasConfrontantes>();
}

// The list reads the neighbours grid through a pointer. Its callbacks reach m_rotinas when they
// are called, so routines set later by defineRotinas are the ones used.
void PaginaConfrontantes::defineListaConfrontantes(TfConfrontantes* lista)
{
    m_lista = lista;
    if (!m_lista)
        return;
    m_lista->defineConfrontantes(&m_modelo.grade());
    m_lista->realca = [this](int l) { m_rotinas->RealcaConfrontante(l); };
    m_lista->retiraRealce = [this] { m_rotinas->RetiraRealceConfrontantes(); };
}

// Used when the service gives no area register, so the coverage, island and vertex analyses always
// receive a grid. The static is shared by every call.
const GradeTexto& PaginaConfrontantes::cadastroArea() const
{
    static const GradeTexto vazia(13, 2);
    const GradeTexto* g = m_servicos.cadastroArea();
    return g ? *g : vazia;
}

// The loaded grid replaces the data, but the current header row 0 and column widths are kept and
// the column count is forced. The edit state is reset and row 1 is shown.
void PaginaConfrontantes::defineDados(const GradeTexto& confrontantes, const tNomePropConfrontantes& proprietarios)
{
    GradeTexto& g = m_modelo.grade();
    const GradeTexto cabecalho = g;
    g = confrontantes;
    g.defineColunas(kColunasConfrontantes);
    for (int c = 0; c < kColunasConfrontantes; ++c) {
        g.defineTexto(0, c, cabecalho.texto(0, c));
        g.defineLarguraColuna(c, cabecalho.larguraColuna(c));
    }
    m_proprietarios = proprietarios;
    AjustaProprietarios(m_proprietarios, g);
    m_edicao = false;
    m_registro->seleciona(1);
    m_modelo.atualiza();
    m_visao->aplicaColunasOcultas();
    selecionaLinha(1);
}

// The controller selects the row first; when no edit is open, the panel and buttons follow its
// current row.
void PaginaConfrontantes::selecionaLinha(int linha)
{
    m_controlador->selecionaLinha(linha);
    if (!emEdicao())
        linhaEscolhida(m_registro->linhaAtual());
}

// Shows a row read-only with the panel disabled. The individual declaration needs a start vertex
// on a row not marked as not bordering, or an island name. The open buttons need a folder and an
// existing file. The coverage is analysed again at the end.
void PaginaConfrontantes::linhaEscolhida(int linha)
{
    for (QPushButton* b : {m_adicionar, m_editar, m_apagar})
        b->setEnabled(true);
    m_painel->setEnabled(false);
    MostraConfrontante(linha, false);
    const GradeTexto& g = m_modelo.grade();
    const bool imovel = !g.texto(linha, C::Inicio).isEmpty() && g.texto(linha, C::NaoConfronta) != kNaoConfronta;
    m_declaracaoIndividual->setEnabled(imovel || !g.texto(linha, C::Ilha).isEmpty());
    const QString pasta = m_servicos.pastaDeclaracoes();
    const ArquivosDeclaracao a = ArquivosDeclaracaoLimites(pasta, g, linha);
    m_abrirDeclaracao->setEnabled(!pasta.isEmpty() && QFileInfo::exists(a.conjunta));
    m_abrirDeclaracaoIndividual->setEnabled(!pasta.isEmpty() && QFileInfo::exists(a.individual));
    AnalisaCobertura();
}

// The blocker keeps clear and addItems from firing currentIndexChanged, which would call
// defineVertice. Index -1 leaves no code chosen, so the row's own values can be shown afterwards.
void PaginaConfrontantes::CarregaVerticesConfrontante()
{
    const QStringList codigos = ListaVerticesArea(m_areas.value(0));
    for (QComboBox* c : {m_inicio, m_fim}) {
        const QSignalBlocker bloqueio(c);
        c->clear();
        c->addItems(codigos);
        c->setCurrentIndex(-1);
    }
}

// With mantemTrecho (copiaCadastrado), only the property's data comes from the row, and the
// current stretch, coordinates and handle stay. Otherwise the vertex lists are reloaded, the
// controller shows the whole row, and the row's owners are loaded.
void PaginaConfrontantes::MostraConfrontante(int linha, bool mantemTrecho)
{
    const GradeTexto& g = m_modelo.grade();
    if (mantemTrecho) {
        // The property's data of the row; the stretch being edited stays.
        m_denominacao->setText(g.texto(linha, C::Denominacao));
        m_tipoDocumento->setCurrentIndex(
            g.texto(linha, C::TipoDocumento).isEmpty() ? -1 : g.texto(linha, C::TipoDocumento).toInt());
        m_matriculas->setText(g.texto(linha, C::Matriculas));
        m_sncr->setText(g.texto(linha, C::Sncr));
        m_cartorio->setText(g.texto(linha, C::Cartorio));
        m_observacao->setPlainText(g.texto(linha, C::Observacao));
        m_ilha->setText(g.texto(linha, C::Ilha));
    } else {
        CarregaVerticesConfrontante();
        m_controlador->mostra(linha);
    }
    m_painelIlha->setVisible(!m_ilha->text().isEmpty());
    // Bounds are checked because adicionar passes -1; any row outside 1 up to the last row leaves
    // the box unchecked.
    m_naoConfronta->setChecked(linha >= 1 && linha < g.linhas() && g.texto(linha, C::NaoConfronta) == kNaoConfronta);
    if (!mantemTrecho)
        carregaProprietarios(linha);
    // Runs last so the island rule overrides the check box just set.
    ilhaMudou();
}

// An island row cannot also be marked as not bordering, so the box is cleared and locked while an
// island is named.
void PaginaConfrontantes::ilhaMudou()
{
    const bool ilha = !m_ilha->text().isEmpty();
    if (ilha)
        m_naoConfronta->setChecked(false);
    m_naoConfronta->setEnabled(!ilha);
    naoConfrontaMudou();
}

// Returns with no dialog set. The dialog offers the islands that IlhasDeOutroProprietario finds in
// the area register. A service-provided runner is used when present, otherwise exec. Cancelling or
// an empty choice leaves the current island.
void PaginaConfrontantes::SelecionaAreaIlha()
{
    if (!m_ilhas)
        return;
    m_ilhas->defineAreas(IlhasDeOutroProprietario(cadastroArea()));
    const bool ok
        = m_servicos.executaDialogo ? m_servicos.executaDialogo(*m_ilhas) : m_ilhas->exec() == QDialog::Accepted;
    const QString area = ok ? m_ilhas->areaEscolhida() : QString();
    if (area.isEmpty())
        return;
    // The panel lies on the edit page, so it shows the edit colour.
    m_ilha->setText(area);
    m_painelIlha->show();
}

void PaginaConfrontantes::proprietarioEscolhido(int linha)
{
    // Owners are edited only inside an edit of their neighbour.
    for (QPushButton* p : {m_adicionarProp, m_editarProp, m_apagarProp})
        p->setEnabled(emEdicao());
    MostraProprietarioConfrontante(linha);
    // Adding to the people register needs an owner name. Searching the register is enabled only by
    // the owner add and edit slots.
    m_pessoas->setEnabled(!m_modeloProps.grade().texto(linha, ColunaPropConfront::Nome).isEmpty());
    m_buscarPessoa->setEnabled(false);
}

// Row 1 maps to index 0. A row with no entry (for example -1 or past the list's end) passes null.
void PaginaConfrontantes::carregaProprietarios(int linha)
{
    const int i = linha - 1;
    CarregaProprietariosConfrontante(
        m_modeloProps.grade(), i >= 0 && i < m_proprietarios.size() ? &m_proprietarios[i] : nullptr);
    // A neighbour shown ends any owner edit.
    m_registroProps->seleciona(1);
    m_modeloProps.atualiza();
    m_controladorProps->selecionaLinha(1);
    proprietarioEscolhido(1);
}

// Not bordering a property turns the name into a boundary name, hides the property fields and
// owners, and shows the no-owner notice. The button to the owners tab appears only during an edit.
void PaginaConfrontantes::naoConfrontaMudou()
{
    const bool nao = m_naoConfronta->isChecked();
    m_rotuloDenominacao->setText(nao ? QStringLiteral("Nome da Divisa") : QStringLiteral("Denominação Imóvel"));
    for (QWidget* w : m_camposImovel)
        w->setVisible(!nao);
    m_areaProprietarios->setVisible(!nao);
    m_semProprietarios->setVisible(nao);
    m_dadosProprietarios->setVisible(!nao && emEdicao());
}

// The index points into the first area's rows. Negative, out-of-range or no-area indices are
// ignored, leaving the coordinates as they were.
void PaginaConfrontantes::defineVertice(bool inicio, int indice)
{
    const tAreas& areas = m_areas;
    if (indice < 0 || areas.isEmpty() || indice >= areas.first().Linhas.size())
        return;
    const tLinhaPlanilha& l = areas.first().Linhas[indice];
    (inicio ? m_norteInicio : m_norteFim)->setText(l.NorteCalculo);
    (inicio ? m_esteInicio : m_esteFim)->setText(l.EsteCalculo);
}

// The label's text and colour and the joint declaration button follow the result. The result is
// emitted and also returned, so valida can check it for overlaps.
CoberturaConfrontantes PaginaConfrontantes::AnalisaCobertura()
{
    // The marks go on a copy: the project's areas stay as they were read or applied.
    tArea perimetro = m_areas.value(0);
    const CoberturaConfrontantes c = AnalisaCoberturaConfrontantes(m_modelo.grade(), perimetro, cadastroArea());
    const RotuloCobertura r = RotuloDaCobertura(c);
    m_cobertura->setText(r.texto);
    pinta(m_cobertura, r.verde ? QColor(Qt::darkGreen) : QColor(Qt::red));
    m_declaracao->setEnabled(r.declaracao);
    emit coberturaAnalisada(c.resultado());
    return c;
}

// Adding is refused while the area register has unidentified vertices; the count goes into the
// message, with \r as line breaks. Otherwise the controller adds a row and the page marks its own
// edit with an empty owner snapshot.
void PaginaConfrontantes::adicionar()
{
    const tAreas& areas = m_areas;
    const int n = areas.isEmpty() ? 0 : ContaVerticesNaoIdentificados(cadastroArea(), areas.first());
    if (n > 0) {
        m_servicos.dialogos.mensagem(QStringLiteral("ATENÇÃO: Existem ") + QString::number(n)
            + QStringLiteral(" vértices na tabela ") + PerimetroGeral
            + QStringLiteral(" onde os dados ainda não foram identificados.") + u'\r'
            + QStringLiteral("É necessário corrigir estes dados para utilizar esta função") + u'\r'
            + QStringLiteral("Abortando inclusão de confrontantes."));
        return;
    }
    m_controlador->adicionar();
    m_linhaEditada = m_registro->linhaAtual();
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    // The new row starts without owners, whatever the row held before.
    m_proprietarios[m_linhaEditada - 1] = {};
    m_instantaneo = {};
    m_edicao = true;
    m_proprietarioApagado = false;
    CarregaVerticesConfrontante();
    // -1 is no grid row, so the panel shows no row's values and the not-bordering box is cleared.
    MostraConfrontante(-1, false);
    m_painel->setEnabled(true);
    m_abas->setCurrentIndex(0);
    m_dadosProprietarios->show();
    m_denominacao->setFocus();
}

// Rows marked by soNumero, and rows with neither a start vertex nor an island, cannot be edited.
// The snapshot taken here is what gradeAlterada restores if the edit is left unapplied.
void PaginaConfrontantes::editar()
{
    const int linha = m_registro->linhaAtual();
    if (m_modelo.grade().soNumero(linha)
        || (m_modelo.grade().texto(linha, C::Inicio).isEmpty() && m_modelo.grade().texto(linha, C::Ilha).isEmpty()))
        return;
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    m_controlador->editar();
    m_linhaEditada = linha;
    m_instantaneo = m_proprietarios.value(linha - 1);
    m_edicao = true;
    m_proprietarioApagado = false;
    proprietarioEscolhido(m_registroProps->linhaAtual());
    m_abas->setCurrentIndex(0);
    naoConfrontaMudou();
    m_denominacao->setFocus();
}

// The controller's delete calls linhaRemovida, which drops that row's owners. The current row is
// shown again afterwards.
void PaginaConfrontantes::apagar()
{
    m_controlador->apagar();
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    // The only row emptied keeps its place: its owners go.
    if (m_modelo.grade().linhas() == 2 && m_modelo.grade().texto(1, C::Inicio).isEmpty()
        && m_modelo.grade().texto(1, C::Ilha).isEmpty())
        m_proprietarios[0] = {};
    linhaEscolhida(m_registro->linhaAtual());
}

// Keeps m_proprietarios and the edited row aligned with the grid. For example, while row 5 is
// edited, removing row 3 moves the edit to row 4; removing row 5 itself ends it with -1.
void PaginaConfrontantes::linhaRemovida(int linha)
{
    if (linha - 1 < m_proprietarios.size())
        m_proprietarios.removeAt(linha - 1);
    if (m_linhaEditada == linha)
        m_linhaEditada = -1;
    else if (m_linhaEditada > linha)
        --m_linhaEditada;
}

// Coordinates are required unless the row is an island. The combos' codes are written into the
// grid only long enough to analyse the coverage as if applied, and the old codes are put back
// before any return.
QString PaginaConfrontantes::valida(int linha)
{
    if (m_ilha->text().isEmpty()
        && (m_norteInicio->text().isEmpty() || m_esteInicio->text().isEmpty() || m_norteFim->text().isEmpty()
            || m_esteFim->text().isEmpty()))
        return QStringLiteral("Não existem as coordenadas de saída ou de chegada. Registro não atualizado");
    GradeTexto& g = m_modelo.grade();
    const QString inicio = g.texto(linha, C::Inicio);
    const QString fim = g.texto(linha, C::Fim);
    g.defineTexto(linha, C::Inicio, m_inicio->currentIndex() < 0 ? QString() : m_inicio->currentText());
    g.defineTexto(linha, C::Fim, m_fim->currentIndex() < 0 ? QString() : m_fim->currentText());
    const CoberturaConfrontantes c = AnalisaCobertura();
    g.defineTexto(linha, C::Inicio, inicio);
    g.defineTexto(linha, C::Fim, fim);
    // Any overlapping row rejects the apply with a message built from the coverage result.
    if (c.linhaSobreposta != -1)
        return MensagemSobreposicao(g, c, linha);
    // An owner deleted and nothing applied since: the owners' grid is what the neighbour keeps.
    AjustaProprietarios(m_proprietarios, g);
    if (m_proprietarioApagado) {
        m_proprietarios[linha - 1].Proprietarios = ProprietariosDaGrade(m_modeloProps.grade());
        m_proprietarioApagado = false;
    }
    // Marks the next grid change as coming from an apply, so gradeAlterada does not restore the
    // owner snapshot.
    m_aplicando = true;
    return {};
}

// Writes the columns not tied to a field: the not-bordering mark, the SNCR passed through
// SemMascaraVazia, and the owners' text for this row.
void PaginaConfrontantes::completaLinha(GradeTexto& g, int linha)
{
    g.defineTexto(linha, C::NaoConfronta, m_naoConfronta->isChecked() ? kNaoConfronta : QString());
    g.defineTexto(linha, C::Sncr, SemMascaraVazia(g.texto(linha, C::Sncr)));
    g.defineTexto(linha, C::Proprietarios, m_rotinas->TextoProprietariosConfrontante(m_proprietarios.value(linha - 1)));
}

// Ends the page's edit: the apply mark is cleared, the panel is locked, and the applied row is
// shown read-only.
void PaginaConfrontantes::aplicado(int linha)
{
    m_aplicando = false;
    m_edicao = false;
    m_linhaEditada = -1;
    m_painel->setEnabled(false);
    m_dadosProprietarios->hide();
    linhaEscolhida(linha);
}

// The controller's edit has ended, the page still marks an edit, and no apply is under way. That
// means the edit was cancelled, so the edited row's owners return to the snapshot.
void PaginaConfrontantes::gradeAlterada()
{
    if (m_edicao && !emEdicao() && !m_aplicando) {
        // The edit was left without applying: the owners it changed come back.
        if (m_linhaEditada >= 1) {
            AjustaProprietarios(m_proprietarios, m_modelo.grade());
            if (m_linhaEditada - 1 < m_proprietarios.size())
                m_proprietarios[m_linhaEditada - 1] = m_instantaneo;
        }
        m_edicao = false;
        m_linhaEditada = -1;
        m_painel->setEnabled(false);
        linhaEscolhida(m_registro->linhaAtual());
    }
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    AnalisaCobertura();
}

// A negative end index leaves that end as it was. findText picks the combo item with the vertex
// code, and defineVertice is also called directly in case the index did not change. A null handle
// keeps the current one.
void PaginaConfrontantes::recebeTrecho(const TrechoConfrontante& t, const QString& handle)
{
    const tAreas& areas = m_areas;
    if (areas.isEmpty())
        return;
    const auto escolhe = [&](QComboBox* lista, bool inicio, int indice) {
        if (indice < 0)
            return;
        lista->setCurrentIndex(lista->findText(areas.first().Linhas[indice].Vertice));
        defineVertice(inicio, indice);
    };
    escolhe(m_inicio, true, t.inicio);
    escolhe(m_fim, false, t.fim);
    if (!handle.isNull())
        m_handle->setText(handle);
}

// The selection call blocks until the pick ends. An empty vertex list means nothing was picked.
// Afterwards the island is cleared, because the picked stretch replaces it.
void PaginaConfrontantes::selecionaPolilinha()
{
    const bool realca = m_realca->isChecked();
    if (realca)
        m_rotinas->RealcaConfrontantes();
    m_servicos.ativaDesenho();
    m_aguardando->show();
    const PolilinhaArea p = m_servicos.selecionaPolilinha(kMensagemPolilinhaConfrontante);
    m_aguardando->hide();
    if (!p.Vertices.isEmpty())
        recebeTrecho(TrechoDaPolilinha(m_areas.value(0), p.Vertices), p.Handle);
    if (realca)
        m_rotinas->RetiraRealceConfrontantes();
    m_copiar->show();
    m_painelIlha->hide();
    m_ilha->clear();
}

// Two blocking point picks: start, then end. Each snaps to the perimeter vertex found for its
// coordinates, with y as north and x as east.
void PaginaConfrontantes::selecionaExtremos()
{
    const bool realca = m_realca->isChecked();
    if (realca)
        m_rotinas->RealcaConfrontantes();
    m_servicos.ativaDesenho();
    m_servicos.trazCadFrente();
    m_aguardando->show();
    // However the picks end: the highlights taken away and the program back in front.
    const auto fim = qScopeGuard([&] {
        m_aguardando->hide();
        if (realca)
            m_rotinas->RetiraRealceConfrontantes();
        m_servicos.trazProgramaFrente();
    });
    const tArea perimetro = m_areas.value(0);
    const auto inicio = m_rotinas->ObtemPontoCad(QStringLiteral("Selecione o ponto do início da confrontação: "));
    if (!inicio)
        return; // cancelled: the row stays as it was
    recebeTrecho({IndiceVerticePorCoordenada(perimetro, inicio->y(), inicio->x()), -1}, QString());
    const auto ultimo = m_rotinas->ObtemPontoCad(QStringLiteral("Selecione o ponto do fim da confrontação: "));
    if (!ultimo)
        return; // cancelled: the start stays picked, the island as it was
    recebeTrecho({-1, IndiceVerticePorCoordenada(perimetro, ultimo->y(), ultimo->x())}, QString());
    m_copiar->show();
    m_painelIlha->hide();
    m_ilha->clear();
}

// Mode 0 centres the list on its screen; any other mode puts it at the top-left corner. The result
// is the chosen row, or -1 when there is no list or the dialog was not accepted.
int PaginaConfrontantes::EscolheConfrontante(int modo)
{
    if (!m_lista)
        return -1;
    m_lista->preparaModo(modo);
    if (modo == 0)
        m_lista->move(m_lista->screen()->availableGeometry().center() - m_lista->rect().center());
    else
        m_lista->move(5, 5);
    if (m_lista->exec() != QDialog::Accepted)
        return -1;
    return m_lista->linhaEscolhida();
}

// Only a data row can be copied. Its property data and its owners are copied into the current
// row's fields and entry; the stretch being edited stays.
void PaginaConfrontantes::copiaCadastrado()
{
    const int r = EscolheConfrontante(0);
    if (r < 1 || r >= m_modelo.grade().linhas())
        return;
    MostraConfrontante(r, true);
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    const int atual = m_registro->linhaAtual();
    if (atual - 1 < m_proprietarios.size())
        m_proprietarios[atual - 1] = m_proprietarios.value(r - 1);
    CarregaProprietariosConfrontante(m_modeloProps.grade(), &m_proprietarios[r - 1]);
    m_modeloProps.atualiza();
    MostraProprietarioConfrontante(1);
}

void PaginaConfrontantes::mostraAbaImovel()
{
    m_abas->setCurrentIndex(0);
}

// Focus goes to the owners' add button so the owner work starts there.
void PaginaConfrontantes::mostraAbaProprietarios()
{
    m_abas->setCurrentIndex(1);
    m_adicionarProp->setFocus();
}

// The neighbour's apply is hidden while an owner edit is open; the owners' gradeAlterada handler
// shows it again. regraTipoPessoa(-1) hides the type-dependent fields until a type is chosen.
void PaginaConfrontantes::adicionarProprietario()
{
    m_proprietarioApagado = false;
    m_controladorProps->adicionar();
    m_aplicar->hide();
    m_buscarPessoa->setEnabled(true);
    m_mostrandoProp = false;
    regraTipoPessoa(-1);
    m_tipoPessoa->setFocus();
}

void PaginaConfrontantes::editarProprietario()
{
    m_proprietarioApagado = false;
    m_controladorProps->editar();
    m_aplicar->hide();
    m_buscarPessoa->setEnabled(true);
    m_tipoPessoa->setFocus();
}

// The flag makes valida copy the owners grid into the neighbour's entry when the neighbour is
// applied.
void PaginaConfrontantes::apagarProprietario()
{
    m_controladorProps->apagar();
    m_proprietarioApagado = true;
    MostraProprietarioConfrontante(m_registroProps->linhaAtual());
}

// The whole owners grid becomes the current neighbour's owners. With automatic people enabled, a
// named owner is also added to the people register.
void PaginaConfrontantes::proprietarioAplicado(int linha)
{
    AjustaProprietarios(m_proprietarios, m_modelo.grade());
    const int atual = m_registro->linhaAtual();
    if (atual >= 1 && atual - 1 < m_proprietarios.size())
        m_proprietarios[atual - 1].Proprietarios = ProprietariosDaGrade(m_modeloProps.grade());
    m_grupoProps->setEnabled(false);
    m_aplicar->show();
    // Only a named owner is a person for the address book.
    if (m_servicos.autoPessoas() && !m_modeloProps.grade().texto(linha, ColunaPropConfront::Nome).trimmed().isEmpty())
        m_servicos.acrescentaPessoa(linha, m_modeloProps.grade());
    m_buscarPessoa->setEnabled(false);
    m_adicionarProp->setFocus();
}

// Field visibility follows RegraTipoPessoa. A negative type hides the name as well. The marital
// status is always reset to -1, which is why the combo's handler checks m_mostrandoProp. The
// spouse group is only hidden here, never shown.
void PaginaConfrontantes::regraTipoPessoa(int tipo)
{
    const auto mostra = [this](const char* nome, bool visivel) {
        const QString n = QString::fromLatin1(nome);
        if (QWidget* w = m_camposProp.value(n))
            w->setVisible(visivel);
        if (QLabel* l = m_rotulosProp.value(n))
            l->setVisible(visivel);
    };
    const VisibilidadePessoa v = RegraTipoPessoa(tipo, true);
    const bool algum = tipo >= 0;
    mostra("edConfront_Proprietario", algum);
    m_rotulosProp.value(QStringLiteral("edConfront_Proprietario"))
        ->setText(algum ? v.rotuloNome : QStringLiteral("Proprietário"));
    mostra("edConfront_CNPJ", v.cnpj);
    mostra("edConfront_Representante", v.representante);
    if (v.representante)
        m_rotulosProp.value(QStringLiteral("edConfront_Representante"))->setText(v.rotuloRepresentante);
    mostra("edConfront_Estado_Civil", v.estadoCivil);
    m_estadoCivil->setCurrentIndex(-1);
    for (const char* c :
        {"edConfront_Representante_CPF", "edConfront_Representante_RG", "edConfront_Representante_OEUF"})
        mostra(c, v.documentosRepresentante);
    for (const char* c : {"edConfront_Prop_CPF", "edConfront_Prop_RG", "edConfront_Prop_OEUf"})
        mostra(c, v.documentosPessoa);
    if (v.conjugeOculto)
        m_conjuge->hide();
}

// Visibility goes back to the default person layout first, then the type rule applies. The marital
// status is set after regraTipoPessoa because that rule clears it. For example, type "1" with
// status "2" becomes -1 in the rule and then 2 again.
void PaginaConfrontantes::MostraProprietarioConfrontante(int linha)
{
    // -2: the fields already hold the owner (a person copied in); only the rules follow them.
    const GradeTexto& g = m_modeloProps.grade();
    const bool existe = linha >= 1 && linha < g.linhas();
    const QString tipo = linha == -2 ? QString::number(m_tipoPessoa->currentIndex())
        : existe                     ? g.texto(linha, ColunaPropConfront::TipoPessoa)
                                     : QString();
    const QString civil = linha == -2 ? QString::number(m_estadoCivil->currentIndex())
        : existe                      ? g.texto(linha, ColunaPropConfront::EstadoCivil)
                                      : QString();
    // Set before the controller fills the combos, so the type handler does not run the rule with
    // each value filled.
    m_mostrandoProp = true;
    if (linha != -2)
        m_controladorProps->mostra(linha);
    const auto mostra = [this](const char* nome, bool visivel) {
        const QString n = QString::fromLatin1(nome);
        m_camposProp.value(n)->setVisible(visivel);
        m_rotulosProp.value(n)->setVisible(visivel);
    };
    mostra("edConfront_Proprietario", true);
    mostra("edConfront_CNPJ", false);
    mostra("edConfront_Representante", false);
    mostra("edConfront_Estado_Civil", true);
    m_rotulosProp.value(QStringLiteral("edConfront_Proprietario"))->setText(QStringLiteral("Proprietário"));
    for (const char* c :
        {"edConfront_Representante_CPF", "edConfront_Representante_RG", "edConfront_Representante_OEUF"})
        mostra(c, false);
    for (const char* c : {"edConfront_Prop_CPF", "edConfront_Prop_RG", "edConfront_Prop_OEUf"})
        mostra(c, true);
    m_conjuge->hide();
    if (!tipo.isEmpty() && tipo.toInt() >= 0)
        regraTipoPessoa(tipo.toInt());
    m_estadoCivil->setCurrentIndex(civil.isEmpty() ? -1 : civil.toInt());
    m_conjuge->setVisible(MostraConjuge(m_estadoCivil->currentIndex()));
    m_mostrandoProp = false;
}
