// TfTarvo: the point tools of "Ferramentas CAD", with the waiting panel and the gauge.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/containers_tarvo.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "app/ui/progresso.h"

#include "cad/desenho_area.h"
#include "cad/ferramentas_pontos.h"

// Runs the point tools on the CAD through a context made of the application, the connector and the
// CAD window, each tool with waiting panel pnAguardandoAutoCad[0]. EditaPontoKeldara does nothing
// without m_editaPonto. It passes the current scale and the existing vertices, and when a point is
// renamed the areas page propagates the new name. Rotation and name display also drive a progress
// gauge and show any Erro as a message. The rotation's callback restores and raises the main
// window.
void TfTarvo::EditaPontoKeldara()
{
    if (!m_editaPonto)
        return;
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    const std::optional<EdicaoPonto> r = EditaPontoEscolhido(
        {*m_acad, *m_conectorCad, *m_janelaCad}, painel, *m_editaPonto, EscalaDesenhoAtual(), &m_projeto->VertExist());
    if (r)
        m_paginaAreas->PropagaNomePonto(r->antigo, r->novo);
}

void TfTarvo::RotacionaBlocosBissetrizCad()
{
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    ProgressoCadTarvo progresso(*this);
    try {
        RotacionaBlocosBissetriz({*m_acad, *m_conectorCad, *m_janelaCad}, painel, &progresso, [this] {
            if (isMinimized())
                showNormal();
            TrazJanelaFrente(this);
        });
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

void TfTarvo::MostraNomeVerticeCad(bool visivel)
{
    PainelAguardandoTarvo painel(pnAguardandoAutoCad[0]);
    ProgressoCadTarvo progresso(*this);
    try {
        MostraNomeVertice({*m_acad, *m_conectorCad, *m_janelaCad}, painel, &progresso, visivel);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
