#pragma once
// The page "Marcos de Apoio": the support marks and the stations used, and their import from
// another project.
#include "app/ui/pagina_tarvo.h"

class PaginaMarcosApoio : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaMarcosApoio(QWidget* folha);

signals:
    // "Importar Marcos de Apoio de Outro Projeto"
    void importarDeOutroProjeto();
};
