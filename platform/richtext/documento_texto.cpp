/*
 * Keeps picture bytes in one process-wide table keyed by their content and lets the text document
 * load its images from it. Registra keys bytes by their SHA-1 hash and extension, so the same
 * picture registered twice shares one entry. Imagem decodes an entry on first request and keeps
 * the result, and DocumentoTexto::loadResource asks it before falling back to Qt's own lookup. One
 * mutex guards every access to the table, and no function here removes entries.
 */
#include "platform/richtext/documento_texto.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QUrl>

namespace
{

struct Midia {
    QByteArray bytes;
    QImage imagem;
    // Separates an entry not yet decoded from one whose decoding gave a null image, so undecodable
    // bytes are decoded only once.
    bool imagemLida = false;
};

QMutex& Trava()
{
    static QMutex m;
    return m;
}

QHash<QString, Midia>& Tabela()
{
    static QHash<QString, Midia> t;
    return t;
}

} // namespace

DocumentoTexto::DocumentoTexto(QObject* pai)
    : QTextDocument(pai)
{
    setUndoRedoEnabled(true);
}

QVariant DocumentoTexto::loadResource(int tipo, const QUrl& nome)
{
    if (tipo == QTextDocument::ImageResource) {
        const QImage img = ArmazemMidia::Imagem(nome.toString());
        if (!img.isNull())
            return img;
    }
    return QTextDocument::loadResource(tipo, nome);
}

QString ArmazemMidia::Registra(const QByteArray& bytes, const QString& extensao)
{
    // The key is "kdr-", the 40 hex digits of the SHA-1 of the bytes, a dot and the lowercase
    // extension. An existing key keeps its first bytes.
    const QString chave = QStringLiteral("kdr-")
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) + '.'
        + extensao.toLower();
    QMutexLocker l(&Trava());
    auto& t = Tabela();
    if (!t.contains(chave))
        t.insert(chave, Midia {bytes, {}, false});
    return chave;
}

QString ArmazemMidia::RegistraImagem(const QImage& imagem)
{
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return Registra(png, QStringLiteral("png"));
}

QByteArray ArmazemMidia::Bytes(const QString& chave)
{
    QMutexLocker l(&Trava());
    return Tabela().value(chave).bytes;
}

QString ArmazemMidia::Extensao(const QString& chave)
{
    const int p = chave.lastIndexOf('.');
    // Everything after the last dot; a key without a dot gives an empty string.
    return p < 0 ? QString() : chave.mid(p + 1);
}

QImage ArmazemMidia::Imagem(const QString& chave)
{
    QMutexLocker l(&Trava());
    auto it = Tabela().find(chave);
    if (it == Tabela().end())
        return {};
    if (!it->imagemLida) {
        it->imagem = QImage::fromData(it->bytes);
        it->imagemLida = true;
    }
    return it->imagem;
}

bool ArmazemMidia::Contem(const QString& chave)
{
    QMutexLocker l(&Trava());
    return Tabela().contains(chave);
}
