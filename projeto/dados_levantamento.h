#pragma once
// The survey data of a project: the equipment and reference stations used (grids of two and four
// columns, column 0 the row number) chosen from the shared tables, precise point positioning
// standing in for the stations, and the stations' reports copied into the delivery folder.
#include "common/grade_texto.h"

#include <QString>
#include <QStringList>

// Columns of the project's grids of equipment used and of stations used.
namespace ColunaLevantamento
{
inline constexpr int Seq = 0;
inline constexpr int Identificacao = 1;
inline constexpr int Codigo = 2; // stations: identifier again ("PPP" for precise point positioning)
inline constexpr int Municipio = 3; // stations: town, or the method's name for "PPP"
} // namespace ColunaLevantamento

// Columns of the shared tables read here.
inline constexpr int kColunaIdentEquipamento = 1; // equipment table
inline constexpr int kColunaIdentEstacao = 2; // station table: identifier
inline constexpr int kColunaCodigoEstacao = 3; // international code
inline constexpr int kColunaMunicipioEstacao = 4;
inline constexpr int kColunaUfEstacao = 5;
inline constexpr int kColunaLatitudeEstacao = 6;
inline constexpr int kColunaLongitudeEstacao = 7;
inline constexpr int kColunaAltitudeEstacao = 8;
inline constexpr int kColunaPreferencialEstacao = 15; // "1": offered first
inline constexpr int kColunaRelatorioEstacao = 16; // the report file

// A row of 52 hyphens: a list item that chooses nothing.
const QString& SeparadorLista();
// "PPP - Posicionamento por Ponto Preciso".
const QString& ItemPpp();
// The heading of column 3 of the stations-used grid: "Método" while precise point positioning is
// listed, else "Município".
QString CabecalhoColuna3Estacoes(const GradeTexto& estacoesUsadas);

// The identifications of the equipment table, in table order.
QStringList ItensEquipamentos(const GradeTexto& tabelaEquipamentos);
// Lists an equipment in the first row without a number, or in a new last row; an
// identification already listed (or empty) changes nothing. True when it was listed.
bool AdicionaEquipamento(GradeTexto& equipamentos, const QString& identificacao);

// The station list: with no station listed, a separator, the PPP item and a separator; otherwise
// one separator. Then the preferred stations followed by a separator (when there is one), then the
// others, each as identifier + " - " + code + " - " + municipality + "-" + state.
QStringList ItensEstacoes(const GradeTexto& estacoesUsadas, const GradeTexto& tabelaEstacoes);
// The identifier an item names: its text before the first '-', without the blank before it.
// Empty for a separator.
QString IdentificadorDoItem(const QString& item);
// Lists the station an item names (or the PPP row "1", "PPP", "PPP", "Posicionamento por Ponto
// Preciso" into an empty row 1). A separator, an identifier already listed or one the table lacks
// change nothing. True when a row was filled.
bool AdicionaEstacao(GradeTexto& estacoesUsadas, const GradeTexto& tabelaEstacoes, const QString& item);

// "Apagar" of both grids: row `topo` (the top of the selection) is emptied when it is row 1 and
// removed while the grid has more than one data row; the rows that name something are numbered
// again.
void ApagaLinhaLevantamento(GradeTexto& grade, int topo);

// One report to copy: the station's file and its place in the target folder.
struct RelatorioEstacao {
    QString origem;
    QString destino;
};
// For each station-table row (in table order) whose identifier is listed, its report file
// (resolved as stored) into `pastaDestino` under its own file name.
QList<RelatorioEstacao> RelatoriosEstacoes(
    const GradeTexto& estacoesUsadas, const GradeTexto& tabelaEstacoes, const QString& pastaDestino);
// Copies the reports whose file exists and whose target does not (an existing file is never
// overwritten), creating the folder; returns how many were copied. Raises ErroArquivo naming the
// file that cannot be read or written.
int CopiaRelatoriosEstacoes(const QList<RelatorioEstacao>& relatorios);
// The count + " arquivos copiados com sucesso.".
QString MensagemRelatoriosCopiados(int copiados);
