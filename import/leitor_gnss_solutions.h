#pragma once
// The reader of the overview report ("Visão Geral") that GNSS Solutions saves as RTF, in its
// Portuguese edition: the projected control points, four lines each, and the processed vectors,
// three lines each, that give each point its base station and occupation.
#include "import/assistente_importacao.h"

#include <QStringList>

// The points of the report's text lines (as RtfParaLinhas gives them); `datumProjeto` is the
// datum of points in a SIRGAS system. Each fault is one message (file, line, field, value).
LeituraPontos LeLinhasGnssSolutions(const QStringList& linhas, const QString& arquivo, const QString& datumProjeto);
// The report file rendered to lines (a file that is not RTF as its plain text lines, as the
// rich-text control loads it), then LeLinhasGnssSolutions.
LeituraPontos LeGnssSolutions(const QString& arquivo, const QString& datumProjeto);

// LeGnssSolutions, the wizard of kind "RTF - GNSS SOLUTIONS" and the point file: its path, or empty
// when the wizard was cancelled. Raises as ImportaRelatorio does.
QString ConverteGnssSolutionsRtf(const QString& arquivo, const QString& datumProjeto, AssistenteImportacao& assistente,
    const OpcoesAssistente& opcoes);

// The text between the first "(" and the first ")" after it, else the text itself.
QString TextoEntreParenteses(const QString& texto);
// Characters 7-8, 3-6, 1-2, then 9-33: "14/07/08 10:22" → "08/07/14 10:22".
QString ReordenaData(const QString& texto);
