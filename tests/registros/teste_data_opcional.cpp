/*
 * Checks that DataOpcional starts empty, keeps a day-first date, reorders a month-first date to
 * day-first, and treats empty or non-date text as empty.
 */
#include "registros/ui/data_opcional.h"

#include <gtest/gtest.h>

TEST(DataOpcional, VaziaEDataIdaEVolta)
{
    DataOpcional d;
    EXPECT_TRUE(d.vazia());
    EXPECT_EQ(d.texto(), "");
    d.defineTexto("25/12/2023");
    EXPECT_EQ(d.texto(), "25/12/2023");
    d.defineTexto("12/25/2023"); // month first
    EXPECT_EQ(d.texto(), "25/12/2023");
    d.defineTexto("");
    EXPECT_TRUE(d.vazia());
    d.defineTexto("texto");
    EXPECT_EQ(d.texto(), "");
}
