#pragma once
// DOCX reader: the main part's body into a text document; everything else of the package is kept
// as read (PacoteDocx) and every paragraph, run, table, row and cell keeps its XML properties.
#include "platform/richtext/configuracao_pagina.h"
#include "platform/richtext/documento_texto.h"
#include "platform/richtext/pacote_docx.h"

#include <QByteArray>
#include <memory>
#include <optional>

struct DocxLido {
    std::unique_ptr<DocumentoTexto> documento;
    PacoteDocx pacote;
    std::optional<ConfiguracaoPagina> pagina; // from the last section's pgSz / pgMar
};

// Raises ErroArquivo naming `arquivo` and the part when the package or its XML is unreadable.
DocxLido LeDocx(const QByteArray& bytes, const QString& arquivo);

// A header or footer part as a text document for printing; page-number fields read as the marks
// "\1PAGE\1" and "\1NUMPAGES\1". Null when the part is missing.
std::unique_ptr<DocumentoTexto> LeParteTexto(const PacoteDocx& pacote, const QString& parte);
