/*
 * Runs LibreOffice as a separate headless process to convert a file's bytes from one format to
 * another. The program is the one named by KELDARA_SOFFICE when that variable is set; if that path
 * does not exist the result is empty and no PATH search follows. Otherwise soffice and then
 * libreoffice are looked up on the PATH. The conversion writes the bytes into a temporary folder,
 * runs the program there with its own profile and reads the output back. Every failure raises
 * ErroArquivo naming the file, and the folder is deleted when the function returns.
 */
#include "platform/richtext/conversao_libreoffice.h"

#include "common/erros.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

QString ProgramaLibreOffice()
{
    const QString definido = qEnvironmentVariable("KELDARA_SOFFICE");
    if (!definido.isEmpty())
        return QFile::exists(definido) ? definido : QString();
    for (const char* nome : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!p.isEmpty())
            return p;
    }
    return {};
}

QByteArray ConverteComLibreOffice(const QByteArray& bytes, const QString& deExtensao, const QString& paraFiltro,
    const QString& arquivo, int limiteSegundos)
{
    const QString programa = ProgramaLibreOffice();
    if (programa.isEmpty())
        throw ErroArquivo(arquivo,
            QStringLiteral("o LibreOffice não está instalado; não é possível converter o formato %1")
                .arg(deExtensao.toUpper() == QLatin1String("DOCX") ? paraFiltro.section(':', 0, 0).toUpper()
                                                                   : deExtensao.toUpper()));
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw ErroArquivo(arquivo, QStringLiteral("não foi possível criar a pasta temporária da conversão"));
    const QString entrada = pasta.filePath(QStringLiteral("documento.") + deExtensao);
    {
        QFile f(entrada);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw ErroArquivo(arquivo, QStringLiteral("não foi possível gravar o arquivo temporário da conversão"));
    }
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    // The user profile points at a folder inside the temporary one, so each conversion starts with
    // its own.
    const QStringList argumentos {QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"), paraFiltro, QStringLiteral("--outdir"), saida, entrada};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted(30000))
        throw ErroArquivo(arquivo, QStringLiteral("não foi possível iniciar o LibreOffice (%1)").arg(programa));
    if (!p.waitForFinished(limiteSegundos * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        throw ErroArquivo(arquivo, QStringLiteral("a conversão pelo LibreOffice excedeu %1 s").arg(limiteSegundos));
    }
    // The output is named after the input with the filter's first field as extension: "txt:Text
    // (encoded):UTF8" gives documento.txt.
    const QString extensao = paraFiltro.section(':', 0, 0);
    QFile resultado(QDir(saida).filePath(QStringLiteral("documento.") + extensao));
    // Output mixed from stdout and stderr goes into the message when the process crashed or
    // produced no file.
    if (p.exitStatus() != QProcess::NormalExit || !resultado.open(QIODevice::ReadOnly))
        throw ErroArquivo(arquivo,
            QStringLiteral("o LibreOffice não converteu o documento para %1: %2")
                .arg(extensao.toUpper(), QString::fromLocal8Bit(p.readAll()).trimmed()));
    return resultado.readAll();
}
