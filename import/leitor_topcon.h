#pragma once
// The reader of the XML dump that Topcon Tools writes of a job, English or Portuguese edition:
// the points table with its grid coordinates, and each point's occupation from the GPS
// observations and occupations tables.
#include "import/assistente_importacao.h"

#include <QStringList>
#include <functional>

// The points of the dump. Points without coordinates (east and north 0) are left out and named in
// `avisos`; a missing table or column, a bad number or a malformed file is a fault.
LeituraPontos LeTopconXml(const QString& arquivo, QStringList* avisos = nullptr);

// LeTopconXml, the wizard of kind "XML - TOPCON TOOLS DUMP" and the point file: its path, or empty
// when the wizard was cancelled. `avisa` gets the reading's warnings before the wizard shows.
// Raises as ImportaRelatorio does.
QString ConverteTopconXml(const QString& arquivo, AssistenteImportacao& assistente, const OpcoesAssistente& opcoes,
    const std::function<void(const QString&)>& avisa = {});
