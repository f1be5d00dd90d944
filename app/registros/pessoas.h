#pragma once
// The persons table as the address book of the owners: finding, adding and listing persons.
#include "common/grade_texto.h"

#include <QString>
#include <array>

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
