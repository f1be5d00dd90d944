#pragma once
// Block drawings: a DXF file inserted as a block (its model space becomes the definition).
#include "prancheta/engine/documento.h"

#include <QString>

// The block defined from the drawing file, named after the file (a block of that name already
// in the document is used as it is). A ".dwg" name is taken as the ".dxf" beside it. Layers,
// styles, linetypes and applications the content uses are added when missing. Raises
// ErroArquivo when the file cannot be read.
Bloco& CarregaBlocoDeArquivo(Documento& d, const QString& caminho);
