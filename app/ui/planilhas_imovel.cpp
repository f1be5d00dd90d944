// The property spreadsheets of the area page: the cartographic data spreadsheet of the current
// area and the agency's SIGEF spreadsheet, generated from the settings' templates into the
// delivery folder and opened with the system's program.
#include "app/ui/planilhas_imovel.h"

#include "app/core/estrutura_pastas.h"
#include "app/ui/janela_frente.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pergunta.h"
#include "projeto/modelo_projeto.h"
#include "projeto/projeto_aberto.h"

#include "cad/codigos_desenho.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "documents/planilhas/planilha_dados_cartograficos.h"
#include "documents/planilhas/planilha_sigef.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

namespace
{
// Title of the box that offers to open a new spreadsheet.
const QString kTituloAbrirPlanilha = QStringLiteral("Abrir Planilha");

void AbreNoSistema(const QString& arquivo)
{
    // The file opens in whatever program the system links to its type; the flag openUrl returns is
    // not looked at.
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}
} // namespace

PlanilhasImovel::PlanilhasImovel(ProjetoAberto& projeto, ServicosPlanilhas servicos)
    : m_projeto(projeto)
    , m_servicos(std::move(servicos))
{
}

void PlanilhasImovel::liga(PaginaAreas& pagina)
{
    // Kept so that GeraPlanilhaDados can enable the page's open button; until liga runs it is null
    // and that step is skipped.
    m_pagina = &pagina;
    PaginaAreaCompleta& completa = pagina.completa();
    // Each connection uses the page as its context object, so the connection ends when the page is
    // destroyed.
    QObject::connect(&completa, &PaginaAreaCompleta::gerarPlanilhaDados, &completa, [this] { GeraPlanilhaDados(); });
    QObject::connect(&completa, &PaginaAreaCompleta::abrirPlanilhaDados, &completa, [this] { AbrePlanilhaDados(); });
    QObject::connect(&completa, &PaginaAreaCompleta::gerarPlanilhaSigef, &completa, [this] { GeraPlanilhaSigef(); });
    QObject::connect(&completa, &PaginaAreaCompleta::abrirPlanilhaSigef, &completa, [this] { AbrePlanilhaSigef(); });
    QObject::connect(&pagina, &PaginaAreas::areaAtivada, &pagina, [this](int area) {
        // A negative area means no row is active, and the button is left as it was. Otherwise the
        // button is enabled only when a data spreadsheet already exists for that area under the
        // current settings.
        if (area >= 0)
            m_pagina->completa().habilitaAbrirPlanilhaDados(
                !PlanilhaDadosExistente(ArquivoPlanilhaDados(m_projeto.AreasProjeto(), area, opcoesPlanilhas()))
                     .isEmpty());
    });
}

OpcoesPlanilhas PlanilhasImovel::opcoesPlanilhas() const
{
    // The settings are read again on every call, so a change applies to the next generation.
    const Configuracao& c = m_servicos.comuns.configuracao();
    const CasasDecimais& casas = m_servicos.casas();
    OpcoesPlanilhas o;
    o.modeloDados.caminho = c.valor("edConf_ModeloPlanilhaDados");
    o.modeloSigef.caminho = c.valor("edConf_ModeloPlanilhaODS");
    const PastasPecas p = m_servicos.comuns.pastas();
    // Without the property folder the path stays empty, and AbrePlanilhaSigef then does nothing.
    if (!p.imovel.isEmpty())
        o.pasta = p.imovel + PastasNorma(PastaNorma::DadosCartograficos);
    o.casasAreaHa = casas.edConf_Decimais_Areaha_planilha_dados;
    o.casasLatLong = casas.edConf_Decimais_LatLong_planilha_dados;
    o.casasRms = casas.edConf_Decimais_rms_planilha_dados;
    o.casasAltitude = casas.edConf_Decimais_Altitude_planilha_dados;
    // The name style is read from the settings as an integer.
    o.estiloNomes = c.inteiro("rgMemorial_TipoDescProp");
    return o;
}

