#pragma once
// The general perimeter alone as a drawing deliverable: one closed ring on the layer "PERIMETRO",
// drawn in a new CAD document and saved as a DXF of the 2000 format.
#include "cad/cliente/conexao_cad.h"
#include "common/ponto_vertice.h"

#include <QString>
#include <QStringList>

inline const QString kLayerPerimetro = QStringLiteral("PERIMETRO");

// The survey-point layers a drawing deliverable leaves out.
inline const QStringList kLayersPontoEntrega = {QStringLiteral("ponto"), QStringLiteral("ponto_cota"),
    QStringLiteral("ponto_descricao"), QStringLiteral("ponto_texto")};

// Adds a document, draws the points (the first repeated at the end) as one lightweight polyline
// on "PERIMETRO" (colour 7, CONTINUOUS, 0.13 mm), leaves out the survey-point layers' entities,
// purges it, saves it as `destino` with the DXF 2000 save type and closes it; then the project drawing (when given) is
// the active document again, the target's document is closed if still open, and the view zooms to extents. False when
// no CAD answers (nothing done); raises Erro when the CAD refuses a call (the message names the file).
bool SalvaPerimetroDxf(
    const LigacaoCad& cad, const tPontos& pontos, const QString& destino, const QString& desenhoProjeto);
