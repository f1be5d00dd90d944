// The GNSS Solutions overview report: control points of four lines, vectors of three, the datum
// and central meridian of the system, and the faults that stop the import.
#include "common/cp1252.h"
#include "import/leitor_gnss_solutions.h"
#include "import/metodos_levantamento.h"
#include "import/rtf_linhas.h"
#include "tests/import/assistente_como_modelo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A line with each text at its 1-based column.
QString Colunas(std::initializer_list<std::pair<int, const char*>> partes)
{
    // Each pass pads or cuts the line built so far to exactly coluna - 1 characters, then appends
    // the text, so the text starts at that 1-based column. For {{1, "BASE01"}, {29, "Este"}}, the
    // first pass pads the empty line to 0 characters and gives "BASE01", and the second pads it to
    // 28, so "Este" begins at column 29. Since truncation is on, an earlier text longer than the
    // gap is cut.
    QString l;
    for (const auto& [coluna, texto] : partes)
        l = l.leftJustified(coluna - 1, u' ', true) + QString::fromUtf8(texto);
    return l;
}

// A report that reads with no fault in its default state. Each test overrides one field to vary a
// single part, and the two flags drop the signature line or the projection line.
struct Relatorio {
    const char* sistema = "Sistema de Referência Espacial: SIRGAS 2000 / UTM zone 23S";
    const char* meridiano = "central_meridian\t45.0000";
    const char* metodo = "Estático (Estático)";
    const char* este = "612400.100";
    const char* vetor = "BASE01 - M-0001";
    const char* solucao = "Fixed";
    bool assinatura = true;
    bool projecao = true;

    // Lines come in this order: signature, system, projection type, meridian, the control-point
    // heading, four lines for each control point, then the files heading, the vectors heading and
    // the three lines of the one vector.
    QStringList linhas() const
    {
        QStringList r;
        // Without this line the report is refused as not being a GNSS Solutions report, in the
        // program's own words.
        if (assinatura)
            r << QStringLiteral("GNSS Solutions, Copyright (C) 1998-2011");
        r << QString::fromUtf8(sistema);
        // Without this line the report is refused for having no valid projection.
        if (projecao)
            r << QStringLiteral("Tipo:\tProjectado");
        r << QString::fromUtf8(meridiano) << QStringLiteral("Pontos de Controlo");
        // Both ends of the default vector are control points, so both split points of "BASE01 -
        // M-0001" name a known point.
        for (const char* nome : {"BASE01", "M-0001"}) {
            r << Colunas({{1, nome}, {29, "Este"}, {40, este}, {55, "0.010"}, {67, metodo}})
              << Colunas({{29, "Norte"}, {40, "7456800.200"}, {55, "0.011"}})
              << Colunas({{29, "Elv."}, {40, "815.250"}, {55, "0.020"}})
              << Colunas({{24, "Descrição:"}, {35, "Marco"}});
        }
        // Vector layout: name at column 1, baseline length at 26, X/Y/Z in column 50, satellites
        // at 75 and solution at 87. The second line holds the occupation date and the third the
        // tracking time after "Duração:".
        r << QStringLiteral("Ficheiros") << QStringLiteral("Vectores processados")
          << Colunas({{1, vetor}, {26, "1250.456"}, {50, "X"}, {75, "9"}, {87, solucao}})
          << Colunas({{2, "14/07/08 10:22:05"}, {50, "Y"}}) << Colunas({{2, "Duração:"}, {12, "00:40:00"}, {50, "Z"}});
        return r;
    }
};

// The lines are given to the reader directly, and this path is the name the fault messages must
// quote.
const QString Arquivo = QStringLiteral("/levantamento/visao.rtf");

// Reads the report's lines with datum SIRGAS2000, expects no fault, and returns the point of that
// name. If the name is absent, it records a failure and returns a default-built point.
tPto Ponto(const Relatorio& r, const QString& nome)
{
    const LeituraPontos l = LeLinhasGnssSolutions(r.linhas(), Arquivo, QStringLiteral("SIRGAS2000"));
    // value(0) gives an empty error rather than reading past the end when the list is empty.
    EXPECT_TRUE(l.erros.isEmpty()) << l.erros.value(0).mensagem().toStdString();
    for (const tPto& p : l.pontos)
        if (p.Nome == nome)
            return p;
    ADD_FAILURE() << "sem o ponto " << nome.toStdString();
    return {};
}

} // namespace

