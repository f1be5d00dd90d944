/*
 * Points KELDARA_DIR at a fresh QTemporaryDir while the object lives; copying is deleted so only
 * one object restores the saved value.
 */
#pragma once
// A temporary base folder for one test; the previous KELDARA_DIR comes back afterwards.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class PastaBaseTemporaria
{
public:
    PastaBaseTemporaria()
        : m_anterior(qgetenv("KELDARA_DIR"))
    {
        qputenv("KELDARA_DIR", m_dir.path().toUtf8());
    }
    ~PastaBaseTemporaria() { qputenv("KELDARA_DIR", m_anterior); }
    PastaBaseTemporaria(const PastaBaseTemporaria&) = delete;
    PastaBaseTemporaria& operator=(const PastaBaseTemporaria&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& nome) const { return m_dir.filePath(nome); }

private:
    // Saved from the environment before the constructor body changes it, and put back before m_dir
    // is destroyed.
    QByteArray m_anterior;
    QTemporaryDir m_dir;
};
