#pragma once
// The page "Projeto": the project's name, projects folder, credential code, central meridian and
// datum, the buttons that create the project and its drawing, and the options panel.
#include "app/ui/pagina_tarvo.h"

class GradeTexto;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PaginaProjeto : public PaginaTarvo
{
    Q_OBJECT
public:
    // `profissionais` is the professionals' grid: the credential codes are its column 1.
    PaginaProjeto(const GradeTexto& profissionais, QWidget* folha);

    QString nomeProjeto() const;
    QString pastaProjetos() const; // as typed
    void definePastaProjetos(const QString& pasta);
    QString codigoCredenciamento() const;
    // The central meridian text ("45° W"), empty when none is chosen.
    QString meridianoCentral() const;
    QString nomeDesenho() const;
    // The datum chosen (the item of cbDatum: 0 SIRGAS2000, 1 SAD69).
    int itemDatum() const;
    void defineNomeDesenho(const QString& desenho);

    // HabilitaCamposProjeto: the name, the folder and the credential code.
    void habilitaCampos(bool habilitado);
    void habilitaNomeEPasta(bool habilitado);
    bool nomeHabilitado() const;
    void habilitaNomeProjeto(bool habilitado); // the name panel
    void habilitaOpcoes(bool habilitado); // the options panel
    bool opcoesHabilitadas() const;
    // `falta` says, below the button and in its hint, what the project still needs.
    void habilitaCriarProjeto(bool habilitado, const QString& falta = QString());
    bool criarProjetoHabilitado() const;
    void habilitaCriarDesenho(bool habilitado);
    void marcaPastasCriadas(bool marcado);
    void marcaPadroesCarregados(bool marcado);

    // Start-up: the professionals' codes; the only one is chosen.
    void PreencheCodigosCredenciamento();
    // The list follows the professionals' table as it is now; the code shown stays chosen.
    void cbCCIEnter();
    // The list refilled with `codigo` chosen, added when no professional has it.
    void mostraCodigo(const QString& codigo);
    // The list the project professional's group chooses in.
    QComboBox* listaCodigos() const { return m_cbCCI; }

signals:
    void caminhosMudaram(); // name or folder typed
    void escolhaMudou(); // credential code or central meridian chosen
    void criarProjeto();
    void desenhoDoProjeto();
    void criarEstruturaPastas();
    void carregarPadroes();
    void escolherDesenho(); // the "..." of the drawing name

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void preencheCodigos(const QStringList& itens, int atual);

    const GradeTexto& m_profissionais;
    TTarvoPanel* m_pnNomeProjeto;
    TTarvoPanel* m_pnProjeto;
    QLineEdit* m_edNomeProjeto;
    QLineEdit* m_edDiretorio;
    QComboBox* m_cbCCI;
    QLabel* m_semCodigos; // beside an empty credential-code list
    QComboBox* m_cbmc;
    QComboBox* m_cbDatum;
    QLineEdit* m_edNomeDesenho;
    QPushButton* m_btnCriaProjeto;
    QLabel* m_falta;
    QPushButton* m_btnCriarDesenho;
    QCheckBox* m_cbPastasCriadas;
    QCheckBox* m_cbLayersCarregados;
};
