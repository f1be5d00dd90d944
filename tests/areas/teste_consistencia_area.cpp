/*
 * Exercises the geometric consistency checks run when an area polyline is applied. Each Verifica
 * function takes one or two AreaVerificada polygons, a point index that supplies vertex names, and
 * an error list it appends Portuguese messages to. Vertices missing from the index are reported as
 * "Não Identificado", with coordinates to three decimals. The duplicate, outside, overlap and
 * crossing checks return true when they report nothing, while VerificaPontoNaoCadastrado returns
 * true when it reports. The insertion tests run VerificaVerticesEdicao, then
 * VerificaPosicaoEdicao, over an InsercaoArea.
 */
#include "areas/consistencia_area.h"
#include "common/formatacao.h"
#include "common/grade_texto.h"

#include <gtest/gtest.h>

namespace
{

PontosPlanos retangulo(double e0, double n0, double e1, double n1)
{
    // Corners come in the order (e0,n0), (e0,n1), (e1,n1), (e1,n0), which fixes the order and
    // direction of the sides that crossing messages name.
    return {{e0, n0}, {e0, n1}, {e1, n1}, {e1, n0}};
}

// The label carries its article, which messages contract: "a Matrícula 1" is reported as "da
// Matrícula 1" and "o Perímetro Geral" as "do Perímetro Geral".
AreaVerificada area(PontosPlanos p, const char* rotulo = "a Matrícula 1", const char* tipo = "Matrícula")
{
    return AreaVerificada(std::move(p), QString::fromUtf8(rotulo), QString::fromUtf8(tipo));
}

// Writes each point as text with four decimals into the calculation columns, the form in which a
// registered area holds its vertices.
tLinhasPlanilha linhas(const PontosPlanos& p)
{
    tLinhasPlanilha r;
    for (const PontoPlano& q : p) {
        tLinhaPlanilha l;
        l.EsteCalculo = QString::number(q.este, 'f', 4);
        l.NorteCalculo = QString::number(q.norte, 'f', 4);
        r.append(l);
    }
    return r;
}

tArea registrada(const char* tipo, const char* nome, const char* vinculo, const PontosPlanos& p)
{
    tArea a;
    a.Tipo = QString::fromUtf8(tipo);
    a.Nome = QString::fromUtf8(nome);
    a.Vinculo = QString::fromUtf8(vinculo);
    a.Linhas = linhas(p);
    return a;
}

// A vertex found in this index is reported by its name instead of "Não Identificado".
IndicePontos pontosNomeados(const QList<std::pair<PontoPlano, const char*>>& lista)
{
    IndicePontos r;
    for (const auto& [p, nome] : lista) {
        tPto t;
        t.Nome = QString::fromUtf8(nome);
        r.insere(p, t);
    }
    return r;
}

// An empty index, so every vertex in the messages is unnamed.
const IndicePontos semPontos;

} // namespace

// A polyline through the same point twice reports it, also when it is the last vertex.
TEST(GeoConsistenciaArea, VerticeDuplicado)
{
    const IndicePontos pontos = pontosNomeados({{{10, 10}, "ABCM0001"}});
    QStringList erros;
    EXPECT_FALSE(
        VerificaVerticeDuplicado(area({{0, 0}, {10, 10}, {20, 0}, {20, 20}, {10, 10}, {0, 20}}), pontos, erros));
    EXPECT_EQ(erros,
        QStringList({"O vértice \"ABCM0001\" e=10.000 n=10.000; está duplicado na polilinha.",
            "O vértice \"ABCM0001\" e=10.000 n=10.000; está duplicado na polilinha."}));
    erros.clear();
    // (5,5) and (5,5.0005) are 0.5 mm apart and count as duplicates. The second message prints the
    // later vertex's own northing, rounded to three decimals.
    EXPECT_FALSE(VerificaVerticeDuplicado(area({{5, 5}, {0, 0}, {10, 0}, {5, 5.0005}}), semPontos, erros));
    ASSERT_EQ(erros.size(), 2);
    EXPECT_EQ(erros[1], "O vértice \"Não Identificado\" e=5.000 n=5.001; está duplicado na polilinha.");
    erros.clear();
    // In a 2 mm square the vertices are far enough apart that none is a duplicate.
    EXPECT_TRUE(VerificaVerticeDuplicado(area(retangulo(0, 0, 0.002, 0.002)), semPontos, erros));
    EXPECT_TRUE(erros.isEmpty());
}