TEST(LeitorGnssSolutions, RelatorioRtfDoArquivo)
{
    // A real report file, read from disk through the RTF path rather than built line by line.
    const LeituraPontos l = LeGnssSolutions(
        QStringLiteral(KELDARA_FIXTURES "/importacao/gnss_solutions_visao_geral.rtf"), QStringLiteral("SIRGAS2000"));
    ASSERT_TRUE(l.erros.isEmpty()) << l.erros.value(0).mensagem().toStdString();
    ASSERT_EQ(l.pontos.size(), 3); // the vector to X-0009, not a control point, is left out
    const tPto& base = l.pontos[0];
    EXPECT_EQ(base.Nome, "BASE01");
    EXPECT_DOUBLE_EQ(double(base.Este), 612345.678);
    EXPECT_DOUBLE_EQ(double(base.Norte), 7456789.123);
    EXPECT_DOUBLE_EQ(double(base.Cota), 812.345);
    EXPECT_EQ(base.SigmaEste, "0.002");
    EXPECT_EQ(base.SigmaNorte, "0.003");
    EXPECT_EQ(base.SigmaCota, "0.005");
    EXPECT_EQ(base.Descricao, "Marco de concreto da base");
    // The base is no vector's end, so it has no origin point.
    EXPECT_EQ(base.Gnss->PontoOrigem, "");
    const tPto& m = l.pontos[1];
    EXPECT_EQ(m.Nome, "M-0001");
    EXPECT_EQ(m.NomeOriginal, "M-0001");
    EXPECT_EQ(m.Gnss->MetodoGps, "Estático");
    EXPECT_EQ(m.Gnss->Datum, "SIRGAS2000");
    // The reader stores the meridian negated, in whole degrees; the cases in CamposDoRelatorio
    // show the sign and the fraction dropped.
    EXPECT_EQ(m.Gnss->MeridianoCentral, "-45");
    EXPECT_EQ(m.Gnss->PontoOrigem, "BASE01");
    EXPECT_EQ(m.Gnss->LinhaBase, "1250.456");
    EXPECT_EQ(m.Gnss->Satelites, "9");
    EXPECT_EQ(m.Gnss->TipoSolucao, "Fixed");
    // The occupation date swaps its first and third fields: 14/07/08 becomes 08/07/14.
    EXPECT_EQ(m.Gnss->DataOcupacao, "08/07/14 10:22:05");
    EXPECT_EQ(m.Gnss->TempoRastreio, "00:40:00");
    const tPto& p = l.pontos[2];
    EXPECT_EQ(p.Gnss->MetodoGps, "STOP&GO");
    EXPECT_EQ(p.Gnss->TipoSolucao, ""); // "o"
    EXPECT_EQ(p.Gnss->LinhaBase, "310.020");
    EXPECT_EQ(p.Gnss->TempoRastreio, "00:03:10");
}

TEST(LeitorGnssSolutions, BaseEPontoDoVetor)
{
    struct Caso {
        const char* vetor;
        const char* base;
        const char* ponto;
    };
    // split at the first hyphen; at " - " when that names no control point, so a hyphenated base
    // keeps its name; a name without a hyphen is both ends
    for (const Caso& c : {Caso {"BASE01 - M-0001", "BASE01", "M-0001"}, Caso {"BASE01-M-0001", "BASE01", "M-0001"},
             Caso {"B-01 - M-0001", "B-01", "M-0001"}, Caso {"BASE01", "BASE01", "BASE01"},
             Caso {"M-0001", "", "M-0001"}}) {
        // The default report has BASE01 and M-0001 as control points, so only the vector's name
        // changes from case to case.
        Relatorio r;
        r.vetor = c.vetor;
        // The point looked up is the vector's expected end, and its origin must be the expected
        // base. For "BASE01" both ends are the same point.
        EXPECT_EQ(Ponto(r, QString::fromUtf8(c.ponto)).Gnss->PontoOrigem, QString::fromUtf8(c.base)) << c.vetor;
    }
}

