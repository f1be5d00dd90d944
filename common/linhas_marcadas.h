#pragma once
// The tagged-line text format of the project, settings and table files: each line is a tag
// "#dddd# " and a value; a grid travels as a section (a count line, then one line per row whose
// cells are each preceded by SEP 0x02, with a closing SEP).
#include "common/grade_texto.h"
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

inline constexpr QChar SEP = QChar(0x02);

// "#0150# " for 150.
QString Marca(int numero);
// Tag and value as one line.
QString LinhaMarcada(int numero, const QString& valor);
// The value of a tagged line: from the 8th character on, without the blanks (U+0020) around it.
QString ValorDaLinha(const QString& linha);
// Whether the line begins with a tag "#dddd#".
bool EhLinhaMarcada(const QString& linha);

// Multi-line values of tags: encode turns LF into 0x02 and CR into 0x03, decode the reverse.
QString CodificaQuebras(const QString& texto, bool codifica);

// Appends SEP and a cell to a row line: a line break (CR LF, LF or CR) is written as 0x03; 0x02
// and 0x03 in the text are dropped.
void AcrescentaCelula(QString& linha, QStringView celula);
void AcrescentaCelula(QString& linha, QLatin1StringView celula);
// A cell as read from a row line: 0x03 becomes CR LF.
QString CelulaDaLinha(QStringView celula);
// The record that starts at linhas[i]: the line and the lines of old files that continue it (lines
// that begin neither with the section prefix nor with a tag), joined by CR LF. Returns the index
// after the record.
int LeRegistroSecao(const QStringList& linhas, int i, const QString& prefixo, QString& registro);

// Appends the section lines of `grade` under the section tag `marca` ("#0150# ") to `linhas`.
// A line break inside a cell is written as 0x03; 0x02 and 0x03 in a cell are dropped. A row whose
// column 0 is not empty is written with its own row number there, so what is read back is placed
// where it stood.
void GravaSecaoGrade(const GradeTexto& grade, const QString& marca, QStringList& linhas);
// Reads the section whose count line is linhas[h] into `grade` (its column count stays) and
// returns the index of the first line after the section. Raises ErroArquivo (no file name,
// 1-based line) on a count or row number that is not a positive integer. Column 0 of a row placed
// holds its number as plain decimal text.
int LeSecaoGrade(GradeTexto& grade, int h, const QStringList& linhas);
// The same over lines decoded one at a time (a table file read whole).
class LinhasBytes;
int LeSecaoGradeDeBytes(GradeTexto& grade, int h, const LinhasBytes& linhas);
// The same over a file read forward (a table file).
class LinhasArquivo;
int LeSecaoGradeDoArquivo(GradeTexto& grade, int h, const LinhasArquivo& linhas);
int LeRegistroSecao(const LinhasBytes& linhas, int i, const QString& prefixo, QString& registro);
