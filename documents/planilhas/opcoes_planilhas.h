#pragma once
// The settings the spreadsheet generators read, gathered by the page that offers the command: the
// templates as stored, the delivery folder, the decimals of the cartographic data spreadsheet
// and the style in which owners are named.
#include "documents/geradores/opcoes_documentos.h"
#include "projeto/textos_proprietarios.h"

#include <QString>

struct OpcoesPlanilhas {
    ModeloConfigurado modeloDados {QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Planilha_de_Dados_Cartograficos.xls"),
        QStringLiteral("Planilha Dados Cartog")};
    ModeloConfigurado modeloSigef {QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Planilha_SIGEF.ods"),
        QStringLiteral("Planilha Eletrônica SIGEF ODS")};
    // 1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/ of the delivery tree, ending in '/'
    QString pasta;
    int casasAreaHa = 5; // edConf_Decimais_Areaha_planilha_dados
    int casasLatLong = 5; // edConf_Decimais_LatLong_planilha_dados: decimals of the seconds
    int casasRms = 4; // edConf_Decimais_rms_planilha_dados
    int casasAltitude = 3; // edConf_Decimais_Altitude_planilha_dados
    int estiloNomes = kDescreveTodos; // rgMemorial_TipoDescProp
};
