#pragma once
// The fixed-column text that the survey office's export template writes (".cst"): each line
// starts with a two-character tag, and each tag has its fields at fixed columns. The columns are
// one table, read by Tarvo's and Ostrim's readers alike.
#include <QString>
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
    AltitudeOrtometrica,
    Altitude,
    SigmaEste,
    SigmaNorte,
    SigmaCota,
    MetodoSolucao, // GPS method in the first 15 characters, solution type in the next 15
    Base,
    TempoRastreio,
    DataOcupacao,
    LinhaBase,
    Satelites,
};

struct ColunaCst {
    const char* tags; // the tags that hold the field, each two characters: "P:L:A:"
    CampoCst campo;
    int inicio; // first column, 1-based
    int largura;
    const char* nome; // UTF-8, as the messages name the field
};

inline constexpr std::array<ColunaCst, 26> ColunasCst = {{
    {"J:", CampoCst::Projeto, 3, 35, "Projeto"},
    {"S:", CampoCst::Datum, 3, 20, "Sistema de coordenadas"},
    {"S:", CampoCst::Meridiano, 23, 5, "Meridiano central"},
    {"I:", CampoCst::Imagem, 3, 100, "Imagem"},
    {"P:L:A:", CampoCst::Nome, 3, 15, "Nome do ponto"},
    {"P:L:A:", CampoCst::Descricao, 18, 15, "Descrição"},
    {"P:L:A:", CampoCst::Codigo, 33, 15, "Código"},
    {"P:L:A:", CampoCst::Este, 48, 15, "Coordenada Este"},
    {"P:L:A:", CampoCst::Norte, 63, 15, "Coordenada Norte"},
    {"P:L:A:", CampoCst::AltitudeOrtometrica, 78, 15, "Altitude ortométrica"},
    {"P:L:A:", CampoCst::Altitude, 93, 15, "Altitude elipsoidal"},
    {"P:", CampoCst::SigmaEste, 108, 15, "Rms Este"},
    {"P:", CampoCst::SigmaNorte, 123, 15, "Rms Norte"},
    {"P:", CampoCst::SigmaCota, 138, 15, "Rms Altitude"},
    {"P:", CampoCst::MetodoSolucao, 153, 30, "Método GPS e tipo de solução"},
    {"L:A:", CampoCst::SigmaEste, 153, 15, "Rms Este"},
    {"L:A:", CampoCst::SigmaNorte, 168, 15, "Rms Norte"},
    {"L:A:", CampoCst::SigmaCota, 183, 15, "Rms Altitude"},
    {"L:A:", CampoCst::MetodoSolucao, 198, 30, "Método GPS e tipo de solução"},
    {"B:", CampoCst::Nome, 3, 15, "Ponto da ocupação"},
    {"B:", CampoCst::Base, 18, 15, "Estação base"},
    {"B:", CampoCst::TempoRastreio, 33, 15, "Tempo de rastreio"},
    {"B:", CampoCst::MetodoSolucao, 48, 30, "Método GPS e tipo de solução"},
    {"B:", CampoCst::DataOcupacao, 78, 20, "Data da ocupação"},
    {"B:", CampoCst::LinhaBase, 98, 15, "Comprimento da linha base"},
    {"B:", CampoCst::Satelites, 113, 5, "Número de satélites"},
}};

// Characters of the method-and-solution text that hold the GPS method.
inline constexpr int LarguraMetodoGpsCst = 15;

// Whole-line markers around the points of a line or an area (exact, lower case).
inline constexpr const char* InicioLinhaCst = "inicio linha";
inline constexpr const char* FimLinhaCst = "fim linha";
inline constexpr const char* InicioAreaCst = "inicio area";
inline constexpr const char* FimAreaCst = "fim area";

// The feature code of a line or area point ("L:" or "A:") from the lines before and after it: the
// tag's letter, then "IL", "FL", "IA", "FA" by the markers, a later test winning.
QString CodigoFeicaoCst(QStringView tag, QStringView anterior, QStringView proxima);

// The description that means none.
inline constexpr const char* SemDescricaoCst = "--------";

// The column of the field in lines of that tag; nullptr when the tag has no such field.
const ColunaCst* ColunaDoCampoCst(QStringView tag, CampoCst campo);
// The columns of the field in the line (its tag is its first two characters), as they are; empty
// when the line is short or its tag has no such field.
QStringView ColunasCampoCst(QStringView linha, CampoCst campo);
// The same, trimmed.
QString CampoLinhaCst(QStringView linha, CampoCst campo);
// The method-and-solution text split at its 15th character before each half is trimmed.
struct MetodoSolucaoCst {
    QString metodoGps;
    QString tipoSolucao;
};
MetodoSolucaoCst DivideMetodoSolucaoCst(QStringView texto);

// Minutes of an occupation time "h:m:s": hours × 60 + minutes + seconds / 60, of the seconds only
// their first two characters ("1:30:45.9" is 90.75); 0 for a text that does not parse.
double DuracaoEmMinutos(const QString& tempo);
