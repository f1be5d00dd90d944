// The main window's side of the RINEX links, of the imports into the used-codes table and of the
// points summary.
#include "app/core/estrutura_pastas.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/frm_imp_txt_tab_existente.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pagina_resumo_pontos.h"
#include "app/ui/pergunta.h"
#include "app/ui/progresso.h"
#include "app/ui/tarvo.h"
#include "registros/importa_vertices_utilizados.h"
#include "registros/registro.h"
#include "registros/ui/pagina_registro.h"

#include "cad/codigos_desenho.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "import/rinex.h"
#include "platform/planilha/frm_xls.h"
#include "projeto/projeto_aberto.h"

#include <QAbstractButton>

namespace
{

// The first sheet of a workbook loaded into the project's holder.
std::unique_ptr<FonteCelulas> AbrePastaTrabalho(TfrmXLS& xls, const QString& arquivo)
{
    // The workbook is opened into the holder passed in and its first sheet becomes the cell
    // source; the caller treats a null source as a sheet that could not be read.
    xls.AbrePlanilha(arquivo);
    return CelulasPrimeiraPlanilha(xls.pasta());
}

} // namespace

void TfTarvo::criaPaginasPontos()
{
    // The points summary page is built only when it is first needed, into the sheet tbCapaPontos.
    // Each time it signals that it was shown, the vertices are counted again, so the summary
    // follows the current areas and drawing.
    sobDemanda<PaginaResumoPontos>(
        m_paginaResumoPontos, {QStringLiteral("tbCapaPontos")},
        [this] { return new PaginaResumoPontos(pagina(QStringLiteral("tbCapaPontos"))); },
        [this](
            PaginaResumoPontos& p) { connect(&p, &PaginaResumoPontos::mostrada, this, [this] { ContaVertices(); }); });
}

void TfTarvo::LocalizaRinex()
{
    QString raiz;
    try {
        // The delivery folder is the resolved projects folder joined with the project name. An
        // Erro here ends the command with no message.
        raiz = PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto());
    } catch (const Erro&) {
        return; // no project: no delivery folder to search
    }
    // The search is bounded by the delivery folder, and renaming follows the configuration check
    // box. The warnings the association gathers in ambiente are read once it has finished.
    AmbienteRinex ambiente;
    ambiente.limite = raiz;
    ambiente.renomear = configuracao().marcado("cbConf_RenomearRinex");
    // Each option is true only when its radio group holds "1"; any other value, empty included,
    // gives false.
    const OpcoesRinex opcoes {
        configuracao().valor("rgConfig_BuscaRinex") == u"1", configuracao().valor("rgConfig_NomeRinex") == u"1"};
    try {
        ProgressoCadTarvo progresso(*this);
        // Every area of the project is matched against the GNSS files folder of the norm inside
        // the delivery folder. An Erro is shown and ends the command, so no warnings list is shown
        // and the sheet is not refreshed.
        AssociaRinex(m_projeto->AreasProjeto(), raiz + u'/' + PastasNorma(PastaNorma::ArquivosGnss), opcoes, true, true,
            ambiente, &progresso);
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // The warnings window opens only when there are warnings, so a search that finds nothing to
    // report shows nothing.
    if (!ambiente.avisos.isEmpty()) {
        IniciaListaErros(QStringLiteral("Arquivos Rinex"));
        for (const QString& a : std::as_const(ambiente.avisos))
            AdicionaErro(a);
        MostraListaErros(true, true);
    }
    // The current area's sheet is shown again, so the RINEX names just associated appear in it.
    m_paginaAreas->completa().MostraPlanilha(m_projeto->AreaAtual());
}

