#pragma once
// The page "Imóvel": the property's name, place, registry office, codes and access route.
#include "app/ui/pagina_tarvo.h"

class QPlainTextEdit;

class PaginaImovel : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaImovel(QWidget* folha);

    // The access route of a new project.
    void defineAcesso(const QString& texto);

private:
    QPlainTextEdit* m_acesso;
};
