#pragma once
// The list of recently used project files (recentesgeo.txt): one path per line, newest first.
#include <QString>
#include <QStringList>
#include <vector>

inline constexpr int MaximoRecentes = 4;

// recentesgeo.txt in the base folder.
QString ArquivoRecentes();

// The list with `caminho` first, then the others in order without it, at most four; blank lines go.
QStringList AdicionaRecente(const QStringList& atuais, const QString& caminho);
// The file's paths, blank lines skipped; a missing file gives none. Raises ErroArquivo.
QStringList LeRecentes(const QString& arquivo);
// Puts `caminho` first in the file and rewrites it atomically. Raises ErroArquivo.
void AdicionaRecente(const QString& arquivo, const QString& caminho);

struct ItemRecente {
    QString legenda; // the file name with its extension
    QString dica; // the full path
};
// The menu items of the list, in its order.
std::vector<ItemRecente> ItensMenuRecentes(const QStringList& caminhos);
