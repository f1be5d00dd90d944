/*
 * Holds the fixed table of settings as a constexpr array in tag order, each entry giving a control
 * name, its kind, default text, caption, where it is shown and, for radio groups, its
 * '|'-separated items. TabelaConfiguracao hands out the whole array as a span and ItemDoControle
 * finds one entry by control name; both point into the same static storage, so nothing is copied
 * and the pointers stay valid for the whole run. Other code reads values by these control names,
 * as the sheet-size code does with the edConf_AreaDesenho entries.
 */
#include "app/core/tabela_configuracao.h"

#include "projeto/marcos_apoio.h"

#include <array>
#include <cstring>

namespace
{

using T = TipoConfiguracao;

// Names of the places that hold settings, used as the local field; entries whose local is none of
// these name their own page or form directly, such as tbImportarPontos, TfrmImportarPontos and
// TfConfrontantes.
constexpr const char* kGeral = "tbConfGeral";
constexpr const char* kModelos = "tbConfModelos";
constexpr const char* kMemorial = "tbConfMemorial";
constexpr const char* kTextos = "tbConfTextos";
// kRinex gathers the options for searching and renaming Rinex files (tags 15, 16 and 19); kTextos
// holds the default texts of support marks and the PPP service address; kMemorial holds the
// memorial options.
constexpr const char* kRinex = "tbConfArqRinex";
// Every Casas entry sits under kCasas, split into group boxes by the document captions below;
// their defaults run from 2 to 8, inside 0 to CasasDecimaisMaximo.
constexpr const char* kCasas = "tbCasasDec";

// Group box captions, used as the grupo field; an empty grupo means no group box. kAreaDesenho
// holds tags 60 to 67 inside kGeral, the width and height in mm of the drawing area of sheets A0
// to A3, plain text that is parsed as numbers when the sheet list is read back.
constexpr const char* kAreaDesenho = "Área de Desenho das Plantas AutoCAD";
// These document captions split the decimal places by the document they format; the same caption,
// such as "Área (ha)", recurs in several groups with different defaults (4 for the memorial, 5 for
// both spreadsheets).
constexpr const char* kGrMemorial = "Memorial Descritivo e Tabela no Desenho";
constexpr const char* kGrDados = "Planilha de Dados Cartográficos";
constexpr const char* kGrCalculo = "Planilha de Cálculo de Área";
constexpr const char* kGrLimite = "Declaração de Respeito de Limite Individual";
constexpr const char* kGrEquivalencia = "Equivalência Ponto GPS/Vértice";
// kGrMapa groups tags 80 to 84 inside kGeral: the map tile source and its folder, file, address
// and attribution.
constexpr const char* kGrMapa = "Mapa do Croqui";

// Tags ascend with gaps (24 to 29, 49, 55 to 59, 68, 69, 77 to 79), so an array index is not a
// tag; look entries up by control name. Check boxes default to "1" or "0", radio groups to "0",
// their first '|' item, and multi-line defaults keep line breaks as '\n'. Only tags 80 to 85 set
// soDiferenteDoPadrao. Tag 85's default is kEnderecoServicoPpp from projeto/marcos_apoio.h.
// Control names must stay distinct, since ItemDoControle returns the first match.
constexpr std::array kTabela = {
    ItemConfiguracao {
        0, "edConf_Dir_Ini", T::Pasta, "C:\\Projetos_Geo", "Diretório Inicial dos Projetos", kGeral, "", ""},
    ItemConfiguracao {1, "cbConf_Iniciar_Mais_ao_Norte", T::Marcacao, "1", "Iniciar Área sempre no ponto mais ao Norte",
        kGeral, "", ""},
    ItemConfiguracao {2, "cbConf_Sentido_Horario", T::Marcacao, "1",
        "Cadastrar o Perímetro Geral sempre no sentido horário.", kGeral, "", ""},
    ItemConfiguracao {3, "cbConf_UltimoptVago", T::Marcacao, "0", "Utilizar nome de Vértice Intermediário (se existir)",
        kGeral, "", ""},
    ItemConfiguracao {4, "edConf_ModeloMonografia", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Monografia_de_vertice_retrato.docx", "Monografia de Vértice", kModelos, "", ""},
    ItemConfiguracao {5, "edConf_ModeloMemorial", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Memorial_descritivo_tarvo.docx", "Memorial Descritivo", kModelos, "", ""},
    ItemConfiguracao {6, "edConf_ModeloPlanilhaDados", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Planilha_de_Dados_Cartograficos.xls", "Planilha Dados Cartog", kModelos, "", ""},
    ItemConfiguracao {7, "edConf_ModeloCalculoArea", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Planilha_calculo_area.docx", "Planilha Cálculo Área", kModelos, "", ""},
    ItemConfiguracao {8, "edConf_ModeloDeclaracaoLimiteUnica", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Declaração_Respeito_de_Limites.docx", "Respeito de Limite (única)", kModelos, "",
        ""},
    ItemConfiguracao {9, "edConf_ModeloDeclaracaoLimiteIndividual", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Declaração_Respeito_de_Limites_Individual.docx", "Respeito Individual de Limite",
        kModelos, "", ""},
    ItemConfiguracao {10, "edConf_ModeloRequerimentoCertificacao", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Requerimento_Certificação.docx", "Requerimento de Certificação", kModelos, "",
        ""},
    ItemConfiguracao {11, "edConf_ModeloRelatorioTecnico", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Relatório_Técnico.docx", "Relatório Técnico", kModelos, "", ""},
    ItemConfiguracao {12, "edConf_ModeloEquivalencia", T::Arquivo,
        "C:\\Keldara\\Modelos\\Modelo-Arquivo_Equivalencia_Pontos_GPS.docx", "Equivalência Ponto GPS/Vértice", kModelos,
        "", ""},
    ItemConfiguracao {13, "mConfig_TextoPadraoApoio_Localizacao", T::MultiLinha,
        "O marco de Base foi materializado em \n"
        "concreto, está localizado próximo a \n"
        "um caminho que leva da Sede até a \n"
        "fazenda vizinha, e é de \n"
        "conhecimento do proprietário.",
        "Localização (Marcos de Apoio)", kTextos, "", ""},
    ItemConfiguracao {
        14, "mConfig_TextoPadraoApoio_Descricao", T::MultiLinha, "", "Descrição (Marcos de Apoio)", kTextos, "", ""},
    ItemConfiguracao {15, "rgConfig_BuscaRinex", T::Opcoes, "0", "Ao Procurar por Vértices no arquivo Rinex", kRinex,
        "",
        "Procurar vários vértices em cada arquivo|"
        "Procurar somente um vértice por arquivo"},
    ItemConfiguracao {16, "rgConfig_NomeRinex", T::Opcoes, "0",
        "Nome do Vértice a utilizar ao procurar o arquivo Rinex", kRinex, "",
        "Nome Original (importado)|Nome final (renomeado)"},
    ItemConfiguracao {17, "cbConf_RenIgnoraValido", T::Marcacao, "0",
        "Ao Renomear vértices por polilinha IGNORAR os pontos com nomes válidos Ex: "
        "XXX-M-0000 ",
        kGeral, "", ""},
    ItemConfiguracao {18, "cbConf_NaoCopiarRMS", T::Marcacao, "1",
        "Não Copiar os valores de RMS ao copiar dados de Vértices por Polilinha "
        "Paralela",
        kGeral, "", ""},
    ItemConfiguracao {19, "cbConf_RenomearRinex", T::Marcacao, "1",
        "Renomear os Arquivos Rinex encontrados para o nome do Vértice", kRinex, "", ""},
    ItemConfiguracao {20, "mConfig_TextoPadraoApoio_Acesso", T::MultiLinha,
        "Partindo da cidade de ____, pela Rodovia ____, sentido _____, \n"
        "onde chega-se na fazenda.",
        "Acesso ao Imóvel", kTextos, "", ""},
    ItemConfiguracao {21, "cbConf_InserirAnexo", T::Marcacao, "1", "Inserir em anexo as monografias das bases da RBMC",
        kGeral, "", ""},
    ItemConfiguracao {22, "cbConf_CopiarVerticePolilinha", T::Marcacao, "1",
        "Copiar o nome original ao copiar dados de Vértices por Polilinha Paralela", kGeral, "", ""},
    ItemConfiguracao {23, "edConf_ModeloPlanilhaODS", T::Arquivo, "C:\\Keldara\\Modelos\\Modelo-Planilha_SIGEF.ods",
        "Planilha Eletrônica SIGEF ODS", kModelos, "", ""},
    ItemConfiguracao {30, "edConf_Decimais_Areaha_memo", T::Casas, "4", "Área (ha)", kCasas, kGrMemorial, ""},
    ItemConfiguracao {31, "edConf_Decimais_Aream2_memo", T::Casas, "2", "Área (m²)", kCasas, kGrMemorial, ""},
    ItemConfiguracao {32, "edConf_Decimais_UTM_memo", T::Casas, "2", "Coordenadas UTM", kCasas, kGrMemorial, ""},
    ItemConfiguracao {
        33, "edConf_Decimais_Distancia_memo", T::Casas, "2", "Distância e Perímetro", kCasas, kGrMemorial, ""},
    ItemConfiguracao {34, "edConf_Decimais_FatorEsc_memo", T::Casas, "8", "Fator de Escala", kCasas, kGrMemorial, ""},
    ItemConfiguracao {35, "edConf_Decimais_Areaha_planilha_dados", T::Casas, "5", "Área (ha)", kCasas, kGrDados, ""},
    ItemConfiguracao {
        36, "edConf_Decimais_LatLong_planilha_dados", T::Casas, "5", "Latitude e Longitude", kCasas, kGrDados, ""},
    ItemConfiguracao {37, "edConf_Decimais_rms_planilha_dados", T::Casas, "4", "Sigma (RMS)", kCasas, kGrDados, ""},
    ItemConfiguracao {38, "edConf_Decimais_Altitude_planilha_dados", T::Casas, "3", "Altitude", kCasas, kGrDados, ""},
    ItemConfiguracao {39, "edConf_Decimais_Areaha_planilha_calc", T::Casas, "5", "Área (ha)", kCasas, kGrCalculo, ""},
    ItemConfiguracao {40, "edConf_Decimais_Aream2_planilha_calc", T::Casas, "2", "Área (m²)", kCasas, kGrCalculo, ""},
    ItemConfiguracao {
        41, "edConf_Decimais_latlong_planilha_calc", T::Casas, "5", "Latitude e Longitude", kCasas, kGrCalculo, ""},
    ItemConfiguracao {
        42, "edConf_Decimais_UTM_planilha_calc", T::Casas, "3", "Coordenadas UTM", kCasas, kGrCalculo, ""},
    ItemConfiguracao {
        43, "edConf_Decimais_Dist_planilha_calc", T::Casas, "3", "Distância e Perímetro", kCasas, kGrCalculo, ""},
    ItemConfiguracao {
        44, "edConf_Decimais_FatorEsc_planilha_calc", T::Casas, "8", "Fator de Escala", kCasas, kGrCalculo, ""},
    ItemConfiguracao {45, "edConf_Decimais_UTM_limite", T::Casas, "2", "Coordenadas UTM", kCasas, kGrLimite, ""},
    ItemConfiguracao {46, "edConf_Decimais_dist_limite", T::Casas, "2", "Distância e Perímetro", kCasas, kGrLimite, ""},
    ItemConfiguracao {
        47, "edConf_Decimais_UTM_equivalencia", T::Casas, "3", "Coordenadas UTM", kCasas, kGrEquivalencia, ""},
    ItemConfiguracao {
        48, "edConf_Decimais_LatLong_equivalencia", T::Casas, "5", "Latitude e Longitude", kCasas, kGrEquivalencia, ""},
    ItemConfiguracao {50, "cbMostrarSempre", T::Marcacao, "1",
        "Mostrar tela de importação de pontos somente quando não identificar o Método "
        "de Levantamento de qualquer ponto",
        "tbImportarPontos", "", ""},
    ItemConfiguracao {
        51, "cbNaoPadronizasemCod", T::Marcacao, "1", "Não padronizar nomes sem código", "TfrmImportarPontos", "", ""},
    ItemConfiguracao {52, "cbIncluirCpfRg", T::Marcacao, "0", "Incluir CPF e RG / CNPJ", "TfConfrontantes", "", ""},
    ItemConfiguracao {53, "rgMemorial_TipoDescProp", T::Opcoes, "0", "Memorial descritivo", kMemorial, "",
        "Descrever todos os nomes dos proprietários e confrontantes|"
        "Descrever somente o primeiro nome e em seguida a palavra OUTROS"},
    ItemConfiguracao {54, "cnConf_AutoPessoas", T::Marcacao, "1",
        "Auto adicionar proprietários e confrontantes no Cadastro de Pessoas", kGeral, "", ""},
    ItemConfiguracao {60, "edConf_AreaDesenho_A0_larg", T::Texto, "979", "A0 Largura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {61, "edConf_AreaDesenho_A0_alt", T::Texto, "821", "A0 Altura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {62, "edConf_AreaDesenho_A1_larg", T::Texto, "631", "A1 Largura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {63, "edConf_AreaDesenho_A1_alt", T::Texto, "574", "A1 Altura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {64, "edConf_AreaDesenho_A2_larg", T::Texto, "384", "A2 Largura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {65, "edConf_AreaDesenho_A2_alt", T::Texto, "400", "A2 Altura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {66, "edConf_AreaDesenho_A3_larg", T::Texto, "210", "A3 Largura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {67, "edConf_AreaDesenho_A3_alt", T::Texto, "214", "A3 Altura (mm)", kGeral, kAreaDesenho, ""},
    ItemConfiguracao {70, "rgConfig_Denominacao", T::Opcoes, "0", "Quando o confrontante não possuir denominação",
        kMemorial, "",
        "Descrever como PROPRIEDADE DE Nome dos Proprietários|"
        "Descrever como PROPRIEDADE SEM DENOMINAÇÃO|"
        "Ignorar e deixar texto em branco"},
    ItemConfiguracao {71, "cbconfig_SituacaoAnterior", T::Marcacao, "1",
        "Forçar a descrição do limite da divisa anterior na situação do vértice", kMemorial, "", ""},
    ItemConfiguracao {72, "cbconfig_DadosPropSituacao", T::Marcacao, "1",
        "Incluir Matrícula , SNCR e  Nome dos Proprietários na descrição da situação "
        "do vértice",
        kMemorial, "", ""},
    ItemConfiguracao {73, "cbConfig_NaoDescreverCerca", T::Marcacao, "1",
        "Não descrever divisa com cercas, muros e linha seca", kMemorial, "", ""},
    ItemConfiguracao {74, "cbConfig_DadosBaseMemorial", T::Marcacao, "1",
        "Inserir dados da base GPS no memorial descritivo", kMemorial, "", ""},
    ItemConfiguracao {75, "rgConfig_CoordCalcArea", T::Opcoes, "0",
        "Na Planilha de Cálculo de Área colocar as coordenadas da:", kMemorial, "", "Estação|Vante"},
    ItemConfiguracao {76, "cbConfig_ExcluirNomeConjugePlanta", T::Marcacao, "0",
        "Não colocar nome do conjuge no carimbo da Planta", kMemorial, "", ""},
    ItemConfiguracao {80, "rgConf_FonteMapa", T::Opcoes, "0", "Fonte dos tiles do mapa", kGeral, kGrMapa,
        "Nenhuma (croqui esquemático)|Pasta de tiles z/x/y|Arquivo MBTiles|Endereço de tiles, com cache em disco",
        true},
    ItemConfiguracao {81, "edConf_PastaTilesMapa", T::Pasta, "", "Pasta de tiles", kGeral, kGrMapa, "", true},
    ItemConfiguracao {82, "edConf_ArquivoMBTilesMapa", T::Arquivo, "", "Arquivo MBTiles", kGeral, kGrMapa, "", true},
    ItemConfiguracao {
        83, "edConf_EnderecoTilesMapa", T::Texto, "", "Endereço ({z}, {x}, {y})", kGeral, kGrMapa, "", true},
    ItemConfiguracao {84, "edConf_AtribuicaoMapa", T::Texto, "", "Atribuição", kGeral, kGrMapa, "", true},
    ItemConfiguracao {85, "edConf_EnderecoPpp", T::Texto, kEnderecoServicoPpp,
        "Endereço do serviço PPP (Marcos de Apoio)", kTextos, "", "", true},
};

} // namespace

// Returns every entry in order; the span refers to static storage, so callers may keep it and
// iterate it at any time.
std::span<const ItemConfiguracao> TabelaConfiguracao()
{
    // The std::array converts to a span of const entries without a copy.
    return kTabela;
}

// Finds an entry with a linear scan and an exact, case-sensitive comparison, walking the table
// from the start on each call. controle must be a non-null, zero-terminated string because
// std::strcmp reads it. Example: "edConf_AreaDesenho_A1_larg" gives tag 62 with default "631".
const ItemConfiguracao* ItemDoControle(const char* controle)
{
    // The first entry whose name matches is returned; with distinct names it is the only one.
    for (const ItemConfiguracao& item : kTabela)
        if (std::strcmp(item.controle, controle) == 0)
            return &item;
    // A name absent from the table gives nullptr, and so does one that differs only in letter
    // case.
    return nullptr;
}
