// The point tools against the CAD program linked in-process: the zoom to a vertex, the edit of a
// vertex point (at a position and picked with node snap) and the blocks turned to the bisector
// along a polyline.
#include "cad/blocos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/ferramentas_pontos.h"
#include "cad/pontos_vertice.h"
#include "common/angulo_texto.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{

constexpr double E0 = 500000, N0 = 7400000;

struct PainelFerramentas : PainelAguardandoCad {
    void mostra(const QString& texto, const QString& texto2) override { eventos << texto + u'|' + texto2; }
    void esconde() override { eventos << QStringLiteral("esconde"); }
    QStringList eventos;
};

// Answers "Edição de Ponto" in the user's place: `muda` edits the point shown; without it, Cancel.
struct DialogoEdicaoTeste : DialogoEditaPonto {
    std::optional<tPto> edita(const tPto& ponto) override
    {
        mostrados << ponto;
        if (aoMostrar)
            aoMostrar();
        if (!muda)
            return std::nullopt;
        tPto novo = ponto;
        muda(novo);
        return novo;
    }
    std::function<void(tPto&)> muda;
    std::function<void()> aoMostrar;
    tPontos mostrados;
};

tPto VerticeFerramenta(const QString& nome, double este, double norte)
{
    tPto p;
    p.Nome = nome;
    p.NomeOriginal = nome;
    p.Este = este;
    p.Norte = norte;
    p.Metodo = QStringLiteral("PG1");
    p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.010");
    return p;
}

struct Ferramenta {
    Ferramenta() { base.instala(); }
    // A vertex point with its mark at azimuth 0.
    void vertice(const QString& nome, double este, double norte)
    {
        const tPto p = VerticeFerramenta(nome, este, norte);
        CriaPontoVertice(d.documento(), p);
        InsereBlocoVertice(d.documento(), p, 0, 1000);
    }
    // A vertex block alone (no point), at azimuth 0.
    EntidadeCad bloco(double este, double norte)
    {
        InsereBlocoVertice(d.documento(), VerticeFerramenta(QStringLiteral("ABC-M-0099"), este, norte), 0, 1000);
        const EspacoCad ms = d.documento().ModelSpace();
        return ms.Item(ms.Count() - 1);
    }
    void pick(double x, double y) { d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {x, y, 0}, {}, {}}); }
    // The "$VERTICE" texts of the blocks of the drawing with their rotations in degrees.
    QStringList marcas()
    {
        QStringList r;
        for (Handle h : d.ativo().emOrdem()) {
            const Entidade& e = *d.ativo().entidade(h);
            if (e.tipo == TipoEntidade::Insercao && !e.atributos.isEmpty())
                r << QStringLiteral("%1@%2")
                         .arg(e.atributos.first().texto)
                         .arg(qRound(e.rotacao * 180 / std::numbers::pi));
        }
        return r;
    }

    PastaBaseTeste base;
    DesenhoTeste d;
    PainelFerramentas painel;
    DialogoEdicaoTeste dialogo;
    ProgressoTeste progresso;
};

} // namespace

// Centre at the vertex, view height scale × 0.01, the CAD raised; a failure of the CAD (a view
// of no height) is swallowed.
TEST(FerramentasPontos, VisualizaPontoCentraNaEscala)
{
    DesenhoTeste d;
    EXPECT_TRUE(VisualizaPontoCad(d.ligacao(), E0 + 12.5, N0 - 3, 2000));
    EXPECT_EQ(d.cad.estado.zoomCentro.x, E0 + 12.5);
    EXPECT_EQ(d.cad.estado.zoomCentro.y, N0 - 3);
    EXPECT_EQ(d.cad.estado.zoomTamanho, 20);
    EXPECT_FALSE(VisualizaPontoCad(d.ligacao(), E0, N0, 0));
}

