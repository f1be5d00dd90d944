// The vertex table's row tools: start at a row, clockwise, reverse, and a renamed vertex carried
// through every area by name and position.
#include "areas/ferramentas_planilha.h"
#include "areas/tabela_area.h"

#include <gtest/gtest.h>

namespace
{

const ProjetoGeodesico Sirgas45Planilha {0, QStringLiteral("45° W")};

VerticePolilinha vm(double e, double n, const QString& nome, const QString& metodo = QStringLiteral("PG1"))
{
    tPto p;
    p.Nome = nome;
    p.Este = e;
    p.Norte = n;
    p.Cota = 812.5;
    p.Metodo = metodo;
    p.SigmaNorte = p.SigmaEste = p.SigmaCota = QStringLiteral("0.012");
    return {e, n, p};
}

// The area computed as the table shows it after a pick, in the vertices' order.
tArea Area(const tVerticesPolilinha& vs)
{
    tArea a;
    a.Linhas = LinhasDosVertices(vs);
    CalculaPlanilha(a, Sirgas45Planilha, 3, PontosDosVertices(vs));
    a.Sentido = SentidoHorario(a.Linhas) ? SentidoHorarioTexto : SentidoAntiHorarioTexto;
    return a;
}

QStringList Coluna(const tArea& a, TextoCompacto tLinhaPlanilha::*campo)
{
    QStringList r;
    for (const tLinhaPlanilha& l : a.Linhas)
        r << l.*campo;
    return r;
}

constexpr double E0 = 500000, N0 = 7400000;
// A (south-west), B (north-west), C (north-east), D (south-east): clockwise.
const tVerticesPolilinha kHorario = {vm(E0, N0, QStringLiteral("A")), vm(E0, N0 + 100, QStringLiteral("B")),
    vm(E0 + 100, N0 + 120, QStringLiteral("C")), vm(E0 + 100, N0, QStringLiteral("D"))};
const tVerticesPolilinha kAntiHorario = {kHorario[0], kHorario[3], kHorario[2], kHorario[1]};

} // namespace

TEST(FerramentasPlanilha, IniciaNaLinhaEscolhidaOuNoNorte)
{
    struct Caso {
        const char* nome;
        int linha; // -1: the northernmost
        QStringList vertices;
        bool muda;
    };
    const Caso casos[] = {
        {"primeira linha: só renumera", 0, {"A", "B", "C", "D"}, true},
        {"terceira linha", 2, {"C", "D", "A", "B"}, true},
        {"última linha", 3, {"D", "A", "B", "C"}, true},
        {"mais ao norte", -1, {"C", "D", "A", "B"}, true},
        {"fora da tabela", 4, {"A", "B", "C", "D"}, false},
        {"negativa", -2, {"A", "B", "C", "D"}, false},
    };
    for (const Caso& c : casos) {
        tArea a = Area(kHorario);
        for (tLinhaPlanilha& l : a.Linhas)
            l.Sequencia = QStringLiteral("9"); // stale numbers
        a.Linhas[1].Confrontante = QStringLiteral("JOÃO"); // side B→C goes with its row
        const bool muda = c.linha == -1 ? IniciaNoNorte(a) : IniciaNaLinha(a, c.linha);
        EXPECT_EQ(muda, c.muda) << c.nome;
        EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Vertice), c.vertices) << c.nome;
        if (muda) {
            EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Sequencia), (QStringList {"1", "2", "3", "4"})) << c.nome;
            EXPECT_EQ(a.Linhas[c.vertices.indexOf(QStringLiteral("B"))].Confrontante, QStringLiteral("JOÃO")) << c.nome;
        }
    }
}

// An area already clockwise is left alone (nothing to recompute); a counter-clockwise one is
// reversed, keeping its first vertex, and marked "Horário".
TEST(FerramentasPlanilha, MudaParaHorarioSoQuandoNaoEstaHorario)
{
    tArea horario = Area(kHorario);
    horario.Area = QStringLiteral("não recalculada");
    const tArea antes = horario;
    EXPECT_FALSE(MudaParaHorario(horario));
    EXPECT_EQ(horario, antes);

    tArea anti = Area(kAntiHorario);
    ASSERT_EQ(anti.Sentido, SentidoAntiHorarioTexto);
    EXPECT_TRUE(MudaParaHorario(anti));
    EXPECT_EQ(anti.Sentido, SentidoHorarioTexto);
    EXPECT_EQ(Coluna(anti, &tLinhaPlanilha::Vertice), (QStringList {"A", "B", "C", "D"}));
    EXPECT_TRUE(SentidoHorario(anti.Linhas));
}

