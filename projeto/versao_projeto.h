#pragma once
// File versions "a.b.c.d", compared as integer tuples.
#include <QString>
#include <array>
#include <compare>

struct VersaoPrograma {
    std::array<int, 4> partes {};

    int maior() const { return partes[0]; }
    auto operator<=>(const VersaoPrograma&) const = default;
};

// "3.0.4.72" -> {3, 0, 4, 72}. Raises ErroConversao unless the text is four dot-separated
// non-negative integers.
VersaoPrograma NumeroVersao(const QString& texto);

// The newest version whose files kept one owner in the scalar tags and one owner per neighbour
// inside the neighbours grid.
inline constexpr VersaoPrograma kUltimaVersaoSemProprietarios {{1, 0, 0, 12}};
