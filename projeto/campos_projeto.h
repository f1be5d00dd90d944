#pragma once
// The layout of the project file as data: its header, the scalar tags with the control each one
// fills and the kind of its value, and the grid sections with their column counts and headings.
#include "common/grade_texto.h"

#include <QString>
#include <array>
#include <span>

// First 34 characters of the header line; the program's file version follows after a blank.
inline const QString kCabecalhoProjeto = QStringLiteral("Georreferenciamento Keldara Versão");

// How a scalar value is stored and read back.
enum class TipoCampo {
    Texto, // as typed
    TextoMultilinha, // line breaks coded by CodificaQuebras
    Booleano, // "1" or "0"
    Indice, // item index of a radio group or fixed list, an integer ("-1": none)
    ItemLista, // text of the selected item, read back by selecting the equal item
    Data, // as the date edit shows it
    Caminho, // a stored path, kept as stored (maybe a Windows path): the form shows
             // ResolveCaminho of it and stores CaminhoParaGravar
};

struct CampoEscalar {
    int marca; // 18 for "#0018# "
    const char* controle; // the control of the main form that shows it
    TipoCampo tipo;
    const char* padrao; // value of a new project
    // Input mask of the control: the value is the text it shows, blanks included, and a value
    // read back trimmed gets its blanks again (TextoNaMascara).
    const char* mascara = nullptr;
};

// The tags the logic itself reads.
inline constexpr int kMarcaNomeProjeto = 0; // edProjeto_NomeProjeto
inline constexpr int kMarcaPastaProjetos = 1; // edProjeto_Diretorio
inline constexpr int kMarcaNomeDesenho = 2; // edProjeto_NomeDesenho
inline constexpr int kMarcaMeridianoCentral = 3; // cbmc
inline constexpr int kMarcaNomeProprietario = 21; // edDados_Proprietario_Nome
inline constexpr int kMarcaCodigoCredenciado = 68; // edDados_Profissional_CodigoCredenciado

// Every scalar tag, in the order they are written.
std::span<const CampoEscalar> CamposEscalares();
// The entry of a tag, or nullptr for a tag that is not a scalar of the project file.
const CampoEscalar* CampoDaMarca(int marca);
// Position of a tag in CamposEscalares(), or -1.
int PosicaoCampo(int marca);
// The tag of a control name ("edDados_Imovel_Acesso" -> 18), or -1.
int MarcaDoControle(const QString& controle);

// Grid sections of the project, by tag.
inline constexpr int kSecaoMarcosApoio = 100; // sgMarcoApoio
inline constexpr int kSecaoConfrontantes = 110; // sgConfrontantes
inline constexpr int kSecaoCadastroArea = 120; // sgCadastroArea
inline constexpr int kSecaoAcuracia = 140; // sgAcuracia
inline constexpr int kSecaoEquipamentos = 150; // sgDados_Lev_Equiptos
inline constexpr int kSecaoEstacoes = 160; // sgDados_Lev_RBMC
inline constexpr int kSecaoProprietarios = 180; // sgProprietarios
// Record sections and the end line.
inline constexpr int kSecaoAreas = 130; // area header; its vertex rows are 131
inline constexpr int kSecaoProprietariosConfront = 170; // owners header; one owner per 171
inline constexpr int kMarcaFim = 190; // "#0190# 0"

struct SecaoGradeProjeto {
    int marca;
    const char* grade; // grid name of the page
    int colunas;
    // Row 0 cell texts separated by '|'; missing trailing cells are empty (hidden columns).
    const char* cabecalhos;
};

// The seven grid sections in the order they are written.
const std::array<SecaoGradeProjeto, 7>& SecoesGradeProjeto();
// Index into SecoesGradeProjeto() of a grid tag, or -1.
int PosicaoSecao(int marca);
// An empty grid of the section: its headings and one empty data row.
GradeTexto NovaGradeSecao(const SecaoGradeProjeto& secao);
