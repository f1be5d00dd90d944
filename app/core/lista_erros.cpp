/*
 * Collects the distinct lines of a report in first-found order, with a set mirroring the list to
 * catch repeats. inicia resets the title, the list and the set, and is needed before each new
 * report.
 */
#include "app/core/lista_erros.h"

QString MensagemNenhumErro()
{
    return QStringLiteral("Nenhum erro encontrado na tabela.");
}

void ListaErros::inicia(const QString& titulo)
{
    m_titulo = titulo;
    m_linhas.clear();
    m_presentes.clear();
}

bool ListaErros::adiciona(const QString& linha)
{
    if (m_presentes.contains(linha))
        return false;
    m_presentes.insert(linha);
    m_linhas.append(linha);
    return true;
}

bool ListaErros::preparaExibicao(bool semAvisoVazio)
{
    if (!semAvisoVazio && m_linhas.isEmpty())
        adiciona(MensagemNenhumErro());
    return !m_linhas.isEmpty();
}
