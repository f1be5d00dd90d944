#pragma once
// The page "Importar Pontos": the point-file readers and the option of the import form.
#include "app/ui/pagina_tarvo.h"

class QPushButton;

class PaginaImportarPontos : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaImportarPontos(QWidget* folha);

    // The page as its tree node opens it: the Spectra Precision reader off.
    void aoAbrir();

private:
    QPushButton* m_spectra;
};
