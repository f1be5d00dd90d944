// The vertex commands against the CAD program linked in-process: creation and renaming by
// polyline and by point, the exhausted sequence, the guards on a failure, and "Rotacionar Blocos".
#include "cad/blocos_vertice.h"
#include "cad/codigos/codigos_vertice.h"
#include "cad/comandos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/angulo_texto.h"
#include "tests/cad/desenho_teste.h"
#include "tests/leitor_ezdxf.h"

#include <QFile>
#include <gtest/gtest.h>

#include <numbers>

namespace
{

// Radians per degree; expected rotations are written in degrees and scaled by this.
constexpr double kGrauComando = std::numbers::pi / 180;

// Logs each showing of the panel as "text|text2" and each hiding, so the tests can check that the
// panel is hidden at the end.
struct PainelTeste : PainelAguardandoCad {
    void mostra(const QString& texto, const QString& texto2) override { eventos << texto + u'|' + texto2; }
    void esconde() override { eventos << QStringLiteral("esconde"); }
    QStringList eventos;
};

// Answers the dialog with a fixed choice; `aoMostrar` runs when it is shown.
struct DialogoTeste : DialogoCriaPonto {
    std::optional<EscolhaCriaPonto> escolhe(const QString& credencial, bool, const tVertExist&) override
    {
        credenciais << credencial;
        if (aoMostrar)
            aoMostrar();
        return resposta;
    }
    std::optional<EscolhaCriaPonto> resposta;
    std::function<void()> aoMostrar;
    QStringList credenciais;
};

// A drawing, the seams and a context for the commands, credential code ABC.
struct Comando {
    Comando()
    {
        // The base folder is installed before any drawing is made.
        base.instala();
        // The default answer is credential ABC, type M, start 0001.
        dialogo.resposta = EscolhaCriaPonto {QStringLiteral("ABC"), u'M', QStringLiteral("0001")};
    }
    // A new context is built on each call, so a change to ignoraValidos made after construction is
    // picked up. The datum, meridian and date set here are what a created vertex stores, as the
    // bisector test reads back.
    ContextoVertices contexto()
    {
        ContextoVertices c {d.ligacao(), dialogo, painel, &progresso, usados, ocupacao};
        c.credencial = QStringLiteral("ABC");
        c.ignoraValidos = ignoraValidos;
        c.escala = 1000;
        c.datum = QStringLiteral("SIRGAS2000");
        c.meridianoCentral = QStringLiteral("-45");
        c.data = QDate(2026, 3, 12);
        return c;
    }
    // A lightweight polyline through the (x, y) pairs, picked by the next on-screen selection.
    EntidadeCad polilinha(const QVector<double>& xy, bool fechada)
    {
        const EntidadeCad p = d.documento().ModelSpace().AddLightweightPolyline(xy);
        // Queues the polyline as the answer to the next on-screen selection, so the command picks
        // it up without user input.
        p.SetClosed(fechada);
        d.selecionaNaTela({p});
        return p;
    }
    // Queues a picked point as the answer to the next point prompt.
    void pick(double x, double y) { d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {x, y, 0}, {}, {}}); }
    // A code of the register of used codes (column 1, its position in column 11).
    void usado(const QString& codigo)
    {
        const int l = usados.linhas();
        usados.defineLinhas(l + 1);
        usados.defineTexto(l, 1, codigo);
        // mid(6) drops the "ABC-M-" prefix, so "ABC-M-0008" stores the position of "0008".
        usados.defineTexto(l, 11, QString::number(IndiceCodigoSequencia(codigo.mid(6))));
    }
    // The vertex name found at each (x, y).
    QStringList nomes(const QVector<double>& xy)
    {
        QStringList r;
        // Steps two values at a time; a position with no vertex gives an empty name.
        for (qsizetype k = 0; k + 1 < xy.size(); k += 2)
            r << LePontoVertice(d.params, xy[k], xy[k + 1]).Nome;
        return r;
    }
    int quantos(TipoEntidade tipo)
    {
        int n = 0;
        for (Handle h : d.ativo().emOrdem())
            n += d.ativo().entidade(h)->tipo == tipo;
        return n;
    }

    PastaBaseTeste base;
    DesenhoTeste d;
    PainelTeste painel;
    DialogoTeste dialogo;
    ProgressoTeste progresso;
    // Twelve columns and only the header row, so the first code added goes into row 1.
    GradeTexto usados {12, 1};
    tVertExist ocupacao;
    bool ignoraValidos = false;
};

