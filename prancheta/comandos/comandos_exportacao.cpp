#include "prancheta/comandos/comando_ativo.h"

namespace
{

// (c:ostrimcst "arquivo" altitude 3d): the survey-office export routine.
std::unique_ptr<ComandoAtivo> ExportaOstrim(ContextoComando& c)
{
    c.mostra(QStringLiteral("A rotina c:ostrimcst não está disponível nesta versão."));
    return nullptr;
}

} // namespace

void ComandosExportacao(RegistroComandos& r)
{
    r.adiciona({.forma = FormaComando::Funcao,
        .nomes = {"c:ostrimcst"},
        .quem = QuemExecuta::Cliente,
        .semDesenho = true,
        .trata = ExportaOstrim});
}
