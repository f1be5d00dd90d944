// .xlsx workbooks: read, one cell written and a row copied, the package written and read back
// with them. Mutations mostly work on one sheet's or the shared strings' XML inside the package,
// zipped again, so that they reach the XML reader rather than stop at the zip's checks.
#include "common/erros.h"
#include "fuzz/alvo_fuzz.h"
#include "fuzz/muta_zip.h"
#include "platform/planilha/pasta_trabalho.h"
#include "platform/richtext/zip_memoria.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    IniciaAlvo(argc, argv, false);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(
    std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente)
{
    // mostly a sheet or the shared strings
    return MutaMembroZip(dados, tamanho, maximo, semente, QStringLiteral("m.xlsx"), [](const QString& n) {
        return n.startsWith(QLatin1String("xl/worksheets/")) || n == QLatin1String("xl/sharedStrings.xml");
    });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
        PastaTrabalho pasta = PastaTrabalho::DeBytes(bytes, QStringLiteral("entrada.xlsx"));
        if (pasta.vazia())
            return;
        for (int p = 0; p < pasta.planilhas(); ++p) {
            int coluna = 0, linha = 0;
            pasta.procura(p, u"base", coluna, linha);
        }
        const QString texto = QStringLiteral("Vértice <M-0001> & _x0041_");
        pasta.defineTexto(0, 2, 4, texto);
        pasta.copiaLinha(0, 0, 6);
        const QByteArray gravada = pasta.bytesXlsx();
        PastaTrabalho relida;
        if (!Rele([&] { relida = PastaTrabalho::DeBytes(gravada, QStringLiteral("saida.xlsx")); }))
            return;
        if (relida.texto(0, 2, 4) != texto)
            RegistraFalha(CategoriaFalha::Alterado, QStringLiteral("C5: \"%1\"").arg(Visivel(relida.texto(0, 2, 4))));
        for (int c = 0; c < pasta.colunas(0); ++c)
            if (relida.texto(0, c, 6) != pasta.texto(0, c, 0))
                RegistraFalha(CategoriaFalha::Alterado, QStringLiteral("linha copiada, coluna %1").arg(c));
    });
}
