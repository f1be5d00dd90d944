/*
 * Answers system questions: available memory from /proc/meminfo, a fixed answer for one class key,
 * and the default program for a file's MIME type from xdg-mime.
 */
#include "platform/system/sistema.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

std::uint64_t MemoriaDisponivelKB()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // "MemAvailable:   12345678 kB"; /proc files tell no size, so read them whole.
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (!linha.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> partes = linha.simplified().split(' ');
        // simplified() collapses runs of spaces, so "MemAvailable:   123 kB" splits into three
        // parts and the second one is the number. A field that is not a number converts to 0.
        return partes.size() >= 2 ? partes[1].toULongLong() : 0;
    }
    return 0;
}

bool ChaveClasseRegistrada(const QString& chave)
{
    return chave == u"TIS.TX.TextControl.17";
}

std::optional<bool> ProgramaAssociado(const QString& arquivo)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    const QString tipo = QMimeDatabase().mimeTypeForFile(arquivo).name();
    QProcess consulta;
    consulta.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), tipo});
    // Waits at most 3 s. A timeout or a crash kills the query and counts as unknown; otherwise any
    // non-empty answer means a program is associated.
    if (!consulta.waitForFinished(3000) || consulta.exitStatus() != QProcess::NormalExit) {
        consulta.kill();
        return std::nullopt;
    }
    return !consulta.readAllStandardOutput().trimmed().isEmpty();
}
