#include "import/assistente_importacao.h"

bool ExecutaAssistente(AssistenteImportacao& assistente, tPontos& pontos, const QString& tipo, const QString& arquivo,
    const OpcoesAssistente& opcoes)
{
    return assistente.ConfirmaPontos(pontos, tipo, arquivo, opcoes);
}

QString ImportaRelatorio(const QString& arquivo, const QString& tipo, const LeitorPontos& leitor,
    AssistenteImportacao& assistente, const OpcoesAssistente& opcoes)
{
    LeituraPontos leitura = leitor(arquivo);
    if (!leitura.erros.isEmpty())
        throw ErroImportacao(leitura.erros);
    if (leitura.pontos.isEmpty())
        throw ErroImportacao({{arquivo, 0, {}, {}, QStringLiteral("nenhum ponto encontrado no arquivo.")}});
    if (!ExecutaAssistente(assistente, leitura.pontos, tipo, arquivo, opcoes))
        return {};
    const QString xyz = ArquivoXyz(arquivo);
    GravaXyz(leitura.pontos, xyz);
    return xyz;
}
