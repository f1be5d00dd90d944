#pragma once
// The boundaries and neighbours along the sides of every area: the boundary register read again
// from the project's drawing, its drawing routines, and "Localizar Divisas e Confrontantes".
#include "app/ui/pagina_sob_demanda.h"
#include "app/ui/servicos_cad.h"
#include "areas/divisas.h"

#include <memory>
#include <optional>

class ComandosEscala;
class ModeloProjeto;
class PaginaAreas;
class PaginaConfrontantes;
class PaginaDivisas;
class GradeTexto;
class ProjetoAberto;
class RotinasDivisas;

struct ServicosDivisas {
    ServicosCad cad;
    // The project as the form holds it (the owner's name and the SNCR code).
    std::function<ModeloProjeto()> modelo;
    // The summary of a location, in the status bar.
    std::function<void(const QString&)> mostraResumo;
    // The description style of the owners' names (rgMemorial_TipoDescProp).
    std::function<int()> estiloProprietarios;
};

// The pages the commands read and show.
struct PaginasDivisas {
    const PaginaSobDemanda<PaginaDivisas>& divisas;
    const PaginaSobDemanda<PaginaAreas>& areas;
    const PaginaSobDemanda<PaginaConfrontantes>& confrontantes;
    const GradeTexto& proprietarios; // the owners' rows
};

struct DadosImovelConfrontantes;

// The property's values the neighbour location takes: the owner's name, the SNCR code and the
// owners' text without the spouses' names, in the description style.
DadosImovelConfrontantes DadosImovelLocalizacao(
    const ModeloProjeto& modelo, const GradeTexto& proprietarios, int estilo);

class ComandosDivisas
{
public:
    ComandosDivisas(ProjetoAberto& projeto, ComandosEscala& escala, PaginasDivisas paginas, ServicosDivisas servicos);

    // The drawing side of the boundary register.
    std::unique_ptr<RotinasDivisas> rotinas();
    // The boundary register read again from the project's drawing.
    void MostraDivisas();
    // The boundary of every side of an area, from the drawing; the neighbour of every side of all.
    void AtribuiDivisas(int indice);
    void AtribuiConfrontantes();
    // "Localizar Divisas e Confrontantes"
    void JvXPButton23Click();

private:
    // The boundaries of the project's drawing; nullopt (said or already told) when it cannot be read.
    std::optional<tDivisas> LeDivisasDesenho();

    ProjetoAberto& m_projeto;
    ComandosEscala& m_escala;
    PaginasDivisas m_paginas;
    ServicosDivisas m_servicos;
};
