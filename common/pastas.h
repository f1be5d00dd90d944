#pragma once
// The base folder (c:\keldara of stored files) and the mapping of stored paths.
#include <QString>

// $KELDARA_DIR, default ~/keldara; no trailing slash.
QString PastaBase();
// A fixed path under the base folder: CaminhoBase("wmm.cof"), CaminhoBase("Modelos/a.docx");
// backslashes in `relativo` are taken as separators.
QString CaminhoBase(const QString& relativo);
// The default projects folder: ~/Projetos_Geo.
QString PastaProjetosPadrao();
// A path read from a stored file to a native path: x:\keldara\... (any drive, any case) maps into
// the base folder and x:\Projetos_Geo\... into the projects folder, backslashes become slashes,
// and a missing component is looked up case-insensitively.
QString ResolveCaminho(const QString& armazenado);
// A native path to its stored form: under the base folder "c:\keldara\..." with backslashes,
// otherwise unchanged.
QString CaminhoParaGravar(const QString& nativo);
