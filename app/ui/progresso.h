#pragma once
// Status text, hourglass and gauge for the length of a scope.
#include "app/ui/tarvo.h"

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
