// Vertex points and their extended data in the CAD program linked in-process.
#include "cad/codigos/codigos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

namespace
{

// Builds a vertex with every field set so that a round trip can compare all of them. The
// description's outer blanks let the tests check that it is stored trimmed. Gnss fields are
// written through edita() and read through -> in Campos.
tPto VerticeCotado(const QString& nome, double este, double norte, double cota = 812.3)
{
    tPto p;
    p.Nome = nome;
    p.Este = este;
    p.Norte = norte;
    p.Cota = cota;
    p.Descricao = QStringLiteral(" Marco de concreto ");
    p.Gnss.edita().ArquivoBruto = QStringLiteral("rel.cst");
    p.NomeOriginal = QStringLiteral("M1");
    p.SigmaEste = QStringLiteral("0.012");
    p.SigmaNorte = QStringLiteral("0.015");
    p.SigmaCota = QStringLiteral("0.030");
    p.Metodo = QStringLiteral("LT1");
    p.Gnss.edita().DataOcupacao = QStringLiteral("12/03/2024");
    p.Gnss.edita().PontoOrigem = QStringLiteral("RBMC");
    p.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
    p.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    p.Gnss.edita().Imagem = QStringLiteral("foto.jpg");
    return p;
}

// Every stored field of the record, for comparisons.
QStringList Campos(const tPto& p)
{
    // Eastings and northings are compared as text to six decimals and the altitude to four, so
    // float noise below that cannot fail a test. SemAtributos is turned into a word so the whole
    // record is one QStringList.
    return {p.Nome, p.Descricao, p.NomeOriginal, QString::number(double(p.Este), 'f', 6),
        QString::number(double(p.Norte), 'f', 6), QString::number(double(p.Cota), 'f', 4), p.SigmaEste, p.SigmaNorte,
        p.SigmaCota, p.Metodo, p.Gnss->ArquivoBruto, p.Gnss->DataOcupacao, p.Gnss->Datum, p.Gnss->MeridianoCentral,
        p.Gnss->PontoOrigem, p.Gnss->Imagem, p.Gnss->Entidade,
        p.Gnss->SemAtributos ? QStringLiteral("sem") : QStringLiteral("com")};
}

// A POINT carrying the first `n` groups of a vertex's data, value `indice` replaced by `troca`.
EntidadeCad PontoComDados(const DocumentoCad& doc, const tPto& p, int n, int indice = -1, const QString& troca = {})
{
    // mid(0, n) keeps the first n groups; an n beyond the list keeps it whole. A replaced index
    // must be below n.
    GruposCad g = XDataVertice(p);
    g.codigos = g.codigos.mid(0, n);
    g.valores = g.valores.mid(0, n);
    if (indice >= 0)
        g.valores[indice] = troca;
    // The application is the vertex's first value, its name, and it is registered before SetXData
    // stores groups under it.
    doc.RegisteredApplications().Add(g.valores[0].toString());
    // The point lies on the plane at z 0, like the points CriaPontoVertice makes, so
    // LePontoVertice finds it at (Este, Norte).
    const EntidadeCad e = doc.ModelSpace().AddPoint({double(p.Este), double(p.Norte), 0});
    e.SetXData(g);
    return e;
}

} // namespace

TEST(PontosVertice, CriaELeDeVoltaOMesmoRegistro)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    tVertExist ocupacao;
    ocupacao.inicia(QStringLiteral("ABC"));
    const tPto v = VerticeCotado(QStringLiteral("ABC-M-0001"), 500000.123456, 7000000.5);
    // Colour 256 is passed and read back below, and the ocupacao table is told the code is now in
    // use.
    const EntidadeCad e = CriaPontoVertice(doc, v, 256, &ocupacao);

    // Stored: the position to 4 decimals, the altitude with 4 decimals, by layer, code used.
    const QVector<double> xyz = e.Coordinates();
    // The easting 500000.123456 is stored rounded to four decimals, 500000.1235, while the
    // northing 7000000.5 needs no rounding.
    EXPECT_EQ(xyz[0], 500000.1235);
    EXPECT_EQ(xyz[1], 7000000.5);
    // The first three values are the name, the altitude as text with four decimals, and the
    // trimmed description.
    EXPECT_EQ(e.GetXData(QString()).valores.mid(0, 3),
        (QVariantList {QStringLiteral("ABC-M-0001"), QStringLiteral("812.3000"), QStringLiteral("Marco de concreto")}));
    EXPECT_EQ(e.Color(), 256);
    EXPECT_TRUE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-M-0001")));

    // Read at the asked position (found in the ±0.001 window), the same record.
    tPto esperado = v;
    esperado.Descricao = v.Descricao.trimmed();
    // A record read back also carries the handle of the entity it came from, so the expected
    // record gets it too.
    esperado.Gnss.edita().Entidade = e.Handle();
    EXPECT_EQ(Campos(LePontoVertice(d.params, 500000.123456, 7000000.5)), Campos(esperado));
    // Exactly there too, and nothing 0.001 away.
    EXPECT_EQ(LePontoVertice(d.params, 500000.1235, 7000000.5).Nome, v.Nome);
    EXPECT_TRUE(LePontoVertice(d.params, 500000.1245, 7000000.5).Nome.isEmpty());
}

