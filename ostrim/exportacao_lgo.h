#pragma once
// Ostrim's export command without its form: the checks, the export settings, the export of the
// project's points to the .cst file, and the three hand-offs of the export.
#include "common/erros.h"
#include "common/ponto_vertice.h"
#include "ostrim/objetos_lgo.h"

#include <QList>
#include <QString>

// A refusal of the export command: the form shows it titled "Impossível Importar" and stays.
class RecusaExportacao : public Erro
{
public:
    using Erro::Erro;
};

// The temporary coordinate system could not be made, even after deleting one of its name: the
// export command stops and the program ends.
class FalhaSistemaTemporario : public Erro
{
public:
    using Erro::Erro;
};

// A message the form shows after the command, in order.
struct AvisoExportacao {
    QString titulo;
    QString texto;
};

// How Ostrim was started: no argument (by the user), "GEO" (by Tarvo), "GEO CAD"; an argument
// after these ("MC=-45") does not change the mode.
enum class ModoOstrim { Usuario, Geo, GeoCad };
ModoOstrim ModoDosArgumentos(const QStringList& argumentos);

// Before a "GEO CAD" hand-off sends the export to the CAD: the warning about its points on a central
// meridian other than the project's that Tarvo passed ("MC=-45"), to ask with PerguntaOutroFuso
// (default No). Empty in the other modes (after "GEO" Tarvo's import asks), without the project's
// meridian, and when every point agrees.
QString AvisoFusoRepasse(const QStringList& argumentos, const tPontos& pontos);

// The name of the export-settings entry of the system.
inline const QString NomeConfiguracaoExportacao = QStringLiteral("Keldara LGO");

// Refuses a coordinate system without a transformation or without a projection (as the labels
// show them: empty, "None" or "Nenhum").
void ConfereSistemaExportacao(const QString& transformacao, const QString& projecao);

// The export template of the base folder: "lgo_keldara.frt" when started by the user, otherwise
// "lgo8_keldara.frt" from generation 8 on and "lgo7_keldara.frt" below it. Refuses a missing
// file with "Arquivo <caminho> não encontrado.".
QString ModeloExportacao(ModoOstrim modo, int versaoLgo);

struct PedidoExportacao {
    QString projeto;
    QString sistema;
    QString classe; // the text of the class choice
    QList<int> classesMarcadas; // codes of the ticked boxes, 8 down to 1
    bool incluirDesativados = true;
    QString modelo; // the template's path
    QString sistemaTemporario; // a name of this process alone
};

struct ResultadoExportacao {
    QString caminho; // the .cst written
    bool exportado = false;
    QList<AvisoExportacao> avisos;
};

// The name of the coordinate system Ostrim creates for one export: "temporario" and the process
// id, so a user's own "temporario" is never deleted.
QString NomeSistemaTemporario();

// Steps of the export: the settings entry (found or created), its class filter and the
// deactivated-points flag, a temporary coordinate system with the chosen system's transformation,
// ellipsoid and projection, the export into the project's folder as "<nome>.cst" and the
// deletion of the temporary system. A failed export deletes the file. Raises
// FalhaSistemaTemporario when the temporary system cannot be made, and Erro when the settings entry
// cannot be made or another call before the export fails.
ResultadoExportacao ExportaProjetoLgo(const AplicacaoLgo& lgo, const PedidoExportacao& pedido);

// The hand-off file "ostrim.txt" of the base folder.
QString ArquivoRepasse();
// Writes the .cst path as the single line of the hand-off file (Windows-1252, CR LF); raises Erro
// for a path that file cannot hold.
void GravaRepasse(const QString& caminhoCst);
// Removes a hand-off file left by an earlier run.
void LimpaRepasse();
// The status file "dtm.esp": "0" without a line end after the survey-office program failed to open.
QString ArquivoStatus();
void GravaStatusFalha();

// (c:ostrimcst "<cst>" <altitude> <3d>): the path escaped for the CAD's strings; raises Erro for a
// path that cannot be carried.
QString ComandoOstrimCst(const QString& caminhoCst, int altitude, bool tresD);
// (c:impptogps "<xyz>" "<0|1>")
QString ComandoImpPtoGps(const QString& caminhoXyz, bool tresD);

// The message of a failure to reach the survey-office program, by the error's text.
QString MensagemFalhaLgo(const QString& erro);
