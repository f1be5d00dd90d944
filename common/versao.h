#pragma once
#include <QString>

// File version a.b.c.d of the programs, fixed at build time.
QString VersaoArquivo();
