#pragma once
// The descriptive memorial of one registered area: its owners and documents, then every vertex
// with its coordinates, the neighbours and boundaries met there and the azimuth and distance to
// the next vertex, filled into the memorial template (Brazilian numbers).
#include "documents/geradores/gerador_documento.h"

#include "projeto/modelo_projeto.h"
#include "projeto/verificacao_documento.h"

// The checks of an area's neighbours and boundaries before its memorial or the spreadsheets:
// none located at all (one message, nothing else), then a side without neighbour and a side
// without boundary type (both messages can appear).
QList<FalhaCondicaoDocumento> VerificaDivisasConfrontantes(const tArea& area);
// What stops a description of element `area` of the areas: the whole project's conditions
// (complete confrontation, an area besides the general perimeter), then that area's neighbours
// and boundaries.
QList<FalhaCondicaoDocumento> CondicoesDescricaoArea(const ModeloProjeto& projeto, int area);

// The memorial's file: "MEMORIAL_DESCRITIVO" + the area's suffix (none for the general perimeter)
// + ".docx" in the memorials folder.
QString ArquivoMemorialDescritivo(const tAreas& areas, int area, const OpcoesDocumentos& opcoes);

// "Gerar Memorial Descritivo" for element `area` of the project's areas.
GeradorDocumento GeraMemorial(const ModeloProjeto& projeto, int area, const OpcoesDocumentos& opcoes);
