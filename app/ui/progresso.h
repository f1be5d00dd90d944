#pragma once
// Status text, hourglass and gauge for the length of a scope, and the gauge that CAD routines
// drive.
#include "app/ui/tarvo.h"
#include "cad/codigos_desenho.h"

class ProgressoEmCurso
{
public:
    ProgressoEmCurso(TfTarvo& tarvo, int minimo, int maximo, const QString& texto)
        : m_tarvo(tarvo)
    {
        m_tarvo.IniciaProgresso(minimo, maximo, texto);
    }
    ~ProgressoEmCurso() { m_tarvo.TerminaProgresso(); }
    ProgressoEmCurso(const ProgressoEmCurso&) = delete;
    ProgressoEmCurso& operator=(const ProgressoEmCurso&) = delete;

private:
    TfTarvo& m_tarvo;
};

// The main window's gauge behind the CAD routines' progress.
class ProgressoCadTarvo : public ProgressoCad
{
public:
    explicit ProgressoCadTarvo(TfTarvo& tarvo)
        : m_tarvo(tarvo)
    {
    }
    void IniciaProgresso(int minimo, int maximo, const QString& texto) override
    {
        m_tarvo.IniciaProgresso(minimo, maximo, texto);
    }
    void AvancaProgresso() override { m_tarvo.AvancaProgresso(); }
    void TerminaProgresso() override { m_tarvo.TerminaProgresso(); }
    void MostraStatus(const QString& texto) override { m_tarvo.MostraStatusProgresso(texto); }

private:
    TfTarvo& m_tarvo;
};
