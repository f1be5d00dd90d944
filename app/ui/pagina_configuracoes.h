#pragma once
// Builds the sub-pages of the settings page from the settings table.
class QWidget;

// Fills the sub-page `nome` ("tbConfGeral", ...) with the controls of its settings, each named
// after its setting, plus its "Salvar Configurações" button and any "Restaurar Padrão" button.
void MontaSubpaginaConfiguracoes(QWidget* subpagina, const char* nome);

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
