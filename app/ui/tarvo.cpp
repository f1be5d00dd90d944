/*
 * Builds the main window: a toolbar, a menu, a side tree of the project, a stack of sheets laid
 * out by the page table, and a three-panel status bar. A sheet with a control gets a nested stack
 * of its own. Most pages are not built up front. They wait in m_paginasPendentes, and each
 * currentChanged of any stack runs constroiPaginasVisiveis first, which shows the hidden titles of
 * visible sheets and builds any pending page now visible. verificaSaidaPaginas then runs the leave
 * action of each registered sheet that stopped being visible. A click or key release in the tree
 * turns the node's path into a route and shows its page through MostraPagina. Heavier start-up
 * work waits for the first show in InicializaForm.
 */
#include "app/ui/tarvo.h"

#include "projeto/mescla_projeto.h"
#include "projeto/projeto_aberto.h"

#include "app/core/estrutura_pastas.h"
#include "app/core/legenda_tarvo.h"
#include "app/core/paginas.h"
#include "app/ui/cadastros_tarvo.h"
#include "app/ui/comandos_divisas.h"
#include "app/ui/comandos_documentos.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_folha.h"
#include "app/ui/comandos_marcos_apoio.h"
#include "app/ui/comandos_pontos.h"
#include "app/ui/comandos_vertices.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/icone_padrao.h"
#include "app/ui/importacao_vertices_utilizados.h"
#include "app/ui/janela_frente.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/ligacao_configuracao.h"
#include "app/ui/ligacao_projeto.h"
#include "app/ui/pagina_comparacao.h"
#include "app/ui/pagina_configuracoes.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_formato.h"
#include "app/ui/pagina_imovel.h"
#include "app/ui/pagina_importar_pontos.h"
#include "app/ui/pagina_levantamento.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pagina_pecas_tecnicas.h"
#include "app/ui/pagina_planta_situacao.h"
#include "app/ui/pagina_processo.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "app/ui/planilhas_imovel.h"
#include "app/ui/progresso.h"
#include "app/ui/realce_areas_cad.h"
#include "app/ui/sobre.h"
#include "app/ui/tela_erros.h"
#include "areas/registros_area.h"
#include "common/ui/historico.h"
#include "geodesy/ui/tfdecmag.h"
#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"
#include "registros/ui/controlador_registro.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/profissional_projeto.h"

#include "cad/acoplamento_cad.h"
#include "cad/conexao_cad.h"
#include "import/comando_importacao.h"

#include "common/pastas.h"
#include "common/versao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// One waiting text per panel, in panel order: index 0 belongs to pnAguardandoAutoCad and index i
// to pnAguardandoAutoCad(i+1). The loop in criaPaginas reads all eight.
constexpr const char* kAguardando[8] = {
    "Aguardando posicionamento do Texto...",
    "Aguardando finalizar Seleção no AutoCAD ...",
    "Aguardando seleção da polilinha no AutoCAD ...",
    "Aguardando seleção do ponto no AutoCAD ...",
    "Aguardando finalizar Seleção no AutoCAD ...", // the drawing's corners for the scale
    "Aguardando posicionamento da Tabela...",
    "Aguardando seleção das divisas no AutoCAD ...",
    "Aguardando posicionamento do Formato...",
};

// Captions from the page table are UTF-8 bytes, while object names are read with fromLatin1.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// criaFolha and MostraTitulo must both build this name, since the title label is found only by it.
QString nomeTitulo(const QWidget* folha)
{
    return QStringLiteral("lbTitulo_") + folha->objectName();
}

// The sheet goes into its stack still empty: the stack shows its first sheet, which would lay
// out a title that no one sees yet. The title waits hidden until its sheet is shown (a hidden
// label is not measured when the window lays out its pages).
TTarvoTabSheet* criaFolha(const Pagina& p, QStackedWidget* destino)
{
    auto* folha = new TTarvoTabSheet(QString::fromLatin1(p.nome), destino);
    destino->addWidget(folha);
    auto* l = new QVBoxLayout(folha);
    l->setAlignment(Qt::AlignTop);
    auto* titulo = new QLabel(u8(p.titulo), folha);
    titulo->setObjectName(nomeTitulo(folha));
    titulo->hide();
    QFont f = titulo->font();
    f.setBold(true);
    // Sheet titles are 1.4 times the base size, a step above the 1.3 used by page titles.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    l->addWidget(titulo);
    return folha;
}

// The title of `folha`, shown with it; false when it already was.
bool MostraTitulo(QWidget* folha)
{
    // Only direct children are searched, so the title of a nested sheet is never taken for this
    // sheet's own.
    auto* titulo = folha->findChild<QLabel*>(nomeTitulo(folha), Qt::FindDirectChildrenOnly);
    // A missing title or one already shown returns false, so callers skip laying the sheet out
    // again.
    if (!titulo || !titulo->isHidden())
        return false;
    titulo->show();
    return true;
}

