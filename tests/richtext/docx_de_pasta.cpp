/*
 * Builds test DOCX bytes from a fixture folder: each file below it, hidden ones included, becomes
 * a zip member named by its path relative to the folder, in sorted order, and `ajusta` may rewrite
 * a member's bytes before GravaZip packs them. Fixture joins a relative path onto the fixtures
 * root the build defines.
 */
#include "tests/richtext/docx_de_pasta.h"

#include "platform/richtext/zip_memoria.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QString Fixture(const QString& relativo)
{
    return QStringLiteral(KELDARA_FIXTURES "/") + relativo;
}

QByteArray DocxDePasta(const QString& pasta, const std::function<void(const QString&, QByteArray&)>& ajusta)
{
    const QDir raiz(pasta);
    MembrosZip membros;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList nomes;
    while (it.hasNext())
        nomes << raiz.relativeFilePath(it.next());
    nomes.sort();
    // [Content_Types].xml first, as Word writes it.
    nomes.removeAll(QStringLiteral("[Content_Types].xml"));
    nomes.prepend(QStringLiteral("[Content_Types].xml"));
    for (const QString& n : nomes) {
        QFile f(raiz.filePath(n));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray dados = f.readAll();
        if (ajusta)
            ajusta(n, dados);
        membros.emplace_back(n, dados);
    }
    return GravaZip(membros);
}
