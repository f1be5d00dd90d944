#pragma once
// Ostrim's reading of its own .cst export into points and its point file: the columns it reads
// are one table; altitudes, descriptions, origin and survey-method codes follow Ostrim's rules.
#include "common/ponto_vertice.h"

#include <QString>
#include <QStringList>
#include <array>

enum class CampoCst {
    Projeto,
    Datum,
    Meridiano,
    Imagem,
    Nome,
    Descricao,
    Codigo,
    Este,
    Norte,
    Ortometrica,
    Elipsoidal,
    SigmaEste,
    SigmaNorte,
    SigmaCota,
    MetodoSolucao,
    Base,
    Tempo,
    Data,
    LinhaBase,
    Satelites,
};

struct ColunaCst {
    const char* marcas; // the tags of the lines that hold it, each two characters ("P:L:A:")
    int inicio; // first column, 1-based
    int largura;
    CampoCst campo;
};

inline constexpr std::array<ColunaCst, 26> ColunasCstOstrim = {{
    {"J:", 3, 35, CampoCst::Projeto},
    {"S:", 3, 20, CampoCst::Datum},
    {"S:", 23, 5, CampoCst::Meridiano},
    {"I:", 3, 100, CampoCst::Imagem},
    {"P:L:A:", 3, 15, CampoCst::Nome},
    {"P:L:A:", 18, 15, CampoCst::Descricao},
    {"P:L:A:", 33, 15, CampoCst::Codigo},
    {"P:L:A:", 48, 15, CampoCst::Este},
    {"P:L:A:", 63, 15, CampoCst::Norte},
    {"P:L:A:", 78, 15, CampoCst::Ortometrica},
    {"P:L:A:", 93, 15, CampoCst::Elipsoidal},
    {"P:", 108, 15, CampoCst::SigmaEste},
    {"P:", 123, 15, CampoCst::SigmaNorte},
    {"P:", 138, 15, CampoCst::SigmaCota},
    {"P:", 153, 30, CampoCst::MetodoSolucao},
    {"L:A:", 153, 15, CampoCst::SigmaEste},
    {"L:A:", 168, 15, CampoCst::SigmaNorte},
    {"L:A:", 183, 15, CampoCst::SigmaCota},
    {"L:A:", 198, 30, CampoCst::MetodoSolucao},
    {"B:", 3, 15, CampoCst::Nome},
    {"B:", 18, 15, CampoCst::Base},
    {"B:", 33, 15, CampoCst::Tempo},
    {"B:", 48, 30, CampoCst::MetodoSolucao},
    {"B:", 78, 20, CampoCst::Data},
    {"B:", 98, 15, CampoCst::LinhaBase},
    {"B:", 113, 5, CampoCst::Satelites},
}};

// Minutes of an occupation time "h:m:s"; 0 for a time beginning with '-' or that does not parse.
double DuracaoEmMinutos(const QString& tempo);

// The survey-method code of a point's method-and-solution text (trimmed; the solution type is its
// characters 16 to 30), baseline (m) and occupation time: "LG2" for "Phase Fixed" or "Phase Float",
// "LG1" for those over 20 km or over 20 minutes, "LG4" for "Phase", "LG6" for "Code only", else
// empty. Names are compared exactly.
QString MetodoOstrim(const QString& metodoSolucao, double linhaBase, const QString& tempo);

// The points of the .cst lines; `ortometrica` takes the orthometric height (columns 78-92), falling
// back to the ellipsoidal one for the values 1 and 99999. Raises ErroArquivo naming the file and
// the line for a coordinate or baseline that is not a number.
tPontos LeLinhasCstOstrim(const QStringList& linhas, const QString& caminhoCst, bool ortometrica);
// The same, read from the file.
tPontos LeCstOstrim(const QString& caminhoCst, bool ortometrica);
// Writes the point file beside the .cst (its last four characters replaced by ".xyz"), without the
// original-name column, and returns its path. Raises ErroArquivo.
QString ConverteCstParaXyz(const QString& caminhoCst, bool ortometrica);
