#pragma once
// The main window as the CAD connection sees it: message boxes, the CAD status panel of the
// status bar and the CAD button. While quiet, a connection message is kept for the caller
// instead of shown.
#include "cad/conexao_cad.h"

class QLabel;
class QToolButton;
class TfTarvo;

class JanelaTarvoCad : public JanelaPrincipalCad
{
public:
    JanelaTarvoCad(TfTarvo& tarvo, QLabel* status, QToolButton* botao)
        : m_tarvo(tarvo)
        , m_status(status)
        , m_botao(botao)
    {
    }
    void TrazJanelaFrente() override;
    void MostraErro(const QString& titulo, const QString& texto) override;
    void MostraStatusCad(const QString& texto) override;
    void DefineBotaoCad(const QImage& glifo, const QString& dica) override;

    bool silenciosa = false;
    QString ultimoErro; // the last message kept while quiet

private:
    TfTarvo& m_tarvo;
    QLabel* m_status;
    QToolButton* m_botao;
};
