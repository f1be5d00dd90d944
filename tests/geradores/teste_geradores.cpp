#include "documents/geradores/memorial.h"

#include "tests/geradores/projeto_teste.h"

#include <gtest/gtest.h>

TEST(Memorial, Placeholder)
{
    SUCCEED();
}
