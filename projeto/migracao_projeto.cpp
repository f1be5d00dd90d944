#include "projeto/migracao_projeto.h"

#include "common/texto.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "registros/itens_pessoa.h"
#include "registros/pessoas.h"

#include <array>

namespace
{

// Columns 1..21 of the owners' grid <- scalar tag; the three lists become their item indexes.
constexpr std::array<int, 21> kMarcasProprietario = {
    20,
    21,
    22,
    23,
    24,
    25,
    26,
    28,
    29,
    30,
    27,
    31,
    32,
    34,
    35,
    36,
    37,
    38,
    39,
    40,
    33,
};

// Owner position <- neighbours grid column.
struct OrigemDono {
    int posicao;
    int coluna;
};
constexpr std::array<OrigemDono, 15> kOrigensDono = {{
    {2, 9},
    {4, 10},
    {3, 11},
    {5, 12},
    {6, 13},
    {7, 14},
    {8, 15},
    {9, 16},
    {10, 21},
    {11, 22},
    {12, 23},
    {13, 24},
    {14, 26},
    {15, 27},
    {16, 28},
}};
// Neighbour columns emptied after the move (column 9 unless it marks a non-property).
constexpr std::array<int, 14> kColunasEsvaziadas = {10, 12, 13, 14, 15, 16, 21, 22, 23, 24, 26, 27, 28, 9};

QString celulaProprietario(const ModeloProjeto& m, int marca)
{
    const QString& v = m.valor(marca);
    switch (marca) {
    case 20:
        return QString::number(IndiceTipoPessoa(v));
    case 27:
        return QString::number(IndiceEstadoCivil(v));
    case 33:
        return QString::number(IndiceUF(v));
    default:
        return RetiraControles(v); // a grid cell holds no separator or line break
    }
}

} // namespace

void MigraProprietario(ModeloProjeto& modelo)
{
    GradeTexto& donos = modelo.grade(kSecaoProprietarios);
    donos.defineLinhas(2);
    donos.limpaDados();
    modelo.defineGradePresente(kSecaoProprietarios, true); // it replaces the owners the form shows
    if (modelo.valor(kMarcaNomeProprietario).isEmpty())
        return; // no owner: the register stays with its empty row
    donos.defineTexto(1, ColunaPessoa::Seq, QStringLiteral("1"));
    for (int c = 1; c <= 21; ++c)
        donos.defineTexto(1, c, celulaProprietario(modelo, kMarcasProprietario[static_cast<std::size_t>(c - 1)]));
}

void MigraProprietariosConfrontantes(ModeloProjeto& modelo)
{
    GradeTexto& confrontantes = modelo.grade(kSecaoConfrontantes);
    tNomePropConfrontantes todos;
    todos.reserve(confrontantes.linhas() - 1);
    for (int r = 1; r < confrontantes.linhas(); ++r) {
        tNomePropConfront dono;
        for (const OrigemDono& o : kOrigensDono)
            CampoPropConfront(dono, o.posicao) = confrontantes.texto(r, o.coluna);
        todos.append(tNomePropConfrontante {{dono}});
        for (int c : kColunasEsvaziadas)
            if (c != 9 || confrontantes.texto(r, ColunaConfrontante::NaoConfronta) != u'3')
                confrontantes.defineTexto(r, c, QString());
    }
    modelo.ProprietariosConfrontantes = std::move(todos);
}
