// DOCX documents: read (the body, headers and footers), saved, read back with the same text.
// Mutations mostly work on one member's XML inside the package, zipped again, so that they reach
// the XML reader rather than stop at the zip's checks.
#include "common/erros.h"
#include "fuzz/alvo_fuzz.h"
#include "platform/richtext/docx_escritor.h"
#include "platform/richtext/docx_leitor.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace
{

constexpr std::size_t kMaiorMembro = 4 * 1024 * 1024; // a mutated member grows up to this (deflated, far less)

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
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(
    std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente)
{
    std::mt19937 rng(semente);
    if (rng() % 8 != 0) {
        try {
            MembrosZip membros
                = LeZip(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), QStringLiteral("m.docx"));
            if (!membros.empty()) {
                // mostly the main part, else any member
                std::size_t k = rng() % membros.size();
                if (rng() % 4 != 0)
                    for (std::size_t i = 0; i < membros.size(); ++i)
                        if (membros[i].first == QLatin1String("word/document.xml"))
                            k = i;
                QByteArray& m = membros[k].second;
                const std::size_t antes = std::size_t(m.size());
                const std::size_t limite = std::max(antes, kMaiorMembro);
                m.resize(qsizetype(limite));
                // XML readers recurse over elements: nesting gets a larger share here
                m.resize(qsizetype(MutaComRepeticao(
                    reinterpret_cast<std::uint8_t*>(m.data()), antes, limite, unsigned(rng()), {.aninhamento = 3})));
                const QByteArray zip = GravaZip(membros);
                if (std::size_t(zip.size()) <= maximo) {
                    std::memcpy(dados, zip.constData(), std::size_t(zip.size()));
                    return std::size_t(zip.size());
                }
            }
        } catch (const Erro&) {
            // not a zip any more: mutate its bytes
        }
    }
    return MutaComRepeticao(dados, tamanho, maximo, unsigned(rng()));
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
