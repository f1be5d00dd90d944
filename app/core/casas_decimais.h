#pragma once
// The nineteen decimal-place settings, named after their spin edits, as the documents read them.
#include "app/core/configuracao.h"
#include <array>

struct CasasDecimais {
    // memorial and the table drawing
    int edConf_Decimais_Areaha_memo = 0;
    int edConf_Decimais_Aream2_memo = 0;
    int edConf_Decimais_UTM_memo = 0;
    int edConf_Decimais_Distancia_memo = 0;
    int edConf_Decimais_FatorEsc_memo = 0;
    // area calculation sheet
    int edConf_Decimais_Areaha_planilha_calc = 0;
    int edConf_Decimais_Aream2_planilha_calc = 0;
    int edConf_Decimais_latlong_planilha_calc = 0;
    int edConf_Decimais_UTM_planilha_calc = 0;
    int edConf_Decimais_Dist_planilha_calc = 0;
    int edConf_Decimais_FatorEsc_planilha_calc = 0;
    // cartographic data spreadsheet
    int edConf_Decimais_Areaha_planilha_dados = 0;
    int edConf_Decimais_LatLong_planilha_dados = 0;
    int edConf_Decimais_rms_planilha_dados = 0;
    int edConf_Decimais_Altitude_planilha_dados = 0;
    // individual limits declaration
    int edConf_Decimais_UTM_limite = 0;
    int edConf_Decimais_dist_limite = 0;
    // GPS equivalence report
    int edConf_Decimais_UTM_equivalencia = 0;
    int edConf_Decimais_LatLong_equivalencia = 0;

    bool operator==(const CasasDecimais&) const = default;
};

struct CampoCasasDecimais {
    const char* controle;
    int CasasDecimais::*campo;
};
// The nineteen fields in their order, with the spin edit of each.
const std::array<CampoCasasDecimais, 19>& CamposCasasDecimais();

// The decimal places held in the settings.
CasasDecimais LeCasasDecimais(const Configuracao& configuracao);
