/*
 * Stores a grid of texts as one packed block per row, plus column widths and cell colours keyed by
 * row and column. Every change to a row rebuilds its whole block through montaBloco, fed by a
 * callable that gives each cell's text; Linha::com reuses the old row's cells for all but one
 * column. When rows or columns shrink, or rows are removed or inserted, the colour keys are
 * dropped or renumbered so they stay on the same cells. Row 0, the heading, is never removed,
 * emptied by limpaDados or pushed down by insereLinha.
 */
#include "common/grade_texto.h"

#include <algorithm>
#include <cstring>

namespace
{

std::uint64_t chaveCor(int linha, int coluna)
{
    // Row in the high 32 bits, column in the low: row 2, column 3 gives 0x0000000200000003. The
    // cast through uint32_t keeps a negative column from sign-extending into the row bits.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(linha)) << 32) | static_cast<std::uint32_t>(coluna);
}

// A row block is char16_t units: the cell count and each cell's end as 32-bit numbers (two units
// each), then the characters.
constexpr std::size_t kUnidadesNumero = sizeof(std::uint32_t) / sizeof(char16_t);

std::uint32_t leNumero(const char16_t* p)
{
    std::uint32_t n;
    // memcpy reads the number across two char16_t units without needing 4-byte alignment or
    // breaking the aliasing rules.
    std::memcpy(&n, p, sizeof n);
    return n;
}

void gravaNumero(char16_t* p, std::uint32_t n)
{
    std::memcpy(p, &n, sizeof n);
}

// The block of the cells celula(0) .. celula(n - 1), without the empty cells at the end; null
// when every cell is empty.
template<typename Celula> std::unique_ptr<char16_t[]> montaBloco(int n, Celula celula)
{
    // Trailing empty cells are dropped, so a row's stored count may be below the grid's columns;
    // celula answers empty past it.
    while (n > 0 && celula(n - 1).isEmpty())
        --n;
    if (n <= 0)
        return nullptr;
    std::size_t total = 0;
    // celula is called twice per cell, once for the sizes and once for the copy, so it must give
    // the same text both times.
    for (int c = 0; c < n; ++c)
        total += static_cast<std::size_t>(celula(c).size());
    // For cells "ab", "", "c": n = 3, the header is 8 units (count 3, then ends 2, 2, 3) and the
    // text is "abc", 11 units in all. Every unit is written, so no part of the uninitialised
    // allocation is left unset.
    const std::size_t cabeca = (static_cast<std::size_t>(n) + 1) * kUnidadesNumero;
    auto bloco = std::make_unique_for_overwrite<char16_t[]>(cabeca + total);
    gravaNumero(bloco.get(), static_cast<std::uint32_t>(n));
    char16_t* const texto = bloco.get() + cabeca;
    std::uint32_t fim = 0;
    for (int c = 0; c < n; ++c) {
        const QStringView t = celula(c);
        std::copy_n(t.utf16(), t.size(), texto + fim);
        fim += static_cast<std::uint32_t>(t.size());
        gravaNumero(bloco.get() + (static_cast<std::size_t>(c) + 1) * kUnidadesNumero, fim);
    }
    return bloco;
}

} // namespace

std::size_t GradeTexto::Linha::unidades() const
{
    const auto n = static_cast<std::size_t>(quantidade());
    // The count is followed by the ends, and the last end is the text length. This needs a block;
    // the copy constructor checks for one first.
    return (n + 1) * kUnidadesNumero + leNumero(m_bloco.get() + n * kUnidadesNumero);
}

GradeTexto::Linha::Linha(const Linha& outra)
{
    if (!outra.m_bloco)
        return;
    const std::size_t n = outra.unidades();
    m_bloco = std::make_unique_for_overwrite<char16_t[]>(n);
    std::copy_n(outra.m_bloco.get(), n, m_bloco.get());
}

GradeTexto::Linha& GradeTexto::Linha::operator=(const Linha& outra)
{
    // Copies into a temporary, then move-assigns it, so the old block is freed only once the copy
    // exists.
    if (this != &outra)
        *this = Linha(outra);
    return *this;
}

int GradeTexto::Linha::quantidade() const
{
    return m_bloco ? static_cast<int>(leNumero(m_bloco.get())) : 0;
}

