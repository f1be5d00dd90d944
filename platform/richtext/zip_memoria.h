#pragma once
// Zip archives in memory (libzip). An archive read keeps its members compressed until one is
// asked for, inflates none past the limits, and lends the others, still compressed, to the
// archive written from it.
#include "platform/richtext/bloco_memoria.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

struct zip; // libzip's archive
struct zip_file; // and a member opened in it

using MembrosZip = std::vector<std::pair<QString, QByteArray>>;

// Most bytes one member, and all the members inflated from one archive, may hold: a small file
// may inflate to gigabytes.
struct LimitesZip {
    qint64 porMembro = qint64(256) << 20;
    qint64 total = qint64(512) << 20;
};
LimitesZip& LimitesInflar(); // the process's limits (tests lower them)

// A member of an archive: its bytes or, while `indiceLido` >= 0, the member of that index of the
// archive read, still compressed there (inflating it fills the bytes in place).
struct MembroZip {
    QString nome;
    mutable QByteArray dados;
    mutable qint64 indiceLido = -1;
    // New bytes: the member no longer comes from the archive read.
    void define(const QByteArray& novos)
    {
        dados = novos;
        indiceLido = -1;
    }
};

class ZipLido
{
public:
    ZipLido() = default;
    // Lists the members; raises ErroArquivo naming `arquivo` when the bytes are not a readable zip.
    ZipLido(const QByteArray& bytes, const QString& arquivo);

    // The files of the archive (folders left out) in archive order, none inflated.
    const std::vector<MembroZip>& membros() const;
    // The member's bytes, inflated now if it was not; raises ErroArquivo naming the file and the
    // member when it is damaged or inflates past the limits.
    const QByteArray& infla(const MembroZip& membro) const;
    // The member's bytes inflated for the caller and not kept; several threads may call it at once.
    // Counted in the limits as infla's are.
    QByteArray inflaAparte(const MembroZip& membro) const;
    // The same into `destino`, grown when it is too small and reused from one member to the next:
    // the bytes inflated, valid until `destino` changes.
    std::string_view inflaAparte(const MembroZip& membro, BytesBloco& destino) const;

private:
    template<class Bytes> void inflaDe(zip* leitor, const MembroZip& membro, Bytes& dados) const;
    template<class Bytes> void inflaComLeitorProprio(const MembroZip& membro, Bytes& dados) const;
    struct Estado;
    std::shared_ptr<Estado> m_estado;
    friend QByteArray GravaZip(const std::vector<MembroZip>& membros, const ZipLido& lido);
    friend class FluxoMembroZip;
};

// A member read in pieces, inflated as they are asked for: a large member is never held whole.
// Within the limits, counted as infla's are; several threads may each read a member of their own.
class FluxoMembroZip
{
public:
    // Raises ErroArquivo naming the file and the member when it cannot be opened or its directory
    // states a size past the limits.
    FluxoMembroZip(const ZipLido& zip, const MembroZip& membro);
    ~FluxoMembroZip();
    FluxoMembroZip(const FluxoMembroZip&) = delete;
    FluxoMembroZip& operator=(const FluxoMembroZip&) = delete;

    // Up to `maximo` bytes of the member into `destino`; 0 at its end. Raises ErroArquivo naming
    // the file and the member when it is damaged or inflates past the limits.
    size_t le(char* destino, size_t maximo);
    // Reads to the end what is left, for its checks: a member is refused whole or read whole.
    void esgota();
    // The size the directory states, at most what the compressed bytes can inflate to; 0 when it
    // states none. Only a hint: it may lie.
    qint64 tamanhoDeclarado() const { return m_declarado; }

private:
    std::shared_ptr<ZipLido::Estado> m_estado;
    const MembroZip& m_membro;
    zip* m_zip = nullptr;
    zip_file* m_arquivo = nullptr;
    qint64 m_lidos = 0, m_declarado = 0;
    bool m_fim = false;
};

// Every member inflated, within the limits; raises ErroArquivo naming `arquivo`.
MembrosZip LeZip(const QByteArray& bytes, const QString& arquivo);
// Deflated members in the given order; those still in `lido` are copied as compressed there.
QByteArray GravaZip(const std::vector<MembroZip>& membros, const ZipLido& lido);
QByteArray GravaZip(const MembrosZip& membros);