// The titles of `folha` and of the sheets its stacks show, down to the last.
void MostraTitulosAPartir(QWidget* folha)
{
    MostraTitulo(folha);
    // Follows only the current sheet of each direct child stack, recursing from there. A sheet
    // whose stack shows sub-sheet S shows its own title, then S's title, then the titles of S's
    // current sheets.
    for (auto* sub : folha->findChildren<QStackedWidget*>(Qt::FindDirectChildrenOnly))
        if (QWidget* atual = sub->currentWidget())
            MostraTitulosAPartir(atual);
}

} // namespace

TfTarvo::TfTarvo(QWidget* pai)
    : QMainWindow(pai)
    , m_cadastros(std::make_unique<CadastrosTarvo>())
    , m_projeto(std::make_unique<ProjetoAberto>())
{
    setObjectName(QStringLiteral("TfTarvo"));
    m_ligacao = new LigacaoConfiguracao(this);
    m_escolhaArquivo = std::make_unique<EscolhaArquivoDialogo>();
    criaComandos();
    // The toolbar must exist before the menu, because criaMenu connects its open and save entries
    // to btAbrirProjeto and btSalvarProjeto.
    criaFerramentas();
    criaMenu();
    auto* centro = new QWidget(this);
    auto* l = new QHBoxLayout(centro);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    criaPainelLateral();
    l->addWidget(PainelLateral);
    // The pages are created after the side panel and before the settings, project and CAD wiring,
    // which act on them.
    criaPaginas();
    l->addWidget(PaginaPrincipal, 1);
    setCentralWidget(centro);
    criaBarraStatus();
    ligaConfiguracoes();
    ligaProjeto();
    ligaCad();
    // The form sees key presses before its controls.
    qApp->installEventFilter(this);
    // Runs last, once every widget and link exists.
    FormCreate();
}

TfTarvo::~TfTarvo()
{
    // The filter is removed first, so no event during teardown reaches a window that is partly
    // destroyed.
    qApp->removeEventFilter(this);
    restauraCursor();
    // The pages torn down with the window are not left: no leave action runs on them.
    m_saidasPagina.clear();
    // The stacks are disconnected before the sheets are deleted, because deleting a stack's
    // current sheet can emit currentChanged into the build and leave handlers.
    disconnect(PaginaPrincipal, &QStackedWidget::currentChanged, this, nullptr);
    for (QStackedWidget* sub : PaginaPrincipal->findChildren<QStackedWidget*>())
        disconnect(sub, &QStackedWidget::currentChanged, this, nullptr);
    // The pages go before the rows and the project they show.
    delete PaginaPrincipal;
}