TEST(PontosVertice, NomeComEscapeEDadosIncompletosOuDeOutroPrograma)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    // The name's space becomes "$E" and its dot "$P" in the stored first value, and that escaped
    // text is also the application the 14 groups are filed under.
    const EntidadeCad pt = CriaPontoVertice(doc, VerticeCotado(QStringLiteral("PT 1.2"), 10, 10));
    EXPECT_EQ(pt.GetXData(QString()).valores.first().toString(), QStringLiteral("PT$E1$P2"));
    EXPECT_EQ(pt.GetXData(QStringLiteral("PT$E1$P2")).codigos.size(), 14);

    struct Caso {
        const char* nome;
        int grupos;
        int indice;
        const char* troca;
        bool semAtributos;
        const char* campo; // the value expected in SigmaEste / MeridianoCentral
    };
    // The expected outcomes show how reading copes with truncated or foreign data. With 13 groups
    // the meridian is still read, but with 12 it is missing and the record counts as without
    // attributes. A "$ROT" value at index 5 empties SigmaEste, while one at index 13 only empties
    // the image. A non-numeric altitude, or a name and altitude alone, leave SigmaEste and the
    // meridian empty.
    const Caso casos[] = {
        {"COMPLETO", 14, -1, "", false, "0.012|-45"},
        {"TREZE", 13, -1, "", false, "0.012|-45"}, // indexes 0 to 12
        {"DOZE", 12, -1, "", true, "0.012|"}, // indexes 0 to 11
        {"ROT", 14, 5, "$ROT45", true, "|-45"},
        {"ROTDESC", 14, 2, "$ROT7", false, "0.012|-45"}, // the description is taken as it stands
        {"ROTFOTO", 14, 13, "$ROT8", false, "0.012|-45"}, // blanked, but the sigmas are there
        {"SEMSIGMA", 14, 7, "", true, "0.012|-45"},
        {"COTARUIM", 14, 1, "abc", true, "|"},
        {"SOCOTA", 2, -1, "", true, "|"},
    };
    // Each case goes 10 units east of the last, far outside the 0.001 window, so every reading
    // finds only its own point.
    double x = 100;
    for (const Caso& c : casos) {
        x += 10;
        PontoComDados(
            doc, VerticeCotado(QString::fromLatin1(c.nome), x, 10), c.grupos, c.indice, QString::fromLatin1(c.troca));
        const tPto lido = LePontoVertice(d.params, x, 10);
        EXPECT_EQ(lido.Nome, QString::fromLatin1(c.nome));
        EXPECT_EQ(lido.Gnss->SemAtributos, c.semAtributos) << c.nome;
        EXPECT_EQ(lido.SigmaEste + u'|' + lido.Gnss->MeridianoCentral, QString::fromLatin1(c.campo)) << c.nome;
        if (c.indice == 2)
            EXPECT_EQ(lido.Descricao, QString::fromLatin1(c.troca));
        if (c.indice == 13)
            EXPECT_TRUE(lido.Gnss->Imagem.isEmpty());
    }
    // The escaped-name point made first is still read back by its plain name after the other
    // points were added.
    EXPECT_EQ(LePontoVertice(d.params, 10, 10).Nome, QStringLiteral("PT 1.2"));

    // A point without data: found, unnamed, without attributes.
    const EntidadeCad nu = doc.ModelSpace().AddPoint({300, 10, 0});
    const tPto semDados = LePontoVertice(d.params, 300, 10);
    EXPECT_TRUE(semDados.Nome.isEmpty());
    EXPECT_EQ(semDados.Gnss->Entidade, nu.Handle());
    EXPECT_TRUE(semDados.Gnss->SemAtributos);
}

TEST(PontosVertice, JanelaEExatoVencemPeloUltimoESemValorVelho)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    // Seen from (50, 50), LONGE, PERTO and ULTIMO lie 0.0008, 0.0003 and 0.0008 away, inside the
    // window. FORA lies 0.0011 away, outside it, so being created last does not make it win.
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("LONGE"), 50.0008, 50, 1));
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("PERTO"), 50.0003, 50, 2));
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("ULTIMO"), 49.9992, 50, 3));
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("FORA"), 50.0011, 50, 3));
    // Within the window, the last in selection order, not the nearest.
    EXPECT_EQ(LePontoVertice(d.params, 50, 50).Nome, QStringLiteral("ULTIMO"));
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("A"), 70, 70, 4));
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("B"), 70, 70, 5));
    EXPECT_EQ(LePontoVertice(d.params, 70, 70).Nome, QStringLiteral("B"));

    // A second reading on an empty spot keeps nothing of the first.
    const tPto primeiro = LePontoVertice(d.params, 70, 70);
    EXPECT_EQ(double(primeiro.Cota), 5);
    // The reading at 90,90 must give an empty name, zero altitude and empty fields even though the
    // previous call found B, so each call starts from a blank record.
    const tPto vazio = LePontoVertice(d.params, 90, 90);
    EXPECT_TRUE(vazio.Nome.isEmpty());
    EXPECT_EQ(double(vazio.Cota), 0);
    EXPECT_TRUE(vazio.SigmaEste.isEmpty());
    EXPECT_TRUE(vazio.Gnss->Entidade.isEmpty());
}

