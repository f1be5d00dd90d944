/*
 * Reads central-meridian texts into degrees, maps them to UTM zones and builds the warning for
 * points whose meridian differs from the project's. The point overload packs consecutive points
 * with the same meridian text into counted runs. The list overload turns each text into whole
 * degrees and sums the counts per meridian, so runs split apart or written differently ("45W",
 * "-45") land on one entry.
 */
#include "common/fuso_pontos.h"

#include <QMap>
#include <QStringList>
#include <cmath>

std::optional<double> LeMeridiano(const QString& meridiano)
{
    const QString t = meridiano.trimmed().toUpper();
    qsizetype fim = 0;
    if (fim < t.size() && (t[fim] == u'-' || t[fim] == u'+'))
        ++fim;
    while (fim < t.size() && (t[fim].isDigit() || t[fim] == u'.' || t[fim] == u','))
        ++fim;
    bool ok = false;
    // The comma is read as a decimal point, so "45,0" becomes "45.0".
    const double v = t.left(fim).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const QStringView resto = QStringView(t).sliced(fim).trimmed();
    const bool oeste = resto.endsWith(u'W') || resto.endsWith(u'O');
    // A west letter negates only a positive value: "45° W" gives 45 with rest "° W", hence -45,
    // while "-45 W" stays -45.
    return oeste && v > 0 ? -v : v;
}

std::optional<int> GrausMeridiano(const QString& meridiano)
{
    const std::optional<double> v = LeMeridiano(meridiano);
    // A value under 0.5 in size would round to 0. lround rounds halves away from zero, so 44.5
    // gives 45 and -44.5 gives -45.
    if (!v || std::abs(*v) < 0.5 || std::abs(*v) > 180)
        return std::nullopt;
    return int(std::lround(*v));
}

int FusoDoMeridiano(int graus)
{
    // -177 gives 6 / 6 = 1, -45 gives 138 / 6 = 23 and 177 gives 360 / 6 = 60.
    return (graus + 183) / 6;
}

QString AvisoOutroFuso(const tPontos& pontos, const QString& meridianoProjeto)
{
    QList<std::pair<QString, qsizetype>> meridianos; // runs of points on one meridian
    // Only neighbouring equal texts merge here; the other overload adds later runs back together.
    for (const tPto& p : pontos)
        if (!meridianos.isEmpty() && meridianos.last().first == p.Gnss->MeridianoCentral)
            ++meridianos.last().second;
        else
            meridianos.append({p.Gnss->MeridianoCentral, 1});
    return AvisoOutroFuso(meridianos, meridianoProjeto);
}

QString AvisoOutroFuso(const QList<std::pair<QString, qsizetype>>& contagem, const QString& meridianoProjeto)
{
    const std::optional<int> projeto = GrausMeridiano(meridianoProjeto);
    if (!projeto)
        return {};
    // Keyed by whole degrees, so meridians are listed in ascending order. Texts that do not read
    // as a meridian are skipped, as are those on the project's own.
    QMap<int, qsizetype> outros; // meridian → points on it
    qsizetype total = 0;
    for (const auto& [texto, pontos] : contagem) {
        const std::optional<int> m = GrausMeridiano(texto);
        if (m && *m != *projeto) {
            outros[*m] += pontos;
            total += pontos;
        }
    }
    if (outros.isEmpty())
        return {};
    QStringList meridianos;
    for (auto i = outros.cbegin(); i != outros.cend(); ++i)
        meridianos << QStringLiteral("%1 no meridiano central %2 (fuso %3)")
                          .arg(i.value())
                          .arg(i.key())
                          .arg(FusoDoMeridiano(i.key()));
    return QStringLiteral("%1 ponto(s) de outro fuso: %2; o projeto está no meridiano central %3 (fuso %4). "
                          "No desenho do projeto esses pontos ficariam fora de posição.")
        .arg(total)
        .arg(meridianos.join(QStringLiteral(", ")))
        .arg(*projeto)
        .arg(FusoDoMeridiano(*projeto));
}

QString PerguntaOutroFuso(const QString& aviso)
{
    return aviso + QStringLiteral("\n\nDeseja importar esses pontos assim mesmo?");
}

QString ArgumentoMeridiano(int graus)
{
    return QStringLiteral("MC=") + QString::number(graus);
}

std::optional<int> MeridianoDosArgumentos(const QStringList& argumentos)
{
    // Index 0 is skipped. Only the first "MC=" argument counts, even when it does not read.
    for (qsizetype i = 1; i < argumentos.size(); ++i)
        if (argumentos[i].startsWith(u"MC="))
            return GrausMeridiano(argumentos[i].sliced(3));
    return std::nullopt;
}
