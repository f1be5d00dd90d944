#pragma once
// The certification request: the owners, through the accredited professional, ask the agency's
// regional office to certify the property.
#include "documents/geradores/gerador_documento.h"

#include "projeto/modelo_projeto.h"

QString ArquivoRequerimentoCertificacao(const OpcoesDocumentos& opcoes);
GeradorDocumento GeraRequerimentoCertificacao(const ModeloProjeto& projeto, const OpcoesDocumentos& opcoes);

// A masked field's text as its edit shows it: the mask's literals among blanks when empty
// ("  .   -   " for the CEP).
QString TextoMascarado(const QString& texto, const char* mascara);
