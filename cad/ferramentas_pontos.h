#pragma once
// The point tools of the area table and the CAD tools page: the drawing zoomed to a vertex, a
// vertex point edited (at a position or picked with node snap) with its mark redrawn when
// renamed, and the vertex blocks along a picked polyline turned to the bisector of its sides.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "cad/comandos_vertice.h"
#include "cad/dialogos_vertice.h"

#include <functional>
#include <optional>

// The drawing centred on (este, norte) with the view height escala × 0.01, the CAD in front.
// Every failure is swallowed: false.
bool VisualizaPontoCad(const LigacaoCad& cad, double este, double norte, int escala);

// A vertex point as it was and as the dialog left it.
struct EdicaoPonto {
    tPto antigo;
    tPto novo;
};

// EditaPonto: the vertex point at (este, norte) through the dialog; on OK its data rewritten,
// and when renamed its old marks deleted and a new one drawn at azimuth 90, in one undo mark.
// Nothing when no vertex point stands there or the dialog is cancelled. The caller carries a
// rename into the areas' rows (PropagaNomePonto). A rename is marked in `ocupacao` when given.
std::optional<EdicaoPonto> EditaPonto(const LigacaoCad& cad, DialogoEditaPonto& dialogo, double este, double norte,
    int escala, tVertExist* ocupacao = nullptr);

// "Editar Ponto Keldara": the user picks the point with node snap (OSMODE 8, given back right
// after the pick however it ends), then EditaPonto there. Failures and a cancelled pick give
// nothing.
std::optional<EdicaoPonto> EditaPontoEscolhido(const LigacaoCad& cad, PainelAguardandoCad& painel,
    DialogoEditaPonto& dialogo, int escala, tVertExist* ocupacao = nullptr);

// Insertion points within this distance, in east and in north, stand at the vertex.
inline constexpr double ToleranciaBlocoVertice = 0.001;

// "Rotacionar Blocos Bissetriz Polilinha": the user picks a polyline, and the vertex blocks
// within 100 units of each of its vertices take the text rotation of the bisector there, in one
// undo mark; a block near several vertices keeps the rotation of the last one, unless it stands at
// one of them: then it keeps that one's. A closed polyline's repeated first vertex is not walked
// again. The number of blocks turned; 0, without an undo mark, when nothing is picked or the CAD
// does not answer.
int RotacionaBlocosBissetriz(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso,
    const std::function<void()>& trazProgramaFrente = {});
