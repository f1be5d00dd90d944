#pragma once
// Table files (".tbp"): one grid section "#0150# " and the end line "#0160# ".
#include "common/grade_texto.h"
#include <QString>

// Column 0 of every register grid and table file: the row number, empty on an empty row.
inline constexpr int kColunaSeq = 0;
// Column 1: a data row with nothing there is an empty row.
inline constexpr int kColunaPrimeiroDado = 1;

// Drops the data rows whose columns 0 and 1 are both empty and those that hold nothing but a row
// number (one data row always stays), numbers the others by where they stand, then rewrites the
// file whole and atomically. Raises ErroArquivo on failure; the old file stays.
void SalvaTabela(GradeTexto& grade, const QString& caminho);
// Fills the grid from the file. Raises ErroArquivo naming the file and the line.
void CarregaTabela(GradeTexto& grade, const QString& caminho);
