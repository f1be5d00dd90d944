#pragma once
// The reader of the baseline-processing report that Trimble Business Center exports as a
// workbook (.xls or .xlsx), in its Portuguese edition: one block per baseline, with both ends'
// coordinates, the rover's solution, times, vector length and vector errors.
#include "import/assistente_importacao.h"

// The refusal of a workbook that is not such a report, as one message.
inline const QString MensagemTbcInvalido
    = QStringLiteral("Este arquivo XLS não contém um Relatório de processamento das linhas de base do "
                     "Trimble Business Center.\rImportação Cancelada.");

// A number as the report writes it: a final " m" removed and every comma made a point.
QString LimpaValorXls(const QString& texto);
// The central meridian of a text such as "UTM Zona 23 Sul (45W)": "-45"; empty without "(" or
// without a "W" after it.
QString LongitudeXls(const QString& texto);

// The points of the report: the report's sheet (the second; the only one of a one-sheet
// workbook) with every later sheet read on below it. Each fault is one record naming the sheet,
// the cell, the field and its value.
LeituraPontos LeTbcXls(const QString& arquivo);

// LeTbcXls, the wizard of kind "XLS - TRIMBLE BUSINESS CENTER" and the point file: its path,
// or empty when the wizard was cancelled. Raises as ImportaRelatorio does.
QString ConverteTbcXls(const QString& arquivo, AssistenteImportacao& assistente, const OpcoesAssistente& opcoes);
