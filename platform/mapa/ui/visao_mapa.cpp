/*
 * A widget that shows MapaCroqui's picture and keeps the last render until a change calls
 * redesenha. Dragging with the left button pans, the wheel zooms in whole steps, and releasing the
 * left button emits botaoEsquerdoSolto.
 */
#include "platform/mapa/ui/visao_mapa.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

VisaoMapa::VisaoMapa(QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("VisaoMapa"));
    setMinimumSize(320, 240);
    setCursor(Qt::OpenHandCursor);
    // The painted image covers the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VisaoMapa::redesenha()
{
    m_imagem = QImage();
    update();
}

void VisaoMapa::paintEvent(QPaintEvent*)
{
    // Rendering is deferred to the paint event: the image is rebuilt when redesenha has dropped it
    // or when the size no longer matches.
    if (m_imagem.isNull() || m_imagem.size() != size()) {
        m_mapa.defineTamanho(size());
        m_imagem = m_mapa.Renderiza();
    }
    QPainter(this).drawImage(0, 0, m_imagem);
}

void VisaoMapa::resizeEvent(QResizeEvent*)
{
    m_mapa.defineTamanho(size());
    redesenha();
}

void VisaoMapa::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_arrastando = true;
    m_ultimo = e->position();
    setCursor(Qt::ClosedHandCursor);
}

void VisaoMapa::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_arrastando)
        return;
    m_mapa.desloca(e->position() - m_ultimo);
    m_ultimo = e->position();
    redesenha();
}

void VisaoMapa::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_arrastando = false;
    setCursor(Qt::OpenHandCursor);
    emit botaoEsquerdoSolto();
}

void VisaoMapa::wheelEvent(QWheelEvent* e)
{
    if (!m_mapa.rodaLigada()) {
        // With the wheel switched off the event is ignored, so a parent widget can scroll instead.
        e->ignore();
        return;
    }
    m_rodaAcumulada += e->angleDelta().y();
    // Deltas are accumulated until they reach whole 120-unit notches. Three events of 40 give one
    // step, and −130 gives −1 with −10 left over.
    const int passos = m_rodaAcumulada / 120;
    if (passos == 0)
        return;
    m_rodaAcumulada -= passos * 120;
    m_mapa.ampliaEm(e->position(), passos);
    redesenha();
}
