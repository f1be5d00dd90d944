#pragma once
// The reader of the survey office's ".cst" export: points ("P:", "L:", "A:"), their occupations
// ("B:"), photos ("I:"), the job ("J:") and the coordinate system ("S:").
#include "import/assistente_importacao.h"

// The points of the file; each malformed line is one fault (file, line, field, value).
LeituraPontos LeCst(const QString& arquivo);

// LeCst, the wizard of kind "CST - LEICA GEO OFFICE" and the point file: its path, or empty when
// the wizard was cancelled. Raises as ImportaRelatorio does.
QString ConverteCstParaXyz(const QString& arquivo, AssistenteImportacao& assistente, const OpcoesAssistente& opcoes);

// The .cst that the export tool named last in the hand-off file; raises ErroArquivo when the file
// cannot be read, is empty or names no existing file.
QString CstDoOstrim(const QString& arquivoPassagem);
