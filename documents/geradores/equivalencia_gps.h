#pragma once
// The GPS equivalence report: every vertex of the project whose code differs from the name its
// point had in the survey, once (at its first occurrence, general perimeter first), with its
// coordinates. Written into the project's own folder; no prerequisites.
#include "documents/geradores/gerador_documento.h"

#include "projeto/modelo_projeto.h"

QString ArquivoEquivalenciaPontos(const OpcoesDocumentos& opcoes);
GeradorDocumento GeraRelatorioEquivalencia(const ModeloProjeto& projeto, const OpcoesDocumentos& opcoes);
