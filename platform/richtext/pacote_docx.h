#pragma once
// What a DOCX package holds besides the body text: every other part as read (styles, numbering,
// headers, footers, theme, media, settings), the main part's root attributes and the body's
// final section properties, and the main part's relationships.
#include "platform/richtext/zip_memoria.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

struct RelacaoDocx {
    QString id;
    QString tipo;
    QString alvo;
    bool externa = false;
};

struct PacoteDocx {
    ZipLido lido; // the archive read, in which the members nobody asked for stay compressed
    std::vector<MembroZip> membros; // every member, in archive order
    QString parteDocumento = QStringLiteral("word/document.xml");
    std::vector<std::pair<QString, QString>> atributosRaiz; // of <w:document>
    QString sectPr; // body's last <w:sectPr>, as XML
    std::vector<RelacaoDocx> relacoes; // of the main part
    QHash<QString, QString> chaveRelacao; // rId -> content key

    bool vazio() const { return membros.empty(); }
    QString parteRelacoes() const;
    // The member's bytes (inflated on first use), null when missing; raises ErroArquivo naming
    // the file read when the member is damaged or too large.
    const QByteArray* membro(const QString& nome) const;
    QByteArray* membro(const QString& nome);
    void defineMembro(const QString& nome, const QByteArray& dados);
    // Whether the package has the member, without inflating it.
    bool tem(const QString& nome) const;
    // Adds a part related to the main part (relationship and content type included); its id.
    QString adicionaParte(
        const QString& nome, const QByteArray& dados, const QString& tipoRelacao, const QString& tipoConteudo);
};

// A relationships part holding `relacoes`.
QByteArray XmlRelacoes(const std::vector<RelacaoDocx>& relacoes);

// Relationship types of the main part.
namespace TipoRelacao
{
inline const QString Imagem
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
inline const QString Estilos
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
inline const QString Numeracao
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering");
inline const QString Documento
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
} // namespace TipoRelacao
