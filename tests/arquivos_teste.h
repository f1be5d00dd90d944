#pragma once
// Whole files read and written by the tests.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The file's bytes; a file that cannot be read fails the test, naming it, and gives none.
inline QByteArray BytesArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "não foi possível ler " << caminho.toStdString();
        return {};
    }
    return f.readAll();
}

// The bytes of a file that may be missing (empty then).
inline QByteArray BytesSeExistir(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void GravaBytesArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << caminho.toStdString();
}

// Copies the files of the folder `de`, subfolders included, into `para`.
inline void CopiaPasta(const QString& de, const QString& para)
{
    QDirIterator it(de, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString destino = para + f.mid(de.size());
        QDir().mkpath(QFileInfo(destino).absolutePath());
        ASSERT_TRUE(QFile::copy(f, destino)) << destino.toStdString();
    }
}
