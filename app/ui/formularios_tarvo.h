#pragma once
// The forms that live from start-up to the end of the program, created once each in their order.
#include <QWidget>
#include <memory>
#include <vector>

class TaLog;
class TfCriaPonto;
class TfConfrontantes;
class TfTarvo;
class TfTelaErros;
class TfrmEditaPonto;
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
    // Class names of the forms in creation order.
    QStringList ordem() const;

private:
    template<class F, class... A> F* cria(A&&... argumentos);

    std::unique_ptr<TfTarvo> m_tarvo;
    std::vector<std::unique_ptr<QWidget>> m_formularios;
    TfrmSobre* m_sobre = nullptr;
    TfTelaErros* m_telaErros = nullptr;
    TfrmImportarPontos* m_importarPontos = nullptr;
    TfConfrontantes* m_confrontantes = nullptr;
    TaLog* m_log = nullptr;
    TfCriaPonto* m_criaPonto = nullptr;
    TfrmSelVertice* m_selVertice = nullptr;
    TfrmEditaPonto* m_editaPonto = nullptr;
};
