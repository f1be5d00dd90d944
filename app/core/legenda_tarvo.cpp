#include "legenda_tarvo.h"

QString LegendaSemProjeto(const QString& versao)
{
    return QStringLiteral("Georreferenciamento de Imóveis Rurais - Versão ") + versao +
           QStringLiteral(" - Nenhum Projeto Aberto");
}
