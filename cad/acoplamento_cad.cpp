/*
 * Works out where Tarvo's window and the CAD window go when they are docked side by side or
 * released, and moves the CAD window through automation calls. Both layouts take one shared height
 * from the work area. PosicionaJanelaCad applies a rectangle taken from either layout.
 */
#include "cad/acoplamento_cad.h"

#include <algorithm>

namespace
{

constexpr int kBorda = 4; // the window frame left outside the screen

int AlturaJanelas(const QRect& areaTrabalho)
{
    // Example: a work area at y 0 and 1040 high gives 1044, so the frame reaches 4 pixels past the
    // bottom edge.
    return areaTrabalho.y() + areaTrabalho.height() + kBorda;
}

constexpr int kEstadoNormal = 1;
constexpr int kEstadoMaximizado = 3;

} // namespace

GeometriaAcoplamento GeometriaAcoplada(const QRect& areaTrabalho, int larguraTela)
{
    const int h = AlturaJanelas(areaTrabalho);
    const int xCad = LarguraAcoplado - kBorda;
    // The CAD starts 4 pixels inside Tarvo's 320-pixel width so the two frames overlap. On a 1920
    // screen it is 1604 wide, and std::max keeps the width at least 1 on screens narrower than
    // 317.
    return {QRect(-kBorda, -kBorda, LarguraAcoplado, h), QRect(xCad, -kBorda, std::max(1, larguraTela - xCad), h)};
}

GeometriaAcoplamento GeometriaLiberada(const QRect& areaTrabalho, int larguraTela)
{
    const int h = AlturaJanelas(areaTrabalho);
    const int w = std::max(1, larguraTela);
    return {QRect(-kBorda, -kBorda, w, h), QRect(0, -kBorda, w, h)};
}

bool PosicionaJanelaCad(const AplicacaoCad& app, const QRect& retangulo)
{
    try {
        if (app.WindowState() == kEstadoMaximizado)
            app.SetWindowState(kEstadoNormal);
        app.SetWindowLeft(retangulo.x());
        app.SetWindowTop(retangulo.y());
        app.SetWidth(retangulo.width());
        app.SetHeight(retangulo.height());
    } catch (const Erro&) {
        return false;
    }
    // This call has its own try so that a refused raise still returns true once the rectangle is
    // set.
    try {
        app.TrazFrente(); // best effort: a desktop may refuse to raise another program's window
    } catch (const Erro&) {
    }
    return true;
}
