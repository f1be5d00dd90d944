#pragma once
// The form "Editar Imagem": a support vertex's photo or croqui, or the site-plan picture, is
// selected, cropped, turned, fitted and enhanced before it goes into the documents.
#include "documents/foto/edicao_foto.h"

#include <QDialog>
#include <QWidget>

class QAbstractButton;
class QProgressBar;
class QPushButton;
class QSlider;

// The picture scaled into the widget, the selection drawn over it; a drag with the left button
// marks a rectangle and the wheel zooms.
class VisaoFoto : public QWidget
{
    Q_OBJECT
public:
    explicit VisaoFoto(EdicaoFoto& edicao, QWidget* pai = nullptr);

    // The whole picture in the widget, centred.
    void enquadra();
    double zoom() const { return m_zoom; }
    // Widget point -> picture pixel.
    QPoint paraImagem(const QPointF& ponto) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    EdicaoFoto& m_edicao;
    double m_zoom = 1;
    QPointF m_origem; // widget position of the picture's top-left corner
    bool m_arrastando = false;
    QPoint m_inicio;
    bool m_ajustado = true; // fitted: a resize fits again
};

class TfEditarFoto : public QDialog
{
    Q_OBJECT
public:
    explicit TfEditarFoto(QWidget* pai = nullptr);

    // The picture to edit: no selection, nothing to undo, fitted.
    void carrega(const QImage& imagem);
    const QImage& imagem() const { return m_edicao.imagem(); }
    EdicaoFoto& edicao() { return m_edicao; }
    VisaoFoto* visao() const { return m_visao; }

    // "Selecionar": the mouse selects and zooms (as it always does here); the selection is cleared.
    void Selecionar();
    void Cortar();
    void Girar90();
    void Enquadrar();
    void Desfaz();
    void MelhorarImagem();
    // "Selecionar Proporcional": the rectangle of the track-bar position.
    void SelecionaProporcional(int posicao);

private:
    void atualiza();
    EdicaoFoto m_edicao;
    VisaoFoto* m_visao;
    QPushButton* m_selecionar;
    QPushButton* m_desfaz;
    QSlider* m_proporcional;
    QProgressBar* m_progresso;
};

// Shows the picture in the form modally: the edited picture when it closed with "OK", otherwise
// the picture as given.
QImage EditaImagem(TfEditarFoto& formulario, const QImage& imagem);
