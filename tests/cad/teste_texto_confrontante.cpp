// The neighbour label drawn in the CAD program linked in-process: the text read back, its layer,
// size and attachment, the MOVE that lets the user place it, the escaped user text, and the
// refusals that draw nothing.
#include "cad/texto_confrontante.h"
#include "common/texto.h"
#include "prancheta/engine/texto_mtext.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

namespace
{

struct PainelConfrontante : PainelAguardandoCad {
    void mostra(const QString& texto, const QString&) override { eventos << texto; }
    void esconde() override { eventos << QStringLiteral("esconde"); }
    QStringList eventos;
};

struct TextoConfrontante : ::testing::Test {
    // A neighbour starting at east 1000.5, north 2000.25, drawn at 1:1000.
    PedidoTextoConfrontante pedido()
    {
        PedidoTextoConfrontante p;
        p.linha = QStringList(30);
        p.linha[5] = QStringLiteral("2000.25");
        p.linha[6] = QStringLiteral("1000.5");
        p.texto = QStringLiteral("Fazenda Vizinha\r\nAna Maria");
        p.escala = 1000;
        return p;
    }
    std::optional<EntidadeCad> desenha(const PedidoTextoConfrontante& p)
    {
        return DesenhaTextoConfrontante(d.ligacao(), painel, p,
            [this](const QString& titulo, const QString& texto) { mensagens << titulo + u'|' + texto; });
    }
    int entidades() { return d.documento().ModelSpace().Count(); }
    DesenhoTeste d;
    PainelConfrontante painel;
    QStringList mensagens;
};

TEST_F(TextoConfrontante, DrawsTheLabelAndLetsTheUserMoveIt)
{
    const std::optional<EntidadeCad> t = desenha(pedido());
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(painel.eventos, QStringList({kAguardandoTexto, QStringLiteral("esconde")}));

    // The MOVE of the last entity waits for the user's second point from the insertion point
    // (the CAD is busy meanwhile).
    Interpretador& linha = d.cad.estado.interpretador();
    ASSERT_TRUE(linha.pontoBase().has_value());
    EXPECT_DOUBLE_EQ(linha.pontoBase()->x, 1000.5);
    EXPECT_DOUBLE_EQ(linha.pontoBase()->y, 2000.25);
    linha.ponto({1010.5, 2005.25, 0});
    ASSERT_FALSE(linha.aguardaEntrada());

    EXPECT_EQ(t->ObjectName(), QStringLiteral("AcDbMText"));
    EXPECT_EQ(t->TextString(), QStringLiteral("Fazenda Vizinha\r\nAna Maria"));
    EXPECT_EQ(t->Layer(), kLayerConfrontantes);
    EXPECT_EQ(d.documento().ActiveLayer().Name(), kLayerConfrontantes);
    EXPECT_EQ(d.documento().Layers().Item(kLayerConfrontantes).Color(), 7);
    EXPECT_EQ(t->Color(), 256);
    EXPECT_EQ(t->StyleName(), QStringLiteral("ARIAL"));
    EXPECT_DOUBLE_EQ(t->Height(), 2.5);
    EXPECT_NEAR(t->Rotation(), 0, 1e-12);
    EXPECT_EQ(t->AttachmentPoint(), 1);
    EXPECT_DOUBLE_EQ(t->InsertionPoint().x, 1010.5);
    EXPECT_DOUBLE_EQ(t->InsertionPoint().y, 2005.25);
    // Width: 16 characters of the longest line (its CR counted) × 2.5, to the nearest whole number.
    const Handle h = LeHandle(t->Handle());
    EXPECT_DOUBLE_EQ(d.ativo().entidade(h)->largura, 40);
    // The move is undone first, then the text as one step.
    EXPECT_TRUE(d.documento().Undo());
    EXPECT_DOUBLE_EQ(d.ativo().entidade(h)->p0.x, 1000.5);
    EXPECT_TRUE(d.documento().Undo());
    EXPECT_EQ(d.ativo().entidade(h), nullptr);
}

TEST_F(TextoConfrontante, CentredLabelAtTheIslandsFirstVertex)
{
    PedidoTextoConfrontante p = pedido();
    p.linha[29] = QStringLiteral("Ilha 1");
    p.verticesIlha.resize(3);
    p.verticesIlha[0].Este = QStringLiteral("    500000.123");
    p.verticesIlha[0].Norte = QStringLiteral("   7000000.456");
    p.verticesIlha[1].Este = QStringLiteral("1");
    p.verticesIlha[1].Norte = QStringLiteral("1");
    p.centralizado = true;
    p.escala = 2000;
    const std::optional<EntidadeCad> t = desenha(p);
    ASSERT_TRUE(t.has_value());
    EXPECT_DOUBLE_EQ(d.cad.estado.interpretador().pontoBase()->x, 500000.123);
    d.cad.estado.interpretador().cancela();
    EXPECT_EQ(t->AttachmentPoint(), 5);
    EXPECT_DOUBLE_EQ(t->Height(), 5);
    EXPECT_DOUBLE_EQ(t->InsertionPoint().x, 500000.123);
    EXPECT_DOUBLE_EQ(t->InsertionPoint().y, 7000000.456);
}

// A name with the multiline text's own codes is written as typed, never as formatting.
TEST_F(TextoConfrontante, UserTextCannotInjectFormatting)
{
    PedidoTextoConfrontante p = pedido();
    p.texto = QStringLiteral("Sítio {Novo}\r\nA\\PB \\H9;C");
    const std::optional<EntidadeCad> t = desenha(p);
    ASSERT_TRUE(t.has_value());
    d.cad.estado.interpretador().cancela();
    EXPECT_EQ(t->TextString(), QStringLiteral("Sítio \\{Novo\\}\r\nA\\\\PB \\\\H9;C"));
    EXPECT_EQ(TextoSimplesMText(t->TextString()), p.texto);
    EXPECT_EQ(EscapaMText(QStringLiteral("a\\b{c}")), QStringLiteral("a\\\\b\\{c\\}"));
}

TEST_F(TextoConfrontante, RefusesWithoutScaleOrInsertionPoint)
{
    const int antes = entidades();
    struct Caso {
        const char* nome;
        std::function<void(PedidoTextoConfrontante&)> altera;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"sem escala", [](PedidoTextoConfrontante& p) { p.escala = kSemEscala; },
            QStringLiteral("Erro!!|A escala do desenho ainda não foi definida. Favor definir.")},
        // The island names no area with vertices: no point to write at.
        {"ilha sem vértices", [](PedidoTextoConfrontante& p) { p.linha[29] = QStringLiteral("Ilha 9"); },
            QStringLiteral(
                "Atenção|A ilha \"Ilha 9\" não está cadastrada ou não tem vértices. O texto não foi desenhado.")},
        {"sem ponto inicial", [](PedidoTextoConfrontante& p) { p.linha[6].clear(); },
            QStringLiteral(
                "Atenção|O confrontante não tem as coordenadas do ponto inicial. O texto não foi desenhado.")},
    };
    for (const Caso& c : casos) {
        mensagens.clear();
        PedidoTextoConfrontante p = pedido();
        c.altera(p);
        EXPECT_FALSE(desenha(p).has_value()) << c.nome;
        EXPECT_EQ(mensagens, QStringList {c.mensagem}) << c.nome;
    }
    EXPECT_EQ(entidades(), antes);
    EXPECT_TRUE(painel.eventos.isEmpty());
    EXPECT_FALSE(d.cad.estado.interpretador().aguardaEntrada());
}

// The one routine of every drawn label: a CR before the LF counts as a character of its line.
TEST(TextoConfrontanteLinhas, LongestLineCountsCharacters)
{
    EXPECT_EQ(MaiorLinhaTexto(QString()), 0);
    EXPECT_EQ(MaiorLinhaTexto(QStringLiteral("abc")), 3);
    EXPECT_EQ(MaiorLinhaTexto(QStringLiteral("ab\r\nabcde\r\nx")), 6);
    EXPECT_EQ(MaiorLinhaTexto(QStringLiteral("abcd\nab")), 4);
}

} // namespace
