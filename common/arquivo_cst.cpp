/*
 * Locates fields of the fixed-column .cst lines through a compile-time table of row indexes by tag
 * and field, built from ColunasCst. It then cuts, trims and splits the field text, derives feature
 * codes from the marker lines and converts occupation times to minutes.
 */
#include "common/arquivo_cst.h"

namespace
{

// Every tag of the table, two characters each.
constexpr const char TagsCst[] = "J:S:I:P:L:A:B:";
// Seven tags; a tag's index is its offset in TagsCst divided by two.
constexpr std::size_t NumeroTags = (sizeof TagsCst - 1) / 2;
constexpr std::size_t NumeroCampos = std::size_t(CampoCst::Satelites) + 1;

constexpr int IndiceTag(const char* tag)
{
    for (std::size_t t = 0; t < NumeroTags; ++t)
        if (TagsCst[2 * t] == tag[0] && TagsCst[2 * t + 1] == tag[1])
            return int(t);
    return -1;
}

// The table's row of each tag and field, -1 when the tag has none: the first row wins.
constexpr auto LinhaDoCampo = [] {
    std::array<std::array<signed char, NumeroCampos>, NumeroTags> r {};
    for (auto& t : r)
        t.fill(-1);
    for (std::size_t i = 0; i < ColunasCst.size(); ++i)
        for (const char* t = ColunasCst[i].tags; t[0] && t[1]; t += 2) {
            // Every tag listed in ColunasCst must appear in TagsCst, or IndiceTag's −1 would index
            // out of range during the constant evaluation. When several rows name the same tag and
            // field, the first one found is kept.
            signed char& c = r[std::size_t(IndiceTag(t))][std::size_t(ColunasCst[i].campo)];
            if (c < 0)
                c = static_cast<signed char>(i);
        }
    return r;
}();

} // namespace

const ColunaCst* ColunaDoCampoCst(QStringView tag, CampoCst campo)
{
    // A tag of the wrong length or with a non-ASCII character gives nullptr before the narrowing
    // to char.
    if (tag.size() != 2 || tag[0].unicode() > 0x7f || tag[1].unicode() > 0x7f)
        return nullptr;
    const char t[] = {char(tag[0].unicode()), char(tag[1].unicode())};
    const int i = IndiceTag(t);
    const int c = i < 0 ? -1 : LinhaDoCampo[std::size_t(i)][std::size_t(campo)];
    return c < 0 ? nullptr : &ColunasCst[std::size_t(c)];
}

QStringView ColunasCampoCst(QStringView linha, CampoCst campo)
{
    const ColunaCst* c = ColunaDoCampoCst(linha.left(2), campo);
    // A line shorter than the field's first column gives an empty view. A longer line gets a slice
    // that mid clips at its end: for "L:" SigmaEste this is characters 153 to 167.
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
    // The tests run in order and a later one wins: a point after "inicio linha" and before "fim
    // area" gets "FA".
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
    // qMin keeps the start of mid inside the text, so a text of 15 characters or fewer gives an
    // empty solution type.
    return {texto.left(LarguraMetodoGpsCst).trimmed().toString(),
        texto.mid(qMin(texto.size(), qsizetype(LarguraMetodoGpsCst))).trimmed().toString()};
}

double DuracaoEmMinutos(const QString& texto)
{
    const QStringView tempo(texto);
    const qsizetype a = tempo.indexOf(u':');
    if (a < 0)
        return 0;
    const QStringView resto = tempo.mid(a + 1);
    const qsizetype b = resto.indexOf(u':');
    if (b < 0)
        return 0;
    bool okH = false, okM = false, okS = false;
    const double h = tempo.left(a).trimmed().toInt(&okH);
    const double m = resto.left(b).trimmed().toInt(&okM);
    // Only the first two characters of the seconds are used. Example: "2:05:30" gives 2 × 60 + 5 +
    // 30 / 60 = 125.5; "1:30:" gives 0 because the seconds are empty and fail toInt.
    const double s = resto.mid(b + 1).left(2).trimmed().toInt(&okS);
    if (!okH || !okM || !okS)
        return 0;
    return h * 60 + m + s / 60;
}
