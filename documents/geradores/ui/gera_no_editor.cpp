/*
 * Drives a GeradorDocumento through the editor. Every impedimento is shown before the podeGerar
 * check, then the output path, the overwrite question and the template are checked in that order.
 * Only after that is the editor opened and the wait panel started. The fill runs on an off-screen
 * ControleTexto, and the result is moved into the editor as DOCX bytes. Every exit after the wait
 * starts goes through termina, which ends the wait panel and the progress only once.
 */
#include "documents/geradores/ui/gera_no_editor.h"

#include "documents/engine/documento_modelo.h"
#include "documents/ui/editor_documento.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/system/atributo_revisado.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <utility>

DialogosGeracao DialogosGeracaoPadrao()
{
    // Only mensagem and pergunta are set. trazFrente and the progress callbacks stay empty, so
    // GeraNoEditor skips them.
    DialogosGeracao d;
    d.mensagem = [](const QString& titulo, const QString& texto) {
        QMessageBox::information(QApplication::activeWindow(), titulo, texto);
    };
    d.pergunta = [](const QString& titulo, const QString& texto) {
        return QMessageBox::question(QApplication::activeWindow(), titulo, texto, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    return d;
}

bool GeraNoEditor(const GeradorDocumento& gerador, const DialogosGeracao& dialogos)
{
    const auto frente = [&] {
        if (dialogos.trazFrente)
            dialogos.trazFrente();
    };
    // Each message is shown even when it does not stop the generation. Only podeGerar decides
    // that.
    for (const FalhaCondicaoDocumento& f : gerador.impedimentos) {
        frente();
        // lines split by carriage returns, which a message box would show as blanks
        dialogos.mensagem(f.titulo, QString(f.texto).replace(u'\r', u'\n'));
    }
    if (!gerador.podeGerar())
        return false;
    // A problem with the output path is reported before the overwrite question is asked.
    if (const QString p = ProblemaArquivoSaida(gerador); !p.isEmpty()) {
        dialogos.mensagem(QStringLiteral("Erro"), p);
        return false;
    }
    if (QFileInfo::exists(gerador.arquivo)) {
        frente();
        // Answering No leaves the editor untouched and returns false.
        if (!dialogos.pergunta(kTituloArquivoExiste, gerador.textoSobrepor()))
            return false;
    }
    QString problema;
    // An empty result means ModeloDoGerador has put the reason into problema.
    const QString modelo = ModeloDoGerador(gerador, &problema);
    if (modelo.isEmpty()) {
        dialogos.mensagem(QStringLiteral("Modelo não encontrado"), problema);
        return false;
    }
    if (!AbreEditorDocumento(modelo, true))
        return false;
    TfrmEditor* editor = EditorAberto();
    if (!editor)
        return false;
    editor->IniciaEspera(gerador.mensagem, gerador.passosProgresso);
    if (dialogos.iniciaProgresso)
        dialogos.iniciaProgresso(gerador.mensagem, gerador.passosProgresso);
    // std::exchange lets termina's body run once. Later calls from falha, from the success path or
    // from the scope guard do nothing.
    bool emCurso = true;
    const auto termina = [&] {
        if (!std::exchange(emCurso, false))
            return;
        editor->TerminaEspera();
        if (dialogos.terminaProgresso)
            dialogos.terminaProgresso();
    };
    // whatever leaves this function, the hourglass and the wait panel end
    const auto fim = qScopeGuard(termina);
    // Ends the wait first, so the message is not shown under the wait panel. Then it renames the
    // editor's document to unnamed and shows the text only when there is one. It returns false so
    // callers can return its result.
    const auto falha = [&](const QString& texto) {
        termina();
        editor->defineSemNome();
        if (!texto.isEmpty())
            dialogos.mensagem(QStringLiteral("Erro"), texto);
        return false;
    };
    try {
        // Filled on a document no view lays out (laid out after every insert, a long paragraph
        // made the time grow with the square of its length), then shown in the editor.
        ControleTexto documento, rascunho;
        CarregaModelo(documento, modelo);
        // The editor's wait panel advances once for each step the fill reports.
        PreencheDocumento(gerador, documento, rascunho, [editor] { editor->AvancaEspera(); });
        editor->TX().loadBytes(documento.saveBytes(FormatoDocumento::Docx), FormatoDocumento::Docx, false, modelo);
        const QString pasta = QFileInfo(gerador.arquivo).absolutePath();
        // mkpath also succeeds when the folder already exists. It is made only after a fill that
        // did not throw.
        if (!QDir().mkpath(pasta))
            return falha(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    } catch (const Erro& e) {
        return falha(e.mensagem());
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
    if (!editor->GravaDocumento(gerador.arquivo))
        return falha(QString()); // the editor said why
    // Marked not reviewed only after a successful save.
    MarcaNaoRevisado(gerador.arquivo);
    termina();
    return true;
}

void AbreDocumentoGerado(const QString& arquivo)
{
    // An empty path, or a path that is not a regular file, opens nothing.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        AbreEditorDocumento(arquivo);
}
