#pragma once
// Whole-file reads and atomic writes of Windows-1252 text files with CR LF lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Every line of the file (CR LF, LF or a lone CR end a line); raises ErroArquivo when the file
// cannot be read.
QStringList LeLinhasArquivo(const QString& caminho);
// Splits text into lines the same way (a final line break adds no empty line).
QStringList DivideLinhas(const QString& texto);
// Writes the lines, each ended by CR LF, in Windows-1252, through a temporary file renamed over the
// old one; raises ErroArquivo and leaves the old file intact on failure.
void GravaLinhasArquivo(const QString& caminho, const QStringList& linhas);
// `falhaGravacao` opens the message of a failed write ("erro ao gravar o arquivo" when empty); the
// system's reason follows it, a full disk included.
void GravaArquivoSeguro(const QString& caminho, const QByteArray& bytes, const QString& falhaGravacao = {});
