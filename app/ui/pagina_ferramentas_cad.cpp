#include "app/ui/pagina_ferramentas_cad.h"

#include <QPushButton>
#include <QVBoxLayout>

PaginaFerramentasCad::PaginaFerramentasCad(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaFerramentasCad"), folha)
    , m_painel(new TTarvoPanel(QStringLiteral("PainelCAD"), this))
{
    m_painel->setFixedWidth(300);
    auto* l = new QVBoxLayout(m_painel);
    auto* padroes = new QPushButton(QStringLiteral("Carregar Padrões do Tarvo no AutoCAD"), m_painel);
    padroes->setObjectName(QStringLiteral("JvXPButton5"));
    l->addWidget(padroes);
    corpo()->addWidget(m_painel);
    connect(padroes, &QPushButton::clicked, this, &PaginaFerramentasCad::carregarPadroes);
}
