#pragma once
// A support mark taken from a vertex point of the drawing: the user picks the point with the
// node snap, its data are read, and the reference block is put on it in place of the vertex's
// former marks. OSMODE and the active layer are given back however the command ends.
#include "cad/cliente/conexao_cad.h"
#include "common/ponto_vertice.h"

#include <QString>
#include <functional>

inline const QString kBlocoBaseReferencia = QStringLiteral("C:\\keldara\\BASE_REFERENCIA.dwg");
inline const QString kLayerBaseReferencia = QStringLiteral("BASE_REFERENCIA");
inline const QString kPedidoPontoApoio = QStringLiteral("Selecione o ponto do a editar: ");
// OSMODE while picking: snap to point nodes only.
inline constexpr int kOsmodeNo = 8;

enum class FimSelecaoApoio {
    Lido, // a vertex point was picked; the block is in the drawing
    Cancelado, // the pick was cancelled
    SemPonto, // no vertex point stands at the picked place; nothing was drawn
    Falha, // the CAD did not answer or one of its calls failed
};

struct SelecaoApoio {
    FimSelecaoApoio fim = FimSelecaoApoio::Falha;
    tPto ponto; // the vertex point read (Lido)
    double x = 0, y = 0; // the picked place
};

// Asks for the point (`pedindo` shows or hides the waiting panel), reads the vertex point there
// and inserts the reference block at it on its layer, by-layer colour, scale escala × 0.0025,
// azimuth 90, "$VERTICE" set to the name, then deletes the vertex's former marks.
SelecaoApoio SelecionaMarcoApoioCad(const LigacaoCad& cad, int escala, const std::function<void(bool)>& pedindo = {});
