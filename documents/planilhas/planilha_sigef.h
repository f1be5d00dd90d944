#pragma once
// The agency's OpenDocument spreadsheet of the property: the template's table "perimetro_1" is
// duplicated as "perimetro_2" right after it and the "$" tokens are filled in the whole content
// (both tables included).
#include "documents/geradores/gerador_documento.h"
#include "documents/planilhas/opcoes_planilhas.h"
#include "projeto/modelo_projeto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The five tokens with their values, in the order they are replaced. "$tipopessoa" is left out
// for an owner that is neither a natural person nor a company (an estate keeps the token).
QList<std::pair<QString, QString>> TokensSigef(const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes);

// The content with "perimetro_1" copied as "perimetro_2" (ids of its own) right after it and the
// tokens replaced; raises ErroArquivo naming `modelo` when the content has no table "perimetro_1".
QByteArray PreencheConteudoSigef(
    const QByteArray& conteudo, const QList<std::pair<QString, QString>>& tokens, const QString& modelo);

// The spreadsheet's file: "PLANILHA_SIGEF_" + the project's name + ".ods" in the folder of the
// options.
QString ArquivoPlanilhaSigef(const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes);

// "Gerar Planilha SIGEF": the output, the template, the overwrite question and what stops it (the
// whole property's prerequisites, then the boundaries and neighbours of the current area
// `areaAtual`, the table the area page shows).
GeradorDocumento GeradorPlanilhaSigef(const ModeloProjeto& projeto, int areaAtual, const OpcoesPlanilhas& opcoes);

// The spreadsheet's bytes, built in memory from the template file `modelo`; the reasons when it
// could not be (the template unreadable, not an OpenDocument spreadsheet, without "perimetro_1").
struct OdsGerado {
    QByteArray ods;
    QStringList impedimentos;
};
OdsGerado GeraPlanilhaSigef(const ModeloProjeto& projeto, const QString& modelo, const OpcoesPlanilhas& opcoes);

// Writes the bytes through a temporary file renamed over `arquivo`, creating its folder; raises
// ErroArquivo and leaves an existing file as it was when it cannot.
void GravaPlanilhaSigef(const QByteArray& ods, const QString& arquivo);

// The generator carried out without a window; raises Erro with the user's message.
void ExecutaPlanilhaSigef(const GeradorDocumento& gerador, const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes);
