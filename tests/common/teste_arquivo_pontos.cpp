/*
 * Checks the fixed-width point file, where each point is one record of fields at fixed columns
 * ending in CR LF. GravaArquivoPontos writes the file and LeArquivoPontos reads it back. The tests
 * cover what the format cuts, blanks or replaces on the way, and which points or lines it refuses,
 * naming the file and line. They also check that a refused write leaves the previous file
 * untouched, that output matches reference files byte for byte, and that long lists written in
 * blocks come back whole.
 */
#include "common/arquivo_pontos.h"
#include "common/erros.h"
#include "tests/arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// Every field the file holds, to compare points.
QStringList Campos(const tPto& p)
{
    // Numbers are printed with six decimals so points compare as text. The GNSS block is read
    // through -> rather than edita(), so comparing does not copy it.
    return {p.Nome, QString::number(double(p.Este), 'f', 6), QString::number(double(p.Norte), 'f', 6),
        QString::number(double(p.Cota), 'f', 6), p.Descricao, p.SigmaEste, p.SigmaNorte, p.SigmaCota, p.Metodo,
        p.Gnss->DataOcupacao, p.Gnss->PontoOrigem, p.Gnss->Datum, p.Gnss->MeridianoCentral, p.Gnss->CodigoFeicao,
        p.Gnss->ArquivoBruto, p.Gnss->Imagem, p.NomeOriginal};
}

// A point with every field filled, including the GNSS block; each case starts from it and changes
// what it tests.
tPto Marco()
{
    tPto p;
    p.Nome = QStringLiteral("ABC-M-0001");
    p.Este = 612345.6;
    p.Norte = 7456789.1235;
    p.Cota = 812.3;
    p.Descricao = QStringLiteral("Marco de concreto São João");
    p.SigmaEste = QStringLiteral("0.012");
    p.SigmaNorte = QStringLiteral("0.015");
    p.SigmaCota = QStringLiteral("0.030");
    p.Metodo = QStringLiteral("LT1");
    p.Gnss.edita().DataOcupacao = QStringLiteral("12/03/2024");
    p.Gnss.edita().PontoOrigem = QStringLiteral("RBMC-SPJA");
    p.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
    p.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    p.Gnss.edita().CodigoFeicao = QStringLiteral("IL");
    p.Gnss.edita().ArquivoBruto = QStringLiteral("CST - LEICA GEO OFFICE - Arquivo: rel.cst");
    p.Gnss.edita().Imagem = QStringLiteral("foto.jpg");
    p.NomeOriginal = QStringLiteral("M1");
    return p;
}

} // namespace

