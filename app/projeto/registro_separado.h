#pragma once
// Record lines of the project file's area and owner sections: a tag, then each field preceded by
// SEP, then a closing SEP. A line break inside a field is written as 0x03 and read back as CR LF;
// lines of older files broken inside a field continue the record on the next lines.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// Appends SEP and the field as written in a record line.
void AcrescentaCampoSeparado(QString& linha, const QString& campo);

// Joins the record that starts at linhas[i] with its continuation lines (lines that are neither
// tagged nor begin with `prefixo`) into `registro`; returns the index of the line after it.
int LeRegistroSeparado(const QStringList& linhas, int i, const QString& prefixo, QString& registro);

// The elements between SEPs (element 0 the tag); the text after the last SEP is dropped. 0x03
// inside an element becomes CR LF.
QStringList ElementosSeparados(const QString& registro);
// The same as views into the record, for the long vertex records; CampoSeparado decodes one.
using VistasSeparadas = QVarLengthArray<QStringView, 40>;
void ElementosSeparados(QStringView registro, VistasSeparadas& elementos);
QString CampoSeparado(QStringView elemento);

// An element that must be an integer (an index or a count); raises ErroArquivo without a file
// name, naming the 1-based line.
int InteiroDoRegistro(const QStringList& elementos, int elemento, int linha, const QString& oQue);
