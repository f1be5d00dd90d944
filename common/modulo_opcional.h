#pragma once
// Libraries that only a few commands need (PDF rendering and encryption) are built as modules of
// their own and loaded on first use, so that starting a program does not map them and all that
// they pull in.
#include <QString>
#include <QtGlobal>

// The function `funcao` of the module file `arquivo` (its file name, e.g. "libkeldara_qpdf.so"),
// looked for beside the running program, then at `compilado`, where the build made it; the module
// stays loaded. Raises Erro naming the module when it is not found or lacks the function.
QFunctionPointer FuncaoModulo(const QString& arquivo, const QString& compilado, const char* funcao);
