#pragma once
// Record lines of the project file's area and owner sections: a tag, then each field preceded by
// SEP, then a closing SEP. A line break inside a field is written as 0x03 and read back as CR LF;
// lines of older files broken inside a field continue the record on the next lines.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include "common/linhas_marcadas.h"

// Fields are written with AcrescentaCelula and records joined with LeRegistroSecao (linhas_marcadas.h).
// The elements between SEPs (element 0 the tag); the text after the last SEP is dropped. 0x03
// inside an element becomes CR LF.
QStringList ElementosSeparados(const QString& registro);
// The same as views into the record, for the long vertex records; CelulaDaLinha decodes one.
using VistasSeparadas = QVarLengthArray<QStringView, 40>;
void ElementosSeparados(QStringView registro, VistasSeparadas& elementos);

// An element that must be an integer (an index or a count); raises ErroArquivo without a file
// name, naming the 1-based line.
int InteiroDoRegistro(const QStringList& elementos, int elemento, int linha, const QString& oQue);
