#pragma once
// "Criar/Renomear  Vértices - Padrão Tarvo": the credential code, the vertex type and the first
// sequence code of the vertices a command creates or renames.
#include "cad/dialogos_vertice.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class TfCriaPonto : public QDialog, public DialogoCriaPonto
{
    Q_OBJECT
public:
    // How a refused OK is told (the program's message box); by default a warning box.
    using MostraErro = std::function<void(const QString& titulo, const QString& texto)>;
    explicit TfCriaPonto(QWidget* pai = nullptr);
    void defineMostraErro(MostraErro mostra) { m_mostraErro = std::move(mostra); }

    // Shown modally; `ocupacao` must be the occupancy of the credential code.
    std::optional<EscolhaCriaPonto> escolhe(
        const QString& credencial, bool primeiroVago, const tVertExist& ocupacao) override;

    // FormShow: OK off, no type chosen, the credential code copied, no start code; the proposed
    // codes and the checks read `ocupacao` while the dialog shows.
    void FormShow(const QString& credencial, bool primeiroVago, const tVertExist& ocupacao);
    // A type chosen: its proposed start code, OK on.
    void rgTipoClick(int item);
    // OK: the dialog closes only when the choices pass the checks.
    void Button1Click();
    // The choices accepted by the last OK.
    const std::optional<EscolhaCriaPonto>& escolha() const { return m_escolha; }

    QLineEdit* edCod = nullptr;
    QButtonGroup* rgTipo = nullptr;
    QLineEdit* edInicio = nullptr;
    QPushButton* Button1 = nullptr;

private:
    MostraErro m_mostraErro;
    bool m_primeiroVago = false;
    const tVertExist* m_ocupacao = nullptr;
    std::optional<EscolhaCriaPonto> m_escolha;
};
