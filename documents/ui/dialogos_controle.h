#pragma once
// The text control's own dialogs that the editor opens: paragraph, list, tabs, search and
// replace, picture size and table properties.
#include <QDialog>

class ControleTexto;
class QLineEdit;

// Alignment, indents and spacing of the selected paragraphs.
int DialogoParagrafo(ControleTexto& tx, QWidget* pai);
// List type, numbering, level and indents of the selected paragraphs.
int DialogoLista(ControleTexto& tx, QWidget* pai);
// Tab stops of the selected paragraphs, in centimetres separated by ";".
int DialogoTabulacao(ControleTexto& tx, QWidget* pai);
// The document's paragraph styles, the selected paragraphs' one chosen; OK gives them the style
// chosen.
int DialogoEstilos(ControleTexto& tx, QWidget* pai);
// Size of the picture at the caret, in centimetres.
int DialogoObjeto(ControleTexto& tx, QWidget* pai);
// Border and cell padding of the caret's table.
int DialogoTabela(ControleTexto& tx, QWidget* pai);

// Search (and replace) in the control, modeless; `aoMudar` shows the new selection.
class DialogoLocalizar : public QDialog
{
public:
    DialogoLocalizar(ControleTexto& tx, bool substituir, std::function<void()> aoMudar, QWidget* pai);
    bool localizaProxima(); // selects the next occurrence after the selection, wrapping once
    int substituiTudo();

private:
    ControleTexto& m_tx;
    std::function<void()> m_aoMudar;
    QLineEdit *m_procura, *m_troca;
};
