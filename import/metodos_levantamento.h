#pragma once
// The survey-method codes of the norm and how an imported point gets one from what its report
// says of the occupation; the standard form of vertex names.
#include "common/arquivo_cst.h"
#include "common/ponto_vertice.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The source kinds of the import wizard, one per report reader.
namespace TiposArquivo
{
inline constexpr const char* CstLeica = "CST - LEICA GEO OFFICE";
inline constexpr const char* XmlTopcon = "XML - TOPCON TOOLS DUMP";
inline constexpr const char* XlsTrimble = "XLS - TRIMBLE BUSINESS CENTER";
inline constexpr const char* XmlEzsurv = "XML - EZSURV";
inline constexpr const char* RtfGnss = "RTF - GNSS SOLUTIONS";
inline constexpr const char* TxtUsuario = "TXT - ARQUIVO DO USUÁRIO";
} // namespace TiposArquivo
// The six kinds in the wizard's order.
QStringList TextosTiposArquivo();

struct MetodoLevantamento {
    const char* codigo;
    const char* texto; // UTF-8
    bool brancoNaLista; // the combo box's text ends with one more blank
};

inline constexpr std::array<MetodoLevantamento, 14> MetodosLevantamento = {{
    {"LT1", "LT1 = poligonal de apoio", false},
    {"LT2", "LT2 = poligonal de demarcação", false},
    {"LT3", "LT3 = levantamento por irradiação", false},
    {"LT4", "LT4 = levantamento por triangulação", false},
    {"LG1", "LG1 = posicionamento relativo estático", false},
    {"LG2", "LG2 = posicionamento relativo estático rápido", false},
    {"LG3", "LG3 = posicionamento relativo semicinemático (stop and go)", true},
    {"LG4", "LG4 = posicionamento RTK", true},
    {"LG5", "LG5 = posicionamento por DGPS ou WADGPS", true},
    {"LG6", "LG6 = posicionamento diferencial por meio do código C/A", false},
    {"LG7", "LG7 = posicionamento por ponto preciso", false},
    {"LV1", "LV1 = digitalização em base cartográfica em escala superior a 1:10.000", true},
    {"LV2", "LV2 = digitalização em base cartográfica em escala 1:10.000", false},
    {"LV3", "LV3 = digitalização em base cartográfica em escala inferior a 1:10.000", false},
}};

// The code of a chosen text: its first three characters once the '&' of a menu caption are gone.
QString CodigoDoTextoMetodo(QString texto);

// The code a point of that kind gets, empty when no rule matches. A baseline that is not a
// number counts 0; `aviso` then names the point, unless the kind counts it 0 itself (Topcon any
// unreadable one, EZSurv and GNSS Solutions an empty one).
struct MetodoAtribuido {
    QString codigo;
    QString aviso;
};
MetodoAtribuido MetodoDoPonto(const QString& tipo, const tPto& ponto);

// Vertex-name standard with the 3-character credential code C: "abc m 12" → "ABC-M-0012",
// "ABCP0005" → "ABC-P-0005"; a name without the code gets "C-" in front when it starts with a
// type letter and `naoPadronizarSemCodigo` is false.
QString PadronizaNome(const QString& nome, const QString& codigoCredenciado, bool naoPadronizarSemCodigo);
// Whether the character at the 1-based position is a type letter: M, P, O or V.
bool LetraTipoVertice(const QString& nome, int posicao);
// Left-padded with zeros to `tamanho`.
QString CompletaZeros(const QString& texto, int tamanho);
// Trimmed; a single blank, then a single underscore, between two other characters becomes '-'.
QString SeparadoresParaHifen(const QString& nome);
