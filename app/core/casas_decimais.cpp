/*
 * Lists the nineteen decimal-place fields as pairs of a control name and a member pointer into
 * CasasDecimais. A CasasDecimais is filled from the settings by walking that list. The CAMPO macro
 * stringizes each member name, so the control looked up in the settings is spelled exactly like
 * the member.
 */
#include "app/core/casas_decimais.h"

#define CAMPO(nome)                                                                                                    \
    CampoCasasDecimais                                                                                                 \
    {                                                                                                                  \
#nome, &CasasDecimais::nome                                                                                    \
    }

const std::array<CampoCasasDecimais, 19>& CamposCasasDecimais()
{
    // Built once on the first call; the order here is the order in which CamposCasasDecimais hands
    // the fields out.
    static const std::array<CampoCasasDecimais, 19> campos = {
        CAMPO(edConf_Decimais_Areaha_memo),
        CAMPO(edConf_Decimais_Aream2_memo),
        CAMPO(edConf_Decimais_UTM_memo),
        CAMPO(edConf_Decimais_Distancia_memo),
        CAMPO(edConf_Decimais_FatorEsc_memo),
        CAMPO(edConf_Decimais_Areaha_planilha_calc),
        CAMPO(edConf_Decimais_Aream2_planilha_calc),
        CAMPO(edConf_Decimais_latlong_planilha_calc),
        CAMPO(edConf_Decimais_UTM_planilha_calc),
        CAMPO(edConf_Decimais_Dist_planilha_calc),
        CAMPO(edConf_Decimais_FatorEsc_planilha_calc),
        CAMPO(edConf_Decimais_Areaha_planilha_dados),
        CAMPO(edConf_Decimais_LatLong_planilha_dados),
        CAMPO(edConf_Decimais_rms_planilha_dados),
        CAMPO(edConf_Decimais_Altitude_planilha_dados),
        CAMPO(edConf_Decimais_UTM_limite),
        CAMPO(edConf_Decimais_dist_limite),
        CAMPO(edConf_Decimais_UTM_equivalencia),
        CAMPO(edConf_Decimais_LatLong_equivalencia),
    };
    return campos;
}

#undef CAMPO

CasasDecimais LeCasasDecimais(const Configuracao& configuracao)
{
    CasasDecimais casas;
    for (const CampoCasasDecimais& c : CamposCasasDecimais())
        casas.*c.campo = configuracao.inteiro(c.controle);
    return casas;
}