tPto Vertice(const QString& nome, double este, double norte)
{
    tPto p;
    p.Nome = nome;
    p.Este = este;
    p.Norte = norte;
    // Non-zero sigmas let a rename be seen keeping the point's data.
    p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.01");
    return p;
}

// The four corners of a 10 by 10 square as x,y pairs; kTres holds its first three corners, an open
// path.
const QVector<double> kQuadrado {0, 0, 0, 10, 10, 10, 10, 0};
const QVector<double> kTres {0, 0, 0, 10, 10, 10};

} // namespace

TEST(ComandosVertice, CriaPorPolilinhaPulandoPontosECodigosUsados)
{
    struct Caso {
        const char* nome;
        QVector<double> xy;
        bool fechada;
        QStringList existentes; // vertex points already there, one per position ("" none)
        const char* inicio;
        QStringList usadosCadastro;
        QStringList esperados;
        const char* proximo;
    };
    // An existing point keeps its place without using a code, a used code is skipped, and a
    // one-digit start such as 7 is read as 0007. In the second case P7 holds the middle corner, so
    // the new points get 0001 and 0002, and the next free code is 0003.
    const Caso casos[] = {
        {"fechada de 4 vértices: 4 pontos", kQuadrado, true, {}, "0001", {},
            {"ABC-M-0001", "ABC-M-0002", "ABC-M-0003", "ABC-M-0004"}, "0005"},
        {"ponto existente pulado sem avançar", kTres, false, {"", "P7", ""}, "0001", {},
            {"ABC-M-0001", "P7", "ABC-M-0002"}, "0003"},
        {"0008 usado: 0007, 0009, 0010", kTres, false, {}, "7", {"ABC-M-0008"},
            {"ABC-M-0007", "ABC-M-0009", "ABC-M-0010"}, "0011"},
        // a start already used is never handed out again
        {"início 0002 usado: 0003, 0004, 0005", kTres, false, {}, "2", {"ABC-M-0002"},
            {"ABC-M-0003", "ABC-M-0004", "ABC-M-0005"}, "0006"},
    };
    for (const Caso& c : casos) {
        Comando t;
        for (qsizetype i = 0; i < c.existentes.size(); ++i)
            if (!c.existentes[i].isEmpty())
                CriaPontoVertice(t.d.documento(), Vertice(c.existentes[i], c.xy[2 * i], c.xy[2 * i + 1]));
        for (const QString& u : c.usadosCadastro)
            t.usado(u);
        // The dialog's start replaces the default 0001.
        t.dialogo.resposta->inicio = QString::fromLatin1(c.inicio);
        t.polilinha(c.xy, c.fechada);

        const ResultadoVertices r = CriaVertices(t.contexto(), true);
        EXPECT_EQ(t.nomes(c.xy), c.esperados) << c.nome;
        EXPECT_EQ(r.proximo, QString::fromLatin1(c.proximo)) << c.nome;
        EXPECT_TRUE(r.aviso.isEmpty());
        // The new vertices are the expected names minus the existing P7: for the second case, 3 -
        // 1 = 2.
        const int novos = int(c.esperados.size() - c.existentes.count(QStringLiteral("P7")));
        EXPECT_EQ(r.feitos, novos) << c.nome;
        // The point count equals the expected names, so an existing vertex gets no second point;
        // the block count equals the new vertices.
        EXPECT_EQ(t.quantos(TipoEntidade::Ponto), c.esperados.size()) << c.nome; // nothing made twice
        EXPECT_EQ(t.quantos(TipoEntidade::Insercao), novos) << c.nome;
        // Depth 0 means every undo mark the command opened was closed.
        EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0);
        // The dialog is asked once per run, whatever the number of vertices.
        EXPECT_EQ(t.dialogo.credenciais, QStringList {QStringLiteral("ABC")});
        EXPECT_EQ(t.painel.eventos,
            (QStringList {QStringLiteral("Criando vértices por Polilinha|Aguardando finalizar Seleção no AutoCAD ..."),
                QStringLiteral("esconde")}));
    }
}

