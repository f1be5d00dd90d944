#include "common/pastas.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString semBarraFinal(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// Walks the path from its longest existing prefix, matching each missing component
// case-insensitively against the folder's entries.
QString procuraSemCaixa(const QString& caminho)
{
    if (caminho.isEmpty() || QFileInfo::exists(caminho))
        return caminho;
    const bool absoluto = caminho.startsWith(u'/');
    const QStringList partes = caminho.split(u'/', Qt::SkipEmptyParts);
    QString atual = absoluto ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        QString candidato = atual.isEmpty() ? parte : atual.endsWith(u'/') ? atual + parte : atual + u'/' + parte;
        if (!QFileInfo::exists(candidato)) {
            const QDir pasta(atual.isEmpty() ? QStringLiteral(".") : atual);
            const QStringList entradas
                = pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entradas) {
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    candidato = atual.isEmpty() ? e : atual.endsWith(u'/') ? atual + e : atual + u'/' + e;
                    break;
                }
            }
            if (!QFileInfo::exists(candidato)) {
                // Nothing further exists: keep the rest as written.
                QString resto = partes.mid(i).join(u'/');
                return atual.isEmpty() ? resto : atual.endsWith(u'/') ? atual + resto : atual + u'/' + resto;
            }
        }
        atual = candidato;
    }
    return atual;
}

QString juntaRelativo(const QString& pasta, QString relativo)
{
    relativo.replace(u'\\', u'/');
    while (relativo.startsWith(u'/'))
        relativo.remove(0, 1);
    return relativo.isEmpty() ? pasta : pasta + u'/' + relativo;
}

bool ehSeparador(QChar c)
{
    return c == u'\\' || c == u'/';
}

// A stored Windows path under "X:\keldara" or "X:\Projetos_Geo" (any drive and case, any run of
// either slash): that folder here joined with the rest; empty for any other path. Read by hand:
// a pattern would be compiled at the program's start.
QString pastaDaUnidade(QStringView p)
{
    if (p.endsWith(u'\n')) // a final line break is not part of the path
        p.chop(1);
    if (p.size() < 3 || !p[0].isLetter() || p[0].unicode() > 0x7F || p[1] != u':' || !ehSeparador(p[2]))
        return {};
    qsizetype i = 2;
    while (i < p.size() && ehSeparador(p[i]))
        ++i;
    const QStringView resto = p.mid(i);
    for (const QLatin1StringView nome : {QLatin1StringView("keldara"), QLatin1StringView("projetos_geo")}) {
        if (!resto.startsWith(nome, Qt::CaseInsensitive))
            continue;
        const QStringView depois = resto.mid(nome.size());
        if ((!depois.isEmpty() && !ehSeparador(depois[0])) || depois.contains(u'\n'))
            return {};
        return juntaRelativo(
            nome == QLatin1StringView("keldara") ? PastaBase() : PastaProjetosPadrao(), depois.toString());
    }
    return {};
}

} // namespace

QString PastaBase()
{
    const QString env = qEnvironmentVariable("KELDARA_DIR");
    if (!env.isEmpty())
        return semBarraFinal(QDir::cleanPath(env));
    return QDir::homePath() + QStringLiteral("/keldara");
}

QString CaminhoBase(const QString& relativo)
{
    return juntaRelativo(PastaBase(), relativo);
}

QString PastaProjetosPadrao()
{
    return QDir::homePath() + QStringLiteral("/Projetos_Geo");
}

QString ResolveCaminho(const QString& armazenado)
{
    QString nativo = pastaDaUnidade(armazenado);
    if (nativo.isEmpty()) {
        nativo = armazenado;
        nativo.replace(u'\\', u'/');
    }
    return procuraSemCaixa(nativo);
}

QString CaminhoParaGravar(const QString& nativo)
{
    const QString base = QDir::cleanPath(PastaBase());
    const QString p = QDir::cleanPath(nativo);
    if (p.compare(base) == 0)
        return QStringLiteral("c:\\keldara");
    if (p.startsWith(base + u'/')) {
        QString rel = p.mid(base.size() + 1);
        rel.replace(u'/', u'\\');
        return QStringLiteral("c:\\keldara\\") + rel;
    }
    return nativo;
}
