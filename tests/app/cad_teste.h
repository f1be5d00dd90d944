#pragma once
// The CAD for the main window's tests: a private socket folder for the test (no CAD of the user
// is ever reached), and the CAD program started there, bounded in time and killed at the end.
#include "tests/processo_teste.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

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
// Answers "AutoCAD.Application" in the folder; true from pronto() once it listens.
class ProcessoCad : public ProcessoTeste
{
public:
    explicit ProcessoCad(const QString& pastaSoquetes)
        : ProcessoTeste(QStringLiteral(PRANCHETA_EXECUTAVEL),
            {QStringLiteral("--teste"), QStringLiteral("--soquete"),
                pastaSoquetes + QStringLiteral("/AutoCAD.Application.sock")},
            "pronta")
    {
    }
};
#endif
