/*
 * Runs the import path: ImportaRelatorio calls the reader, raises ErroImportacao on its faults or
 * on an empty list, passes the points through the wizard and then the zone check, and writes the
 * point file only when both accept.
 */
#include "import/assistente_importacao.h"

#include "common/fuso_pontos.h"

bool ExecutaAssistente(AssistenteImportacao& assistente, tPontos& pontos, const QString& tipo, const QString& arquivo,
    const OpcoesAssistente& opcoes)
{
    return assistente.ConfirmaPontos(pontos, tipo, arquivo, opcoes);
}

namespace
{

bool AceitaAviso(AssistenteImportacao& assistente, const QString& aviso)
{
    // An empty warning passes without asking the wizard; otherwise the user's answer decides, and
    // the default confirmaOutroFuso refuses.
    return aviso.isEmpty() || assistente.confirmaOutroFuso(aviso);
}

} // namespace

bool AceitaFusoDosPontos(AssistenteImportacao& assistente, const tPontos& pontos, const OpcoesAssistente& opcoes)
{
    return AceitaAviso(assistente, AvisoOutroFuso(pontos, opcoes.meridianoProjeto));
}

bool AceitaFusoDosPontos(AssistenteImportacao& assistente, const TabelaPontos& pontos, const OpcoesAssistente& opcoes)
{
    return AceitaAviso(
        assistente, AvisoOutroFuso(pontos.contagem(TabelaPontos::MeridianoCentral), opcoes.meridianoProjeto));
}

QString ImportaRelatorio(const QString& arquivo, const QString& tipo, const LeitorPontos& leitor,
    AssistenteImportacao& assistente, const OpcoesAssistente& opcoes)
{
    LeituraPontos leitura = leitor(arquivo);
    if (!leitura.erros.isEmpty())
        throw ErroImportacao(leitura);
    if (leitura.pontos.isEmpty())
        throw ErroImportacao({{arquivo, 0, {}, {}, QStringLiteral("nenhum ponto encontrado no arquivo.")}});
    // The zone check sees the list as the wizard left it, and a cancelled wizard short-circuits so
    // no zone question is asked.
    if (!ExecutaAssistente(assistente, leitura.pontos, tipo, arquivo, opcoes)
        || !AceitaFusoDosPontos(assistente, leitura.pontos, opcoes))
        return {};
    const QString xyz = ArquivoXyz(arquivo);
    GravaXyz(leitura.pontos, xyz);
    return xyz;
}
