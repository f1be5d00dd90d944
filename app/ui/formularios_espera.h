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

#define TARVO_FORMULARIO(Classe, legenda)                                                                              \
    class Classe : public FormularioEspera                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Classe(QWidget* pai = nullptr)                                                                        \
            : FormularioEspera(#Classe, legenda, pai)                                                                  \
        {                                                                                                              \
        }                                                                                                              \
    };

TARVO_FORMULARIO(TForm3, "Form3")
TARVO_FORMULARIO(TfCadastrarDivisas, "Cadastrar Divisas")
TARVO_FORMULARIO(TfrmXLS, "Planilha")

#undef TARVO_FORMULARIO
