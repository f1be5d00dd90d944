#pragma once
// The persons table page and the property owners' page: the same 22 columns and person rules.
#include "registros/pessoas.h"
#include "registros/ui/pagina_registro.h"

#include <functional>

// Each page over the rows of `cadastro` when given, else over rows of its own.
PaginaRegistro* CriaPaginaPessoas(
    const DialogosRegistro& dialogos, CadastroRegistro* cadastro = nullptr, QWidget* pai = nullptr);

// The owners register of the project, kept in the project file.
DescricaoRegistro RegistroProprietarios();
// Its page. `pessoas` is the persons register (the address book); `escolhePessoa` shows the
// persons list and gives the chosen persons row or -1 (EscolhePessoa); `autoPessoas` tells
// whether each applied owner goes into the address book.
PaginaRegistro* CriaPaginaProprietarios(const DialogosRegistro& dialogos, CadastroRegistro& pessoas,
    std::function<int()> escolhePessoa, std::function<bool()> autoPessoas, CadastroRegistro* cadastro = nullptr,
    QWidget* pai = nullptr);

// Adds or updates the person of a row of an owners grid and rewrites the persons table.
void AcrescentaPessoaCadastro(CadastroRegistro& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem,
    const DialogosRegistro& dialogos);
