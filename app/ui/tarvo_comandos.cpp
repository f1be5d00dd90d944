// TfTarvo: the command objects it holds, built with the services they need, and the pages of the
// points wired to them.
#include "app/ui/tarvo.h"

#include "app/core/estrutura_pastas.h"
#include "app/ui/comandos_documentos.h"
#include "app/ui/comandos_pontos.h"
#include "app/ui/importacao_vertices_utilizados.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pagina_resumo_pontos.h"
#include "app/ui/planilhas_imovel.h"
#include "app/ui/progresso.h"
#include "projeto/modelo_projeto.h"
#include "projeto/projeto_aberto.h"

#include "common/pastas.h"

#include <QLabel>

// Each call builds a fresh bundle with its own progress object. The lambdas read the form's state
// when called, not when built, so a project opened later is seen.
ServicosComandos TfTarvo::servicosComandos()
{
    ServicosComandos s;
    s.janela = this;
    s.escolhaArquivo = [this]() -> EscolhaArquivo& { return *m_escolhaArquivo; };
    s.configuracao = [this]() -> const Configuracao& { return configuracao(); };
    s.pastas = [this] {
        // No piece folders exist until the project has both a property folder and a name.
        if (m_projeto->PastaImovel.isEmpty() || NomeProjeto().isEmpty())
            return PastasPecas {};
        return PastasPecasProjeto(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto());
    };
    s.pastaEntrega = [this] { return PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()); };
    s.geodesia = [this] { return ProjetoGeodesico {m_paginaProjeto->itemDatum(), MeridianoCentralProjeto()}; };
    s.modelo = [this] { return ModeloDoFormulario(); };
    // Starts the error list with the title, adds one entry per line and shows the list. The caller
    // chooses whether it is modal.
    s.listaErros = [this](const QString& titulo, const QStringList& linhas, bool modal) {
        IniciaListaErros(titulo);
        for (const QString& l : linhas)
            AdicionaErro(l);
        MostraListaErros(modal, true);
    };
    s.progresso = std::make_shared<ProgressoCadTarvo>(*this);
    return s;
}

// Each command object gets its own copy of the common services plus the ones only it needs. All of
// them work on the same `m_projeto`.
void TfTarvo::criaComandos()
{
    ServicosDocumentos d;
    d.comuns = servicosComandos();
    // The label is looked up by name at each call; before that label exists the text is empty.
    d.confrontacao = [this] {
        const auto* rotulo = findChild<QLabel*>(QStringLiteral("lbConfront_PerimetroCompleto"));
        return rotulo ? rotulo->text() : QString();
    };
    d.status = [this](const QString& texto, const QString& dica) {
        sbGeralPaineis[0]->setText(texto);
        sbGeralPaineis[0]->setToolTip(dica);
    };
    m_documentos = std::make_unique<ComandosDocumentos>(*m_projeto, std::move(d));

    ServicosPlanilhas p;
    p.comuns = servicosComandos();
    p.casas = [this]() -> const CasasDecimais& { return m_casasDecimais; };
    m_planilhas = std::make_unique<PlanilhasImovel>(*m_projeto, std::move(p));

    ServicosPontos r;
    r.comuns = servicosComandos();
    // A link is given only when a drawing is named, the CAD answers the probe, and the drawing
    // opens. `cadResponde` relies on `ligaCad` having created the CAD objects.
    r.desenhoProjeto = [this]() -> std::optional<LigacaoCad> {
        const QString desenho = m_paginaProjeto->nomeDesenho();
        if (desenho.isEmpty() || !cadResponde() || !AbreDesenho(desenho))
            return std::nullopt;
        return ligacaoCad();
    };
    r.mostraAreaAtual = [this] { m_paginaAreas->completa().MostraPlanilha(m_projeto->AreaAtual()); };
    m_pontos = std::make_unique<ComandosPontos>(*m_projeto, std::move(r));

    // Its buttons join the used-codes page when that page is built.
    m_importacaoVertices = std::make_unique<ImportacaoVerticesUtilizados>(*m_projeto, servicosComandos());
}

// The page is built on demand. Each time it is shown, it displays the vertex count taken from
// `m_pontos` at that moment.
void TfTarvo::criaPaginasPontos()
{
    sobDemanda<PaginaResumoPontos>(
        m_paginaResumoPontos, {QStringLiteral("tbCapaPontos")},
        [this] { return new PaginaResumoPontos(pagina(QStringLiteral("tbCapaPontos"))); },
        [this](PaginaResumoPontos& p) {
            connect(&p, &PaginaResumoPontos::mostrada, this, [this, &p] { p.mostra(m_pontos->ContaVertices()); });
        });
}