// The one-call reading gives, point by point, what LePontoVertice gives at its position.
TEST(PontosVertice, LePontosDesenhoIgualALeituraPontoAPonto)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("ABC-M-0001"), 1, 1, 1));
    // PERTO and ABC-M-0001 lie in each other's window, yet each reads back under its own name
    // below. A point exactly at the asked position is therefore taken before the window's last.
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("PERTO"), 1.0004, 1, 2)); // inside the first one's window
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("DUPLO1"), 5, 5, 3));
    CriaPontoVertice(doc, VerticeCotado(QStringLiteral("DUPLO2"), 5, 5, 4)); // same place: the last wins
    PontoComDados(doc, VerticeCotado(QStringLiteral("ROT"), 9, 9), 14, 8, QStringLiteral("$ROT1"));
    doc.ModelSpace().AddPoint({20, 20, 0}); // no data
    doc.ModelSpace().AddPoint({30, 30, 7}); // above the plane: found only by the window
    // The line is not a point, so seven entries come back for eight entities.
    doc.ModelSpace().AddLine({1, 1, 0}, {2, 2, 0});

    ProgressoTeste progresso;
    const tPontos todos = LePontosDesenho(d.ligacao(), &progresso);
    ASSERT_EQ(todos.size(), 7);
    EXPECT_EQ(progresso.eventos,
        (QStringList {QStringLiteral("inicia 0 7 Selecionando 7 pontos..."), QStringLiteral("termina")}));
    EXPECT_EQ(progresso.passos, 7);
    // Reading all points leaves no kSelTodosPontos selection set behind in the drawing.
    EXPECT_EQ(d.ativo().conjunto(kSelTodosPontos), nullptr);
    QStringList nomes;
    for (const tPto& p : todos) {
        EXPECT_EQ(Campos(p), Campos(LePontoVertice(d.params, double(p.Este), double(p.Norte))));
        nomes << p.Nome;
    }
    // DUPLO1 reads as DUPLO2 because the last point at the same place wins. The two points without
    // data come back unnamed.
    EXPECT_EQ(nomes,
        (QStringList {QStringLiteral("ABC-M-0001"), QStringLiteral("PERTO"), QStringLiteral("DUPLO2"),
            QStringLiteral("DUPLO2"), QStringLiteral("ROT"), QString(), QString()}));
}

TEST(PontosVertice, AtualizaTrocaAplicacaoMarcaCodigosEPontoDeOutroPrograma)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    tVertExist ocupacao;
    ocupacao.inicia(QStringLiteral("ABC"));
    const tPto antigo = VerticeCotado(QStringLiteral("ABC-M-0001"), 1, 1);
    CriaPontoVertice(doc, antigo, 256, &ocupacao);
    // The record is read back first so that it carries the entity handle the update uses to find
    // the point.
    tPto novo = LePontoVertice(d.params, 1, 1);
    novo.Nome = QStringLiteral("ABC-M-0002");
    novo.Metodo = QStringLiteral("$ROT9");
    AtualizaPontoVertice(doc, antigo, novo, &ocupacao);

    const EntidadeCad e = doc.HandleToObject(novo.Gnss->Entidade);
    const GruposCad dados = e.GetXData(QString());
    ASSERT_EQ(dados.codigos.size(), 14);
    EXPECT_EQ(dados.valores[0].toString(), QStringLiteral("ABC-M-0002"));
    // After the update with a "$ROT9" method, index 3 holds kOrigemSemAtributos and index 5 is
    // empty, while the other values are rewritten.
    EXPECT_EQ(dados.valores[3].toString(), kOrigemSemAtributos);
    EXPECT_EQ(dados.valores[10].toString(), QStringLiteral("RBMC")); // the origin point stays
    EXPECT_TRUE(dados.valores[5].toString().isEmpty());
    // Renaming frees the old code in ocupacao and marks the new one as used.
    EXPECT_FALSE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-M-0001")));
    EXPECT_TRUE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-M-0002")));

    // Same name again: the code stays used, one record.
    const tPto relido = LePontoVertice(d.params, 1, 1);
    // Updating with an unchanged name keeps the code marked, and the entity still holds one set of
    // 14 groups, not a second.
    AtualizaPontoVertice(doc, relido, relido, &ocupacao);
    EXPECT_TRUE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-M-0002")));
    EXPECT_EQ(e.GetXData(QString()).codigos.size(), 14);
}
