#include "platform/richtext/zip_memoria.h"

#include "common/erros.h"

#include <libdeflate.h>
#include <zip.h>

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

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
// The buffer made `n` bytes long, its bytes left as they are: a QByteArray made anew is made
// exactly that long (its resize would round a large one up).
void Dimensiona(QByteArray& dados, qsizetype n)
{
    if (dados.isEmpty())
        dados = QByteArray(n, Qt::Uninitialized);
    else
        dados.resize(n);
}
void Dimensiona(BytesBloco& dados, qsizetype n)
{
    dados.resize(size_t(n));
}

template<class Bytes> bool InflaInteiro(zip_t* zip, zip_uint64_t indice, const zip_stat_t& st, Bytes& dados)
{
    constexpr zip_uint64_t precisa = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if ((st.valid & precisa) != precisa || st.comp_method != ZIP_CM_DEFLATE || st.size == 0)
        return false;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return false;
    // deflate never grows data by more than a few bytes a block: a larger stated size is a lie
    if (st.comp_size > st.size + st.size / 8 + 1024 || st.size > zip_uint64_t(std::numeric_limits<int>::max()))
        return false;
    zip_file_t* f = zip_fopen_index(zip, indice, ZIP_FL_COMPRESSED);
    if (!f)
        return false;
    BytesBloco comprimido(st.comp_size);
    const zip_int64_t lidos = zip_fread(f, comprimido.data(), st.comp_size);
    zip_fclose(f);
    if (lidos != zip_int64_t(st.comp_size))
        return false;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d)
        return false;
    Dimensiona(dados, qsizetype(st.size));
    AconselhaPaginasGrandes(dados.data(), size_t(dados.size()));
    size_t saidos = 0;
    const libdeflate_result r = libdeflate_deflate_decompress(
        d, comprimido.data(), comprimido.size(), dados.data(), size_t(dados.size()), &saidos);
    libdeflate_free_decompressor(d);
    return r == LIBDEFLATE_SUCCESS && saidos == size_t(st.size)
        && libdeflate_crc32(0, dados.data(), size_t(dados.size())) == st.crc;
}

// The member, or all of them, inflated past the limits.
ErroArquivo Recusa(const QString& arquivo, const QString& membro, bool total)
{
    const LimitesZip limites = LimitesInflar();
    const QString problema = total
        ? QStringLiteral("os membros do zip descompactados passam de %1 MiB; o arquivo foi recusado")
              .arg(Mib(limites.total))
        : QStringLiteral("o membro \"%1\" do zip descompactado passa de %2 MiB; o arquivo foi recusado")
              .arg(membro, Mib(limites.porMembro));
    return ErroArquivo(arquivo, problema);
}

// A reader of its own over the archive's bytes (libzip's readers are never shared between
// threads); null when they do not open.
zip_t* AbreLeitor(const QByteArray& bytes)
{
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
    zip_t* zip = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &erro) : nullptr;
    zip_error_fini(&erro);
    if (!zip && fonte)
        zip_source_free(fonte);
    return zip;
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

// The member's bytes inflated from `zip` into `dados`, within the limits, counted in `inflados`.
template<class Bytes> void ZipLido::inflaDe(zip_t* zip, const MembroZip& membro, Bytes& dados) const
{
    Estado& e = *m_estado;
    const LimitesZip limites = LimitesInflar();
    const qint64 cabe = std::min(limites.porMembro, limites.total - e.inflados.load());
    auto recusa = [&](bool total) { return Recusa(e.arquivo, membro.nome, total); };
    zip_stat_t st;
    if (zip_stat_index(zip, membro.indiceLido, 0, &st) != 0)
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(std::max<qint64>(cabe, 0)))
        throw recusa(cabe < limites.porMembro);
    if (InflaInteiro(zip, zip_uint64_t(membro.indiceLido), st, dados)) {
        const qint64 n = qint64(dados.size());
        if (e.inflados.fetch_add(n) + n > limites.total)
            throw recusa(true);
        return;
    }
    zip_file_t* f = zip_fopen_index(zip, membro.indiceLido, 0);
    if (!f)
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome));
    // Inflated straight into the member's bytes. The size in the directory may lie: the bytes
    // inflated are counted, and one byte more than it says shows whether it did.
    constexpr qsizetype Bloco = 65536;
    Dimensiona(dados, st.valid & ZIP_STAT_SIZE ? qsizetype(st.size) + 1 : Bloco);
    qsizetype usados = 0;
    zip_int64_t lidos;
    while ((lidos = zip_fread(f, dados.data() + usados, zip_uint64_t(dados.size() - usados))) > 0) {
        usados += qsizetype(lidos);
        if (usados > cabe) {
            zip_fclose(f);
            throw recusa(cabe < limites.porMembro);
        }
        if (usados == qsizetype(dados.size()))
            Dimensiona(dados, usados + std::max(Bloco, std::min(usados, qsizetype(cabe + 1 - usados))));
    }
    zip_fclose(f);
    Dimensiona(dados, usados);
    if (lidos < 0)
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip corrompido").arg(membro.nome));
    // members inflated side by side are held to the total together
    if (e.inflados.fetch_add(usados) + usados > limites.total)
        throw recusa(true);
}

