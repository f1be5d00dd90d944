#pragma once
// Text values of DXF files: Windows-1252 up to AC1018 with "\U+XXXX" for other characters,
// UTF-8 from AC1021 on.
#include <QByteArray>
#include <QString>

// Windows-1252 bytes; a character outside the code page is written as \U+XXXX (surrogate pairs
// as \M+ is not used: characters beyond the BMP become '?').
QByteArray CodificaTextoDxf(const QString& texto);
// The same appended to `destino`.
void AcrescentaTextoDxf(QByteArray& destino, QStringView texto);
// Decodes the \U+XXXX escapes of a text read from a Windows-1252 file.
QString DecodificaEscapesDxf(const QString& texto);
// True when the version text ("AC1015") stores text as UTF-8.
bool VersaoUtf8(const QString& acadver);