TEST(ComandosVertice, VerticeCriadoTemOsDadosDaCriacaoEMarcaNaBissetriz)
{
    Comando t;
    // A layer other than the one the points go to is made current, to see it restored afterwards.
    t.d.documento().Layers().Add(QStringLiteral("OUTRO"));
    t.d.documento().SetActiveLayer(t.d.documento().Layers().Item(QStringLiteral("OUTRO")));
    t.polilinha(kQuadrado, true);
    CriaVertices(t.contexto(), true);

    const tPto p = LePontoVertice(t.d.params, 0, 0);
    EXPECT_EQ((QStringList {p.Nome, p.NomeOriginal, p.Gnss->ArquivoBruto, p.SigmaEste, p.SigmaNorte, p.SigmaCota,
                  p.Gnss->DataOcupacao, p.Gnss->Datum, p.Gnss->MeridianoCentral, p.Metodo}),
        (QStringList {QStringLiteral("ABC-M-0001"), QStringLiteral("ABC-M-0001"),
            QStringLiteral("Criado por polilinha Keldara"), QStringLiteral("0.000"), QStringLiteral("0.000"),
            QStringLiteral("0.000"), QStringLiteral("12/03/2026"), QStringLiteral("SIRGAS2000"), QStringLiteral("-45"),
            QString()}));
    EXPECT_EQ(double(p.Cota), 0);
    EXPECT_FALSE(p.Gnss->SemAtributos);
    // Entidade holds the handle of the point, which sits on layer Ponto while the current layer is
    // elsewhere.
    const Entidade* ponto = t.d.ativo().entidade(LeHandle(p.Gnss->Entidade));
    EXPECT_EQ(ponto->layer, QStringLiteral("Ponto"));
    // The mark of the first corner turned by the bisector of its sides (225).
    for (Handle h : t.d.ativo().emOrdem()) {
        const Entidade* e = t.d.ativo().entidade(h);
        // Only the block at corner (0,0) is checked, between the sides to (0,10) and (10,0).
        if (e->tipo == TipoEntidade::Insercao && e->p0.x == 0 && e->p0.y == 0)
            EXPECT_NEAR(e->rotacao, RotacaoTexto(225), 1e-9);
    }
    EXPECT_EQ(t.d.documento().ActiveLayer().Name(), QStringLiteral("OUTRO"));
    // The first two gauge events are skipped; the creation stage runs over the 4 corners.
    EXPECT_EQ(t.progresso.eventos.mid(2),
        (QStringList {QStringLiteral("inicia 0 4 Criando pontos ..."), QStringLiteral("termina")}));
}

TEST(ComandosVertice, CanceladosNaoMudamNadaEFechamAMarca)
{
    struct Caso {
        const char* nome;
        bool porPolilinha;
        bool cancelaDialogo;
    };
    // These are the three ways a command can end before making anything: a selection with no
    // entity, a cancelled point prompt, and a dialog that answers nothing.
    const Caso casos[] = {
        {"seleção vazia", true, false},
        {"pick cancelado", false, false},
        {"diálogo cancelado", true, true},
    };
    for (const Caso& c : casos) {
        Comando t;
        t.d.documento().SetVariable(QStringLiteral("OSMODE"), 3);
        if (c.cancelaDialogo) {
            t.polilinha(kTres, false);
            // reset leaves resposta empty, which is the cancel answer.
            t.dialogo.resposta.reset();
        } else {
            t.d.cad.estado.enfileira({c.porPolilinha ? EntradaFila::Tipo::Selecao : EntradaFila::Tipo::Cancela});
        }
        const int antes = t.d.ativo().quantidade();
        const ResultadoVertices r = CriaVertices(t.contexto(), c.porPolilinha);
        EXPECT_EQ(r.feitos, 0) << c.nome;
        EXPECT_EQ(t.d.ativo().quantidade(), antes) << c.nome;
        // Only the third case reaches the dialog: the selection or pick comes first, and ending
        // there skips it.
        EXPECT_EQ(t.dialogo.credenciais.size(), c.cancelaDialogo ? 1 : 0) << c.nome;
        EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0) << c.nome;
        // OSMODE is set to 3 beforehand so its return can be checked after a cancel.
        EXPECT_EQ(t.d.ativo().variavel(QStringLiteral("OSMODE")).toInt(), 3) << c.nome;
        // The panel is shown and hidden even when nothing is made.
        EXPECT_EQ(t.painel.eventos.size(), 2) << c.nome;
    }
}

