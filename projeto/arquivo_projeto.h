#pragma once
// The project file ".prg": tagged lines in Windows-1252 with CR LF, written from and read into a
// ModeloProjeto.
#include "projeto/modelo_projeto.h"

#include <QString>
#include <QStringList>

// The lines of the file, header to end line, for the program's own version.
QStringList LinhasProjeto(const ModeloProjeto& modelo);
// Writes the file through a temporary file renamed over the old one, creating its folder when
// missing. Raises ErroArquivo when the file cannot be written; the old file is then intact.
void GravaProjeto(const ModeloProjeto& modelo, const QString& caminho);

// Reads and checks the whole file and converts files of the oldest format. Raises ErroArquivo
// naming the file and line on an unreadable file, a wrong header, a version that is not a.b.c.d
// or whose major number is above the program's, a project name that cannot be a folder name, or
// an index, count or row number that is not an integer. Nothing outside the returned model is
// touched, so a refused file leaves the open project as it was.
ModeloProjeto LeProjeto(const QString& caminho);
// The same from lines already read; `caminho` names the file in the errors.
ModeloProjeto LeLinhasProjeto(const QStringList& linhas, const QString& caminho);

// The warning for a file read with `faltas` (ModeloProjeto::Faltas): names the file and what it
// lacks (the first few items).
QString MensagemProjetoIncompleto(const QString& caminho, const QStringList& faltas);
// The question before a save over such a file.
QString PerguntaSalvarProjetoIncompleto(const QString& caminho);

// Whether the header line is that of a project file (its first 34 characters).
bool EhCabecalhoProjeto(const QString& primeiraLinha);
// "O arquivo <caminho> não é um arquivo de Projeto de Georreferenciamento válido"
QString MensagemProjetoInvalido(const QString& caminho);
// "O arquivo <caminho> é um arquivo de Projeto de Georreferenciamento da 3ª Norma e não pode ser
// aberto por esta versão do programa."
QString MensagemProjetoNovo(const QString& caminho);
