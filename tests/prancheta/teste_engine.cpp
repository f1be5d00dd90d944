/*
 * Unit tests for the drawing engine: wildcard matching, selection filters, extended data kept per
 * application, name tables that ignore case, handle allocation, nested undo marks, header and
 * system variables, MText measurement and line-type files. Filters are written as two parallel
 * lists, group codes and values: code 0 names the entity kind, 8 the layer, 2 the block name, 1
 * the text, 10 a point, 1001 an application, and -4 carries grouping operators such as "<or" or
 * comparison strings such as ">,>,<". The helpers add points and insertions to a Documento and run
 * a filter through its seleciona method. Each test that needs a drawing builds its own, so no
 * state passes between tests.
 */
#include "common/erros.h"
#include "prancheta/engine/caixa_entidade.h"
#include "prancheta/engine/curinga.h"
#include "prancheta/engine/documento.h"
#include "prancheta/engine/tipos_linha_arquivo.h"

#include <gtest/gtest.h>

namespace
{

// Adds a point entity at (x, y, 0) on the given layer and returns the handle adiciona assigned to
// it; z is always 0 here, so the filter windows below only need a loose z bound.
Handle Ponto(Documento& d, double x, double y, const QString& layer = QStringLiteral("Ponto"))
{
    Entidade e;
    e.tipo = TipoEntidade::Ponto;
    e.p0 = {x, y, 0};
    e.layer = layer;
    return d.adiciona(e);
}

// Adds an insertion of block nome at (x, y, 0), leaving the layer at Entidade's default, and
// returns its handle.
Handle Insercao(Documento& d, const QString& nome, double x, double y)
{
    Entidade e;
    e.tipo = TipoEntidade::Insercao;
    e.nomeBloco = nome;
    e.p0 = {x, y, 0};
    return d.adiciona(e);
}

// Packs a point as the three-element list the filter compares for code 10, e.g. P(1, 2, 0) gives
// {1.0, 2.0, 0.0}.
QVariant P(double x, double y, double z)
{
    return QVariantList {x, y, z};
}

// Wraps the parallel code and value lists in a ListaGrupos, builds a FiltroSelecao from it and
// returns the matching handles; expected vectors below list handles in the order they were added.
QVector<Handle> Seleciona(const Documento& d, const QList<int>& codigos, const QVariantList& valores)
{
    return d.seleciona(FiltroSelecao(ListaGrupos {codigos, valores}));
}

// INSERT whose block name matches any of five names: -4 "<or" and "or>" bracket five code-2 name
// tests. The leading 0 stands apart so that .mid(1) can append just the OR group to another
// filter, as "perto" does.
const QList<int> kBlocosVertice {0, -4, 2, 2, 2, 2, 2, -4};
const QVariantList kNomesBlocos {"INSERT", "<or", "VERTICE_TIPO_M", "VERTICE_TIPO_P", "VERTICE_TIPO_O",
    "VERTICE_TIPO_V", "VERTICE_TIPO_INDEFINIDO", "or>"};

} // namespace

// Each row is text, pattern and expected result. From the rows: letters compare without case,
// accented ones too; # matches a digit; an unescaped . matches a non-alphanumeric character such
// as a space but not x; a backquote makes the next character literal; * and ? are wildcards; a
// comma separates alternatives, any of which may match; ~ negates the pattern; and [..] is a
// character class, negated by a leading ~.
TEST(Curinga, PadroesDoFiltro)
{
    struct Caso {
        const char* texto;
        const char* padrao;
        bool esperado;
    } casos[] = {
        {"Ponto", "ponto", true},
        {"PT-1", "PT-#", true},
        {"PT-A", "PT-#", false},
        {"PT.1", "PT`.1", true},
        {"PTx1", "PT`.1", false},
        {"PTx1", "PT.1", false},
        {"PT 1", "PT.1", true},
        {"VERTICE_TIPO_M", "VERTICE_*", true},
        {"abc", "x*,a?c", true},
        {"a,b", "a`,b", true},
        {"a", "~b", true},
        {"b", "~b", false},
        {"M", "[mpov]", true},
        {"X", "[~mpov]", true},
        {"Aé", "aÉ", true},
        {"V1#", "V1`#", true},
    };
    // The streamed text names the failing pair, since one test covers every row.
    for (const Caso& c : casos)
        EXPECT_EQ(CorrespondeCuringa(QString::fromUtf8(c.texto), QString::fromUtf8(c.padrao)), c.esperado)
            << c.texto << " ~ " << c.padrao;
}

