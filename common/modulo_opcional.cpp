/*
 * Looks up a function in a separately built module: it tries the copy beside the running program,
 * then the build location, and raises Erro when neither gives the function.
 */
#include "common/modulo_opcional.h"

#include "common/erros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QFunctionPointer FuncaoModulo(const QString& arquivo, const QString& compilado, const char* funcao)
{
    QStringList candidatos;
    // Without an application object the program's folder is unknown, so only the build location is
    // tried.
    if (QCoreApplication::instance())
        candidatos << QDir(QCoreApplication::applicationDirPath()).filePath(arquivo);
    candidatos << compilado;
    QString motivo;
    for (const QString& c : std::as_const(candidatos)) {
        if (!QFileInfo(c).isFile())
            continue;
        QLibrary modulo(c); // never unloaded: the function stays valid
        if (const QFunctionPointer f = modulo.resolve(funcao))
            return f;
        // Only the last loaded candidate's error is kept; when no file exists the message names
        // just the module.
        motivo = modulo.errorString();
    }
    throw Erro(QStringLiteral("O módulo %1 não foi encontrado ao lado dos programas%2. Compile ou instale os "
                              "programas de novo.")
                   .arg(arquivo, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)));
}
