#pragma once
// Whole-file reads and atomic writes of Windows-1252 text files with CR LF lines.
#include "common/erros.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Every line of the file (CR LF, LF or a lone CR end a line); raises ErroArquivo when the file
// cannot be read.
QStringList LeLinhasArquivo(const QString& caminho);
// The bytes of the file; raises ErroArquivo as LeLinhasArquivo does.
QByteArray LeBytesArquivo(const QString& caminho);

// The whole file read into `bytes`, in one buffer sized once: the buffer kept from the last report
// read on this thread when it is large enough (a large report is above glibc's mmap threshold, and
// a buffer mapped afresh costs a page fault per 4 KiB page at every read). A file cut short while it
// is read ends where its bytes end; false when reading failed (`f` tells why).
bool LeArquivoInteiro(QFile& f, QByteArray& bytes);
// Keeps the buffer of a report read for the next one on this thread: only one is kept, the larger,
// and none over a limit.
void GuardaBufferRelatorio(QByteArray&& bytes);

// The text of a report: UTF-16 or UTF-8 when a byte-order mark says so (the mark left out), else
// UTF-8 when the bytes are valid UTF-8, else Windows-1252; decoded before any column is cut so that
// an accented letter stays one column.
QString TextoRelatorio(const QByteArray& bytes);

// The same lines over the bytes, each decoded only when asked for, so a large file is never held
// as text whole. Asking again for the line asked last costs nothing.
class LinhasBytes
{
public:
    explicit LinhasBytes(QByteArray bytes);
    qsizetype size() const { return qsizetype(m_fins.size()); }
    bool isEmpty() const { return size() == 0; }
    // Valid until another line is asked for.
    const QString& operator[](qsizetype i) const;
    const QString& at(qsizetype i) const { return (*this)[i]; }

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_inicios, m_fins; // each line's bytes, without its break
    mutable qsizetype m_ultima = -1;
    mutable QString m_texto;
};

// Calls `linha` with the bytes of each line of the file, without its break, in order: the file is
// read in blocks through one buffer, never held whole. Raises ErroArquivo as LeBytesArquivo does.
void ParaCadaLinhaArquivo(
    const QString& caminho, const std::function<void(QByteArrayView)>& linha, qsizetype bloco = qsizetype(1) << 20);

// How LinhasArquivo decodes a line.
enum class CodificacaoLinhas {
    Cp1252, // a file of ours
    // a report: UTF-8 when the whole file is valid UTF-8 (a UTF-8 byte-order mark left out), else
    // Windows-1252
    Utf8OuCp1252,
};

// The lines of a file decoded one at a time by CodificacaoLinhas, each into a text of the caller's
// that keeps its room from line to line.
class DecodificacaoLinhas
{
public:
    // Windows-1252.
    DecodificacaoLinhas() = default;
    // UTF-8 when `utf8` (the caller found the whole file valid UTF-8), a mark at `inicio` (the file's
    // first bytes) left out of the first line; else Windows-1252.
    DecodificacaoLinhas(bool utf8, QByteArrayView inicio);
    // Bytes of the mark before the first line.
    qsizetype marca() const { return m_marca; }
    // The bytes of a line, without its break, into `linha`; `primeira`: the file's first line. In
    // UTF-8 a mark that begins a line is left out, as QString::fromUtf8 leaves it out; the first
    // line loses the file's mark and then, as a decoder of the whole file takes its start, a
    // further one.
    void decodifica(QByteArrayView bytes, bool primeira, QString& linha);

private:
    bool m_utf8 = false;
    qsizetype m_marca = 0;
    QStringDecoder m_utf8Decodificador {QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// The lines of a file for a reader that walks forward (a table file): the file is read twice in
// blocks, once to count its lines and once to decode them one at a time, so neither its bytes nor
// its text are ever held whole. Asking again for the line asked last costs nothing; an earlier
// line may not be asked for then.
class LinhasArquivo
{
public:
    // Raises ErroArquivo as LeBytesArquivo does. `bloco`: bytes read at a time.
    explicit LinhasArquivo(const QString& caminho, qsizetype bloco = qsizetype(1) << 20,
        CodificacaoLinhas codificacao = CodificacaoLinhas::Cp1252);
    ~LinhasArquivo();
    qsizetype size() const { return m_total; }
    bool isEmpty() const { return size() == 0; }
    // Valid until another line is asked for.
    const QString& operator[](qsizetype i) const;
    const QString& at(qsizetype i) const { return (*this)[i]; }

private:
    class Blocos;
    friend void ParaCadaLinhaArquivo(const QString&, const std::function<void(QByteArrayView)>&, qsizetype);
    std::unique_ptr<Blocos> m_blocos;
    qsizetype m_total = 0;
    mutable QByteArrayView m_bloco; // what is left of the block being decoded
    mutable qsizetype m_ultima = -1;
    mutable QString m_texto;
    mutable DecodificacaoLinhas m_decodificacao;
};

// Splits text into lines the same way (a final line break adds no empty line).
QStringList DivideLinhas(const QString& texto);
// Writes the lines, each ended by CR LF, in Windows-1252, through a temporary file renamed over the
// old one once every byte reached it and it is synced to disk; raises ErroArquivo with the
// system's reason and leaves the old file intact on failure. Every save goes through this writer.
void GravaLinhasArquivo(const QString& caminho, const QStringList& linhas);
// `falhaGravacao` opens the message of a failed write ("erro ao gravar o arquivo" when empty); the
// system's reason follows it, a full disk included.
void GravaArquivoSeguro(const QString& caminho, const QByteArray& bytes, const QString& falhaGravacao = {});

// The same safe write for a file made a part at a time: the parts go into the temporary file,
// renamed over the old one by conclui(); dropped when destroyed before that.
class GravacaoSegura
{
public:
    GravacaoSegura(const QString& caminho, const QString& falhaGravacao = {});
    void escreve(QByteArrayView bytes);
    void conclui();

private:
    ErroArquivo falha(int erroSistema) const;
    QSaveFile m_arquivo;
    QString m_caminho;
    QString m_falha;
};
