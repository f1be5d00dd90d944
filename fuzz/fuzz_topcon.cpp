// Topcon Tools dumps: read through the import path to the point file, which is read back with the
// same points.
#include "common/arquivo_pontos.h"
#include "fuzz/alvo_fuzz.h"
#include "import/leitor_topcon.h"
#include "import/metodos_levantamento.h"

namespace
{

// The wizard confirming every list: the point file is always written.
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
        Confirma assistente;
        QStringList avisos;
        const QString xyz = ConverteTopconXml(GravaEntrada(dados, tamanho, QStringLiteral("entrada.xml")), assistente,
            {}, [&](const QString& a) { avisos << a; });
        tPontos relidos;
        if (!Rele([&] { relidos = LeArquivoPontos(xyz); }))
            return;
        if (relidos.size() != assistente.confirmados.size())
            RegistraFalha(CategoriaFalha::Alterado,
                QStringLiteral("%1 pontos gravados, %2 relidos")
                    .arg(assistente.confirmados.size())
                    .arg(relidos.size()));
    });
}
