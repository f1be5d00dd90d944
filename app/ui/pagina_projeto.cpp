/*
 * Builds the "Projeto" page from a name panel, a row of buttons and an options panel, and gives
 * the window accessors and enable switches for them; user actions leave the page only as signals.
 * The credential-code list is filled from the professionals grid held by reference, so that grid
 * must outlive the page. The list is refilled at start-up, when it gains focus from outside its
 * own popup and when a project's code is shown, always through `preencheCodigos`, which leaves the
 * items alone when they are unchanged.
 */
#include "app/ui/pagina_projeto.h"

#include "projeto/caminhos_projeto.h"
#include "projeto/estado_projeto_lido.h"
#include "registros/tabelas_compartilhadas.h"

#include "common/grade_texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// Creates a child widget of `pai`, which owns it, and gives it an object name read as Latin-1, so
// `nome` must be a plain Latin-1 literal.
template<class W> W* nomeado(const char* nome, QWidget* pai)
{
    auto* w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = nomeado<QPushButton>(nome, pai);
    b->setText(texto);
    return b;
}

} // namespace

PaginaProjeto::PaginaProjeto(const GradeTexto& profissionais, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaProjeto"), folha)
    , m_profissionais(profissionais)
{
    m_pnNomeProjeto = new TTarvoPanel(QStringLiteral("pnNomeProjeto"), this);
    m_pnNomeProjeto->Tag = 1;
    auto* nome = new QFormLayout(m_pnNomeProjeto);
    m_edNomeProjeto = nomeado<QLineEdit>("edProjeto_NomeProjeto", m_pnNomeProjeto);
    m_edDiretorio = nomeado<QLineEdit>("edProjeto_Diretorio", m_pnNomeProjeto);
    m_cbCCI = nomeado<QComboBox>("cbCCI", m_pnNomeProjeto);
    m_cbmc = nomeado<QComboBox>("cbmc", m_pnNomeProjeto);
    m_cbmc->addItems(ItensMeridianoCentral());
    // Index -1 leaves no meridian chosen, so `meridianoCentral()` returns empty until one is
    // picked.
    m_cbmc->setCurrentIndex(-1);
    m_cbDatum = nomeado<QComboBox>("cbDatum", m_pnNomeProjeto);
    // SIRGAS2000 is the only item added here.
    m_cbDatum->addItem(QStringLiteral("SIRGAS2000"));
    nome->addRow(QStringLiteral("Nome do Projeto (Imóvel)"), m_edNomeProjeto);
    nome->addRow(QStringLiteral("Diretório dos Projetos"), m_edDiretorio);
    // An empty list says where its codes come from.
    auto* codigos = new QWidget(m_pnNomeProjeto);
    auto* linhaCodigos = new QHBoxLayout(codigos);
    linhaCodigos->setContentsMargins(0, 0, 0, 0);
    // The list was created on the name panel; reparenting it puts it in one form row with the
    // label shown when there are no codes.
    m_cbCCI->setParent(codigos);
    m_semCodigos = nomeado<QLabel>("lbCCI_SemProfissional", codigos);
    m_semCodigos->setText(QStringLiteral("Cadastre um profissional em Cadastros › Profissionais"));
    linhaCodigos->addWidget(m_cbCCI, 1);
    linhaCodigos->addWidget(m_semCodigos);
    nome->addRow(QStringLiteral("Código de Credenciamento do Tarvo"), codigos);
    nome->addRow(QStringLiteral("Meridiano Central"), m_cbmc);
    nome->addRow(QStringLiteral("Sistema de Coordenadas"), m_cbDatum);

    m_pnProjeto = new TTarvoPanel(QStringLiteral("pnProjeto"), this);
    auto* projeto = new QFormLayout(m_pnProjeto);
    auto* desenho = new QWidget(m_pnProjeto);
    auto* linhaDesenho = new QHBoxLayout(desenho);
    linhaDesenho->setContentsMargins(0, 0, 0, 0);
    m_edNomeDesenho = nomeado<QLineEdit>("edProjeto_NomeDesenho", desenho);
    // Read-only: the drawing name changes only through code, such as `defineNomeDesenho`.
    m_edNomeDesenho->setReadOnly(true);
    auto* escolheDesenho = nomeado<QToolButton>("btProjeto_EscolheDesenho", desenho);
    escolheDesenho->setText(QStringLiteral("..."));
    escolheDesenho->setToolTip(QStringLiteral("Escolher o desenho do projeto"));
    linhaDesenho->addWidget(m_edNomeDesenho, 1);
    linhaDesenho->addWidget(escolheDesenho);
    m_cbPastasCriadas = nomeado<QCheckBox>("cbProjeto_PastasCriadas", m_pnProjeto);
    m_cbPastasCriadas->setText(QStringLiteral("Estrutura de Pastas Criadas"));
    m_cbLayersCarregados = nomeado<QCheckBox>("cbProjeto_LayersCarregados", m_pnProjeto);
    m_cbLayersCarregados->setText(QStringLiteral("Carregados"));
    auto* pastas = botao("Button4", QStringLiteral("Criar Estrutura de Pastas conforme norma do Tarvo"), m_pnProjeto);
    auto* padroes
        = botao("Button3", QStringLiteral("Carregar Layers, Tipos de  Linha e Textos no AutoCAD"), m_pnProjeto);
    projeto->addRow(QStringLiteral("Desenho"), desenho);
    projeto->addRow(QStringLiteral("Layers"), m_cbLayersCarregados);
    projeto->addRow(m_cbPastasCriadas);
    projeto->addRow(pastas);
    projeto->addRow(padroes);

    m_btnCriaProjeto = botao("btnCriaProjeto", QStringLiteral("Criar Projeto"), this);
    // Both action buttons start disabled; the owner turns them on through `habilitaCriarProjeto`
    // and `habilitaCriarDesenho`.
    m_btnCriaProjeto->setEnabled(false);
    m_falta = nomeado<QLabel>("lbProjeto_Falta", this);
    m_falta->setWordWrap(true);
    // Hidden until `habilitaCriarProjeto` receives a non-empty `falta`.
    m_falta->hide();
    m_btnCriarDesenho = botao("btnProjeto_CriarDesenho", QStringLiteral("Desenho do Projeto no AutoCAD"), this);
    m_btnCriarDesenho->setEnabled(false);

    corpo()->addWidget(m_pnNomeProjeto);
    corpo()->addWidget(m_btnCriaProjeto);
    corpo()->addWidget(m_falta);
    corpo()->addWidget(m_btnCriarDesenho);
    corpo()->addWidget(m_pnProjeto);

    // Signal-to-signal connections: every text change in the name or the folder re-emits
    // `caminhosMudaram` with no arguments.
    connect(m_edNomeProjeto, &QLineEdit::textChanged, this, &PaginaProjeto::caminhosMudaram);
    connect(m_edDiretorio, &QLineEdit::textChanged, this, &PaginaProjeto::caminhosMudaram);
    // `currentIndexChanged` also fires when `preencheCodigos` clears, refills or sets the index,
    // so a refill can emit `escolhaMudou` unless the caller blocks signals.
    connect(m_cbmc, &QComboBox::currentIndexChanged, this, &PaginaProjeto::escolhaMudou);
    connect(m_cbCCI, &QComboBox::currentIndexChanged, this, &PaginaProjeto::escolhaMudou);
    // Runs when editing ends, not on each keystroke. `setText` is called only when the text
    // differs, so an unchanged folder does not emit `caminhosMudaram` again.
    connect(m_edDiretorio, &QLineEdit::editingFinished, this, [this] {
        const QString semBarra = SemSeparadorFinal(m_edDiretorio->text());
        if (semBarra != m_edDiretorio->text())
            m_edDiretorio->setText(semBarra);
    });
    connect(m_edNomeDesenho, &QLineEdit::textChanged, this, [this](const QString& desenho) {
        // The create-drawing button is re-evaluated only here, from a non-empty name and the
        // options panel's state at that moment; `habilitaOpcoes` does not re-evaluate it.
        m_btnCriarDesenho->setEnabled(!desenho.isEmpty() && m_pnProjeto->isEnabled());
    });
    connect(m_btnCriaProjeto, &QPushButton::clicked, this, &PaginaProjeto::criarProjeto);
    connect(m_btnCriarDesenho, &QPushButton::clicked, this, &PaginaProjeto::desenhoDoProjeto);
    connect(pastas, &QPushButton::clicked, this, &PaginaProjeto::criarEstruturaPastas);
    connect(padroes, &QPushButton::clicked, this, &PaginaProjeto::carregarPadroes);
    connect(escolheDesenho, &QToolButton::clicked, this, &PaginaProjeto::escolherDesenho);
    // Sends the list's events through this page's `eventFilter`, where focus-in triggers the
    // refill.
    m_cbCCI->installEventFilter(this);
}

QString PaginaProjeto::nomeProjeto() const
{
    return m_edNomeProjeto->text();
}

QString PaginaProjeto::pastaProjetos() const
{
    return m_edDiretorio->text();
}

void PaginaProjeto::definePastaProjetos(const QString& pasta)
{
    m_edDiretorio->setText(pasta);
}

QString PaginaProjeto::codigoCredenciamento() const
{
    return m_cbCCI->currentText();
}

QString PaginaProjeto::meridianoCentral() const
{
    return m_cbmc->currentIndex() < 0 ? QString() : m_cbmc->currentText();
}

int PaginaProjeto::itemDatum() const
{
    // A -1 index, which means no item, is read as item 0.
    return std::max(0, m_cbDatum->currentIndex());
}

QString PaginaProjeto::nomeDesenho() const
{
    return m_edNomeDesenho->text();
}

void PaginaProjeto::defineNomeDesenho(const QString& desenho)
{
    m_edNomeDesenho->setText(desenho);
}

void PaginaProjeto::habilitaCampos(bool habilitado)
{
    habilitaNomeEPasta(habilitado);
    // Changes only the widgets' own flags; a disabled panel still disables them whatever these
    // flags say.
    m_cbCCI->setEnabled(habilitado);
}

void PaginaProjeto::habilitaNomeEPasta(bool habilitado)
{
    m_edNomeProjeto->setEnabled(habilitado);
    m_edDiretorio->setEnabled(habilitado);
}

bool PaginaProjeto::nomeHabilitado() const
{
    // Reports the line edit's own flag set by `habilitaNomeEPasta`, not the state of the panel
    // around it.
    return m_edNomeProjeto->isEnabled();
}

void PaginaProjeto::habilitaNomeProjeto(bool habilitado)
{
    // Disables the whole name panel, including the meridian and datum lists, independently of the
    // flags set by `habilitaCampos`.
    m_pnNomeProjeto->setEnabled(habilitado);
}

void PaginaProjeto::habilitaOpcoes(bool habilitado)
{
    m_pnProjeto->setEnabled(habilitado);
}

bool PaginaProjeto::opcoesHabilitadas() const
{
    return m_pnProjeto->isEnabled();
}

void PaginaProjeto::habilitaCriarProjeto(bool habilitado, const QString& falta)
{
    m_btnCriaProjeto->setEnabled(habilitado);
    m_btnCriaProjeto->setToolTip(falta);
    m_falta->setText(falta);
    // An empty `falta` hides the label and clears the hint.
    m_falta->setVisible(!falta.isEmpty());
}

bool PaginaProjeto::criarProjetoHabilitado() const
{
    return m_btnCriaProjeto->isEnabled();
}

void PaginaProjeto::habilitaCriarDesenho(bool habilitado)
{
    m_btnCriarDesenho->setEnabled(habilitado);
}

void PaginaProjeto::marcaPastasCriadas(bool marcado)
{
    m_cbPastasCriadas->setChecked(marcado);
}

void PaginaProjeto::marcaPadroesCarregados(bool marcado)
{
    m_cbLayersCarregados->setChecked(marcado);
}

void PaginaProjeto::PreencheCodigosCredenciamento()
{
    // Every row's code, as the list is refilled on entry: the first chosen when it is the only one.
    const QStringList itens = ItensCredenciamento(m_profissionais);
    // For example, one code gives index 0; zero or two codes give -1, so nothing is chosen. A grid
    // whose single row is blank also gives index 0, which chooses the blank item.
    preencheCodigos(itens, itens.size() == 1 ? 0 : -1);
}

void PaginaProjeto::cbCCIEnter()
{
    QStringList itens = ItensCredenciamento(m_profissionais);
    // The returned index is chosen in the refilled list, so the code shown before the focus entry
    // stays chosen.
    const int i = IncluiCodigoCredenciado(itens, m_cbCCI->currentText());
    // Entering the list is not a choice, so signals stay blocked until the end of this scope;
    // clear, add and setCurrentIndex then do not emit `escolhaMudou`.
    const QSignalBlocker bloqueio(m_cbCCI);
    preencheCodigos(itens, i);
}

void PaginaProjeto::mostraCodigo(const QString& codigo)
{
    QStringList itens = ItensCredenciamento(m_profissionais);
    const int i = IncluiCodigoCredenciado(itens, codigo);
    // Signals are not blocked here, so showing a code emits `escolhaMudou` whenever the index
    // changes.
    preencheCodigos(itens, i);
}

void PaginaProjeto::preencheCodigos(const QStringList& itens, int atual)
{
    // Items are replaced only when they changed: an open list keeps the item under the mouse.
    QStringList atuais;
    for (int i = 0; i < m_cbCCI->count(); ++i)
        atuais.append(m_cbCCI->itemText(i));
    // Compares the lists item by item and in order; any difference replaces the whole list.
    if (atuais != itens) {
        m_cbCCI->clear();
        m_cbCCI->addItems(itens);
    }
    // Applied even when the items are unchanged; -1 leaves no item chosen.
    m_cbCCI->setCurrentIndex(atual);
    // No professional with a code yet (an empty table is one blank row).
    m_semCodigos->setVisible(std::all_of(itens.begin(), itens.end(), [](const QString& i) { return i.isEmpty(); }));
}

bool PaginaProjeto::eventFilter(QObject* objeto, QEvent* e)
{
    // Entering the list refills it from the professionals table as it is now; the focus that
    // comes back from the list's own popup is not an entry.
    if (objeto == m_cbCCI && e->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        cbCCIEnter();
    // The base filter still sees every event, including the focus-in handled above.
    return PaginaTarvo::eventFilter(objeto, e);
}
