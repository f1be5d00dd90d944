#pragma once
// Mutation of a zip package (.xlsx, .docx): mostly one member's XML, zipped again, so that the
// mutations reach the XML readers rather than stop at the zip's checks.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

// `preferido` names the members mutated three times in four (the last one listed wins); `nome` is
// the package's name in messages.
std::size_t MutaMembroZip(std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente,
    const QString& nome, const std::function<bool(const QString&)>& preferido);
