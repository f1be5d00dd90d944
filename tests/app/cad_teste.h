#pragma once
// The CAD for the main window's tests: a private socket folder for the test (no CAD of the user
// is ever reached), and the CAD program started there, bounded in time and killed at the end.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>

#include <csignal>
#include <sys/prctl.h>

class PastaSoquetesTemporaria
{
public:
    PastaSoquetesTemporaria()
        : m_anterior(qgetenv("KELDARA_SOQUETES"))
    {
        qputenv("KELDARA_SOQUETES", m_dir.path().toUtf8());
    }
    ~PastaSoquetesTemporaria() { qputenv("KELDARA_SOQUETES", m_anterior); }
    PastaSoquetesTemporaria(const PastaSoquetesTemporaria&) = delete;
    PastaSoquetesTemporaria& operator=(const PastaSoquetesTemporaria&) = delete;
    QString path() const { return m_dir.path(); }

private:
    QByteArray m_anterior;
    QTemporaryDir m_dir; // created with mode 0700, as the socket folder must be
};

#ifdef PRANCHETA_EXECUTAVEL
class ProcessoCad
{
public:
    // Answers "AutoCAD.Application" in the folder; true from pronto() once it listens.
    explicit ProcessoCad(const QString& pastaSoquetes)
    {
        m_processo.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
        m_processo.setArguments({QStringLiteral("--teste"), QStringLiteral("--soquete"),
            pastaSoquetes + QStringLiteral("/AutoCAD.Application.sock")});
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_processo.start();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && !m_pronto) {
            m_processo.waitForReadyRead(100);
            m_pronto = m_processo.readAllStandardOutput().contains("pronta");
        }
    }
    ~ProcessoCad()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    bool pronto() const { return m_pronto; }

private:
    QProcess m_processo;
    bool m_pronto = false;
};
#endif
