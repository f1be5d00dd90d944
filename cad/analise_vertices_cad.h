#pragma once
// The CAD side of the vertex analysis: an area's vertices near a certified vertex of the
// used-codes table are offered for snapping onto it, in the table and in the drawing.
#include "areas/analise_vertices.h"
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos/codigos_vertice.h"

#include <QString>

class GradeTexto;

// The boxes the snapping shows the user.
class PerguntasCaptura
{
public:
    virtual ~PerguntasCaptura() = default;
    // A Yes/No question; true for Yes.
    virtual bool pergunta(const QString& titulo, const QString& texto) = 0;
    virtual void aviso(const QString& titulo, const QString& texto) = 0;
};

// What the snapping takes from the project.
struct ContextoCaptura {
    QString meridiano; // the central meridian's text, as the used vertices hold it
    QString datum; // the project's datum name
    int meridianoCentral = 0; // whole degrees, for the new vertex points
    int escala = 1000; // the drawing scale, for the vertex marks
    GradeTexto* acuracia = nullptr; // the accuracy table; none leaves it out
    tVertExist* ocupacao = nullptr; // the used codes, where the new points' codes are marked
};

// For each row of the area (its computed east and north) and each certified vertex of the
// project's meridian within 1.5 m, except the one of the same name as the vertex point there
// within 1 mm: asks "Divergência de coordenadas". On Yes the row takes the certified vertex's
// data, the old point's marks are deleted, a vertex point with its block is created for it, the
// area's polyline follows the rows, the accuracy table gets a row and the warning "AVISO!!!" is
// shown. All in one undo mark. Returns the number of vertices snapped; 0 when the CAD does not
// answer. The CAD is not connected when no vertex has a certified vertex near it.
int ComparaVerticesExistentes(const LigacaoCad& cad, tArea& area, const VerticesUtilizados& utilizados,
    const ContextoCaptura& contexto, PerguntasCaptura& perguntas);
