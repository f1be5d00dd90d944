#pragma once
// The sheet sizes A0 to A3 with the drawing area the settings give each, and the scale at which
// the property fits a sheet's drawing area.
#include "areas/registros_area.h"

#include <QStringList>
#include <optional>

class Configuracao;

// The four items of the sheet list: the sheet's fixed text, then the configured drawing area
// width " x " height " mm".
QStringList ItensTamanhoFolha(const Configuracao& configuracao);

// Width and height of a sheet's drawing area, in millimetres.
struct AreaDesenho {
    double largura = 0, altura = 0;
};

// The drawing area of a sheet item: the text "W x H mm" at its end; nothing when the item does not
// end so or a side is not above zero.
std::optional<AreaDesenho> AreaDesenhoDoItem(const QString& item);

// East and north ranges of a property, in metres.
struct FaixasExtensao {
    double este = 0, norte = 0;
};

// The ranges of the computed coordinates (EsteCalculo, NorteCalculo) of vertex rows; nothing
// when no row holds both as numbers.
std::optional<FaixasExtensao> FaixasLinhas(const tLinhasPlanilha& linhas);

// CalculaEscala: the scale at which both ranges fit the drawing area, the larger of north range /
// (H / 1000) and east range / (W / 1000), to the nearest whole number.
int EscalaCalculada(const FaixasExtensao& faixas, const AreaDesenho& area);
