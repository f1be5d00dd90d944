#pragma once
// The sheet sizes A0 to A3 with the drawing area the settings give each.
#include <QStringList>

class Configuracao;

// The four items of the sheet list: the sheet's fixed text, then the configured drawing area
// width " x " height " mm".
QStringList ItensTamanhoFolha(const Configuracao& configuracao);
