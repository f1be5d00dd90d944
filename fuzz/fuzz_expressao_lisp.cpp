// The command-language reader: any text typed or sent by a client is read or refused with Erro.
#include "fuzz/alvo_fuzz.h"
#include "prancheta/comandos/expressao_lisp.h"

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
        const qsizetype fim = FimExpressao(texto);
        if (fim > texto.size()) {
            RegistraFalha(CategoriaFalha::Impuro,
                QStringLiteral("fim da expressão %1 além do texto (%2)").arg(fim).arg(texto.size()));
            return;
        }
        // as the command line takes it: the balanced expression at the start, when closed
        LeExpressao(fim > 0 ? texto.left(fim) : texto);
    });
}
