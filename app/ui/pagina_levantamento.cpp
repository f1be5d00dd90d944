/*
 * Builds the survey page and keeps two local grid models as copies of the project's equipment and
 * station grids. Row 0 of each copy keeps the page's own heading. Every add or delete writes into
 * the project's grid through `m_fontes.projeto()` and then calls `atualiza`, which copies the
 * grids in again. "Adicionar" swaps its list's two buttons for a combo of items from the shared
 * table. Choosing an item, moving the mouse over the page, a focus change or showing the page
 * again swaps them back.
 */
#include "app/ui/pagina_levantamento.h"

#include "app/ui/campos_formulario.h"
#include "common/erros.h"
#include "platform/grade/ui/visao_grade.h"
#include "projeto/campos_projeto.h"
#include "projeto/dados_levantamento.h"
#include "projeto/modelo_projeto.h"
#include "registros/ui/data_opcional.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// One survey period: its row label and the object names of its start and end date fields.
struct Periodo {
    const char* titulo;
    const char* inicio;
    const char* fim;
};

// Each entry becomes one row of the date grid in this order, so the five periods take rows 1 to 5
// under the "Início"/"Fim" headings in row 0.
constexpr Periodo kPeriodos[] = {
    {"Período de Reconhecimento da Área", "edDados_Levant_RecArea_inicio", "edDados_Levant_RecArea_fim"},
    {"Período de Execução dos Serviços em Escritório", "edDados_Levant_Escritorio_Inicio",
        "edDados_Levant_Escritorio_Fim"},
    {"Período de Determinação dos Vértices de Apoio", "edDados_Levant_Apoio_inicio", "edDados_Levant_Apoio_Fim"},
    {"Período do Levantamento do Perímetro", "edDados_Levant_Perimetro_Inicio", "edDados_Levant_Perimetro_Fim"},
    {"Período do Levantamento Cartorial", "edDados_Levant_Cartorio_Inicio", "edDados_Levant_Cartorio_Fim"},
};

// The titles hold accented characters, so the literals are decoded as UTF-8 rather than Latin-1.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// The cells of the project's grid with the page's own heading.
void copiaDados(GradeTexto& destino, const GradeTexto& origem)
{
    // The assignment below replaces row 0 too, so the page's heading is saved first and put back
    // afterwards. The data come from the project and the heading stays the page's own.
    const QStringList cabecalho = destino.linha(0);
    destino = origem;
    destino.defineCabecalho(cabecalho);
}

} // namespace

PaginaLevantamento::PaginaLevantamento(FontesLevantamento fontes, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaLevantamento"), folha)
    , m_fontes(std::move(fontes))
    , m_modeloEquipamentos(2, this)
    , m_modeloEstacoes(4, this)
{
    // The PPP rule disables buttons of its own: enabling the sheet must not enable them again.
    Tag = 1;
    // Without tracking, `mouseMoveEvent` would only arrive while a button is held, and an open
    // list would not close when the pointer moves over the page.
    setMouseTracking(true);
    m_modeloEquipamentos.grade().defineCabecalho({QStringLiteral("Seq"), QStringLiteral("Equipamento")});
    m_modeloEstacoes.grade().defineCabecalho({QStringLiteral("Seq"), QStringLiteral("Identificação"),
        QStringLiteral("Código"), QStringLiteral("Município")});
    // `criaLista` hands `Lista::modelo` to the view and connects its reset signal, so the pointers
    // must be set before it runs. The members start zero-initialised.
    m_equipamentos.modelo = &m_modeloEquipamentos;
    m_estacoes.modelo = &m_modeloEstacoes;

    // The sheet's heading names what the page holds.
    if (auto* titulo = folha->findChild<QLabel*>(QStringLiteral("lbTitulo_") + folha->objectName()))
        titulo->setText(QStringLiteral("Dados do Levantamento"));

    // Column 0 holds the period labels and columns 1 and 2 the start and end fields. The stretch
    // on the empty column 3 keeps the fields packed to the left.
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Início"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim"), this), 0, 2);
    int linha = 1;
    for (const Periodo& p : kPeriodos) {
        g->addWidget(new QLabel(u8(p.titulo), this), linha, 0);
        g->addWidget(CampoData(this, p.inicio), linha, 1);
        g->addWidget(CampoData(this, p.fim), linha, 2);
        ++linha;
    }
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);

    auto* listas = new QHBoxLayout;
    // The stretch factors 2 and 3 give the four-column stations box three fifths of the width and
    // the two-column equipment box two fifths.
    listas->addWidget(criaLista(m_equipamentos, "Equipamentos Utilizados", "sgDados_Lev_Equiptos",
                          "btnDados_Lev_Adic_Equip", "btnDados_Lev_Apag_Equip", "cbEquip"),
        2);
    listas->addWidget(criaLista(m_estacoes, "Estações RBMC Utilizadas", "sgDados_Lev_RBMC", "btnDados_Lev_Adic_rbmc",
                          "btnDados_Lev_Apag_rbmc", "cbrbmc"),
        3);
    corpo()->addLayout(listas, 1);

    m_copiar = new QPushButton(QStringLiteral("Copiar Relatórios das Estações RBMC para Pasta \"Monografias\""), this);
    m_copiar->setObjectName(QStringLiteral("btnDados_Levant_CopiarRelat"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_copiar);
    corpo()->addLayout(rodape);

    connect(m_equipamentos.adicionar, &QPushButton::clicked, this, &PaginaLevantamento::adicionarEquipamento);
    connect(m_equipamentos.apagar, &QPushButton::clicked, this, &PaginaLevantamento::apagarEquipamento);
    // `activated` carries only an index, so its text is looked up. The signal comes from the
    // user's choice, not from the programmatic `setCurrentIndex(-1)` in `abreLista`.
    connect(m_equipamentos.itens, &QComboBox::activated, this,
        [this](int i) { escolheEquipamento(m_equipamentos.itens->itemText(i)); });
    connect(m_estacoes.adicionar, &QPushButton::clicked, this, &PaginaLevantamento::adicionarEstacao);
    connect(m_estacoes.apagar, &QPushButton::clicked, this, &PaginaLevantamento::apagarEstacao);
    connect(m_estacoes.itens, &QComboBox::activated, this,
        [this](int i) { escolheEstacao(m_estacoes.itens->itemText(i)); });
    connect(m_copiar, &QPushButton::clicked, this, &PaginaLevantamento::copiarRelatorios);
}

