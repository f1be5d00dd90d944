#pragma once
// The import of any delimited text file: the user says which field of a line holds each of 19
// point fields, the separator and the heading lines; the mapping is remembered in
// "c:\keldara\geoimpasc.cfg".
#include "import/assistente_importacao.h"
#include "import/tabela_pontos.h"

#include <QChar>
#include <QStringList>
#include <array>
#include <optional>

inline constexpr int NumCamposTxt = 19;

// The point fields of the mapping, in its row order, with their captions.
enum class CampoTxt {
    Nome,
    Norte,
    RmsNorte,
    Este,
    RmsEste,
    Altitude,
    RmsAltitude,
    Descricao,
    Solucao,
    MetodoRastreio,
    Data,
    Tempo,
    LinhaBase,
    Base,
    Meridiano,
    Datum,
    MetodoTarvo,
    NomeOriginal,
    Imagem,
};
// "Nome do Ponto", "Coordenada Norte", … (UTF-8).
extern const std::array<const char*, NumCamposTxt> LegendasCamposTxt;

enum class SeparadorTxt { Espaco, Virgula, Tab, Outro };

// What the text page holds, as the mapping file stores it.
struct ConfigTxtUsuario {
    std::array<QString, NumCamposTxt> ordens; // the "Ordem" cells as typed: the 1-based field
    QString cabecalho = QStringLiteral("0"); // "Linhas de Cabeçalho a pular": n skips n + 1 lines
    QString outro; // the other separator
    SeparadorTxt separador = SeparadorTxt::Espaco;

    // The field that holds the point field, from 1; 0 when not used (empty, "0", not a number).
    int ordem(CampoTxt campo) const;
    // Whether the point field is mapped at all: its cell neither empty nor "0". A mapping that is
    // no field of a line (beyond the line's fields, not a number) leaves the field empty.
    bool usado(CampoTxt campo) const;
    // The separator's character; none for "Outro" with an empty edit (a line is then one field).
    std::optional<QChar> caractere() const;
};

// The fields of a line: a separator closes a field; with the blank, a run of blanks separates
// once and a leading blank gives an empty first field; with any other separator, two in a row
// give an empty field. Fields are cut first, then control characters become blanks and the
// field is trimmed.
QStringList DivideCampos(std::optional<QChar> separador, QStringView linha);

// The project's central meridian ("45° W") as signed text ("-45"); "0" when none is chosen.
QString MeridianoProjetoTexto(const QString& meridiano);

// The points of the file: the heading lines skipped, lines of fewer than 4 fields skipped, the
// others one point each. The project's meridian and datum fill those not mapped, the name those
// without an original name. Each bad coordinate is one fault (file, line, field, value).
LeituraPontos LeTxtUsuario(const QString& arquivo, const ConfigTxtUsuario& config, const QString& meridianoProjeto,
    const QString& datumProjeto);
// The same into the wizard's table, a few bytes a point beside the texts that differ: the faults
// in the result, whose list stays empty.
LeituraPontos LeTxtUsuario(const QString& arquivo, const ConfigTxtUsuario& config, const QString& meridianoProjeto,
    const QString& datumProjeto, TabelaPontos& pontos);

// The mapping file: "c:\keldara\geoimpasc.cfg" in the base folder.
QString ArquivoConfigTxt();
// The 22 lines: the 19 "Ordem" cells, the heading lines, the other separator, the separator's
// number (0 blank, 1 comma, 2 tab, 3 other). Written through a temporary file; raises ErroArquivo.
void GravaConfigTxt(const QString& caminho, const ConfigTxtUsuario& config);
// The stored mapping over `atual`: lines the file lacks, and a separator number that is not one,
// leave what was there. A missing file gives `atual`; an unreadable one raises ErroArquivo.
ConfigTxtUsuario LeConfigTxt(const QString& caminho, const ConfigTxtUsuario& atual = {});

// The wizard of this import: it reads the file itself, on its text page, and says which one.
class AssistenteTextoUsuario : public AssistenteImportacao
{
public:
    // The text file named on the text page.
    virtual QString arquivoTexto() const = 0;
    // The wizard with no points, kind "TXT - ARQUIVO DO USUÁRIO" and no report, the file read on
    // its text page: true when the user continued, `pontos` then the confirmed rows as
    // ConfirmaPontos gives them; false when cancelled.
    virtual bool ConfirmaTexto(TabelaPontos& pontos, const OpcoesAssistente& opcoes) = 0;
};

// The text wizard; when confirmed, the point file beside the text file named in it, written from
// the confirmed rows, and its path; empty when cancelled. Raises ErroImportacao when no point was
// confirmed and ErroArquivo when the point file cannot be written.
QString ConverteTxtUsuario(AssistenteTextoUsuario& assistente, const OpcoesAssistente& opcoes);