TEST(LeitorGnssSolutions, CamposDoRelatorio)
{
    struct Caso {
        Relatorio r;
        const char* datum;
        const char* meridiano;
        const char* metodo;
        const char* solucao;
    };
    Relatorio semSirgas;
    semSirgas.sistema = "Sistema de Referência Espacial: SAD 69 / UTM zone 23S";
    Relatorio negativo;
    negativo.meridiano = "central_meridian\t-45.000000";
    Relatorio outro;
    outro.meridiano = "central_meridian\t51";
    Relatorio fracao; // the degrees only
    fracao.meridiano = "central_meridian\t45.5\tgraus";
    Relatorio virgula;
    virgula.meridiano = "central_meridian\t45,0000";
    Relatorio semParenteses;
    semParenteses.metodo = "Cinemático";
    Relatorio aberto;
    aberto.metodo = "Estático (rápido";
    Relatorio nenhuma;
    nenhuma.solucao = "o";
    // Expected: the datum given to the reader is kept only while the system line names SIRGAS
    // 2000, and is empty for SAD 69. The meridian is "-45" whether the report says 45.0000,
    // -45.000000, 45.5 or 45,0000, and "-51" for 51. The method is the text in closed parentheses,
    // or the whole text otherwise. A solution of "o" gives an empty type.
    for (const Caso& c :
        {Caso {{}, "SIRGAS2000", "-45", "Estático", "Fixed"}, Caso {semSirgas, "", "-45", "Estático", "Fixed"},
            Caso {negativo, "SIRGAS2000", "-45", "Estático", "Fixed"},
            Caso {outro, "SIRGAS2000", "-51", "Estático", "Fixed"},
            Caso {fracao, "SIRGAS2000", "-45", "Estático", "Fixed"},
            Caso {virgula, "SIRGAS2000", "-45", "Estático", "Fixed"},
            Caso {semParenteses, "SIRGAS2000", "-45", "Cinemático", "Fixed"},
            Caso {aberto, "SIRGAS2000", "-45", "Estático (rápido", "Fixed"},
            Caso {nenhuma, "SIRGAS2000", "-45", "Estático", ""}}) {
        const tPto p = Ponto(c.r, QStringLiteral("M-0001"));
        EXPECT_EQ(p.Gnss->Datum, QString::fromUtf8(c.datum)) << c.r.sistema;
        EXPECT_EQ(p.Gnss->MeridianoCentral, QString::fromUtf8(c.meridiano)) << c.r.meridiano;
        EXPECT_EQ(p.Gnss->MetodoGps, QString::fromUtf8(c.metodo)) << c.r.metodo;
        EXPECT_EQ(p.Gnss->TipoSolucao, QString::fromUtf8(c.solucao)) << c.r.solucao;
    }
}

