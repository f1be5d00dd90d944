#pragma once
// Where the entities of the drawings live: slots in large blocks, each taken from the system at
// once and, where the system offers them, backed by huge pages, so that reading a drawing of a
// hundred thousand points costs a few dozen page faults instead of one per page. A slot given
// back is reused by the next entity; the blocks stay for the drawings read later.
#include "prancheta/engine/entidade.h"

#include <memory>

// Destroys an entity and gives its slot back.
struct DevolveEntidade {
    void operator()(Entidade* e) const;
};
using PonteiroEntidade = std::unique_ptr<Entidade, DevolveEntidade>;

// The entity `e` in a slot of its own (thread-safe).
PonteiroEntidade NovaEntidade(Entidade&& e);
