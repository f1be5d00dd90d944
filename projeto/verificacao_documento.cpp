/*
 * Checks the preconditions of a whole-property deliverable and returns the caption and text of
 * each unmet one, in display order. Each check runs only when its flag asks for it.
 */
#include "projeto/verificacao_documento.h"

QList<FalhaCondicaoDocumento> CondicoesDocumento(
    bool confrontacao, bool areas, const QString& rotuloConfrontacao, qsizetype quantasAreas)
{
    QList<FalhaCondicaoDocumento> falhas;
    // The label must match exactly, so any other wording, including an empty one, fails.
    if (confrontacao && rotuloConfrontacao != kConfrontacaoCompleta)
        falhas.append({QStringLiteral("Erro na confrontação !!!"),
            QStringLiteral("A confrontação ainda não está completa.\r"
                           "Todos os lados do perímetro devem ter algum confrontante cadastrado, inclusive "
                           "aqueles confrontando com estradas e rios, que neste caso deve ser cadastrada como "
                           "SEM CONFRONTANTE.\r"
                           "Volte na tela de confrontantes e cadastre os confrontantes que faltam.")});
    // Only a count of exactly 1 fails; a count of 0 is not reported here.
    if (areas && quantasAreas == 1)
        falhas.append({QStringLiteral("Erro no cadastro de Áreas !!!"),
            QStringLiteral("É necessário cadastrar uma área para identificar a matrícula/transcrição do imóvel.\r"
                           "Volte na tela de cadastro de áreas e cadastre pelo menos uma matrícula/transcrição.")});
    return falhas;
}
