/*
 * Provides two modal pick lists over grid models. TfPessoas refilters a persons table by name, CPF
 * or CNPJ as the user types, and maps the chosen line back to a persons row through the list's
 * index column. TfIlha shows area rows that its caller supplies and returns the selected row, or
 * that row's type and name. Both share the Selecionar/Cancelar bar, where a double click on the
 * list also accepts, and both start their data at list row 1.
 */
#include "registros/ui/dialogos_busca.h"
#include "registros/pessoas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// "Selecionar" (OK) and "Cancelar" at the bottom; a double click on the list is OK too.
void botoesSelecionar(QDialog* d, QVBoxLayout* layout, VisaoGrade* lista)
{
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(QStringLiteral("Selecionar"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(botoes, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, d, &QDialog::reject);
    QObject::connect(lista, &QAbstractItemView::doubleClicked, d, &QDialog::accept);
    layout->addWidget(botoes);
}
} // namespace

TfPessoas::TfPessoas(const GradeTexto& pessoas, QWidget* pai)
    : QDialog(pai)
    , m_pessoas(pessoas)
    , m_filtro(new QComboBox)
    , m_dados(new QLineEdit)
    , m_modelo(4, this)
    , m_lista(new VisaoGrade)
{
    setObjectName(QStringLiteral("fPessoas"));
    setWindowTitle(QStringLiteral("Busca no Cadastro de Pessoas"));
    m_filtro->setObjectName(QStringLiteral("cbFiltro"));
    m_filtro->addItems({QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("CNPJ")});
    m_dados->setObjectName(QStringLiteral("edDados"));
    m_lista->setObjectName(QStringLiteral("sgListaPessoas"));
    auto* buscar = new QPushButton(QStringLiteral("Filtrar"));
    buscar->setObjectName(QStringLiteral("Buscar"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filtrar Por")));
    topo->addWidget(m_filtro);
    topo->addWidget(m_dados, 1);
    topo->addWidget(buscar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_lista, 1);
    botoesSelecionar(this, layout, m_lista);
    m_lista->defineModelo(&m_modelo);
    resize(560, 420);

    connect(buscar, &QPushButton::clicked, this, &TfPessoas::FiltraPessoas);
    connect(m_dados, &QLineEdit::textChanged, this, &TfPessoas::FiltraPessoas);
    // Changing the filter drops the mask and text left by the previous kind of search. Clearing a
    // non-empty text refilters through textChanged.
    connect(m_filtro, &QComboBox::currentIndexChanged, this, [this] {
        m_dados->setInputMask(QString());
        m_dados->clear();
        m_dados->setFocus();
    });
}

void TfPessoas::showEvent(QShowEvent* e)
{
    // Each opening starts again from a name search with empty text, whatever was left from the
    // last use.
    m_filtro->setCurrentIndex(0);
    m_dados->clear();
    FiltraPessoas();
    m_dados->setFocus();
    QDialog::showEvent(e);
}

void TfPessoas::FiltraPessoas()
{
    // A combo with no current item (-1) is read as the first filter.
    const auto filtro = static_cast<FiltroPessoas>(std::max(0, m_filtro->currentIndex()));
    m_modelo.grade() = ::FiltraPessoas(m_pessoas, filtro, m_dados->text());
    m_modelo.atualiza();
    // Row 1 is the first data row of the list.
    SelecionaLinhaGrade(*m_lista, 1);
}

int TfPessoas::pessoaEscolhida() const
{
    const QList<int> linhas = m_lista->linhasSelecionadas();
    // With no selection the first data row is taken, so pressing OK without clicking picks the top
    // line.
    const int linha = linhas.isEmpty() ? 1 : linhas.first();
    const GradeTexto& g = m_modelo.grade();
    // An empty name marks a blank line, as when no person matches the filter.
    if (g.texto(linha, ColunaListaPessoas::Nome).isEmpty())
        return -1;
    bool ok = false;
    // The Indice column carries the row of the full persons table that this filtered line came
    // from. A cell that is not a number gives -1.
    const int r = g.texto(linha, ColunaListaPessoas::Indice).toInt(&ok);
    return ok ? r : -1;
}

int EscolhePessoa(TfPessoas& dialogo)
{
    // Cancel, closing the window or Esc all give -1 without the list being read.
    if (dialogo.exec() != QDialog::Accepted)
        return -1;
    return dialogo.pessoaEscolhida();
}

TfIlha::TfIlha(QWidget* pai)
    : QDialog(pai)
    , m_modelo(2, this)
    , m_lista(new VisaoGrade)
{
    setObjectName(QStringLiteral("fIlha"));
    setWindowTitle(QStringLiteral("Selecionar Ilha Cadastrada"));
    setWindowFlag(Qt::Tool);
    m_modelo.grade().defineCabecalho({QStringLiteral("Tipo de Área"), QStringLiteral("Nome")});
    m_lista->setObjectName(QStringLiteral("sgListaAreas"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lista, 1);
    botoesSelecionar(this, layout, m_lista);
    m_lista->defineModelo(&m_modelo);
    m_lista->setColumnWidth(0, 160);
    resize(420, 320);
}

int TfIlha::linhaEscolhida() const
{
    const QList<int> linhas = m_lista->linhasSelecionadas();
    return linhas.isEmpty() ? -1 : linhas.first();
}

void TfIlha::defineAreas(const QList<QStringList>& areas)
{
    GradeTexto& g = m_modelo.grade();
    g.limpaDados();
    // The grid gets one header row plus one row per area, and never fewer than two rows, so an
    // empty list still has one blank data row. For example, three areas give four rows, with the
    // areas in rows 1 to 3.
    g.defineLinhas(std::max<int>(2, int(areas.size()) + 1));
    for (int r = 0; r < areas.size(); ++r)
        g.defineLinha(r + 1, areas[r]);
    m_modelo.atualiza();
    SelecionaLinhaGrade(*m_lista, 1);
}

QString TfIlha::areaEscolhida() const
{
    const int r = linhaEscolhida();
    const GradeTexto& g = m_modelo.grade();
    // Rejects no selection, the header row and the blank row of an empty list.
    if (r < 1 || r >= g.linhas()
        || (g.texto(r, ColunaListaIlhas::Tipo).isEmpty() && g.texto(r, ColunaListaIlhas::Nome).isEmpty()))
        return {};
    return g.texto(r, ColunaListaIlhas::Tipo) + u' ' + g.texto(r, ColunaListaIlhas::Nome);
}

void TfIlha::showEvent(QShowEvent* e)
{
    // Centres the dialog on the screen's available area each time it is shown. This is skipped
    // when the dialog has no screen.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}
