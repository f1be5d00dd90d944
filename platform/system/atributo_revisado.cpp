/*
 * Keeps a word of attributes for each file, the revision mark among them, in an extended attribute
 * named kNomeAtributoRevisado. When that attribute cannot be read or written, it falls back to a
 * tab-separated sidecar list in the file's folder. Reading tries the attribute, then the sidecar
 * entry, and gives kAtributoArquivo when neither holds a word. Writing tries the attribute first
 * and drops any sidecar entry it would shadow. Extended attributes are reached only through the
 * AtributoEstendido passed in.
 */
#include "platform/system/atributo_revisado.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <sys/xattr.h>

namespace
{

std::optional<std::uint32_t> Palavra(const QByteArray& texto)
{
    bool ok = false;
    // toUInt fails on empty, signed or non-numeric text, so "12 \n" gives 12 while "-1" or "x"
    // give nothing.
    const uint v = texto.trimmed().toUInt(&ok);
    return ok ? std::optional<std::uint32_t>(v) : std::nullopt;
}

QString ArquivoLateral(const QFileInfo& arquivo)
{
    return arquivo.absoluteDir().filePath(kArquivoAtributosLateral);
}

// name -> word of the folder's sidecar list; lines that do not parse are left out.
QMap<QString, std::uint32_t> LeLateral(const QString& lateral)
{
    QMap<QString, std::uint32_t> lista;
    QFile f(lateral);
    if (!f.open(QIODevice::ReadOnly))
        return lista;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // The name ends at the last tab, so a name that holds tabs still parses; tab <= 0 skips
        // lines with no tab or an empty name.
        const qsizetype tab = linha.lastIndexOf('\t');
        if (tab <= 0)
            continue;
        if (const std::optional<std::uint32_t> v = Palavra(linha.mid(tab + 1)))
            lista.insert(QString::fromUtf8(linha.left(tab)), *v);
    }
    return lista;
}

bool GravaLateral(const QString& lateral, const QMap<QString, std::uint32_t>& lista)
{
    QByteArray bytes;
    const QDir pasta = QFileInfo(lateral).absoluteDir();
    for (auto it = lista.cbegin(); it != lista.cend(); ++it)
        if (pasta.exists(it.key())) // files gone are forgotten
            bytes += it.key().toUtf8() + '\t' + QByteArray::number(it.value()) + '\n';
    try {
        // A failed write is reported as false rather than raised, leaving each caller to decide
        // whether it matters.
        GravaArquivoSeguro(lateral, bytes);
    } catch (const ErroArquivo&) {
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> AtributoEstendido::le(const QString& arquivo, const QString& nome) const
{
    const QByteArray caminho = QFile::encodeName(arquivo);
    const QByteArray n = nome.toUtf8();
    char valor[64];
    // getxattr fails when the value is longer than the 64-byte buffer, so such a value reads as
    // absent, just like a missing attribute.
    const ssize_t lidos = ::getxattr(caminho.constData(), n.constData(), valor, sizeof valor);
    if (lidos < 0)
        return std::nullopt;
    return QByteArray(valor, lidos);
}

bool AtributoEstendido::grava(const QString& arquivo, const QString& nome, const QByteArray& valor) const
{
    const QByteArray caminho = QFile::encodeName(arquivo);
    const QByteArray n = nome.toUtf8();
    return ::setxattr(caminho.constData(), n.constData(), valor.constData(), std::size_t(valor.size()), 0) == 0;
}

const AtributoEstendido& AtributoEstendidoSistema()
{
    static const AtributoEstendido sistema;
    return sistema;
}

std::optional<std::uint32_t> AtributosArquivo(const QString& arquivo, const AtributoEstendido& xattr)
{
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.isFile())
        return std::nullopt;
    // An attribute that does not parse as a word falls through to the sidecar, as a missing one
    // does.
    if (const std::optional<QByteArray> v = xattr.le(arquivo, kNomeAtributoRevisado))
        if (const std::optional<std::uint32_t> palavra = Palavra(*v))
            return palavra;
    const QMap<QString, std::uint32_t> lista = LeLateral(ArquivoLateral(info));
    // A file with neither a readable attribute nor a sidecar entry gets kAtributoArquivo.
    return lista.value(info.fileName(), kAtributoArquivo);
}

void DefineAtributosArquivo(const QString& arquivo, std::uint32_t atributos, const AtributoEstendido& xattr)
{
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.isFile())
        throw ErroArquivo(arquivo, QStringLiteral("O arquivo não existe."));
    const QString lateral = ArquivoLateral(info);
    QMap<QString, std::uint32_t> lista = LeLateral(lateral);
    if (xattr.grava(arquivo, kNomeAtributoRevisado, QByteArray::number(atributos))) {
        // an older entry of the sidecar must not outlive the attribute
        if (lista.remove(info.fileName()) > 0)
            GravaLateral(lateral, lista);
        return;
    }
    // The sidecar takes the word only when the attribute could not be written, replacing any
    // earlier entry under the same name.
    lista.insert(info.fileName(), atributos);
    if (!GravaLateral(lateral, lista))
        throw ErroArquivo(arquivo, QStringLiteral("Não foi possível gravar a marca de revisão do documento."));
}

bool DocumentoRevisado(const QString& arquivo, const AtributoEstendido& xattr)
{
    const std::optional<std::uint32_t> a = AtributosArquivo(arquivo, xattr);
    // A zero word counts as not revised, and so does one carrying every bit of
    // kAtributosNaoRevisado.
    return a && *a != 0 && (*a & kAtributosNaoRevisado) != kAtributosNaoRevisado;
}

void MarcaRevisado(const QString& arquivo, bool revisado, const AtributoEstendido& xattr)
{
    // A path that is not a file is passed over silently, so the raise DefineAtributosArquivo makes
    // for it is never reached from here.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    DefineAtributosArquivo(arquivo, revisado ? kAtributoNormal : kAtributosNaoRevisado, xattr);
}

bool MarcaNaoRevisado(const QString& arquivo)
{
    try {
        MarcaRevisado(arquivo, false);
        // Also gives false for a path that is not a file, since MarcaRevisado returns quietly
        // then; any Erro raised gives false as well.
        return QFileInfo(arquivo).isFile();
    } catch (const Erro&) {
        return false;
    }
}
