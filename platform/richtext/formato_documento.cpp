/*
 * Picks the control's format code for a file name from one table keyed on the name's last three
 * characters, upper-cased. Each lookup takes the open, editor-open or save column and falls back
 * to the own format, or to none for the editor.
 */
#include "platform/richtext/formato_documento.h"

#include <array>

namespace
{

struct LinhaFormato {
    const char* extensao;
    std::optional<FormatoDocumento> abrir; // open command
    std::optional<FormatoDocumento> abrirEditor; // opening with the editor
    std::optional<FormatoDocumento> gravar;
};

using F = FormatoDocumento;
const std::array<LinhaFormato, 9> kFormatos {{
    {"RTF", F::Rtf, F::Rtf, F::Rtf},
    {"MEM", F::Rtf, std::nullopt, F::Rtf},
    {"TXT", F::Texto, F::Texto, F::Texto},
    {"DOC", F::Doc, F::Doc, F::Doc},
    {"OCX", F::Docx, F::Docx, F::Docx},
    {"HTM", F::Html, std::nullopt, F::Html},
    {"TML", F::Html, std::nullopt, std::nullopt}, // ".html" opens as HTML but saves in the own format
    {"PDF", F::Pdf, std::nullopt, F::Pdf},
    {"CSS", std::nullopt, std::nullopt, F::Css},
}};

// This is a linear scan. A name shorter than three characters is used whole as the key, so "rtf"
// matches but "tx" matches nothing.
const LinhaFormato* Linha(const QString& arquivo)
{
    const QString ext = ExtensaoFormato(arquivo);
    for (const auto& l : kFormatos)
        if (ext == QLatin1String(l.extensao))
            return &l;
    return nullptr;
}

} // namespace

QString ExtensaoFormato(const QString& arquivo)
{
    return arquivo.right(3).toUpper();
}

FormatoDocumento FormatoAbrir(const QString& arquivo)
{
    const auto* l = Linha(arquivo);
    // A row with no open column, such as CSS, falls back to the own format, just as an unknown
    // extension does.
    return l && l->abrir ? *l->abrir : F::Proprio;
}

std::optional<FormatoDocumento> FormatoAbrirEditor(const QString& arquivo)
{
    const auto* l = Linha(arquivo);
    return l ? l->abrirEditor : std::nullopt;
}

FormatoDocumento FormatoGravar(const QString& arquivo)
{
    const auto* l = Linha(arquivo);
    return l && l->gravar ? *l->gravar : F::Proprio;
}
