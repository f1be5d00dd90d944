#include "common/grade_texto.h"

#include <algorithm>

namespace
{
const QString kVazio;

std::uint64_t chaveCor(int linha, int coluna)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(linha)) << 32) | static_cast<std::uint32_t>(coluna);
}
} // namespace

GradeTexto::GradeTexto(int colunas, int linhas)
    : m_colunas(std::max(colunas, 1))
    , m_linhas(std::max(linhas, 1))
    , m_celulas(static_cast<std::size_t>(m_colunas) * static_cast<std::size_t>(m_linhas))
    , m_larguras(static_cast<std::size_t>(m_colunas), 64)
{
}

std::size_t GradeTexto::indice(int linha, int coluna) const
{
    return static_cast<std::size_t>(linha) * static_cast<std::size_t>(m_colunas) + static_cast<std::size_t>(coluna);
}

void GradeTexto::defineLinhas(int linhas)
{
    linhas = std::max(linhas, 1);
    m_celulas.resize(static_cast<std::size_t>(linhas) * static_cast<std::size_t>(m_colunas));
    if (linhas < m_linhas)
        std::erase_if(m_cores, [linhas](const auto& c) { return static_cast<int>(c.first >> 32) >= linhas; });
    m_linhas = linhas;
}

void GradeTexto::reservaLinhas(int linhas)
{
    m_celulas.reserve(static_cast<std::size_t>(std::max(linhas, 1)) * static_cast<std::size_t>(m_colunas));
}

void GradeTexto::defineColunas(int colunas)
{
    colunas = std::max(colunas, 1);
    if (colunas == m_colunas)
        return;
    std::vector<QString> novas(static_cast<std::size_t>(colunas) * static_cast<std::size_t>(m_linhas));
    const int comuns = std::min(colunas, m_colunas);
    for (int l = 0; l < m_linhas; ++l)
        for (int c = 0; c < comuns; ++c)
            novas[static_cast<std::size_t>(l) * static_cast<std::size_t>(colunas) + static_cast<std::size_t>(c)]
                = std::move(m_celulas[indice(l, c)]);
    m_celulas = std::move(novas);
    m_larguras.resize(static_cast<std::size_t>(colunas), 64);
    if (colunas < m_colunas)
        std::erase_if(m_cores, [colunas](const auto& c) { return static_cast<int>(c.first & 0xFFFFFFFFu) >= colunas; });
    m_colunas = colunas;
}

const QString& GradeTexto::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas || coluna < 0 || coluna >= m_colunas)
        return kVazio;
    return m_celulas[indice(linha, coluna)];
}

void GradeTexto::defineTexto(int linha, int coluna, const QString& texto)
{
    if (linha < 0 || coluna < 0 || coluna >= m_colunas)
        return;
    if (linha >= m_linhas)
        defineLinhas(linha + 1);
    m_celulas[indice(linha, coluna)] = texto;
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
    for (int c = 1; c < colunas(); ++c)
        if (!texto(linha, c).isEmpty())
            return false;
    return true;
}

void GradeTexto::defineLinha(int linha, const QStringList& textos)
{
    for (int c = 0; c < m_colunas; ++c)
        defineTexto(linha, c, c < textos.size() ? textos[c] : QString());
}

bool GradeTexto::removeLinha(int linha)
{
    if (linha < 1 || linha >= m_linhas || m_linhas <= 2)
        return false;
    const auto inicio = m_celulas.begin() + static_cast<std::ptrdiff_t>(indice(linha, 0));
    m_celulas.erase(inicio, inicio + m_colunas);
    std::unordered_map<std::uint64_t, std::uint32_t> cores;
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
    linha = std::clamp(linha, 1, m_linhas);
    m_celulas.insert(m_celulas.begin() + static_cast<std::ptrdiff_t>(indice(linha, 0)),
        static_cast<std::size_t>(m_colunas), QString());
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
    for (std::size_t i = static_cast<std::size_t>(m_colunas); i < m_celulas.size(); ++i)
        m_celulas[i].clear();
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
    return m_colunas == outra.m_colunas && m_linhas == outra.m_linhas && m_celulas == outra.m_celulas;
}

void OcultaColunasVazias(GradeTexto& grade)
{
    for (int c = 0; c < grade.colunas(); ++c)
        if (grade.texto(0, c).isEmpty())
            grade.defineLarguraColuna(c, -1);
}
