#pragma once
// Whether the surveyor reviewed a generated document, kept with the file itself as the DOS
// attribute word: archive (0x20) and offline (0x1000) both set mean "not reviewed", normal (0x80)
// means reviewed. The word is stored as decimal text in the extended attribute
// `user.keldara.attrib`; where the file system refuses it, in the sidecar list
// `.keldara.attrib` of the file's folder (one "name<TAB>word" line per file). A file with neither
// has the archive bit alone, as a file just written has, and counts as reviewed.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

inline constexpr std::uint32_t kAtributoArquivo = 0x20; // archive
inline constexpr std::uint32_t kAtributoNormal = 0x80;
inline constexpr std::uint32_t kAtributoOffline = 0x1000;
inline constexpr std::uint32_t kAtributosNaoRevisado = kAtributoOffline | kAtributoArquivo;

inline const QString kNomeAtributoRevisado = QStringLiteral("user.keldara.attrib");
inline const QString kArquivoAtributosLateral = QStringLiteral(".keldara.attrib");

// The file system's extended attribute of a file; tests put in one that refuses.
class AtributoEstendido
{
public:
    virtual ~AtributoEstendido() = default;
    // nullopt when the file has no such attribute (or the file system keeps none).
    virtual std::optional<QByteArray> le(const QString& arquivo, const QString& nome) const;
    // False when the file system refuses it.
    virtual bool grava(const QString& arquivo, const QString& nome, const QByteArray& valor) const;
};
const AtributoEstendido& AtributoEstendidoSistema();

// The attribute word of an existing file; nullopt for a missing one.
std::optional<std::uint32_t> AtributosArquivo(
    const QString& arquivo, const AtributoEstendido& xattr = AtributoEstendidoSistema());
// Sets the word: the extended attribute, else the sidecar list. Raises ErroArquivo naming the
// file when neither can be written or the file is missing.
void DefineAtributosArquivo(
    const QString& arquivo, std::uint32_t atributos, const AtributoEstendido& xattr = AtributoEstendidoSistema());

// The file exists, its word is not 0 and not both archive and offline are set.
bool DocumentoRevisado(const QString& arquivo, const AtributoEstendido& xattr = AtributoEstendidoSistema());
// Normal when reviewed, offline and archive when not. Nothing for an empty path or a missing
// file; raises ErroArquivo when the flag cannot be kept.
void MarcaRevisado(const QString& arquivo, bool revisado, const AtributoEstendido& xattr = AtributoEstendidoSistema());
// What every generator calls right after saving its output: the file is not reviewed. Never
// raises: false when the flag could not be kept (the document stays as written).
bool MarcaNaoRevisado(const QString& arquivo);
