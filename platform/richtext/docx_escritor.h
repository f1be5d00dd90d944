#pragma once
// DOCX writer: the text document as the package's main part, the other parts as read.
// A paragraph that is as read is written back as read; a changed one reuses its paragraph and run
// properties; tables reuse their table, row and cell properties. The output keeps the rules that
// let Word and LibreOffice open it without repair: a paragraph in every cell, the body's section
// properties last, unique drawing ids, no characters XML cannot hold.
#include "platform/richtext/configuracao_pagina.h"
#include "platform/richtext/pacote_docx.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

QByteArray GravaDocx(const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina);

// A header or footer part holding `documento` (as LeParteTexto reads it: page-number marks become
// fields again), under the root element of the part as read.
QByteArray GravaParteDocx(const QTextDocument& documento, const PacoteDocx& pacote, const QString& parte);
