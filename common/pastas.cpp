#include "common/pastas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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
    static const QRegularExpression unidade(
        QStringLiteral("^[A-Za-z]:[\\\\/]+(keldara|projetos_geo)(?:[\\\\/]+(.*))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = unidade.match(armazenado);
    QString nativo;
    if (m.hasMatch()) {
        const bool base = m.captured(1).compare(QStringLiteral("keldara"), Qt::CaseInsensitive) == 0;
        nativo = juntaRelativo(base ? PastaBase() : PastaProjetosPadrao(), m.captured(2));
    } else {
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
