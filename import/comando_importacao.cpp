/*
 * Builds the CAD import command and drives the import: connect, activate the project drawing, send
 * the command, redraw the vertex blocks, bring the CAD forward.
 */
#include "import/comando_importacao.h"

#include "cad/blocos_vertice.h"
#include "cad/desenho_projeto.h"
#include "common/caminho_cad.h"
#include "common/erros.h"

#include <QDir>
#include <QFileInfo>

QString ComandoImportaPontos(const QString& arquivoXyz, bool tresD)
{
    // The path is escaped for the quoted string of the command language; tresD selects "1",
    // otherwise "0".
    return QStringLiteral("(c:impptogps \"%1\" \"%2\") ")
        .arg(DuplicaBarras(arquivoXyz), tresD ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ImportaPontosNoDesenho(const LigacaoCad& cad, const QString& desenhoProjeto, const QString& arquivoXyz, int escala,
    ProgressoCad* progresso)
{
    if (!cad.Conecta())
        return false;
    // An empty project path counts as a failed activation, so Erro is raised instead of importing
    // into whatever drawing is active.
    if (desenhoProjeto.isEmpty() || !AbreDesenho(cad, desenhoProjeto))
        throw Erro(QStringLiteral("Não foi possível ativar o desenho do projeto \"%1\" no CAD; os pontos de "
                                  "\"%2\" não foram importados.")
                       .arg(QDir::toNativeSeparators(desenhoProjeto), QDir::toNativeSeparators(arquivoXyz)));
    // straight to the active document whatever the CAD's version, ended by its blank
    if (QFileInfo(arquivoXyz).isFile())
        cad.params.Aplicacao->ActiveDocument().SendCommand(ComandoImportaPontos(arquivoXyz));
    RedesenhaBlocos(cad, escala, progresso); // the file missing too
    // A failure to bring the window forward is swallowed, so the import still returns true.
    try {
        cad.params.Aplicacao->TrazFrente();
    } catch (const Erro&) {
        // bringing the window forward is a courtesy
    }
    return true;
}
