#pragma once
// The owners of each neighbour row: persons, companies or estates with their documents and
// spouses. Element r − 1 of ProprietariosConfrontantes holds the owners of neighbour row r.
#include <QList>
#include <QString>
#include <array>

// One owner: sixteen texts (grid column of the owners' grid in brackets).
struct tNomePropConfront {
    QString Reservado; // 1: always empty, never stored
    QString TipoPessoa; // 2: "0".."2", "-1" for none [14]
    QString Nome; // 3 [1]
    QString Cnpj; // 4 [15]
    QString Representante; // 5 [2]
    QString EstadoCivil; // 6: "0".."5", "-1" for none [3]
    QString Cpf; // 7 [4]
    QString Rg; // 8 [5]
    QString OrgaoEmissor; // 9 [6]
    QString Conjuge; // 10 [7]
    QString ConjugeCpf; // 11 [8]
    QString ConjugeRg; // 12 [9]
    QString ConjugeOrgaoEmissor; // 13 [10]
    QString RepresentanteCpf; // 14 [11]
    QString RepresentanteRg; // 15 [12]
    QString RepresentanteOrgaoEmissor; // 16 [13]

    bool operator==(const tNomePropConfront&) const = default;
};
using tNomePropConfronts = QList<tNomePropConfront>;

// The owners of one neighbour row.
struct tNomePropConfrontante {
    tNomePropConfronts Proprietarios;

    bool operator==(const tNomePropConfrontante&) const = default;
};
using tNomePropConfrontantes = QList<tNomePropConfrontante>;

// Fields by position 1..16 (index = position − 1).
inline constexpr std::array<QString tNomePropConfront::*, 16> CamposPropConfront = {
    &tNomePropConfront::Reservado,
    &tNomePropConfront::TipoPessoa,
    &tNomePropConfront::Nome,
    &tNomePropConfront::Cnpj,
    &tNomePropConfront::Representante,
    &tNomePropConfront::EstadoCivil,
    &tNomePropConfront::Cpf,
    &tNomePropConfront::Rg,
    &tNomePropConfront::OrgaoEmissor,
    &tNomePropConfront::Conjuge,
    &tNomePropConfront::ConjugeCpf,
    &tNomePropConfront::ConjugeRg,
    &tNomePropConfront::ConjugeOrgaoEmissor,
    &tNomePropConfront::RepresentanteCpf,
    &tNomePropConfront::RepresentanteRg,
    &tNomePropConfront::RepresentanteOrgaoEmissor,
};

// Positions of the 15 stored fields in the order of the project file's owner record.
inline constexpr std::array<int, 15> OrdemCamposPropArquivo = {
    2,
    4,
    3,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
};

// The owners' grid sgConfrontanteProps: 16 columns; column c shows position ColunasPropConfront[c]
// (column 0 is the row number).
inline constexpr std::array<int, 16> ColunasPropConfront = {
    0,
    3,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
    2,
    4,
};

// Columns of sgConfrontanteProps read by name.
namespace ColunaPropConfront
{
inline constexpr int Seq = 0;
inline constexpr int Nome = 1;
inline constexpr int EstadoCivil = 3;
inline constexpr int TipoPessoa = 14;
} // namespace ColunaPropConfront

QString& CampoPropConfront(tNomePropConfront& dono, int posicao);
const QString& CampoPropConfront(const tNomePropConfront& dono, int posicao);
