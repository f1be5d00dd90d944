#pragma once
// Windows-1252 codec of our own: a fixed 256-entry table, independent of ICU and of the locale.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// characters of the same value and back; any other character it cannot hold becomes '?'.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString DeCp1252(const QByteArray& bytes);
QString DeCp1252(const char* dados, qsizetype tamanho);
// The same into `destino`, reusing its room (one buffer for the lines of a file).
void DeCp1252(QByteArrayView bytes, QString& destino);
QByteArray ParaCp1252(const QString& texto);
// Appends the encoding of `texto` to `destino`.
void AcrescentaCp1252(QByteArray& destino, QStringView texto);
// QByteArrayView::isValidUtf8, with the runs of ASCII that fill a report skipped eight bytes at a time.
bool Utf8Valido(QByteArrayView texto);