// On the parent's boundary counts as inside, also on its east-west top side.
TEST(GeoConsistenciaArea, VerticeFora)
{
    const AreaVerificada pai = area(retangulo(0, 0, 100, 100), "o Perímetro Geral", "Perímetro Geral");
    QStringList erros;
    // (0,0) is a corner, (40,100) and (60,100) lie on the top side, and (60,50) is inside, so
    // nothing is outside.
    EXPECT_TRUE(VerificaVerticeFora(pai, area({{0, 0}, {40, 100}, {60, 100}, {60, 50}}), semPontos, erros));
    EXPECT_TRUE(erros.isEmpty());
    const IndicePontos pontos = pontosNomeados({{{100.5, 50}, "ABCP0007"}});
    // (100.5,50) is 0.5 m east of the parent; only it is reported, by its indexed name.
    EXPECT_FALSE(VerificaVerticeFora(pai, area({{50, 50}, {100.5, 50}, {50, 60}}), pontos, erros));
    EXPECT_EQ(erros, QStringList({"O vértice \"ABCP0007\" e=100.500 n=50.000; está fora do Perímetro Geral."}));
}

TEST(GeoConsistenciaArea, AreasSobrepostas)
{
    // VerificaAreasSobrepostas takes the other area first, and its messages name that area,
    // Matrícula 2.
    const AreaVerificada esta = area(retangulo(0, 0, 100, 100), "a área em edição");
    struct Caso {
        const char* nome;
        PontosPlanos outra;
        const char* tipo;
        QStringList erros;
    };
    const QString poligono = QStringLiteral("O polígono desta área sobrepõe o Polígono da Matrícula 2.");
    // Only this area's vertices are tested against the other. In the 50..150 case its corner
    // (100,100) lies inside Matrícula 2 and is reported, while the other's corner (50,50) inside
    // this area is not. Shared sides, shared corners and identical corners give no vertex message,
    // but identical or nested polygons still give the polygon message. When the other area is a
    // Faixa de Servidão, no polygon message is produced.
    const Caso casos[] = {
        {"irmãs que só se tocam por um lado", retangulo(100, 0, 200, 100), "Matrícula", {}},
        {"irmãs que se tocam num canto", retangulo(100, 100, 200, 200), "Matrícula", {}},
        {"irmã afastada", retangulo(300, 0, 400, 100), "Matrícula", {}},
        {"vértice desta dentro da outra", retangulo(50, 50, 150, 150), "Matrícula",
            {"O vértice \"Não Identificado\" e=100.000 n=100.000; sobrepõe a área da Matrícula 2.", poligono}},
        {"a outra dentro desta", retangulo(10, 10, 20, 20), "Matrícula", {poligono}},
        // the crossing check reports it; the incentres of this area lie outside the other
        {"só os lados se cruzam", retangulo(40, -10, 60, 110), "Matrícula", {}},
        {"iguais", retangulo(0, 0, 100, 100), "Matrícula", {poligono}},
        {"faixa de servidão: só os vértices", retangulo(50, 50, 150, 150), "Faixa de Servidão",
            {"O vértice \"Não Identificado\" e=100.000 n=100.000; sobrepõe a área da Matrícula 2."}},
        {"faixa de servidão cruzando", retangulo(40, -10, 60, 110), "Faixa de Servidão", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList erros;
        // The return is true exactly when no message is expected.
        EXPECT_EQ(VerificaAreasSobrepostas(area(c.outra, "a Matrícula 2", c.tipo), esta, semPontos, erros),
            c.erros.isEmpty());
        EXPECT_EQ(erros, c.erros);
    }
}

// Sides that cross, and sides that meet one of the other area at a T-junction, cross it; sides
// that share their ends or run along the other's do not.
TEST(GeoConsistenciaArea, LadosCruzados)
{
    const AreaVerificada a = area(retangulo(0, 0, 100, 100));
    const IndicePontos pontos = pontosNomeados({{{40, -10}, "ABCM0001"}, {{40, 110}, "ABCM0002"}});
    // Builds the expected message for the side from (e1,n1) to (e2,n2), formatting the numbers the
    // way the checks do.
    const auto lado = [](const char* de, double e1, double n1, const char* ate, double e2, double n2) {
        return QStringLiteral(
            "O lado entre os vértices \"%1\" e=%2 n=%3 e \"%4\" e=%5 n=%6; cruza a área da Matrícula 1.")
            .arg(QString::fromUtf8(de), TextoFixo(e1, 3), TextoFixo(n1, 3), QString::fromUtf8(ate), TextoFixo(e2, 3),
                TextoFixo(n2, 3));
    };
    const char* const ni = "Não Identificado";
    // In "atravessando" the sides (40,−10)–(40,110) and (60,110)–(60,−10) cross a, while the two
    // short sides stay outside. In "encostada" the side running along a's east side is not
    // reported, but the sides starting at (100,80) and ending at (100,20) on it are. In "vértice
    // sobre o lado", (50,100) lies on a's top side, so both sides through it are reported.
    const struct {
        const char* nome;
        PontosPlanos b;
        QStringList erros;
    } casos[] = {
        {"atravessando", retangulo(40, -10, 60, 110),
            {lado("ABCM0001", 40, -10, "ABCM0002", 40, 110), lado(ni, 60, 110, ni, 60, -10)}},
        {"encostada num trecho do lado", retangulo(100, 20, 200, 80),
            {lado(ni, 100, 80, ni, 200, 80), lado(ni, 200, 20, ni, 100, 20)}},
        {"vértice sobre o lado", {{50, 100}, {60, 150}, {40, 150}},
            {lado(ni, 50, 100, ni, 60, 150), lado(ni, 40, 150, ni, 50, 100)}},
        {"lado comum com os mesmos vértices", retangulo(100, 0, 200, 100), {}},
        {"dentro sem tocar", retangulo(20, 20, 80, 80), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList erros;
        // The sides reported are those of the second argument, b.
        EXPECT_EQ(VerificaLadosCruzados(a, area(c.b), pontos, erros), c.erros.isEmpty());
        EXPECT_EQ(erros, c.erros);
    }
}

TEST(GeoConsistenciaArea, VerticeComumEPontoNaoCadastrado)
{
    const AreaVerificada perimetro = area(retangulo(0, 0, 100, 100), "o Perímetro Geral");
    // VerificaVerticeComum returns false when the polygons share a vertex. (100,100) is a
    // perimeter corner, and a point 0.5 mm east of it still counts as that corner.
    EXPECT_FALSE(VerificaVerticeComum(perimetro, area({{100, 100}, {50, 60}, {60, 50}})));
    EXPECT_FALSE(VerificaVerticeComum(perimetro, area({{100.0005, 100}, {50, 60}, {60, 50}})));
    // A square inside with no vertex in common returns true.
    EXPECT_TRUE(VerificaVerticeComum(perimetro, area(retangulo(10, 10, 20, 20))));

    const IndicePontos pontos = pontosNomeados({{{0, 30}, "ABCP0003"}});
    QStringList erros;
    // Reports the polygon's vertices that lie on the perimeter's boundary but are not perimeter
    // vertices: (0,30) by its name and (30,0) unnamed. (0,0) is a perimeter corner and (30,30) is
    // inside.
    EXPECT_TRUE(VerificaPontoNaoCadastrado(perimetro, area({{0, 0}, {0, 30}, {30, 30}, {30, 0}}), pontos, erros));
    EXPECT_EQ(erros,
        QStringList({"O ponto ABCP0003 está sobre o Perímetro Geral porém não está cadastrado na Planilha.",
            "O ponto Não Identificado está sobre o Perímetro Geral porém não está cadastrado na Planilha."}));
    erros.clear();
    EXPECT_FALSE(VerificaPontoNaoCadastrado(perimetro, area(retangulo(10, 10, 20, 20)), pontos, erros));
}

TEST(GeoConsistenciaArea, AreaJaCadastrada)
{
    // Grid rows hold row number, type and name. A match needs both type and name, so Posse 12 does
    // not match Matrícula 12.
    GradeTexto g(13, 4);
    g.defineLinha(1, {"1", "Perímetro Geral", "Perímetro Geral"});
    g.defineLinha(2, {"2", "Matrícula", "12"});
    g.defineLinha(3, {"3", "Posse", "12"});
    EXPECT_TRUE(AreaJaCadastrada(g, -1, QStringLiteral("Matrícula"), QStringLiteral("12")));
    // Passing 2, the row holding Matrícula 12, leaves that row out, so an area is not found as a
    // duplicate of itself.
    EXPECT_FALSE(AreaJaCadastrada(g, 2, QStringLiteral("Matrícula"), QStringLiteral("12")));
    EXPECT_FALSE(AreaJaCadastrada(g, -1, QStringLiteral("Matrícula"), QStringLiteral("13")));
}

// The apply's checks on a property of two parcels.
TEST(GeoConsistenciaArea, ChecagensDaInsercao)
{
    // Besides its corners, the outline holds (100,100), (200,50) and (100,0) on straight sides, so
    // parcels ending there meet registered perimeter vertices.
    const PontosPlanos contorno = {{0, 0}, {0, 100}, {100, 100}, {200, 100}, {200, 50}, {200, 0}, {100, 0}};
    const tAreas areas = {registrada("", "", "", contorno), // element 0 is the general perimeter
        registrada("Matrícula", "1", "Perímetro Geral", retangulo(0, 0, 100, 100))};
    struct Caso {
        const char* nome;
        tArea edicao;
        int indice;
        QStringList erros;
    };
    tArea ilhaTocando = registrada("Gleba", "I", "", {{200, 50}, {150, 60}, {150, 40}});
    ilhaTocando.Ilha = QStringLiteral("1");
    tArea ilhaSolta = registrada("Gleba", "I", "Perímetro Geral", retangulo(150, 40, 160, 60));
    ilhaSolta.Ilha = QStringLiteral("1");
    // Reapplying Matrícula 1 at index 1 finds nothing, so the area at the given index is not
    // compared with itself; −1 marks a new area. In "irmã cruzando" both polygons' sides are
    // checked against each other, the sibling's sides being reported against "área em edição", and
    // (90,0) lies on the perimeter's bottom side without being one of its vertices. A loose island
    // finds nothing, while the same rectangle not marked as island gets MensagemDeveSerIlha.
    const Caso casos[] = {
        {"irmã encostada", registrada("Matrícula", "2", "Perímetro Geral", retangulo(100, 0, 200, 100)), -1, {}},
        {"reaplicando a própria área", registrada("Matrícula", "1", "Perímetro Geral", retangulo(0, 0, 100, 100)), 1,
            {}},
        // crossing the sibling's east side, and meeting its south side at two T-junctions
        {"irmã cruzando", registrada("Matrícula", "2", "Perímetro Geral", {{90, 0}, {90, 50}, {200, 50}, {200, 0}}), -1,
            {"O vértice \"Não Identificado\" e=90.000 n=50.000; sobrepõe a área da Matrícula 1.",
                "O lado entre os vértices \"Não Identificado\" e=90.000 n=50.000 e \"Não Identificado\" e=200.000 "
                "n=50.000; cruza a área da Matrícula 1.",
                "O lado entre os vértices \"Não Identificado\" e=200.000 n=0.000 e \"Não Identificado\" e=90.000 "
                "n=0.000; cruza a área da Matrícula 1.",
                "O lado entre os vértices \"Não Identificado\" e=90.000 n=0.000 e \"Não Identificado\" e=90.000 "
                "n=50.000; cruza a área da Matrícula 1.",
                "O lado entre os vértices \"Não Identificado\" e=100.000 n=0.000 e \"Não Identificado\" e=0.000 "
                "n=0.000; cruza a área da área em edição.",
                "O lado entre os vértices \"Não Identificado\" e=100.000 n=100.000 e \"Não Identificado\" e=100.000 "
                "n=0.000; cruza a área da área em edição.",
                "O ponto Não Identificado está sobre o Perímetro Geral porém não está cadastrado na Planilha."}},
        {"ilha que toca o perímetro num vértice", ilhaTocando, -1, {MensagemIlhaConfronta}},
        {"ilha solta", ilhaSolta, -1, {}},
        {"área solta não marcada como ilha",
            registrada("Matrícula", "3", "Perímetro Geral", retangulo(150, 40, 160, 60)), -1, {MensagemDeveSerIlha}},
        {"fora do vínculo", registrada("Matrícula", "2", "Perímetro Geral", retangulo(100, 0, 210, 100)), -1,
            {"O vértice \"Não Identificado\" e=210.000 n=100.000; está fora do Perímetro Geral.",
                "O vértice \"Não Identificado\" e=210.000 n=0.000; está fora do Perímetro Geral."}},
        // a link that names no registered area is taken for the general perimeter
        {"vínculo desconhecido", registrada("Gleba", "A", "Matrícula 9", retangulo(100, 0, 210, 100)), -1,
            {"O vértice \"Não Identificado\" e=210.000 n=100.000; está fora do Perímetro Geral.",
                "O vértice \"Não Identificado\" e=210.000 n=0.000; está fora do Perímetro Geral."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList erros;
        // The vertex checks run before the position checks, which fixes the order in which the
        // messages are compared.
        const InsercaoArea insercao {areas, c.edicao, c.indice, semPontos};
        VerificaVerticesEdicao(insercao, erros);
        VerificaPosicaoEdicao(insercao, erros);
        // Repeated messages are dropped, so each expected finding is listed once, in the order
        // first reported.
        erros.removeDuplicates();
        EXPECT_EQ(erros, c.erros);
    }
}

TEST(GeoConsistenciaArea, MenosDeTresVerticesRecusada)
{
    // The only registered area is an empty one, standing at index 0 as the general perimeter.
    const tAreas areas = {tArea()};
    const tArea dois = registrada("Matrícula", "1", "Perímetro Geral", {{0, 0}, {10, 0}});
    QStringList erros;
    VerificaVerticesEdicao({areas, dois, -1, semPontos}, erros);
    EXPECT_EQ(erros, QStringList({"A área precisa de pelo menos 3 vértices; a polilinha selecionada tem 2."}));
    // Without rows no polyline was read: no finding, the register asks for a polyline.
    erros.clear();
    // Both a general perimeter and a parcel with no rows pass both stages without a message.
    for (const char* tipo : {"Perímetro Geral", "Matrícula"}) {
        const tArea vazia = registrada(tipo, "1", "Perímetro Geral", {});
        VerificaVerticesEdicao({areas, vazia, -1, semPontos}, erros);
        VerificaPosicaoEdicao({areas, vazia, -1, semPontos}, erros);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// A property in UTM coordinates: the general perimeter, two parcels sharing the side M1–M2 whose
// ends lie on the perimeter's sides, and the areas applied over them with what each apply finds.
TEST(GeoConsistenciaArea, ImovelComDuasMatriculas)
{
    // m1 lies on side p1–p2: the slope is 10/250 = 0.04, and 7400300 + 0.04·200 = 7400308. m2 lies
    // on p4–p5: the slope is 30/300 = 0.1, and 7399970 + 0.1·100 = 7399980.
    const PontoPlano p1 {650000, 7400300}, m1 {650200, 7400308}, p2 {650250, 7400310}, p3 {650400, 7400200},
        p4 {650380, 7400000}, m2 {650180, 7399980}, p5 {650080, 7399970}, p6 {649990, 7400050};
    // q1 to q4 form a 40 × 50 rectangle inside Matrícula 2, and only q1 and q2 get names.
    const PontoPlano q1 {650300, 7400100}, q2 {650300, 7400150}, q3 {650340, 7400150}, q4 {650340, 7400100};
    const IndicePontos pontos = pontosNomeados(
        {{p1, "ABC-M-0001"}, {m1, "ABC-M-0002"}, {p2, "ABC-M-0003"}, {p3, "ABC-M-0004"}, {p4, "ABC-M-0005"},
            {m2, "ABC-M-0006"}, {p5, "ABC-M-0007"}, {p6, "ABC-M-0008"}, {q1, "ABC-P-0001"}, {q2, "ABC-P-0002"}});
    const tArea matricula1 = registrada("Matrícula", "1", "Perímetro Geral", {p1, m1, m2, p5, p6});
    const tArea matricula2 = registrada("Matrícula", "2", "Perímetro Geral", {m1, p2, p3, p4, m2});
    const tAreas imovel
        = {registrada("Perímetro Geral", "Perímetro Geral", "Sem Vínculo", {p1, m1, p2, p3, p4, m2, p5, p6}),
            matricula1, matricula2};
    // The same property whose perimeter misses the vertex M2.
    const tAreas semM2 = {registrada("Perímetro Geral", "Perímetro Geral", "Sem Vínculo", {p1, m1, p2, p3, p4, p5, p6}),
        matricula1, matricula2};

    const auto gleba = [](const char* vinculo, const PontosPlanos& p, bool ilha) {
        tArea a = registrada("Gleba", "Sede", vinculo, p);
        a.Ilha = ilha ? QStringLiteral("1") : QString();
        return a;
    };
    // The first argument is the coordinate text after "e=", including "n=", and the second is the
    // vertex name.
    const auto posseDentroDaMatricula2 = [&](const char* de, const char* nome) {
        return QStringLiteral("O vértice \"%1\" e=%2; sobrepõe a área da Matrícula 2.")
            .arg(QString::fromUtf8(nome), QString::fromUtf8(de));
    };
    // Each case borrows its register by reference, and imovel and semM2 outlive the array. The
    // division M1–M2 is near e = 650190 at the gleba's northings (650180 + 20·170/328 ≈ 650190.4
    // at n = 7400150), so both vertices at e = 650250 fall outside Matrícula 1. The posse, linked
    // to the perimeter, lies inside Matrícula 2 without touching any boundary, hence the vertex,
    // polygon and must-be-island messages.
    const struct {
        const char* nome;
        const tAreas& areas;
        tArea edicao;
        int indice;
        QStringList erros;
    } casos[] = {
        {"matrícula reaplicada", imovel, matricula2, 2, {}},
        {"perímetro sem o vértice comum", semM2, matricula2, 2,
            {"O ponto ABC-M-0006 está sobre o Perímetro Geral porém não está cadastrado na Planilha."}},
        {"gleba ilha dentro da matrícula", imovel,
            gleba("Matrícula 1", {{650050, 7400100}, {650050, 7400150}, {650100, 7400150}, {650100, 7400100}}, true),
            -1, {}},
        {"gleba dentro da matrícula sem marca de ilha", imovel,
            gleba("Matrícula 1", {{650050, 7400100}, {650050, 7400150}, {650100, 7400150}, {650100, 7400100}}, false),
            -1, {MensagemDeveSerIlha}},
        {"gleba passando da divisa entre as matrículas", imovel,
            gleba("Matrícula 1", {{650150, 7400100}, {650150, 7400150}, {650250, 7400150}, {650250, 7400100}}, true),
            -1,
            {"O vértice \"Não Identificado\" e=650250.000 n=7400150.000; está fora da Matrícula 1.",
                "O vértice \"Não Identificado\" e=650250.000 n=7400100.000; está fora da Matrícula 1."}},
        {"posse dentro da matrícula 2", imovel, registrada("Posse", "7", "Perímetro Geral", {q1, q2, q3, q4}), -1,
            {posseDentroDaMatricula2("650300.000 n=7400100.000", "ABC-P-0001"),
                posseDentroDaMatricula2("650300.000 n=7400150.000", "ABC-P-0002"),
                posseDentroDaMatricula2("650340.000 n=7400150.000", "Não Identificado"),
                posseDentroDaMatricula2("650340.000 n=7400100.000", "Não Identificado"),
                "O polígono desta área sobrepõe o Polígono da Matrícula 2.", MensagemDeveSerIlha}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList erros;
        // The named index is passed here, so the vertices in it appear by name.
        const InsercaoArea insercao {c.areas, c.edicao, c.indice, pontos};
        VerificaVerticesEdicao(insercao, erros);
        VerificaPosicaoEdicao(insercao, erros);
        erros.removeDuplicates();
        EXPECT_EQ(erros, c.erros);
    }

    // Two vertices of a polyline are one below 1 mm apart.
    for (const auto& [de, duplicado] : {std::pair {0.0009, true}, std::pair {0.0011, false}}) {
        SCOPED_TRACE(de);
        QStringList erros;
        // volta is q1 moved east by 0.9 or 1.1 mm; at 0.9 mm it is printed as 650300.001.
        const PontoPlano volta {q1.este + de, q1.norte};
        // The check returns false when it finds duplicates, hence !duplicado.
        EXPECT_EQ(VerificaVerticeDuplicado(area({q1, q2, q3, volta, q4}), pontos, erros), !duplicado);
        EXPECT_EQ(erros.size(), duplicado ? 2 : 0);
        if (duplicado)
            EXPECT_EQ(erros,
                QStringList({"O vértice \"ABC-P-0001\" e=650300.000 n=7400100.000; está duplicado na polilinha.",
                    "O vértice \"ABC-P-0001\" e=650300.001 n=7400100.000; está duplicado na polilinha."}));
        // The threshold between 0.9 and 1.1 mm also decides whether q1 and volta are a vertex the
        // two polygons share.
        EXPECT_EQ(VerificaVerticeComum(area({q1, q2, q3}), area({volta, {1, 1}, {2, 2}})), !duplicado);
    }
}