void TfTarvo::criaFerramentas()
{
    auto* barra = addToolBar(QStringLiteral("Ferramentas"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    auto botao = [&](const char* nome, const char* dica, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(barra);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(u8(dica));
        b->setIcon(IconePadraoSobDemanda(style(), icone));
        barra->addWidget(b);
        return b;
    };
    btAbrirProjeto = botao("btAbrirProjeto", "Abrir Projeto", QStyle::SP_DialogOpenButton);
    btSalvarProjeto = botao("btSalvarProjeto", "Salvar Projeto", QStyle::SP_DialogSaveButton);
    autocad = botao("autocad", "Mostrar AutoCAD", QStyle::SP_ComputerIcon);
    // The checked state is the CAD layout state; eventFilter and closeEvent read it.
    autocad->setCheckable(true);
    connect(btAbrirProjeto, &QToolButton::clicked, this, &TfTarvo::AbrirProjeto1Click);
    connect(btSalvarProjeto, &QToolButton::clicked, this, &TfTarvo::SalvarProjeto1Click);
    connect(autocad, &QToolButton::clicked, this, &TfTarvo::autocadClick);
}

void TfTarvo::criaMenu()
{
    Arquivo1 = menuBar()->addMenu(QStringLiteral("Arquivo"));
    Arquivo1->setObjectName(QStringLiteral("Arquivo1"));
    Arquivo1->setToolTipsVisible(true);
    QAction* NovoProjeto1 = Arquivo1->addAction(QStringLiteral("Novo Projeto"));
    QAction* AbrirProjeto1 = Arquivo1->addAction(QStringLiteral("Abrir Projeto"));
    QAction* SalvarProjeto1 = Arquivo1->addAction(QStringLiteral("Salvar Projeto"));
    QAction* Sair1 = Arquivo1->addAction(QStringLiteral("Sair"));
    Arquivo1->addSeparator();
    // Counts the four fixed entries plus the separator, which is 5. Entries appended later, such
    // as recent projects, come after that index.
    m_itensFixosArquivo = static_cast<int>(Arquivo1->actions().size());
    connect(NovoProjeto1, &QAction::triggered, this, &TfTarvo::Novo1Click);
    // The menu entries click the toolbar buttons, so both paths run the same slot.
    connect(AbrirProjeto1, &QAction::triggered, btAbrirProjeto, &QToolButton::click);
    connect(SalvarProjeto1, &QAction::triggered, btSalvarProjeto, &QToolButton::click);
    connect(Sair1, &QAction::triggered, this, &QWidget::close);

    QMenu* ferramentas = menuBar()->addMenu(QStringLiteral("Ferramentas"));
    QAction* decMag = ferramentas->addAction(QStringLiteral("Declinação Magnética"));
    connect(decMag, &QAction::triggered, this, [this] {
        // The forms arrive later through defineFormularios; until then these entries do nothing.
        if (!m_decMag)
            return;
        m_decMag->show();
        m_decMag->raise();
        m_decMag->activateWindow();
    });

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Ajuda"));
    QAction* Sobre1 = ajuda->addAction(QStringLiteral("Sobre"));
    QAction* Histrico1 = ajuda->addAction(QStringLiteral("Histórico"));
    connect(Sobre1, &QAction::triggered, this, [this] {
        if (m_sobre)
            m_sobre->exec();
    });
    connect(Histrico1, &QAction::triggered, this, [this] {
        if (m_log)
            m_log->exec();
    });
}

void TfTarvo::criaPainelLateral()
{
    PainelLateral = new TTarvoPanel(QStringLiteral("PainelLateral"), this);
    // The side panel has a fixed width of 200, so the stack of pages takes all the remaining
    // width.
    PainelLateral->setFixedWidth(200);
    auto* l = new QVBoxLayout(PainelLateral);
    l->setContentsMargins(2, 2, 2, 2);
    tv = new QTreeWidget(PainelLateral);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->setRootIsDecorated(false);
    tv->setItemsExpandable(false);
    tv->setIndentation(12);
    // One line of text per node, bold or not, all as high: the tree measures one row, not each.
    tv->setUniformRowHeights(true);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Its key releases reach eventFilter through the application's filter, once.
    connect(tv, &QTreeWidget::itemClicked, this, [this] { tvClick(); });
    pb1 = new QProgressBar(PainelLateral);
    pb1->setObjectName(QStringLiteral("pb1"));
    // The gauge rests at 0 of 0..100 until a progress run starts.
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    l->addWidget(tv, 1);
    l->addWidget(pb1);
}

void TfTarvo::criaPaginas()
{
    PaginaPrincipal = new QStackedWidget(this);
    PaginaPrincipal->setObjectName(QStringLiteral("PaginaPrincipal"));
    QMap<QString, QStackedWidget*> controles;
    for (const Pagina& p : TabelaPaginas()) {
        const QString pai = QString::fromLatin1(p.pai);
        // The parent's stack is looked up among the stacks made so far, so a parent sheet must
        // come before its children in the table.
        QStackedWidget* destino = pai.isEmpty() ? PaginaPrincipal : controles.value(pai);
        TTarvoTabSheet* folha = criaFolha(p, destino);
        // An empty control name means the sheet has no nested stack.
        if (*p.controle) {
            auto* sub = new QStackedWidget(folha);
            sub->setObjectName(QString::fromLatin1(p.controle));
            folha->layout()->addWidget(sub);
            // Keyed by the sheet's object name, which is the name its children give as `pai`.
            controles.insert(folha->objectName(), sub);
        }
    }
    // The first sheet is already current and no currentChanged will come for it, so its titles are
    // shown here.
    MostraTitulosAPartir(PaginaPrincipal->currentWidget());
    // Connected only after every sheet is in place, because adding the first sheet to a stack
    // already emits currentChanged.
    connect(PaginaPrincipal, &QStackedWidget::currentChanged, this, &TfTarvo::constroiPaginasVisiveis);
    // Connected after the build slot, so on each change the pages are built before the leave
    // actions run.
    connect(PaginaPrincipal, &QStackedWidget::currentChanged, this, &TfTarvo::verificaSaidaPaginas);
    for (QStackedWidget* sub : std::as_const(controles)) {
        connect(sub, &QStackedWidget::currentChanged, this, &TfTarvo::constroiPaginasVisiveis);
        connect(sub, &QStackedWidget::currentChanged, this, &TfTarvo::verificaSaidaPaginas);
    }
    criaPaginasConfiguracoes();
    criaPaginasTabelas();
    const GradeTexto& profissionais = m_cadastros->profissionais.grade();
    // Built at once, because NomeProjeto, MeridianoCentralProjeto and many lambdas below call
    // m_paginaProjeto directly.
    m_paginaProjeto = new PaginaProjeto(profissionais, pagina(QStringLiteral("tbProjeto")));
    sobDemanda<PaginaImovel>(m_paginaImovel, {QStringLiteral("tbImovel")},
        [this] { return new PaginaImovel(pagina(QStringLiteral("tbImovel"))); });
    sobDemanda<PaginaProcesso>(m_paginaProcesso, {QStringLiteral("tbProcesso")}, [this] {
        return new PaginaProcesso(m_cadastros->profissionais.grade(), m_paginaProjeto->listaCodigos(),
            dialogosRegistro(), pagina(QStringLiteral("tbProcesso")));
    });
    FontesLevantamento levantamento;
    levantamento.projeto = [this]() -> ModeloProjeto& { return projeto(); };
    levantamento.tabelaEquipamentos = &m_cadastros->equipamentos.grade();
    levantamento.tabelaEstacoes = &m_cadastros->estacoesRbmc.grade();
    // The path is worked out on each call from the folder and name in force at that moment.
    levantamento.pastaRelatorios = [this] {
        return PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()) + u'/'
            + PastasNorma(PastaNorma::Monografias);
    };
    levantamento.mensagem = dialogosRegistro().mensagem;
    levantamento.erro = dialogosRegistro().erro;
    sobDemanda<PaginaLevantamento>(
        m_paginaLevantamento, {QStringLiteral("tbLevantamento")},
        [this, levantamento = std::move(levantamento)] {
            return new PaginaLevantamento(levantamento, pagina(QStringLiteral("tbLevantamento")));
        },
        [this](PaginaLevantamento& p) {
            // A page built after a project was applied refreshes itself from that project; before
            // then there is nothing to show.
            if (m_modeloAplicado)
                p.atualiza();
        });
    sobDemanda<PaginaComparacao>(
        m_paginaComparacao, {QStringLiteral("tbTabelaAcuracia")},
        [this] {
            return new PaginaComparacao([this]() -> GradeTexto& { return projeto().grade(kSecaoAcuracia); },
                dialogosRegistro(), pagina(QStringLiteral("tbTabelaAcuracia")));
        },
        [this](PaginaComparacao& p) {
            // The label of the certified vertex re-applies the docking layout.
            if (QObject* rotulo = p.registro().rotulo(QStringLiteral("edAcuracia_Vertice")))
                m_rotulosLeiauteCad.append(rotulo);
            if (m_modeloAplicado)
                p.recarrega();
        });
    ServicosImportarPontos importar;
    importar.abreArquivo = [this](const QString& titulo, const QString& filtro) {
        return m_escolhaArquivo->abre(this, titulo, QString(), filtro);
    };
    // the professional's credential code, from the project read while its page is not built
    importar.credencial = [this] {
        if (!m_paginaProcesso.criada())
            return projeto().valor(kMarcaCodigoCredenciado);
        const auto* codigo = qobject_cast<const QLineEdit*>(
            m_paginaProcesso->profissional().campo(QStringLiteral("edDados_Profissional_CodigoCredenciado")));
        // A field that is not a line edit gives an empty credential.
        return codigo ? codigo->text() : QString();
    };
    importar.itemDatum = [this] { return m_paginaProjeto->itemDatum(); };
    importar.meridianoCentral = [this] { return m_paginaProjeto->meridianoCentral(); };
    importar.trazFrente = [this] { TrazJanelaFrente(this); };
    importar.importaNoDesenho = [this](const QString& arquivoXyz) {
        // The gauge adapter lives only for this import call.
        ProgressoCadTarvo progresso(*this);
        ImportaPontosNoDesenho(
            ligacaoCad(), m_paginaProjeto->nomeDesenho(), arquivoXyz, m_escala->EscalaDesenhoAtual(), &progresso);
    };
    sobDemanda<PaginaImportarPontos>(
        m_paginaImportarPontos, {QStringLiteral("tbImportarPontos")},
        [this, importar = std::move(importar)] {
            return new PaginaImportarPontos(importar, pagina(QStringLiteral("tbImportarPontos")));
        },
        [this](PaginaImportarPontos& p) {
            // The assistant may arrive later through defineFormulariosPaginas, which also hands it
            // to this page if the page already exists.
            if (m_assistenteImportacao)
                p.defineAssistente(m_assistenteImportacao);
        });
    sobDemanda<PaginaMarcosApoio>(
        m_paginaMarcosApoio, {QStringLiteral("tbBasesGPS")},
        [this] {
            return new PaginaMarcosApoio(
                m_cadastros->equipamentos.grade(), dialogosRegistro(), pagina(QStringLiteral("tbBasesGPS")));
        },
        [this](PaginaMarcosApoio& p) {
            ligaMarcosApoio(p);
            // The marks of the project read before.
            if (m_modeloAplicado)
                p.defineGrade(GradeMarcosApoioDoModelo(*m_projeto));
        });
    sobDemanda<PaginaEscala>(
        m_paginaEscala, {QStringLiteral("tbEscala")},
        [this] { return new PaginaEscala(pagina(QStringLiteral("tbEscala"))); },
        [this](PaginaEscala& p) { ligaEscala(p); });
    sobDemanda<PaginaPlantaSituacao>(
        m_paginaPlantaSituacao, {QStringLiteral("tbPlantaSituacao")},
        [this] { return new PaginaPlantaSituacao(pagina(QStringLiteral("tbPlantaSituacao"))); },
        [this](PaginaPlantaSituacao& p) { ligaPlantaSituacao(p); });
    sobDemanda<PaginaFormato>(
        m_paginaFormato, {QStringLiteral("tbFormato")},
        [this] { return new PaginaFormato(pagina(QStringLiteral("tbFormato"))); },
        [this](PaginaFormato& p) {
            // The command object is captured by raw pointer; the connections are bound to this
            // window's lifetime.
            ComandosFolha* folha = m_comandosFolha.get();
            connect(&p, &PaginaFormato::inserirFormato, this, [folha] { folha->Button44Click(); });
            connect(&p, &PaginaFormato::desenharMalha, this, [folha] { folha->JvXPButton33Click(); });
            connect(&p, &PaginaFormato::inserirNorte, this, [folha] { folha->JvXPButton19Click(); });
        });
    sobDemanda<PaginaFerramentasCad>(
        m_paginaFerramentasCad, {QStringLiteral("tbFerramentasCAD")},
        [this] { return new PaginaFerramentasCad(pagina(QStringLiteral("tbFerramentasCAD"))); },
        [this](PaginaFerramentasCad& p) { ligaFerramentasCad(p); });
    criaPaginaAreas();
    criaPaginasPontos();
    criaPaginaConfrontantes();
    criaPaginasPecas();
    criaPaginaDivisas();

    // Eight floating panels, children of the main stack but never added to it as pages, so they
    // lie over whatever sheet is shown.
    for (int i = 0; i < 8; ++i) {
        auto* p = new TTarvoPanel(
            i == 0 ? QStringLiteral("pnAguardandoAutoCad") : QStringLiteral("pnAguardandoAutoCad%1").arg(i + 1),
            PaginaPrincipal);
        p->setFrameShape(QFrame::Box);
        // Red, so the wait for the CAD stands out on any page.
        QPalette vermelho = p->palette();
        vermelho.setColor(QPalette::Window, Qt::red);
        vermelho.setColor(QPalette::WindowText, Qt::white);
        p->setPalette(vermelho);
        // Without automatic fill, the red Window colour of the palette would not be painted.
        p->setAutoFillBackground(true);
        auto* l = new QVBoxLayout(p);
        if (i == 0) {
            // The vertex commands set both lines: what runs and what is awaited.
            auto* titulo = new QLabel(p);
            titulo->setObjectName(QStringLiteral("lbTextoCad"));
            QFont negrito = titulo->font();
            negrito.setBold(true);
            titulo->setFont(negrito);
            l->addWidget(titulo, 0, Qt::AlignCenter);
        }
        // Only panel 0's second line gets a name, so PainelAguardandoTarvo can find it.
        auto* texto = new QLabel(u8(kAguardando[i]), p);
        if (i == 0)
            texto->setObjectName(QStringLiteral("lbTextoCad2"));
        l->addWidget(texto, 0, Qt::AlignCenter);
        // The stack does not lay these panels out, so they get their size by hand.
        p->resize(360, 60);
        pnAguardandoAutoCad[static_cast<std::size_t>(i)] = p;
    }
}

QString TfTarvo::NomeProjeto() const
{
    return m_paginaProjeto->nomeProjeto();
}

QString TfTarvo::MeridianoCentralProjeto() const
{
    return m_paginaProjeto->meridianoCentral();
}

void TfTarvo::criaBarraStatus()
{
    QStatusBar* sbGeral = statusBar();
    sbGeral->setObjectName(QStringLiteral("sbGeral"));
    sbGeral->setSizeGripEnabled(false);
    // Widths of the three panels: the first two are fixed, and the CAD panel uses its width as a
    // minimum.
    const int larguras[3] = {300, 400, 150};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* painel = new QLabel(sbGeral);
        painel->setObjectName(QStringLiteral("sbGeralPainel%1").arg(i));
        // The CAD panel grows with its text ("CAD Conectado: " and the program's version).
        if (i == 2)
            painel->setMinimumWidth(larguras[i]);
        else
            painel->setFixedWidth(larguras[i]);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        sbGeral->addWidget(painel);
        sbGeralPaineis[i] = painel;
    }
}

