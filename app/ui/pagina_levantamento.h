#pragma once
// The page "Levantamento": start and end of the five work periods of the survey.
#include "app/ui/pagina_tarvo.h"

class PaginaLevantamento : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaLevantamento(QWidget* folha);
};
