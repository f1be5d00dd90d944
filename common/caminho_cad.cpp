/*
 * Prepares paths for the CAD's command language. A path with control characters is refused with
 * Erro before anything is copied; any other path is escaped character by character.
 */
#include "common/caminho_cad.h"

#include "common/erros.h"
#include "common/texto.h"

void RecusaCaracteresControle(const QString& caminho)
{
    if (TemControle(caminho))
        throw Erro(QStringLiteral("O caminho \"%1\" contém caracteres de controle e não pode ser enviado ao CAD.")
                       .arg(caminho));
}

QString DuplicaBarras(const QString& caminho)
{
    RecusaCaracteresControle(caminho);
    QString r;
    // Leaves room for eight extra characters; a path with more escapes than that just grows the
    // string.
    r.reserve(caminho.size() + 8);
    for (const QChar c : caminho) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            r += QLatin1String("\\\"");
        else
            r += c;
    }
    return r;
}
