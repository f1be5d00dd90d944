// The imports into the used-codes table from a text file and from a cartographic workbook.
#include "app/ui/importacao_vertices_utilizados.h"

#include "app/ui/escolha_arquivo.h"
#include "app/ui/frm_imp_txt_tab_existente.h"
#include "app/ui/pergunta.h"
#include "projeto/projeto_aberto.h"
#include "registros/importa_vertices_utilizados.h"
#include "registros/registro.h"
#include "registros/ui/pagina_registro.h"

#include "common/erros.h"
#include "platform/planilha/frm_xls.h"

#include <QAbstractButton>

namespace
{

// The first sheet of a workbook loaded into the project's holder.
std::unique_ptr<FonteCelulas> AbrePastaTrabalho(TfrmXLS& xls, const QString& arquivo)
{
    // The workbook is opened through the project's workbook form, and only the cells of its first
    // sheet are returned.
    xls.AbrePlanilha(arquivo);
    return CelulasPrimeiraPlanilha(xls.pasta());
}

// The refusals in the error list, or the count in a message.
void MostraResultado(const ServicosComandos& servicos, PaginaRegistro& pagina, const ResultadoImportacao& r)
{
    // The page's model is refreshed first, because the import has already rewritten the table.
    pagina.modelo().atualiza();
    // With no refusals a single message is shown; otherwise the refusals go to the error list
    // under r.titulo.
    if (r.recusados == 0) {
        pagina.dialogos().mensagem(r.mensagem());
        return;
    }
    servicos.listaErros(r.titulo, r.erros, true);
}

} // namespace

// The page stays null until acrescentaBotoes is called, and both click handlers return early
// without it.
ImportacaoVerticesUtilizados::ImportacaoVerticesUtilizados(ProjetoAberto& projeto, ServicosComandos servicos)
    : m_projeto(projeto)
    , m_servicos(std::move(servicos))
{
}

ImportacaoVerticesUtilizados::ImportacaoVerticesUtilizados(
    PaginaRegistro& pagina, ProjetoAberto& projeto, ServicosComandos servicos)
    : ImportacaoVerticesUtilizados(projeto, std::move(servicos))
{
    acrescentaBotoes(pagina);
}

void ImportacaoVerticesUtilizados::acrescentaBotoes(PaginaRegistro& pagina)
{
    m_pagina = &pagina;
    auto* txt = pagina.acrescentaBotao(
        QStringLiteral("btnTabJaUtil_Importar"), QStringLiteral("Importar Vértices de Arquivo TXT"));
    // The button is the connection's context, so the link ends with the button; the lambda also
    // uses this, which must outlive the button.
    QObject::connect(txt, &QAbstractButton::clicked, txt, [this] { btnTabJaUtil_ImportarClick(); });
    auto* xls = pagina.acrescentaBotao(
        QStringLiteral("btnTabJaUtil_ImportarPlanilha"), QStringLiteral("Importar de Planilha Cartográfica XLS"));
    QObject::connect(xls, &QAbstractButton::clicked, xls, [this] { btnTabJaUtil_ImportarPlanilhaClick(); });
}

void ImportacaoVerticesUtilizados::btnTabJaUtil_ImportarClick()
{
    // The dialog is created here, on the first click, through m_impTxt's arrow operator.
    if (!m_impTxt || !m_pagina)
        return;
    // Each click points the dialog's file chooser and destination at this object's services and
    // page, replacing the dialog's own default chooser.
    m_impTxt->defineEscolha([this](QWidget* pai) {
        return m_servicos.escolhaArquivo().abre(pai, QStringLiteral("Arquivo"), QString(),
            QStringLiteral("Arquivos TXT (*.txt);;Todos os Tipos de Arquivos (*.*)"));
    });
    m_impTxt->defineDestino(&m_pagina->grade(), m_pagina->registro().caminhoTabela(),
        [this](const ResultadoImportacao& r) { MostraResultado(m_servicos, *m_pagina, r); });
    // Runs modally; results arrive through the callback set just above.
    m_impTxt->exec();
}

void ImportacaoVerticesUtilizados::btnTabJaUtil_ImportarPlanilhaClick()
{
    if (!m_pagina)
        return;
    const QString arquivo
        = m_servicos.escolhaArquivo().abre(m_servicos.janela, QStringLiteral("Importar de Planilha Cartográfica XLS"),
            QString(), QStringLiteral("Arquivos do Excel (*.xls *.xlsx)"));
    if (arquivo.isEmpty())
        return;
    try {
        const std::unique_ptr<FonteCelulas> celulas
            = m_abrePlanilha ? m_abrePlanilha(arquivo) : AbrePastaTrabalho(m_projeto.frmXLS(), arquivo);
        // A null result from the reader is treated the same as an unreadable file.
        if (!celulas)
            throw ErroArquivo(arquivo, QStringLiteral("a planilha não pôde ser lida."));
        const ResultadoImportacao r = ImportaPlanilhaCartografica(*celulas, arquivo, m_servicos.geodesia().itemDatum,
            m_pagina->grade(), m_pagina->registro().caminhoTabela());
        MostraResultado(m_servicos, *m_pagina, r);
    } catch (const Erro& e) {
        // The page is refreshed on failure too, so it shows the table as it now stands.
        m_pagina->modelo().atualiza();
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