// Runs the filters that callers build against one small drawing: two points with the same y 100
// units apart, a point on layer "0" carrying DIVISA extended data, and three insertions.
TEST(FiltroSelecao, TabelaDeFiltrosDosChamadores)
{
    Documento d;
    const Handle exato = Ponto(d, 500000.1235, 7500000.5, QStringLiteral("Ponto"));
    // Its layer "ponto" differs from "Ponto" only in case, so the "layer sem caixa" filter on
    // "PONTO" returns both points.
    const Handle outro = Ponto(d, 500100.1235, 7500000.5, QStringLiteral("ponto"));
    const Handle noLayer0 = Ponto(d, 10, 10, QStringLiteral("0"));
    const Handle blocoM = Insercao(d, QStringLiteral("VERTICE_TIPO_M"), 500000, 7500000);
    // Lower-case block name: the name OR still matches it. It sits exactly 100 units east of
    // blocoM, on the edge of the "perto" window.
    const Handle blocoLeste = Insercao(d, QStringLiteral("vertice_tipo_p"), 500100, 7500000);
    // Same position as blocoM, but NORTE matches none of the vertex names, so it appears in no
    // expected result.
    const Handle blocoOutro = Insercao(d, QStringLiteral("NORTE"), 500000, 7500000);
    // The application must be registered before defineXData, which otherwise throws Erro, as the
    // extended data test shows.
    d.registraAplicacao(QStringLiteral("DIVISA"));
    d.defineXData(noLayer0, {{1001, 1000}, {"DIVISA", "x"}});

    // x differs from exato's 500000.1235 by about 0.000044: the exact code-10 test misses it,
    // while the ±0.001 window around (x, y) contains exato.
    const double x = 500000.123456, y = 7500000.5;
    struct Caso {
        const char* nome;
        QList<int> codigos;
        QVariantList valores;
        QVector<Handle> esperado;
    };
    // Window filter: ">,>,<" requires the next point's x and y to be greater and its z less,
    // "<,<,<" requires all three less, so the box is open. With centre (500000, 7500000) and
    // half-side 100, x must lie strictly between 499900 and 500100, which keeps blocoM and drops
    // blocoLeste at exactly 500100. The z bound of 100000 only keeps z from excluding anything.
    QList<int> perto {0, -4, -4, 10, -4, 10, -4};
    QVariantList pertoValores {"INSERT", "<and", ">,>,<", P(500000 - 100, 7500000 - 100, 100000), "<,<,<",
        P(500000 + 100, 7500000 + 100, 100000), "and>"};
    // Appends the vertex-name OR group without its leading 0, so the whole filter reads: INSERT,
    // inside the window, with a vertex name.
    perto += kBlocosVertice.mid(1);
    pertoValores += kNomesBlocos.mid(1);
    const Caso casos[] = {
        {"ponto exato", {0, 10}, {"POINT", P(500000.1235, 7500000.5, 0)}, {exato}},
        {"exato falha fora da posição", {0, 10}, {"POINT", P(x, y, 0)}, {}},
        {"janela de 0,001", {0, -4, -4, 10, -4, 10, -4},
            {"POINT", "<and", ">,>,<", P(x - 0.001, y - 0.001, 100000), "<,<,<", P(x + 0.001, y + 0.001, 100000),
                "and>"},
            {exato}},
        {"blocos de vértice (OR de nomes)", kBlocosVertice, kNomesBlocos, {blocoM, blocoLeste}},
        {"100 unidades a leste não está perto", perto, pertoValores, {blocoM}},
        {"aplicação 1001", {1001}, {"divisa"}, {noLayer0}},
        {"layer sem caixa", {0, 8}, {"POINT", "PONTO"}, {exato, outro}},
        {"layer com curinga e not", {8, -4, 0, -4}, {"*", "<not", "INSERT", "not>"}, {exato, outro, noLayer0}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Seleciona(d, c.codigos, c.valores), c.esperado) << c.nome;
    EXPECT_NE(blocoOutro, 0u);

    // Unbalanced groups throw Erro: an OR left open, and an OR closed by "and>".
    EXPECT_THROW(Seleciona(d, {-4, 0}, {"<or", "POINT"}), Erro);
    EXPECT_THROW(Seleciona(d, {-4, 0, -4}, {"<or", "POINT", "and>"}), Erro);
}

TEST(FiltroSelecao, TextoComCuringaEscapadoNaoAlargaABusca)
{
    Documento d;
    Entidade t;
    t.tipo = TipoEntidade::Texto;
    t.layer = QStringLiteral("TEXTO_VERTICE");
    t.texto = QStringLiteral("PT-1");
    const Handle outro = d.adiciona(t);
    t.texto = QStringLiteral("PT.1");
    const Handle certo = d.adiciona(t);
    // Unescaped, the . in "PT.1" matches the - of "PT-1", so both texts are returned; the layer
    // comparison ignores case.
    EXPECT_EQ(Seleciona(d, {0, 1, 8}, {"TEXT", "PT.1", "texto_vertice"}), (QVector<Handle> {outro, certo}));
    // Escaped with a backquote, the dot is literal and only the text "PT.1" matches.
    EXPECT_EQ(Seleciona(d, {0, 1, 8}, {"TEXT", "PT`.1", "texto_vertice"}), QVector<Handle> {certo});
}

TEST(FiltroSelecao, JanelaUsaIndiceEmDesenhoGrande)
{
    Documento d;
    // 20000 points on a 0.5-unit grid in x, with y cycling through 0..99 above 7500000.
    for (int i = 0; i < 20000; ++i)
        Ponto(d, 500000 + i * 0.5, 7500000 + (i % 100));
    // 503000.25 is off the 0.5 grid, so no grid point has x inside the window (503000.249,
    // 503000.251), and the only match is this target.
    const Handle alvo = Ponto(d, 503000.25, 7500050.0005);
    const auto r = Seleciona(d, {0, -4, -4, 10, -4, 10, -4},
        {"POINT", "<and", ">,>,<", P(503000.249, 7500049.9995, 100000), "<,<,<", P(503000.251, 7500050.0015, 100000),
            "and>"});
    EXPECT_EQ(r, QVector<Handle> {alvo});
}

TEST(DadosEstendidos, GravaLeERemoveComoOsChamadoresEsperam)
{
    Documento d;
    const Handle h = Ponto(d, 1, 2);
    EXPECT_THROW(d.defineXData(h, {{1001, 1000}, {"PT$E1$P2", "812.3000"}}), Erro); // not registered
    d.registraAplicacao(QStringLiteral("PT$E1$P2"));
    d.registraAplicacao(QStringLiteral("OUTRA"));
    // One application group: 1001 names the application, and each following 1000 is a string.
    d.defineXData(h, {{1001, 1000, 1000}, {"PT$E1$P2", "812.3000", "Marco"}});
    d.defineXData(h, {{1001, 1070}, {"OUTRA", 7}});

    // An empty application name reads every application's groups, in the order they were attached.
    ListaGrupos todos = d.leXData(h, QString());
    ASSERT_EQ(todos.codigos, (QList<int> {1001, 1000, 1000, 1001, 1070}));
    EXPECT_EQ(todos.valores[0].toString(), "PT$E1$P2");
    EXPECT_EQ(todos.valores[3].toString(), "OUTRA");

    // replacing keeps the attachment order; the application name compares without case
    d.defineXData(h, {{1001, 1000}, {"pt$e1$p2", "900.0000"}});
    todos = d.leXData(h, QString());
    // PT$E1$P2's group shrank to one string and still comes before OUTRA's.
    EXPECT_EQ(todos.codigos, (QList<int> {1001, 1000, 1001, 1070}));
    EXPECT_EQ(todos.valores[1].toString(), "900.0000");

    // A group holding only the 1001 name removes that application's data; reading it then gives
    // empty lists, while OUTRA's data stays.
    d.defineXData(h, {{1001}, {"PT$E1$P2"}});
    EXPECT_EQ(d.leXData(h, QStringLiteral("PT$E1$P2")).codigos, QList<int> {});
    EXPECT_EQ(d.leXData(h, QString()).codigos, (QList<int> {1001, 1070}));
    // Values without a leading 1001 belong to no application and throw.
    EXPECT_THROW(d.defineXData(h, {{1000}, {"sem aplicação"}}), Erro);
}

TEST(DadosEstendidos, CadaValorVoltaComOTipoEOValorDados)
{
    Documento d;
    const Handle h = Ponto(d, 1, 2);
    d.registraAplicacao(QStringLiteral("APP"));
    d.registraAplicacao(QStringLiteral("Aplicação"));
    // each kind kept packed, texts with accents after an odd number of bytes, texts whose length
    // takes one byte or five, and values of a kind their code does not carry, which stay as given
    const QList<int> codigos {
        1001, 1000, 1000, 1000, 1000, 1000, 1000, 1040, 1070, 1010, 1001, 1000, 1071, 1040, 1011, 1070, 1000};
    const QVariantList valores {QStringLiteral("APP"), QStringLiteral("abc"), QStringLiteral("Çerca 世"), QString(),
        QString(254, u'a'), QString(255, u'b'), QString(300, u'é'), 2.5, 7, QVariantList {1.0, 2.0, 3.0},
        QStringLiteral("Aplicação"), 12, qlonglong(1) << 40, QStringLiteral("3.5"), QVariantList {1.0, 2.0}, true,
        QStringLiteral("ã")};
    // All values go in as one list holding two application groups; reading must return the same
    // codes in the same order.
    d.defineXData(h, {codigos, valores});
    const ListaGrupos lido = d.leXData(h, QString());
    ASSERT_EQ(lido.codigos, codigos);
    // Both the value and its QVariant type must come back unchanged, e.g. the int 7 under code
    // 1070 must not return as a double.
    for (qsizetype i = 0; i < valores.size(); ++i) {
        EXPECT_EQ(lido.valores[i], valores[i]) << i;
        EXPECT_EQ(lido.valores[i].typeId(), valores[i].typeId()) << i;
    }
    // Reading by name in another case returns only Aplicação's group: index 0 is the name, 1 the
    // int 12, and 2 the 1071 value 2^40, which needs more than 32 bits.
    EXPECT_EQ(d.leXData(h, QStringLiteral("aplicação")).valores.value(2), QVariant(qlonglong(1) << 40));
}

TEST(Tabelas, NomesSemCaixaEAdicaoDeExistente)
{
    Documento d;
    // Layer names compare without case: adding "PONTO" returns the existing layer, cor 1 included,
    // and the table grows only to two, the new layer plus the one the drawing starts with.
    Layer& l = d.adicionaLayer(QStringLiteral("Ponto"));
    l.cor = 1;
    EXPECT_EQ(d.adicionaLayer(QStringLiteral("PONTO")).cor, 1);
    EXPECT_EQ(d.layers.size(), 2);
    // registraAplicacao returns the same table entry that aplicacao finds under any case, so the
    // addresses match.
    EXPECT_EQ(&d.registraAplicacao(QStringLiteral("acad")), d.aplicacao(QStringLiteral("ACAD")));
    // Adding "standard" returns the existing style, whose stored name keeps its own spelling.
    EXPECT_EQ(d.adicionaEstilo(QStringLiteral("standard")).nome, QStringLiteral("Standard"));
}

TEST(Handles, UnicosENuncaReusados)
{
    Documento d;
    const Handle a = Ponto(d, 0, 0);
    d.apaga(a);
    const Handle b = Ponto(d, 0, 0);
    // Handles grow past deleted ones: b is greater than a even though a was deleted.
    EXPECT_GT(b, a);
    d.desfaz(); // removes b
    const Handle c = Ponto(d, 0, 0);
    // Undoing b's creation does not hand its handle out again.
    EXPECT_GT(c, b);
    Entidade dup;
    dup.handle = c;
    // An entity whose handle is already in use is refused with Erro.
    EXPECT_THROW(d.adiciona(dup), Erro);
}

TEST(Handles, PartesDeCadaEntidadeTemOsSeus)
{
    Documento d;
    Entidade ins;
    ins.tipo = TipoEntidade::Insercao;
    ins.atributos = {Atributo {}, Atributo {}};
    const Handle a = d.adiciona(ins);
    Entidade copia = *d.entidade(a);
    copia.handle = 0; // a copy is new: new handles for its parts too
    const Handle b = d.adiciona(copia);
    // Adding a third attribute to a must give that attribute a handle of its own.
    d.altera(a, [](Entidade& e) { e.atributos.append(Atributo {}); });
    Entidade pl;
    pl.tipo = TipoEntidade::Polilinha;
    pl.polilinhaAntiga = true;
    // Six coordinates are three x,y vertices, each of which gets a handle in handlesVertices.
    pl.coordenadas = {0, 0, 1, 0, 1, 1};
    const Handle c = d.adiciona(pl);
    const QVector<Handle> vertices = d.entidade(c)->handlesVertices;
    ASSERT_EQ(vertices.size(), 3);
    // Shrinking to four coordinates leaves two vertices, which keep the first two handles.
    d.altera(c, [](Entidade& e) { e.coordenadas.resize(4); });
    EXPECT_EQ(d.entidade(c)->handlesVertices, vertices.mid(0, 2));
    // Counts: a has itself, three attributes and a SEQEND (5); b, copied before the third
    // attribute, has 4; c has itself, two vertices and a SEQEND (4). A set size equal to 13 shows
    // no handle is shared.
    QSet<Handle> todos;
    int partes = 0;
    for (Handle h : {a, b, c})
        ParaCadaHandle(*d.entidade(h), [&](Handle x) {
            EXPECT_NE(x, 0u);
            EXPECT_LT(x, d.semente());
            todos.insert(x);
            ++partes;
        });
    EXPECT_EQ(partes, 5 + 4 + 4); // each entity, its attributes or vertices, its SEQEND
    EXPECT_EQ(todos.size(), partes);
}

TEST(Desfazer, MarcasAninhadasDesfazemTudoDeUmaVez)
{
    Documento d;
    const Handle fora = Ponto(d, 0, 0);
    // Marks nest: the inner mark's two changes join the outer one, so a single desfaz undoes a's
    // creation, both changes to fora and a's deletion.
    d.iniciaMarca();
    const Handle a = Ponto(d, 1, 1);
    d.iniciaMarca();
    d.altera(fora, [](Entidade& e) { e.p0.x = 50; });
    d.altera(fora, [](Entidade& e) { e.p0.x = 60; });
    d.terminaMarca();
    d.apaga(a);
    d.terminaMarca();
    ASSERT_TRUE(d.desfaz());
    EXPECT_EQ(d.entidade(a), nullptr); // created inside the mark: gone
    EXPECT_EQ(d.entidade(fora)->p0.x, 0);
    EXPECT_EQ(Seleciona(d, {0, 10}, {"POINT", P(0, 0, 0)}), QVector<Handle> {fora}); // index restored
    // The second step undoes fora's own creation, made outside any mark, leaving the drawing
    // empty; a third desfaz has nothing left and returns false.
    ASSERT_TRUE(d.desfaz());
    EXPECT_EQ(d.quantidade(), 0);
    EXPECT_FALSE(d.desfaz());
}

TEST(Desfazer, EntidadesApagadasRefeitasEDesenhoMovidoGuardamCadaUmaOSeu)
{
    // slots given back by deletes, changes and undo are taken again by other entities, also
    // from another drawing, without one entity's content showing through another's
    const auto confere = [](const Documento& d, const QMap<Handle, double>& esperado) {
        // Checks the count and, for each handle, x, layer and first application name against the
        // stored number; all three derive from that one number, so content from another entity
        // would show as a mismatch.
        ASSERT_EQ(d.quantidade(), esperado.size());
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            const Entidade* e = d.entidade(it.key());
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->p0.x, it.value());
            EXPECT_EQ(e->layer, QStringLiteral("L%1").arg(int(it.value()) % 7));
            EXPECT_EQ(e->xdata.registros().value(0).aplicacao, QStringLiteral("A%1").arg(int(it.value())));
        }
    };
    // Each point registers its own application A<i>, uses layer L<i mod 7> and carries one string
    // under that application, e.g. i = 10 gives A10 and L3.
    const auto ponto = [](Documento& d, int i) {
        d.registraAplicacao(QStringLiteral("A%1").arg(i));
        Entidade e;
        e.tipo = TipoEntidade::Ponto;
        e.p0 = {double(i), 2.0 * i, 0};
        e.layer = QStringLiteral("L%1").arg(i % 7);
        e.xdata.define({QStringLiteral("A%1").arg(i), {{1000, QStringLiteral("marco %1").arg(i)}}});
        return d.adiciona(e);
    };
    Documento d;
    QMap<Handle, double> esperado;
    for (int i = 0; i < 3000; ++i)
        esperado.insert(ponto(d, i), i);
    // Every third point is deleted inside one mark, so one desfaz restores all of them.
    d.iniciaMarca();
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        if (int(it.value()) % 3 == 0)
            d.apaga(it.key());
    d.terminaMarca();
    // A second drawing is filled while the deletions are pending, before the undo.
    Documento outro;
    QMap<Handle, double> doOutro;
    for (int i = 5000; i < 6000; ++i)
        doOutro.insert(ponto(outro, i), i);
    ASSERT_TRUE(d.desfaz());
    confere(d, esperado);
    // Every fifth point moves 7 units and gets a layer and an application from its new x, e.g. 10
    // becomes 17 with L3 and A17; the map is updated to match.
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        if (int(it.value()) % 5 == 0) {
            d.altera(it.key(), [&](Entidade& e) {
                e.p0.x += 7;
                e.layer = QStringLiteral("L%1").arg(int(e.p0.x) % 7);
                e.xdata = DadosEstendidos();
                e.xdata.define({QStringLiteral("A%1").arg(int(e.p0.x)), {{1000, QStringLiteral("outro")}}});
            });
            it.value() += 7;
        }
    // Move construction, then move assignment over a drawing with 1000 entities of its own: each
    // time the target must hold exactly the moved content.
    Documento movido(std::move(d));
    confere(movido, esperado);
    outro = std::move(movido);
    confere(outro, esperado);
}

