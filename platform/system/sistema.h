#pragma once
// Answers about the system that the programs ask for.
#include <QString>
#include <cstdint>
#include <optional>

// Available physical memory in kilobytes; 0 when unknown.
std::uint64_t MemoriaDisponivelKB();

// Whether a class key exists in the stand-in of the system registry. The rich-text control is
// built in, so its key "TIS.TX.TextControl.17" always answers yes.
bool ChaveClasseRegistrada(const QString& chave);

// Whether the desktop associates a program with the file's type (asked of xdg-mime); nullopt
// when that cannot be told.
std::optional<bool> ProgramaAssociado(const QString& arquivo);
