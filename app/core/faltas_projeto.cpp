/*
 * Builds the message naming which of the four fields needed to create a project are still blank;
 * whitespace-only counts as blank.
 */
#include "app/core/faltas_projeto.h"

#include <QStringList>

QString FaltaParaCriarProjeto(
    const QString& nome, const QString& pasta, const QString& codigoCredenciado, const QString& meridianoCentral)
{
    const std::pair<const QString&, QString> campos[] = {
        {nome, QStringLiteral("Nome do Projeto (Imóvel)")},
        {pasta, QStringLiteral("Diretório dos Projetos")},
        {codigoCredenciado, QStringLiteral("Código de Credenciamento do Tarvo")},
        {meridianoCentral, QStringLiteral("Meridiano Central")},
    };
    QStringList faltam;
    for (const auto& [valor, legenda] : campos)
        if (valor.trimmed().isEmpty())
            faltam.append(legenda);
    if (faltam.isEmpty())
        return {};
    // The last caption is joined with " e " and the rest with commas. E.g. name and meridian
    // missing give "...: Nome do Projeto (Imóvel) e Meridiano Central."
    const QString ultimo = faltam.takeLast();
    const QString lista
        = faltam.isEmpty() ? ultimo : faltam.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    return QStringLiteral("Para criar o projeto falta definir: ") + lista + u'.';
}
