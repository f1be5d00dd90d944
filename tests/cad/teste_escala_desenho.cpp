// The drawing scale in force and the drawing's corners picked in the CAD program linked
// in-process.
#include "cad/escala_desenho.h"
#include "prancheta/comandos/interpretador.h"
#include "tests/cad/cad_falso.h"

#include <gtest/gtest.h>

namespace
{

struct Picks {
    // A non-empty name list lets the fake program answer as AutoCAD; an empty list leaves no CAD
    // to find.
    explicit Picks(QStringList responde = {QStringLiteral("AutoCAD.Application")})
        : cad(std::move(responde))
    {
    }
    // Each queued entry answers one pick, in order.
    void ponto(double x, double y) { cad.estado.enfileira({EntradaFila::Tipo::Ponto, {x, y, 0}, {}, {}}); }
    void cancela() { cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}}); }
    CantosDesenho seleciona()
    {
        // The callback counts how often the program is brought back to the front.
        return SelecionaCantos({params, cad, avisos}, [this] { ++frente; });
    }
    CadFalso cad;
    tAcadParams params;
    AvisosRegistrados avisos;
    int frente = 0;
};

} // namespace

TEST(EscalaDesenho, SoNumeroInteiroPositivoDiferenteDe999DefineEscala)
{
    struct Caso {
        const char* texto;
        int escala; // 0: none defined
    };
    // After trimming, only a whole positive number defines a scale; 999 is the no-scale value.
    const Caso casos[] = {
        {"1000", 1000},
        {" 2500 ", 2500},
        {"1", 1},
        {"999", 0},
        {"", 0},
        {"0", 0},
        {"-1000", 0},
        {"1000.5", 0},
        {"1:1000", 0},
        {"abc", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EscalaDefinida(QString::fromLatin1(c.texto)).value_or(0), c.escala) << c.texto;
    EXPECT_EQ(kSemEscala, 999);
}

TEST(SelecionaCantos, DoisCantosEmQualquerOrdemDaoFaixasPositivas)
{
    Picks p;
    // upper-right first
    p.ponto(501900, 7801200);
    // The upper-right corner was picked first; the corners keep pick order and the ranges still
    // come out positive.
    p.ponto(500000, 7800000);
    const CantosDesenho c = p.seleciona();
    EXPECT_EQ(c.x1, 501900);
    EXPECT_EQ(c.y1, 7801200);
    EXPECT_EQ(c.x2, 500000);
    EXPECT_EQ(c.y2, 7800000);
    EXPECT_DOUBLE_EQ(c.faixaEste(), 1900);
    EXPECT_DOUBLE_EQ(c.faixaNorte(), 1200);
    EXPECT_FALSE(c.vazio());
    EXPECT_EQ(p.frente, 1);
    const QStringList linhas = p.cad.estado.interpretador().linhas();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Selecione o canto inferior esquerdo do desenho:")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Selecione o canto superior direito do desenho:")));
    // Both queued picks were used.
    EXPECT_EQ(p.cad.estado.tamanhoFila(), 0);
}

TEST(SelecionaCantos, CancelarOuCadAusenteDaoZeros)
{
    // the first pick cancelled: the second is never asked
    Picks primeiro;
    primeiro.cancela();
    // A point left in the queue after the cancel.
    primeiro.ponto(9, 9);
    EXPECT_TRUE(primeiro.seleciona().vazio());
    // That point is still queued, since no second pick was asked.
    EXPECT_EQ(primeiro.cad.estado.tamanhoFila(), 1);
    // the opposite corner cancelled: what was picked first is dropped too
    Picks segundo;
    segundo.ponto(500000, 7800000);
    segundo.cancela();
    EXPECT_TRUE(segundo.seleciona().vazio());
    // A cancel on the second pick drops the first as well, and the front callback is not called.
    EXPECT_EQ(segundo.frente, 0);
    // no CAD: the connection message, nothing picked
    Picks semCad(QStringList {});
    EXPECT_TRUE(semCad.seleciona().vazio());
    // Without CAD, only the not-found notice is given.
    EXPECT_EQ(semCad.avisos.eventos, QStringList {QStringLiteral("não encontrado")});
    EXPECT_EQ(semCad.frente, 0);
}
