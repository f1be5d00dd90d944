#include "platform/richtext/zip_memoria.h"

#include "common/erros.h"

#include <libdeflate.h>
#include <zip.h>

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>

namespace
{

QString MensagemZip(zip_error_t* e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

QString Mib(qint64 bytes)
{
    return QString::number(bytes / (1 << 20));
}

// A deflated member whose directory states its sizes and CRC, inflated in one pass by libdeflate
// (several times zlib's speed on large sheets). Anything unusual — another method, encryption, a
// size or CRC that does not hold — gives nothing, and the member is read through libzip as before,
// which also gives the messages.
std::optional<QByteArray> InflaInteiro(zip_t* zip, zip_uint64_t indice, const zip_stat_t& st)
{
    constexpr zip_uint64_t precisa = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if ((st.valid & precisa) != precisa || st.comp_method != ZIP_CM_DEFLATE || st.size == 0)
        return std::nullopt;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return std::nullopt;
    // deflate never grows data by more than a few bytes a block: a larger stated size is a lie
    if (st.comp_size > st.size + st.size / 8 + 1024 || st.size > zip_uint64_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    zip_file_t* f = zip_fopen_index(zip, indice, ZIP_FL_COMPRESSED);
    if (!f)
        return std::nullopt;
    QByteArray comprimido(qsizetype(st.comp_size), Qt::Uninitialized);
    const zip_int64_t lidos = zip_fread(f, comprimido.data(), st.comp_size);
    zip_fclose(f);
    if (lidos != zip_int64_t(st.comp_size))
        return std::nullopt;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d)
        return std::nullopt;
    QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
    size_t saidos = 0;
    const libdeflate_result r = libdeflate_deflate_decompress(
        d, comprimido.constData(), comprimido.size(), dados.data(), dados.size(), &saidos);
    libdeflate_free_decompressor(d);
    if (r != LIBDEFLATE_SUCCESS || saidos != size_t(st.size)
        || libdeflate_crc32(0, dados.constData(), dados.size()) != st.crc)
        return std::nullopt;
    return dados;
}

} // namespace

LimitesZip& LimitesInflar()
{
    static LimitesZip limites;
    return limites;
}

struct ZipLido::Estado {
    QByteArray bytes; // the archive, which `zip` reads in place
    QString arquivo;
    zip_t* zip = nullptr;
    std::vector<MembroZip> membros;
    std::atomic<qint64> inflados = 0;

    ~Estado()
    {
        if (zip)
            zip_discard(zip);
    }
};

ZipLido::ZipLido(const QByteArray& bytes, const QString& arquivo)
    : m_estado(std::make_shared<Estado>())
{
    m_estado->bytes = bytes;
    m_estado->arquivo = arquivo;
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(m_estado->bytes.constData(), m_estado->bytes.size(), 0, &erro);
    if (fonte)
        m_estado->zip = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    if (!m_estado->zip) {
        if (fonte)
            zip_source_free(fonte);
        const QString msg = MensagemZip(&erro);
        zip_error_fini(&erro);
        throw ErroArquivo(arquivo, QStringLiteral("não é um arquivo zip legível (%1)").arg(msg));
    }
    const zip_int64_t n = zip_get_num_entries(m_estado->zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(m_estado->zip, i, 0);
        if (!nome)
            throw ErroArquivo(arquivo, QStringLiteral("membro %1 do zip ilegível").arg(i));
        const QString n = QString::fromUtf8(nome);
        if (!n.endsWith('/'))
            m_estado->membros.push_back({n, QByteArray(), i});
    }
}

const std::vector<MembroZip>& ZipLido::membros() const
{
    static const std::vector<MembroZip> nenhum;
    return m_estado ? m_estado->membros : nenhum;
}

// The member's bytes inflated from `zip`, within the limits, counted in `inflados`.
QByteArray ZipLido::inflaDe(zip_t* zip, const MembroZip& membro) const
{
    Estado& e = *m_estado;
    const LimitesZip limites = LimitesInflar();
    const qint64 cabe = std::min(limites.porMembro, limites.total - e.inflados.load());
    auto recusa = [&](bool total) {
        const QString problema = total
            ? QStringLiteral("os membros do zip descompactados passam de %1 MiB; o arquivo foi recusado")
                  .arg(Mib(limites.total))
            : QStringLiteral("o membro \"%1\" do zip descompactado passa de %2 MiB; o arquivo foi recusado")
                  .arg(membro.nome, Mib(limites.porMembro));
        return ErroArquivo(e.arquivo, problema);
    };
    zip_stat_t st;
    if (zip_stat_index(zip, membro.indiceLido, 0, &st) != 0)
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(std::max<qint64>(cabe, 0)))
        throw recusa(cabe < limites.porMembro);
    if (std::optional<QByteArray> rapido = InflaInteiro(zip, membro.indiceLido, st)) {
        if (e.inflados.fetch_add(rapido->size()) + rapido->size() > limites.total)
            throw recusa(true);
        return std::move(*rapido);
    }
    zip_file_t* f = zip_fopen_index(zip, membro.indiceLido, 0);
    if (!f)
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome));
    // Inflated straight into the member's bytes. The size in the directory may lie: the bytes
    // inflated are counted, and one byte more than it says shows whether it did.
    constexpr qsizetype Bloco = 65536;
    QByteArray dados(st.valid & ZIP_STAT_SIZE ? qsizetype(st.size) + 1 : Bloco, Qt::Uninitialized);
    qsizetype usados = 0;
    zip_int64_t lidos;
    while ((lidos = zip_fread(f, dados.data() + usados, zip_uint64_t(dados.size() - usados))) > 0) {
        usados += qsizetype(lidos);
        if (usados > cabe) {
            zip_fclose(f);
            throw recusa(cabe < limites.porMembro);
        }
        if (usados == dados.size())
            dados.resize(dados.size() + std::max(Bloco, std::min(dados.size(), qsizetype(cabe + 1 - dados.size()))));
    }
    zip_fclose(f);
    dados.truncate(usados);
    if (lidos < 0)
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip corrompido").arg(membro.nome));
    // members inflated side by side are held to the total together
    if (e.inflados.fetch_add(usados) + usados > limites.total)
        throw recusa(true);
    return dados;
}

