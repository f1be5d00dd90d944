/*
 * Drives the CAD's area hatches from the area register: one area alone, all areas, or removing all
 * of them. Each command asks ServicosCad for a fresh link. It returns without a box of its own
 * when the link has no application object, or when Conecta fails for the commands that call it.
 * CAD errors become system message boxes, except a refused send-behind and a failed removal, which
 * are swallowed. After highlighting, the view zooms to the area's bounding rectangle and the CAD
 * is brought to the front.
 */
#include "app/ui/realce_areas_cad.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/pagina_areas.h"
#include "app/ui/pergunta.h"

#include "areas/geometria_area.h"
#include "cad/realces_cad.h"
#include "common/erros.h"

namespace
{

// The area's hatch, sent behind the drawing; a refused DRAWORDER leaves it in front.
void RealcaAreaAtras(tAcadParams& acad, const tAreas& areas, int linha)
{
    ::RealcaArea(acad, areas, linha);
    // The send-behind error is caught here, so the caller still goes on to zoom.
    try {
        EnviaHachuraAtras(acad);
    } catch (const Erro&) {
        // the hatch stays in front
    }
}

// Zooms to the area and brings the CAD to the front.
void MostraAreaNoCad(tAcadParams& acad, const tArea& area)
{
    const Retangulo r = RetanguloEnvolvente(area.Linhas);
    try {
        // An empty rectangle, such as an area with no lines, skips the zoom but still brings the
        // CAD forward.
        if (!r.vazio())
            acad.Aplicacao->ZoomWindow({r.minimo.este, r.minimo.norte, 0}, {r.maximo.este, r.maximo.norte, 0});
        acad.Aplicacao->TrazFrente();
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
} // namespace

RealceAreasCad::RealceAreasCad(
    const ProjetoAberto& projeto, const PaginaSobDemanda<PaginaAreas>& paginaAreas, ServicosCad cad)
    : m_projeto(projeto)
    , m_paginaAreas(paginaAreas)
    , m_cad(std::move(cad))
{
}

void RealceAreasCad::RealcaAreaCad(int linha)
{
    const LigacaoCad cad = m_cad.ligacao();
    tAcadParams& acad = cad.params;
    // Returns without a message of its own when the link fails or has no application object.
    if (!cad.Conecta() || !acad.Aplicacao)
        return;
    const tAreas& areas = m_projeto.AreasProjeto();
    try {
        // Earlier hatches are removed first, so only this row stays highlighted; if the removal
        // fails, nothing is painted.
        RetiraRealceAreas(acad);
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    RealcaAreaAtras(acad, areas, linha);
    // `linha` counts from 1, so row 1 zooms to areas[0]. A row outside 1..size is still handed to
    // the hatch routine but gets no zoom.
    if (linha >= 1 && linha <= areas.size())
        MostraAreaNoCad(acad, areas[linha - 1]);
}

void RealceAreasCad::RealcaTodasAreasCad()
{
    const LigacaoCad cad = m_cad.ligacao();
    tAcadParams& acad = cad.params;
    if (!cad.Conecta() || !acad.Aplicacao)
        return;
    const tAreas& areas = m_projeto.AreasProjeto();
    try {
        // The `->` builds the areas page if it does not exist yet; the count passed is one less
        // than the grid's row count.
        RealcaTodasAreas(acad, areas, m_paginaAreas->grade().linhas() - 1);
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // The zoom goes to the first area; with no areas, the view is left as it is.
    if (!areas.isEmpty())
        MostraAreaNoCad(acad, areas.first());
}

void RealceAreasCad::RetiraRealceAreasCad()
{
    // Unlike the other commands, this one does not call Conecta; it works only over a link that
    // already has an application object.
    tAcadParams& acad = m_cad.ligacao().params;
    if (!acad.Aplicacao)
        return;
    try {
        RetiraRealceAreas(acad);
    } catch (const Erro&) {
        // nothing to take away from a drawing that does not answer
    }
}
