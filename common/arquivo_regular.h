#pragma once
// Reading files found in folders the user fills: only a regular file is opened (a FIFO would
// block the reader, a device would never end), and lines are read up to a length, so a file with
// no line breaks costs no more memory than that length.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Opens `f` on the file for reading when it is a regular file (links followed); raises
// ErroArquivo naming the file otherwise, or when it cannot be opened.
void AbreArquivoRegular(QFile& f, const QString& caminho);

// The lines of a regular file, one at a time, each up to `limite` bytes without its break.
class LinhasLimitadas
{
public:
    enum Resultado { Linha, LinhaLonga, Fim };

    // Raises ErroArquivo as AbreArquivoRegular does.
    LinhasLimitadas(const QString& caminho, qsizetype limite);
    // The next line without its CR LF or LF. LinhaLonga for a line over the limit: `linha` then
    // holds its first bytes, and the file is left there (a caller stops reading it). Raises
    // ErroArquivo on a read error.
    Resultado proxima(QByteArray& linha);
    // The 1-based number of the line given last.
    int numero() const { return m_numero; }

private:
    QString m_caminho;
    QFile m_arquivo;
    qsizetype m_limite;
    int m_numero = 0;
};

// Every line of a regular file, decoded from Windows-1252. Raises ErroArquivo naming the file, and
// the line when one passes `limite` bytes.
QStringList LeLinhasLimitadas(const QString& caminho, qsizetype limite);