TEST(ArquivoPontos, GravadoELidoDeVoltaDaOsPontos)
{
    // A 100-character description whose last character differs, so a cut at any other width would
    // show.
    const QString cem = QString(99, u'd') + u'e';
    // muda builds the point that is written. lido, when set, turns a copy of it into what the
    // reader should return; an empty lido means the point comes back unchanged.
    const struct Caso {
        const char* nome;
        std::function<void(tPto&)> muda; // the point written
        std::function<void(tPto&)> lido; // what the file gives back
    } casos[] = {
        {"todos os campos", [](tPto&) {}, [](tPto&) {}},
        {"nome de 15", [](tPto& p) { p.Nome = QStringLiteral("ABCDEFGHIJKLMNO"); }, {}},
        {"nome de 20 fica com 15", [](tPto& p) { p.Nome = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); },
            [](tPto& p) { p.Nome = QStringLiteral("ABCDEFGHIJKLMNO"); }},
        {"descrição de 100", [&](tPto& p) { p.Descricao = cem; }, {}},
        {"descrição de 120 fica com 100", [&](tPto& p) { p.Descricao = cem + QString(20, u'x'); },
            [&](tPto& p) { p.Descricao = cem; }},
        {"asterisco sozinho", [](tPto& p) { p.Descricao = QStringLiteral("*"); }, [](tPto& p) { p.Descricao.clear(); }},
        {"asterisco seguido de texto", [](tPto& p) { p.Descricao = QStringLiteral("  *Marco"); },
            [](tPto& p) { p.Descricao.clear(); }},
        {"asterisco no meio fica", [](tPto& p) { p.Gnss.edita().Imagem = QStringLiteral("a*b.jpg"); }, {}},
        {"asterisco em outro campo", [](tPto& p) { p.SigmaCota = QStringLiteral("*****"); },
            [](tPto& p) { p.SigmaCota.clear(); }},
        {"quebra de linha vira branco", [](tPto& p) { p.Descricao = QStringLiteral("Marco\r\nnovo\tlado"); },
            [](tPto& p) { p.Descricao = QStringLiteral("Marco  novo lado"); }},
        {"fora do Windows-1252", [](tPto& p) { p.Descricao = QStringLiteral("€ Łódź 😀 fim"); },
            [](tPto& p) { p.Descricao = QStringLiteral("€ ?ód? ? fim"); }},
        {"quatro casas arredondadas",
            [](tPto& p) {
                // Four decimals: 7456789.12345 rounds to 7456789.1235, and -0.00004 rounds to zero
                // and reads back as 0.
                p.Norte = 7456789.12345;
                p.Cota = -0.00004;
            },
            [](tPto& p) {
                p.Norte = 7456789.1235;
                p.Cota = 0;
            }},
        {"campos vazios",
            [](tPto& p) {
                // Only a name is set, so every other field is empty and must come back empty.
                p = tPto {};
                p.Nome = QStringLiteral("P");
            },
            {}},
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rel.xyz"));
    tPontos gravados, esperados;
    // Every case becomes one record of a single file, so line i of the output belongs to case i.
    for (const Caso& c : casos) {
        tPto p = Marco();
        c.muda(p);
        gravados << p;
        if (c.lido)
            c.lido(p);
        esperados << p;
    }
    GravaArquivoPontos(arquivo, gravados);
    const QByteArray bytes = BytesSeExistir(arquivo);
    const QList<QByteArray> linhas = bytes.split('\n');
    // The file ends with a line break, so splitting on LF leaves one empty piece after the last
    // record.
    ASSERT_EQ(linhas.size(), std::size(casos) + 1);
    EXPECT_TRUE(linhas.last().isEmpty());
    // Each record is 492 characters plus the CR left over by the split on LF, 494 bytes in the
    // file counting CR LF.
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), 492 + 1) << casos[i].nome; // and CR
    // The first line shows the layout: the name padded to 15, a C, then each coordinate in its own
    // padded field with four decimals, and the description.
    EXPECT_TRUE(
        bytes.startsWith("ABC-M-0001     C612345.6000      7456789.1235   812.3000      Marco de concreto S\xe3o"));
    // The original name takes the last 15 characters from offset 477, just before the CR.
    EXPECT_EQ(linhas[0].mid(477, 16), QByteArray("M1             \r"));

    const tPontos lidos = LeArquivoPontos(arquivo);
    ASSERT_EQ(lidos.size(), esperados.size());
    for (qsizetype i = 0; i < lidos.size(); ++i)
        EXPECT_EQ(Campos(lidos[i]), Campos(esperados[i])) << casos[i].nome;
}

TEST(ArquivoPontos, LinhasDoOstrimSemONomeOriginalEArquivoVazio)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rel.xyz"));
    // Without the original name the record stops at 477 characters, so one point takes 477 bytes
    // plus CR LF.
    GravaArquivoPontos(arquivo, {Marco()}, CamposPontos::SemNomeOriginal);
    EXPECT_EQ(BytesSeExistir(arquivo).size(), 477 + 2);
    tPto esperado = Marco();
    esperado.NomeOriginal.clear();
    const tPontos lidos = LeArquivoPontos(arquivo);
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_EQ(Campos(lidos[0]), Campos(esperado));

    // An empty list writes an empty file, and reading that file gives no points.
    GravaArquivoPontos(arquivo, {});
    EXPECT_TRUE(BytesSeExistir(arquivo).isEmpty());
    EXPECT_TRUE(LeArquivoPontos(arquivo).isEmpty());
}

