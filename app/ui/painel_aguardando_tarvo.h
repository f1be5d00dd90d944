#pragma once
// pnAguardandoAutoCad with its two lines, lbTextoCad and lbTextoCad2, as the CAD commands show it
// while the user picks in the CAD.
#include "cad/comandos_vertice.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

class PainelAguardandoTarvo : public PainelAguardandoCad
{
public:
    explicit PainelAguardandoTarvo(QWidget* painel)
        : m_painel(painel)
    {
    }
    void mostra(const QString& texto, const QString& texto2) override
    {
        m_painel->findChild<QLabel*>(QStringLiteral("lbTextoCad"))->setText(texto);
        m_painel->findChild<QLabel*>(QStringLiteral("lbTextoCad2"))->setText(texto2);
        m_painel->show();
        m_painel->raise();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void esconde() override { m_painel->hide(); }

private:
    QWidget* m_painel;
};
