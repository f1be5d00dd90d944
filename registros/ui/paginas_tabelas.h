#pragma once
// The pages of the five shared tables.
#include "areas/registros_area.h"
#include "registros/mascaras.h"
#include "registros/ui/pagina_registro.h"

#include <functional>

PaginaRegistro* CriaPaginaEstacoesRbmc(const DialogosRegistro& dialogos, QWidget* pai = nullptr);
PaginaRegistro* CriaPaginaProfissionais(const DialogosRegistro& dialogos, QWidget* pai = nullptr);
PaginaRegistro* CriaPaginaEquipamentos(const DialogosRegistro& dialogos, QWidget* pai = nullptr);
// The project's areas, name and central meridian text, for the copy of its vertices into the register.
struct ProjetoParaCadastro {
    const tAreas* areas = nullptr;
    QString nome;
    QString meridianoCentral;
};
PaginaRegistro* CriaPaginaVerticesUtilizados(
    const DialogosRegistro& dialogos, std::function<ProjetoParaCadastro()> projeto = {}, QWidget* pai = nullptr);

// Loads the table of every page whose file exists; a file that cannot be read is reported
// (file and line) and the others still load. The bad file is not rewritten.
void CarregaTabelasCompartilhadas(
    const QList<PaginaRegistro*>& paginas, const std::function<void(const QString&)>& aviso);
