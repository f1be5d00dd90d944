#pragma once
// The last steps of every survey import: the point file placed in the project drawing by the
// CAD's import routine.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "cad/escala_desenho.h"

#include <QString>

// The command line of the CAD's import routine: (c:impptogps "<file>" "0") and one blank, the
// path escaped for the command language; "1" asks for 3D points. It goes to the active document's
// SendCommand for every CAD version, without a carriage return.
QString ComandoImportaPontos(const QString& arquivoXyz, bool tresD = false);

// Makes the project drawing the active document, sends the import command for the point file
// (when the file exists), redraws the vertex blocks of the drawing for the scale `escala` and
// brings the CAD to the front. False when no CAD answers (the connection has said so);
// raises Erro when the project drawing cannot be made active or the CAD refuses the command
// (the automation error).
bool ImportaPontosNoDesenho(const LigacaoCad& cad, const QString& desenhoProjeto, const QString& arquivoXyz,
    int escala = kSemEscala, ProgressoCad* progresso = nullptr);
