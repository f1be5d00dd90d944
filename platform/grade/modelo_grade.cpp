/*
 * Shows a GradeTexto through Qt's table model, one row down, so grid row 0 never appears as a data
 * row but feeds the horizontal headings.
 */
#include "platform/grade/modelo_grade.h"

#include <QColor>

ModeloGrade::ModeloGrade(int colunas, QObject* pai)
    : QAbstractTableModel(pai)
    , m_grade(colunas, 2)
{
}

void ModeloGrade::atualiza()
{
    beginResetModel();
    endResetModel();
}

void ModeloGrade::atualizaCabecalho()
{
    if (m_grade.colunas() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_grade.colunas() - 1);
}

int ModeloGrade::rowCount(const QModelIndex& pai) const
{
    // A grid of 5 rows gives 4 model rows, since row 0 is the heading.
    return pai.isValid() ? 0 : m_grade.linhas() - 1;
}

int ModeloGrade::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_grade.colunas();
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    // Model row 0 reads grid row 1.
    const int linha = indice.row() + 1;
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return m_grade.texto(linha, indice.column());
    if (papel == Qt::BackgroundRole) {
        // The low byte is red, the next green, the third blue: 0x00FF00 gives pure green.
        if (const auto cor = m_grade.corCelula(linha, indice.column()))
            return QColor(int(*cor & 0xFF), int((*cor >> 8) & 0xFF), int((*cor >> 16) & 0xFF));
    }
    return {};
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal)
        return m_grade.texto(0, secao);
    // Vertical headings count from 1, matching grid row numbers.
    return secao + 1;
}

QList<int> MostraColunasEscondidas(GradeTexto& grade)
{
    QList<int> mostradas;
    for (int c = 0; c < grade.colunas(); ++c) {
        if (grade.colunaOculta(c)) {
            grade.defineLarguraColuna(c, 50);
            mostradas.append(c);
        }
        // Runs for every column, hidden or not, so any empty heading gets its column number.
        if (grade.texto(0, c).isEmpty())
            grade.defineTexto(0, c, QString::number(c));
    }
    return mostradas;
}
