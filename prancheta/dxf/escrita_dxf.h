#pragma once
// Writes a document as an R2000 ASCII DXF (AC1015, ANSI_1252).
#include "prancheta/engine/documento.h"

#include <QByteArray>
#include <QString>

QByteArray DxfParaBytes(const Documento& d);
// Through a temporary file renamed over the old one; raises ErroArquivo and leaves the old
// file intact on failure.
void GravaDxf(const Documento& d, const QString& caminho);