// Builds one titled box holding a grid view, "Adicionar", "Apagar" and a hidden combo, and fills
// the given `Lista` with their pointers. The page filters the events of both the view and the
// combo so that `eventFilter` can close the list.
QWidget* PaginaLevantamento::criaLista(
    Lista& lista, const char* titulo, const char* grade, const char* adicionar, const char* apagar, const char* combo)
{
    auto* caixa = new QGroupBox(u8(titulo), this);
    auto* l = new QVBoxLayout(caixa);
    lista.visao = new VisaoGrade(caixa);
    lista.visao->setObjectName(QString::fromLatin1(grade));
    lista.visao->defineModelo(lista.modelo);
    // Keeps the heading row at least one text line plus 8 pixels high.
    lista.visao->horizontalHeader()->setMinimumHeight(lista.visao->fontMetrics().height() + 8);
    lista.visao->installEventFilter(this);
    // The row number needs little room, whenever the grid is shown again.
    const auto larguras = [visao = lista.visao] { visao->setColumnWidth(0, 45); };
    connect(lista.modelo, &QAbstractItemModel::modelReset, lista.visao, larguras);
    // Applied once now as well, since the model may not reset before the grid is first shown.
    larguras();
    l->addWidget(lista.visao, 1);
    auto* botoes = new QHBoxLayout;
    lista.adicionar = new QPushButton(QStringLiteral("Adicionar"), caixa);
    lista.adicionar->setObjectName(QString::fromLatin1(adicionar));
    lista.apagar = new QPushButton(QStringLiteral("Apagar"), caixa);
    lista.apagar->setObjectName(QString::fromLatin1(apagar));
    lista.itens = new QComboBox(caixa);
    lista.itens->setObjectName(QString::fromLatin1(combo));
    // The combo stays hidden until `abreLista` swaps it in for the two buttons.
    lista.itens->setMaxVisibleItems(20);
    lista.itens->hide();
    lista.itens->installEventFilter(this);
    botoes->addWidget(lista.adicionar);
    botoes->addWidget(lista.apagar);
    botoes->addWidget(lista.itens, 1);
    botoes->addStretch();
    l->addLayout(botoes);
    return caixa;
}

// Each call fetches the grid from the project afresh, so edits land in the project and not in the
// page's copy.
GradeTexto& PaginaLevantamento::equipamentos()
{
    return m_fontes.projeto().grade(kSecaoEquipamentos);
}

GradeTexto& PaginaLevantamento::estacoes()
{
    return m_fontes.projeto().grade(kSecaoEstacoes);
}

void PaginaLevantamento::atualiza()
{
    copiaDados(m_modeloEquipamentos.grade(), equipamentos());
    copiaDados(m_modeloEstacoes.grade(), estacoes());
    // Runs after `copiaDados` has restored the fixed heading, or that heading would overwrite this
    // one. Only this column's heading depends on the listed stations.
    m_modeloEstacoes.grade().defineTexto(0, ColunaLevantamento::Municipio, CabecalhoColuna3Estacoes(estacoes()));
    m_modeloEquipamentos.atualiza();
    m_modeloEstacoes.atualiza();
    // Only station adding and the report copy depend on this. "Apagar" stays enabled, so a listed
    // PPP entry can still be removed.
    const bool ppp = UsaPpp(estacoes());
    m_estacoes.adicionar->setEnabled(!ppp);
    m_copiar->setEnabled(!ppp);
}

