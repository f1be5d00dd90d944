#pragma once
// The values that many points of one report repeat (solution, method, sigmas, base names): each
// distinct value, as the file writes it, is made into its field once, and the points share that
// field instead of a copy each. Looked up by the value as written, so a repeat is found without
// making its field again.
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// `Unidade`: char for the UTF-8 of a parsed file, char16_t for a text.
template<typename Unidade> class ValoresRepetidos
{
public:
    using Escrito = std::basic_string_view<Unidade>;

    // The field of `escrito`, made by `faz()` when the table does not hold it yet; once the table
    // holds its limit of distinct values (a field that hardly repeats), the rest are not kept.
    template<typename Faz> QString campo(Escrito escrito, Faz&& faz)
    {
        const auto i = m_campos.find(escrito);
        if (i != m_campos.end())
            return i->second;
        QString c = faz();
        if (m_campos.size() < Limite)
            m_campos.emplace(escrito, c);
        return c;
    }

private:
    static constexpr std::size_t Limite = 1 << 16;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(Escrito s) const { return std::hash<Escrito> {}(s); }
    };
    std::unordered_map<std::basic_string<Unidade>, QString, Hash, std::equal_to<>> m_campos;
};
