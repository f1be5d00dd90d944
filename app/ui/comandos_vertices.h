#pragma once
// The vertex commands of the CAD tools, run with the project's context: vertices created or
// renamed, blocks rotated, attributes copied, a point edited, the names shown or hidden, the marks
// redrawn; an area's vertices exported with the drawing's descriptions; and the occupancy of the
// credential code rebuilt from the drawing.
#include "app/ui/formulario_sob_demanda.h"
#include "app/ui/pagina_sob_demanda.h"
#include "app/ui/servicos_cad.h"

#include <QStringList>

class ComandosEscala;
class Configuracao;
class DialogoCriaPonto;
class DialogoEditaPonto;
class GradeTexto;
class PaginaFerramentasCad;
class PaginaProjeto;
class ProjetoAberto;
struct ContextoVertices;
struct ResultadoVertices;
struct tPto;

struct ServicosVertices {
    ServicosCad cad;
    // The error list under `titulo`, shown when there is something in it.
    std::function<void(const QString& titulo, const QStringList& erros)> listaErros;
    // The save dialog: the file chosen (with `extensao` added when typed without one), empty when
    // cancelled.
    std::function<QString(const QString& titulo, const QString& filtro, const QString& extensao)> salvaArquivo;
    // A vertex point renamed in the drawing: the new name carried into the areas.
    std::function<void(const tPto& antigo, const tPto& novo)> propagaNomePonto;
};

class ComandosVertices
{
public:
    ComandosVertices(ProjetoAberto& projeto, ComandosEscala& escala, const PaginaProjeto& paginaProjeto,
        const PaginaSobDemanda<PaginaFerramentasCad>& ferramentas, const GradeTexto& verticesUtilizados,
        const Configuracao& configuracao, ServicosVertices servicos);

    // "Criar/Renomear  Vértices - Padrão Tarvo", which the vertex commands run, and "Edição de
    // Ponto", which the point edits run; each made on its first use.
    void defineDialogoCriaPonto(FormularioSobDemanda<DialogoCriaPonto> dialogo) { m_criaPonto = std::move(dialogo); }
    void defineDialogoEditaPonto(FormularioSobDemanda<DialogoEditaPonto> dialogo) { m_editaPonto = std::move(dialogo); }

    // Vertices created at, or vertex points renamed at, the vertices of a picked polyline
    // (Button47, Button46) or one picked point; "Rotacionar Blocos" (Button48) by `edRotBloco`.
    void CriaVertices(bool porPolilinha);
    void RenomeiaVertices(bool porPolilinha);
    void Button48Click();
    void CopiaRotacaoBlocoCad(); // "Copiar Rotação de Bloco"
    void CopiaAtributosParalelasCad(); // "Copiar atributos de vértices de polilinhas paralelas"
    // "Editar Ponto Keldara" (JvXPButton20): a vertex point picked in the drawing edited, a
    // rename carried into the areas; "Rotacionar Blocos Bissetriz Polilinha" (JvXPButton16).
    void EditaPontoKeldara();
    void RotacionaBlocosBissetrizCad();
    // "Esconder nome do vértice" (JvXPButton11) and "Mostrar nome do vértice" (JvXPButton12).
    void MostraNomeVerticeCad(bool visivel);
    // "Apagar e Redesenhar Vértices no AutoCAD": every vertex mark of the drawing drawn anew.
    void RedesenhaVerticesCad();
    // "Exportar Arquivo TXT": element `indice` of the areas as the tab-separated vertex file chosen
    // in the save dialog, the descriptions read from the drawing's points when the CAD answers.
    void ExportaVerticesTxtArea(int indice);
    // Rebuilds the occupancy of the credential code in hand from the used-codes register and the
    // vertex points of the active drawing.
    void MarcaCodigosUsados();

private:
    // Runs a vertex command with the project's context; its failure or warning in a message box.
    void executaComandoVertices(ResultadoVertices (*comando)(const ContextoVertices&, bool), bool porPolilinha);

    ProjetoAberto& m_projeto;
    ComandosEscala& m_escala;
    const PaginaProjeto& m_paginaProjeto;
    const PaginaSobDemanda<PaginaFerramentasCad>& m_ferramentas;
    const GradeTexto& m_verticesUtilizados; // the used-codes register's rows
    const Configuracao& m_configuracao;
    ServicosVertices m_servicos;
    FormularioSobDemanda<DialogoCriaPonto> m_criaPonto;
    FormularioSobDemanda<DialogoEditaPonto> m_editaPonto;
};
