#include "app/ui/pagina_tarvo.h"

#include <QVBoxLayout>

PaginaTarvo::PaginaTarvo(const QString& nome, QWidget* folha)
    : TTarvoPanel(nome, folha)
    , m_corpo(new QVBoxLayout(this))
{
    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setAlignment(Qt::AlignTop);
    folha->layout()->addWidget(this);
}
