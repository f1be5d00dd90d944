#pragma once
// The professional responsible for the project ("Dados do Profissional" of the page "Processo"),
// filled from the professionals table.
#include "registros/ui/controlador_registro.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class GradeTexto;

class GrupoProfissionalProjeto : public QGroupBox
{
    Q_OBJECT
public:
    // `profissionais` is the professionals grid; `cbCCI` the credential-code list of the project page.
    GrupoProfissionalProjeto(
        const GradeTexto& profissionais, QComboBox* cbCCI, const DialogosRegistro& dialogos, QWidget* pai = nullptr);

    QComboBox* cbDados_Profissional_Nome() const { return m_lista; }
    QWidget* campo(const QString& nome) const;
    // Refills the list with the professionals' names, in row order (cbDados_Profissional_NomeEnter).
    void preencheLista();
    // The fields take the professional of that grid row; the credential code list follows.
    void escolheProfissional(int linha);
    // Empties every field and the list's selection.
    void limpa();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    const GradeTexto& m_profissionais;
    QComboBox* m_cbCCI;
    QComboBox* m_lista;
    QHash<QString, QWidget*> m_campos;
};
