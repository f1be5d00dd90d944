#pragma once
// The settings the document generators read, gathered by the page that offers the command (the
// generators never read the settings page or a global): templates as stored, the phrase options
// of the memorial, the decimal places of each document, the delivery folders and today's date.
#include <QDate>
#include <QString>

// The delivery folders the documents are written into, each ending in '/': the folders of the
// delivery tree below "IMOVEL_" + project name, and the project's own folder.
struct PastasDocumentos {
    QString memoriais; // 1-Arquivos_Literais/1.1-Memoriais_Descritivos/
    QString relatorioTecnico; // 1-Arquivos_Literais/1.2-Relatorio_Tecnico/
    QString monografias; // 1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/
    QString calculoArea; // 1-Arquivos_Literais/1.4-Planilha_Calculo_Area/
    QString requerimento; // 1-Arquivos_Literais/1.8-Requerimento_Certificacao_Imovel_Rural/
    QString declaracoes; // 1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite/
    QString projeto; // the project's own folder (the GPS equivalence report)
};

// The memorial's phrase options (settings page "Memorial Descritivo").
struct OpcoesFrases {
    bool naoDescreverCerca = true; // cbConfig_NaoDescreverCerca
    bool situacaoAnterior = true; // cbconfig_SituacaoAnterior
    int denominacao = 0; // rgConfig_Denominacao: 0 "PROPRIEDADE DE", 1 "SEM DENOMINAÇÃO", 2 ignore
    bool dadosPropSituacao = true; // cbconfig_DadosPropSituacao
    int casasDistancia = 2; // edConf_Decimais_Distancia_memo
};

// One template setting: the path as stored and the caption of its setting.
struct ModeloConfigurado {
    QString caminho;
    QString configuracao;
};

struct OpcoesDocumentos {
    ModeloConfigurado modeloMemorial {QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Memorial_descritivo_tarvo.docx"),
        QStringLiteral("Memorial Descritivo")};
    ModeloConfigurado modeloCalculoArea {QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Planilha_calculo_area.docx"),
        QStringLiteral("Planilha Cálculo Área")};
    ModeloConfigurado modeloDeclaracaoUnica {
        QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Declaração_Respeito_de_Limites.docx"),
        QStringLiteral("Respeito de Limite (única)")};
    ModeloConfigurado modeloDeclaracaoIndividual {
        QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Declaração_Respeito_de_Limites_Individual.docx"),
        QStringLiteral("Respeito Individual de Limite")};
    ModeloConfigurado modeloRequerimento {QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Requerimento_Certificação.docx"),
        QStringLiteral("Requerimento de Certificação")};
    ModeloConfigurado modeloEquivalencia {
        QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Arquivo_Equivalencia_Pontos_GPS.docx"),
        QStringLiteral("Equivalência Ponto GPS/Vértice")};
    ModeloConfigurado modeloMonografia {
        QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Monografia_de_vertice_retrato.docx"),
        QStringLiteral("Monografia de Vértice")};
    ModeloConfigurado modeloRelatorioTecnico {
        QStringLiteral("C:\\Keldara\\Modelos\\Modelo-Relatório_Técnico.docx"), QStringLiteral("Relatório Técnico")};
    bool inserirAnexo = true; // cbConf_InserirAnexo

    OpcoesFrases frases;
    bool dadosBaseMemorial = true; // cbConfig_DadosBaseMemorial
    int coordenadasCalculoArea = 0; // rgConfig_CoordCalcArea: 0 "Estação", 1 "Vante"
    int estiloProprietarios = 0; // rgMemorial_TipoDescProp

    // Decimal places (the settings' spin edits).
    int areahaMemo = 4, aream2Memo = 2, utmMemo = 2; // distance: frases.casasDistancia
    int areahaCalculo = 5, aream2Calculo = 2, latlongCalculo = 5, utmCalculo = 3, distanciaCalculo = 3,
        fatorEscalaCalculo = 8;
    int utmLimite = 2, distanciaLimite = 2;
    int utmEquivalencia = 3, latlongEquivalencia = 5;

    PastasDocumentos pastas;
    QDate hoje = QDate::currentDate();
};
