#pragma once
// The sheet in the drawing: the sheet format with its title block, the coordinate grid around
// the property, an area's coordinate table and the north block. The values come from
// cad/folhas/; these routines only draw them.
#include "cad/comandos_vertice.h"
#include "cad/dialogos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/folhas/atributos_folha.h"
#include "cad/folhas/tabela_coordenadas.h"

#include <functional>

inline const QString kLayerFormato = QStringLiteral("LAYOUT");
inline const QString kLayerMalha = QStringLiteral("GRID");
inline const QString kLayerTabela = QStringLiteral("TABELA_AREA");
inline const QString kLayerNorte = QStringLiteral("INFORMACOES_CARTOGRAFICAS");
inline const QString kBlocoNorte = QStringLiteral("c:\\keldara\\NORTE_TARVO.dwg");
inline const QString kEstiloFolha = QStringLiteral("ARIAL");

inline const QString kTituloSemExpressTools = QStringLiteral("Instalação do AutoCAD");
inline const QString kMensagemSemExpressTools
    = QStringLiteral("A instalação deste AutoCAD não contém as ferramentas EXPRESS TOOLS.\rInstale esta ferramenta "
                     "para poder ser possível alterar os textos dos atributos do bloco.");

// Whether the CAD's menu bar has the Express Tools menu ("E&xpress"), which brings "burst".
bool TemExpressTools(const AplicacaoCad& app);
// "burst last " explodes the block just inserted; a failure leaves the block as it is.
void Explode(tAcadParams& params);

// The length in drawing units of a text at that height: a text drawn at the origin reading
// north, measured by its bounding box and deleted.
double LarguraTexto(const DocumentoCad& doc, const QString& texto, double altura);

// The sheet block of a sheet item (0 = A0 … 3 = A3): base folder "formatos/" + the first line of
// "formatos.cfg" + "/A1_GEO.dxf". Raises ErroArquivo when the file cannot be read or names no
// folder.
QString ArquivoFormatoFolha(int item);

tAtributos AtributosCad(const EtiquetasBloco& etiquetas);

// The sheet chosen on the scale page: its item and drawing area in millimetres.
struct FolhaEscolhida {
    int item = -1;
    double largura = 0, altura = 0;
};

// Draws the coordinate grid of the sheet around the perimeter on "GRID", in one undo mark with
// the active layer kept. Raises Erro before drawing anything for a scale below 100 or an empty
// perimeter. Nothing when the CAD does not answer.
void DesenhaMalhaCoordenadas(
    const LigacaoCad& cad, const PontosPlanos& perimetro, const FolhaEscolhida& folha, int escala);

// Inserts the sheet format at the centre of the perimeter's bounding rectangle on "LAYOUT" at
// scale / 1000 with the title block filled, hands it to "burst" when the Express Tools are there
// (`semExpressTools` runs otherwise, before anything is read), draws the grid and zooms to the
// extents, all in one undo mark. `dados.norte` is computed here for the first vertex and today.
// Raises Erro (the formats file, the scale, no magnetic model) before drawing anything.
void InsereFormatoFolha(const LigacaoCad& cad, const FolhaEscolhida& folha, int escala, DadosFolha dados,
    const std::function<void()>& semExpressTools, const QString& arquivoWmm = ArquivoWmmPadrao());

// The user picks the table's top-left corner and the area's coordinate table is drawn there on
// "TABELA_AREA", in one undo mark, under "Desenhando Tabela da Área...". False when the pick was
// cancelled or the CAD does not answer.
bool DesenhaTabelaCoordenadas(const LigacaoCad& cad, const tArea& area, bool perimetroGeral, int escala,
    const CasasTabela& casas, ProgressoCad* progresso = nullptr, const std::function<void()>& trazCadFrente = {});

// What the north block takes from the main window.
struct ContextoNorte {
    DialogoSelVertice& dialogo;
    PainelAguardandoCad& painel;
    QString meridiano; // "45° W"
    int itemDatum = 0;
    QString datum;
    QString arquivoWmm = ArquivoWmmPadrao();
    std::function<void()> semExpressTools;
};

// "Inserir bloco de Norte": the vertex and date chosen in the dialog, its north data, the point
// picked in the CAD, the block on "INFORMACOES_CARTOGRAFICAS" at scale × 0.0018 (burst when the
// Express Tools are there). False when the CAD does not answer or the user cancelled; raises
// ErroArquivo when the block drawing is missing (before the dialog) and Erro when no magnetic
// model covers the date.
bool InsereBlocoNorte(const LigacaoCad& cad, const tArea& perimetro, int escala, const ContextoNorte& contexto);
