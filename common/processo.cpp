/*
 * Runs a child through QProcess with its output and input tied to this program's, blocking in a
 * local event loop that ends when the child finishes or fails to start.
 */
#include "common/processo.h"

#include <QEventLoop>
#include <QProcess>

int ExecutaEEspera(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.setInputChannelMode(QProcess::ForwardedInputChannel);
    QEventLoop espera;
    bool falhouAoIniciar = false;
    QObject::connect(&processo, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&processo, &QProcess::errorOccurred, &espera, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            falhouAoIniciar = true;
            espera.quit();
        }
    });
    processo.start(programa, argumentos);
    // A start that fails at once leaves the process NotRunning, so the loop is skipped instead of
    // waiting for a finished signal that would never come.
    if (!falhouAoIniciar && processo.state() != QProcess::NotRunning)
        espera.exec(QEventLoop::ExcludeUserInputEvents); // windows repaint, input waits
    if (falhouAoIniciar || processo.exitStatus() != QProcess::NormalExit)
        return -1;
    return processo.exitCode();
}
