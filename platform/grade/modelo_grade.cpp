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

int ModeloGrade::rowCount(const QModelIndex& pai) const
{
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
    const int linha = indice.row() + 1;
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return m_grade.texto(linha, indice.column());
    if (papel == Qt::BackgroundRole) {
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
    return secao + 1;
}
