#pragma once
// The sheet commands: the sheet format with its coordinate grid, the grid alone, the coordinate
// table of the current area and the north block; and the drawing standards of the norm.
#include "app/ui/formulario_sob_demanda.h"
#include "app/ui/pagina_sob_demanda.h"
#include "app/ui/servicos_cad.h"

#include <optional>

struct CasasDecimais;
class ComandosEscala;
class Configuracao;
class DialogoSelVertice;
class GradeTexto;
class ModeloProjeto;
class PaginaEscala;
class PaginaProjeto;
class ProjetoAberto;
struct DadosFolha;
struct FolhaEscolhida;

struct ServicosFolha {
    ServicosCad cad;
    // Whether a document can be made: complete confrontation and an area besides the general
    // perimeter; each failing condition said.
    std::function<bool()> verificaCondicoes;
    // The project as the form holds it.
    std::function<ModeloProjeto()> modelo;
};

class ComandosFolha
{
public:
    ComandosFolha(ProjetoAberto& projeto, ComandosEscala& escala, const PaginaSobDemanda<PaginaEscala>& paginaEscala,
        PaginaProjeto& paginaProjeto, const GradeTexto& proprietarios, const Configuracao& configuracao,
        const CasasDecimais& casas, ServicosFolha servicos);

    // The vertex dialog of the north block.
    void defineDialogoSelVertice(FormularioSobDemanda<DialogoSelVertice> dialogo) { m_selVertice = std::move(dialogo); }

    // "Inserir Formato Padrão Tarvo" (Button44), "Desenhar Malha de Coordenadas" (JvXPButton33),
    // "Desenhar Tabela de Coordenadas no AutoCAD" of the current area (Button17) and "Inserir
    // bloco de Norte" (JvXPButton19).
    void Button44Click();
    void JvXPButton33Click();
    void Button17Click();
    void JvXPButton19Click();
    // What the sheet format's title block shows of the project.
    DadosFolha dadosFolha() const;
    // The norm's layers, linetypes and text style into the active drawing; ticks "Carregados".
    void CarregaPadroesCad();

private:
    // The chosen sheet; none, with the message, when no sheet is chosen.
    std::optional<FolhaEscolhida> folhaEscolhida() const;

    ProjetoAberto& m_projeto;
    ComandosEscala& m_escala;
    const PaginaSobDemanda<PaginaEscala>& m_paginaEscala;
    PaginaProjeto& m_paginaProjeto;
    const GradeTexto& m_proprietarios; // the owners' rows
    const Configuracao& m_configuracao;
    const CasasDecimais& m_casasDecimais;
    ServicosFolha m_servicos;
    FormularioSobDemanda<DialogoSelVertice> m_selVertice;
};
