#pragma once
// The CAD side of an area's vertex table: the vertices of the area's polyline, each with the
// vertex point standing there, read from one snapshot of the drawing's points.
#include "areas/tabela_area.h"
#include "cad/entidades_desenho.h"

#include <functional>
#include <memory>

// The polyline's vertices (a closed ring's repeated last vertex kept; the table's filter drops
// it) with the point of `pontos` at each.
tVerticesPolilinha VerticesComPontos(const tPontos& vertices, const IndicePontos& pontos);

// A polyline picked or found for an area: its handle and its vertices; empty when none. The
// vertex points of the whole drawing read with it, when they were.
struct PolilinhaArea {
    QString Handle;
    tVerticesPolilinha Vertices;
    std::shared_ptr<const IndicePontos> Pontos;
};

// The user picks the area's polyline ("Selecione a polilinha da Área:"); the drawing's points
// are read once. Empty when nothing is picked or the CAD does not answer.
PolilinhaArea SelecionaPolilinhaArea(
    const LigacaoCad& cad, ProgressoCad* progresso = nullptr, const std::function<void()>& trazProgramaFrente = {});
// The polyline of that handle in the active drawing; empty when there is none.
PolilinhaArea LePolilinhaArea(const LigacaoCad& cad, const QString& handle, ProgressoCad* progresso = nullptr);

inline const QString MensagemSelecioneArea = QStringLiteral("Selecione a polilinha da Área:");
