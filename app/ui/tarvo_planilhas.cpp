// TfTarvo: the property spreadsheets of the area page: the cartographic data spreadsheet of the
// current area and the agency's SIGEF spreadsheet, generated from the settings' templates into
// the delivery folder and opened with the system's program.
#include "app/ui/tarvo.h"

#include "app/core/estrutura_pastas.h"
#include "app/core/resumo_pecas.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"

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
// This is the title of the question asked after a spreadsheet has been written.
const QString kTituloAbrirPlanilha = QStringLiteral("Abrir Planilha");

// The file opens with whatever program the system associates with its type.
void AbreNoSistema(const QString& arquivo)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}
} // namespace

// The four signals of the complete area page go to the generate and open slots. On activation, an
// index below zero leaves the open button as it was.
void TfTarvo::ligaPlanilhas()
{
    PaginaAreaCompleta& completa = m_paginaAreas->completa();
    connect(&completa, &PaginaAreaCompleta::gerarPlanilhaDados, this, &TfTarvo::GeraPlanilhaDados);
    connect(&completa, &PaginaAreaCompleta::abrirPlanilhaDados, this, &TfTarvo::AbrePlanilhaDados);
    connect(&completa, &PaginaAreaCompleta::gerarPlanilhaSigef, this, &TfTarvo::GeraPlanilhaSigef);
    connect(&completa, &PaginaAreaCompleta::abrirPlanilhaSigef, this, &TfTarvo::AbrePlanilhaSigef);
    connect(&*m_paginaAreas, &PaginaAreas::areaAtivada, this, [this](int area) {
        // The open button is enabled only when PlanilhaDadosExistente finds a file for the
        // activated area.
        if (area >= 0)
            m_paginaAreas->completa().habilitaAbrirPlanilhaDados(
                !PlanilhaDadosExistente(ArquivoPlanilhaDados(m_projeto->AreasProjeto(), area, opcoesPlanilhas()))
                     .isEmpty());
    });
}

// The template paths and the name style come from the settings, and the decimal places come from
// m_casasDecimais.
OpcoesPlanilhas TfTarvo::opcoesPlanilhas() const
{
    OpcoesPlanilhas o;
    o.modeloDados.caminho = configuracao().valor("edConf_ModeloPlanilhaDados");
    o.modeloSigef.caminho = configuracao().valor("edConf_ModeloPlanilhaODS");
    // The target folder stays empty unless both the property folder and the project name are set.
    // When they are, it is the property folder of the delivery folders followed by the
    // cartographic data subfolder.
    if (!m_projeto->PastaImovel.isEmpty() && !NomeProjeto().isEmpty())
        o.pasta = PastasPecasProjeto(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()).imovel
            + PastasNorma(PastaNorma::DadosCartograficos);
    o.casasAreaHa = m_casasDecimais.edConf_Decimais_Areaha_planilha_dados;
    o.casasLatLong = m_casasDecimais.edConf_Decimais_LatLong_planilha_dados;
    o.casasRms = m_casasDecimais.edConf_Decimais_rms_planilha_dados;
    o.casasAltitude = m_casasDecimais.edConf_Decimais_Altitude_planilha_dados;
    o.estiloNomes = configuracao().inteiro("rgMemorial_TipoDescProp");
    return o;
}

namespace
{
// The impediments one message box each; true when there are none.
bool SemImpedimentos(TfTarvo& tarvo, const GeradorDocumento& g)
{
    // Before each impediment's message, the window is raised, and carriage returns in the text
    // become line breaks.
    for (const FalhaCondicaoDocumento& f : g.impedimentos) {
        tarvo.TrazJanelaFrente(&tarvo);
        MostraMensagemSistema(f.titulo, QString(f.texto).replace(u'\r', u'\n'));
    }
    // The result comes from podeGerar, not from whether the list of impediments was empty.
    return g.podeGerar();
}

bool PodeSobrepor(TfTarvo& tarvo, const GeradorDocumento& g, bool existe)
{
    // A file that does not exist yet needs no question. An existing one is overwritten only on a
    // yes.
    if (!existe)
        return true;
    tarvo.TrazJanelaFrente(&tarvo);
    return PerguntaSimNao(kTituloArquivoExiste, g.textoSobrepor()) == IDYES;
}

void PerguntaAbrir(TfTarvo& tarvo, const QString& arquivo)
{
    tarvo.TrazJanelaFrente(&tarvo);
    if (PerguntaSimNao(kTituloAbrirPlanilha,
            QStringLiteral("Deseja abrir a Planilha \"") + arquivo + QStringLiteral("\" recém criada?"))
        == IDYES)
        AbreNoSistema(arquivo);
}
} // namespace

void TfTarvo::GeraPlanilhaDados()
{
    const int area = m_projeto->AreaAtual();
    const ModeloProjeto projeto = ModeloDoFormulario();
    const OpcoesPlanilhas opcoes = opcoesPlanilhas();
    const GeradorDocumento g = GeradorPlanilhaDados(projeto, area, opcoes);
    // For this spreadsheet, existence means PlanilhaDadosExistente returns a non-empty path for
    // the planned file.
    if (!SemImpedimentos(*this, g) || !PodeSobrepor(*this, g, !PlanilhaDadosExistente(g.arquivo).isEmpty()))
        return;
    PlanilhaGravada gravada;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the try block ends, including when it throws, so the
        // error message appears with the normal cursor.
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        MostraStatusProgresso(g.mensagem);
        gravada = ExecutaPlanilhaDados(g, projeto, area, opcoes);
    } catch (const Erro& e) {
        // The progress message is cleared on the error path as well as on success.
        MostraStatusProgresso(QString());
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    MostraStatusProgresso(QString());
    // After a successful write, the open button is enabled without checking the disk again.
    m_paginaAreas->completa().habilitaAbrirPlanilhaDados(true);
    if (!gravada.aviso.isEmpty())
        MostraAviso(QStringLiteral("Planilha de Dados Cartográficos"), gravada.aviso);
    // The offer names the .xls file when one was written, and the .xlsx otherwise.
    PerguntaAbrir(*this, gravada.xls.isEmpty() ? gravada.xlsx : gravada.xls);
}

void TfTarvo::AbrePlanilhaDados()
{
    const QString arquivo = PlanilhaDadosExistente(
        ArquivoPlanilhaDados(m_projeto->AreasProjeto(), m_projeto->AreaAtual(), opcoesPlanilhas()));
    // When no file is found, nothing happens and no message is shown.
    if (!arquivo.isEmpty())
        AbreNoSistema(arquivo);
}

void TfTarvo::GeraPlanilhaSigef()
{
    const ModeloProjeto projeto = ModeloDoFormulario();
    const OpcoesPlanilhas opcoes = opcoesPlanilhas();
    const GeradorDocumento g = GeradorPlanilhaSigef(projeto, opcoes);
    // This spreadsheet is checked with a plain existence test on its path. No progress message is
    // shown while it is written.
    if (!SemImpedimentos(*this, g) || !PodeSobrepor(*this, g, QFileInfo::exists(g.arquivo)))
        return;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        ExecutaPlanilhaSigef(g, projeto, opcoes);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    PerguntaAbrir(*this, g.arquivo);
}

void TfTarvo::AbrePlanilhaSigef()
{
    const QString arquivo = ArquivoPlanilhaSigef(ModeloDoFormulario(), opcoesPlanilhas());
    // The path is recomputed from the current form, so it follows any change to the name or folder
    // since the file was generated.
    if (QFileInfo::exists(arquivo))
        AbreNoSistema(arquivo);
}
