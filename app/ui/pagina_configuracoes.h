#pragma once
// A sub-page of the settings page, built from the settings table.
#include "app/ui/pagina_tarvo.h"

class PaginaConfiguracoes : public PaginaTarvo
{
    Q_OBJECT
public:
    // The controls of the settings of the sub-page `nome` ("tbConfGeral", ...), each named after
    // its setting, its "Salvar Configurações" button and any "Restaurar Padrão" button.
    PaginaConfiguracoes(const char* nome, QWidget* folha);
};

// The "Salvar Configurações" button of each sub-page.
struct BotaoSalvarConfiguracoes {
    const char* subpagina;
    const char* botao;
};
inline constexpr BotaoSalvarConfiguracoes BotoesSalvarConfiguracoes[] = {
    {"tbConfGeral", "JvXPButton34"},
    {"tbConfModelos", "JvXPButton42"},
    {"tbConfMemorial", "JvXPButton48"},
    {"tbConfTextos", "JvXPButton43"},
    {"tbConfArqRinex", "JvXPButton44"},
    {"tbCasasDec", "JvXPButton46"},
};

// Where a template's "Editar" opens it.
enum class EdicaoModelo {
    Editor, // the document editor
    EditorComVariaveis, // the document editor with the menus of the template's variables
    ProgramaDoSistema, // the program the desktop associates with the file (the spreadsheets)
};

// The "Editar" button under a template's path.
struct BotaoEditarModelo {
    const char* controle;
    const char* botao;
    EdicaoModelo edicao = EdicaoModelo::Editor;
};
inline constexpr BotaoEditarModelo BotoesEditarModelo[] = {
    {"edConf_ModeloMonografia", "btEditarModeloMonografia"},
    {"edConf_ModeloMemorial", "btEditarModeloMemorial", EdicaoModelo::EditorComVariaveis},
    {"edConf_ModeloPlanilhaDados", "btEditarModeloPlanilhaDados", EdicaoModelo::ProgramaDoSistema},
    {"edConf_ModeloPlanilhaODS", "JvXPButton50", EdicaoModelo::ProgramaDoSistema},
    {"edConf_ModeloCalculoArea", "JvXPButton26"},
    {"edConf_ModeloDeclaracaoLimiteUnica", "JvXPButton25"},
    {"edConf_ModeloDeclaracaoLimiteIndividual", "JvXPButton27"},
    {"edConf_ModeloRequerimentoCertificacao", "JvXPButton31"},
    {"edConf_ModeloRelatorioTecnico", "JvXPButton32"},
    {"edConf_ModeloEquivalencia", "JvXPButton30"},
};
