// TfTarvo: the vertex commands of the CAD tools, run with the project's context.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/containers_tarvo.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "app/ui/progresso.h"
#include "registros/ui/pagina_registro.h"

#include "cad/comandos_vertice.h"
#include "cad/copia_atributos_vertice.h"
#include "common/formatacao.h"
#include "geodesy/datum.h"

#include <QApplication>
#include <QLabel>

void TfTarvo::CriaVertices(bool porPolilinha)
{
    // Both vertex commands share the context set-up and the error handling of
    // executaComandoVertices.
    executaComandoVertices(&::CriaVertices, porPolilinha);
}

void TfTarvo::RenomeiaVertices(bool porPolilinha)
{
    executaComandoVertices(&::RenomeiaVertices, porPolilinha);
}

void TfTarvo::executaComandoVertices(ResultadoVertices (*comando)(const ContextoVertices&, bool), bool porPolilinha)
{
    // Without a point creator no context can be built, so the command does nothing.
    if (!m_criaPonto)
        return;
    // The waiting panel and the progress last for the whole command and are released on return,
    // also after an error.
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    ProgressoCadTarvo progresso(*this);
    // The context joins the CAD link, the point creator, the used-codes grid and the project's
    // existing vertices. The fields set below come from the configuration and the project page.
    ContextoVertices contexto {{*m_acad, *m_conectorCad, *m_janelaCad}, *m_criaPonto, painel, &progresso,
        m_paginaVerticesUtilizados->grade(), m_projeto->VertExist()};
    contexto.credencial = m_paginaProjeto->codigoCredenciamento();
    contexto.primeiroVago = configuracao().marcado("cbConf_UltimoptVago");
    contexto.ignoraValidos = configuracao().marcado("cbConf_RenIgnoraValido");
    contexto.escala = EscalaDesenhoAtual();
    contexto.datum = NomeDatum(m_paginaProjeto->itemDatum());
    try {
        // An empty meridian is not converted. One that throws is left out rather than stopping the
        // command.
        if (!MeridianoCentralProjeto().isEmpty())
            contexto.meridianoCentral = QString::number(MeridianoCentral(MeridianoCentralProjeto()));
    } catch (const Erro&) {
        // a meridian that is not a number is left out of the points
    }
    // The created or renamed points take today's date.
    contexto.data = QDate::currentDate();
    // This lets the command restore the window if it is minimized and bring it to the front.
    contexto.trazProgramaFrente = [this] {
        if (isMinimized())
            showNormal();
        TrazJanelaFrente(this);
    };
    try {
        // A warning in the result is shown as a notice. An Erro from the command is shown as an
        // error message.
        const ResultadoVertices r = comando(contexto, porPolilinha);
        if (!r.aviso.isEmpty())
            MostraMensagem(QStringLiteral("AVISO!!!"), r.aviso);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void TfTarvo::Button48Click()
{
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    ProgressoCadTarvo progresso(*this);
    try {
        // The blocks are rotated by the angle taken from the CAD tools page.
        RotacionaBlocos(
            {*m_acad, *m_conectorCad, *m_janelaCad}, painel, &progresso, m_paginaFerramentasCad->anguloBlocos());
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void TfTarvo::CopiaRotacaoBlocoCad()
{
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    try {
        // The field takes the copied angle only when the command returns one; an empty optional or
        // an Erro leaves the field as it was.
        if (const std::optional<double> angulo = CopiaRotacaoBloco({*m_acad, *m_conectorCad, *m_janelaCad}, painel))
            m_paginaFerramentasCad->defineAnguloBlocos(TextoGeral(*angulo));
    } catch (const Erro&) {
        // the angle is left as it was
    }
}

void TfTarvo::CopiaAtributosParalelasCad()
{
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    ProgressoCadTarvo progresso(*this);
    // Two configuration check boxes set the copy options.
    OpcoesCopiaParalelas opcoes;
    opcoes.naoCopiarRms = configuracao().marcado("cbConf_NaoCopiarRMS");
    opcoes.copiarNomeOriginal = configuracao().marcado("cbConf_CopiarVerticePolilinha");
    try {
        const QStringList erros = CopiaAtributosParalelas(
            {*m_acad, *m_conectorCad, *m_janelaCad}, painel, &progresso, opcoes,
            [](const QString& titulo, const QString& texto) { MostraMensagem(titulo, texto); },
            [this] {
                if (isMinimized())
                    showNormal();
                TrazJanelaFrente(this);
            });
        // The list is started and shown after every copy that returns, whether or not it holds
        // findings.
        IniciaListaErros(kTituloCopiaParalelas);
        for (const QString& e : erros)
            AdicionaErro(e);
        MostraListaErros(true, true);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
