/*
 * Chooses and checks the folder that holds the automation sockets, and builds a socket path from a
 * programmatic identifier. Every PastaSoquetes call, and so every CaminhoSoquete call, creates the
 * folder when needed and checks it again, raising Erro at the first check it fails.
 */
#include "platform/automation/pasta_soquetes.h"

#include "common/erros.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

void ConferePastaSoquetes(const QString& pasta)
{
    const QByteArray nativo = QFile::encodeName(pasta);
    // An existing path passes here and what it is gets checked below; the 0700 mode is further
    // narrowed by the process umask.
    if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
        throw Erro(QStringLiteral("Não foi possível criar a pasta de comunicação %1.").arg(pasta));
    struct stat st {
    };
    // lstat, not stat, so a symbolic link is seen as one instead of being followed to its target.
    const bool existe = ::lstat(nativo.constData(), &st) == 0;
    if (existe && S_ISLNK(st.st_mode))
        throw Erro(QStringLiteral("A pasta de comunicação %1 é um link simbólico.").arg(pasta));
    if (!existe || !S_ISDIR(st.st_mode))
        throw Erro(QStringLiteral("A pasta de comunicação %1 não é uma pasta.").arg(pasta));
    if (st.st_uid != getuid())
        throw Erro(QStringLiteral("A pasta de comunicação %1 pertence a outro usuário.").arg(pasta));
    // Any group or other permission bit fails: 0700 passes, 0750 does not.
    if ((st.st_mode & 0077) != 0)
        throw Erro(QStringLiteral("A pasta de comunicação %1 está aberta a outros usuários.").arg(pasta));
}

QString PastaSoquetes()
{
    // KELDARA_SOQUETES overrides both defaults, and the folder it names passes the same checks.
    QString pasta = qEnvironmentVariable("KELDARA_SOQUETES");
    if (pasta.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        pasta = runtime.isEmpty() ? QStringLiteral("/tmp/keldara-%1").arg(getuid())
                                  : runtime + QStringLiteral("/keldara");
    }
    ConferePastaSoquetes(pasta);
    return pasta;
}

QString CaminhoSoquete(const QString& progId)
{
    QString nome;
    for (const QChar c : progId)
        nome += (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return PastaSoquetes() + QLatin1Char('/') + nome + QStringLiteral(".sock");
}
