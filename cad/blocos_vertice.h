#pragma once
// The mark drawn beside each vertex point: a block telling the vertex type (marco, ponto, offset,
// virtual) with the code in its "$VERTICE" attribute, or, for a name that is not a typed vertex
// code, the name as a text on layer PONTO_TEXTO.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "common/ponto_vertice.h"

#include <QString>

// One vertex type: characters 4 to 6 of the code, the block drawing (as stored), its layer and
// the factor applied to the drawing scale.
struct TipoBlocoVertice {
    const char* tipo;
    const char* arquivo;
    const char* layer;
    double fator;
};
inline constexpr TipoBlocoVertice kTiposBlocoVertice[] = {
    {"-M-", "c:\\keldara\\VERTICE_TIPO_M.dwg", "VERTICES_TIPO_M", 0.0025},
    {"-P-", "c:\\keldara\\VERTICE_TIPO_P.dwg", "VERTICES_TIPO_P", 0.002},
    {"-O-", "c:\\keldara\\VERTICE_TIPO_O.dwg", "VERTICES_TIPO_O", 0.002},
    {"-V-", "c:\\keldara\\VERTICE_TIPO_V.dwg", "VERTICES_TIPO_V", 0.002},
};
// Labels of untyped names: layer, and text height per unit of drawing scale.
inline const QString kLayerPontoTexto = QStringLiteral("PONTO_TEXTO");
inline const QString kEstiloTextoPonto = QStringLiteral("ARIAL");
inline constexpr double kFatorTextoPonto = 0.0025;
// The attribute that shows the vertex code.
inline const QString kEtiquetaVertice = QStringLiteral("$VERTICE");

// The type of a vertex name (trimmed, upper-cased, exactly 10 characters); nullptr for a name
// drawn as a text.
const TipoBlocoVertice* TipoBlocoDe(const QString& nome);

// Draws the mark of one vertex at its east and north, rotated RotacaoTexto(azimute), for the
// drawing scale `escala` (1000 for 1:1000): the type's block in model space on its layer with
// "$VERTICE" set to the upper-cased name, or the name as a text ("ARIAL", middle left,
// horizontal, by layer); the layer (and the label's style) is added when missing. Any failure (a missing block drawing
// or layer) draws nothing, silently.
void InsereBlocoVertice(const DocumentoCad& doc, const tPto& pto, double azimute, int escala);

// Deletes the marks of the vertex `nome` at the position of `pto`: for a name drawn as a text
// (TipoBlocoDe) the PONTO_TEXTO texts equal to it within escala × 0.0025; otherwise the vertex
// blocks whose insertion point is within 0.001 of the position.
void ApagaMarcasVertice(const AplicacaoCad& app, const tPto& pto, const QString& nome, int escala);

// The azimuth in degrees for the mark of vertex `i` of a polyline: the mean of the incoming and
// outgoing sides' azimuths turned by 90 (the closing duplicate of a closed polyline ignored;
// the ends of an open one take their one side twice).
double RotacaoBissetriz(const tPontos& pontos, qsizetype i, bool fechada);

// Deletes every mark and draws one for every point of the drawing (azimuth 90), in one undo mark,
// the active layer kept, under "Desenhando N Blocos...". Nothing when the CAD does not answer.
void RedesenhaBlocos(const LigacaoCad& cad, int escala, ProgressoCad* progresso = nullptr);
