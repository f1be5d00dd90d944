#pragma once
// The standard 256-colour index palette of CAD drawings.
#include <QRgb>

// Opaque colour of index 1..255; any other index gives white (index 7).
QRgb CorIndice(int indice);
