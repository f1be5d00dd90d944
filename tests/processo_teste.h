#pragma once
// A program the tests start: bounded in time, killed with the test (and with the test runner
// should it die); ready once its output says so.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>

class ProcessoTeste
{
public:
    // `marcaPronto`: what the program prints once it listens.
    ProcessoTeste(const QString& programa, const QStringList& argumentos, const QByteArray& marcaPronto = "pront")
    {
        m_processo.setProgram(programa);
        m_processo.setArguments(argumentos);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_processo.start();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && !m_pronto) {
            m_processo.waitForReadyRead(100);
            m_pronto = m_processo.readAllStandardOutput().contains(marcaPronto);
        }
    }
    ~ProcessoTeste()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    ProcessoTeste(const ProcessoTeste&) = delete;
    ProcessoTeste& operator=(const ProcessoTeste&) = delete;
    bool pronto() const { return m_pronto; }
    qint64 pid() const { return m_processo.processId(); }

private:
    QProcess m_processo;
    bool m_pronto = false;
};
