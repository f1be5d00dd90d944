#pragma once
// Geometric edits of entities and blocks: move, rotate, block insertion with attributes from
// the attribute definitions, and burst (explode keeping visible attributes as texts).
#include "prancheta/engine/documento.h"

// Moves the entity by the displacement.
void MoveEntidade(Entidade& e, Ponto3 deslocamento);
// Rotates the entity about `base` by `angulo` radians (counter-clockwise).
void GiraEntidade(Entidade& e, Ponto3 base, double angulo);

// A block reference of a defined block at `ponto`, with one attribute for each non-constant
// attribute definition (default value, placed by the same transform). Raises Erro when the
// block does not exist. The entity is returned, not added.
Entidade NovaInsercao(Documento& d, const QString& nomeBloco, Ponto3 ponto, Ponto3 escala, double rotacao);

// Replaces a block reference by its content, transformed, on the reference's layer where the
// content is on layer "0"; visible attributes become texts. Returns the new handles.
QVector<Handle> ExplodeInsercao(Documento& d, Handle insercao);
