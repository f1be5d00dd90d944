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

// The "Editar" button under a template's path.
struct BotaoEditarModelo {
    const char* controle;
    const char* botao;
};
inline constexpr BotaoEditarModelo BotoesEditarModelo[] = {
    {"edConf_ModeloMonografia", "btEditarModeloMonografia"},
    {"edConf_ModeloMemorial", "btEditarModeloMemorial"},
    {"edConf_ModeloPlanilhaDados", "btEditarModeloPlanilhaDados"},
    {"edConf_ModeloPlanilhaODS", "JvXPButton50"},
    {"edConf_ModeloRelatorioTecnico", "JvXPButton32"},
};
