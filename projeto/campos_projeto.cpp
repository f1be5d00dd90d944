/*
 * Holds the tables that describe the project file. `kCampos` lists the scalar fields, each with
 * its tag number, control name, kind, default and an optional mask. `kPosicoes` maps tag numbers
 * to table positions at compile time. `kSecoes` lists the grid sections with their control, column
 * count and '|'-separated headings. The lookups find entries by tag, by control name or by section
 * tag, and return -1 or null for anything unknown.
 */
#include "projeto/campos_projeto.h"

#include "registros/mascaras.h"

#include <QStringList>
#include <algorithm>

namespace
{

using enum TipoCampo;

// The order of this table is the order in which scalars are written. Tags must be unique and no
// greater than `kMaiorMarca`. They are not contiguous: 19, 41–49, 69, 82–89, 98 and 99 are unused.
constexpr CampoEscalar kCampos[] = {
    {0, "edProjeto_NomeProjeto", Texto, ""},
    {1, "edProjeto_Diretorio", Caminho, ""},
    {2, "edProjeto_NomeDesenho", Caminho, ""},
    {3, "cbmc", ItemLista, ""},
    {4, "cbDatum", ItemLista, "SIRGAS2000"},
    {5, "cbProjeto_LayersCarregados", Booleano, "0"},
    {6, "cbProjeto_PastasCriadas", Booleano, "0"},
    {7, "edPlanta_TamanhoFolha", Indice, "-1"},
    {8, "edPlanta_EscalaCalculada", Texto, ""},
    {9, "edPlanta_EscalaDesenho", Texto, ""},
    {10, "edDados_Imovel_Nome", Texto, ""},
    {11, "edDados_Imovel_Municipio", Texto, ""},
    {12, "edDados_Imovel_UF", ItemLista, ""},
    {13, "edDados_Imovel_Comarca", Texto, ""},
    {14, "edDados_Imovel_Cartorio", Texto, ""},
    {15, "edDados_Imovel_Circunscricao", Texto, ""},
    {16, "edDados_Imovel_SNCR", Texto, "", kMascaraSncr},
    {17, "edDados_Imovel_NIRF", Texto, ""},
    {18, "edDados_Imovel_Acesso", TextoMultilinha, ""},
    {20, "edDados_Proprietario_TipoCadastro", ItemLista, ""},
    {21, "edDados_Proprietario_Nome", Texto, ""},
    {22, "edDados_Proprietario_CPF", Texto, "", kMascaraCpf},
    {23, "edDados_Proprietario_CNPJ", Texto, "", kMascaraCnpj},
    {24, "edDados_Proprietario_RG", Texto, ""},
    {25, "edDados_Proprietario_OEUF", Texto, ""},
    {26, "edDados_Proprietario_Representante", Texto, ""},
    {27, "edDados_Proprietario_Estado_Civil", ItemLista, ""},
    {28, "edDados_Proprietario_Repres_CPF", Texto, "", kMascaraCpf},
    {29, "edDados_Proprietario_Repres_RG", Texto, ""},
    {30, "edDados_Proprietario_Repres_OEUF", Texto, ""},
    {31, "edDados_Proprietario_Endereco", Texto, ""},
    {32, "edDados_Proprietario_Cidade", Texto, ""},
    {33, "edDados_Proprietario_UF", ItemLista, ""},
    {34, "edDados_Proprietario_CEP", Texto, "", kMascaraCep},
    {35, "edDados_Proprietario_Telefone", Texto, ""},
    {36, "edDados_Proprietario_Email", Texto, ""},
    {37, "edDados_Proprietario_Conjuge", Texto, ""},
    {38, "edDados_Proprietario_Conj_CPF", Texto, "", kMascaraCpf},
    {39, "edDados_Proprietario_Conj_RG", Texto, ""},
    {40, "edDados_Proprietario_Conj_OEUF", Texto, ""},
    {50, "edDados_Levant_RecArea_inicio", Data, ""},
    {51, "edDados_Levant_RecArea_fim", Data, ""},
    {52, "rgDados_Processo_Tipo", Indice, "-1"},
    {53, "edDados_Processo_Numero", Texto, ""},
    {54, "edDados_Processo_Regional", ItemLista, ""},
    {55, "edDados_Processo_ART", Texto, ""},
    {56, "edDados_Profissional_Nome", Texto, ""},
    {57, "edDados_Profissional_CPF", Texto, "", kMascaraCpf},
    {58, "edDados_Profissional_RG", Texto, ""},
    {59, "edDados_Profissional_OEUF", Texto, ""},
    {60, "edDados_Profissional_Endereco", Texto, ""},
    {61, "edDados_Profissional_Cidade", Texto, ""},
    {62, "edDados_Profissional_UF", ItemLista, ""},
    {63, "edDados_Profissional_CEP", Texto, "", kMascaraCep},
    {64, "edDados_Profissional_Telefone", Texto, ""},
    {65, "edDados_Profissional_email", Texto, ""},
    {66, "edDados_Profissional_Profissao", Texto, ""},
    {67, "edDados_Profissional_Crea", Texto, ""},
    {68, "edDados_Profissional_CodigoCredenciado", Texto, ""},
    {70, "edPlanta_Local_Emenor", Texto, ""},
    {71, "edPlanta_Local_Emaior", Texto, ""},
    {72, "edPlanta_Local_Nmenor", Texto, ""},
    {73, "edPlanta_Local_Nmaior", Texto, ""},
    {74, "edPlanta_Local_TamX", Texto, ""},
    {75, "edPlanta_Local_TamY", Texto, ""},
    {76, "edPlanta_ArquivoPlantaSituacao", Caminho, ""},
    {77, "edPlanta_EscalaPSituacao", Texto, ""},
    {78, "edPlanta_E1", Texto, ""},
    {79, "edPlanta_N1", Texto, ""},
    {80, "edPlanta_E2", Texto, ""},
    {81, "edPlanta_N2", Texto, ""},
    {90, "edDados_Levant_Apoio_inicio", Data, ""},
    {91, "edDados_Levant_Apoio_Fim", Data, ""},
    {92, "edDados_Levant_Perimetro_Inicio", Data, ""},
    {93, "edDados_Levant_Perimetro_Fim", Data, ""},
    {94, "edDados_Levant_Cartorio_Inicio", Data, ""},
    {95, "edDados_Levant_Cartorio_Fim", Data, ""},
    {96, "edDados_Levant_Escritorio_Inicio", Data, ""},
    {97, "edDados_Levant_Escritorio_Fim", Data, ""},
};

// Tags run from 0 to this value, which sizes `kPosicoes`.
constexpr int kMaiorMarca = 99;

// Tag number -> position in kCampos, -1 for the numbers that are no scalar.
constexpr std::array<int, kMaiorMarca + 1> kPosicoes = [] {
    std::array<int, kMaiorMarca + 1> p {};
    p.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(kCampos)); ++i)
        p[static_cast<std::size_t>(kCampos[i].marca)] = i;
    return p;
}();