// Refills the combo on every opening, so the offer always reflects the current tables.
void PaginaLevantamento::abreLista(Lista& lista, const QStringList& itens)
{
    lista.itens->clear();
    lista.itens->addItems(itens);
    // Index -1 shows no item as already chosen.
    lista.itens->setCurrentIndex(-1);
    lista.adicionar->hide();
    lista.apagar->hide();
    lista.itens->show();
    // Focus is taken before the popup opens. The focus-out the popup then causes has
    // `PopupFocusReason`, which `eventFilter` ignores, so the list stays open.
    lista.itens->setFocus();
    lista.itens->showPopup();
}

// Calling it on an already closed list just re-shows the buttons, so `fechaListas` can close both
// lists without checks.
void PaginaLevantamento::fechaLista(Lista& lista)
{
    lista.itens->hidePopup();
    lista.itens->hide();
    lista.adicionar->show();
    lista.apagar->show();
}

void PaginaLevantamento::fechaListas()
{
    fechaLista(m_equipamentos);
    fechaLista(m_estacoes);
}

// Prefers the first selected row. Without a selection it uses the current cell's row plus one, and
// 1 when there is no current cell; a current cell in view row 2 gives 3.
int PaginaLevantamento::linhaSelecionada(const Lista& lista)
{
    const QList<int> linhas = lista.visao->linhasSelecionadas();
    if (!linhas.isEmpty())
        return linhas.first();
    const QModelIndex atual = lista.visao->currentIndex();
    return atual.isValid() ? atual.row() + 1 : 1;
}

void PaginaLevantamento::adicionarEquipamento()
{
    abreLista(m_equipamentos, ItensEquipamentos(*m_fontes.tabelaEquipamentos));
}

// The list closes first whatever the outcome. The grids are reread only when `AdicionaEquipamento`
// reports that it added a row.
void PaginaLevantamento::escolheEquipamento(const QString& item)
{
    fechaLista(m_equipamentos);
    if (AdicionaEquipamento(equipamentos(), item))
        atualiza();
}

// Refreshes unconditionally after the delete, whatever `ApagaLinhaLevantamento` did.
void PaginaLevantamento::apagarEquipamento()
{
    ApagaLinhaLevantamento(equipamentos(), linhaSelecionada(m_equipamentos));
    atualiza();
}

// The offer takes the project's listed stations as well as the shared table.
void PaginaLevantamento::adicionarEstacao()
{
    abreLista(m_estacoes, ItensEstacoes(estacoes(), *m_fontes.tabelaEstacoes));
}

void PaginaLevantamento::escolheEstacao(const QString& item)
{
    fechaLista(m_estacoes);
    if (AdicionaEstacao(estacoes(), *m_fontes.tabelaEstacoes, item))
        atualiza();
}

void PaginaLevantamento::apagarEstacao()
{
    ApagaLinhaLevantamento(estacoes(), linhaSelecionada(m_estacoes));
    atualiza();
}

// `copiados` stays 0 unless the copy returns normally.
void PaginaLevantamento::copiarRelatorios()
{
    int copiados = 0;
    try {
        // Both the folder lookup and the copy can raise `Erro`. The handler shows its text and
        // ends without any count message.
        copiados = CopiaRelatoriosEstacoes(
            RelatoriosEstacoes(estacoes(), *m_fontes.tabelaEstacoes, m_fontes.pastaRelatorios()));
    } catch (const Erro& e) {
        m_fontes.erro(e.mensagem());
        return;
    }
    // A copy that moved nothing gives no message at all.
    if (copiados > 0)
        m_fontes.mensagem(MensagemRelatoriosCopiados(copiados));
}

// Each time the page appears, any list left open is closed and both grids are reread from the
// project.
void PaginaLevantamento::showEvent(QShowEvent* e)
{
    PaginaTarvo::showEvent(e);
    fechaListas();
    atualiza();
}

void PaginaLevantamento::mouseMoveEvent(QMouseEvent* e)
{
    PaginaTarvo::mouseMoveEvent(e);
    // Both lists close together, whichever one was open.
    if (m_equipamentos.itens->isVisible() || m_estacoes.itens->isVisible())
        fechaListas();
}

bool PaginaLevantamento::eventFilter(QObject* objeto, QEvent* e)
{
    // A list that loses the focus (not to its own popup) and a grid that takes it put the
    // buttons back.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        if (objeto == m_equipamentos.itens)
            fechaLista(m_equipamentos);
        else if (objeto == m_estacoes.itens)
            fechaLista(m_estacoes);
    } else if (e->type() == QEvent::FocusIn) {
        if (objeto == m_equipamentos.visao)
            fechaLista(m_equipamentos);
        else if (objeto == m_estacoes.visao)
            fechaLista(m_estacoes);
    }
    // Every event is passed on and none is consumed, so the combo and the grid still receive their
    // own focus events.
    return PaginaTarvo::eventFilter(objeto, e);
}
