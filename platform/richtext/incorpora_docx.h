#pragma once
// Brings what a DOCX read for insertion needs into the package of the document that receives it:
// its styles missing there, its numbering with list ids renumbered (the inserted paragraphs are
// changed to match) and its root namespace declarations. Pictures and other relationships are
// matched by content when the document is written.
#include "platform/richtext/docx_leitor.h"

void IncorporaDocx(PacoteDocx& destino, DocxLido& origem);
