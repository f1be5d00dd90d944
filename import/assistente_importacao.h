#pragma once
// The one path of every survey import: a reader turns its report into a point list, the wizard
// confirms it, and the point file is written beside the report.
#include "import/rotinas_importacao.h"
#include "import/tabela_pontos.h"

#include <QString>
#include <functional>

// What the wizard reads of the main form.
struct OpcoesAssistente {
    QString codigoCredenciado; // the professional's 3-character credential code
    bool mostrarSomenteSemMetodo = false; // every point coded: no wizard
    QString meridianoProjeto; // "45° W"; points of another meridian are named and asked about
};

// The wizard step through which every reader passes its points.
class AssistenteImportacao
{
public:
    virtual ~AssistenteImportacao() = default;
    // True when the user continued; `pontos` is then the edited list. Cancelled: false, and
    // `pontos` as it was.
    virtual bool ConfirmaPontos(
        tPontos& pontos, const QString& tipo, const QString& arquivo, const OpcoesAssistente& opcoes)
        = 0;
    // Points of another zone than the project's: whether to write them all the same. No unless
    // the user says Yes.
    virtual bool confirmaOutroFuso(const QString& aviso)
    {
        (void)aviso;
        return false;
    }
};

// The confirmed points pass the zone check: true when they are all in the project's zone or the
// wizard's user chose to import them all the same.
bool AceitaFusoDosPontos(AssistenteImportacao& assistente, const tPontos& pontos, const OpcoesAssistente& opcoes);
bool AceitaFusoDosPontos(AssistenteImportacao& assistente, const TabelaPontos& pontos, const OpcoesAssistente& opcoes);

bool ExecutaAssistente(AssistenteImportacao& assistente, tPontos& pontos, const QString& tipo, const QString& arquivo,
    const OpcoesAssistente& opcoes);

// A report reader: the points of the file, or the faults that stop the import.
using LeitorPontos = std::function<LeituraPontos(const QString& arquivo)>;

// Reads the report, runs the wizard and writes the point file (ArquivoXyz of the report). Returns
// its path, or empty when the wizard was cancelled or points of another zone were refused. Raises ErroImportacao for
// the reader's faults and ErroArquivo when the point file cannot be written; nothing is written then.
QString ImportaRelatorio(const QString& arquivo, const QString& tipo, const LeitorPontos& leitor,
    AssistenteImportacao& assistente, const OpcoesAssistente& opcoes);
