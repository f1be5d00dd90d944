#pragma once
// The drawing scale: the suggestion from the chosen sheet's drawing area and the general
// perimeter's extent (or the drawing's corners picked in the CAD), the scale in force and the
// pages that need one.
#include "app/ui/pagina_sob_demanda.h"
#include "app/ui/servicos_cad.h"

#include <QList>

class PaginaEscala;
class ProjetoAberto;
class QToolButton;

struct ServicosEscala {
    ServicosCad cad; // `aguardando`: the panel shown while the corners are picked
    // The sheets that need a drawing scale, and the CAD button (never disabled while docked).
    QList<QWidget*> paginas;
    QToolButton* botaoCad = nullptr;
    // The project's node chosen in the navigation tree.
    std::function<void()> mostraProjeto;
};

class ComandosEscala
{
public:
    // The scale page is built when a command first reads it.
    ComandosEscala(const PaginaSobDemanda<PaginaEscala>& pagina, const ProjetoAberto& projeto, ServicosEscala servicos);

    // The pages that need a drawing scale and the CAD button: enabled or not.
    void HabilitaAbasEscala(bool habilitado);
    // The suggested scale from the chosen sheet's drawing area and the general perimeter's
    // extent, or the drawing's corners picked in the CAD (always with `selecionar`).
    void CalculaEscala(bool selecionar);
    // The scale in force, 999 when none is (then the suggestion is computed again when a sheet
    // is chosen); a defined scale enables the pages that need it.
    int EscalaDesenhoAtual();

private:
    const PaginaSobDemanda<PaginaEscala>& m_pagina;
    const ProjetoAberto& m_projeto;
    ServicosEscala m_servicos;
};
