#pragma once
// The plain text lines that an RTF document shows, without a rich-text control: paragraphs and
// line breaks end a line, a table row is one line of tab-separated cells, hidden destinations
// (font and colour tables, style sheet, document info, pictures, "\*" groups) are left out, and
// the 8-bit escapes are read in the document's code page.
#include <QByteArray>
#include <QStringList>

// Never fails: a malformed document (unbalanced braces, a cut escape, deep nesting) gives what
// could be read of it. A control character other than the tab becomes a blank.
QStringList RtfParaLinhas(const QByteArray& rtf);
