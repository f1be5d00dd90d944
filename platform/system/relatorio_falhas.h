#pragma once
// The crash reporter: an uncaught exception writes a report into the base folder, tells the user
// and ends the program.
#include <QDateTime>
#include <QString>

// Installs the terminate handler for the program `programa`.
void InstalaRelatorioFalhas(const QString& programa);

// The report's text.
QString TextoRelatorioFalha(const QString& programa, const QString& versao, const QString& causa,
                            const QString& pilha, const QDateTime& quando);
// Writes the report as falha_<programa>_<yyyyMMdd_HHmmss>.txt in `pasta`; the path, or empty when
// it cannot be written.
QString GravaRelatorioFalha(const QString& pasta, const QString& programa, const QString& texto,
                            const QDateTime& quando);
