#pragma once
// Panel, tab sheet and group box whose enabled state passes down to the controls they hold.
// A container whose Tag is 1 keeps its children's state to itself.
#include <QFrame>
#include <QGroupBox>
#include <QWidget>

// Sets every child widget, in child order, to the container's enabled state, and goes down into
// children that hold widgets of their own, except Tarvo containers with Tag 1.
void PropagaHabilitado(QWidget* container);

// Tag of a container: its own for a Tarvo container, 1 for the register edit groups, else 0.
int TagDoContainer(const QWidget* w);

#define TARVO_CONTAINER_DECL                                                                                           \
public:                                                                                                                \
    int Tag = 0;                                                                                                       \
                                                                                                                       \
protected:                                                                                                             \
    void changeEvent(QEvent* e) override;

class TTarvoPanel : public QFrame
{
    Q_OBJECT
    TARVO_CONTAINER_DECL
public:
    explicit TTarvoPanel(const QString& nome, QWidget* pai = nullptr);
};

class TTarvoTabSheet : public QWidget
{
    Q_OBJECT
    TARVO_CONTAINER_DECL
public:
    explicit TTarvoTabSheet(const QString& nome, QWidget* pai = nullptr);
};

class TTarvoGroupBox : public QGroupBox
{
    Q_OBJECT
    TARVO_CONTAINER_DECL
public:
    TTarvoGroupBox(const QString& nome, const QString& titulo, QWidget* pai = nullptr);
};

#undef TARVO_CONTAINER_DECL
