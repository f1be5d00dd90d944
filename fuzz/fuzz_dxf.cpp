// DXF drawings: read with every handle below the seed, saved, read back with the same entities;
// a second save writes the same bytes, handle seed included.
#include "fuzz/alvo_fuzz.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"

#include <QFile>

namespace
{

// A handle the drawing holds that new handles could give out again; empty when none.
QString handleForaDaSemente(const Documento& d)
{
    // A zero handle is never flagged. Any other handle at or above the seed is flagged: with seed
    // 32, a handle of 32 is reported and 31 passes.
    const auto confere = [&](Handle h) { return h != 0 && h >= d.semente(); };
    for (const Handle h : d.emOrdem())
        if (confere(h))
            return QStringLiteral("entidade %1 com a semente %2").arg(TextoHandle(h), TextoHandle(d.semente()));
    // Each block is checked on its own handle, its record handle and its end handle, and then on
    // every entity inside it.
    for (const Bloco& b : d.blocos) {
        if (confere(b.handle) || confere(b.handleRegistro) || confere(b.handleFim))
            return QStringLiteral("bloco %1 com a semente %2").arg(b.nome, TextoHandle(d.semente()));
        for (const Entidade& e : b.entidades)
            if (confere(e.handle))
                return QStringLiteral("entidade %1 do bloco %2 com a semente %3")
                    .arg(TextoHandle(e.handle), b.nome, TextoHandle(d.semente()));
    }
    // An empty string means no handle reached the seed.
    return {};
}

// Sums the entities held inside all blocks. Counting them apart from the drawing's own entities
// lets a loss on either side show.
qsizetype entidadesEmBlocos(const Documento& d)
{
    qsizetype n = 0;
    for (const Bloco& b : d.blocos)
        n += b.entidades.size();
    return n;
}

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing first
// save differs from any non-empty second one.
QByteArray bytesDe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

KELDARA_ALVO_TEXTO(true)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const std::unique_ptr<Documento> lido = LeDxf(GravaEntrada(dados, tamanho, QStringLiteral("entrada.dxf")));
        // An input whose handles reach the seed is reported as unclean and goes no further, not
        // even to saving.
        if (const QString h = handleForaDaSemente(*lido); !h.isEmpty()) {
            RegistraFalha(CategoriaFalha::Impuro, QStringLiteral("handle não abaixo da semente: ") + h);
            return;
        }
        const QString saida = CaminhoTemporario(QStringLiteral("gravado.dxf"));
        GravaDxf(*lido, saida);
        std::unique_ptr<Documento> relido;
        if (!Rele([&] { relido = LeDxf(saida); }))
            return;
        // Only the counts are compared here; the byte comparison below catches changed values.
        if (relido->quantidade() != lido->quantidade() || entidadesEmBlocos(*relido) != entidadesEmBlocos(*lido)) {
            RegistraFalha(CategoriaFalha::Alterado,
                QStringLiteral("%1 entidades e %2 em blocos lidas, %3 e %4 relidas")
                    .arg(lido->quantidade())
                    .arg(entidadesEmBlocos(*lido))
                    .arg(relido->quantidade())
                    .arg(entidadesEmBlocos(*relido)));
            return;
        }
        // The first save is read from disk and the second is built in memory from the drawing read
        // back. The two must be byte for byte the same.
        const QByteArray gravado = bytesDe(saida);
        const QByteArray regravado = DxfParaBytes(*relido);
        if (regravado != gravado) {
            // The index i stops at the first differing byte, or at the end of the shorter save
            // when one is a prefix of the other.
            qsizetype i = 0;
            while (i < gravado.size() && i < regravado.size() && gravado[i] == regravado[i])
                ++i;
            const qsizetype linha = gravado.left(i).count('\n') + 1;
            RegistraFalha(CategoriaFalha::Alterado,
                QStringLiteral("a segunda gravação difere na linha %1: \"%2\" ≠ \"%3\"")
                    .arg(linha)
                    .arg(Visivel(QString::fromLatin1(gravado.mid(i, 40))),
                        Visivel(QString::fromLatin1(regravado.mid(i, 40)))));
        }
    });
}
