/*
 * Runs the CAD vertex tools with the open project's context. Each command takes the CAD link from
 * m_servicos.cad, and most keep a PainelAguardandoTarvo alive until they return. Erro is caught in
 * most commands and shown in a message box, while a few swallow it so that state stays as it was.
 * Creating and renaming share executaComandoVertices, which fills a ContextoVertices from the
 * project page, the configuration and the drawing scale. The create and edit dialogs are set after
 * construction, and the commands that need them do nothing until then.
 */
#include "app/ui/comandos_vertices.h"

#include "projeto/projeto_aberto.h"

#include "app/core/configuracao.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "common/grade_texto.h"

#include "cad/blocos_vertice.h"
#include "cad/codigos_desenho.h"
#include "cad/comandos_vertice.h"
#include "cad/copia_atributos_vertice.h"
#include "cad/desenho_area.h"
#include "cad/ferramentas_pontos.h"
#include "cad/pontos_vertice.h"
#include "common/formatacao.h"
#include "geodesy/datum.h"

// Only references are kept, so the project, pages, register and configuration must outlive this
// object.
ComandosVertices::ComandosVertices(ProjetoAberto& projeto, ComandosEscala& escala, const PaginaProjeto& paginaProjeto,
    const PaginaSobDemanda<PaginaFerramentasCad>& ferramentas, const GradeTexto& verticesUtilizados,
    const Configuracao& configuracao, ServicosVertices servicos)
    : m_projeto(projeto)
    , m_escala(escala)
    , m_paginaProjeto(paginaProjeto)
    , m_ferramentas(ferramentas)
    , m_verticesUtilizados(verticesUtilizados)
    , m_configuracao(configuracao)
    , m_servicos(std::move(servicos))
{
}

void ComandosVertices::CriaVertices(bool porPolilinha)
{
    // Creating and renaming both pass through the shared runner and differ only in the command
    // function they hand it.
    executaComandoVertices(&::CriaVertices, porPolilinha);
}

void ComandosVertices::RenomeiaVertices(bool porPolilinha)
{
    executaComandoVertices(&::RenomeiaVertices, porPolilinha);
}

