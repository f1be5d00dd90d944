#pragma once
// The page "Processo": the process data above the project's professional.
#include "app/ui/pagina_tarvo.h"

struct DialogosRegistro;
class GradeTexto;
class GrupoProfissionalProjeto;
class QComboBox;

class PaginaProcesso : public PaginaTarvo
{
    Q_OBJECT
public:
    // `profissionais` is the professionals' grid; `cbCCI` the credential-code list of the
    // project page, which follows the professional chosen here.
    PaginaProcesso(const GradeTexto& profissionais, QComboBox* cbCCI, const DialogosRegistro& dialogos, QWidget* folha);

    GrupoProfissionalProjeto& profissional() const { return *m_profissional; }

private:
    GrupoProfissionalProjeto* m_profissional;
};
