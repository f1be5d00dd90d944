/*
 * Sets up a QTableView for a ModeloGrade: whole-row selection, no editing, and two-line headings.
 * Selections are reported and set in grid row numbers (model row + 1). The view's hidden columns
 * follow the grid's hidden flags, applied again on every model reset. SelecionaLinhaGrade raises
 * m_silencio around its change so aoMudarAtual emits nothing. MostraColunasEscondidas changes the
 * grid, then refreshes the headings, the hiding and the widths, in that order.
 */
#include "platform/grade/ui/visao_grade.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>

namespace
{
// Runs MostraColunasEscondidas on the watched widget's click or double click.
class FiltroColunasEscondidas : public QObject
{
public:
    // Parented to the target widget, so it is deleted with it; nothing else holds it.
    FiltroColunasEscondidas(QWidget* alvo, VisaoGrade& visao, bool duploClique)
        : QObject(alvo)
        , m_visao(&visao)
        , m_evento(duploClique ? QEvent::MouseButtonDblClick : QEvent::MouseButtonRelease)
    {
        alvo->installEventFilter(this);
    }

protected:
    // Never takes the event away: the base filter returns false, so the widget still sees the
    // click.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == m_evento && m_visao)
            MostraColunasEscondidas(*m_visao);
        return QObject::eventFilter(objeto, e);
    }

private:
    // Guards against the view being destroyed before the watched widget.
    QPointer<VisaoGrade> m_visao;
    QEvent::Type m_evento;
};
} // namespace

VisaoGrade::VisaoGrade(QWidget* pai)
    : QTableView(pai)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    // Room for two lines of heading text plus a small margin.
    horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 6);
    setAlternatingRowColors(false);
}

void VisaoGrade::defineModelo(ModeloGrade* modelo)
{
    m_modelo = modelo;
    setModel(modelo);
    // The selection model exists only after setModel, so this connection must come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &VisaoGrade::aoMudarAtual);
    connect(modelo, &QAbstractItemModel::modelReset, this, &VisaoGrade::aplicaColunasOcultas);
    // No reset has happened yet, so the current hidden flags are applied at once.
    aplicaColunasOcultas();
}

void VisaoGrade::aplicaColunasOcultas()
{
    if (!m_modelo)
        return;
    const GradeTexto& g = m_modelo->grade();
    for (int c = 0; c < g.colunas(); ++c)
        setColumnHidden(c, g.colunaOculta(c));
}

void VisaoGrade::permiteFaixa(bool permite)
{
    setSelectionMode(permite ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> VisaoGrade::linhasSelecionadas() const
{
    QList<int> r;
    if (!selectionModel())
        return r;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        r.append(i.row() + 1);
    std::sort(r.begin(), r.end());
    return r;
}

void VisaoGrade::aoMudarAtual(const QModelIndex& atual, const QModelIndex&)
{
    if (!m_silencio && atual.isValid())
        emit linhaSelecionada(atual.row() + 1);
}

void SelecionaLinhaGrade(VisaoGrade& visao, int linha)
{
    // Valid grid rows run from 1 to rowCount; row 0 (the heading) and anything past the end are
    // ignored.
    if (!visao.model() || linha < 1 || linha > visao.model()->rowCount())
        return;
    visao.m_silencio = true;
    const QModelIndex i = visao.model()->index(linha - 1, 0);
    visao.selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    visao.scrollTo(i);
    visao.m_silencio = false;
}

void MostraColunasEscondidas(VisaoGrade& visao)
{
    ModeloGrade* modelo = visao.modelo();
    if (!modelo)
        return;
    const QList<int> mostradas = MostraColunasEscondidas(modelo->grade());
    // Only the headings are refreshed, not a full reset, so the selection stays.
    modelo->atualizaCabecalho();
    visao.aplicaColunasOcultas();
    // The view does not take widths from the grid, so the width of each column shown again is set
    // on the view directly.
    for (const int c : mostradas)
        visao.setColumnWidth(c, 50);
}

void MostraColunasAoClicar(QWidget* alvo, VisaoGrade& visao, bool duploClique)
{
    new FiltroColunasEscondidas(alvo, visao, duploClique);
}
