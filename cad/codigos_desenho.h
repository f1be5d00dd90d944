#pragma once
// The vertex codes already used by a credential code: the occupancy tables rebuilt from the
// register of used codes and from the names of the points of the active drawing.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos/codigos_vertice.h"
#include "common/grade_texto.h"
#include "common/ponto_vertice.h"

#include <QString>

// The status text and gauge of a long CAD reading; the main window shows them.
class ProgressoCad
{
public:
    virtual ~ProgressoCad() = default;
    virtual void IniciaProgresso(int minimo, int maximo, const QString& texto) = 0;
    // One step of the gauge.
    virtual void AvancaProgresso() = 0;
    virtual void TerminaProgresso() = 0;
    // The status text of a step whose count is not known yet ("Selecionando pontos...").
    virtual void MostraStatus(const QString& texto) { Q_UNUSED(texto); }
};

// The name of every POINT of the active drawing, in selection order: the decoded application
// name of its extended data, empty for a point without any. The points are selected into the set
// "SEL_TODOS_PONTOS" (an existing one is replaced; the set is deleted at the end). The gauge runs
// from 0 to the number of points, one step per point, under "Buscando informações de pontos  "
// + count + " ...". Empty when the CAD does not answer; other CAD failures raise.
// The extended data of all the points come in one automation call.
tPontos LeNomesPontos(const LigacaoCad& cad, ProgressoCad* progresso = nullptr);

// Marks used the codes of the drawing's points whose first three characters are the credential
// code and whose characters 4 to 6, in upper case, are "-M-", "-P-", "-O-" or "-V-": the type
// letter as written (so "ABC-m-0001" marks nothing) at the position of characters 7 to 10.
// Nothing is read for an empty credential code, which no name can match.
void MarcaCodigosDesenho(
    const LigacaoCad& cad, tVertExist& ocupacao, const QString& credencial, ProgressoCad* progresso = nullptr);

// Rebuilds the occupancy for the credential code: every table cleared, then the codes of the
// register of used codes (code in column 1, position in column 11) and those of the drawing marked
// used.
void MarcaCodigosUsados(const LigacaoCad& cad, tVertExist& ocupacao, const QString& credencial,
    const GradeTexto& verticesUtilizados, ProgressoCad* progresso = nullptr);