void ComandosVertices::executaComandoVertices(
    ResultadoVertices (*comando)(const ContextoVertices&, bool), bool porPolilinha)
{
    // The context needs the create-point dialog, so the command does nothing until one has been
    // set.
    if (!m_criaPonto)
        return;
    // The waiting panel lives until the command returns.
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    ContextoVertices contexto {m_servicos.cad.ligacao(), *m_criaPonto, painel, m_servicos.cad.progresso.get(),
        m_verticesUtilizados, m_projeto.VertExist()};
    contexto.credencial = m_paginaProjeto.codigoCredenciamento();
    contexto.primeiroVago = m_configuracao.marcado("cbConf_UltimoptVago");
    contexto.ignoraValidos = m_configuracao.marcado("cbConf_RenIgnoraValido");
    contexto.escala = m_escala.EscalaDesenhoAtual();
    contexto.datum = NomeDatum(m_paginaProjeto.itemDatum());
    try {
        // An empty central meridian field is skipped; otherwise the number that MeridianoCentral
        // parses is stored as text.
        if (!m_paginaProjeto.meridianoCentral().isEmpty())
            contexto.meridianoCentral = QString::number(MeridianoCentral(m_paginaProjeto.meridianoCentral()));
    } catch (const Erro&) {
        // a meridian that is not a number is left out of the points
    }
    contexto.data = QDate::currentDate();
    contexto.trazProgramaFrente = m_servicos.cad.trazFrente;
    try {
        // A command that completes may still return a warning, shown as such; a thrown Erro is
        // shown as an error instead.
        const ResultadoVertices r = comando(contexto, porPolilinha);
        if (!r.aviso.isEmpty())
            MostraMensagem(QStringLiteral("AVISO!!!"), r.aviso);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::Button48Click()
{
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    try {
        // The rotation angle is the text of the CAD tools page, read through the on-demand page.
        RotacionaBlocos(
            m_servicos.cad.ligacao(), painel, m_servicos.cad.progresso.get(), m_ferramentas->anguloBlocos());
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::CopiaRotacaoBlocoCad()
{
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    try {
        // Only an angle actually read is written back to the tools page, formatted by TextoGeral;
        // when none comes back, the field is left alone.
        if (const std::optional<double> angulo = CopiaRotacaoBloco(m_servicos.cad.ligacao(), painel))
            m_ferramentas->defineAnguloBlocos(TextoGeral(*angulo));
    } catch (const Erro&) {
        // the angle is left as it was
    }
}

void ComandosVertices::CopiaAtributosParalelasCad()
{
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    OpcoesCopiaParalelas opcoes;
    // Both copy options come from configuration ticks read at the moment of the click.
    opcoes.naoCopiarRms = m_configuracao.marcado("cbConf_NaoCopiarRMS");
    opcoes.copiarNomeOriginal = m_configuracao.marcado("cbConf_CopiarVerticePolilinha");
    try {
        // Messages raised during the copy go straight to a message box. The returned list goes to
        // the error list, which shows only when it is not empty.
        const QStringList erros = CopiaAtributosParalelas(
            m_servicos.cad.ligacao(), painel, m_servicos.cad.progresso.get(), opcoes,
            [](const QString& titulo, const QString& texto) { MostraMensagem(titulo, texto); },
            m_servicos.cad.trazFrente);
        m_servicos.listaErros(kTituloCopiaParalelas, erros);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::EditaPontoKeldara()
{
    // Without the edit dialog there is nothing to edit with, so the command returns at once.
    if (!m_editaPonto)
        return;
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    // A result comes back only when a point was edited; its old and new points let
    // propagaNomePonto carry a rename into the areas.
    const std::optional<EdicaoPonto> r = EditaPontoEscolhido(
        m_servicos.cad.ligacao(), painel, *m_editaPonto, m_escala.EscalaDesenhoAtual(), &m_projeto.VertExist());
    if (r)
        m_servicos.propagaNomePonto(r->antigo, r->novo);
}

void ComandosVertices::RotacionaBlocosBissetrizCad()
{
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    try {
        RotacionaBlocosBissetriz(
            m_servicos.cad.ligacao(), painel, m_servicos.cad.progresso.get(), m_servicos.cad.trazFrente);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::MostraNomeVerticeCad(bool visivel)
{
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    try {
        MostraNomeVertice(m_servicos.cad.ligacao(), painel, m_servicos.cad.progresso.get(), visivel);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::RedesenhaVerticesCad()
{
    try {
        // Redraws at the current drawing scale; no waiting panel is shown for this command.
        RedesenhaBlocos(m_servicos.cad.ligacao(), m_escala.EscalaDesenhoAtual(), m_servicos.cad.progresso.get());
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::MarcaCodigosUsados()
{
    // the gauge follows the reading of the drawing's points
    try {
        ::MarcaCodigosUsados(m_servicos.cad.ligacao(), m_projeto.VertExist(), m_paginaProjeto.codigoCredenciamento(),
            m_verticesUtilizados, m_servicos.cad.progresso.get());
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void ComandosVertices::ExportaVerticesTxtArea(int indice)
{
    // Out-of-range indices, negatives included, do nothing. For example, with 2 areas, indices 0
    // and 1 export and index 2 returns.
    if (indice < 0 || indice >= m_projeto.AreasProjeto().size())
        return;
    const QString arquivo = m_servicos.salvaArquivo(QStringLiteral("Exportar Arquivo TXT"),
        QStringLiteral("Arquivos de Texto (*.TXT *.txt)"), QStringLiteral("txt"));
    if (arquivo.isEmpty())
        return;
    // Without the CAD, or once it fails, the descriptions are left empty.
    tAcadParams& acad = m_servicos.cad.ligacao().params;
    // Descriptions are read from the CAD only when an application is attached.
    bool leCad = acad.Aplicacao.has_value();
    // leCad is captured by reference, so the first failed read turns off CAD reads for every later
    // point. For example, if the third point's read throws, the third point and every one after it
    // get empty descriptions.
    const auto descricao = [&acad, &leCad](double este, double norte) {
        if (!leCad)
            return QString();
        try {
            return LePontoVertice(acad, este, norte).Descricao;
        } catch (const Erro&) {
            leCad = false;
            return QString();
        }
    };
    // A failure to write the file arrives as Erro and ends in a message box.
    try {
        ::ExportaVerticesTxt(arquivo, m_projeto.AreasProjeto()[indice], descricao);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
