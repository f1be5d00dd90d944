#pragma once
// The croqui's map on screen: dragging with the left button pans, the wheel zooms by whole levels
// while the map's wheel switch is on.
#include "platform/mapa/mapa_croqui.h"

#include <QImage>
#include <QWidget>

class VisaoMapa : public QWidget
{
    Q_OBJECT
public:
    explicit VisaoMapa(QWidget* pai = nullptr);

    MapaCroqui& mapa() { return m_mapa; }
    const MapaCroqui& mapa() const { return m_mapa; }
    // Paints again after a change made through mapa().
    void redesenha();

signals:
    // The left button was released over the map (after a pan or a click).
    void botaoEsquerdoSolto();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    MapaCroqui m_mapa;
    QImage m_imagem;
    bool m_arrastando = false;
    QPointF m_ultimo;
    int m_rodaAcumulada = 0;
};
