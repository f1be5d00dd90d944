#pragma once
// The main window as the CAD connection sees it: message boxes, the third status panel and the
// CAD button. While quiet, a connection message is kept for the caller instead of shown.
#include "cad/conexao_cad.h"

class TfTarvo;

class JanelaTarvoCad : public JanelaPrincipalCad
{
public:
    explicit JanelaTarvoCad(TfTarvo& tarvo)
        : m_tarvo(tarvo)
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
};
