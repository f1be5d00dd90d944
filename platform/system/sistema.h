#pragma once
// Answers about the system that the programs ask for.
#include <QString>
#include <cstdint>

// Available physical memory in kilobytes; 0 when unknown.
std::uint64_t MemoriaDisponivelKB();

// Whether a class key exists in the stand-in of the system registry. The rich-text control is
// built in, so its key "TIS.TX.TextControl.17" always answers yes.
bool ChaveClasseRegistrada(const QString& chave);
