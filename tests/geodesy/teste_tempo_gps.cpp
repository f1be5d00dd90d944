#include "geodesy/tempo_gps.h"

#include <gtest/gtest.h>

TEST(TempoGps, SegundosIntercaladosDaDataDaObservacao)
{
    const struct {
        int semana;
        double segundo;
        const char* utc;
    } casos[] = {
        {0, 0, "1980-01-06T00:00:00.000"}, {1800, 345600, "2014-07-09T23:59:44.000"}, // 16 s
        {1843, 345600.5, "2015-05-06T23:59:44.500"}, // still 16 s
        {1856, 0, "2015-08-01T23:59:43.000"}, // 17 s from July 2015
        {2300, 86400, "2024-02-04T23:59:42.000"}, // 18 s since 2017
    };
    for (const auto& c : casos)
        EXPECT_EQ(UtcDoTempoGps(c.semana, c.segundo).toString(Qt::ISODateWithMs).left(23), QString::fromLatin1(c.utc))
            << c.semana << " " << c.segundo;

    // the leap second at the end of 2016 comes in at 2017-01-01 00:00:18 on the GPS clock
    const QDateTime virada(QDate(2017, 1, 1), QTime(0, 0, 17), Qt::UTC);
    EXPECT_EQ(SegundosIntercalados(virada), 17);
    EXPECT_EQ(SegundosIntercalados(virada.addSecs(1)), 18);
    EXPECT_EQ(SegundosIntercalados(QDateTime(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC)), 0);
}
