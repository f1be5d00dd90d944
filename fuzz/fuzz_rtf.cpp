// RTF rendered to text lines: never a crash, and no control character but the tab in a line.
#include "fuzz/alvo_fuzz.h"
#include "import/rtf_linhas.h"

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QStringList linhas
            = RtfParaLinhas(QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
        for (const QString& l : linhas)
            for (const QChar c : l)
                if (c != u'\t' && (c.unicode() < 0x20 || c.unicode() == 0x7F)) {
                    RegistraFalha(
                        CategoriaFalha::Impuro, QStringLiteral("caractere de controle na linha: ") + Visivel(l));
                    return;
                }
    });
}