TEST(ComandosVertice, PorPontoComSnapDeNosEAzimute90)
{
    Comando t;
    t.d.documento().SetVariable(QStringLiteral("OSMODE"), 3);
    int osmodeNoDialogo = -1;
    // Records OSMODE while the dialog is up, to tell when the snap setting comes back.
    t.dialogo.aoMostrar = [&] { osmodeNoDialogo = t.d.ativo().variavel(QStringLiteral("OSMODE")).toInt(); };
    t.pick(500, 700);
    const ResultadoVertices r = CriaVertices(t.contexto(), false);
    EXPECT_EQ(r.feitos, 1);
    EXPECT_EQ(LePontoVertice(t.d.params, 500, 700).Nome, QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(osmodeNoDialogo, 3); // back right after the pick
    EXPECT_EQ(t.painel.eventos.first(),
        QStringLiteral("Criando vértices por Ponto|Aguardando finalizar Seleção no AutoCAD ..."));
    // A vertex made by point has its block turned 270 degrees, the same value RotacaoBlocos gives
    // for "90".
    for (Handle h : t.d.ativo().emOrdem())
        if (t.d.ativo().entidade(h)->tipo == TipoEntidade::Insercao)
            EXPECT_NEAR(t.d.ativo().entidade(h)->rotacao, 270 * kGrauComando, 1e-9);
}

// A failure inside the loop reaches the caller; undo mark, OSMODE, layer, progress and panel
// are back, and what was made before stays.
TEST(ComandosVertice, FalhaNoMeioRestauraTudo)
{
    // A refusal of the CAD raised at the given step of the loop, through the gauge (the seam
    // inside the loop).
    struct ProgressoFalho : ProgressoTeste {
        // Throws ErroAutomacao on the falhaEm-th advance of the point-creation stage. nosPontos
        // counts only advances made while the last logged event is that stage's start.
        void AvancaProgresso() override
        {
            ProgressoTeste::AvancaProgresso();
            if (eventos.last().endsWith(QStringLiteral("Criando pontos ...")) && ++nosPontos == falhaEm)
                throw ErroAutomacao(TipoResposta::Falhou, QStringLiteral("O CAD recusou a chamada."));
        }
        int falhaEm = 0;
        int nosPontos = 0;
    };
    struct Caso {
        bool porPolilinha;
        int falhaEm;
        const char* nomes; // at (0,0) and (0,10)
    };
    // By polyline, failing at the second advance leaves (0,0) made and (0,10) not, so each advance
    // comes before its vertex is made; by point, failing at the first advance leaves nothing.
    for (const Caso& c : {Caso {true, 2, "ABC-M-0001,"}, Caso {false, 1, ","}}) {
        Comando t;
        ProgressoFalho progresso;
        progresso.falhaEm = c.falhaEm;
        const DocumentoCad doc = t.d.documento();
        doc.SetVariable(QStringLiteral("OSMODE"), 3);
        doc.Layers().Add(QStringLiteral("OUTRO"));
        doc.SetActiveLayer(doc.Layers().Item(QStringLiteral("OUTRO")));
        if (c.porPolilinha)
            t.polilinha(kTres, false);
        else
            t.pick(0, 0);
        ContextoVertices contexto = t.contexto();
        // Swaps in the failing gauge and leaves the rest of the context unchanged.
        contexto.progresso = &progresso;
        // The error reaches the caller with its type unchanged.
        EXPECT_THROW(CriaVertices(contexto, c.porPolilinha), ErroAutomacao);
        EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0);
        EXPECT_EQ(t.d.ativo().variavel(QStringLiteral("OSMODE")).toInt(), 3);
        EXPECT_EQ(doc.ActiveLayer().Name(), QStringLiteral("OUTRO"));
        EXPECT_EQ(progresso.eventos.last(), QStringLiteral("termina"));
        EXPECT_EQ(t.painel.eventos.last(), QStringLiteral("esconde"));
        EXPECT_EQ(t.nomes({0, 0, 0, 10}).join(u','), QString::fromLatin1(c.nomes));
    }
}

