#include "geodesy/tempo_gps.h"

#include <cmath>
#include <iterator>

namespace
{

// The UTC days on which each leap second took effect; the n-th entry makes GPS − UTC = n.
struct Intercalacao {
    int ano, mes, dia;
};
constexpr Intercalacao Intercalacoes[] = {{1981, 7, 1}, {1982, 7, 1}, {1983, 7, 1}, {1985, 7, 1}, {1988, 1, 1},
    {1990, 1, 1}, {1991, 1, 1}, {1992, 7, 1}, {1993, 7, 1}, {1994, 7, 1}, {1996, 1, 1}, {1997, 7, 1}, {1999, 1, 1},
    {2006, 1, 1}, {2009, 1, 1}, {2012, 7, 1}, {2015, 7, 1}, {2017, 1, 1}};

} // namespace

int SegundosIntercalados(const QDateTime& instanteGps)
{
    int n = 0;
    for (const Intercalacao& i : Intercalacoes) {
        // the leap at 00:00:00 UTC of the day is n + 1 seconds later on the GPS clock
        const QDateTime inicio = QDateTime(QDate(i.ano, i.mes, i.dia), QTime(0, 0), Qt::UTC).addSecs(n + 1);
        if (instanteGps < inicio)
            break;
        ++n;
    }
    return n;
}

QDateTime UtcDoTempoGps(int semana, double segundo)
{
    const QDateTime epoca(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);
    const qint64 ms = qint64(semana) * qint64(SegundosSemanaGps) * 1000 + std::llround(segundo * 1000);
    const QDateTime gps = epoca.addMSecs(ms);
    return gps.addSecs(-SegundosIntercalados(gps));
}
