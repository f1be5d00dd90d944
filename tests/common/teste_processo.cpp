#include "common/processo.h"

#include <gtest/gtest.h>

TEST(ExecutaEEspera, CodigoDeSaidaDoFilho)
{
    EXPECT_EQ(ExecutaEEspera("/bin/sh", {"-c", "exit 7"}), 7);
    EXPECT_EQ(ExecutaEEspera("/bin/true", {}), 0);
    // Arguments reach the child as they are: no shell in between.
    EXPECT_EQ(ExecutaEEspera("/usr/bin/test", {"a b;exit 3", "=", "a b;exit 3"}), 0);
}

TEST(ExecutaEEspera, ProgramaInexistenteDaMenosUm)
{
    EXPECT_EQ(ExecutaEEspera("/nao/existe/programa", {}), -1);
    EXPECT_EQ(ExecutaEEspera("/bin/sh", {"-c", "kill -9 $$"}), -1);
}