TEST(ComandosVertice, SequenciaEsgotadaParaComAviso)
{
    Comando t;
    t.polilinha(kTres, false);
    // Every code M but the start used by the time the dialog answers.
    t.dialogo.aoMostrar = [&t] {
        // Positions 2 to kTotalSequencias are taken only once the dialog shows, so the start 0001
        // passes and the next vertex finds no free code.
        for (int p = 2; p <= kTotalSequencias; ++p)
            t.ocupacao.MarcaOcupacao(p, u'M', true);
    };
    const ResultadoVertices r = CriaVertices(t.contexto(), true);
    // One vertex is made, then the loop stops with the warning and no next code.
    EXPECT_EQ(r.feitos, 1);
    EXPECT_EQ(r.aviso,
        QStringLiteral("Todos os códigos ABC-M-XXXX já foram utilizados. Os vértices restantes não foram criados."));
    EXPECT_TRUE(r.proximo.isEmpty());
    EXPECT_EQ(t.nomes(kTres), (QStringList {QStringLiteral("ABC-M-0001"), QString(), QString()}));
    EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0);
    // With 0001 now used as well, no M code is left.
    EXPECT_FALSE(ProximoCodigoLivre(t.ocupacao, QStringLiteral("ABC-M-"), QStringLiteral("0001")).has_value());
    // Freeing the last position makes 9ZZZ free, so that position is code 9ZZZ.
    t.ocupacao.MarcaOcupacao(kTotalSequencias, u'M', false);
    EXPECT_EQ(ProximoCodigoLivre(t.ocupacao, QStringLiteral("ABC-M-"), QStringLiteral("0001")).value_or(QString()),
        QStringLiteral("9ZZZ"));
}

// The closing duplicate is not renamed again: four vertices, four codes, each used once.
TEST(ComandosVertice, RenomeiaAreaFechadaCadaVerticeUmaVez)
{
    Comando t;
    const DocumentoCad doc = t.d.documento();
    // Each vertex gets a point and a block, as a created vertex does, named P1 to P4.
    for (int i = 0; i < 4; ++i) {
        const tPto v = Vertice(QStringLiteral("P%1").arg(i + 1), kQuadrado[2 * i], kQuadrado[2 * i + 1]);
        CriaPontoVertice(doc, v);
        InsereBlocoVertice(doc, v, 90, 1000);
    }
    // The polyline is closed, so its last corner leads back to the first; that repeat must not be
    // renamed.
    t.polilinha(kQuadrado, true);
    const ResultadoVertices r = RenomeiaVertices(t.contexto(), true);
    EXPECT_EQ(r.feitos, 4);
    EXPECT_EQ(t.nomes(kQuadrado),
        (QStringList {QStringLiteral("ABC-M-0001"), QStringLiteral("ABC-M-0002"), QStringLiteral("ABC-M-0003"),
            QStringLiteral("ABC-M-0004")}));
    // Codes 0001 to 0004 are used and 0005 is not, so the closing repeat used no code.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(t.ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-M-000%1").arg(n)), n <= 4) << n;
    QStringList todos;
    // Every point in the drawing is sorted and compared, so no stray point is left with an old
    // name.
    for (const tPto& p : LePontosDesenho(t.d.ligacao()))
        todos << p.Nome;
    todos.sort();
    EXPECT_EQ(todos,
        (QStringList {QStringLiteral("ABC-M-0001"), QStringLiteral("ABC-M-0002"), QStringLiteral("ABC-M-0003"),
            QStringLiteral("ABC-M-0004")}));
    // The old labels gone, one block per vertex; the former name kept.
    EXPECT_EQ(t.quantos(TipoEntidade::Texto), 0);
    // Exactly four blocks remain, one per vertex.
    EXPECT_EQ(t.quantos(TipoEntidade::Insercao), 4);
    // The sigmas of the old point stay after the rename.
    EXPECT_EQ(LePontoVertice(t.d.params, 0, 0).SigmaEste, QStringLiteral("0.01"));
    EXPECT_EQ(t.progresso.eventos.mid(2),
        (QStringList {QStringLiteral("inicia 0 4 Alterando pontos ..."), QStringLiteral("termina")}));
    EXPECT_EQ(t.painel.eventos.first(),
        QStringLiteral("Renomeando vértices por Polilinha|Aguardando finalizar Seleção no AutoCAD ..."));
}

