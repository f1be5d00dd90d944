// EZSurv project files: read through the import path to the point file, which is read back with
// the same points.
#include "common/arquivo_pontos.h"
#include "fuzz/alvo_fuzz.h"
#include "import/leitor_ezsurv.h"

namespace
{

// Accepts every point list without asking and keeps a copy of it. The count read back from the
// point file is checked against this copy.
struct Confirma : AssistenteImportacao {
    bool ConfirmaPontos(tPontos& pontos, const QString&, const QString&, const OpcoesAssistente&) override
    {
        confirmados = pontos;
        return true;
    }
    tPontos confirmados;
};

} // namespace

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        // This assistant lives only for the current input, so the confirmed points never carry
        // over from one run to the next.
        Confirma assistente;
        const QString xyz = ConverteEzsurvXml(GravaEntrada(dados, tamanho, QStringLiteral("entrada.spr.xml")),
            {0, QStringLiteral("45° W")}, assistente, {});
        tPontos relidos;
        if (!Rele([&] { relidos = LeArquivoPontos(xyz); }))
            return;
        // Only the number of points is compared, not their names or coordinates.
        if (relidos.size() != assistente.confirmados.size())
            RegistraFalha(CategoriaFalha::Alterado,
                QStringLiteral("%1 pontos gravados, %2 relidos")
                    .arg(assistente.confirmados.size())
                    .arg(relidos.size()));
    });
}
