// TfTarvo: the pages of "Peças Técnicas" and what they ask of the main window: the project's
// delivery folders, areas and support marks, the document editor, the CAD link and the project
// drawing.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/cadastros_tarvo.h"
#include "app/ui/comandos_documentos.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_pecas_tecnicas.h"
#include "app/ui/pagina_planta_situacao.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/servicos_comandos.h"
#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"
#include "registros/ui/pagina_registro.h"

#include "areas/registros_area.h"
#include "common/pastas.h"
#include "documents/geradores/equivalencia_gps.h"
#include "documents/geradores/relatorio_tecnico.h"
#include "documents/geradores/requerimento_certificacao.h"
#include "documents/geradores/ui/gera_no_editor.h"
#include "documents/ui/editor_documento.h"

#include <QDesktopServices>

void TfTarvo::criaPaginasPecas()
{
    // The lambdas capture the window and read its state each time they are called, not when the
    // pages are built. The shared pointer keeps these services alive for as long as any of the
    // three page factories, or the pages they build, still hold it.
    auto s = std::make_shared<ServicosPecas>();
    s->pastas = servicosComandos().pastas;
    s->areas = [this] { return m_projeto->AreasProjeto(); };
    s->marcosApoio = [this] { return projeto().grade(kSecaoMarcosApoio); };
    s->abreDocumento = [](const QString& arquivo) { AbreEditorDocumento(arquivo); };
    s->abreSistema = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The CAD window is brought to the front only when AbreDesenho reports that the drawing
    // opened.
    s->abreDesenho = [this](const QString& arquivo) {
        if (AbreDesenho(arquivo))
            trazCadFrente();
    };
    // The lambda always returns a link, never an empty optional. It dereferences the window's CAD
    // members, so they must exist whenever a page asks for the link.
    s->cad = [this]() -> std::optional<LigacaoCad> { return LigacaoCad {*m_acad, *m_conectorCad, *m_janelaCad}; };
    s->desenhoProjeto = [this] { return m_paginaProjeto->nomeDesenho(); };
    s->plantaSituacao = [this] { return m_paginaPlantaSituacao->arquivoPlanta(); };
    // A minimized window is restored first, and then TrazJanelaFrente raises it.
    s->trazFrente = [this] {
        if (isMinimized())
            showNormal();
        TrazJanelaFrente(this);
    };
    // Each generator builds its model from the form at call time through ModeloDoFormulario and
    // passes the project's document options. Whatever GeraDocumento returns goes back to the page
    // unchanged.
    s->geraRequerimento = [this] {
        return m_documentos->GeraDocumento(
            GeraRequerimentoCertificacao(ModeloDoFormulario(), m_documentos->OpcoesDocumentosProjeto()));
    };
    s->geraEquivalencia = [this] {
        return m_documentos->GeraDocumento(
            GeraRelatorioEquivalencia(ModeloDoFormulario(), m_documentos->OpcoesDocumentosProjeto()));
    };
    // Unlike the other two generators, the technical report also takes the current grids of RBMC
    // stations and equipment from the registers.
    s->geraRelatorioTecnico = [this] {
        return m_documentos->GeraDocumento(GeraRelatorioTecnico(ModeloDoFormulario(),
            {m_cadastros->estacoesRbmc.grade(), m_cadastros->equipamentos.grade()},
            m_documentos->OpcoesDocumentosProjeto()));
    };
    // Each factory builds its page with the same services, as a child of the tab widget that has
    // the given name.
    sobDemanda<PaginaResumoPecas>(m_paginaResumoPecas, {QStringLiteral("tbCapaPecas")},
        [this, s] { return new PaginaResumoPecas(s, pagina(QStringLiteral("tbCapaPecas"))); });
    sobDemanda<PaginaPecasDesenhos>(m_paginaPecasDesenhos, {QStringLiteral("tbPecasDesenhos")},
        [this, s] { return new PaginaPecasDesenhos(s, pagina(QStringLiteral("tbPecasDesenhos"))); });
    sobDemanda<PaginaPecasDocumentos>(m_paginaPecasDocumentos, {QStringLiteral("tbPecasDocumentos")},
        [this, s] { return new PaginaPecasDocumentos(s, pagina(QStringLiteral("tbPecasDocumentos"))); });
}
