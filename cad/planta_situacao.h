#pragma once
// The site plan in the drawing: the rectangle picked for its picture (model space in metres or
// paper space in millimetres), the picture placed over it as a raster image, the coordinate grid
// whose lines stand in drawing units and whose labels give ground coordinates, and the scale
// annotation: the scale block on sheets A0 and A1, a text on A2 and A3. Everything goes into the
// space the rectangle was picked in.
#include "cad/cliente/conexao_cad.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

enum class EspacoPlanta {
    Modelo = 0, // "Model Space (m)"
    Papel = 1, // "Paper Space (mm)"
};

// The rectangle of the picture, in drawing units, and its size on paper in metres.
struct LocalPlanta {
    double Emenor = 0, Emaior = 0, Nmenor = 0, Nmaior = 0;
    EspacoPlanta espaco = EspacoPlanta::Modelo;
    double TamX = 0, TamY = 0;
};

// The picture and its ground: the scale denominator and the UTM of its lower-left (E1, N1) and
// upper-right (E2, N2) corners.
struct ImagemPlanta {
    QString arquivo;
    int escala = 0;
    double E1 = 0, N1 = 0, E2 = 0, N2 = 0;
};

enum class AnotacaoEscalaPlanta { Bloco, Texto };

inline const QString kLayerPlantaSituacao = QStringLiteral("MAPA_DE_LOCALIZACAO");
inline const QString kBlocoEscalaPlanta = QStringLiteral("C:\\keldara\\ESCALA_PLANTA_SITUACAO.dwg");

// A number as the site-plan fields show it: its general text through FormataCampo (width 15,
// alignment 0) with the field's decimals; 0 decimals keep the general text.
QString TextoCampoPlanta(double valor, int casas);

// A span of the rectangle on paper, in metres: millimetres of paper space / 1000, metres of
// model space / the drawing scale.
double TamanhoPapelPlanta(EspacoPlanta espaco, double faixa, int escalaDesenho);
// The rectangle from two corners in any order.
LocalPlanta LocalDosCantos(double x1, double y1, double x2, double y2, EspacoPlanta espaco, int escalaDesenho);
// The scale annotation of a sheet item ("A2 ...", "A3 ..." give the text; A0, A1 or none the
// block).
AnotacaoEscalaPlanta AnotacaoDaFolha(const QString& itemFolha);

// The user picks the rectangle's corners; the space is the document's active one, and only in
// model space is the drawing scale asked for, after the picks. Nothing when nothing was picked.
std::optional<LocalPlanta> SelecionaLocalPlanta(const LigacaoCad& cad, const std::function<int()>& escalaDesenho,
    const std::function<void()>& trazProgramaFrente = {});

// The grid of the picture: one line per multiple of the step from the first strictly above the
// lower-left corner (PrimeiroMultiplo) up to the upper-right one, at most four per 20 mm of paper.
// The step is ArredondaPasso of the ground extent per 20 mm, never 0: where that rounds to 0 the
// extent's leading digit is kept.
struct MalhaPlanta {
    double passo = 0; // metres of ground
    QList<double> estes; // ground values of the east lines
    QList<double> nortes;
};
// Raises Erro when the picture's ground extent is empty or the rectangle has no size.
MalhaPlanta CalculaMalhaPlanta(const LocalPlanta& local, const ImagemPlanta& imagem);

// Inserts the site plan (inside one undo mark, the active layer and OSMODE given back): the
// raster over the rectangle and, when `malha`, the grid and the scale annotation, its block burst
// when the Express Tools are there (a failed burst leaves the block). Without them
// `semExpressTools` gives the warning first. False when the CAD cannot be reached; raises Erro
// when the picture cannot be placed.
bool InserePlantaSituacao(const LigacaoCad& cad, const LocalPlanta& local, const ImagemPlanta& imagem,
    int escalaDesenho, bool malha, AnotacaoEscalaPlanta anotacao, const std::function<void()>& semExpressTools = {});