TEST(ArquivoPontos, PontoQueNaoCabeNoArquivoERecusadoSemTocarOAnterior)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rel.xyz"));
    // A good file is written first so that each refused write can be checked against it byte for
    // byte.
    GravaArquivoPontos(arquivo, {Marco()});
    const QByteArray antes = BytesSeExistir(arquivo);
    // Each case breaks one field of the second point, and trecho is the part expected in the
    // error's problem text. A name that starts with an asterisk is reported the same way as a
    // blank one.
    const struct {
        const char* nome;
        std::function<void(tPto&)> muda;
        const char* trecho;
    } casos[] = {
        {"sem nome", [](tPto& p) { p.Nome = QStringLiteral("  "); }, "Nome em branco"},
        {"nome com asterisco", [](tPto& p) { p.Nome = QStringLiteral("*P1"); }, "Nome em branco"},
        {"este largo demais", [](tPto& p) { p.Este = 12345678901234.0; }, "Coordenada Este"},
        {"norte não finito", [](tPto& p) { p.Norte = std::numeric_limits<double>::quiet_NaN(); }, "Coordenada Norte"},
        {"altitude larga demais", [](tPto& p) { p.Cota = -123456789.5; }, "Altitude"},
    };
    for (const auto& c : casos) {
        tPto ruim = Marco();
        c.muda(ruim);
        try {
            GravaArquivoPontos(arquivo, {Marco(), ruim});
            ADD_FAILURE() << c.nome;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), arquivo) << c.nome;
            EXPECT_EQ(e.linha(), 2) << c.nome;
            EXPECT_TRUE(e.problema().contains(QString::fromUtf8(c.trecho))) << e.mensagem().toStdString();
        }
        // Whichever field failed, the earlier file must still hold the same bytes.
        EXPECT_EQ(BytesSeExistir(arquivo), antes) << c.nome;
    }
}

TEST(ArquivoPontos, LinhaMalFormadaERecusadaComArquivoELinha)
{
    // A valid record placed before and after each bad one.
    const QByteArray boa = "P1             C612345.6000      7456789.1235   812.3000      Marco\r\n";
    // Each bad line breaks one field. The shifted row puts everything one column late and expects
    // the column 16 message, and the long row runs past 492 characters.
    const struct {
        const char* nome;
        QByteArray linha;
        const char* trecho;
    } casos[] = {
        {"este não numérico", "P2             C61234x.6         7456789        1", "Coordenada Este inválida"},
        {"norte em branco", "P2             C612345.6000                     1", "Coordenada Norte em branco"},
        {"altitude não numérica", "P2             C612345.6000      7456789.1235   1,5", "Altitude inválida"},
        {"sem nome", "               C612345.6000      7456789.1235   812.3000", "Nome em branco"},
        {"colunas deslocadas", "P2              C612345.6000      7456789.1235   812.3000", "coluna 16"},
        {"linha longa demais", "P2             C612345.6000      7456789.1235" + QByteArray(460, ' ') + "x",
            "no máximo 492"},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        const QString arquivo = dir.filePath(QString::fromUtf8(c.nome) + QStringLiteral(".xyz"));
        GravaBytesArquivo(arquivo, boa + "\r\n" + c.linha + "\r\n" + boa); // a blank line still counts
        try {
            LeArquivoPontos(arquivo);
            ADD_FAILURE() << c.nome;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), arquivo) << c.nome;
            EXPECT_EQ(e.linha(), 3) << c.nome;
            EXPECT_TRUE(e.problema().contains(QString::fromUtf8(c.trecho))) << e.mensagem().toStdString();
        }
    }
    // A file that does not exist is also reported as ErroArquivo.
    EXPECT_THROW(LeArquivoPontos(dir.filePath(QStringLiteral("nao_existe.xyz"))), ErroArquivo);
}

