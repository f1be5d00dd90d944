#include "common/arquivo_cst.h"

namespace
{

constexpr bool TagTemCampo(const char* tags, QStringView tag)
{
    for (const char* t = tags; t[0] && t[1]; t += 2)
        if (tag.size() == 2 && tag[0] == QLatin1Char(t[0]) && tag[1] == QLatin1Char(t[1]))
            return true;
    return false;
}

} // namespace

const ColunaCst* ColunaDoCampoCst(QStringView tag, CampoCst campo)
{
    for (const ColunaCst& c : ColunasCst)
        if (c.campo == campo && TagTemCampo(c.tags, tag))
            return &c;
    return nullptr;
}

QStringView ColunasCampoCst(QStringView linha, CampoCst campo)
{
    const ColunaCst* c = ColunaDoCampoCst(linha.left(2), campo);
    if (!c || linha.size() < c->inicio)
        return {};
    return linha.mid(c->inicio - 1, c->largura);
}

QString CampoLinhaCst(QStringView linha, CampoCst campo)
{
    return ColunasCampoCst(linha, campo).trimmed().toString();
}

QString CodigoFeicaoCst(QStringView tag, QStringView anterior, QStringView proxima)
{
    QString c = tag.left(1).toString();
    if (anterior == QLatin1String(InicioLinhaCst))
        c = QStringLiteral("IL");
    if (proxima == QLatin1String(FimLinhaCst))
        c = QStringLiteral("FL");
    if (anterior == QLatin1String(InicioAreaCst))
        c = QStringLiteral("IA");
    if (proxima == QLatin1String(FimAreaCst))
        c = QStringLiteral("FA");
    return c;
}

MetodoSolucaoCst DivideMetodoSolucaoCst(QStringView texto)
{
    return {texto.left(LarguraMetodoGpsCst).trimmed().toString(),
        texto.mid(qMin(texto.size(), qsizetype(LarguraMetodoGpsCst))).trimmed().toString()};
}

double DuracaoEmMinutos(const QString& tempo)
{
    const qsizetype a = tempo.indexOf(u':');
    if (a < 0)
        return 0;
    const QString resto = tempo.mid(a + 1);
    const qsizetype b = resto.indexOf(u':');
    if (b < 0)
        return 0;
    bool okH = false, okM = false, okS = false;
    const double h = tempo.left(a).trimmed().toInt(&okH);
    const double m = resto.left(b).trimmed().toInt(&okM);
    const double s = resto.mid(b + 1).left(2).trimmed().toInt(&okS);
    if (!okH || !okM || !okS)
        return 0;
    return h * 60 + m + s / 60;
}