// Reversing twice gives the area back; the orientation text follows each time, and the
// recomputed table keeps the names, methods and sigmas the rows carried with the new azimuths.
TEST(FerramentasPlanilha, InverteERecalculaSemODesenho)
{
    const tArea original = Area(kHorario);
    tArea a = original;
    InverteSentidoArea(a);
    EXPECT_EQ(a.Sentido, SentidoAntiHorarioTexto);
    RecalculaPlanilha(a, Sirgas45Planilha, 3);
    const tArea esperada = Area(kAntiHorario);
    EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Vertice), (QStringList {"A", "D", "C", "B"}));
    EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Azimute), Coluna(esperada, &tLinhaPlanilha::Azimute));
    EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Distancia), Coluna(esperada, &tLinhaPlanilha::Distancia));
    EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Metodo), Coluna(esperada, &tLinhaPlanilha::Metodo));
    EXPECT_EQ(Coluna(a, &tLinhaPlanilha::Altitude), Coluna(esperada, &tLinhaPlanilha::Altitude));
    EXPECT_EQ(Coluna(a, &tLinhaPlanilha::RmsLatitude), Coluna(esperada, &tLinhaPlanilha::RmsLatitude));
    EXPECT_EQ(a.Area, original.Area);

    InverteSentidoArea(a);
    RecalculaPlanilha(a, Sirgas45Planilha, 3);
    EXPECT_EQ(a.Sentido, SentidoHorarioTexto);
    EXPECT_EQ(a.Linhas, original.Linhas);
}

// The renamed vertex follows into every area, but only in rows carrying the old name within
// 1e-4 m of where it stood.
TEST(FerramentasPlanilha, PropagaNomePorNomeEPosicaoEmTodasAsAreas)
{
    tPto antigo;
    antigo.Nome = QStringLiteral("B");
    antigo.Este = E0;
    antigo.Norte = N0 + 100;
    tPto novo = antigo;
    novo.Nome = QStringLiteral("ABC-M-0007");
    novo.Metodo = QStringLiteral("PA2");

    struct Caso {
        const char* nome;
        VerticePolilinha vertice; // the second vertex of a second area
        bool renomeia;
    };
    const Caso casos[] = {
        {"mesma posição", vm(E0, N0 + 100, QStringLiteral("B")), true},
        {"a 0.05 mm", vm(E0 + 0.00003, N0 + 100.00004, QStringLiteral("B")), true},
        {"a 0.15 mm", vm(E0 + 0.00015, N0 + 100, QStringLiteral("B")), false},
        {"a 0.2 mm", vm(E0, N0 + 100.0002, QStringLiteral("B")), false},
        {"outro nome na posição", vm(E0, N0 + 100, QStringLiteral("X")), false},
    };
    for (const Caso& c : casos) {
        tAreas areas {Area(kHorario), Area({kHorario[0], c.vertice, vm(E0 - 50, N0 + 60, QStringLiteral("E"))})};
        const QString nomeOutro = areas[1].Linhas[1].Vertice;
        const QList<LinhaRenomeada> feitas = PropagaNomePonto(areas, antigo, novo);
        QList<LinhaRenomeada> esperadas {{0, 1}};
        if (c.renomeia)
            esperadas.append({1, 1});
        EXPECT_EQ(feitas, esperadas) << c.nome;
        EXPECT_EQ(areas[0].Linhas[1].Vertice, novo.Nome) << c.nome;
        EXPECT_EQ(areas[0].Linhas[1].Metodo, QStringLiteral("PA2")) << c.nome;
        EXPECT_EQ(areas[1].Linhas[1].Vertice, c.renomeia ? novo.Nome : nomeOutro) << c.nome;
        EXPECT_EQ(areas[1].Linhas[1].Metodo, c.renomeia ? QStringLiteral("PA2") : QStringLiteral("PG1")) << c.nome;
        EXPECT_EQ(Coluna(areas[0], &tLinhaPlanilha::Vertice), (QStringList {"A", "ABC-M-0007", "C", "D"}));
    }
}