void TfTarvo::FormCreate()
{
    // The rich-text control is built in: nothing to register. The process locale is never
    // changed; numbers are read and written with '.' by the formatting routines.
    m_escala->HabilitaAbasEscala(false);
    setWindowTitle(LegendaSemProjeto(VersaoArquivo()));
    // The size when not maximized: the pages are built when shown, so their sizes cannot give it.
    resize(QSize(1280, 800).boundedTo(screen()->availableGeometry().size()));
    m_paginaProjeto->definePastaProjetos(ResolveCaminho(configuracao().valor("edConf_Dir_Ini")));
    for (TTarvoPanel* p : pnAguardandoAutoCad) {
        // Each panel stays hidden until a CAD command shows it. Raising it now puts it above the
        // sheets created before it.
        p->hide();
        p->raise();
    }
}

void TfTarvo::defineFormularios(FormularioSobDemanda<TfrmSobre> sobre, FormularioSobDemanda<TfTelaErros> telaErros,
    FormularioSobDemanda<TaLog> log, FormularioSobDemanda<TfDecMag> decMag)
{
    m_sobre = std::move(sobre);
    m_telaErros = std::move(telaErros);
    m_log = std::move(log);
    m_decMag = std::move(decMag);
}

void TfTarvo::defineListaPessoas(FormularioSobDemanda<TfPessoas> pessoas)
{
    m_listaPessoas = std::move(pessoas);
}