// The order of this array gives `PosicaoSecao`'s result, which `RegistroAcuracia` uses to index
// it. In the headings, "\r\n" marks a line break inside one heading, and an empty piece between
// "||" gives an empty heading.
const std::array<SecaoGradeProjeto, 7> kSecoes = {{
    {kSecaoMarcosApoio, "sgMarcoApoio", 23,
        "Seq|Nome do Vértice|Coord UTM\r\nNorte|Coord UTM\r\nEste|Altitude\r\nElipsoidal"},
    {kSecaoConfrontantes, "sgConfrontantes", 30,
        "\r\nSeq|Vértice\r\nInicial|Vértice\r\nFinal|\r\nDenominação do Imóvel||||||||\r\nProprietários"},
    {kSecaoCadastroArea, "sgCadastroArea", 13, "Seq|Tipo de Área|Nome|Vínculo|Área (m2)"},
    {kSecaoAcuracia, "sgAcuracia", 12,
        "\r\nSeq|Código do\r\nVértice Certificado|Coord. Norte\r\nCertificada|Coord.Este\r\nCertificada|"
        "Altitude \r\nCertificada|Discrepância\r\n3sigma=1.50m|Coord. Norte\r\nMedida|Coord.Este\r\nMedida|"
        "Altitude \r\nMedida|Diferença\r\nNorte|Diferença\r\nEste|Diferença\r\nAltitude"},
    {kSecaoEquipamentos, "sgDados_Lev_Equiptos", 2, "Seq|Equipamento"},
    {kSecaoEstacoes, "sgDados_Lev_RBMC", 4, "Seq|Identificação|Código|Município"},
    {kSecaoProprietarios, "sgProprietarios", 22, "Seq||Nome do Proprietário"},
}};

} // namespace

std::span<const CampoEscalar> CamposEscalares()
{
    return kCampos;
}

int PosicaoCampo(int marca)
{
    // The range check comes before indexing, so any tag outside 0–99 gives -1.
    if (marca < 0 || marca > kMaiorMarca)
        return -1;
    return kPosicoes[static_cast<std::size_t>(marca)];
}

const CampoEscalar* CampoDaMarca(int marca)
{
    const int p = PosicaoCampo(marca);
    // Unknown tags give null, which `leCorpo` uses to try the sections next.
    return p < 0 ? nullptr : &kCampos[p];
}

int MarcaDoControle(const QString& controle)
{
    // A linear scan with an exact, case-sensitive match on the control name.
    for (const CampoEscalar& c : kCampos)
        if (controle == QLatin1StringView(c.controle))
            return c.marca;
    return -1;
}

const std::array<SecaoGradeProjeto, 7>& SecoesGradeProjeto()
{
    return kSecoes;
}

int PosicaoSecao(int marca)
{
    // A linear search by tag, with -1 for any tag that is not a grid section.
    const auto it = std::find_if(
        kSecoes.begin(), kSecoes.end(), [marca](const SecaoGradeProjeto& s) { return s.marca == marca; });
    return it == kSecoes.end() ? -1 : static_cast<int>(it - kSecoes.begin());
}

GradeTexto NovaGradeSecao(const SecaoGradeProjeto& secao)
{
    GradeTexto grade(secao.colunas, 2);
    // The headings are split on '|', in the same way as the accuracy register.
    grade.defineCabecalho(QString::fromUtf8(secao.cabecalhos).split(u'|'));
    return grade;
}
