#include "platform/grade/ui/visao_grade.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

VisaoGrade::VisaoGrade(QWidget* pai)
    : QTableView(pai)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 6);
    setAlternatingRowColors(false);
}

void VisaoGrade::defineModelo(ModeloGrade* modelo)
{
    m_modelo = modelo;
    setModel(modelo);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &VisaoGrade::aoMudarAtual);
    connect(modelo, &QAbstractItemModel::modelReset, this, &VisaoGrade::aplicaColunasOcultas);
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
    if (!visao.model() || linha < 1 || linha > visao.model()->rowCount())
        return;
    visao.m_silencio = true;
    const QModelIndex i = visao.model()->index(linha - 1, 0);
    visao.selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    visao.scrollTo(i);
    visao.m_silencio = false;
}
