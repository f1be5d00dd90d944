#pragma once
// The pick lists opened over the registers: persons (TfPessoas) and island areas (TfIlha).
#include "platform/grade/modelo_grade.h"
#include "platform/grade/ui/visao_grade.h"
#include "registros/pessoas.h"

#include <QDialog>

// Columns of the island list of TfIlha.
namespace ColunaListaIlhas
{
inline constexpr int Tipo = 0;
inline constexpr int Nome = 1;
} // namespace ColunaListaIlhas

class QComboBox;
class QLineEdit;

class TfPessoas : public QDialog
{
    Q_OBJECT
public:
    explicit TfPessoas(const GradeTexto& pessoas, QWidget* pai = nullptr);

    QComboBox* cbFiltro() const { return m_filtro; }
    QLineEdit* edDados() const { return m_dados; }
    VisaoGrade* sgListaPessoas() const { return m_lista; }
    const GradeTexto& lista() const { return m_modelo.grade(); }
    // Refills the list from the persons table with the filter in force.
    void FiltraPessoas();
    // The persons row of the top selected line: -1 for an empty line or a cell that is not a number.
    int pessoaEscolhida() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const GradeTexto& m_pessoas;
    QComboBox* m_filtro;
    QLineEdit* m_dados;
    ModeloGrade m_modelo;
    VisaoGrade* m_lista;
};

// Shows the persons list modally: the chosen persons row, or -1.
int EscolhePessoa(TfPessoas& dialogo);

class TfIlha : public QDialog
{
    Q_OBJECT
public:
    explicit TfIlha(QWidget* pai = nullptr);
    // The caller fills the list ("Tipo de Área", "Nome").
    GradeTexto& lista() { return m_modelo.grade(); }
    void atualiza() { m_modelo.atualiza(); }
    // The list made of these areas (type, name), one empty row when there is none; the first row
    // selected.
    void defineAreas(const QList<QStringList>& areas);
    VisaoGrade* sgListaAreas() const { return m_lista; }
    // The selected list row (1-based), or -1.
    int linhaEscolhida() const;
    // Type and name of the selected row joined by a blank; empty when none or an empty row is
    // selected.
    QString areaEscolhida() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ModeloGrade m_modelo;
    VisaoGrade* m_lista;
};
