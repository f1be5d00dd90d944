/*
 * Gives the Tarvo panel, tab sheet and group box a changeEvent that, when the enabled state
 * changes and the tag is 0, pushes that state down to the children. PropagaHabilitado walks the
 * direct children, sets each one's enabled state and recurses only into plain holders of widgets.
 * Composite controls and tag-1 groups are therefore left with their own children as they were.
 */
#include "app/ui/containers_tarvo.h"

#include <QEvent>

namespace
{

// Edit groups whose controls the register editing pattern enables one by one.
const QStringList kGruposTag1 = {
    QStringLiteral("pnNomeProjeto"),
    QStringLiteral("gbDadosProprietarios"),
    QStringLiteral("gpApoio"),
    QStringLiteral("gpAcuracia"),
    QStringLiteral("gbArea_cadastro"),
    QStringLiteral("gpDadosProfissional"),
    QStringLiteral("gpDadosRbmc"),
    QStringLiteral("gpDadosEquipamento"),
    QStringLiteral("gpVerticesUtilizados"),
    QStringLiteral("gbDadosPessoas"),
};

} // namespace

int TagDoContainer(const QWidget* w)
{
    // The named edit groups count as tag 1 whatever their type; this is checked before any Tarvo
    // Tag.
    if (kGruposTag1.contains(w->objectName()))
        return 1;
    if (auto* p = qobject_cast<const TTarvoPanel*>(w))
        return p->Tag;
    if (auto* t = qobject_cast<const TTarvoTabSheet*>(w))
        return t->Tag;
    if (auto* g = qobject_cast<const TTarvoGroupBox*>(w))
        return g->Tag;
    return 0;
}

namespace
{

// Widgets that only hold others; composite controls (spin boxes, tab bars) keep their inner
// widgets to themselves.
bool guardaControles(const QWidget* w)
{
    if (TagDoContainer(w) == 1)
        return false;
    if (qobject_cast<const TTarvoPanel*>(w) || qobject_cast<const TTarvoTabSheet*>(w)
        || qobject_cast<const TTarvoGroupBox*>(w))
        return true;
    // The match is on the exact class name, so a subclass of QFrame or QWidget that is not listed
    // is not entered.
    static const QByteArrayList simples
        = {"QWidget", "QFrame", "QGroupBox", "QStackedWidget", "QScrollArea", "GrupoOpcoes"};
    return simples.contains(w->metaObject()->className());
}

} // namespace

void PropagaHabilitado(QWidget* container)
{
    const bool habilitado = container->isEnabled();
    const auto filhos = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* filho : filhos) {
        // Child widgets that are separate windows keep their own enabled state.
        if (filho->isWindow())
            continue;
        filho->setEnabled(habilitado);
        if (guardaControles(filho))
            PropagaHabilitado(filho);
    }
}

namespace
{

void aoMudarHabilitado(QWidget* w, QEvent* e)
{
    // Only tag 0 propagates; a container with a nonzero tag does not push its state down when that
    // state changes.
    if (e->type() == QEvent::EnabledChange && TagDoContainer(w) == 0)
        PropagaHabilitado(w);
}

} // namespace

TTarvoPanel::TTarvoPanel(const QString& nome, QWidget* pai)
    : QFrame(pai)
{
    setObjectName(nome);
}

void TTarvoPanel::changeEvent(QEvent* e)
{
    // The base class handles the event first, and only then is the new state passed down to the
    // children.
    QFrame::changeEvent(e);
    aoMudarHabilitado(this, e);
}

TTarvoTabSheet::TTarvoTabSheet(const QString& nome, QWidget* pai)
    : QWidget(pai)
{
    setObjectName(nome);
}

void TTarvoTabSheet::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    aoMudarHabilitado(this, e);
}

TTarvoGroupBox::TTarvoGroupBox(const QString& nome, const QString& titulo, QWidget* pai)
    : QGroupBox(titulo, pai)
{
    setObjectName(nome);
}

void TTarvoGroupBox::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    aoMudarHabilitado(this, e);
}
