/*
 * Checks the Windows-1252 conversion: every byte value decodes to one character and encodes back
 * to the same byte, and each character outside the code page becomes a single question mark.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, TodosOsBytesIdaEVolta)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    const QString texto = DeCp1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(ParaCp1252(texto), todos);
}

TEST(Cp1252, CaracteresConhecidosEIndefinidos)
{
    EXPECT_EQ(DeCp1252(QByteArray("\x80\xE3\x9C")), QStringLiteral("€ãœ"));
    // The five bytes with no assigned character still round-trip through the matching C1 code
    // point.
    for (char16_t c : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'})
        EXPECT_EQ(ParaCp1252(QString(QChar(c))), QByteArray(1, static_cast<char>(c)));
    // Outside the code page: one '?' per character, surrogate pairs included.
    EXPECT_EQ(ParaCp1252(QStringLiteral("a\u0100b\U0001F600c")), QByteArray("a?b?c"));
}
