#include "app/ui/pagina_tarvo.h"

#include <QLabel>
#include <QVBoxLayout>

PaginaTarvo::PaginaTarvo(const QString& nome, QWidget* folha)
    : TTarvoPanel(nome, folha)
    , m_corpo(new QVBoxLayout(this))
{
    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setAlignment(Qt::AlignTop);
    folha->layout()->addWidget(this);
}

QLabel* PaginaTarvo::adicionaTitulo(const QString& texto)
{
    auto* titulo = new QLabel(texto);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    titulo->setFont(negrito);
    m_corpo->addWidget(titulo);
    return titulo;
}
