#include "app/ui/pagina_marcos_apoio.h"

#include <QPushButton>
#include <QVBoxLayout>

PaginaMarcosApoio::PaginaMarcosApoio(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaMarcosApoio"), folha)
{
    auto* importar = new QPushButton(QStringLiteral("Importar Marcos de Apoio de Outro Projeto"), this);
    importar->setObjectName(QStringLiteral("btnApoio_CopiarOutrosProjetos"));
    corpo()->addWidget(importar);
    connect(importar, &QPushButton::clicked, this, &PaginaMarcosApoio::importarDeOutroProjeto);
}
