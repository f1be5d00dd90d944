/*
 * Restores, shows, raises and activates the widget's top-level window, then reports whether the
 * application's active window is now that window.
 */
#include "app/ui/janela_frente.h"

#include <QApplication>
#include <QWidget>

bool TrazJanelaFrente(QWidget* janela)
{
    if (!janela)
        return false;
    QWidget* w = janela->window();
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
    return QApplication::activeWindow() == w;
}
