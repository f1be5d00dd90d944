#pragma once
// The areas of the register highlighted in the CAD: one row alone, or every row, each hatch
// behind the other entities, and the zoom on it; and every hatch taken away.
#include "app/ui/pagina_sob_demanda.h"
#include "app/ui/servicos_cad.h"

class PaginaAreas;
class ProjetoAberto;

class RealceAreasCad
{
public:
    RealceAreasCad(const ProjetoAberto& projeto, const PaginaSobDemanda<PaginaAreas>& paginaAreas, ServicosCad cad);

    // Paints row `linha` of the area register alone, behind the other entities, and zooms to it.
    void RealcaAreaCad(int linha);
    // "Realçar Todas as Áreas no AutoCAD": every row from the last to the first, each behind the
    // other entities, then the zoom on the general perimeter; a refused DRAWORDER ends it with
    // its message.
    void RealcaTodasAreasCad();
    // Every area hatch taken away; over a link already made only, failures swallowed.
    void RetiraRealceAreasCad();

private:
    const ProjetoAberto& m_projeto;
    const PaginaSobDemanda<PaginaAreas>& m_paginaAreas;
    ServicosCad m_cad;
};
