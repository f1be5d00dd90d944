#pragma once
// The register grid: whole-row selection, hidden data columns, and a row selection that can be set
// without running the select handler.
#include "platform/grade/modelo_grade.h"

#include <QTableView>

class VisaoGrade : public QTableView
{
    Q_OBJECT
public:
    explicit VisaoGrade(QWidget* pai = nullptr);

    void defineModelo(ModeloGrade* modelo);
    ModeloGrade* modelo() const { return m_modelo; }
    // Hides the columns whose grid width is negative (OcultaColunasVazias).
    void aplicaColunasOcultas();
    // Lets the user select a range of rows (shift / ctrl).
    void permiteFaixa(bool permite);
    // Selected grid rows (1-based), in order.
    QList<int> linhasSelecionadas() const;

signals:
    // The user selected a grid row (1-based).
    void linhaSelecionada(int linha);

private:
    void aoMudarAtual(const QModelIndex& atual, const QModelIndex& anterior);
    ModeloGrade* m_modelo = nullptr;
    bool m_silencio = false;
    friend void SelecionaLinhaGrade(VisaoGrade& visao, int linha);
};

// Selects a grid row without running the select handler.
void SelecionaLinhaGrade(VisaoGrade& visao, int linha);

// The grid's hidden columns shown at width 50, empty headings numbered (MostraColunasEscondidas).
void MostraColunasEscondidas(VisaoGrade& visao);
// A click (or a double click) on the widget shows the grid's hidden columns.
void MostraColunasAoClicar(QWidget* alvo, VisaoGrade& visao, bool duploClique);
