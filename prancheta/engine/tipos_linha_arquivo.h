#pragma once
// Linetype definition files (.lin): "*NAME,description" followed by "A,dash,gap,..." lines.
#include "prancheta/engine/tabelas.h"

#include <QList>
#include <QString>

// Reads every simple linetype of the file; raises ErroArquivo naming the file and line for a
// definition line that is not a list of numbers.
QList<TipoLinha> LeArquivoTiposLinha(const QString& caminho);
// A bare file name ("acadiso.lin") looked up in the base folder, then in the shipped data
// folder; an existing path is returned as it is. Empty when not found.
QString LocalizaArquivoTiposLinha(const QString& nome);
