#pragma once
// The coordinate grid of a sheet: grid steps, the lines over the sheet's drawing area around the
// property, cut short of the property's boundary, and their labels. Distances in metres on the
// ground, sheet sizes in millimetres on paper, azimuths in degrees clockwise from north.
#include "cad/folhas/ordem_desenho.h"
#include "geodesy/indice_pontos.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Int(x / 10) × 10, truncating toward zero: 1234 gives 1230.
double ArredondaDezena(double x);
// The first multiple of the step strictly above x: step + step × Int(x / step).
double PrimeiroMultiplo(double passo, double x);
// A round grid step: with n the digits of the nearest whole number to x and p = 10^(n-1),
// p × Int(x / p) (437.2 gives 400, 2680 gives 2000). Values that round up to the next power of
// ten (9.5 to 10, 99.5 to 100…) and values below 1 give 0. Raises Erro for a negative value.
double ArredondaPasso(double x);

// The grid step of a scale: 100 mm on paper cut down to a multiple of 10 m. Raises Erro for a
// scale below 100, for which no step exists.
double PassoMalha(int escala);

// The crossing of the segment a–b with the ring (closed by its first point) nearest to `ref`;
// the first of equally near ones; none without a crossing.
std::optional<PontoPlano> IntersecaoMaisProxima(
    PontoPlano a, PontoPlano b, PontoPlano ref, const PontosPlanos& perimetro);

struct TextoMalha {
    QString texto;
    PontoPlano ponto; // insertion point (alignment 0)
    double azimute; // 0 reads upward, 90 horizontal
};

struct MalhaCoordenadas {
    double passo = 0;
    double alturaTexto = 0;
    QList<PontosPlanos> linhas; // two-point polylines
    QList<TextoMalha> textos;
    // Each grid line's pieces, then its two labels, line after line.
    OrdemDesenho ordem;

    void acrescenta(const PontosPlanos& linha);
    void acrescenta(const TextoMalha& texto);
};

// The label number: whole metres with '.' between groups of three digits ("500.000").
QString NumeroMalha(double valor);

// The grid over a drawing area of largura × altura mm at the scale, centred on the centre of the
// perimeter's bounding rectangle. `larguraTexto` measures a text at a height (drawing units);
// the labels at the far edges are moved in by it. Raises Erro for a scale below 100 or an
// empty perimeter.
MalhaCoordenadas CalculaMalha(const PontosPlanos& perimetro, double largura, double altura, int escala,
    const std::function<double(const QString&, double)>& larguraTexto);
