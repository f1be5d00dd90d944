/*
 * Builds the main window title from the version and either the open project's name or a note that
 * no project is open.
 */
#include "app/core/legenda_tarvo.h"

QString LegendaSemProjeto(const QString& versao)
{
    return QStringLiteral("Georreferenciamento de Imóveis Rurais - Versão ") + versao
        + QStringLiteral(" - Nenhum Projeto Aberto");
}

QString LegendaComProjeto(const QString& versao, const QString& nomeProjeto)
{
    return QStringLiteral("Georreferenciamento de Imóveis Rurais - Versão ") + versao + QStringLiteral(" - Projeto: ")
        + nomeProjeto;
}