TEST(ComandosVertice, RenomeiaComOuSemIgnorarNomesValidos)
{
    struct Caso {
        bool ignora;
        bool porPolilinha;
        QStringList esperados; // at (0,0), (0,10), (10,10)
    };
    // With the option on, the name already valid for the credential (ABC-M-0001) is kept and P12
    // takes the start 0002; with it off, both are renamed to 0002 and 0003. By point only the
    // picked (0,0) is renamed. (10,10) holds no vertex, which gives the empty name.
    const Caso casos[] = {
        {true, true, {"ABC-M-0001", "ABC-M-0002", ""}}, {false, true, {"ABC-M-0002", "ABC-M-0003", ""}},
        {true, false, {"ABC-M-0002", "P12", ""}}, // by point the option does not apply
    };
    for (const Caso& c : casos) {
        Comando t;
        const DocumentoCad doc = t.d.documento();
        CriaPontoVertice(doc, Vertice(QStringLiteral("ABC-M-0001"), 0, 0));
        CriaPontoVertice(doc, Vertice(QStringLiteral("P12"), 0, 10));
        t.ignoraValidos = c.ignora;
        t.dialogo.resposta->inicio = QStringLiteral("0002");
        if (c.porPolilinha)
            t.polilinha(kTres, false);
        else
            t.pick(0, 0);
        RenomeiaVertices(t.contexto(), c.porPolilinha);
        EXPECT_EQ(t.nomes(kTres), c.esperados) << c.ignora << c.porPolilinha;
    }
}

TEST(ComandosVertice, RotacaoDosBlocos)
{
    struct Caso {
        const char* texto;
        double graus;
    };
    // Each case maps the typed azimuth to 360 minus it, modulo 360: 90 gives 270, 45.5 gives 314.5
    // after trimming, 0 gives 0 and 450 gives 270. Text that does not parse gives 90.
    const Caso casos[] = {{"90", 270}, {" 45.5 ", 314.5}, {"0", 0}, {"450", 270}, {"abc", 90}, {"", 90}};
    for (const Caso& c : casos)
        EXPECT_NEAR(RotacaoBlocos(QString::fromLatin1(c.texto)), c.graus * kGrauComando, 1e-12) << c.texto;
    // 4.712 radians is about 270 degrees, so the result is in radians.
    EXPECT_NEAR(RotacaoBlocos(QStringLiteral("90")), 4.712, 5e-4);

    Comando t;
    const DocumentoCad doc = t.d.documento();
    // Two blocks at rotation 0, to be turned.
    for (const char* nome : {"ABC-M-0001", "ABC-P-0002"})
        InsereBlocoVertice(doc, Vertice(QString::fromLatin1(nome), 1, 1), 0, 1000);
    QList<EntidadeCad> blocos;
    // Every model-space entity is collected and used as the on-screen selection.
    for (int i = 0; i < doc.ModelSpace().Count(); ++i)
        blocos << doc.ModelSpace().Item(i);
    t.d.selecionaNaTela(blocos);
    EXPECT_EQ(RotacionaBlocos(t.d.ligacao(), t.painel, &t.progresso, QStringLiteral("90")), 2);
    for (const EntidadeCad& b : blocos)
        EXPECT_NEAR(b.Rotation(), 270 * kGrauComando, 1e-12);
    EXPECT_EQ(t.painel.eventos,
        (QStringList {QStringLiteral("Copiando rotação de Bloco ...|Aguardando finalizar Seleção no AutoCAD ..."),
            QStringLiteral("esconde")}));
    EXPECT_EQ(t.progresso.eventos,
        (QStringList {QStringLiteral("inicia 0 2 Rotacionando blocos ..."), QStringLiteral("termina")}));
    EXPECT_EQ(t.d.ativo().profundidadeMarcas(), 0);
    // The whole turn sits under one undo mark, so a single Undo puts the first block back at
    // rotation 0.
    EXPECT_TRUE(doc.Undo());
    EXPECT_NEAR(blocos.first().Rotation(), RotacaoTexto(0), 1e-12);

    // Nothing selected: nothing turned.
    t.d.cad.estado.enfileira({EntradaFila::Tipo::Cancela});
    // A cancelled selection turns nothing and returns 0.
    EXPECT_EQ(RotacionaBlocos(t.d.ligacao(), t.painel, &t.progresso, QStringLiteral("10")), 0);
}

