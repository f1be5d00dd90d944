#pragma once
// The member "content.xml" of an OpenDocument spreadsheet, taken out and put back in memory and
// edited as its UTF-8 bytes: a table cut out by its name, a text put in at a position, tokens
// replaced by values escaped for XML, and the ids of a copied element made unique.
#include <QByteArray>
#include <QString>

// The bytes of "content.xml" of the package; raises ErroArquivo naming `arquivo` when the bytes
// are not an OpenDocument package with that member.
QByteArray ExtraiConteudoOds(const QByteArray& ods, const QString& arquivo);
// The package with "content.xml" replaced: "mimetype" first and stored, the folders the manifest
// lists kept, every other member as it was. Raises ErroArquivo naming `arquivo`.
QByteArray GravaConteudoOds(const QByteArray& ods, const QByteArray& conteudo, const QString& arquivo);

// The element of the table named `nome`: from the first character of its opening tag to the end
// of its closing tag (tables nested in it included); `fim` is the position right after it. Not
// found: inicio and fim -1, no table text.
struct RecorteTabela {
    qsizetype inicio = -1;
    qsizetype fim = -1;
    QByteArray tabela;
    bool achou() const { return inicio >= 0; }
};
RecorteTabela RecortaTabelaOds(const QByteArray& conteudo, const QString& nome);

// The content's first `posicao` bytes, the text, then the rest.
QByteArray IntercalaTexto(const QByteArray& texto, const QByteArray& conteudo, qsizetype posicao);

// Every occurrence of the token (letter case significant) replaced by the value in UTF-8, escaped
// for XML (&, <, >, " escaped; characters XML cannot hold removed).
void SubstituiUtf8(QByteArray& conteudo, const QString& token, const QString& valor);

// `copia`, a copy of an element of `conteudo`, with each of its ids (xml:id, form:id) and every
// reference to them in the copy (draw:control, form:for) renamed to an id that `conteudo` does
// not use.
QByteArray RenomeiaIds(const QByteArray& copia, const QByteArray& conteudo);
