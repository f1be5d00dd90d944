#pragma once
// "Selecione o Vértice": one vertex of the general perimeter and a date, for the north block.
#include "cad/dialogos_vertice.h"

#include <QDialog>

class ModeloGrade;
class QDateEdit;
class QPushButton;
class VisaoGrade;

class TfrmSelVertice : public QDialog, public DialogoSelVertice
{
    Q_OBJECT
public:
    explicit TfrmSelVertice(QWidget* pai = nullptr);

    // Shown modally over the perimeter's vertices.
    std::optional<EscolhaSelVertice> seleciona(const tArea& perimetro) override;

    // FormShow: one grid row per vertex row, the first selected; the date today.
    void FormShow(const tArea& perimetro);
    // The selected vertex row and the date; nothing while no row is selected.
    std::optional<EscolhaSelVertice> escolha() const;

    VisaoGrade* sgVert = nullptr;
    QDateEdit* edData = nullptr;
    QPushButton* Button44 = nullptr;

private:
    ModeloGrade* m_modelo = nullptr;
};
