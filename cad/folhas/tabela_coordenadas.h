#pragma once
// The layout of an area's coordinate table in the drawing: frame lines and texts of the title,
// headings, one row per side (start and end vertex, azimuth, distance, coordinates and scale
// factor of the start vertex) and the perimeter and area totals. Sizes in drawing units from
// the scale: the text height u = scale × 0.002, rows 2u high, seven columns 62u wide in all.
#include "areas/registros_area.h"
#include "cad/folhas/ordem_desenho.h"
#include "geodesy/indice_pontos.h"

#include <QList>
#include <QString>
#include <array>

// Column boundaries in units of text height, from the table's left edge.
inline constexpr std::array<int, 8> kColunasTabela = {0, 9, 18, 26, 34, 44, 53, 62};

// The CAD's text alignments used by the table.
enum AlinhamentoTabela { MeioEsquerda = 9, MeioCentro = 10, MeioDireita = 11 };

struct TextoTabela {
    QString texto;
    PontoPlano ponto;
    AlinhamentoTabela alinhamento;
    int lado = -1; // the side row it belongs to; -1 for the title, headings and totals
};

struct LinhaTabela {
    PontoPlano a, b;
    int lado = -1;
};

struct DesenhoTabela {
    double altura = 0; // text height u
    double largura = 0;
    QList<LinhaTabela> linhas;
    QList<TextoTabela> textos;
    // Title, headings and their lines, the vertical lines and the line under the headings; each
    // side's seven values and the line above them; the bottom line and the totals.
    OrdemDesenho ordem;
};

// Decimal places of the settings for the table's numbers.
struct CasasTabela {
    int distancia = 3;
    int utm = 3;
    int fatorEscala = 8;
    int aream2 = 2;
    int areaha = 4;
};

// The table of the area with its top-left corner at `origem`; `perimetroGeral` names it
// "PERÍMETRO GERAL", otherwise its type and name in upper case. Raises ErroConversao for an
// azimuth that is not a number.
DesenhoTabela CalculaTabelaCoordenadas(
    const tArea& area, bool perimetroGeral, PontoPlano origem, int escala, const CasasTabela& casas);
