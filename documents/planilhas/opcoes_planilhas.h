#pragma once
// The settings the spreadsheet generators read: their templates, the decimals of the cartographic
// data spreadsheet and the style in which owners are named. The settings page fills it.
#include "app/projeto/textos_proprietarios.h"

#include <QString>

struct OpcoesPlanilhas {
    QString modeloDadosCartograficos; // native path of the workbook template (.xls or .xlsx)
    QString modeloSigef; // native path of the OpenDocument template
    int casasAreaHa = 5; // edConf_Decimais_Areaha_planilha_dados
    int casasLatLong = 5; // edConf_Decimais_LatLong_planilha_dados: decimals of the seconds
    int casasRms = 4; // edConf_Decimais_rms_planilha_dados
    int casasAltitude = 3; // edConf_Decimais_Altitude_planilha_dados
    int estiloNomes = kDescreveTodos; // rgMemorial_TipoDescProp
};