TEST(ArquivoPontos, GravacaoIgualAoArquivoDeReferencia)
{
    // blanks, controls, '*', characters outside the code page, C1 characters, cut texts and rounding
    tPto bordas = Marco();
    // Edge values for each field: leading and trailing blanks of several kinds, control
    // characters, asterisks, characters outside the code page and texts longer than their fields.
    // Their handling is pinned only by the reference files below.
    bordas.Nome = QStringLiteral("\u00a0 P\u00e7-2\t");
    // -0.00005 and 9999999.99995 sit exactly on the rounding boundary of the fourth decimal.
    bordas.Este = -0.00005;
    bordas.Norte = 9999999.99995;
    bordas.Cota = -12345.67891;
    bordas.Descricao = QStringLiteral("\u00a0\u0081\u2026 \u0152uvre\u00a0") + QString(120, u'z');
    bordas.SigmaEste = QStringLiteral("\r\n*x");
    bordas.SigmaNorte = QStringLiteral(" \u00a0 ");
    bordas.SigmaCota = QStringLiteral("\U0001F600\u0141");
    bordas.Metodo = QStringLiteral("ABCDEFG");
    bordas.Gnss.edita().Datum = QStringLiteral("\x7f\x1f"
                                               "SAD 69\u00a0\u00a0");
    bordas.Gnss.edita().Imagem.clear();
    bordas.NomeOriginal = QStringLiteral("M-\u00ff\u20ac");
    tPto vazio;
    vazio.Nome = QStringLiteral("1");
    // A twelve-digit Este and a tiny negative Norte, with every other field empty.
    vazio.Este = 999999999999.0;
    vazio.Norte = -1e-9;
    QTemporaryDir dir;
    const QString todos = dir.filePath(QStringLiteral("todos.xyz"));
    const QString ostrim = dir.filePath(QStringLiteral("ostrim.xyz"));
    GravaArquivoPontos(todos, {Marco(), bordas, vazio});
    // The second file uses the shorter records without the original name and puts the points in
    // the other order.
    GravaArquivoPontos(ostrim, {bordas, Marco()}, CamposPontos::SemNomeOriginal);
    const QString fixtures = QStringLiteral(KELDARA_FIXTURES "/common/");
    // Each output must match its stored reference byte for byte.
    EXPECT_EQ(BytesArquivo(todos), BytesArquivo(fixtures + QStringLiteral("pontos_gravados.xyz")));
    EXPECT_EQ(BytesArquivo(ostrim), BytesArquivo(fixtures + QStringLiteral("pontos_gravados_ostrim.xyz")));
}

// The writer builds the file a block of lines at a time: many points come back whole and in
// order, and a point refused after the first block has gone out still leaves the old file as it
// was, with no temporary file beside it.
TEST(ArquivoPontos, MuitosPontosEmBlocos)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rel.xyz"));
    tPontos pontos;
    // 10,000 points, with the checked indices placed on either side of 4096 and 8192.
    for (int i = 0; i < 10000; ++i) {
        tPto p = Marco();
        p.Nome = QStringLiteral("P%1").arg(i);
        p.Este += i;
        pontos.append(p);
    }
    GravaArquivoPontos(arquivo, pontos);
    const tPontos lidos = LeArquivoPontos(arquivo);
    ASSERT_EQ(lidos.size(), pontos.size());
    for (const int i : {0, 4095, 4096, 8191, 8192, 9999})
        EXPECT_EQ(Campos(lidos[i]), Campos(pontos[i])) << i;
    // Each record is 492 characters plus CR LF, so 494 bytes per point.
    EXPECT_EQ(BytesSeExistir(arquivo).size(), qsizetype(pontos.size()) * 494);

    const QByteArray antes = BytesSeExistir(arquivo);
    pontos[9000].Nome.clear();
    try {
        GravaArquivoPontos(arquivo, pontos);
        ADD_FAILURE() << "ponto sem nome gravado";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.linha(), 9001);
    }
    EXPECT_EQ(BytesSeExistir(arquivo), antes);
    // Only the original file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("rel.xyz")});
}
