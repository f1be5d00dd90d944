#pragma once
// The forms that live from start-up to the end of the program. The main window is made at once;
// every other form is made the first time it is used, and lives on from then.
#include "app/ui/formulario_sob_demanda.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class TaLog;
class TfCriaPonto;
class TfConfrontantes;
class TfDecMag;
class TfEditarFoto;
class TfIlha;
class TfPessoas;
class TfTarvo;
class TfTelaErros;
class TfrmEditaPonto;
class TfrmImpTxtTabExistente;
class TfrmImportarPontos;
class TfrmSelVertice;
class TfrmSobre;

class FormulariosTarvo
{
public:
    FormulariosTarvo();
    ~FormulariosTarvo();

    TfTarvo& tarvo() const { return *m_tarvo; }
    TfrmSobre* sobre() const { return m_sobre; }
    TfTelaErros* telaErros() const { return m_telaErros; }
    TfrmImportarPontos* importarPontos() const { return m_importarPontos; }
    TfConfrontantes* confrontantes() const { return m_confrontantes; }
    TaLog* log() const { return m_log; }
    // The vertex dialogs the drawing commands run.
    TfCriaPonto* criaPonto() const { return m_criaPonto; }
    TfrmSelVertice* selVertice() const { return m_selVertice; }
    TfrmEditaPonto* editaPonto() const { return m_editaPonto; }
    // Object names of the forms in the program's order (a form not made yet is there too).
    QStringList ordem() const;

private:
    // A form just made, kept until the end.
    template<class F> F* guarda(F* formulario);

    std::unique_ptr<TfTarvo> m_tarvo;
    std::vector<std::unique_ptr<QWidget>> m_formularios; // in the order they were made
    FormularioSobDemanda<TfrmSobre> m_sobre;
    FormularioSobDemanda<TfTelaErros> m_telaErros;
    FormularioSobDemanda<TfrmImportarPontos> m_importarPontos;
    FormularioSobDemanda<TfConfrontantes> m_confrontantes;
    FormularioSobDemanda<TaLog> m_log;
    FormularioSobDemanda<TfCriaPonto> m_criaPonto;
    FormularioSobDemanda<TfrmSelVertice> m_selVertice;
    FormularioSobDemanda<TfrmEditaPonto> m_editaPonto;
};
