#pragma once
// The agency's OpenDocument spreadsheet of the property: the template's table "perimetro_1" is
// duplicated as "perimetro_2" right after it and the "$" tokens are filled in the whole content
// (both tables included).
#include "app/projeto/modelo_projeto.h"
#include "documents/planilhas/opcoes_planilhas.h"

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

// The spreadsheet's bytes, built from the template of the options; the reasons when it could not
// be (the template missing, not an OpenDocument spreadsheet, without "perimetro_1").
struct OdsGerado {
    QByteArray ods;
    QStringList impedimentos;
};
OdsGerado GeraPlanilhaSigef(const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes);

// Writes the bytes through a temporary file renamed over `arquivo`, creating its folder; raises
// ErroArquivo and leaves an existing file as it was when it cannot.
void GravaPlanilhaSigef(const QByteArray& ods, const QString& arquivo);
