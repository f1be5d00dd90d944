#pragma once
// The crash reporter: an uncaught exception writes a report into the base folder, tells the user
// and ends the program.
#include <QDateTime>
#include <QString>
#include <functional>

// Tells the user that the program ends; `arquivo` is the report written, empty when none was.
using AvisoFalha = std::function<void(const QString& programa, const QString& arquivo)>;

// Installs the terminate handler for the program `programa`; `aviso`, when given, tells the user.
void InstalaRelatorioFalhas(const QString& programa, AvisoFalha aviso = {});

// The report's text.
QString TextoRelatorioFalha(const QString& programa, const QString& versao, const QString& causa, const QString& pilha,
    const QDateTime& quando);
// Writes the report as falha_<programa>_<yyyyMMdd_HHmmss>.txt in `pasta`; the path, or empty when
// it cannot be written.
QString GravaRelatorioFalha(
    const QString& pasta, const QString& programa, const QString& texto, const QDateTime& quando);
