#pragma once
// What Tarvo's main form shows of the CAD connection: the two connection messages, the third
// panel of the status bar and the CAD button's glyph and hint. The form supplies the four
// primitives, so the rules run without widgets.
#include "cad/cliente/conexao_cad.h"

#include <QImage>
#include <QString>

class JanelaPrincipalCad : public AvisosConexaoCad
{
public:
    virtual void TrazJanelaFrente() = 0;
    virtual void MostraErro(const QString& titulo, const QString& texto) = 0;
    // The third panel of the status bar.
    virtual void MostraStatusCad(const QString& texto) = 0;
    // The CAD button: glyph and hint.
    virtual void DefineBotaoCad(const QImage& glifo, const QString& dica) = 0;

    // "Erro: AutoCAD não encontrado!!!" over the form brought to the front.
    void CadNaoEncontrado() override;
    // "Erro no AutoCAD !!!": a command is active in the CAD.
    void CadOcupado() override;
    // "CAD Conectado: BricsCAD - Versão: …" (or AutoCAD, for every other CAD) and the button
    // with the executable's icon.
    void CadConectado(const tAcadParams& params) override;
};

// The CAD button glyph: the executable's icon (or a drawn one when it has none) at 20 × 20.
QImage IconeExecutavel(const QString& arquivo);
// Bilinear resampling in fixed point with 15 fractional bits, in place.
void RedimensionaBitmap(QImage& bitmap, int largura, int altura);