// A rename rewrites the point, deletes the old mark and draws the new one at azimuth 90; data
// alone leave the mark as it was; a cancelled dialog or a position without a point changes
// nothing.
TEST(FerramentasPontos, EditaPontoRenomeiaEDesenhaAMarca)
{
    struct Caso {
        const char* nome;
        bool confirma;
        const char* novoNome;
        QStringList marcas;
    };
    const Caso casos[] = {
        {"renomeado", true, "ABC-P-0002", {"ABC-M-0009@0", "ABC-P-0002@270"}},
        {"só a descrição", true, "ABC-M-0001", {"ABC-M-0001@0", "ABC-M-0009@0"}},
        {"cancelado", false, "", {"ABC-M-0001@0", "ABC-M-0009@0"}},
    };
    for (const Caso& c : casos) {
        Ferramenta t;
        t.vertice(QStringLiteral("ABC-M-0001"), E0, N0);
        t.vertice(QStringLiteral("ABC-M-0009"), E0 + 0.5, N0); // a neighbour whose mark stays
        if (c.confirma)
            t.dialogo.muda = [&c](tPto& p) {
                p.Nome = QString::fromLatin1(c.novoNome);
                p.Descricao = QStringLiteral("marco de concreto");
                p.Metodo = QStringLiteral("PA1");
            };
        const std::optional<EdicaoPonto> r = EditaPonto(t.d.ligacao(), t.dialogo, E0 + 0.0004, N0, 1000);
        ASSERT_EQ(t.dialogo.mostrados.size(), 1) << c.nome;
        EXPECT_EQ(t.dialogo.mostrados.first().Nome, QStringLiteral("ABC-M-0001"));
        EXPECT_EQ(r.has_value(), c.confirma) << c.nome;
        QStringList marcas = t.marcas();
        marcas.sort();
        EXPECT_EQ(marcas, c.marcas) << c.nome;
        EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0);
        const tPto lido = LePontoVertice(t.d.params, E0, N0);
        if (!c.confirma) {
            EXPECT_EQ(lido.Nome, QStringLiteral("ABC-M-0001"));
            EXPECT_EQ(lido.Descricao, QString());
            continue;
        }
        EXPECT_EQ(r->antigo.Nome, QStringLiteral("ABC-M-0001"));
        EXPECT_EQ(r->novo.Nome, QString::fromLatin1(c.novoNome));
        EXPECT_EQ(lido.Nome, QString::fromLatin1(c.novoNome)) << c.nome;
        EXPECT_EQ(lido.Descricao, QStringLiteral("marco de concreto"));
        EXPECT_EQ(lido.Metodo, QStringLiteral("PA1"));
        EXPECT_EQ(LePontoVertice(t.d.params, E0 + 0.5, N0).Nome, QStringLiteral("ABC-M-0009"));
    }

    Ferramenta vazio;
    vazio.dialogo.muda = [](tPto& p) { p.Nome = QStringLiteral("X"); };
    EXPECT_FALSE(EditaPonto(vazio.d.ligacao(), vazio.dialogo, E0, N0, 1000).has_value());
    EXPECT_TRUE(vazio.dialogo.mostrados.isEmpty());
}

// The pick runs with node snap and OSMODE is back before the dialog and after a cancelled pick.
TEST(FerramentasPontos, EditaPontoEscolhidoComSnapDeNos)
{
    Ferramenta t;
    t.vertice(QStringLiteral("ABC-M-0001"), E0, N0);
    t.d.documento().SetVariable(QStringLiteral("OSMODE"), 3);
    int osmodeNoDialogo = -1;
    t.dialogo.aoMostrar = [&] { osmodeNoDialogo = t.d.ativo().variavel(QStringLiteral("OSMODE")).toInt(); };
    t.dialogo.muda = [](tPto& p) { p.Nome = QStringLiteral("ABC-M-0005"); };
    t.pick(E0, N0);
    const std::optional<EdicaoPonto> r = EditaPontoEscolhido(t.d.ligacao(), t.painel, t.dialogo, 1000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->novo.Nome, QStringLiteral("ABC-M-0005"));
    EXPECT_EQ(osmodeNoDialogo, 3);
    EXPECT_EQ(t.painel.eventos,
        (QStringList {QStringLiteral("Editando Pontos ...|Aguardando finalizar Seleção no AutoCAD ..."),
            QStringLiteral("esconde")}));

    t.d.cad.estado.enfileira({EntradaFila::Tipo::Cancela});
    EXPECT_FALSE(EditaPontoEscolhido(t.d.ligacao(), t.painel, t.dialogo, 1000).has_value());
    EXPECT_EQ(t.d.ativo().variavel(QStringLiteral("OSMODE")).toInt(), 3);
    EXPECT_EQ(t.dialogo.mostrados.size(), 1);
    EXPECT_EQ(t.painel.eventos.last(), QStringLiteral("esconde"));
}

