#pragma once
// The QTextDocument of the control: pictures are looked up in the shared media store, so they
// travel with copies and buffers between documents.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextDocument>

class DocumentoTexto : public QTextDocument
{
public:
    explicit DocumentoTexto(QObject* pai = nullptr);

protected:
    QVariant loadResource(int tipo, const QUrl& nome) override;
};

// Process-wide store of media (picture bytes) by content key ("kdr-<sha1>.<ext>").
namespace ArmazemMidia
{
// Registers the bytes and returns their key; the extension is the part's (png, jpeg, emf...).
QString Registra(const QByteArray& bytes, const QString& extensao);
QString RegistraImagem(const QImage& imagem); // as PNG
QByteArray Bytes(const QString& chave);
QString Extensao(const QString& chave);
QImage Imagem(const QString& chave);
bool Contem(const QString& chave);
} // namespace ArmazemMidia