void TfTarvo::defineFormulariosPaginas(FormularioSobDemanda<TfrmImportarPontos> assistente,
    FormularioSobDemanda<TfConfrontantes> confrontantes, FormularioSobDemanda<TfIlha> ilhas)
{
    m_assistenteImportacao = std::move(assistente);
    m_listaConfrontantes = std::move(confrontantes);
    m_listaIlhas = std::move(ilhas);
    // Pages already built get the forms now; pages built later get them in their link step.
    if (m_paginaImportarPontos.criada() && m_assistenteImportacao)
        m_paginaImportarPontos->defineAssistente(m_assistenteImportacao);
    if (m_paginaConfrontantes.criada()) {
        m_paginaConfrontantes->defineListaConfrontantes(m_listaConfrontantes);
        m_paginaConfrontantes->defineListaIlhas(m_listaIlhas);
    }
}

void TfTarvo::defineEscolhaArquivo(std::unique_ptr<EscolhaArquivo> escolha)
{
    m_escolhaArquivo = std::move(escolha);
}

void TfTarvo::ConstroiPaginas() const
{
    // Loops over a copy, so the loop is unaffected when building a page changes
    // m_paginasPendentes.
    const std::vector<FolhaPendente> pendentes = m_paginasPendentes;
    for (const FolhaPendente& p : pendentes)
        p.constroi();
}