// The blocks within 100 units of a vertex turn to the bisector's text rotation, the last near
// vertex's; a block standing at a vertex (within 0.001) keeps that vertex's, though later ones
// are near it too. A closed polyline's first vertex is not walked twice.
TEST(FerramentasPontos, BissetrizGiraOsBlocosPertoEOsNoVerticePeloSeu)
{
    struct Caso {
        const char* nome;
        bool fechada;
    };
    for (const Caso& c : {Caso {"aberta", false}, Caso {"fechada", true}}) {
        Ferramenta t;
        const QVector<double> xy {E0, N0, E0, N0 + 100, E0 + 100, N0 + 100};
        const tPontos pontos = [&] {
            tPontos r;
            for (qsizetype k = 0; k < xy.size(); k += 2)
                r << VerticeFerramenta(QString(), xy[k], xy[k + 1]);
            if (c.fechada)
                r << r.first();
            return r;
        }();
        const EntidadeCad noPrimeiro = t.bloco(E0, N0);
        const EntidadeCad noSegundo = t.bloco(E0 + 0.0008, N0 + 100 - 0.0008);
        const EntidadeCad perto = t.bloco(E0 + 40, N0 + 100);
        const EntidadeCad longe = t.bloco(E0 + 300, N0);
        const EntidadeCad polilinha = t.d.documento().ModelSpace().AddLightweightPolyline(xy);
        polilinha.SetClosed(c.fechada);
        t.d.selecionaNaTela({polilinha});

        EXPECT_EQ(RotacionaBlocosBissetriz(t.d.ligacao(), t.painel, &t.progresso), 3) << c.nome;
        EXPECT_NEAR(noPrimeiro.Rotation(), RotacaoTexto(RotacaoBissetriz(pontos, 0, c.fechada)), 1e-12) << c.nome;
        EXPECT_NEAR(noSegundo.Rotation(), RotacaoTexto(RotacaoBissetriz(pontos, 1, c.fechada)), 1e-12) << c.nome;
        EXPECT_NEAR(noSegundo.Rotation(), RotacaoTexto(135), 1e-12) << c.nome; // north then east
        // Near the second vertex and the third: the third's.
        EXPECT_NEAR(perto.Rotation(), RotacaoTexto(RotacaoBissetriz(pontos, 2, c.fechada)), 1e-12) << c.nome;
        EXPECT_NEAR(longe.Rotation(), RotacaoTexto(0), 1e-12) << c.nome;
        EXPECT_EQ(t.progresso.eventos,
            (QStringList {QStringLiteral("inicia 0 2 Rotacionando Blocos ..."), QStringLiteral("termina")}));
        EXPECT_EQ(t.painel.eventos,
            (QStringList {
                QStringLiteral("Rotacionado Blocos pela Bissetriz ...|Aguardando finalizar Seleção no AutoCAD ..."),
                QStringLiteral("esconde")}));
        EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0);
        EXPECT_TRUE(t.d.documento().Undo());
        EXPECT_NEAR(noSegundo.Rotation(), RotacaoTexto(0), 1e-12) << c.nome;
    }

    // Nothing picked: nothing turned, no progress.
    Ferramenta t;
    t.d.cad.estado.enfileira({EntradaFila::Tipo::Cancela});
    EXPECT_EQ(RotacionaBlocosBissetriz(t.d.ligacao(), t.painel, &t.progresso), 0);
    EXPECT_TRUE(t.progresso.eventos.isEmpty());
    EXPECT_EQ(t.painel.eventos.last(), QStringLiteral("esconde"));
}
