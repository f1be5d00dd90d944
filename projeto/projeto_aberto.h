#pragma once
// The open project, the one object every page and routine works on. What the project file holds
// is the ModeloProjeto it derives from (scalars by tag, register grids, areas, neighbours'
// owners): the document generators read that part alone, as `const ModeloProjeto&`. Added here is
// the state kept while the project is open: the area shown and the one being edited, the
// decimals of the area tables, the project's folders, the occupancy of the credential code's
// vertex codes and the workbook last loaded. The main window owns the one instance and hands it,
// or the part a routine needs, to whoever works on the project; nothing keeps a copy elsewhere.
#include "cad/codigos/codigos_vertice.h"
#include "platform/planilha/frm_xls.h"
#include "projeto/modelo_projeto.h"

#include <QString>

class ProjetoAberto : public ModeloProjeto
{
public:
    // The file's data, for the writer and the document generators.
    const ModeloProjeto& modelo() const { return *this; }
    // Replaces the file's data; the run-time state stays.
    void defineModelo(const ModeloProjeto& modelo) { static_cast<ModeloProjeto&>(*this) = modelo; }

    // The project's areas. Element 0 is always the general perimeter; element k belongs to row
    // k + 1 of the area register.
    tAreas& AreasProjeto() { return Areas; }
    const tAreas& AreasProjeto() const { return Areas; }
    // Index into AreasProjeto of the area shown on the areas page.
    int& AreaAtual() { return m_areaAtual; }
    int AreaAtual() const { return m_areaAtual; }
    // Working copy of the area being selected on the register page.
    tArea& AreaEdicao() { return m_areaEdicao; }
    // Decimals of the area tables' coordinates, distances, altitude, area and perimeter.
    int& CasasPlanilha() { return m_casasPlanilha; }
    int CasasPlanilha() const { return m_casasPlanilha; }
    // State of a new project: the general perimeter alone, current area 0.
    void ReiniciaAreasProjeto();

    // The occupancy of the credential code in hand (the table of used vertex codes).
    tVertExist& VertExist() { return m_vertExist; }
    const tVertExist& VertExist() const { return m_vertExist; }
    // The holder of the workbook last loaded.
    TfrmXLS& frmXLS() { return m_frmXls; }

    QString PastaProjeto; // "/" + name + "/"
    QString PastaImovel; // "/" + name + "/IMOVEL_" + name + "/"
    bool CarregandoProjeto = false; // a project file is being applied to the form

private:
    int m_areaAtual = 0;
    tArea m_areaEdicao;
    int m_casasPlanilha = 3;
    tVertExist m_vertExist;
    TfrmXLS m_frmXls;
};
