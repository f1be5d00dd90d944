/*
 * Mutates a zip package by unpacking it, mutating one member's bytes with nesting favoured, and
 * zipping it again. In one call out of eight, or when the bytes do not unpack, hold no members, or
 * zip back larger than `maximo`, the package's raw bytes are mutated instead. A generator seeded
 * by `semente` makes every choice, so equal seeds give equal mutations.
 */
#include "fuzz/muta_zip.h"

#include "common/erros.h"
#include "fuzz/alvo_fuzz.h"
#include "platform/richtext/zip_memoria.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace
{
constexpr std::size_t kMaiorMembro = 4 * 1024 * 1024; // a mutated member grows up to this (deflated, far less)
} // namespace

std::size_t MutaMembroZip(std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente,
    const QString& nome, const std::function<bool(const QString&)>& preferido)
{
    std::mt19937 rng(semente);
    if (rng() % 8 != 0) {
        try {
            MembrosZip membros = LeZip(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), nome);
            if (!membros.empty()) {
                std::size_t k = rng() % membros.size();
                if (rng() % 4 != 0)
                    for (std::size_t i = 0; i < membros.size(); ++i)
                        if (preferido(membros[i].first))
                            k = i;
                QByteArray& m = membros[k].second;
                const std::size_t antes = std::size_t(m.size());
                // The member is widened to at least 4 MiB so the mutation has room to grow it,
                // then cut back to the size MutaComRepeticao returns.
                const std::size_t limite = std::max(antes, kMaiorMembro);
                m.resize(qsizetype(limite));
                // XML readers recurse over elements: nesting gets a larger share here
                m.resize(qsizetype(MutaComRepeticao(
                    reinterpret_cast<std::uint8_t*>(m.data()), antes, limite, unsigned(rng()), {.aninhamento = 3})));
                const QByteArray zip = GravaZip(membros);
                // A package that grows past `maximo` is dropped in favour of the raw-byte mutation
                // below.
                if (std::size_t(zip.size()) <= maximo) {
                    std::memcpy(dados, zip.constData(), std::size_t(zip.size()));
                    return std::size_t(zip.size());
                }
            }
        } catch (const Erro&) {
            // not a zip any more: mutate its bytes
        }
    }
    return MutaComRepeticao(dados, tamanho, maximo, unsigned(rng()));
}
