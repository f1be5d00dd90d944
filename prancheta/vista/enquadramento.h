#pragma once
// What a view shows: the drawing point at its centre and the drawing height it spans, on a
// surface of a given size in pixels (y of drawings grows north, of pixels down).
#include "prancheta/engine/ponto3.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <algorithm>

struct Enquadramento {
    Ponto3 centro {500, 500, 0};
    double altura = 1000; // drawing units from the bottom to the top of the surface
    QSize tamanho {800, 600};

    double escala() const { return tamanho.height() / (altura > 0 ? altura : 1); } // pixels per unit
    QTransform transformacao() const
    {
        const double s = escala();
        return QTransform(s, 0, 0, -s, tamanho.width() / 2.0 - centro.x * s, tamanho.height() / 2.0 + centro.y * s);
    }
    QPointF paraTela(Ponto3 p) const { return transformacao().map(QPointF(p.x, p.y)); }
    Ponto3 paraDesenho(QPointF t) const
    {
        const double s = escala();
        return {centro.x + (t.x() - tamanho.width() / 2.0) / s, centro.y - (t.y() - tamanho.height() / 2.0) / s, 0};
    }
    // The visible drawing rectangle (left, bottom, width, height).
    QRectF visivel() const
    {
        const double s = escala();
        const double w = tamanho.width() / s, h = tamanho.height() / s;
        return {centro.x - w / 2, centro.y - h / 2, w, h};
    }
    // Fits a drawing rectangle with a small margin.
    void ajusta(const QRectF& r)
    {
        centro = {r.center().x(), r.center().y(), 0};
        if (r.width() <= 0 && r.height() <= 0) // a single point: only centred
            return;
        const double proporcao = double(tamanho.width()) / std::max(1, tamanho.height());
        altura = std::max({r.height(), r.width() / proporcao, 1e-6}) * 1.05;
    }
};
