#pragma once
// The neighbours register (sgConfrontantes): its description, the point runs of its rows along the
// general perimeter, the coverage analysis of the perimeter and the owners of each row kept beside
// the grid (ProprietariosConfrontantes) with their grid sgConfrontanteProps.
#include "areas/registros_area.h"
#include "areas/tabela_area.h"
#include "common/ponto_vertice.h"
#include "projeto/proprietarios_confrontantes.h"
#include "registros/registro.h"

// Columns of sgConfrontantes (30 columns; the ones not named are reserved and stay empty).
namespace ColunaConfrontante
{
inline constexpr int Seq = 0;
inline constexpr int Inicio = 1;
inline constexpr int Fim = 2;
inline constexpr int Denominacao = 3;
inline constexpr int Handle = 4;
inline constexpr int NorteInicio = 5;
inline constexpr int EsteInicio = 6;
inline constexpr int NorteFim = 7;
inline constexpr int EsteFim = 8;
inline constexpr int NaoConfronta = 9; // "3" when the row is no property
inline constexpr int Proprietarios = 11;
inline constexpr int TipoDocumento = 17; // "0" Matrícula, "1" Transcrição, "2" Posse, "-1"
inline constexpr int Matriculas = 18;
inline constexpr int Sncr = 19;
inline constexpr int Cartorio = 20;
inline constexpr int Observacao = 25;
inline constexpr int Ilha = 29; // type and name of an island area of another owner
} // namespace ColunaConfrontante
inline constexpr int kColunasConfrontantes = 30;
inline const QString kNaoConfronta = QStringLiteral("3");
inline const QString kSncrVazio = QStringLiteral("   .   .   .   - ");

// The register: its headings, a row holding a record by column 1 or 29 (an island row has no
// start vertex), and the delete question.
DescricaoRegistro RegistroConfrontantes();
// An empty neighbours grid with its headings.
GradeTexto NovaGradeConfrontantes();

// The vertex codes of the area's rows that are not empty once trimmed, in order.
QStringList ListaVerticesArea(const tArea& area);
// The first row whose code equals the text, −1 if none.
int IndiceVerticePorCodigo(const tArea& area, const QString& codigo);
// The first row whose calculation coordinates differ from north and east (m) by less than
// 0.0001 each, −1 if none.
int IndiceVerticePorCoordenada(const tArea& area, double norte, double este);
// One point per row: its code, east and north from the calculation coordinates.
tPontos VerticesParaPontos(const tLinhasPlanilha& linhas);
// Index into AreasProjeto of the first register row whose type and name (joined by a blank)
// equal the text, −1 if none.
int ProcuraAreaCadastrada(const GradeTexto& cadastroArea, const QString& texto);
// The perimeter's points from index inicio to fim, wrapping when fim < inicio; empty when
// inicio is −1 or fim is −2.
tPontos TrechoPerimetro(const tArea& perimetro, int inicio, int fim);
// The point run of a neighbour row: the island area's closed ring, or its stretch of the general
// perimeter (AreasProjeto element 0).
tPontos PontosConfrontante(
    const GradeTexto& confrontantes, int linha, const tAreas& areas, const GradeTexto& cadastroArea);
// Whether the vertex table's menu offers "Mudar área para Sentido Horário" and "Inverter Sentido
// da Área": not once a neighbour row exists (its first column filled) or the project holds more
// than one area, as both orders would change under them.
bool SentidoAreaAlteravel(const GradeTexto& confrontantes, int numeroAreas);
// Whether the area-register row is an island (column 10 "1") of another owner (column 12 "1").
bool IlhaDeOutroProprietario(const GradeTexto& cadastroArea, int linha);
// Type and name (columns 1 and 2) of every such island, in row order.
QList<QStringList> IlhasDeOutroProprietario(const GradeTexto& cadastroArea);

// The stretch a polyline follows along the perimeter: the perimeter vertex at the first polyline
// vertex that coincides with one, and the one at the last such vertex; −1 where none coincides.
struct TrechoConfrontante {
    int inicio = -1;
    int fim = -1;
};
TrechoConfrontante TrechoDaPolilinha(const tArea& perimetro, const tVerticesPolilinha& polilinha);

// Whether the neighbour rows cover the general perimeter once, and every island area of another
// owner has its row.
struct CoberturaConfrontantes {
    bool completa = false;
    // The row that marked a side already marked (the lowest row of the scan), −1 for none, and
    // the row that had marked it first.
    int linhaSobreposta = -1;
    int linhaSobrepostaOutra = -1;
    QString falta; // " - Falta Ilha" or empty
    bool resultado() const { return completa && falta.isEmpty(); }
};
// Clears the coverage marks (Filtrada) of the perimeter's rows and sets those of the covered
// vertices (the side that begins at a vertex).
CoberturaConfrontantes AnalisaCoberturaConfrontantes(
    const GradeTexto& confrontantes, tArea& perimetro, const GradeTexto& cadastroArea);

// What the label lbConfront_PerimetroCompleto shows and whether the joint limits declaration is
// offered.
struct RotuloCobertura {
    QString texto;
    bool verde = false;
    bool declaracao = false;
};
RotuloCobertura RotuloDaCobertura(const CoberturaConfrontantes& cobertura);
// The refusal of an apply that overlaps: names the row the applied one overlaps.
QString MensagemSobreposicao(const GradeTexto& confrontantes, const CoberturaConfrontantes& c, int linhaAplicada);

// The joint limits declaration and the row's own, in the declarations folder of the property.
struct ArquivosDeclaracao {
    QString conjunta;
    QString individual;
};
ArquivosDeclaracao ArquivosDeclaracaoLimites(const QString& pasta, const GradeTexto& confrontantes, int linha);

// The owners' grid sgConfrontanteProps: 16 columns, the fields at ColunasPropConfront.
inline constexpr int kColunasPropConfront = 16;
DescricaoRegistro RegistroProprietariosConfrontante();
// The grid of one neighbour's owners: one row each (at least one empty row); a row's number only
// when its owner has a name.
void CarregaProprietariosConfrontante(GradeTexto& grade, const tNomePropConfrontante* donos);
// The owners of the grid in row order; a row with no field filled holds no owner.
tNomePropConfronts ProprietariosDaGrade(const GradeTexto& grade);
// Whether an owners' grid row holds no field (empty masks and "-1" lists count as empty).
bool LinhaProprietarioVazia(const GradeTexto& grade, int linha);
// An empty document mask stores as empty.
QString SemMascaraVazia(const QString& texto);
// One element per neighbour row: sized to the grid's data rows.
void AjustaProprietarios(tNomePropConfrontantes& donos, const GradeTexto& confrontantes);
