// DOCX documents: read (the body, headers and footers), saved, read back with the same text.
// Mutations mostly work on one member's XML inside the package, zipped again, so that they reach
// the XML reader rather than stop at the zip's checks.
#include "common/erros.h"
#include "fuzz/alvo_fuzz.h"
#include "fuzz/muta_zip.h"
#include "platform/richtext/docx_escritor.h"
#include "platform/richtext/docx_leitor.h"
#include "platform/richtext/zip_memoria.h"

namespace
{

QString diferencaTexto(const QString& a, const QString& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return QStringLiteral("o texto difere no caractere %1: \"%2\" ≠ \"%3\"")
        .arg(i)
        .arg(Visivel(a.mid(i, 40)), Visivel(b.mid(i, 40)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    IniciaAlvo(argc, argv, true);
    // A main part of megabytes takes seconds to lay out under the sanitizers, read twice and
    // written once: the limits keep each input well under the engine's time-out.
    LimitesInflar().porMembro = qint64(1) << 20;
    LimitesInflar().total = qint64(4) << 20;
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(
    std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente)
{
    // mostly the main part
    return MutaMembroZip(dados, tamanho, maximo, semente, QStringLiteral("m.docx"),
        [](const QString& n) { return n == QLatin1String("word/document.xml"); });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
        const DocxLido lido = LeDocx(bytes, QStringLiteral("entrada.docx"));
        for (const MembroZip& membro : lido.pacote.membros) {
            const QString& nome = membro.nome;
            if (nome.startsWith(QLatin1String("word/header")) || nome.startsWith(QLatin1String("word/footer")))
                LeParteTexto(lido.pacote, nome);
        }
        const QByteArray gravado = GravaDocx(*lido.documento, lido.pacote, lido.pagina.value_or(ConfiguracaoPagina {}));
        DocxLido relido;
        if (!Rele([&] { relido = LeDocx(gravado, QStringLiteral("gravado.docx")); }))
            return;
        const QString antes = lido.documento->toPlainText();
        const QString depois = relido.documento->toPlainText();
        if (antes != depois)
            RegistraFalha(CategoriaFalha::Alterado, diferencaTexto(antes, depois));
    });
}