bool TfTarvo::PaginaPendente(const QString& folha) const
{
    QWidget* f = pagina(folha);
    return std::any_of(
        m_paginasPendentes.begin(), m_paginasPendentes.end(), [f](const FolhaPendente& p) { return p.folha == f; });
}

void TfTarvo::constroiPaginasVisiveis()
{
    // A sheet shown by a way other than MostraPagina: its title laid out at once.
    for (QWidget* folha : PaginaPrincipal->findChildren<TTarvoTabSheet*>())
        if (folha->isVisibleTo(PaginaPrincipal) && MostraTitulo(folha))
            folha->layout()->activate();
    const std::vector<FolhaPendente> pendentes = m_paginasPendentes;
    for (const FolhaPendente& p : pendentes)
        if (p.folha->isVisibleTo(PaginaPrincipal))
            p.constroi();
}

void TfTarvo::paginaConstruida(QWidget* folha)
{
    m_ligacao->registra(folha);
    // A page built after a project was applied receives that project's values as it appears.
    if (m_ligacaoProjeto)
        m_ligacaoProjeto->aplicaEm(folha, *m_projeto, true, efeitosLeitura());
}

void TfTarvo::exibePaginaConstruida(QWidget* folha)
{
    // A sheet off screen does not need this, because its children appear with it.
    if (!folha->isVisible())
        return;
    for (QWidget* w : folha->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            w->show();
}

QWidget* TfTarvo::pagina(const QString& nome) const
{
    // Searches by name through every sheet at any depth and returns the first match, or null.
    return PaginaPrincipal->findChild<QWidget*>(nome);
}

void TfTarvo::MostraPagina(const QString& nomePagina, const QString& subpagina)
{
    // Leaving "Casas Decimais" takes its values.
    if (paginaAtiva() == u"tbConfiguracoes" && subpaginaAtiva(QStringLiteral("tbConfiguracoes")) == u"tbCasasDec"
        && subpagina != u"tbCasasDec")
        LeCasasDecimais();
    // An unknown page name does nothing more, although the decimals may already have been read
    // above.
    QWidget* p = pagina(nomePagina);
    if (!p)
        return;
    QWidget* s = subpagina.isEmpty() ? nullptr : pagina(subpagina);
    // The subpage counts only when its parent is a stack; otherwise only the page is shown.
    auto* controle = s ? qobject_cast<QStackedWidget*>(s->parentWidget()) : nullptr;
    // The titles of the sheets about to be shown, before they are laid out.
    MostraTitulo(p);
    // With a subpage, the titles below it follow the subpage, not the stack's current sheet.
    if (controle)
        MostraTitulosAPartir(s);
    else
        MostraTitulosAPartir(p);
    // The outer stack is set first, then the inner one; each change emits currentChanged, so
    // pending pages are built and leave actions run.
    PaginaPrincipal->setCurrentWidget(p);
    if (controle)
        controle->setCurrentWidget(s);
}

void TfTarvo::aoSairDaPagina(const QString& folha, std::function<void()> acao)
{
    if (QWidget* p = pagina(folha))
        m_saidasPagina.append({p, std::move(acao), p->isVisibleTo(PaginaPrincipal)});
}

void TfTarvo::verificaSaidaPaginas()
{
    for (SaidaPagina& s : m_saidasPagina) {
        const bool visivel = s.folha->isVisibleTo(PaginaPrincipal);
        // Acts only when a sheet goes from visible to hidden; leaving sheet A for sheet B runs A's
        // action once, and moving within A runs nothing.
        if (s.visivel && !visivel)
            s.acao();
        s.visivel = visivel;
    }
}

QString TfTarvo::paginaAtiva() const
{
    QWidget* w = PaginaPrincipal->currentWidget();
    return w ? w->objectName() : QString();
}

QString TfTarvo::subpaginaAtiva(const QString& nomePagina) const
{
    const Pagina* p = PaginaPorNome(nomePagina);
    // A page without a control has no subpage, so the result is empty.
    if (!p || !*p->controle)
        return {};
    auto* controle = PaginaPrincipal->findChild<QStackedWidget*>(QString::fromLatin1(p->controle));
    return controle && controle->currentWidget() ? controle->currentWidget()->objectName() : QString();
}

void TfTarvo::MontaArvoreProjeto()
{
    tv->setUpdatesEnabled(false);
    tv->setEnabled(true);
    // The node to select again after the rebuild; "Projeto" when none was chosen yet.
    const QString manter = m_noArvoreAtual.isEmpty() ? QStringLiteral("Projeto") : m_noArvoreAtual;
    tv->clear();
    std::vector<QTreeWidgetItem*> pais;
    for (const NoArvore& no : ::MontaArvoreProjeto(GradeCadastroAreaDoModelo(*m_projeto))) {
        // pais keeps the last item of each level above this node. Cutting it to `nivel` makes a
        // level-0 node top level, and puts a level-2 node under the last level-1 item.
        pais.resize(static_cast<std::size_t>(no.nivel));
        auto* item = pais.empty() ? new QTreeWidgetItem(tv) : new QTreeWidgetItem(pais.back());
        item->setText(0, no.legenda);
        if (no.negrito) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        pais.push_back(item);
    }
    tv->expandAll();
    // SelecionaNoArvore also runs tvClick, so the rebuild routes again to the kept node's page; if
    // that node is gone, nothing is selected.
    SelecionaNoArvore(manter);
    // The tree stays disabled while creating a project is still possible.
    tv->setEnabled(!m_paginaProjeto->criarProjetoHabilitado());
    tv->setUpdatesEnabled(true);
}

QTreeWidgetItem* TfTarvo::ProcuraNoArvore(const QString& legenda) const
{
    // Captions are compared in tree order, so with duplicate captions the first one wins.
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if ((*it)->text(0) == legenda)
            return *it;
    return nullptr;
}

void TfTarvo::SelecionaNoArvore(const QString& legenda)
{
    QTreeWidgetItem* item = ProcuraNoArvore(legenda);
    if (!item)
        return;
    tv->setCurrentItem(item);
    tv->setFocus();
    tvClick();
}

void TfTarvo::tvClick()
{
    QTreeWidgetItem* item = tv->currentItem();
    if (!item)
        return;
    // The user chose to stay in an unapplied edit: the focus went back there, so does the page.
    if (EmEdicaoAberta(QApplication::focusWidget()))
        return;
    m_noArvoreAtual = item->text(0);
    // The active area follows the node's caption through the area register.
    m_projeto->AreaAtual() = LinhaDaArea(GradeCadastroAreaDoModelo(*m_projeto), m_noArvoreAtual);
    QStringList caminho;
    for (QTreeWidgetItem* i = item; i; i = i->parent())
        caminho.prepend(i->text(0));
    m_nivelArvore = NiveisDoCaminho(caminho);

    const std::optional<RotaNo> rota = RotaDoNo(m_nivelArvore);
    if (!rota)
        return;
    // Leaving the page "Projeto" with a name typed needs a central meridian.
    if (paginaAtiva() == u"tbProjeto" && rota->pagina != u"tbProjeto" && !NomeProjeto().isEmpty()
        && MeridianoCentralProjeto().isEmpty()) {
        MostraMensagemSistema(QStringLiteral("Tarvo"),
            QStringLiteral("O meridiano central não definido. Por favor defina o meridiano "
                           "central do Projeto."));
        // Goes back to the Projeto node, which routes through tvClick again.
        SelecionaNoArvore(QStringLiteral("Projeto"));
        return;
    }
    if (rota->acao == AcaoNo::AtivaPaginaAreas) {
        // Area nodes are routed by their level, not through MostraPagina.
        ativaPaginaAreas(m_nivelArvore);
    } else {
        MostraPagina(rota->pagina, rota->subpagina);
        executaAcao(rota->acao);
    }
    // The scale is checked only when the project check passes without a message.
    if (rota->verificaProjeto && !VerificaProjetoDefinido())
        VerificaEscalaDefinida();
}

void TfTarvo::executaAcao(AcaoNo acao)
{
    // Edit groups of the registers, disabled until their add or edit button.
    auto desabilita = [this](const char* nome) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome)))
            w->setEnabled(false);
    };
    switch (acao) {
    case AcaoNo::MostraProprietario:
        // Row 1 is the owner shown and the one the register's buttons work on.
        m_paginaProprietarios->controlador().selecionaLinha(1);
        desabilita("gbDadosProprietarios");
        break;
    case AcaoNo::ProfissionalAtras:
        // lower() puts the combo behind its sibling widgets.
        m_paginaProcesso->profissional().cbDados_Profissional_Nome()->lower();
        break;
    case AcaoNo::DesabilitaSpectra:
        // The `->` builds the page on its first use.
        m_paginaImportarPontos->aoAbrir();
        break;
    case AcaoNo::DesabilitaAcuracia:
        desabilita("gpAcuracia");
        break;
    case AcaoNo::DesabilitaApoio:
        desabilita("gpApoio");
        break;
    case AcaoNo::MontaResumoPecas:
        m_paginaResumoPecas->MontaResumoPecas();
        break;
    case AcaoNo::AtivaPaginaAreas:
    case AcaoNo::Nenhuma:
        break;
    }
}