QStringView GradeTexto::Linha::celula(int coluna) const
{
    const int n = quantidade();
    if (coluna < 0 || coluna >= n)
        return {};
    const char16_t* const numeros = m_bloco.get() + kUnidadesNumero;
    // Each cell starts where the previous one ended; cell 0 starts at the beginning of the text.
    const std::uint32_t inicio = coluna == 0 ? 0 : leNumero(numeros + (coluna - 1) * kUnidadesNumero);
    const std::uint32_t fim = leNumero(numeros + coluna * kUnidadesNumero);
    return QStringView(m_bloco.get() + (n + 1) * kUnidadesNumero + inicio, fim - inicio);
}

GradeTexto::Linha GradeTexto::Linha::com(int coluna, QStringView texto, int limite) const
{
    // With coluna -1 the count is just min(quantidade(), limite), a plain cut used by
    // defineColunas. Example: a row of two cells with com(4, "x", 6) keeps them, adds empty cells
    // 2 and 3 and puts "x" in cell 4.
    return Linha(montaBloco(
        std::min(std::max(quantidade(), coluna + 1), limite), [&](int c) { return c == coluna ? texto : celula(c); }));
}

// At least one column and one row; every column starts 64 wide.
GradeTexto::GradeTexto(int colunas, int linhas)
    : m_colunas(std::max(colunas, 1))
    , m_linhas(std::max(linhas, 1))
    , m_celulas(static_cast<std::size_t>(m_linhas))
    , m_larguras(static_cast<std::size_t>(m_colunas), 64)
{
}

void GradeTexto::defineLinhas(int linhas)
{
    linhas = std::max(linhas, 1);
    m_celulas.resize(static_cast<std::size_t>(linhas));
    // Colours of the rows cut off are dropped, so growing the grid again does not bring them back.
    if (linhas < m_linhas)
        std::erase_if(m_cores, [linhas](const auto& c) { return static_cast<int>(c.first >> 32) >= linhas; });
    m_linhas = linhas;
}

void GradeTexto::reservaLinhas(int linhas)
{
    m_celulas.reserve(static_cast<std::size_t>(std::max(linhas, 1)));
}

void GradeTexto::defineColunas(int colunas)
{
    colunas = std::max(colunas, 1);
    if (colunas == m_colunas)
        return;
    // Only rows holding cells past the new count are rebuilt; shorter rows already fit.
    if (colunas < m_colunas)
        for (Linha& l : m_celulas)
            if (l.quantidade() > colunas)
                l = l.com(-1, {}, colunas);
    m_larguras.resize(static_cast<std::size_t>(colunas), 64);
    if (colunas < m_colunas)
        std::erase_if(m_cores, [colunas](const auto& c) { return static_cast<int>(c.first & 0xFFFFFFFFu) >= colunas; });
    m_colunas = colunas;
}

QStringView GradeTexto::celula(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas || coluna < 0 || coluna >= m_colunas)
        return {};
    return m_celulas[static_cast<std::size_t>(linha)].celula(coluna);
}

QString GradeTexto::texto(int linha, int coluna) const
{
    return celula(linha, coluna).toString();
}

void GradeTexto::defineTexto(int linha, int coluna, const QString& texto)
{
    // Columns never grow here: a column past the grid is ignored, while a row past it extends the
    // grid.
    if (linha < 0 || coluna < 0 || coluna >= m_colunas)
        return;
    if (linha >= m_linhas)
        defineLinhas(linha + 1);
    Linha& l = m_celulas[static_cast<std::size_t>(linha)];
    l = l.com(coluna, texto, m_colunas);
}

QStringList GradeTexto::linha(int linha) const
{
    QStringList r;
    r.reserve(m_colunas);
    for (int c = 0; c < m_colunas; ++c)
        r.append(texto(linha, c));
    return r;
}

bool GradeTexto::soNumero(int linha) const
{
    // Starts at 1 because column 0 holds the row number.
    for (int c = 1; c < colunas(); ++c)
        if (!celula(linha, c).isEmpty())
            return false;
    return true;
}

void GradeTexto::defineLinha(int linha, const QStringList& textos)
{
    if (linha < 0)
        return;
    if (linha >= m_linhas)
        defineLinhas(linha + 1);
    m_celulas[static_cast<std::size_t>(linha)] = Linha(
        montaBloco(m_colunas, [&](int c) { return c < textos.size() ? QStringView(textos[c]) : QStringView(); }));
}

