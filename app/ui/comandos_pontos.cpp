// The RINEX links of the areas and the counts of the points summary.
#include "app/ui/comandos_pontos.h"

#include "app/core/estrutura_pastas.h"
#include "app/ui/pergunta.h"
#include "projeto/projeto_aberto.h"

#include "cad/codigos_desenho.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "import/rinex.h"

// Links the vertex rows of each area to the RINEX observation files under the delivery folder, and
// counts the points summary, adding the number of points in the project drawing when the CAD can
// read it. Both commands take their settings, progress gauge and CAD access from the callbacks in
// m_servicos.
ComandosPontos::ComandosPontos(ProjetoAberto& projeto, ServicosPontos servicos)
    : m_projeto(projeto)
    , m_servicos(std::move(servicos))
{
}

void ComandosPontos::LocalizaRinex()
{
    const Configuracao& c = m_servicos.comuns.configuracao();
    QString raiz;
    try {
        raiz = m_servicos.comuns.pastaEntrega();
    } catch (const Erro&) {
        return; // no project: no delivery folder to search
    }
    AmbienteRinex ambiente;
    ambiente.limite = raiz;
    ambiente.renomear = c.marcado("cbConf_RenomearRinex");
    // Each radio group turns its option on only when its value is "1"; any other value leaves it
    // off.
    const OpcoesRinex opcoes {c.valor("rgConfig_BuscaRinex") == u"1", c.valor("rgConfig_NomeRinex") == u"1"};
    try {
        AssociaRinex(m_projeto.AreasProjeto(), raiz + u'/' + PastasNorma(PastaNorma::ArquivosGnss), opcoes, true, true,
            ambiente, m_servicos.comuns.progresso.get());
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // Warnings gathered in the environment go to the error list only when there are some; the area
    // table is refreshed either way.
    if (!ambiente.avisos.isEmpty())
        m_servicos.comuns.listaErros(QStringLiteral("Arquivos Rinex"), ambiente.avisos, true);
    m_servicos.mostraAreaAtual();
}

ResumoPontos ComandosPontos::ContaVertices()
{
    ResumoPontos r = ::ContaVertices(m_projeto.AreasProjeto());
    ProgressoCad* progresso = m_servicos.comuns.progresso.get();
    if (const std::optional<LigacaoCad> cad = m_servicos.desenhoProjeto()) {
        try {
            r.pontosDesenho = int(LeNomesPontos(*cad, progresso).size());
        } catch (const Erro&) {
            // a drawing the CAD cannot read shows no points
        }
    }
    // The gauge is closed whether or not the drawing's points were read.
    progresso->TerminaProgresso();
    return r;
}
