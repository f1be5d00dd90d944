#pragma once
// The RINEX observation files of the delivery folder linked to the vertex rows of the areas: the
// marker names read from their headers, the file of each vertex written into its rows, and the
// files of an occupation renamed after the vertex code.
#include "areas/registros_area.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ProgressoCad;

// One marker name of an observation file; a file with several "MARKER NAME" records gives one
// entry per record.
struct tTabelaRinex {
    QString Arquivo; // full path
    QString Marcador;
};
using tTabelasRinex = QList<tTabelaRinex>;

// Header lines a file may have before "END OF HEADER"; a longer header is not RINEX and the rest
// of the file is not read.
inline constexpr int kLinhasCabecalhoRinex = 2000;
// Bytes a line may have; a RINEX line has 80, a longer one ends the reading of the file.
inline constexpr qsizetype kLarguraLinhaRinex = 4096;

// The marker of a "MARKER NAME" line: columns 1-60, trimmed, when columns 61-110 trimmed are the
// label. A line over 100 characters is first cut to the 71 that begin 60 before the label.
std::optional<QString> MarcadorDaLinha(QString linha);

// The marker names of one observation file, in file order, from every line of the file; with
// paraNoPrimeiro, the first one (the rest of the file is not read). The reading stops, keeping
// the markers read, with the warning in `aviso` at a line over kLarguraLinhaRinex or when no
// "END OF HEADER" came within the first kLinhasCabecalhoRinex lines.
// Raises ErroArquivo when the file cannot be read or is not a regular file.
QStringList LeMarcadoresRinex(const QString& arquivo, bool paraNoPrimeiro, QString& aviso);

// What the search and the renames need besides the table.
struct AmbienteRinex {
    // No link is followed, nor a file renamed, outside this folder (the delivery folder).
    QString limite;
    bool renomear = false;
    // Renames without replacing an existing file; false on failure.
    std::function<bool(const QString& de, const QString& para)> renomeia;
    QStringList avisos; // skipped headers, refused and failed renames
};

// Every "*.??o" file below `pasta` and its sub-folders, and its markers, in the order found,
// under the gauge "Buscando arquivos Rinex ...".
tTabelasRinex BuscaArquivosRinex(
    const QString& pasta, bool paraNoPrimeiro, AmbienteRinex& ambiente, ProgressoCad* progresso = nullptr);

// Whether another entry of the table has the same file.
bool RinexEmUsoPorOutro(const tTabelasRinex& tabela, int indice);

// Whether a text may be a file name on its own: not empty, no path separator nor any of
// < > : " | ? * nor control character, not "." or "..", not ending in a blank or a dot.
bool NomeArquivoPermitido(const QString& nome);

// Renames every file of the entry's occupation (the files of its folder named as the entry's
// file less its last four characters, any extension) to novoNome with its own extension; all of
// them or none. Refused, with a warning, for a name that cannot be a file name, when one of the
// files is another marker's observation file, or when a target exists; a failed rename is undone
// with the ones before it and reported. The table's entries take the new paths. true when the
// files have the new name.
bool RenomeiaArquivosRinex(int indice, tTabelasRinex& tabela, const QString& novoNome, AmbienteRinex& ambiente);

// The file of the first entry whose marker is nomeBusca (ignoring case); empty when none. With
// renaming on and the file used by no other entry, its occupation is renamed to codigoVertice
// and the result is the new path.
QString AssociaRinexVertice(
    tTabelasRinex& tabela, const QString& nomeBusca, const QString& codigoVertice, AmbienteRinex& ambiente);

struct OpcoesRinex {
    bool umVerticePorArquivo = false; // "Procurar somente um vértice por arquivo"
    bool nomeFinal = false; // the vertex code is searched, not the former name
};

// Searches `pasta` and writes the file name (no folder) into the RINEX column of every vertex row
// of every area: rows of a method not beginning with "LG" lose theirs; a row without a name to
// search is left; so is one with a file unless substituiExistente; a row whose vertex has no file
// gets the empty text when sempreGrava. Returns the table searched.
tTabelasRinex AssociaRinex(tAreas& areas, const QString& pasta, const OpcoesRinex& opcoes, bool substituiExistente,
    bool sempreGrava, AmbienteRinex& ambiente, ProgressoCad* progresso = nullptr);