void GradeTexto::defineLinha(int linha, QStringView textos, std::span<const std::uint32_t> fins)
{
    if (linha < 0)
        return;
    if (linha >= m_linhas)
        defineLinhas(linha + 1);
    // fins must rise and stay within textos, as sliced requires. Ends past the grid's columns are
    // never read.
    m_celulas[static_cast<std::size_t>(linha)]
        = Linha(montaBloco(std::min(m_colunas, static_cast<int>(fins.size())), [&](int c) {
              const std::uint32_t inicio = c == 0 ? 0 : fins[static_cast<std::size_t>(c) - 1];
              return textos.sliced(inicio, fins[static_cast<std::size_t>(c)] - inicio);
          }));
}

bool GradeTexto::removeLinha(int linha)
{
    // Row 0 is the heading. With m_linhas at 2 only one data row is left, and it stays.
    if (linha < 1 || linha >= m_linhas || m_linhas <= 2)
        return false;
    m_celulas.erase(m_celulas.begin() + linha);
    std::unordered_map<std::uint64_t, std::uint32_t> cores;
    // Example, removing row 3: a colour at (5, 2) moves to (4, 2), one on row 3 is dropped, and
    // rows 1 and 2 keep theirs.
    for (const auto& [k, cor] : m_cores) {
        const int l = static_cast<int>(k >> 32);
        const int c = static_cast<int>(k & 0xFFFFFFFFu);
        if (l != linha)
            cores.emplace(chaveCor(l > linha ? l - 1 : l, c), cor);
    }
    m_cores = std::move(cores);
    --m_linhas;
    return true;
}

void GradeTexto::insereLinha(int linha)
{
    // Clamped to 1 .. m_linhas: never above the heading, and m_linhas appends at the end.
    linha = std::clamp(linha, 1, m_linhas);
    m_celulas.insert(m_celulas.begin() + linha, Linha());
    std::unordered_map<std::uint64_t, std::uint32_t> cores;
    for (const auto& [k, cor] : m_cores) {
        const int l = static_cast<int>(k >> 32);
        const int c = static_cast<int>(k & 0xFFFFFFFFu);
        cores.emplace(chaveCor(l >= linha ? l + 1 : l, c), cor);
    }
    m_cores = std::move(cores);
    ++m_linhas;
}

void GradeTexto::limpaDados()
{
    for (std::size_t l = 1; l < m_celulas.size(); ++l)
        m_celulas[l] = Linha();
    // Only row 0's colours survive.
    std::erase_if(m_cores, [](const auto& c) { return (c.first >> 32) != 0; });
}

int GradeTexto::larguraColuna(int coluna) const
{
    if (coluna < 0 || coluna >= m_colunas)
        return 0;
    return m_larguras[static_cast<std::size_t>(coluna)];
}

void GradeTexto::defineLarguraColuna(int coluna, int largura)
{
    if (coluna >= 0 && coluna < m_colunas)
        m_larguras[static_cast<std::size_t>(coluna)] = largura;
}

std::optional<std::uint32_t> GradeTexto::corCelula(int linha, int coluna) const
{
    // A cell outside the grid finds no key: defineCorCelula stores none there, and shrinking drops
    // those already stored.
    const auto it = m_cores.find(chaveCor(linha, coluna));
    if (it == m_cores.end())
        return std::nullopt;
    return it->second;
}

void GradeTexto::defineCorCelula(int linha, int coluna, std::optional<std::uint32_t> cor)
{
    if (linha < 0 || linha >= m_linhas || coluna < 0 || coluna >= m_colunas)
        return;
    if (cor)
        m_cores[chaveCor(linha, coluna)] = *cor;
    else
        m_cores.erase(chaveCor(linha, coluna));
}

bool GradeTexto::operator==(const GradeTexto& outra) const
{
    // Only sizes and texts count; widths and colours are not compared.
    if (m_colunas != outra.m_colunas || m_linhas != outra.m_linhas)
        return false;
    for (int l = 0; l < m_linhas; ++l)
        for (int c = 0; c < m_colunas; ++c)
            if (celula(l, c) != outra.celula(l, c))
                return false;
    return true;
}

void OcultaColunasVazias(GradeTexto& grade)
{
    // Only hides: a column whose heading is not empty keeps whatever width it had.
    for (int c = 0; c < grade.colunas(); ++c)
        if (grade.celula(0, c).isEmpty())
            grade.defineLarguraColuna(c, -1);
}
