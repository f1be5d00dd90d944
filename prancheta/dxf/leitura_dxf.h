#pragma once
// Reads an ASCII DXF drawing (any version; UTF-8 from AC1021 on) into a document. What the
// engine does not model is kept as raw groups and written back by GravaDxf.
#include "prancheta/engine/documento.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Raises ErroArquivo naming the file (and the line, for malformed content); a DWG or binary DXF
// file is refused with a message saying so.
std::unique_ptr<Documento> LeDxf(const QString& caminho);
std::unique_ptr<Documento> LeDxfDados(const QByteArray& dados, const QString& arquivo);
