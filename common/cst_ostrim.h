#pragma once
// Ostrim's reading of its own .cst export into points and its point file, over the shared column
// table; altitudes, descriptions, origin and survey-method codes follow Ostrim's rules. Prancheta's
// c:ostrimcst reads the same way.
#include "common/arquivo_cst.h"
#include "common/ponto_vertice.h"

#include <QString>
#include <QStringList>

// The survey-method code of a point's method-and-solution text (trimmed; the solution type is its
// characters 16 to 30), baseline (m) and occupation time: "LG2" for "Phase Fixed" or "Phase Float",
// "LG1" for those over 20 km or over 20 minutes, "LG4" for "Phase", "LG6" for "Code only", else
// empty. Names are compared exactly.
QString MetodoOstrim(const QString& metodoSolucao, double linhaBase, const QString& tempo);

// The points of the .cst lines; `ortometrica` takes the orthometric height (columns 78-92), falling
// back to the ellipsoidal one for the values 1 and 99999. Raises ErroArquivo naming the file and
// the line for a coordinate or baseline that is not a number.
tPontos LeLinhasCstOstrim(const QStringList& linhas, const QString& caminhoCst, bool ortometrica);
// The same, read from the file: whole, into the buffer kept for the next file read
// (LeArquivoInteiro), its lines in Windows-1252. Raises ErroArquivo too when it cannot be read.
tPontos LeCstOstrim(const QString& caminhoCst, bool ortometrica);
// Writes the point file beside the .cst (its last four characters replaced by ".xyz"), without the
// original-name column, and returns its path. Raises ErroArquivo.
QString ConverteCstParaXyz(const QString& caminhoCst, bool ortometrica);
// The same for points already read from it.
QString GravaXyzDoCst(const QString& caminhoCst, const tPontos& pontos);