// Vertices made and renamed by the commands, saved and read by ezdxf: the extended data of the
// points and the "$VERTICE" attribute of their blocks are in the file.
TEST(ComandosVertice, DesenhoGravadoLidoPorEzdxf)
{
    Comando t;
    const DocumentoCad doc = t.d.documento();
    // P9 at (10,10) is a point without a block.
    CriaPontoVertice(doc, Vertice(QStringLiteral("P9"), 10, 10));
    t.polilinha({0, 0, 10, 0}, false);
    // Creates ABC-M-0001 at (0,0) and ABC-M-0002 at (10,0).
    CriaVertices(t.contexto(), true);
    t.polilinha({10, 0, 10, 10}, false);
    t.dialogo.resposta = EscolhaCriaPonto {QStringLiteral("ABC"), u'P', QStringLiteral("0001")};
    // With type P from 0001, renames (10,0) to ABC-P-0001 and P9 to ABC-P-0002.
    RenomeiaVertices(t.contexto(), true);
    const QString arquivo = t.base.caminho(QStringLiteral("comandos.dxf"));
    doc.SaveAs(arquivo);

    // Lists each point with its location and, for each xdata application, the application name
    // followed by its values joined by "|". Each insertion is listed with its block name, position
    // and attributes.
    const std::optional<SaidaEzdxf> lido = LeComEzdxf(
        QStringLiteral("for e in d.modelspace():\n"
                       "    if e.dxftype() == 'POINT':\n"
                       "        for app in (e.xdata.data if e.xdata else {}):\n"
                       "            v = [t.value for t in e.get_xdata(app)]\n"
                       "            print('POINT', e.dxf.location.x, e.dxf.location.y, '|'.join([app] + v))\n"
                       "    elif e.dxftype() == 'INSERT':\n"
                       "        print('INSERT', e.dxf.name, e.dxf.insert.x, e.dxf.insert.y,\n"
                       "              [(a.dxf.tag, a.dxf.text) for a in e.attribs])\n"),
        arquivo);
    // LeComEzdxf gives nothing when ezdxf cannot be run, and the test is then skipped.
    if (!lido)
        GTEST_SKIP() << "python3-ezdxf ausente";
    // A non-zero exit prints the script's errors.
    EXPECT_EQ(lido->codigo, 0) << lido->erros.toStdString();
    // Points keep their drawing order and their xdata take the new name; the point at (10,0) keeps
    // ABC-M-0002, the name it got at creation, in a later field. A renamed vertex's old block is
    // gone, and its new block, named after the type letter, comes at the end. This includes one
    // for P9, which had none before.
    EXPECT_EQ(lido->linhas,
        (QStringList {
            QStringLiteral("POINT 10.0 10.0 ABC-P-0002|0.0000||||0.01|0.01|0.01||||||"),
            QStringLiteral("POINT 0.0 0.0 ABC-M-0001|0.0000||Criado por polilinha Keldara|ABC-M-0001|0.000|0.000|"
                           "0.000||12/03/2026||SIRGAS2000|-45|"),
            QStringLiteral("INSERT VERTICE_TIPO_M 0.0 0.0 [('$VERTICE', 'ABC-M-0001')]"),
            QStringLiteral("POINT 10.0 0.0 ABC-P-0001|0.0000||Criado por polilinha Keldara|ABC-M-0002|0.000|0.000|"
                           "0.000||12/03/2026||SIRGAS2000|-45|"),
            QStringLiteral("INSERT VERTICE_TIPO_P 10.0 0.0 [('$VERTICE', 'ABC-P-0001')]"),
            QStringLiteral("INSERT VERTICE_TIPO_P 10.0 10.0 [('$VERTICE', 'ABC-P-0002')]"),
        }));
}
