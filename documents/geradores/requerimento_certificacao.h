#pragma once
// The certification request: the owners, through the accredited professional, ask the agency's
// regional office to certify the property.
#include "documents/geradores/gerador_documento.h"

#include "projeto/modelo_projeto.h"

QString ArquivoRequerimentoCertificacao(const OpcoesDocumentos& opcoes);
GeradorDocumento GeraRequerimentoCertificacao(const ModeloProjeto& projeto, const OpcoesDocumentos& opcoes);
