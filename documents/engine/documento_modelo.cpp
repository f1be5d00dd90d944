/*
 * Loads a template into the document control after checking that it exists and has a readable
 * format, and saves the generated document, turning a save failure into a false result with an
 * optional message.
 */
#include "documents/engine/documento_modelo.h"

#include "common/erros.h"
#include "platform/richtext/arquivo_documento.h"
#include "platform/richtext/controle_texto.h"

#include <QFileInfo>

void CarregaModelo(ControleTexto& documento, const QString& arquivo)
{
    // Existence is checked first, so a missing template is reported as not found rather than as a
    // wrong format.
    if (!QFileInfo(arquivo).isFile())
        throw ErroArquivo(arquivo, QStringLiteral("o modelo não foi encontrado"));
    const auto formato = FormatoAbrirEditor(arquivo);
    if (!formato)
        throw ErroArquivo(arquivo, QStringLiteral("o modelo deve ser um documento DOCX, DOC, RTF ou TXT"));
    CarregaArquivoDocumento(documento, arquivo, *formato, false);
}

bool GravaDocumento(ControleTexto& documento, const QString& arquivo, std::int16_t posicaoPapel, QString* mensagem)
{
    // Only exceptions derived from Erro are caught; any other kind propagates to the caller.
    try {
        GravaArquivoDocumento(documento, arquivo, posicaoPapel);
        return true;
    } catch (const Erro& e) {
        // mensagem may be null, in which case only the false result reports the failure.
        if (mensagem)
            *mensagem = QStringLiteral("Erro salvando arquivo ") + arquivo + QStringLiteral("\n") + e.mensagem();
        return false;
    }
}
