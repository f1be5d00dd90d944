#pragma once
// A picture being edited: a rectangle selection in picture pixels, crop, quarter turns, an
// automatic enhancement and the undo of each change.
#include "common/erros.h"

#include <QImage>
#include <QList>
#include <QRect>

// Width and height selected at track-bar position 0; position p enlarges both by p/5 of
// themselves.
inline constexpr int kLarguraSelecaoProporcional = 605;
inline constexpr int kAlturaSelecaoProporcional = 454;

// The proportional selection of a track-bar position (0 to 10), from the top-left corner.
QRect SelecaoProporcional(int posicao);

// The picture with each channel stretched so that its darkest and brightest values (leaving out
// `corte` of the pixels at each end) span 0 to 255; a flat channel is left as it is.
QImage MelhoraImagem(const QImage& imagem, double corte = 0.005);

class EdicaoFoto
{
public:
    // Starts over with the picture: no selection, nothing to undo.
    void carrega(const QImage& imagem);
    const QImage& imagem() const { return m_imagem; }

    // The selection, kept inside the picture; an empty rectangle clears it.
    void defineSelecao(const QRect& selecao);
    void limpaSelecao() { m_selecao = QRect(); }
    QRect selecao() const { return m_selecao; }

    // Crops to the selection and clears it; without a selection the picture stays whole.
    void corta();
    // A quarter turn clockwise.
    void gira90();
    void melhora();
    bool podeDesfazer() const { return !m_desfazer.isEmpty(); }
    // Brings back the picture before the last change.
    void desfaz();

private:
    void guarda();
    QImage m_imagem;
    QRect m_selecao;
    QList<QImage> m_desfazer;
};

// A picture whose pixels would pass the image allocation limit ("grande demais para ser aberta").
class ErroImagemGrandeDemais : public ErroArquivo
{
public:
    using ErroArquivo::ErroArquivo;
};

// Reads a picture file. Raises ErroArquivo naming the file when it cannot be read, and
// ErroImagemGrandeDemais, before any pixel is read, for one too large to open.
QImage LeImagem(const QString& arquivo);

// Writes the picture (format by the extension, JPEG when there is none) through a temporary file
// renamed over `arquivo`, creating its folder; raises ErroArquivo, the old file left as it was,
// when it cannot be written.
void GravaImagem(const QImage& imagem, const QString& arquivo);
