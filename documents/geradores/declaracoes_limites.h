#pragma once
// The limits declarations: the joint one of the whole property, with one table row per
// neighbour, and the individual one of a neighbour, with its owners and the vertices of every
// stretch it shares with the property.
#include "documents/geradores/gerador_documento.h"

#include "projeto/modelo_projeto.h"

// "DECLARACAO_DE_RESPEITO_DE_LIMITES.docx" and the neighbour's "DECLARACAO_DE_RESPEITO_DE_LIMITES_"
// + item + "_" + denomination + ".docx" (one safe file name) in the declarations folder.
QString ArquivoDeclaracaoConjunta(const OpcoesDocumentos& opcoes);
QString ArquivoDeclaracaoIndividual(const ModeloProjeto& projeto, int linha, const OpcoesDocumentos& opcoes);

// The identity of a neighbour: rows with equal denomination, owners' text and document number
// are one neighbour registered in several stretches.
QString IdentidadeConfrontante(const GradeTexto& confrontantes, int linha);

GeradorDocumento GeraDeclaracaoLimites(const ModeloProjeto& projeto, const OpcoesDocumentos& opcoes);
// For the neighbour of row `linha` of the register (1-based).
GeradorDocumento GeraDeclaracoesIndividuais(const ModeloProjeto& projeto, int linha, const OpcoesDocumentos& opcoes);
