#pragma once
// The imports into the table of used vertex codes: a delimited text file mapped field by field,
// and the cartographic data spreadsheet of an earlier work. Both add rows through one index of
// the table's names, then renumber the table and rewrite its file once.
#include "common/grade_texto.h"
#include "common/ponto_vertice.h"
#include "geodesy/datum.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The used-codes table during a run of additions: the names it holds, indexed once.
class PastaTrabalho;

class CadastroUtilizados
{
public:
    explicit CadastroUtilizados(GradeTexto& grade);

    // Appends the point's row; false with codigo 1 for an empty or invalid vertex code, 2 for a
    // name the table holds already (ignoring case; 2 wins over 1), 0 when added.
    bool AdicionaVerticeUtilizado(const tPto& ponto, int& codigo);
    int adicionados() const { return m_adicionados; }
    // Drops the empty rows left after the last one and numbers column 0 1, 2, ...
    void Renumera();
    // The table as it was before the first addition.
    void Desfaz();

private:
    GradeTexto& m_grade;
    QSet<QString> m_nomes; // upper case
    int m_ultima = 0; // the last row with a code
    int m_ultimaAntes = 0;
    int m_linhasAntes = 0;
    int m_adicionados = 0;
    int m_reservadas = 0; // rows the grid has room for
};

// The refusal message of AdicionaVerticeUtilizado's code 1 or 2.
QString MensagemRecusa(const QString& nome, int codigo);

// Fields of a delimited line: element 0 is empty and the fields follow, untrimmed; with the blank
// separator a blank after a blank is dropped.
QStringList SeparaCampos(QChar separador, const QString& linha);

// Blanks and points removed, the first comma as the decimal point, later commas dropped:
// "-47,55 12,345" → "-47.5512345".
QString LimpaCoordenadaXls(const QString& texto);

// Rows of the field mapping of the text import, in order ("Campo" column).
enum class CampoTxtUtilizado { Nome, Norte, RmsNorte, Este, RmsEste, Altitude, RmsAltitude, Metodo, Meridiano, Origem };
QStringList CamposTxtExistente();

// The dialog's choices, as its settings file keeps them.
struct ConfigTxtExistente {
    QStringList ordens = QStringList(10); // "Ordem" of each mapping row
    QString cabecalho = QStringLiteral("0");
    QString outro; // the other separator
    int separador = 0; // 0 blank, 1 comma, 2 tab, 3 other
    int metodo = -1; // index of the default method, -1 none
    QString origem;
    int meridiano = -1;
};
// Read over `atual`: a missing file leaves it all, a numeric line that is not a number that choice.
ConfigTxtExistente LeConfigTxtExistente(const QString& caminho, ConfigTxtExistente atual = {});
// Rewrites the 16 lines; raises ErroArquivo on failure.
void GravaConfigTxtExistente(const ConfigTxtExistente& config, const QString& caminho);

// The mapping number of a field (its 1-based field in the line); 0 when empty, "0" or no integer.
int ColunaDoCampo(const QStringList& ordens, CampoTxtUtilizado campo);

// The default method code of a method text: its first three characters, trimmed.
QString MetodoPadrao(const QString& textoMetodo);

struct ImportacaoTxt {
    QString arquivo;
    QStringList ordens = QStringList(10);
    int cabecalho = 0; // heading lines; that many and one more are skipped
    QChar separador = u' ';
    QString metodo; // defaults for empty fields
    QString meridiano;
    QString origem;
};

// What an import did: the title and lines of the error list, and the counts.
struct ResultadoImportacao {
    QString titulo;
    QStringList erros; // the refusals, then the two count lines
    int adicionados = 0;
    int recusados = 0;
    // The message shown when nothing was refused.
    QString mensagem() const;
};

// The text import into the table, then its file (arquivoTabela, when given) rewritten once. A
// north, east or altitude that is not a number raises ErroArquivo naming the file, line and
// field; the table is left as it was and not rewritten. A file that cannot be read raises too.
ResultadoImportacao ImportaTxtTabExistente(
    const ImportacaoTxt& importacao, GradeTexto& tabela, const QString& arquivoTabela);

// The cells of a workbook's first sheet, as the spreadsheet import reads them.
class FonteCelulas
{
public:
    virtual ~FonteCelulas() = default;
    // The last row and column holding anything (1-based); 0 for an empty sheet.
    virtual int UltimaLinha() const = 0;
    virtual int UltimaColuna() const = 0;
    // The cell's text as the sheet shows it; empty for an empty or missing cell.
    virtual QString Celula(int coluna, int linha) const = 0;
    // The cell's numeric value; none when it holds no number.
    virtual std::optional<double> Valor(int coluna, int linha) const = 0;
};

// The first sheet of a workbook, counted from 1; the workbook must outlive it.
std::unique_ptr<FonteCelulas> CelulasPrimeiraPlanilha(const PastaTrabalho& pasta);

// The first cell, row by row, whose text contains `texto` ignoring case; false when none.
bool ProcuraTexto(const FonteCelulas& celulas, const QString& texto, int& coluna, int& linha);

// The cartographic data spreadsheet (markers "B1" to "B9", vertex rows from two rows below the
// heading) into the table, the coordinates projected on the project's datum and the meridian of
// each longitude's zone; the table's file rewritten once. A longitude outside the zones raises
// ErroConversao naming the row; the table is left as it was.
ResultadoImportacao ImportaPlanilhaCartografica(const FonteCelulas& celulas, const QString& arquivo, int itemDatum,
    GradeTexto& tabela, const QString& arquivoTabela);
