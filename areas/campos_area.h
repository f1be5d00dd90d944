#pragma once
// Field layouts of the area records: their declared positions, the order the project file
// stores the vertex fields in, and the columns of the area table grid. Positions count from 1.
#include "areas/registros_area.h"

#include <QStringList>
#include <array>

// tLinhaPlanilha fields by position 1..32 (index = position − 1).
inline constexpr std::array<TextoCompacto tLinhaPlanilha::*, 32> CamposLinhaPlanilha = {
    &tLinhaPlanilha::Sequencia,
    &tLinhaPlanilha::Vertice,
    &tLinhaPlanilha::Este,
    &tLinhaPlanilha::Norte,
    &tLinhaPlanilha::Reservado,
    &tLinhaPlanilha::Azimute,
    &tLinhaPlanilha::Distancia,
    &tLinhaPlanilha::EsteCalculo,
    &tLinhaPlanilha::NorteCalculo,
    &tLinhaPlanilha::Latitude,
    &tLinhaPlanilha::Longitude,
    &tLinhaPlanilha::Altitude,
    &tLinhaPlanilha::RmsLatitude,
    &tLinhaPlanilha::RmsLongitude,
    &tLinhaPlanilha::RmsAltitude,
    &tLinhaPlanilha::FatorEscala,
    &tLinhaPlanilha::Metodo,
    &tLinhaPlanilha::ArquivoRinex,
    &tLinhaPlanilha::TipoDivisa,
    &tLinhaPlanilha::Confrontante,
    &tLinhaPlanilha::CodigoSncr,
    &tLinhaPlanilha::IdConfrontante,
    &tLinhaPlanilha::Margem,
    &tLinhaPlanilha::MontanteJusante,
    &tLinhaPlanilha::NomeOriginal,
    &tLinhaPlanilha::NomeDivisa,
    &tLinhaPlanilha::TrechoDivisa,
    &tLinhaPlanilha::PavimentoDivisa,
    &tLinhaPlanilha::LadoDivisa,
    &tLinhaPlanilha::SentidoDivisa,
    &tLinhaPlanilha::HandleDivisa,
    &tLinhaPlanilha::DominioDivisa,
};

// tArea text fields by position 1..14 (the rows are position 15).
inline constexpr std::array<QString tArea::*, 14> CamposArea = {
    &tArea::Polilinha,
    &tArea::Tipo,
    &tArea::Nome,
    &tArea::Vinculo,
    &tArea::Reservado,
    &tArea::Perimetro,
    &tArea::Area,
    &tArea::AreaRegistro,
    &tArea::Trecho,
    &tArea::Observacoes,
    &tArea::Sentido,
    &tArea::Ilha,
    &tArea::Publica,
    &tArea::OutroProprietario,
};

// Positions of the vertex fields in the order of a project file's vertex record.
inline constexpr std::array<int, 32> OrdemCamposArquivo = {
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
    17,
    18,
    19,
    20,
    21,
    23,
    24,
    25,
    22,
    31,
    29,
    26,
    28,
    30,
    27,
    32,
};

// A column of the area table grid: the two lines of its heading and the field it shows.
struct ColunaPlanilha {
    const char* titulo1; // first heading line; may be empty
    const char* titulo2; // second line; empty for the hidden data columns
    int posicao; // tLinhaPlanilha position
};

// The 30 columns of the area table grid, by column index.
inline constexpr std::array<ColunaPlanilha, 30> ColunasPlanilha = {{
    {"", "Seq", 1},
    {"Código", "Vértice", 2},
    {"Coord.", "Norte", 4},
    {"Coord.", "Este", 3},
    {"Método", "Aplicado", 17},
    {"", "Azimute", 6},
    {"", "Distância", 7},
    {"Arquivo", "Rinex", 18},
    {"Tipo", "Divisa", 19},
    {"Margem", "Dir/Esq", 23},
    {"Montante/", "Jusante", 24},
    {"Nome do", "Confrontante", 20},
    {"Código", "SNCR", 21},
    {"", "Longitude", 11},
    {"RMS", "Long", 14},
    {"", "Latitude", 10},
    {"RMS", "Lat", 13},
    {"Altitude", "Elipsoidal", 12},
    {"RMS", "Alt", 15},
    {"Fator de", "Escala", 16},
    {"", "", 9},
    {"", "", 8},
    {"", "", 22},
    {"", "", 31},
    {"", "", 29},
    {"", "", 26},
    {"", "", 28},
    {"", "", 30},
    {"", "", 27},
    {"", "", 32},
}};

// The field at a position 1..32.
TextoCompacto& CampoLinha(tLinhaPlanilha& linha, int posicao);
const TextoCompacto& CampoLinha(const tLinhaPlanilha& linha, int posicao);

// The heading cell of a grid column: first line, CR LF, second line; empty for a hidden column.
QString CabecalhoColunaPlanilha(int coluna);
// The cell texts of one grid row for a vertex row, column 0 to 29.
QStringList CelulasPlanilha(const tLinhaPlanilha& linha);

// The 32 fields in the project file's order.
QStringList CamposArquivo(const tLinhaPlanilha& linha);
// Sets the fields from texts in the project file's order; fields past the end of the list stay.
void DefineCamposArquivo(tLinhaPlanilha& linha, const QStringList& campos);
