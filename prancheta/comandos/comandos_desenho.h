#pragma once
// The commands the user types: LINE, PLINE, ERASE, ZOOM, OPEN, SAVE, SAVEAS that wait for
// inputs, and U/UNDO and the node-snap toggle that act at once.
#include "prancheta/comandos/comando_ativo.h"

#include <memory>

// The waiting command called `nome` (upper case, no prefixes), or null when it is not one of these.
std::unique_ptr<ComandoAtivo> CriaComandoDesenho(
    const QString& nome, Interpretador& i, Documento& d, const Interpretador::Ambiente& a);
// Runs an immediate command; false when `nome` is not one.
bool ComandoImediato(const QString& nome, Interpretador& i, Documento& d, const Interpretador::Ambiente& a);
// OPEN when no drawing is open.
std::unique_ptr<ComandoAtivo> CriaComandoAbrir(Interpretador& i, const Interpretador::Ambiente& a);
