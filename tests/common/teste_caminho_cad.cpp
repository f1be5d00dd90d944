/*
 * Checks DuplicaBarras, which doubles each backslash and escapes each double quote in a path. Both
 * it and RecusaCaracteresControle must refuse line feed, tab and DEL.
 */
#include "common/caminho_cad.h"
#include "common/erros.h"

#include <gtest/gtest.h>

TEST(DuplicaBarras, BarrasDobradasEAspasEscapadas)
{
    const struct {
        const char* caminho;
        const char* esperado;
    } casos[] = {
        {"C:\\Obra\\rel.xyz", "C:\\\\Obra\\\\rel.xyz"},
        {"\\\\servidor\\obras\\rel.xyz", "\\\\\\\\servidor\\\\obras\\\\rel.xyz"},
        {"/home/ana/rel \"final\".xyz", "/home/ana/rel \\\"final\\\".xyz"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DuplicaBarras(QString::fromUtf8(c.caminho)), QString::fromUtf8(c.esperado)) << c.caminho;
}

TEST(DuplicaBarras, CaracteresDeControleRecusados)
{
    for (const char* caminho : {"C:\\Obra\nrel.xyz", "C:\\Obra\trel.xyz", "rel\x7f.xyz"}) {
        EXPECT_THROW(DuplicaBarras(QString::fromLatin1(caminho)), Erro) << caminho;
        EXPECT_THROW(RecusaCaracteresControle(QString::fromLatin1(caminho)), Erro) << caminho;
    }
    // Accented letters pass, so only control characters are refused.
    EXPECT_NO_THROW(RecusaCaracteresControle(QStringLiteral("C:\\Obra\\São João.xyz")));
}
