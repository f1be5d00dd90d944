#pragma once
// Entities to and from DXF groups: one reader and one writer per entity kind, walked from a table
// of the kinds, over the groups every kind shares (grupos_entidade_dxf.h).
#include "prancheta/dxf/escritor_dxf.h"
#include "prancheta/engine/entidade.h"
#include "prancheta/engine/grupo_dxf.h"

// The entity of type `tipo` from the groups that follow its group 0 (extended data included).
// Kinds the engine does not model, and modelled kinds in a form it does not hold (a hatch with a
// pattern, a polyline with widths), come back as raw entities.
Entidade EntidadeDeGrupos(const QString& tipo, const GruposDxf& grupos);
// An ATTRIB entity's groups to an attribute.
Atributo AtributoDeGrupos(const GruposDxf& grupos);
// An old-style 2D POLYLINE from its groups, those of its VERTEX records (one list per vertex) and
// of its SEQEND, as a polyline that keeps its form and handles; false when it is a 3D polyline,
// a mesh or has widths, which the engine keeps raw.
bool LePolilinhaAntiga(const GruposDxf& cabeca, const QList<GruposDxf>& vertices, const GruposDxf& fim, Entidade& e);

// Writes the entity (with its attributes and SEQEND for a block reference) owned by `dono`.
// `definicaoImagem` is the IMAGEDEF handle for an image that does not carry one.
void EscreveEntidade(EscritorDxf& w, const Entidade& e, Handle dono, Handle definicaoImagem = 0);
