#pragma once
// The norm's drawing standards as data: the layers with their colour, linetype and lineweight,
// the linetypes loaded from the CAD's linetype file, and the text style. CarregaPadroesCad walks
// these tables.
#include <QString>
#include <array>

struct LayerNorma {
    const char* nome;
    int cor; // colour index
    const char* tipoLinha; // linetype name
    int espessura; // lineweight, hundredths of a millimetre
};

// The 25 layers in the order they are created. The CAD compares layer names without regard to
// case: "ponto" is the layer of the vertex points, "ponto_texto" that of their names.
inline constexpr std::array<LayerNorma, 25> LayersNorma = {{
    {"CONFRONTANTES", 7, "DASHDOT", 13},
    {"CURSOS_DAGUA", 4, "CONTINUOUS", 13},
    {"ESTRADAS_NAO_PAVIMENTADAS", 30, "CONTINUOUS", 25},
    {"ESTRADAS_PAVIMENTADAS", 1, "CONTINUOUS", 35},
    {"FAIXA_DE_DOMINIO", 1, "DASHED", 13},
    {"GRID", 7, "CONTINUOUS", 13},
    {"INFORMACOES_CARTOGRAFICAS", 7, "CONTINUOUS", 13},
    {"LAYOUT", 7, "CONTINUOUS", 13},
    {"LEGENDA", 7, "CONTINUOUS", 13},
    {"LOGOTIPO", 7, "CONTINUOUS", 13},
    {"MAPA_DE_LOCALIZACAO", 7, "CONTINUOUS", 13},
    {"PERIMETRO", 7, "CONTINUOUS", 13},
    {"VERTICES_TIPO_M", 7, "CONTINUOUS", 13},
    {"VERTICES_TIPO_P", 7, "CONTINUOUS", 13},
    {"VERTICES_TIPO_O", 7, "CONTINUOUS", 13},
    {"VERTICES_TIPO_V", 7, "CONTINUOUS", 13},
    {"ponto", 1, "CONTINUOUS", 13},
    {"ponto_texto", 5, "CONTINUOUS", 13},
    {"BASE_REFERENCIA", 7, "CONTINUOUS", 13},
    {"ENCOSTAS", 7, "CONTINUOUS", 13},
    {"CERCAS", 7, "CONTINUOUS", 13},
    {"LINHA_SECA", 7, "CONTINUOUS", 13},
    {"MUROS", 7, "CONTINUOUS", 13},
    {"FERROVIAS", 7, "CONTINUOUS", 13},
    {"AUX", 7, "CONTINUOUS", 13},
}};

// Linetypes loaded from the linetype file before the layers, in this order; a failure of either
// (already loaded, file missing) is ignored.
inline constexpr std::array<const char*, 2> TiposLinhaNorma = {"DASHDOT", "DASHED"};

// The CAD's linetype file: "iso.lin" for BricsCAD, else "acadiso.lin".
QString ArquivoTiposLinha(bool bricsCad);

// The text style made current in the drawing, and its font file.
inline constexpr const char* EstiloTextoNorma = "ARIAL";
inline constexpr const char* FonteEstiloNorma = "arial.ttf";
// The Windows folder as the CAD names it ("C:\WINDOWS"); the stand-in CAD maps font files by
// their bare name.
QString PastaWindows();
// PastaWindows() + "\fonts\" + the style's font file.
QString ArquivoFonteEstilo();

// The layer of the table with that name, compared without regard to case; nullptr when none.
const LayerNorma* LayerDaNorma(const QString& nome);