bool TfTarvo::VerificaProjetoDefinido()
{
    // False when the project is defined, so the caller goes on to the scale check.
    if (!ProjetoIndefinido(m_paginaProjeto->nomeDesenho(), paginaAtiva()))
        return false;
    MostraMensagem(u8(TituloAviso), MensagemSemProjeto());
    return true;
}

void TfTarvo::VerificaEscalaDefinida()
{
    if (EscalaIndefinida(escalaDesenho()))
        m_escala->HabilitaAbasEscala(false);
    bool desabilitadas = true;
    for (const QString& p : PaginasEscala())
        desabilitadas = desabilitadas && !pagina(p)->isEnabled();
    if (AvisaSemEscala(paginaAtiva(), subpaginaAtiva(QStringLiteral("tbPontos")), desabilitadas))
        MostraMensagem(u8(TituloAviso), MensagemSemEscala());
}

QString TfTarvo::escalaDesenho() const
{
    if (m_paginaEscala.criada())
        return m_paginaEscala->escalaDesenho();
    // What the page shows once built: the project's scale when one was read or emptied.
    static const int marca = MarcaDoControle(QStringLiteral("edPlanta_EscalaDesenho"));
    // While the scale page is unbuilt, the value comes from the model if present, or the page's
    // empty scale otherwise.
    return m_projeto->presente(marca) ? m_projeto->valor(marca) : PaginaEscala::semEscala();
}

