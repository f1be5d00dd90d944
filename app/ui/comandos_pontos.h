#pragma once
// The RINEX links of the areas ("Localizar Arquivos Rinex") and the counts of "Resumo dos Pontos
// do Projeto".
#include "app/ui/servicos_comandos.h"
#include "cad/cliente/conexao_cad.h"
#include "import/resumo_pontos.h"

#include <optional>

class ProjetoAberto;

struct ServicosPontos {
    ServicosComandos comuns;
    // The CAD link with the project drawing made the active one; none without a drawing or
    // without a CAD that answers.
    std::function<std::optional<LigacaoCad>()> desenhoProjeto = [] { return std::nullopt; };
    // The vertex table of the current area shown again.
    std::function<void()> mostraAreaAtual = [] {};
};

class ComandosPontos
{
public:
    ComandosPontos(ProjetoAberto& projeto, ServicosPontos servicos);

    // "Localizar Arquivos Rinex": the observation files of the delivery folder linked to the vertex
    // rows of every area, the current area shown again; problems in the error list.
    void LocalizaRinex();
    // The counts of "Resumo dos Pontos do Projeto" (the drawing's points when the CAD answers);
    // the technical report reads them too.
    ResumoPontos ContaVertices();

private:
    ProjetoAberto& m_projeto;
    ServicosPontos m_servicos;
};
