/*
 * Builds a titled box with one radio button per item, each added to a button group with its list
 * position as its id. indice and defineIndice therefore work in positions, and indiceMudou fires
 * only for the button that becomes checked.
 */
#include "app/ui/grupo_opcoes.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

GrupoOpcoes::GrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai)
    : QGroupBox(titulo, pai)
    , m_botoes(new QButtonGroup(this))
{
    setObjectName(nome);
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        m_botoes->addButton(b, i);
        l->addWidget(b);
    }
    // idToggled fires both for the button turned off and for the one turned on; only the latter
    // emits.
    connect(m_botoes, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (marcado)
            emit indiceMudou(id);
    });
}

int GrupoOpcoes::indice() const
{
    return m_botoes->checkedId();
}

void GrupoOpcoes::defineIndice(int indice)
{
    // An index with no button, such as -1, falls through to clearing the selection.
    if (QAbstractButton* b = m_botoes->button(indice)) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its last button by itself.
    if (QAbstractButton* marcado = m_botoes->checkedButton()) {
        // Turning exclusivity off for a moment lets the checked button go unchecked, which leaves
        // indice() at -1.
        m_botoes->setExclusive(false);
        marcado->setChecked(false);
        m_botoes->setExclusive(true);
    }
}

void GrupoOpcoes::defineItem(int indice, const QString& texto)
{
    if (QAbstractButton* b = m_botoes->button(indice))
        b->setText(texto);
}
