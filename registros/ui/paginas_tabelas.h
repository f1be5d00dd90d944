#pragma once
// The pages of the five shared tables.
#include "areas/registros_area.h"
#include "registros/mascaras.h"
#include "registros/ui/pagina_registro.h"

#include <functional>

// Each page over the rows of `cadastro` when given, else over rows of its own.
PaginaRegistro* CriaPaginaEstacoesRbmc(
    const DialogosRegistro& dialogos, CadastroRegistro* cadastro = nullptr, QWidget* pai = nullptr);
PaginaRegistro* CriaPaginaProfissionais(
    const DialogosRegistro& dialogos, CadastroRegistro* cadastro = nullptr, QWidget* pai = nullptr);
PaginaRegistro* CriaPaginaEquipamentos(
    const DialogosRegistro& dialogos, CadastroRegistro* cadastro = nullptr, QWidget* pai = nullptr);
// The project's areas, name and central meridian text, for the copy of its vertices into the register.
struct ProjetoParaCadastro {
    const tAreas* areas = nullptr;
    QString nome;
    QString meridianoCentral;
};
PaginaRegistro* CriaPaginaVerticesUtilizados(const DialogosRegistro& dialogos,
    std::function<ProjetoParaCadastro()> projeto = {}, CadastroRegistro* cadastro = nullptr, QWidget* pai = nullptr);
