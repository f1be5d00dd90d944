// GNSS Solutions overview reports: the points, or faults that each name the file.
#include "fuzz/alvo_fuzz.h"
#include "import/leitor_gnss_solutions.h"

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QString arquivo = GravaEntrada(dados, tamanho, QStringLiteral("visao.rtf"));
        const LeituraPontos l = LeGnssSolutions(arquivo, QStringLiteral("SIRGAS2000"));
        // Every fault must name the input file by the exact path it was written to and give a
        // reason. Each bad fault is recorded, and the loop does not stop at the first one.
        for (const ErroLeitura& e : l.erros)
            if (e.arquivo != arquivo || e.motivo.isEmpty())
                RegistraFalha(CategoriaFalha::Impuro, QStringLiteral("falha sem arquivo ou motivo: ") + e.mensagem());
        // Every point returned must have a name.
        for (const tPto& p : l.pontos)
            if (p.Nome.isEmpty())
                RegistraFalha(CategoriaFalha::Impuro, QStringLiteral("ponto sem nome"));
    });
}
