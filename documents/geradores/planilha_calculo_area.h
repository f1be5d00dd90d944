#pragma once
// The area calculation sheet of one registered area: the property, its document, datum, central
// meridian, perimeter and area, and one line per side (decimal point, no thousands separator).
#include "documents/geradores/gerador_documento.h"

#include "projeto/modelo_projeto.h"

// "PLANILHA_CALCULO_DE_AREA" + the area's suffix + ".docx" in the calculation sheet folder.
QString ArquivoPlanilhaCalculoArea(const tAreas& areas, int area, const OpcoesDocumentos& opcoes);

// "Gerar Planilha de Cálculo de Área" for element `area` of the project's areas. The side lines
// fill the block "{[}" … "{]}" (in paragraphs or across the cells of a table row), or else, in a
// template without it, the table row holding "{$TB}".
GeradorDocumento GeraPlanilhaCalculoArea(const ModeloProjeto& projeto, int area, const OpcoesDocumentos& opcoes);
