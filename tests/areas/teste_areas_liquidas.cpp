/*
 * Checks the net-area calculations against small registers built in memory. cadastro lays rows out
 * in the 13-column grid that AreasRemanescentes and AreaRemanescente read, and area builds tArea
 * records for CalculaAreaFinal. The remainder tests compare each result's key, its two-decimal
 * text and its cell colour. The final-area test compares the total, the net area and the discount
 * list for one register index.
 */
#include "areas/areas_liquidas.h"
#include "common/grade_texto.h"

#include <gtest/gtest.h>

namespace
{

// Register rows: type, name, link, area, island, public, other owner.
GradeTexto cadastro(const QList<QStringList>& linhas)
{
    // Row 0 is left free, so the grid has one row per register row plus one. Column 0 carries the
    // 1-based row number.
    GradeTexto g(13, static_cast<int>(linhas.size()) + 1);
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList& l = linhas[r];
        // QStringList::value yields an empty string past the end, so short rows leave island,
        // public and other owner blank. Columns 5 to 9 stay empty.
        const QStringList celulas = {QString::number(r + 1), l.value(0), l.value(1), l.value(2), l.value(3), "", "", "",
            "", "", l.value(4), l.value(5), l.value(6)};
        g.defineLinha(r + 1, celulas);
    }
    return g;
}

tArea area(const char* tipo, const char* nome, const char* vinculo, const char* m2, const char* ilha = "",
    const char* publica = "", const char* outro = "")
{
    tArea a;
    a.Tipo = QString::fromUtf8(tipo);
    a.Nome = QString::fromUtf8(nome);
    a.Vinculo = QString::fromUtf8(vinculo);
    a.Area = QString::fromUtf8(m2);
    a.Ilha = QString::fromUtf8(ilha);
    a.Publica = QString::fromUtf8(publica);
    a.OutroProprietario = QString::fromUtf8(outro);
    return a;
}

} // namespace

TEST(GeoAreasLiquidas, AreaRemanescente)
{
    struct Esperado {
        const char* chave;
        const char* texto;
        std::uint32_t cor;
    };
    struct Caso {
        const char* nome;
        QList<QStringList> linhas;
        QList<Esperado> esperado;
    };
    // Every case but the last starts from this 1 000 000 m² general perimeter, and each of their
    // expected lists begins with its entry.
    const QStringList pg = {"Perímetro Geral", "Perímetro Geral", "Sem Vínculo", "1000000"};
    // 1 000 000 − 600 000 − 400 000 = 0.00 is lime; one more square metre gives a red −1.00, while
    // −0.01 is still lime. In "sobrando", Matrícula 1 keeps 600 000 − 500 000 = 100 000 because
    // the servitude strip, the outer strip and the public island are not subtracted. In the island
    // case, the other owner's island and the empty area leave the perimeter at 400 000, while own
    // island K brings Matrícula 1 to 0.00. An unreadable area empties its parent's text but not
    // the perimeter's.
    const Caso casos[] = {
        {"dividido exatamente em duas matrículas",
            {pg, {"Matrícula", "1", "Perímetro Geral", "600000"}, {"Matrícula", "2", "Perímetro Geral", "400000"}},
            {{"Perímetro Geral", "0.00", CorLima}, {"Matrícula 1", "600000.00", CorLima},
                {"Matrícula 2", "400000.00", CorLima}}},
        {"excedendo por 1 m²",
            {pg, {"Matrícula", "1", "Perímetro Geral", "600001"}, {"Matrícula", "2", "Perímetro Geral", "400000"}},
            {{"Perímetro Geral", "-1.00", CorVermelha}, {"Matrícula 1", "600001.00", CorLima},
                {"Matrícula 2", "400000.00", CorLima}}},
        {"excedendo por 0,01 m²",
            {pg, {"Matrícula", "1", "Perímetro Geral", "600000.01"}, {"Matrícula", "2", "Perímetro Geral", "400000"}},
            {{"Perímetro Geral", "-0.01", CorLima}, {"Matrícula 1", "600000.01", CorLima},
                {"Matrícula 2", "400000.00", CorLima}}},
        {"sobrando",
            {pg, {"Matrícula", "1", "Perímetro Geral", "600000"}, {"Gleba", "A", "Matrícula 1", "500000"},
                {"Faixa de Servidão", "S", "Matrícula 1", "100"}, {"Faixa Externa", "E", "Matrícula 1", "100"},
                {"Gleba", "I", "Matrícula 1", "50", "1", "1"}},
            {{"Perímetro Geral", "400000.00", CorBranca}, {"Matrícula 1", "100000.00", CorBranca}}},
        {"número ilegível", {pg, {"Matrícula", "1", "Perímetro Geral", "600000"}, {"Gleba", "A", "Matrícula 1", "abc"}},
            {{"Perímetro Geral", "400000.00", CorBranca}, {"Matrícula 1", "", CorBranca}}},
        {"perímetro geral sem subáreas fica branco", {pg}, {{"Perímetro Geral", "1000000.00", CorBranca}}},
        {"ilha de outro proprietário e área vazia não contam; ilha própria conta",
            {pg, {"Matrícula", "1", "Perímetro Geral", "600000"},
                {"Gleba", "I", "Perímetro Geral", "100", "1", "", "1"}, {"Gleba", "J", "Perímetro Geral", ""},
                {"Gleba", "K", "Matrícula 1", "600000", "1"}},
            {{"Perímetro Geral", "400000.00", CorBranca}, {"Matrícula 1", "0.00", CorLima},
                {"Gleba I", "100.00", CorLima}, {"Gleba J", "", CorBranca}}},
        {"sem perímetro geral", {{"Matrícula", "1", "Perímetro Geral", "5"}}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A case with no general perimeter must produce an empty list, so the size check comes
        // before indexing.
        const auto r = AreasRemanescentes(cadastro(c.linhas));
        ASSERT_EQ(r.size(), c.esperado.size());
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].chave, QString::fromUtf8(c.esperado[i].chave));
            EXPECT_EQ(r[i].texto, QString::fromUtf8(c.esperado[i].texto));
            // Streaming i names the failing entry, since the colours print as plain numbers.
            EXPECT_EQ(r[i].cor, c.esperado[i].cor) << i;
        }
    }
}

