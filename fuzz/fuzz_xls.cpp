// .xls workbooks through the reading program (freexl, run apart): every sheet and cell read; the
// program's own crashes are a damaged workbook's message.
#include "fuzz/alvo_fuzz.h"
#include "platform/planilha/pasta_trabalho.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    IniciaAlvo(argc, argv, false);
    // The reading program's reports go nowhere: symbolizing them would take seconds per crash.
    const QByteArray opcoes = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", opcoes + (opcoes.isEmpty() ? "" : ":") + "symbolize=0");
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(
    std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente)
{
    return MutaComRepeticao(dados, tamanho, maximo, semente);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
        const PastaTrabalho pasta = PastaTrabalho::DeBytes(bytes, QStringLiteral("entrada.xls"));
        qsizetype total = 0;
        for (int p = 0; p < pasta.planilhas(); ++p)
            for (int l = 0; l < pasta.linhas(p); ++l)
                for (int c = pasta.proximaPreenchida(p, -1, l, pasta.colunas(p)); c >= 0;
                     c = pasta.proximaPreenchida(p, c, l, pasta.colunas(p)))
                    total += pasta.texto(p, c, l).size();
        if (total < 0)
            RegistraFalha(CategoriaFalha::Impuro, QStringLiteral("tamanho negativo"));
    });
}