void TfTarvo::HabilitaPaginasProjeto(bool habilitado)
{
    for (const QString& nome : PaginasProjeto())
        if (auto* w = findChild<QWidget*>(nome))
            w->setEnabled(habilitado);
}

void TfTarvo::HabilitaCamposProjeto(bool habilitado)
{
    m_paginaProjeto->habilitaCampos(habilitado);
}

bool TfTarvo::TrazJanelaFrente(QWidget* janela)
{
    return ::TrazJanelaFrente(janela);
}

void TfTarvo::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show starts the window; later shows, such as after minimising, do not.
    if (!m_inicializado)
        InicializaForm();
}

void TfTarvo::InicializaForm()
{
    // Set first, so a show that happens during start-up cannot start it twice.
    m_inicializado = true;
    MontaArvoreProjeto();
    LeCasasDecimais();
    ConectaCad(); // a CAD that is not running leaves the program usable
    CarregaTabelas();
    CarregaConfiguracoes();
    // A scale page that is not built yet is skipped here.
    if (m_paginaEscala.criada())
        m_paginaEscala->PreencheTamanhosFolha(configuracao());
    MontaMenuRecentes();
    // The project pages stay disabled until a project exists, while the project fields are
    // enabled.
    HabilitaPaginasProjeto(false);
    m_paginaProjeto->PreencheCodigosCredenciamento();
    HabilitaCamposProjeto(true);
}

bool TfTarvo::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(objeto);
        // The filter sits on the application, so it sees every object. Return or Enter in any
        // widget of this window moves the focus on and is consumed; keys in other windows pass
        // through.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w && w->window() == this) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && objeto == tv) {
        // A key release in the tree follows moves made with the arrow keys.
        tvClick();
    } else if (e->type() == QEvent::MouseButtonRelease && m_rotulosLeiauteCad.contains(objeto)) {
        // A click on a registered label applies the CAD layout again with the button's current
        // state.
        aplicaLeiauteCad(autocad->isChecked());
    }
    return QMainWindow::eventFilter(objeto, e);
}

void TfTarvo::closeEvent(QCloseEvent* e)
{
    // While the CAD layout is on, the first close only switches it off and keeps the window open.
    if (autocad->isChecked()) {
        e->ignore();
        autocad->setChecked(false);
        autocadClick(false);
        return;
    }
    // A false answer, meaning the save was cancelled, keeps the window open.
    if (!perguntaSalvar(true)) {
        e->ignore();
        return;
    }
    e->accept();
    // The long-lived forms stay hidden until the end; the program ends with the main window.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