ResumoPontos TfTarvo::ContaVertices()
{
    // The counts come from the project's areas. The drawing's point count is added only when a
    // drawing is named, the CAD answers and the drawing opens.
    ResumoPontos r = ::ContaVertices(m_projeto->AreasProjeto());
    const QString desenho = m_paginaProjeto->nomeDesenho();
    if (!desenho.isEmpty() && cadResponde() && AbreDesenho(desenho)) {
        ProgressoCadTarvo progresso(*this);
        try {
            // If reading the names throws, pontosDesenho keeps the value ::ContaVertices gave it.
            r.pontosDesenho = int(LeNomesPontos(ligacaoCad(), &progresso).size());
        } catch (const Erro&) {
            // a drawing the CAD cannot read shows no points
        }
    }
    // The progress is ended on every path, including when no drawing was opened.
    TerminaProgresso();
    // The page is filled only if it was built; the summary is returned to callers either way.
    if (m_paginaResumoPontos.criada())
        m_paginaResumoPontos->mostra(r);
    return r;
}

void TfTarvo::defineImportacaoTxt(TfrmImpTxtTabExistente* dialogo)
{
    m_impTxt = dialogo;
    // A null dialog clears the link, and the import button then does nothing.
    if (!m_impTxt)
        return;
    // The dialog picks its TXT file through the main window's file chooser.
    m_impTxt->defineEscolha([this](QWidget* pai) {
        return escolhaArquivo().abre(pai, QStringLiteral("Arquivo"), QString(),
            QStringLiteral("Arquivos TXT (*.txt);;Todos os Tipos de Arquivos (*.*)"));
    });
}

namespace
{

// The refusals in the error list, or the count in a message.
void MostraResultado(TfTarvo& tarvo, PaginaRegistro& pagina, const ResultadoImportacao& r)
{
    // The model is refreshed before any message, so the imported rows show whether or not some
    // were refused.
    pagina.modelo().atualiza();
    // With no refusals only the summary message appears. Otherwise the refusals go into the error
    // list under the result's title, and no message box is shown.
    if (r.recusados == 0) {
        pagina.dialogos().mensagem(r.mensagem());
        return;
    }
    tarvo.IniciaListaErros(r.titulo);
    for (const QString& e : r.erros)
        tarvo.AdicionaErro(e);
    tarvo.MostraListaErros(true, true);
}

} // namespace

void TfTarvo::btnTabJaUtil_ImportarClick()
{
    // Nothing happens until defineImportacaoTxt has given a dialog.
    if (!m_impTxt)
        return;
    PaginaRegistro& pagina = *m_paginaVerticesUtilizados;
    // The destination is set again on each click: the used-codes grid, its table file, and a
    // callback that captures the page by reference.
    m_impTxt->defineDestino(&pagina.grade(), pagina.registro().caminhoTabela(),
        [this, &pagina](const ResultadoImportacao& r) { MostraResultado(*this, pagina, r); });
    m_impTxt->exec();
}

void TfTarvo::btnTabJaUtil_ImportarPlanilhaClick()
{
    const QString arquivo = escolhaArquivo().abre(this, QStringLiteral("Importar de Planilha Cartográfica XLS"),
        QString(), QStringLiteral("Arquivos do Excel (*.xls *.xlsx)"));
    // An empty name, from a cancelled choice, ends the command.
    if (arquivo.isEmpty())
        return;
    PaginaRegistro& pagina = *m_paginaVerticesUtilizados;
    try {
        // When m_abrePlanilha is set it opens the file; otherwise the project's XLS holder does.
        const std::unique_ptr<FonteCelulas> celulas
            = m_abrePlanilha ? m_abrePlanilha(arquivo) : AbrePastaTrabalho(m_projeto->frmXLS(), arquivo);
        if (!celulas)
            throw ErroArquivo(arquivo, QStringLiteral("a planilha não pôde ser lida."));
        const ResultadoImportacao r = ImportaPlanilhaCartografica(
            *celulas, arquivo, m_paginaProjeto->itemDatum(), pagina.grade(), pagina.registro().caminhoTabela());
        MostraResultado(*this, pagina, r);
    } catch (const Erro& e) {
        // The model is refreshed on failure too, before the error is shown.
        pagina.modelo().atualiza();
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