TEST(LeitorGnssSolutions, FalhasSaoUmaMensagemSemPontos)
{
    struct Caso {
        Relatorio r;
        const char* trecho;
    };
    Relatorio semAssinatura;
    semAssinatura.assinatura = false;
    Relatorio semProjecao;
    semProjecao.projecao = false;
    Relatorio esteRuim;
    esteRuim.este = "612x00.100";
    Relatorio meridianoRuim;
    meridianoRuim.meridiano = "central_meridian\tW";
    Relatorio esteVirgula; // '.' is the decimal separator
    esteVirgula.este = "612400,100";
    // a report that is not one, or has no projection: the program's own words, nothing else
    for (const Caso& c :
        {Caso {semAssinatura, "Este arquivo não é um arquivo GNSS Solutions válido. Importação de pontos Abortada!!!"},
            Caso {semProjecao, "Não existe uma projeção válida neste arquivo. Importação de pontos Abortada!!!"}}) {
        // Both faults yield no points and one message equal to the expected text, with nothing
        // added.
        const LeituraPontos l = LeLinhasGnssSolutions(c.r.linhas(), Arquivo, QStringLiteral("SIRGAS2000"));
        EXPECT_TRUE(l.pontos.isEmpty());
        EXPECT_EQ(ErroImportacao(l.erros).mensagem(), QString::fromUtf8(c.trecho));
    }
    for (const Caso& c : {Caso {esteRuim, "linha 6, campo Coordenada Este (\"612x00.100\"): não é um número."},
             Caso {esteVirgula, "linha 6, campo Coordenada Este (\"612400,100\"): não é um número."},
             Caso {meridianoRuim, "linha 4, campo Meridiano Central (\"W\")"}}) {
        const LeituraPontos l = LeLinhasGnssSolutions(c.r.linhas(), Arquivo, QStringLiteral("SIRGAS2000"));
        ASSERT_FALSE(l.erros.isEmpty()) << c.trecho;
        const QString m = ErroImportacao(l.erros).mensagem();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.trecho))) << m.toStdString();
        // Each field fault names the report file given to the reader.
        EXPECT_TRUE(m.contains(u"visao.rtf")) << m.toStdString();
    }
}

