#pragma once
// Captions of the main window.
#include <QString>

// "Georreferenciamento de Imóveis Rurais - Versão a.b.c.d - Nenhum Projeto Aberto".
QString LegendaSemProjeto(const QString& versao);
