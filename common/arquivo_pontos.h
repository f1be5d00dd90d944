#pragma once
// The point file handed to the CAD's import routine: one line per point in fixed-width columns,
// Windows-1252, CR LF, no header. The columns are one table; the writer and the reader walk it.
#include "common/ponto_vertice.h"

#include <QString>
#include <array>
#include <functional>

enum class TipoColunaPontos {
    Texto, // left-aligned, cut to the width; an empty text or one beginning with '*' is all blanks
    Letra, // the letter "C"
    Coordenada, // fixed point with 4 decimals, left-aligned; a number wider than the column is refused
};

struct ColunaPontos {
    int inicio; // first column, 1-based
    int largura;
    TipoColunaPontos tipo;
    const char* nome; // UTF-8, as the messages name the column
    bool obrigatoria = false; // a line with this column blank is refused
    QString tPto::*texto = nullptr; // a text of the point itself, or
    QString tGnssPto::*gnss = nullptr; // one of its GNSS block
    long double tPto::*coordenada = nullptr;

    static constexpr ColunaPontos Texto(
        int inicio, int largura, const char* nome, QString tPto::*campo, bool obrigatoria = false)
    {
        return {inicio, largura, TipoColunaPontos::Texto, nome, obrigatoria, campo, nullptr, nullptr};
    }
    static constexpr ColunaPontos Texto(int inicio, int largura, const char* nome, QString tGnssPto::*campo)
    {
        return {inicio, largura, TipoColunaPontos::Texto, nome, false, nullptr, campo, nullptr};
    }
    // The text of a text column.
    const QString& textoDe(const tPto& p) const { return texto ? p.*texto : (*p.Gnss).*gnss; }
    static constexpr ColunaPontos Coordenada(
        int inicio, int largura, const char* nome, long double tPto::*campo, bool obrigatoria)
    {
        return {inicio, largura, TipoColunaPontos::Coordenada, nome, obrigatoria, nullptr, nullptr, campo};
    }
};

inline constexpr std::array<ColunaPontos, 18> ColunasArquivoPontos = {
    ColunaPontos::Texto(1, 15, "Nome", &tPto::Nome, true),
    ColunaPontos {16, 1, TipoColunaPontos::Letra, "Letra C"},
    ColunaPontos::Coordenada(17, 17, "Coordenada Este", &tPto::Este, true),
    ColunaPontos::Coordenada(34, 15, "Coordenada Norte", &tPto::Norte, true),
    ColunaPontos::Coordenada(49, 14, "Altitude", &tPto::Cota, false),
    ColunaPontos::Texto(63, 100, "Descrição", &tPto::Descricao),
    ColunaPontos::Texto(163, 15, "Sigma Este", &tPto::SigmaEste),
    ColunaPontos::Texto(178, 15, "Sigma Norte", &tPto::SigmaNorte),
    ColunaPontos::Texto(193, 15, "Sigma Altitude", &tPto::SigmaCota),
    ColunaPontos::Texto(208, 5, "Método", &tPto::Metodo),
    ColunaPontos::Texto(213, 20, "Data da ocupação", &tGnssPto::DataOcupacao),
    ColunaPontos::Texto(233, 15, "Ponto de origem", &tGnssPto::PontoOrigem),
    ColunaPontos::Texto(248, 20, "Datum", &tGnssPto::Datum),
    ColunaPontos::Texto(268, 5, "Meridiano central", &tGnssPto::MeridianoCentral),
    ColunaPontos::Texto(273, 5, "Código de feição", &tGnssPto::CodigoFeicao),
    ColunaPontos::Texto(278, 100, "Arquivo de origem", &tGnssPto::ArquivoBruto),
    ColunaPontos::Texto(378, 100, "Imagem", &tGnssPto::Imagem),
    ColunaPontos::Texto(478, 15, "Nome original", &tPto::NomeOriginal),
};

// Which columns a writer fills: Tarvo writes them all; Ostrim stops before the original name.
enum class CamposPontos { Todos, SemNomeOriginal };

// Characters of a line: 492 with every column, 477 without the original name.
constexpr int LarguraLinhaPontos(CamposPontos campos)
{
    const ColunaPontos& ultima = ColunasArquivoPontos[ColunasArquivoPontos.size() - 1];
    const int todas = ultima.inicio + ultima.largura - 1;
    return campos == CamposPontos::Todos ? todas : todas - ultima.largura;
}

// Writes one line per point, in order, through a temporary file renamed over the old one. Each
// text first takes its Windows-1252 form ('?' for a character outside it) and a control
// character becomes a blank. Raises ErroArquivo naming the file and the line for a point without
// a name (empty or beginning with '*') or with a coordinate that is not finite or does not fit its
// column; the old file then stays as it was.
void GravaArquivoPontos(const QString& caminho, const tPontos& pontos, CamposPontos campos = CamposPontos::Todos);
// The same for points built one at a time: `ponto(i)` for i from 0 to `quantos` - 1, in order, each
// valid until the next call.
void GravaArquivoPontos(const QString& caminho, qsizetype quantos, const std::function<const tPto&(qsizetype)>& ponto,
    CamposPontos campos = CamposPontos::Todos);

// Reads the points of the file; blank lines are skipped, and a line may stop early (Ostrim's
// lines, trailing blanks removed): missing columns are blank. Raises ErroArquivo naming the file
// and the line for a line longer than 492 characters, without the letter C in column 16, without
// a name, or with a coordinate that is not a number (a blank altitude is 0).
tPontos LeArquivoPontos(const QString& caminho);
