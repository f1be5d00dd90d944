#pragma once
// The page "Ferramentas CAD": the panel of CAD commands shown while the window is docked beside
// the CAD.
#include "app/ui/pagina_tarvo.h"

class PaginaFerramentasCad : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaFerramentasCad(QWidget* folha);

    // The panel at the page's left; it takes the progress gauge while docked.
    TTarvoPanel* painel() const { return m_painel; }

signals:
    void carregarPadroes(); // "Carregar Padrões do Tarvo no AutoCAD"

private:
    TTarvoPanel* m_painel;
};
