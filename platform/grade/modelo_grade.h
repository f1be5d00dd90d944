#pragma once
// The string grid shown by a QTableView: grid row 0 is the heading, rows 1.. are the model's rows
// 0..; a heading may hold a line break (two-line headings); cell colours paint the background.
#include "common/grade_texto.h"

#include <QAbstractTableModel>

class ModeloGrade : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloGrade(int colunas, QObject* pai = nullptr);

    GradeTexto& grade() { return m_grade; }
    const GradeTexto& grade() const { return m_grade; }
    // Views reread everything after the grid was changed through grade().
    void atualiza();
    // Views reread the headings (row 0) only; the selection stays.
    void atualizaCabecalho();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    GradeTexto m_grade;
};

// The hidden columns (negative width) show again at width 50 and an empty heading gets its column
// number, so the data columns can be looked at. The columns shown again, in order.
QList<int> MostraColunasEscondidas(GradeTexto& grade);
