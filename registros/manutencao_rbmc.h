#pragma once
// Maintenance of the station table kept for whoever fills it (its commands have no visible
// button): a station list read from a tab-separated text, the station reports no station uses,
// tidied cells, and the order by identifier. None of them saves the table file.
#include "common/grade_texto.h"

#include <QString>
#include <QStringList>
#include <functional>

// The station report by convention: "c:\keldara\rbmc\Descritivo_" + identifier + ".pdf".
QString RelatorioEstacaoRbmc(const QString& identificacao);
// The text file the list is read from: "tabela rbmc.txt" in the base folder.
QString ArquivoTextoRbmc();

// One station per line from row 1 on, its fields in column order from column 1, column 0 numbered;
// latitude and longitude lose their first character and take " N"/" S" or " E"/" W" by whether
// it was "-", with "º" as "°"; column 16 is the report of the identifier. The row count grows by
// one per line, less one at the end.
void ImportaTextoRbmc(GradeTexto& estacoes, const QStringList& linhas);
// The file names of the folder listing that no station's report (column 16) names.
QStringList RelatoriosSemEstacao(const GradeTexto& estacoes, const QStringList& arquivosPasta);
// Every cell of every station trimmed; column 16 made the report of column 2.
void ArrumaEstacoesRbmc(GradeTexto& estacoes);
// Sorts the stations by column 2 and renumbers them; returns the file names of the reports
// (column 16) that `existe` does not find.
QStringList OrdenaEstacoesRbmc(GradeTexto& estacoes, const std::function<bool(const QString&)>& existe);
