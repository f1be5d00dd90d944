#pragma once
// The property spreadsheets of the area page: the cartographic data spreadsheet of the current
// area and the agency's SIGEF spreadsheet, generated from the settings' templates into the
// delivery folder and opened with the system's program.
#include "app/core/casas_decimais.h"
#include "app/ui/servicos_comandos.h"

class PaginaAreas;
class ProjetoAberto;
struct OpcoesPlanilhas;

struct ServicosPlanilhas {
    ServicosComandos comuns;
    // The decimals of the settings page as last read.
    std::function<const CasasDecimais&()> casas;
};

class PlanilhasImovel
{
public:
    PlanilhasImovel(ProjetoAberto& projeto, ServicosPlanilhas servicos);

    // The page's spreadsheet buttons wired here; "Abrir" of the data spreadsheet follows the area
    // shown.
    void liga(PaginaAreas& pagina);
    // The templates, folder, decimals and name style of the settings.
    OpcoesPlanilhas opcoesPlanilhas() const;
    void GeraPlanilhaDados();
    void AbrePlanilhaDados();
    void GeraPlanilhaSigef();
    void AbrePlanilhaSigef();

private:
    ProjetoAberto& m_projeto;
    ServicosPlanilhas m_servicos;
    PaginaAreas* m_pagina = nullptr;
};
