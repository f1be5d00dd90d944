#pragma once
// The mapping of the user-text file the benchmarks write: name, north, east, altitude, sigma,
// method and description, ';' between them.
#include "import/leitor_texto_usuario.h"

inline ConfigTxtUsuario ConfigTextoBench()
{
    ConfigTxtUsuario c;
    const char* ordens[] = {"1", "2", "5", "3", "", "4", "", "7", "", "", "", "", "", "", "", "", "6", "", ""};
    for (int i = 0; i < NumCamposTxt; ++i)
        c.ordens[i] = QString::fromLatin1(ordens[i]);
    c.separador = SeparadorTxt::Outro;
    c.outro = QStringLiteral(";");
    return c;
}
