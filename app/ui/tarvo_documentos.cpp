// TfTarvo: what the document commands share: the title wording, the prerequisites of the
// whole-property deliverables, the template "Editar" buttons and the KML of an area.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/escolha_arquivo.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pergunta.h"
#include "projeto/kml.h"
#include "projeto/textos_documento.h"
#include "projeto/verificacao_documento.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "documents/editor/menus_variaveis.h"
#include "documents/ui/editor_documento.h"
#include "platform/system/sistema.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <cstring>

// Gathers the document commands of the main window. TextoDocumentacao and DocumentoConfrontante
// hand the project's areas or the neighbours grid to free functions of the same name.
// VerificaCondicoesDocumento passes the perimeter label's text and the area count to
// CondicoesDocumento, then shows each failure. EditaModelo opens a configured template: the
// memorial and the monografia go to the document editor, and any other template opens through the
// desktop. ExportaKml writes one area to a KML file and tries to open it.
void TfTarvo::TextoDocumentacao(int indice, QString& rotulo, QString& texto) const
{
    ::TextoDocumentacao(m_projeto->AreasProjeto(), indice, rotulo, texto);
}

void TfTarvo::DocumentoConfrontante(int linha, QString& rotulo, QString& texto) const
{
    ::DocumentoConfrontante(m_paginaConfrontantes->grade(), linha, rotulo, texto);
}

bool TfTarvo::VerificaCondicoesDocumento(bool confrontacao, bool areas)
{
    // A missing label passes empty text. Each failure is shown in turn, each one raising the
    // window, and the result is true only when there are none.
    const auto* rotulo = findChild<QLabel*>(QStringLiteral("lbConfront_PerimetroCompleto"));
    const QList<FalhaCondicaoDocumento> falhas = CondicoesDocumento(
        confrontacao, areas, rotulo ? rotulo->text() : QString(), m_projeto->AreasProjeto().size());
    for (const FalhaCondicaoDocumento& f : falhas) {
        TrazJanelaFrente(this);
        MostraMensagemSistema(f.titulo, QString(f.texto).replace(u'\r', u'\n'));
    }
    return falhas.isEmpty();
}

void TfTarvo::EditaModelo(const char* controle)
{
    // controle is a configuration key. Its value is resolved as a path before the existence check.
    const QString modelo = configuracao().valor(controle);
    const QString arquivo = ResolveCaminho(modelo);
    if (!QFileInfo::exists(arquivo)) {
        MostraMensagemSistema(QString(), QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" não encontrado."));
        return;
    }
    // Only the memorial and monografia templates go to the built-in editor, and of those only the
    // memorial receives the variable menus.
    const bool memorial = std::strcmp(controle, "edConf_ModeloMemorial") == 0;
    if (!memorial && std::strcmp(controle, "edConf_ModeloMonografia") != 0) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        return;
    }
    // An editor already open comes to the front with its message and still gets the menus.
    AbreEditorDocumento(arquivo);
    TfrmEditor* editor = EditorAberto();
    if (!memorial || !editor)
        return;
    editor->RemoveMenusVariaveis();
    editor->AdicionaMenuVariaveis(MenuVariaveisIsoladas());
    editor->AdicionaMenuVariaveis(MenuVariaveisRepeticao());
}

void TfTarvo::ExportaKml(int indice)
{
    // An index outside the area list returns silently.
    if (indice < 0 || indice >= m_projeto->AreasProjeto().size())
        return;
    const tArea area = m_projeto->AreasProjeto()[indice];
    try {
        DocumentoKml(area, QString()); // a degenerate area is refused before the dialog
        const QString arquivo = m_escolhaArquivo->salva(this, QStringLiteral("Salvar arquivo do Google Earth"),
            QString(), QStringLiteral("Arquivo Google Earth (*.kml)"), QStringLiteral("kml"));
        // If the dialog is cancelled, it returns empty and nothing is written.
        if (arquivo.isEmpty())
            return;
        ::ExportaKml(area, arquivo);
        sbGeralPaineis[0]->setText(QStringLiteral("Arquivo KML salvo: ") + QFileInfo(arquivo).fileName());
        sbGeralPaineis[0]->setToolTip(arquivo);
        // The desktop's opener may start and then find no program: that is asked apart.
        const bool aberto = QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        // The file stays saved either way; only the notice depends on the opener. Only an explicit
        // false from ProgramaAssociado counts.
        if (!aberto || ProgramaAssociado(arquivo) == false)
            MostraMensagem(QStringLiteral("Google Earth"),
                QStringLiteral("Nenhum programa do sistema abre arquivos KML. O arquivo foi salvo em:\n") + arquivo);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
