#pragma once
// The rows of the main window's register pages, kept apart from the pages so that they are read,
// filled and saved before a page is built: the five shared tables and the project's owners.
#include "registros/tabelas_compartilhadas.h"
#include "registros/ui/cadastro_registro.h"
#include "registros/ui/paginas_pessoas.h"

struct CadastrosTarvo {
    CadastroRegistro estacoesRbmc {RegistroEstacoesRbmc()};
    CadastroRegistro profissionais {RegistroProfissionais()};
    CadastroRegistro equipamentos {RegistroEquipamentos()};
    CadastroRegistro pessoas {RegistroPessoas()};
    CadastroRegistro verticesUtilizados {RegistroVerticesUtilizados()};
    CadastroRegistro proprietarios {RegistroProprietarios()};

    // The shared tables, in the order they load at start-up.
    QList<CadastroRegistro*> compartilhados()
    {
        return {&estacoesRbmc, &profissionais, &equipamentos, &pessoas, &verticesUtilizados};
    }
};
