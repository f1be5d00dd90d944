#pragma once
// The drawing view: paints the active drawing, pans (middle button), zooms (wheel) and turns
// mouse clicks into the input the program waits for: points with node snap, the corner of a
// rubber band, and on-screen selection by pick box, window (left to right) and crossing (right
// to left). Clicks repeated at one place cycle through the entities under the pick box. Enter and
// Esc come from the window.
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/vista/pintor_desenho.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

// Runs a user action. What it raises (Erro or any other exception) does not escape: what the
// action left half done is dropped (the waiting command, the undo groups it opened) and the
// message for the user is returned; empty when the action succeeded.
QString ExecutaAcao(EstadoPrancheta& estado, const std::function<void()>& acao);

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
    // The active drawing's object snap modes ($OSMODE; 0 when it has none).
    int modoSnap() const;

signals:
    void posicao(double x, double y);
    // A click failed: the message for the user.
    void falhou(const QString& mensagem);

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
    // Takes the entity under the pick box at `tela`: the next of those under it when the click
    // repeats the last one.
    void tomaSobOPick(QPointF tela, QVector<Handle> sob);
    void desenhaSobreposicao(QPainter& p);
    void defineEnquadramento(Ponto3 centro, double altura);

    EstadoPrancheta& m_estado;
    PintorDesenho m_pintor;
    IndiceDesenho m_indiceSelecao;
    QImage m_imagem;
    bool m_suja = true;
    qint64 m_tempoPintura = 0;
    QString m_falhaPintura; // why the last paint failed
    Espaco m_espaco = Espaco::Modelo;
    QPointF m_mouse;
    std::optional<QPointF> m_arrasto; // panning from
    std::optional<Ponto3> m_canto; // first corner of a selection window
    QVector<Handle> m_selecao; // picked so far
    // Clicks at one place with several entities under the pick box take them in turn.
    struct Ciclo {
        QPointF tela;
        QVector<Handle> candidatos; // topmost first
        int indice = 0;
        bool acrescentou = false; // the candidate taken was not picked before
    };
    std::optional<Ciclo> m_ciclo;
};
