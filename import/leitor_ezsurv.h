#pragma once
// The reader of the project file that EZSurv (its engine "GTR Processor") writes in XML
// (".spr.xml"): each site's geographic position projected in UTM on the project's datum and
// central meridian, its occupation's duration and UTC date, and the base of the baseline that
// solved it.
#include "geodesy/datum.h"
#include "import/assistente_importacao.h"

// What the file must hold to be read.
inline const QString MensagemEzsurvInvalido
    = QStringLiteral("Este arquivo não é um arquivo válido XML do EZSurv. Importação de pontos Abortada!!!");

// The points of the file, projected with the project's datum and central meridian (which must be
// chosen). A file without the engine's name is refused with MensagemEzsurvInvalido.
LeituraPontos LeEzsurvXml(const QString& arquivo, const ProjetoGeodesico& projeto);

// LeEzsurvXml, the wizard of kind "XML - EZSURV" and the point file ("obra.spr.xml" gives
// "obra.spr.xyz"): its path, or empty when the wizard was cancelled. Raises as ImportaRelatorio.
QString ConverteEzsurvXml(const QString& arquivo, const ProjetoGeodesico& projeto, AssistenteImportacao& assistente,
    const OpcoesAssistente& opcoes);
