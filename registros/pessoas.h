#pragma once
// The persons table as the address book of the owners: finding, adding and listing persons.
#include "common/grade_texto.h"

#include <QString>
#include <array>

// Columns of the persons table sgPessoas and of the owners grids laid out like it.
namespace ColunaPessoa
{
inline constexpr int Seq = 0;
inline constexpr int Tipo = 1; // "0" physical, "1" legal person, "2" estate, "-1" none
inline constexpr int Nome = 2;
inline constexpr int Cpf = 3;
inline constexpr int Cnpj = 4;
inline constexpr int Rg = 5;
inline constexpr int OrgaoEmissor = 6;
inline constexpr int Representante = 7;
inline constexpr int CpfRepresentante = 8;
inline constexpr int RgRepresentante = 9;
inline constexpr int OrgaoEmissorRepresentante = 10;
inline constexpr int EstadoCivil = 11; // "0".."5"; only "1" has a spouse
inline constexpr int Endereco = 12;
inline constexpr int Cidade = 13;
inline constexpr int Cep = 14;
inline constexpr int Telefone = 15;
inline constexpr int Email = 16;
inline constexpr int Conjuge = 17;
inline constexpr int CpfConjuge = 18;
inline constexpr int RgConjuge = 19;
inline constexpr int OrgaoEmissorConjuge = 20;
inline constexpr int Uf = 21;
} // namespace ColunaPessoa
inline constexpr int kColunasPessoas = 22;

// Columns of the person list of the lookup dialog (FiltraPessoas).
namespace ColunaListaPessoas
{
inline constexpr int Seq = 0;
inline constexpr int Nome = 1;
inline constexpr int Documento = 2; // CPF, or CNPJ for a legal person
inline constexpr int Indice = 3; // the persons row
} // namespace ColunaListaPessoas

inline const QString kCpfVazio = QStringLiteral("   .   .   -  ");
inline const QString kCnpjVazio = QStringLiteral("  .   .   /    -  ");
inline const QString kCepVazio = QStringLiteral("  .   -   ");

// Persons column 1..21 <- source column, -1 where the persons column has no source.
using MapaPessoas = std::array<int, 22>;
// Map 0: the property owners' grid has the persons layout.
const MapaPessoas& MapaProprietarios();
// Map 1: the neighbours' owners grid.
const MapaPessoas& MapaProprietariosConfrontante();

// The first persons row whose CPF (type 0 or 2) or CNPJ (type 1) equals the document, or -1.
int ProcuraPessoaDocumento(const GradeTexto& pessoas, const QString& documento, int tipo);
// The first persons row equal to the source row under the map, or -1. An empty CPF or CNPJ source
// cell matches the empty mask and takes it.
int ProcuraPessoaIgual(const GradeTexto& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem);
// Adds the person of an owner row, or updates the person found by equality or by a document that
// has digits (only the mapped columns). A new person goes into the last row when it holds nothing
// but maybe its number, else into a new row. False when the row has no person type (nothing done). The caller
// saves the table.
bool AcrescentaPessoa(GradeTexto& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem);

enum class FiltroPessoas { Nome, CPF, CNPJ };
// The person list of the lookup dialog: "Seq", "Nome da Pessoa", "CPF/CNPJ", "Ind" (the persons row).
GradeTexto FiltraPessoas(const GradeTexto& pessoas, FiltroPessoas filtro, const QString& texto);

// What the person-type rule shows for a type index (-1: none chosen, visibility unchanged).
struct VisibilidadePessoa {
    QString rotuloNome;
    bool cnpj = false;
    bool representante = false;
    QString rotuloRepresentante;
    bool estadoCivil = false;
    bool documentosRepresentante = false;
    bool documentosPessoa = false;
    bool conjugeOculto = false; // the spouse box is hidden (else it follows the civil state)
};
// `paginaProprietarios`: the owners' page names a natural person "Proprietário", not "Pessoa".
VisibilidadePessoa RegraTipoPessoa(int tipo, bool paginaProprietarios);
// The spouse box is shown exactly for civil state item 1.
inline bool MostraConjuge(int estadoCivil)
{
    return estadoCivil == 1;
}
