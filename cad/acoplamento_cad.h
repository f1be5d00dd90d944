#pragma once
// Tarvo's window docked beside the CAD window: where each goes, and the CAD window placed.
#include "cad/cliente/objetos_cad.h"

#include <QRect>

struct GeometriaAcoplamento {
    QRect formulario; // Tarvo's main window
    QRect cad; // the CAD's main window
};

// Width of Tarvo's window while docked.
inline constexpr int LarguraAcoplado = 320;

// H is the bottom of the work area (exclusive, as the desktop gives it) plus 4. Docked: Tarvo at
// (-4, -4), 320 wide and H high; the CAD at (316, -4), the screen width less 316 wide and H high.
GeometriaAcoplamento GeometriaAcoplada(const QRect& areaTrabalho, int larguraTela);
// Released: Tarvo at (-4, -4) and the CAD at (0, -4), both the screen width wide and H high.
GeometriaAcoplamento GeometriaLiberada(const QRect& areaTrabalho, int larguraTela);

// Restores the CAD's main window when maximised and gives it the rectangle; then asks it to
// come to the front. False when the CAD refused a request (the window stays as it was).
bool PosicionaJanelaCad(const AplicacaoCad& app, const QRect& retangulo);