TEST(Variaveis, CabecalhoESistema)
{
    Documento d;
    d.defineVariavel(QStringLiteral("CECOLOR"), QStringLiteral("256"));
    // Variable names compare without case.
    EXPECT_EQ(d.variavel(QStringLiteral("cecolor")).toInt(), 256);
    // VIEWCTR reads as a three-element list without ever having been set.
    EXPECT_EQ(d.variavel(QStringLiteral("VIEWCTR")).toList().size(), 3);
    EXPECT_THROW(d.variavel(QStringLiteral("NAOEXISTE")), Erro);
    // Unknown names throw, and OSMODE refuses a non-numeric value.
    EXPECT_THROW(d.defineVariavel(QStringLiteral("OSMODE"), QStringLiteral("abc")), Erro);
}

TEST(Variaveis, LayerAtualPorQualquerCaminhoSoExistenteENaoCongelado)
{
    Documento d;
    d.adicionaLayer(QStringLiteral("Divisa"));
    d.adicionaLayer(QStringLiteral("Gelo")).congelada = true;
    // CLAYER accepts only an existing layer that is not frozen, under any case of the variable
    // name; both refusals leave the current layer at "0".
    EXPECT_THROW(d.defineVariavel(QStringLiteral("CLAYER"), QStringLiteral("Nenhum")), Erro);
    EXPECT_THROW(d.defineVariavel(QStringLiteral("clayer"), QStringLiteral("Gelo")), Erro);
    EXPECT_EQ(d.layerAtivo, QStringLiteral("0"));
    // The layer is found without case and stored under its table spelling.
    d.defineVariavel(QStringLiteral("CLAYER"), QStringLiteral("divisa"));
    EXPECT_EQ(d.layerAtivo, QStringLiteral("Divisa"));
    EXPECT_EQ(d.variavel(QStringLiteral("CLAYER")).toString(), QStringLiteral("Divisa"));
    // The current layer cannot be frozen, and the refusal leaves it thawed.
    EXPECT_THROW(d.congelaLayer(QStringLiteral("DIVISA"), true), Erro);
    EXPECT_FALSE(d.layer(QStringLiteral("Divisa"))->congelada);
    // Once Gelo is thawed and made current, the former current layer can be frozen.
    d.congelaLayer(QStringLiteral("Gelo"), false);
    d.defineLayerAtivo(QStringLiteral("Gelo"));
    d.congelaLayer(QStringLiteral("Divisa"), true);
    EXPECT_TRUE(d.layer(QStringLiteral("Divisa"))->congelada);
    EXPECT_THROW(d.congelaLayer(QStringLiteral("Nenhum"), true), Erro);
}

