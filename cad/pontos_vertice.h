#pragma once
// Vertex points in the drawing: one POINT per survey vertex, its attributes in the extended data
// of the registered application named after the vertex (XDataVertice). Created, read at a
// position, read all at once and rewritten here.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "common/ponto_vertice.h"

#include <QString>

// The origin written into a point of another program ("$ROT…" values).
inline const QString kOrigemSemAtributos = QStringLiteral("Pontos Keldara sem atributos de GeoReferencimento");

// Creates the vertex point: the escaped name registered as an application, a POINT in model
// space at east and north rounded to 4 decimals, its XDataVertice and colour `cor` (256 by
// layer); the code is marked used in `ocupacao` when given.
EntidadeCad CriaPontoVertice(const DocumentoCad& doc, const tPto& pto, int cor = 256, tVertExist* ocupacao = nullptr);

// The vertex point at (este, norte): the last POINT exactly there, else the last one strictly
// within 0.001 in both axes, in selection order. A fresh record every call: `Nome` empty when
// there is none. Damaged data (none, or an altitude that is not a number) give the name alone
// with `SemAtributos`; values from the origin on that begin "$ROT" are blanked. `SemAtributos`
// also when the data end before the datum or a sigma is empty. Uses the working selection set.
tPto LePontoVertice(const tAcadParams& params, double este, double norte);

// Every POINT of the drawing, in selection order, each read as LePontoVertice reads its own
// position, under "Selecionando N pontos..." (set "SEL_TODOS_PONTOS", deleted at the end).
// Reads the whole drawing in one call to the CAD. Empty when the CAD does not answer.
tPontos LePontosDesenho(const LigacaoCad& cad, ProgressoCad* progresso = nullptr);

// Rewrites the data of `novo.Gnss->Entidade` for a vertex whose name or data changed: both
// applications' records removed, the full XDataVertice of `novo` (through
// MarcaPontosSemAtributos) written; in `ocupacao` when given, the old code marked free, then the
// new one used.
void AtualizaPontoVertice(
    const DocumentoCad& doc, const tPto& antigo, const tPto& novo, tVertExist* ocupacao = nullptr);

// A point of another program (a field from the origin to the central meridian begins "$ROT"):
// its origin becomes kOrigemSemAtributos and the other attributes but the origin point are
// cleared. Otherwise the point unchanged.
tPto MarcaPontosSemAtributos(tPto pto);

// ---- the pieces of the reading, without the CAD

// The point record from its extended data (the first record; every record given is fine):
// `Entidade`, `Este` and `Norte` as given.
tPto PontoDeXData(const GruposCad& xdata, const QString& entidade, double este, double norte);

// One POINT as the CAD holds it.
struct PosicaoPonto {
    double x = 0, y = 0, z = 0;
};
// The index of the point LePontoVertice takes at (este, norte) among `candidatos` (in selection
// order): the last exactly there (z 0), else the last strictly within 0.001 in each axis below
// elevation 100000; -1 for none.
qsizetype EscolhePontoVertice(const QList<PosicaoPonto>& candidatos, double este, double norte);
