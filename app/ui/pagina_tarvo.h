#pragma once
// A page of the main window: the contents of one sheet of the page table, below the sheet's
// heading. Each page is a class of its own that builds and keeps its widgets; TfTarvo creates
// every page into its sheet and holds it. A page passes its enabled state down to its controls
// as the sheet does.
#include "app/ui/containers_tarvo.h"

class QLabel;
class QVBoxLayout;

class PaginaTarvo : public TTarvoPanel
{
    Q_OBJECT
public:
    // Appends the page to the sheet's layout, inside a scroll area named "rolagem_" + nome.
    PaginaTarvo(const QString& nome, QWidget* folha);

protected:
    // The page's column of widgets, top to bottom.
    QVBoxLayout* corpo() const { return m_corpo; }
    // The page's bold title, appended to its column.
    QLabel* adicionaTitulo(const QString& texto);

private:
    QVBoxLayout* m_corpo;
};