const QByteArray& ZipLido::infla(const MembroZip& membro) const
{
    if (membro.indiceLido < 0 || !m_estado)
        return membro.dados;
    QByteArray dados;
    inflaDe(m_estado->zip, membro, dados);
    membro.dados = std::move(dados);
    membro.indiceLido = -1;
    return membro.dados;
}

// A reader of its own over the same bytes: libzip's readers are never shared between threads.
template<class Bytes> void ZipLido::inflaComLeitorProprio(const MembroZip& membro, Bytes& dados) const
{
    zip_t* zip = AbreLeitor(m_estado->bytes);
    if (!zip)
        throw ErroArquivo(m_estado->arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome));
    const auto fecha = qScopeGuard([zip] { zip_discard(zip); });
    inflaDe(zip, membro, dados);
}

QByteArray ZipLido::inflaAparte(const MembroZip& membro) const
{
    if (membro.indiceLido < 0 || !m_estado)
        return membro.dados;
    QByteArray dados;
    inflaComLeitorProprio(membro, dados);
    return dados;
}

std::string_view ZipLido::inflaAparte(const MembroZip& membro, BytesBloco& destino) const
{
    if (membro.indiceLido < 0 || !m_estado)
        return std::string_view(membro.dados.constData(), size_t(membro.dados.size()));
    destino.clear(); // grown without copying what it held
    inflaComLeitorProprio(membro, destino);
    return std::string_view(destino.data(), destino.size());
}

FluxoMembroZip::FluxoMembroZip(const ZipLido& zip, const MembroZip& membro)
    : m_estado(zip.m_estado)
    , m_membro(membro)
{
    if (membro.indiceLido < 0 || !m_estado) {
        m_declarado = membro.dados.size();
        return;
    }
    const ZipLido::Estado& e = *m_estado;
    const auto ilegivel
        = [&] { return ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(membro.nome)); };
    m_zip = AbreLeitor(e.bytes);
    if (!m_zip)
        throw ilegivel();
    const LimitesZip limites = LimitesInflar();
    const qint64 cabe = std::min(limites.porMembro, limites.total - e.inflados.load());
    zip_stat_t st;
    if (zip_stat_index(m_zip, zip_uint64_t(membro.indiceLido), 0, &st) != 0)
        throw ilegivel();
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(std::max<qint64>(cabe, 0)))
        throw Recusa(e.arquivo, membro.nome, cabe < limites.porMembro);
    if (st.valid & ZIP_STAT_SIZE) {
        // deflate inflates a byte to at most 1032
        const zip_uint64_t teto
            = (st.valid & ZIP_STAT_COMP_SIZE) && st.comp_method != ZIP_CM_STORE ? st.comp_size * 1032 + 1024 : st.size;
        m_declarado = qint64(std::min(st.size, teto));
    }
    m_arquivo = zip_fopen_index(m_zip, zip_uint64_t(membro.indiceLido), 0);
    if (!m_arquivo)
        throw ilegivel();
}

FluxoMembroZip::~FluxoMembroZip()
{
    if (m_arquivo)
        zip_fclose(m_arquivo);
    if (m_zip)
        zip_discard(m_zip);
}

size_t FluxoMembroZip::le(char* destino, size_t maximo)
{
    if (m_fim || maximo == 0)
        return 0;
    if (!m_arquivo) { // bytes held, not in the archive
        const size_t n = std::min(maximo, size_t(m_membro.dados.size() - m_lidos));
        std::memcpy(destino, m_membro.dados.constData() + m_lidos, n);
        m_lidos += qint64(n);
        m_fim = n == 0;
        return n;
    }
    ZipLido::Estado& e = *m_estado;
    const zip_int64_t lidos = zip_fread(m_arquivo, destino, maximo);
    if (lidos < 0) {
        m_fim = true;
        throw ErroArquivo(e.arquivo, QStringLiteral("membro \"%1\" do zip corrompido").arg(m_membro.nome));
    }
    m_fim = lidos == 0;
    // The size in the directory may lie: the bytes inflated are counted, and held to the limits
    // with the other members'.
    m_lidos += lidos;
    const LimitesZip limites = LimitesInflar();
    const qint64 total = e.inflados.fetch_add(lidos) + lidos;
    if (m_lidos > limites.porMembro || total > limites.total) {
        m_fim = true;
        throw Recusa(e.arquivo, m_membro.nome, m_lidos <= limites.porMembro);
    }
    return size_t(lidos);
}

void FluxoMembroZip::esgota()
{
    char descarte[16384];
    while (le(descarte, sizeof descarte) > 0) { }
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
