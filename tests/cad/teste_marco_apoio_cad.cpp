// "Selecionar no AutoCAD" of the support marks against the CAD program linked in-process: the
// vertex point read with its reference block drawn, an empty place or a cancelled pick drawing
// nothing, and the snaps and active layer given back on every way out.
#include "cad/marco_apoio_cad.h"
#include "cad/pontos_vertice.h"
#include "tests/cad/desenho_teste.h"
#include "tests/pasta_base_teste.h"

#include <gtest/gtest.h>

namespace
{

// The fixture puts one vertex point at E 350000, N 7450000 in the drawing, then makes a layer
// other than the reference one active and sets OSMODE to 35, so every test can check that the
// selection hands both back.
struct MarcoApoioCad : ::testing::Test {
    MarcoApoioCad()
    {
        tPto p;
        p.Nome = QStringLiteral("ABC-M-0001");
        p.Este = 350000;
        p.Norte = 7450000;
        p.Cota = 812.5L;
        p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.01");
        p.Gnss.edita().DataOcupacao = QStringLiteral("03/25/2024 10:00");
        CriaPontoVertice(d.documento(), p);
        d.documento().Layers().Add(QStringLiteral("OUTRO"));
        d.documento().SetActiveLayer(d.documento().Layers().Item(QStringLiteral("OUTRO")));
        d.documento().SetVariable(QStringLiteral("OSMODE"), 35);
    }
    // Queues one point entry in the linked CAD program's input, which the selection consumes as
    // the user's click; it must be queued before seleciona runs.
    void pick(double x, double y) { d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {x, y, 0}, {}, {}}); }
    SelecaoApoio seleciona()
    {
        // The callback records each show and hide of the panel, and on showing reads OSMODE, so a
        // test sees which snaps were in force while the pick was pending.
        return SelecionaMarcoApoioCad(d.ligacao(), 1000, [this](bool mostra) {
            painel << mostra;
            if (mostra)
                osmodeNoPedido = d.documento().GetVariable(QStringLiteral("OSMODE")).toInteger();
        });
    }
    // Walks the active space in drawing order and keeps only block insertions, to prove a
    // reference block was drawn or that none was.
    QList<const Entidade*> insercoes()
    {
        QList<const Entidade*> r;
        for (Handle h : d.ativo().emOrdem())
            if (d.ativo().entidade(h)->tipo == TipoEntidade::Insercao)
                r << d.ativo().entidade(h);
        return r;
    }
    void confereRestaurado()
    {
        EXPECT_EQ(d.documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 35);
        EXPECT_EQ(d.documento().ActiveLayer().Name(), QStringLiteral("OUTRO"));
        // One selection shows the panel once and then hides it, in that order.
        EXPECT_EQ(painel, QList<bool>({true, false}));
    }
    PastaBaseTeste base;
    DesenhoTeste d;
    QList<bool> painel;
    qint64 osmodeNoPedido = -1;
};

} // namespace

TEST_F(MarcoApoioCad, PontoDeVerticeLidoComOBlocoDeReferencia)
{
    ASSERT_TRUE(base.instala());
    pick(350000, 7450000);
    const SelecaoApoio r = seleciona();
    ASSERT_EQ(r.fim, FimSelecaoApoio::Lido);
    EXPECT_EQ(r.ponto.Nome, QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(double(r.ponto.Cota), 812.5);
    EXPECT_EQ(osmodeNoPedido, kOsmodeNo);
    const QList<const Entidade*> blocos = insercoes();
    ASSERT_EQ(blocos.size(), 1);
    EXPECT_EQ(blocos[0]->nomeBloco, QStringLiteral("BASE_REFERENCIA"));
    EXPECT_EQ(blocos[0]->layer, kLayerBaseReferencia);
    EXPECT_EQ(blocos[0]->escX, 2.5);
    EXPECT_EQ(blocos[0]->p0.x, 350000);
    ASSERT_FALSE(blocos[0]->atributos.isEmpty());
    EXPECT_EQ(blocos[0]->atributos.first().etiqueta, QStringLiteral("$VERTICE"));
    EXPECT_EQ(blocos[0]->atributos.first().texto, QStringLiteral("ABC-M-0001"));
    confereRestaurado();
}

TEST_F(MarcoApoioCad, CanceladoOuLugarSemPontoNaoDesenhaNada)
{
    ASSERT_TRUE(base.instala());
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    EXPECT_EQ(seleciona().fim, FimSelecaoApoio::Cancelado);
    confereRestaurado();

    // confereRestaurado expects exactly one show and one hide, so the record of the first
    // selection is cleared before the second.
    painel.clear();
    // Ten metres off the vertex point in each axis finds no point, yet the picked X still comes
    // back in r.x.
    pick(350010, 7450010);
    const SelecaoApoio r = seleciona();
    EXPECT_EQ(r.fim, FimSelecaoApoio::SemPonto);
    EXPECT_EQ(r.x, 350010);
    EXPECT_TRUE(insercoes().isEmpty());
    confereRestaurado();
}
