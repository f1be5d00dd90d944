#pragma once
// The control's file format codes and the choice of format by a file name's extension.
#include <QString>
#include <optional>

enum class FormatoDocumento : int {
    Texto = 1,
    Proprio = 3,
    Html = 4,
    Rtf = 5,
    Doc = 9,
    Css = 11,
    Pdf = 12,
    Docx = 13,
};

// The last three characters of the name, upper-cased (".docx" gives "OCX", ".html" "TML").
QString ExtensaoFormato(const QString& arquivo);
// Format of the editor's open command; own format for an unknown extension.
FormatoDocumento FormatoAbrir(const QString& arquivo);
// Format that opening a template or document with the editor uses; none for other extensions
// (the editor then opens empty).
std::optional<FormatoDocumento> FormatoAbrirEditor(const QString& arquivo);
// Format of a save; own format for an unknown extension and for ".html" (only ".htm" writes HTML).
FormatoDocumento FormatoGravar(const QString& arquivo);
