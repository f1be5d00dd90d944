/*
 * Keeps scalars and grids in vectors indexed by the position the tag tables give each tag. Every
 * accessor translates the tag first, so an unknown tag throws std::out_of_range instead of
 * indexing out of bounds. The presence flags run parallel to the values and to the grids.
 */
#include "projeto/modelo_projeto.h"

#include "projeto/campos_projeto.h"
#include "projeto/dados_levantamento.h"

#include <stdexcept>

namespace
{

// A negative position from PosicaoCampo means the tag is not in the scalar table.
std::size_t posicaoCampo(int marca)
{
    const int p = PosicaoCampo(marca);
    if (p < 0)
        throw std::out_of_range("marca escalar desconhecida: " + std::to_string(marca));
    return static_cast<std::size_t>(p);
}

std::size_t posicaoSecao(int marca)
{
    const int p = PosicaoSecao(marca);
    if (p < 0)
        throw std::out_of_range("seção de grade desconhecida: " + std::to_string(marca));
    return static_cast<std::size_t>(p);
}

} // namespace

ModeloProjeto::ModeloProjeto()
    : Areas(1)
{
    // Values, flags and grids follow the tables' order, so index i of each vector belongs to the
    // same field or section. Nothing counts as present until a reader sets it.
    const auto campos = CamposEscalares();
    m_valores.reserve(campos.size());
    for (const CampoEscalar& c : campos)
        m_valores.push_back(QString::fromUtf8(c.padrao));
    m_presentes.assign(campos.size(), false);
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto())
        m_grades.push_back(NovaGradeSecao(s));
    m_gradesPresentes.assign(m_grades.size(), false);
}

const QString& ModeloProjeto::valor(int marca) const
{
    return m_valores[posicaoCampo(marca)];
}

void ModeloProjeto::defineValor(int marca, const QString& valor)
{
    m_valores[posicaoCampo(marca)] = valor;
}

// Text that is not an integer, empty text included, gives -1. For example, "3" gives 3.
int ModeloProjeto::indice(int marca) const
{
    bool ok = false;
    const int v = valor(marca).toInt(&ok);
    return ok ? v : -1;
}

bool ModeloProjeto::presente(int marca) const
{
    return m_presentes[posicaoCampo(marca)];
}

void ModeloProjeto::definePresente(int marca, bool presente)
{
    m_presentes[posicaoCampo(marca)] = presente;
}

GradeTexto& ModeloProjeto::grade(int secao)
{
    return m_grades[posicaoSecao(secao)];
}

const GradeTexto& ModeloProjeto::grade(int secao) const
{
    return m_grades[posicaoSecao(secao)];
}

bool ModeloProjeto::gradePresente(int secao) const
{
    return m_gradesPresentes[posicaoSecao(secao)];
}

void ModeloProjeto::defineGradePresente(int secao, bool presente)
{
    m_gradesPresentes[posicaoSecao(secao)] = presente;
}

void LimpaProjeto(ModeloProjeto& modelo, const QString& pastaProjetosPadrao)
{
    // The survey grids and the property owners are kept for the next project.
    const ModeloProjeto novo;
    for (const CampoEscalar& c : CamposEscalares())
        modelo.defineValor(c.marca, novo.valor(c.marca));
    modelo.defineValor(kMarcaPastaProjetos, pastaProjetosPadrao);
    // Only these three grids are reset. The other grids and every presence flag keep their state.
    for (int secao : {kSecaoMarcosApoio, kSecaoConfrontantes, kSecaoCadastroArea})
        modelo.grade(secao) = novo.grade(secao);
    modelo.Versao.clear();
    modelo.Areas = tAreas(1);
    modelo.ProprietariosConfrontantes.clear();
}

// Only row 1 is compared, and the match is exact, case included.
bool UsaPpp(const GradeTexto& estacoes)
{
    return estacoes.texto(1, ColunaLevantamento::Identificacao) == QStringLiteral("PPP");
}
