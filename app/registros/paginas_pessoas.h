#pragma once
// The persons table page and the property owners' page: the same 22 columns and person rules.
#include "pagina_registro.h"
#include "pessoas.h"

#include <functional>

class TfPessoas;

PaginaRegistro* CriaPaginaPessoas(const DialogosRegistro& dialogos, QWidget* pai = nullptr);

// The owners register of the project. `pessoas` is the persons page (the address book);
// `autoPessoas` tells whether each applied owner goes into it.
PaginaRegistro* CriaPaginaProprietarios(const DialogosRegistro& dialogos, PaginaRegistro& pessoas,
                                        TfPessoas& busca, std::function<bool()> autoPessoas,
                                        QWidget* pai = nullptr);

// Adds or updates the person of a row of an owners grid and rewrites the persons table.
void AcrescentaPessoaCadastro(PaginaRegistro& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem,
                              const DialogosRegistro& dialogos);
