#pragma once
// The cartographic data spreadsheet: the property's identification and, one row per vertex of an
// area, its geographic coordinates, accuracies, survey methods, boundaries and neighbours, filled
// into a workbook template whose cells hold "$" tokens. The template row is the cell row holding
// "$vertice": it is copied down once per vertex (over the rows below it, so a template keeps it as
// the last row of its table) and each copy filled in turn.
#include "documents/geradores/gerador_documento.h"
#include "documents/planilhas/opcoes_planilhas.h"
#include "platform/planilha/pasta_trabalho.h"
#include "projeto/modelo_projeto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

using ValoresTokens = QList<std::pair<QString, QString>>;

// "$documento": the registry label of the area as the spreadsheet words it ("Matrícula" and
// "Matrículas" → "A3-Número da(s) matrícula(s)", ...); any other label unchanged.
QString RotuloDocumentoPlanilha(const QString& rotulo);

// The header tokens of area `indice` with their values, in the order they are replaced.
ValoresTokens TokensCabecalhoDados(const ModeloProjeto& projeto, int indice, const OpcoesPlanilhas& opcoes);
// The row tokens of one vertex row.
ValoresTokens TokensLinhaDados(
    const ModeloProjeto& projeto, const tLinhaPlanilha& linha, const OpcoesPlanilhas& opcoes);

// Fills the sheet that holds "$vertice" (the first sheet when none does): each header token's
// first cell takes its value; the template row is copied once per vertex row and each copy's
// token cells take that row's values. Every cell is found on the template before anything is
// written, so a value that reads like a token is never taken for one. Raises Erro when the
// workbook has no "$vertice" or there are no rows.
void PreenchePlanilhaDados(PastaTrabalho& pasta, const ValoresTokens& cabecalho, const QList<ValoresTokens>& linhas);

// The spreadsheet's file of area `indice`: "PLANILHA_DE_DADOS_CARTOGRAFICOS" + the area's suffix
// (none for the general perimeter) + ".xls" in the folder of the options.
QString ArquivoPlanilhaDados(const tAreas& areas, int indice, const OpcoesPlanilhas& opcoes);

// "Gerar Planilha de Dados Cartográficos" for area `indice`: the output, the template, the
// overwrite question and what stops it (the whole property's prerequisites, the area's boundaries
// and neighbours, an area without vertices). It has no fill steps: ExecutaPlanilhaDados fills.
GeradorDocumento GeradorPlanilhaDados(const ModeloProjeto& projeto, int indice, const OpcoesPlanilhas& opcoes);

// The workbook of area `indice` read afresh from `modelo` (nothing of an earlier generation is
// left) and filled; an empty list of what stopped it, or the reasons (the template unreadable or
// without "$vertice", no area, no vertex rows).
struct PlanilhaGerada {
    PastaTrabalho pasta;
    QStringList impedimentos;
};
PlanilhaGerada GeraPlanilhaDadosCartograficos(
    const ModeloProjeto& projeto, int indice, const QString& modelo, const OpcoesPlanilhas& opcoes);

// What GravaPlanilhaDados wrote: the .xlsx always, the .xls when LibreOffice made it; `aviso`
// tells the user why there is no .xls.
struct PlanilhaGravada {
    QString xlsx;
    QString xls;
    QString aviso;
};
// Writes the workbook as `arquivoXls` with ".xlsx" (each file through a temporary file renamed
// over it), then the ".xls" converted by LibreOffice when it is installed; both are marked not
// reviewed. Creates the folder. Raises ErroArquivo when the .xlsx cannot be written.
PlanilhaGravada GravaPlanilhaDados(const PastaTrabalho& pasta, const QString& arquivoXls);

// The generator carried out without a window: template resolved, workbook filled and written.
// Raises Erro with the user's message (the first impediment, the template, the writing).
PlanilhaGravada ExecutaPlanilhaDados(
    const GeradorDocumento& gerador, const ModeloProjeto& projeto, int indice, const OpcoesPlanilhas& opcoes);

// The ".xlsx" beside a ".xls" path.
QString ArquivoXlsxDe(const QString& arquivoXls);
// The spreadsheet written for `arquivoXls` that exists: the .xls, else the .xlsx; empty for none.
QString PlanilhaDadosExistente(const QString& arquivoXls);