namespace
{
// The impediments one message box each; true when there are none.
bool SemImpedimentos(QWidget* janela, const GeradorDocumento& g)
{
    // Each impediment gets its own system box, with the window brought forward first and carriage
    // returns turned into line breaks. The result comes from podeGerar, not from how many boxes
    // were shown.
    for (const FalhaCondicaoDocumento& f : g.impedimentos) {
        TrazJanelaFrente(janela);
        MostraMensagemSistema(f.titulo, QString(f.texto).replace(u'\r', u'\n'));
    }
    return g.podeGerar();
}

bool PodeSobrepor(QWidget* janela, const GeradorDocumento& g, bool existe)
{
    // With no file to overwrite, no question is asked.
    if (!existe)
        return true;
    TrazJanelaFrente(janela);
    // Only an explicit "Sim" allows overwriting; closing the box counts as no.
    return PerguntaSimNao(kTituloArquivoExiste, g.textoSobrepor()) == IDYES;
}

void PerguntaAbrir(QWidget* janela, const QString& arquivo)
{
    TrazJanelaFrente(janela);
    if (PerguntaSimNao(kTituloAbrirPlanilha,
            QStringLiteral("Deseja abrir a Planilha \"") + arquivo + QStringLiteral("\" recém criada?"))
        == IDYES)
        AbreNoSistema(arquivo);
}
} // namespace

void PlanilhasImovel::GeraPlanilhaDados()
{
    QWidget* janela = m_servicos.comuns.janela;
    ProgressoCad& status = *m_servicos.comuns.progresso;
    // The area is read once; everything below uses this value even if the active area changes
    // during the boxes.
    const int area = m_projeto.AreaAtual();
    // A copy of the form as a model; the checks and the generation all read this same copy.
    const ModeloProjeto projeto = m_servicos.comuns.modelo();
    const OpcoesPlanilhas opcoes = opcoesPlanilhas();
    const GeradorDocumento g = GeradorPlanilhaDados(projeto, area, opcoes);
    // The impediments come first, then the overwrite question; an empty result from
    // PlanilhaDadosExistente is taken as "no file".
    if (!SemImpedimentos(janela, g) || !PodeSobrepor(janela, g, !PlanilhaDadosExistente(g.arquivo).isEmpty()))
        return;
    PlanilhaGravada gravada;
    try {
        // The scope guard restores the cursor when the try block ends, whether normally or by a
        // throw, so the error box appears with the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        status.MostraStatus(g.mensagem);
        gravada = ExecutaPlanilhaDados(g, projeto, area, opcoes);
    } catch (const Erro& e) {
        // The status text is cleared before the error box, so the gauge does not keep reporting
        // work that stopped.
        status.MostraStatus(QString());
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    status.MostraStatus(QString());
    if (m_pagina)
        m_pagina->completa().habilitaAbrirPlanilhaDados(true);
    if (!gravada.aviso.isEmpty())
        MostraAviso(QStringLiteral("Planilha de Dados Cartográficos"), gravada.aviso);
    // Offers the .xls when one was written; otherwise it offers the .xlsx.
    PerguntaAbrir(janela, gravada.xls.isEmpty() ? gravada.xlsx : gravada.xls);
}

void PlanilhasImovel::AbrePlanilhaDados()
{
    const QString arquivo = PlanilhaDadosExistente(
        ArquivoPlanilhaDados(m_projeto.AreasProjeto(), m_projeto.AreaAtual(), opcoesPlanilhas()));
    if (!arquivo.isEmpty())
        AbreNoSistema(arquivo);
}

void PlanilhasImovel::GeraPlanilhaSigef()
{
    QWidget* janela = m_servicos.comuns.janela;
    const ModeloProjeto projeto = m_servicos.comuns.modelo();
    const OpcoesPlanilhas opcoes = opcoesPlanilhas();
    const GeradorDocumento g = GeradorPlanilhaSigef(projeto, m_projeto.AreaAtual(), opcoes);
    // For SIGEF, the existence check is a plain file test on the generator's path.
    if (!SemImpedimentos(janela, g) || !PodeSobrepor(janela, g, QFileInfo::exists(g.arquivo)))
        return;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Unlike the data spreadsheet, no status text is shown during this generation.
        ExecutaPlanilhaSigef(g, projeto, opcoes);
    } catch (const ErroArquivo& e) {
        // the spreadsheet could not be written ("Erro ao Gravar arquivo ODS"): a plain box, and
        // nothing to open
        MostraMensagemSistema(QString(), e.mensagem());
        return;
    } catch (const Erro& e) {
        // Any other Erro ends with the program's own error box, and nothing is offered to open.
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // The offer to open the file is reached only after a write that did not throw.
    PerguntaAbrir(janela, g.arquivo);
}

void PlanilhasImovel::AbrePlanilhaSigef()
{
    // handed to the system whether or not it was generated; a project without folder has no path
    const OpcoesPlanilhas opcoes = opcoesPlanilhas();
    // The path is handed to the system even when no file exists there; the system's response to a
    // missing file decides what happens.
    if (!opcoes.pasta.isEmpty())
        AbreNoSistema(ArquivoPlanilhaSigef(m_servicos.comuns.modelo(), opcoes));
}
