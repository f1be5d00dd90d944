/*
 * Decodes a linetype file as code page 1252, splits it into trimmed lines and pairs each "*"
 * header with the line that follows it, whose numbers become the linetype's elements. It also
 * finds such a file by bare name in a base folder and then a data folder.
 */
#include "prancheta/engine/tipos_linha_arquivo.h"

#include "common/cp1252.h"
#include "common/erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef PRANCHETA_DADOS
// With no data folder set at build time, the lookup skips this empty entry.
#define PRANCHETA_DADOS ""
#endif

QList<TipoLinha> LeArquivoTiposLinha(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(caminho, QStringLiteral("Não foi possível abrir o arquivo de tipos de linha."));
    QString texto = DeCp1252(arquivo.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    QList<TipoLinha> tipos;
    // Set by a header and cleared by the next line read, so only the first line after a header is
    // taken as its definition; other stray lines are ignored.
    bool esperaDefinicao = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas[i].trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1String(";;")))
            continue;
        if (linha.startsWith(QLatin1Char('*'))) {
            const qsizetype virgula = linha.indexOf(QLatin1Char(','));
            TipoLinha t;
            // The name runs from after the '*' to the first comma: "*DASHED,Dashed __" gives
            // "DASHED" and description "Dashed __"; with no comma the whole rest is the name.
            t.nome = linha.mid(1, virgula < 0 ? -1 : virgula - 1).trimmed();
            t.descricao = virgula < 0 ? QString() : linha.mid(virgula + 1).trimmed();
            if (t.nome.isEmpty())
                throw ErroArquivo(caminho, i + 1, QStringLiteral("Tipo de linha sem nome."));
            tipos.append(t);
            esperaDefinicao = true;
            continue;
        }
        if (!esperaDefinicao)
            continue;
        esperaDefinicao = false;
        QStringList partes = linha.split(QLatin1Char(','));
        if (partes.isEmpty() || partes.takeFirst().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
            throw ErroArquivo(caminho, i + 1, QStringLiteral("Definição de tipo de linha deve começar por \"A,\"."));
        for (const QString& p : partes) {
            // A bracketed shape or text element drops the whole linetype, with the values already
            // appended from this line.
            if (p.contains(QLatin1Char('['))) { // complex linetype: not supported, drop it
                tipos.removeLast();
                break;
            }
            bool ok = false;
            const double v = p.trimmed().toDouble(&ok);
            if (!ok)
                throw ErroArquivo(
                    caminho, i + 1, QStringLiteral("Valor \"%1\" inválido no tipo de linha.").arg(p.trimmed()));
            tipos.last().elementos.append(v);
        }
    }
    return tipos;
}

QString LocalizaArquivoTiposLinha(const QString& nome)
{
    if (QFileInfo(nome).isAbsolute())
        return QFileInfo::exists(nome) ? nome : QString();
    // Backslashes become slashes so a Windows path still yields its bare name, matched without
    // case against every file of each folder.
    const QString base = QFileInfo(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    QStringList pastas;
    // The base folder comes from KELDARA_DIR, else the keldara folder in the home directory.
    const QString keldara = qEnvironmentVariable("KELDARA_DIR", QDir::homePath() + QStringLiteral("/keldara"));
    pastas << keldara << QStringLiteral(PRANCHETA_DADOS);
    for (const QString& pasta : pastas) {
        if (pasta.isEmpty())
            continue;
        const QDir d(pasta);
        for (const QString& arquivo : d.entryList(QDir::Files))
            if (arquivo.compare(base, Qt::CaseInsensitive) == 0)
                return d.filePath(arquivo);
    }
    return {};
}