// Through the import: a fault of the conversion comes under the line that names the report; a
// report that is not one is refused in its own words.
TEST(ConverteGnssSolutionsRtf, MensagensDaImportacao)
{
    // Accepts any points, so a failure can only come from reading or converting.
    struct Confirma : AssistenteImportacao {
        bool ConfirmaPontos(tPontos&, const QString&, const QString&, const OpcoesAssistente&) override { return true; }
    } confirma;
    QTemporaryDir pasta;
    // Writes the lines as RTF declared in code page 1252. Each character of a line and its closing
    // newline maps to a paragraph break, a tab, itself if ASCII, or a hex escape: 'é' (0xE9)
    // becomes \'e9.
    const auto grava = [&](const char* nome, const QStringList& linhas) {
        // each line a paragraph; tabs as RTF tabs
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\n";
        for (const QString& l : linhas)
            for (const QChar ch : l + u'\n')
                rtf += ch == u'\n'       ? QByteArray("\\par\n")
                    : ch == u'\t'        ? QByteArray("\\tab ")
                    : ch.unicode() < 128 ? QByteArray(1, char(ch.unicode()))
                                         : "\\'" + QByteArray::number(ch.unicode(), 16);
        const QString caminho = pasta.filePath(QString::fromUtf8(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf + "}");
        return caminho;
    };
    Relatorio esteRuim;
    esteRuim.este = "612x00.100";
    Relatorio semAssinatura;
    semAssinatura.assinatura = false;
    const QString ruim = grava("ruim.rtf", esteRuim.linhas());
    const QString outro = grava("outro.rtf", semAssinatura.linhas());
    // An RTF holding no lines at all.
    const QString vazio = grava("vazio.rtf", {});
    const struct {
        QString arquivo;
        QString inicio;
        QString trecho;
    } casos[] = {
        {ruim,
            QStringLiteral("Erro na importação do arquivo %1. Importação de pontos abortada!!!\n")
                .arg(QDir::toNativeSeparators(ruim)),
            QStringLiteral("campo Coordenada Este (\"612x00.100\"): não é um número.")},
        {outro, QStringLiteral("Este arquivo não é um arquivo GNSS Solutions válido. Importação de pontos Abortada!!!"),
            QString()},
        {vazio, QStringLiteral("Erro ao importar arquivo. Importação de pontos abortada!!!"), QString()},
    };
    // Every case must throw. With no fragment the whole message is compared; otherwise it must
    // start with the file line and contain the field fault.
    for (const auto& c : casos) {
        try {
            ConverteGnssSolutionsRtf(c.arquivo, QStringLiteral("SIRGAS2000"), confirma, {});
            ADD_FAILURE() << "importou " << c.arquivo.toStdString();
        } catch (const Erro& e) {
            if (c.trecho.isEmpty()) {
                EXPECT_EQ(e.mensagem(), c.inicio);
            } else {
                EXPECT_TRUE(e.mensagem().startsWith(c.inicio)) << e.mensagem().toStdString();
                EXPECT_TRUE(e.mensagem().contains(c.trecho)) << e.mensagem().toStdString();
            }
        }
    }
    // The failed conversion leaves no point file beside the report. Its name would be the
    // report's, with .xyz in place of .rtf.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("ruim.xyz"))));
}

TEST(LeitorGnssSolutions, ArquivoQueNaoEhRtfNemRelatorio)
{
    QTemporaryDir pasta;
    const QString vazio = pasta.filePath(QStringLiteral("vazio.rtf"));
    QFile f(vazio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 }");
    f.close();
    // Both an RTF with no text and a path that does not exist give exactly one error and no
    // points, even with an empty datum.
    for (const QString& a : {vazio, pasta.filePath(QStringLiteral("nao_existe.rtf"))}) {
        const LeituraPontos l = LeGnssSolutions(a, QString());
        ASSERT_EQ(l.erros.size(), 1);
        EXPECT_TRUE(l.pontos.isEmpty());
    }
}

TEST(LeitorGnssSolutions, TextoEntreParentesesEReordenaData)
{
    // Only a closed pair yields its inside. In "a)b(c" the ')' comes before the '(', so the text
    // is returned whole.
    EXPECT_EQ(TextoEntreParenteses(QStringLiteral("Estático (Estático)")), "Estático");
    EXPECT_EQ(TextoEntreParenteses(QStringLiteral("Estático")), "Estático");
    EXPECT_EQ(TextoEntreParenteses(QStringLiteral("a)b(c")), "a)b(c");
    EXPECT_EQ(ReordenaData(QStringLiteral("14/07/08 10:22")), "08/07/14 10:22");
    // Fields are taken by position, not by slash. The short "14/07" has no third field, so its
    // parts shift to "/0714".
    EXPECT_EQ(ReordenaData(QStringLiteral("14/07")), "/0714");
    EXPECT_EQ(ReordenaData(QString()), "");
}

namespace
{

// Returns an empty array when the file cannot be opened, which the check on the expected file
// relies on to catch a missing fixture.
QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A report as the program saves it (system data in a table, accents escaped, a point given twice,
// vectors to a point twice and to no point) gives the point file laid out by hand; the same report
// saved as plain text, which the rich-text control loads as it is, gives the same file.
TEST(ConverteGnssSolutionsRtf, RelatorioComTabelasDaOArquivoDePontosEsperado)
{
    const QString fixture = QStringLiteral(KELDARA_FIXTURES "/importacao/gnss_solutions_tabelas.rtf");
    const QByteArray esperado = Conteudo(QStringLiteral(KELDARA_FIXTURES "/importacao/gnss_solutions_tabelas.xyz"));
    ASSERT_FALSE(esperado.isEmpty());
    QByteArray texto;
    // The plain-text form: each line from the RTF is encoded to CP1252 and ended with CR LF.
    for (const QString& l : RtfParaLinhas(Conteudo(fixture)))
        texto += ParaCp1252(l) + "\r\n";
    // Each form is written under the same name in its own folder, so the point file lands beside
    // it with the same expected name.
    for (const QByteArray& conteudo : {Conteudo(fixture), texto}) {
        QTemporaryDir pasta;
        const QString rtf = pasta.filePath(QStringLiteral("gnss_solutions_tabelas.rtf"));
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        AssistenteComoOModelo assistente;
        try {
            const QString xyz = ConverteGnssSolutionsRtf(rtf, QStringLiteral("SIRGAS2000"), assistente, {});
            EXPECT_EQ(xyz, pasta.filePath(QStringLiteral("gnss_solutions_tabelas.xyz")));
            // Byte-for-byte comparison. The first 20 bytes tell which of the two forms failed.
            EXPECT_EQ(Conteudo(xyz), esperado) << conteudo.left(20).toStdString();
        } catch (const Erro& e) {
            ADD_FAILURE() << e.mensagem().toStdString();
        }
    }
}
