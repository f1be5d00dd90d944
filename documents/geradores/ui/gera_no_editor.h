#pragma once
// Runs a GeradorDocumento inside the document editor: the prerequisite messages in order, the
// overwrite question, the template opened as "Sem nome", the wait panel and gauge, the fill
// steps, the save, the reviewed flag cleared, the editor left open on the saved document. A
// generation that fails or stops leaves the editor captioned "Sem nome" with the reason shown.
#include "documents/geradores/gerador_documento.h"

#include <QString>
#include <functional>

// The messages and questions of a generation; the page passes its own (the tests replace them).
struct DialogosGeracao {
    std::function<void(const QString& titulo, const QString& texto)> mensagem;
    // Yes/No; true for Yes.
    std::function<bool(const QString& titulo, const QString& texto)> pergunta;
    // Brings the main window to the front before a question.
    std::function<void()> trazFrente;
    // The main window's hourglass and status text, from the wait panel's start to its end.
    std::function<void(const QString& texto, int passos)> iniciaProgresso;
    std::function<void()> terminaProgresso;
};
// Message boxes over the active window.
DialogosGeracao DialogosGeracaoPadrao();

// True when the document was generated and saved.
bool GeraNoEditor(const GeradorDocumento& gerador, const DialogosGeracao& dialogos = DialogosGeracaoPadrao());

// What the "Abrir ..." buttons of a generated document do: open it in the editor when it exists;
// nothing when it does not.
void AbreDocumentoGerado(const QString& arquivo);
