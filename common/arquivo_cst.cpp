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

MetodoSolucaoCst DivideMetodoSolucaoCst(QStringView texto)
{
    return {texto.left(LarguraMetodoGpsCst).trimmed().toString(),
        texto.mid(qMin(texto.size(), qsizetype(LarguraMetodoGpsCst))).trimmed().toString()};
}