TEST(Caixas, TextoMQuebradoNaLarguraFicaMaisAlto)
{
    Documento d;
    Entidade e;
    e.tipo = TipoEntidade::TextoM;
    e.estilo = d.estiloAtivo;
    e.altura = 1;
    e.pontoFixacao = 1;
    e.texto = QStringLiteral("Confrontação com a estrada municipal");
    const MedidaMText solta = MedeMText(d, e);
    // A width of 1/2.5 of the unwrapped text forces wrapping, and the words fall into three lines.
    e.largura = solta.largura / 2.5;
    const MedidaMText quebrada = MedeMText(d, e);
    EXPECT_EQ(solta.linhas, 1);
    EXPECT_EQ(quebrada.linhas, 3);
    // The wrapped measure reports the width that was set.
    EXPECT_DOUBLE_EQ(quebrada.largura, e.largura);
    const Caixa c = CaixaEntidade(d, e);
    EXPECT_NEAR(c.maximo.y - c.minimo.y, quebrada.altura, 1e-9);
    // With altura 1, three lines give 3 plus two gaps of 0.667 between them, about 4.334, and the
    // entity box must have that same height.
    EXPECT_NEAR(quebrada.altura, 3 + 2 * 0.667, 1e-9);
}

TEST(TiposLinha, ArquivosDistribuidos)
{
    // Both files must be found where the program looks for them and list DASHDOT and DASHED,
    // compared in upper case.
    for (const char* nome : {"acadiso.lin", "iso.lin"}) {
        const QString caminho = LocalizaArquivoTiposLinha(QString::fromLatin1(nome));
        ASSERT_FALSE(caminho.isEmpty()) << nome;
        const QList<TipoLinha> tipos = LeArquivoTiposLinha(caminho);
        QStringList nomes;
        for (const TipoLinha& t : tipos)
            nomes << t.nome.toUpper();
        EXPECT_TRUE(nomes.contains("DASHDOT")) << nome;
        EXPECT_TRUE(nomes.contains("DASHED")) << nome;
    }
}
