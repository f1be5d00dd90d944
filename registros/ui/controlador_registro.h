#pragma once
// Binds a register's widgets (grid, edit group, fields, buttons) to its Registro.
#include "registros/registro.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;
class ModeloGrade;
class VisaoGrade;

// How a field widget holds its column's text.
enum class ModoCampo {
    Texto, // QLineEdit text, QPlainTextEdit / QTextEdit plain text
    TextoExibido, // masked QLineEdit: the text as shown, mask blanks included
    ComboTexto, // QComboBox restored by item text
    ComboIndice, // QComboBox stored as its item index ("-1" for none)
    ComboPrefixo, // QComboBox stored as the first three characters of the item
    // As ComboPrefixo, but a row's code matching no item (empty too) keeps the selection; no
    // record (row -1) clears it.
    ComboPrefixoMantem,
    ComboMantem, // QComboBox by item text; a text matching no item keeps the selection
    Marca, // QCheckBox / QRadioButton: "1" or "0"
    MarcaOuVazio, // QCheckBox / QRadioButton: "1" or empty (anything but "1" reads unticked)
    Data, // DataOpcional: "dd/mm/yyyy" or empty
};

// Property of an edit group while a record is added or edited in it.
inline constexpr const char* kEdicaoAberta = "edicaoAberta";
// Whether the widget lies in an edit group with an open edit.
bool EmEdicaoAberta(const QWidget* widget);

struct CampoRegistro {
    int coluna;
    QWidget* widget;
    ModoCampo modo = ModoCampo::Texto;
};

struct BotoesRegistro {
    QAbstractButton* adicionar = nullptr;
    QAbstractButton* editar = nullptr;
    QAbstractButton* apagar = nullptr;
    QAbstractButton* aplicar = nullptr;
    // Leaves the edit as the guard's "Sim" does.
    QAbstractButton* cancelar = nullptr;
    // Takes the focus when an edit opens or is kept; the first field when unset.
    QWidget* foco = nullptr;
};

// The questions and messages of the program (the question box answers Sim = true).
struct DialogosRegistro {
    std::function<bool(const QString& titulo, const QString& texto)> pergunta;
    std::function<void(const QString& texto)> aviso;
    // A plain message box (the system's own, no title of ours).
    std::function<void(const QString& texto)> mensagem = [](const QString&) {};
    // An apply refused by the register's rules or failed; `aviso` when unset.
    std::function<void(const QString& texto)> erro;
};

class ControladorRegistro : public QObject
{
    Q_OBJECT
public:
    ControladorRegistro(Registro& registro, ModeloGrade& modelo, VisaoGrade& visao, QWidget* grupo,
        BotoesRegistro botoes, QList<CampoRegistro> campos, DialogosRegistro dialogos, QObject* pai = nullptr);

    Registro& registro() { return m_registro; }
    // Copies a row into the fields; -1 empties them.
    void mostra(int linha);
    // Copies a row of another grid with the same columns into the fields.
    void mostraValores(const GradeTexto& origem, int linha);
    CamposRegistro camposDoGrupo() const;

    void adicionar();
    void editar();
    void apagar();
    void aplicar();
    // The edit dropped: an added row that holds nothing removed, the current row shown again.
    void cancelar();
    // Shows a row as selected by the user (what the select handler does).
    void selecionaLinha(int linha);
    // The guard; true when the edit may be left.
    bool podeSair();

signals:
    // After every change of the grid (apply, delete, dropped edit).
    void gradeAlterada();
    // A record was applied into the row.
    void aplicado(int linha);

private:
    // A row chosen in the grid by the user.
    void aoClicarLinha(int linha);
    void aoSelecionar(int linha);
    void aoMudarFoco(QWidget* antes, QWidget* agora);
    void pintaGrupo(bool edicao);
    void focaPrimeiroCampo();
    void atualizaGrade();
    // `semRegistro`: the fields show no record (row -1).
    void defineCampo(const CampoRegistro& campo, const QString& texto, bool semRegistro = false);
    QString textoCampo(const CampoRegistro& campo) const;

    Registro& m_registro;
    ModeloGrade& m_modelo;
    VisaoGrade& m_visao;
    QPointer<QWidget> m_grupo;
    BotoesRegistro m_botoes;
    QList<CampoRegistro> m_campos;
    DialogosRegistro m_dialogos;
    bool m_perguntando = false;
};
