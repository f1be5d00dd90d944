#pragma once
// Captions of the main window.
#include <QString>

// "Georreferenciamento de Imóveis Rurais - Versão a.b.c.d - Nenhum Projeto Aberto".
QString LegendaSemProjeto(const QString& versao);
// "Georreferenciamento de Imóveis Rurais - Versão a.b.c.d - Projeto: " + the project's name.
QString LegendaComProjeto(const QString& versao, const QString& nomeProjeto);
