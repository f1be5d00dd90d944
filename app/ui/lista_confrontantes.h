#pragma once
// The neighbours list (TfConfrontantes): the registered neighbours to pick from, highlighting in
// the drawing the one the user moves to; in drawing mode it also offers the text options.
#include "platform/grade/modelo_grade.h"
#include "platform/grade/ui/visao_grade.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Columns of the neighbour list sgListaConfont; list row r stands for neighbour row r.
namespace ColunaListaConfrontantes
{
inline constexpr int Matriculas = 0;
inline constexpr int Denominacao = 1;
inline constexpr int Proprietarios = 2;
inline constexpr int Linha = 3; // hidden: the neighbour row's number
} // namespace ColunaListaConfrontantes

class TfConfrontantes : public QDialog
{
    Q_OBJECT
public:
    explicit TfConfrontantes(QWidget* pai = nullptr);

    // How the caller uses the list: 0 pick one, 1 draw a label (text options shown), 2 highlight.
    void preparaModo(int modo);
    // The neighbours grid the list is filled from when shown.
    void defineConfrontantes(const GradeTexto* confrontantes) { m_confrontantes = confrontantes; }
    // The drawing's highlights of one neighbour row and their removal.
    std::function<void(int linha)> realca = [](int) {};
    std::function<void()> retiraRealce = [] {};

    VisaoGrade* sgListaConfont() const { return m_lista; }
    const GradeTexto& lista() const { return m_modelo.grade(); }
    // The top selected list row, which stands for the neighbour row of the same number; -1 when
    // none or when it holds no neighbour.
    int linhaEscolhida() const;
    // "Justificação do Texto": 0 "Esquerda", 1 "Centralizado".
    int justificacao() const;

    // Lists the neighbours with a row number (FormShow).
    void preencheLista();
    void btnSelecionarTudoClick();

    QCheckBox* cbIncluirCpfRg = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void linhaMudou(int linha);

    const GradeTexto* m_confrontantes = nullptr;
    ModeloGrade m_modelo;
    VisaoGrade* m_lista;
    QGroupBox* m_desenhar;
    QRadioButton* m_esquerda;
    QRadioButton* m_centralizado;
    QPushButton* m_selecionar;
    QPushButton* m_tudo;
    bool m_preenchendo = false;
};
