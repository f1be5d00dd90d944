#pragma once
// Long-lived forms that hold their name, their caption and the options the settings file reads
// from them.
#include "import/ui/frm_importar_pontos.h" // the point-import wizard, one of these forms

#include <QDialog>

class FormularioEspera : public QDialog
{
    Q_OBJECT
public:
    FormularioEspera(const char* nome, const char* legenda, QWidget* pai = nullptr);
};

// `nome` is the form's object name, which the settings file and the form list use.
#define TARVO_FORMULARIO(Classe, nome, legenda)                                                                        \
    class Classe : public FormularioEspera                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Classe(QWidget* pai = nullptr)                                                                        \
            : FormularioEspera(nome, legenda, pai)                                                                     \
        {                                                                                                              \
        }                                                                                                              \
    };

TARVO_FORMULARIO(TForm3, "TForm3", "Form3")
TARVO_FORMULARIO(TfCadastrarDivisas, "TfCadastrarDivisas", "Cadastrar Divisas")
// The window of the workbook form; the workbook itself is TfrmXLS of platform/planilha, whose name
// this class must not take.
TARVO_FORMULARIO(JanelaPlanilhaXls, "TfrmXLS", "Planilha")

#undef TARVO_FORMULARIO