const QByteArray& ZipLido::infla(const MembroZip& membro) const
{
    if (membro.indiceLido < 0 || !m_estado)
        return membro.dados;
    membro.dados = inflaDe(m_estado->zip, membro);
    membro.indiceLido = -1;
    return membro.dados;
}

QByteArray ZipLido::inflaAparte(const MembroZip& membro) const
{
    if (membro.indiceLido < 0 || !m_estado)
        return membro.dados;
    // a reader of its own over the same bytes: libzip's readers are never shared between threads
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte
        = zip_source_buffer_create(m_estado->bytes.constData(), zip_uint64_t(m_estado->bytes.size()), 0, &erro);
    zip_t* zip = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &erro) : nullptr;
    zip_error_fini(&erro);
    if (!zip) {
        if (fonte)
            zip_source_free(fonte);
        throw ErroArquivo(m_estado->arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome));
    }
    const auto fecha = qScopeGuard([zip] { zip_discard(zip); });
    return inflaDe(zip, membro);
}

MembrosZip LeZip(const QByteArray& bytes, const QString& arquivo)
{
    const ZipLido zip(bytes, arquivo);
    MembrosZip membros;
    for (const MembroZip& m : zip.membros())
        membros.emplace_back(m.nome, zip.infla(m));
    return membros;
}

QByteArray GravaZip(const std::vector<MembroZip>& membros, const ZipLido& lido)
{
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!destino)
        throw Erro(QStringLiteral("Falha ao criar arquivo zip em memória"));
    zip_source_keep(destino);
    zip_t* z = zip_open_from_source(destino, ZIP_TRUNCATE, &erro);
    if (!z) {
        zip_source_free(destino);
        throw Erro(QStringLiteral("Falha ao criar arquivo zip em memória"));
    }
    for (const MembroZip& m : membros) {
        // A folder entry (an OpenDocument package lists its folders).
        if (m.nome.endsWith(u'/')) {
            if (zip_dir_add(z, m.nome.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0) {
                zip_discard(z);
                zip_source_free(destino);
                throw Erro(QStringLiteral("Falha ao gravar a pasta \"%1\" no zip").arg(m.nome));
            }
            continue;
        }
        // A member never inflated goes from the archive read as it was compressed there.
        zip_source_t* s = m.indiceLido >= 0 && lido.m_estado
            ? zip_source_zip(z, lido.m_estado->zip, m.indiceLido, 0, 0, -1)
            : zip_source_buffer(z, m.dados.constData(), m.dados.size(), 0);
        const zip_int64_t indice
            = s ? zip_file_add(z, m.nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        // An OpenDocument package's "mimetype" is stored, not deflated, so that it can be read at
        // a fixed place.
        if (indice < 0
            || (m.nome == u"mimetype" && zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_STORE, 0) < 0)) {
            if (s && indice < 0)
                zip_source_free(s);
            zip_discard(z);
            zip_source_free(destino);
            throw Erro(QStringLiteral("Falha ao gravar o membro \"%1\" no zip").arg(m.nome));
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(destino);
        throw Erro(QStringLiteral("Falha ao fechar o arquivo zip em memória"));
    }
    QByteArray saida;
    if (zip_source_open(destino) == 0) {
        zip_source_seek(destino, 0, SEEK_END);
        const zip_int64_t tam = zip_source_tell(destino);
        zip_source_seek(destino, 0, SEEK_SET);
        saida.resize(tam);
        zip_source_read(destino, saida.data(), tam);
        zip_source_close(destino);
    }
    zip_source_free(destino);
    return saida;
}

QByteArray GravaZip(const MembrosZip& membros)
{
    std::vector<MembroZip> m;
    m.reserve(membros.size());
    for (const auto& [nome, dados] : membros)
        m.push_back({nome, dados, -1});
    return GravaZip(m, ZipLido());
}
