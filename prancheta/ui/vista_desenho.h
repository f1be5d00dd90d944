#pragma once
// The drawing view: paints the active drawing, pans (middle button), zooms (wheel) and turns
// mouse clicks into the input the program waits for: points with node snap, the corner of a
// rubber band, and on-screen selection by pick box, window (left to right) and crossing (right
// to left). Enter and Esc come from the window.
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/vista/pintor_desenho.h"

#include <QImage>
#include <QWidget>
#include <optional>

class VistaDesenho : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAbertura = 10; // node snap aperture, pixels
    static constexpr int kCaixaPick = 4; // half the pick box, pixels

    explicit VistaDesenho(EstadoPrancheta& estado, QWidget* pai = nullptr);

    Enquadramento enquadramento() const;
    Espaco espaco() const { return m_espaco; }
    void defineEspaco(Espaco e);
    // The drawing changed or the view must be drawn again.
    void redesenha();
    // Enter: ends the selection being made; false when none was being made.
    bool conclui();
    // Esc: drops the selection being made and cancels the waiting input.
    void cancela();
    void zoomExtensao();
    bool selecionando() const;
    // How long the last full paint took, milliseconds.
    qint64 tempoPintura() const { return m_tempoPintura; }

signals:
    void posicao(double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    Ponto3 comSnap(QPointF tela, bool* encaixou = nullptr) const;
    void clique(QPointF tela);
    void selecionaClique(QPointF tela);
    void desenhaSobreposicao(QPainter& p);
    void defineEnquadramento(Ponto3 centro, double altura);

    EstadoPrancheta& m_estado;
    PintorDesenho m_pintor;
    IndiceDesenho m_indiceSelecao;
    QImage m_imagem;
    bool m_suja = true;
    qint64 m_tempoPintura = 0;
    Espaco m_espaco = Espaco::Modelo;
    QPointF m_mouse;
    std::optional<QPointF> m_arrasto; // panning from
    std::optional<Ponto3> m_canto; // first corner of a selection window
    QVector<Handle> m_selecao; // picked so far
};