TEST(GeoAreasLiquidas, GradeDaAreaRemanescente)
{
    // The output grid starts with 5 rows and stale text in row 4. The row count of 3 afterwards
    // shows the grid is resized rather than written over.
    GradeTexto grade(2, 5);
    grade.defineTexto(4, 0, QStringLiteral("velho"));
    AreaRemanescente(cadastro({{"Perímetro Geral", "Perímetro Geral", "Sem Vínculo", "100"},
                         {"Matrícula", "1", "Perímetro Geral", "101"}}),
        grade);
    EXPECT_EQ(grade.linhas(), 3);
    // 100 − 101 = −1 gives the red −1.00 in the perimeter's text cell, while the key cell of the
    // parcel in row 2 is lime.
    EXPECT_EQ(grade.linha(1), QStringList({"Perímetro Geral", "-1.00"}));
    EXPECT_EQ(grade.corCelula(1, 1), CorVermelha);
    EXPECT_EQ(grade.corCelula(2, 0), CorLima);
}

TEST(GeoAreasLiquidas, AreaFinal)
{
    // Index 0 is the perimeter, 1 is parcel 1, 2 to 4 are linked to parcel 1, 5 and 6 are islands
    // linked to the perimeter (6 of another owner), and 7 is parcel 2.
    const tAreas areas = {area("Perímetro Geral", "Perímetro Geral", "", "1000"),
        area("Matrícula", "1", "Perímetro Geral", "600"), area("Faixa de Domínio", "BR", "Matrícula 1", "50", "", "1"),
        area("Faixa de Servidão", "LT", "Matrícula 1", "30"), area("Gleba", "I", "Matrícula 1", "20", "1"),
        area("Gleba", "J", "Perímetro Geral", "10", "1"), area("Gleba", "K", "Perímetro Geral", "5", "1", "", "1"),
        area("Matrícula", "2", "Perímetro Geral", "300")};

    // 600 − 50 − 20 = 530; the servitude strip's 30 is not deducted, and Descontos lists the
    // deducted areas in the order they appear.
    const tAreaFinal m1 = CalculaAreaFinal(areas, 1);
    EXPECT_EQ(m1.AreaTotal, 600);
    EXPECT_EQ(m1.AreaLiquida, 530); // the right-of-way (also public) once and the island
    ASSERT_EQ(m1.Descontos.size(), 2);
    EXPECT_EQ(m1.Descontos[0].Nome, "Faixa de Domínio BR");
    EXPECT_EQ(m1.Descontos[0].Area, "50");
    EXPECT_EQ(m1.Descontos[1].Nome, "Gleba I");

    const tAreaFinal pg = CalculaAreaFinal(areas, 0);
    // 925 takes off the 50 and 20 linked to parcel 1 and the other owner's island K, but not own
    // island J's 10 nor the servitude's 30.
    EXPECT_EQ(pg.AreaLiquida, 1000 - 50 - 20 - 5);

    // Parcel 2 has nothing linked to it, so net equals total and no discount is listed.
    const tAreaFinal m2 = CalculaAreaFinal(areas, 7);
    EXPECT_EQ(m2.AreaLiquida, m2.AreaTotal);
    EXPECT_TRUE(m2.Descontos.isEmpty());
}
