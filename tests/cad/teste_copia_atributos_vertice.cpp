// The copy commands of "Ferramentas CAD" against the CAD program linked in-process: the rotation
// of a picked vertex block, and the vertex data copied between the points under two parallel
// polylines with the indexes where a point is missing.
#include "cad/blocos_vertice.h"
#include "cad/copia_atributos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/angulo_texto.h"
#include "common/formatacao.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{

// Logs mostra as "texto|texto2" and esconde as "esconde", in call order. This lets a test check
// that the panel was shown once and then hidden.
struct PainelRegistrado : PainelAguardandoCad {
    void mostra(const QString& texto, const QString& texto2) override { eventos << texto + u'|' + texto2; }
    void esconde() override { eventos << QStringLiteral("esconde"); }
    QStringList eventos;
};

// These baseline values (sigmas 0.500, method PN1, datum SAD69) differ from those put on the
// source points, so a copied field can be told from one left alone.
tPto PontoCopia(const QString& nome, double este, double norte)
{
    tPto p;
    p.Nome = nome;
    p.Este = este;
    p.Norte = norte;
    p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.500");
    p.Metodo = QStringLiteral("PN1");
    p.Descricao = QStringLiteral("marco antigo");
    p.Gnss.edita().Datum = QStringLiteral("SAD69");
    return p;
}

struct CopiaParalelas : ::testing::Test {
    CopiaParalelas()
    {
        const DocumentoCad doc = d.documento();
        // Source along north 0, target along north 5; vertices at east 0, 10, 20, 30, 40.
        origem = doc.ModelSpace().AddLightweightPolyline({0, 0, 10, 0, 20, 0, 30, 0, 40, 0});
        destino = doc.ModelSpace().AddLightweightPolyline({0, 5, 10, 5, 20, 5, 30, 5, 40, 5});
        // Source points sit only at east 0, 10 and 20. They are named ABC-M-0001 to ABC-M-0003,
        // with former names P1 to P3.
        for (int i : {0, 1, 2}) {
            tPto s = PontoCopia(QStringLiteral("ABC-M-000%1").arg(i + 1), 10 * i, 0);
            s.SigmaEste = QStringLiteral("0.012");
            s.Metodo = QStringLiteral("PG1");
            s.Descricao = QStringLiteral("Marco de concreto");
            s.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
            s.Gnss.edita().DataOcupacao = QStringLiteral("12/03/2026");
            s.NomeOriginal = QStringLiteral("P%1").arg(i + 1);
            CriaPontoVertice(doc, s);
        }
        // Target points sit only at east 0, 10 and 30 (ABC-M-0101, 0102, 0104). So index 2 lacks a
        // target point, index 3 lacks a source point and index 4 lacks both.
        for (int i : {0, 1, 3}) {
            tPto t = PontoCopia(QStringLiteral("ABC-M-010%1").arg(i + 1), 10 * i, 5);
            t.NomeOriginal = QStringLiteral("Q%1").arg(i + 1);
            CriaPontoVertice(doc, t);
        }
    }
    QStringList copia(const OpcoesCopiaParalelas& opcoes)
    {
        // The two picks are given in this order: the source polyline first, then the parallel one.
        d.selecionaNaTela({origem});
        d.selecionaNaTela({destino});
        return CopiaAtributosParalelas(d.ligacao(), painel, &progresso, opcoes,
            [this](const QString& titulo, const QString& texto) { mensagens << titulo + u'|' + texto; });
    }
    // Reads back the vertex point standing at that coordinate.
    tPto ponto(double e, double n) { return LePontoVertice(d.params, e, n); }
    DesenhoTeste d;
    EntidadeCad origem, destino;
    PainelRegistrado painel;
    ProgressoTeste progresso;
    QStringList mensagens;
};

