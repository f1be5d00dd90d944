/*
 * Gives a page a vertical body column with no margins and puts the page inside a borderless,
 * resizable scroll area that goes into its sheet's layout. adicionaTitulo appends a bold label 1.3
 * times the base size to that column.
 */
#include "app/ui/pagina_tarvo.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PaginaTarvo::PaginaTarvo(const QString& nome, QWidget* folha)
    : TTarvoPanel(nome, folha)
    , m_corpo(new QVBoxLayout(this))
{
    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setAlignment(Qt::AlignTop);
    // A page taller or wider than the window scrolls instead of growing the window.
    auto* rolagem = new QScrollArea(folha);
    rolagem->setObjectName(QStringLiteral("rolagem_") + nome);
    rolagem->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width and scrolls only when its minimum size is larger.
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(this);
    // The sheet must already have a layout; criaFolha gives every sheet a QVBoxLayout.
    folha->layout()->addWidget(rolagem);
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