TEST_F(CopiaParalelas, CopiesTheDataVertexByVertex)
{
    // Indexes in the messages are zero-based vertex positions. Index 2 is east 20, where source
    // ABC-M-0003 has no partner. Index 3 is east 30, where target ABC-M-0104 has none. Index 4 is
    // east 40, where neither polyline has a point.
    const QStringList erros = copia({false, true});
    EXPECT_EQ(erros,
        QStringList({QStringLiteral("Índice da Polilinha 2 - Não encontrado o vértice na polilinha paralela para "
                                    "alterar os dados do vértice ABC-M-0003"),
            QStringLiteral("Índice da Polilinha 3 - Não encontrado o vértice na polilinha inicial para alterar os "
                           "dados do vértice ABC-M-0104"),
            QStringLiteral("Índice da Polilinha 4 - Não encontrados os vértices nas polilinhas inicial e paralela.")}));
    EXPECT_TRUE(mensagens.isEmpty());
    // Index 1 pairs ABC-M-0002 with ABC-M-0102. The target keeps its own name but takes the
    // source's SigmaEste, method, description and GNSS data. With the second option true it also
    // takes the former name P2. SigmaNorte is 0.500 on both points.
    const tPto t = ponto(10, 5);
    EXPECT_EQ(t.Nome, QStringLiteral("ABC-M-0102"));
    EXPECT_EQ(t.SigmaEste, QStringLiteral("0.012"));
    EXPECT_EQ(t.SigmaNorte, QStringLiteral("0.500"));
    EXPECT_EQ(t.Metodo, QStringLiteral("PG1"));
    EXPECT_EQ(t.Descricao, QStringLiteral("Marco de concreto"));
    EXPECT_EQ(t.Gnss->Datum, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(t.Gnss->DataOcupacao, QStringLiteral("12/03/2026"));
    EXPECT_EQ(t.NomeOriginal, QStringLiteral("P2"));
    // The raw-file field records the source vertex name and its former name.
    EXPECT_EQ(t.Gnss->ArquivoBruto, QStringLiteral("COPIA DOS DADOS DO VÉRTICE ABC-M-0002 (P2)"));
    // The point without a partner is left as it was.
    EXPECT_EQ(ponto(30, 5).Metodo, QStringLiteral("PN1"));
    EXPECT_TRUE(d.cad.estado.interpretador().linhas().contains(
        QStringLiteral("Índice 1 - Vértice ABC-M-0102 alterado com dados do Vértice ABC-M-0002")));
    EXPECT_EQ(
        painel.eventos, QStringList({kCopiandoAtributos + u'|' + kAguardandoSelecaoCad, QStringLiteral("esconde")}));
    // The progress range runs from 0 to 5, one step per polyline vertex.
    EXPECT_EQ(
        progresso.eventos, QStringList({QStringLiteral("inicia 0 5 Alterando pontos ..."), QStringLiteral("termina")}));
    // Every mark opened on the active document during the copy has been closed again.
    EXPECT_EQ(d.ativo().profundidadeMarcas(), 0);
}

TEST_F(CopiaParalelas, OptionsForTheRmsAndTheFormerName)
{
    // With the first option true, every sigma comes out 0.000 instead of being copied. With the
    // second option false, the target keeps its former name Q1, while the method is still copied.
    copia({true, false});
    const tPto t = ponto(0, 5);
    EXPECT_EQ(t.SigmaEste, QStringLiteral("0.000"));
    EXPECT_EQ(t.SigmaNorte, QStringLiteral("0.000"));
    EXPECT_EQ(t.SigmaCota, QStringLiteral("0.000"));
    EXPECT_EQ(t.NomeOriginal, QStringLiteral("Q1"));
    EXPECT_EQ(t.Metodo, QStringLiteral("PG1"));
}

TEST_F(CopiaParalelas, DifferentVertexCountsChangeNothing)
{
    // A two-vertex target against the five-vertex source returns no per-index errors. It shows one
    // message titled "Erro!!!" and changes no point.
    destino = d.documento().ModelSpace().AddLightweightPolyline({0, 5, 10, 5});
    EXPECT_TRUE(copia({false, false}).isEmpty());
    EXPECT_EQ(mensagens, QStringList {QStringLiteral("Erro!!!|") + kTextoQuantidadesDiferentes});
    EXPECT_EQ(ponto(0, 5).Metodo, QStringLiteral("PN1"));

    // A cancelled pick ends it quietly.
    mensagens.clear();
    // A queued cancel makes the first pick fail before anything is read.
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    EXPECT_TRUE(CopiaAtributosParalelas(d.ligacao(), painel, &progresso, {}, [this](const QString& a, const QString&) {
        mensagens << a;
    }).isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST(CopiaRotacao, GivesTheAngleOfTheFirstSelectedBlock)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    PainelRegistrado painel;
    const DocumentoCad doc = d.documento();
    // Inserts one vertex block at (1, 1), which adds entries to model space.
    InsereBlocoVertice(doc, PontoCopia(QStringLiteral("ABC-M-0001"), 1, 1), 0, 1000);
    ASSERT_EQ(doc.ModelSpace().Count() > 0, true);
    EntidadeCad bloco = doc.ModelSpace().Item(0);
    // Keeps the last block reference found in model space and skips every other entity there.
    for (int i = 0; i < doc.ModelSpace().Count(); ++i)
        if (doc.ModelSpace().Item(i).ObjectName() == u"AcDbBlockReference")
            bloco = doc.ModelSpace().Item(i);
    // the edit shows 360 − r in general format: whole degrees plainly (also back from the rotation
    // that "Rotacionar Blocos" gives an angle), others to 15 digits
    struct Caso {
        double radianos;
        const char* texto;
    };
    // In the first case, 30° shows 360 − 30 = 330. In the last case, 12.345678901234° shows 360 −
    // 12.345678901234 = 347.654321098766.
    for (const Caso& c : {Caso {30 * std::numbers::pi / 180, "330"}, Caso {RotacaoTexto(30), "30"},
             Caso {RotacaoTexto(63), "63"}, Caso {12.345678901234 * std::numbers::pi / 180, "347.654321098766"}}) {
        // Events are cleared so that each pass checks exactly one show/hide pair.
        painel.eventos.clear();
        bloco.SetRotation(c.radianos);
        d.selecionaNaTela({bloco});
        const std::optional<double> angulo = CopiaRotacaoBloco(d.ligacao(), painel);
        ASSERT_TRUE(angulo.has_value());
        EXPECT_EQ(TextoGeral(*angulo), QString::fromLatin1(c.texto));
        EXPECT_EQ(
            painel.eventos, QStringList({kCopiandoRotacao + u'|' + kAguardandoSelecaoCad, QStringLiteral("esconde")}));
    }

    // A cancelled pick gives no angle at all.
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    EXPECT_FALSE(CopiaRotacaoBloco(d.ligacao(), painel).has_value());
}

} // namespace
