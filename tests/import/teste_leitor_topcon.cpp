// The Topcon Tools dump: both editions, any code page, through the wizard into the drawing.
#include "cad/desenho_projeto.h"
#include "common/cp1252.h"
#include "common/ponto_vertice.h"
#include "import/comando_importacao.h"
#include "import/leitor_topcon.h"
#include "import/relatorio_xml.h"
#include "import/ui/frm_importar_pontos.h"
#include "tests/cad/cad_falso.h"
#include "tests/import/relatorios_xml_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Folder of the import fixtures; file names are appended to it directly.
const QString FixturesTopcon = QStringLiteral(KELDARA_FIXTURES "/importacao/");

// Returns the whole file, or an empty array when it cannot be opened, so an emptiness check
// catches a fixture that is absent.
QByteArray Bytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites the file of that name in the folder and returns its path. `f` is closed by its
// destructor on return, before the caller reads the file.
QString Grava(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes)
{
    QFile f(pasta.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// A small dump: the points table's rows, one cell a line, under a datum.
QByteArray Dump(const QString& linhas, const QString& tab = QStringLiteral("Points"))
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Dump>\n<Property Name=\"Datum\">SAD 69</Property>\n"
                          "<Tab Name=\"%1\">\n%2</Tab>\n<Tab Name=\"Layers\"/>\n</Dump>\n")
        .arg(tab, linhas)
        .toUtf8();
}

QString Linha(const QString& nome, const QString& norte, const QString& este)
{
    return QStringLiteral(
        "<Line>\n<Cell Name=\"Name\">%1</Cell>\n<Cell Name=\"Grid Northing (m)\">%2</Cell>\n"
        "<Cell Name=\"Grid Easting (m)\">%3</Cell>\n<Cell Name=\"Ell.Height (m)\">700</Cell>\n</Line>\n")
        .arg(nome, norte, este);
}

// Ignores every CAD connection notice.
struct SemAvisosTopcon : AvisosConexaoCad {
    void CadNaoEncontrado() override { }
    void CadOcupado() override { }
    void CadConectado(const tAcadParams&) override { }
};

// Confirms every list as it comes.
struct Confirma : AssistenteImportacao {
    bool ConfirmaPontos(tPontos&, const QString&, const QString&, const OpcoesAssistente&) override
    {
        ++chamadas;
        return true;
    }
    int chamadas = 0;
};

} // namespace

TEST(LeTopconXml, EdicaoInglesaSemTabelaDeCodigosLidaInteira)
{
    QStringList avisos;
    // `avisos` collects the warnings, such as the one for a point left out for lacking
    // coordinates.
    const LeituraPontos r = LeTopconXml(FixturesTopcon + QStringLiteral("topcon_dump_ingles.xml"), &avisos);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    const struct {
        const char *nome, *origem, *solucao, *satelites, *metodo, *linhaBase, *tempo, *data;
        double este, norte, cota;
    } esperados[] = {
        // the control point keeps its own row; its observation is its rover's
        {"BASE1", "", "Fixed", "", "", "", "", "", 612345.678, 7456123.456, 812.345},
        // the observation's values stand over the occupation's
        {"P1", "BASE1", "Fixed", "9", "Static", "1523.418", "00:40:10", "12/03/2024 10:15:00", 613100.25, 7457001.1,
            809.12},
        // observed from the rover towards the control point
        {"P2", "BASE1", "Float", "8", "Static", "25310.002", "00:12:30", "12/03/2024 11:02:10", 611020.03, 7455012.7,
            815.8},
        // only the occupation tells
        {"P3", "BASE1", "Fixed", "10", "Static", "842.7", "00:20:00", "12/03/2024 13:40:00", 612900, 7456500, 811},
    };
    ASSERT_EQ(r.pontos.size(), std::size(esperados));
    for (qsizetype i = 0; i < r.pontos.size(); ++i) {
        const tPto& p = r.pontos[i];
        const auto& e = esperados[i];
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(p.Nome, QString::fromLatin1(e.nome));
        EXPECT_EQ(p.Gnss->PontoOrigem, QString::fromLatin1(e.origem));
        EXPECT_EQ(p.Gnss->TipoSolucao, QString::fromLatin1(e.solucao));
        EXPECT_EQ(p.Gnss->Satelites, QString::fromLatin1(e.satelites));
        EXPECT_EQ(p.Gnss->MetodoGps, QString::fromLatin1(e.metodo));
        EXPECT_EQ(p.Gnss->LinhaBase, QString::fromLatin1(e.linhaBase));
        EXPECT_EQ(p.Gnss->TempoRastreio, QString::fromLatin1(e.tempo));
        EXPECT_EQ(p.Gnss->DataOcupacao, QString::fromLatin1(e.data));
        EXPECT_DOUBLE_EQ(double(p.Este), e.este);
        EXPECT_DOUBLE_EQ(double(p.Norte), e.norte);
        EXPECT_DOUBLE_EQ(double(p.Cota), e.cota);
        // Every point of this dump, the control point too, gets "-45" as meridian.
        EXPECT_EQ(p.Gnss->MeridianoCentral, QStringLiteral("-45"));
        EXPECT_EQ(p.Gnss->Datum, QStringLiteral("SIRGAS 2000")); // as the dump names it
    }
    EXPECT_EQ(r.pontos[0].Descricao, QStringLiteral("Marco & chapa"));
    // BASE1 is the control point, marked "Both".
    EXPECT_EQ(r.pontos[0].Gnss->Controle, QStringLiteral("Both"));
    EXPECT_EQ(r.pontos[1].SigmaNorte, QStringLiteral("0.004"));
    EXPECT_EQ(r.pontos[1].SigmaEste, QStringLiteral("0.003"));
    EXPECT_EQ(r.pontos[1].SigmaCota, QStringLiteral("0.009"));
    // the point without coordinates is left out, and named
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(u"P9")) << avisos[0].toStdString();
}

TEST(LeTopconXml, EdicaoPortuguesaEmQualquerCodificacao)
{
    QTemporaryDir pasta;
    const QByteArray cp1252 = Bytes(FixturesTopcon + QStringLiteral("topcon_dump_portugues_cp1252.xml"));
    ASSERT_FALSE(cp1252.isEmpty());
    ASSERT_FALSE(cp1252.contains("\xC3\xA7")); // no UTF-8 "ç" in the code-page file
    // The same dump is read once as Windows-1252 bytes and once converted to UTF-8, and both must
    // give the same points.
    for (const QByteArray& bytes : {cp1252, DeCp1252(cp1252).toUtf8()}) {
        const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("dump.xml"), bytes));
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        ASSERT_EQ(r.pontos.size(), 2);
        // Row 1 is the observed point and row 0 is BASE2, the control point.
        const tPto& m = r.pontos[1];
        EXPECT_EQ(m.Nome, QStringLiteral("M-0001"));
        EXPECT_DOUBLE_EQ(double(m.Norte), 7456789.123); // "7456789,123"
        EXPECT_DOUBLE_EQ(double(m.Este), 404321.987);
        EXPECT_EQ(m.Gnss->MeridianoCentral, QStringLiteral("-45")); // -47°55'12,5"
        EXPECT_EQ(m.Gnss->PontoOrigem, QStringLiteral("BASE2")); // observed towards the control point "Ambos"
        EXPECT_EQ(m.Gnss->TipoSolucao, QStringLiteral("Fixo")); // not the occupation's "Flutuante"
        EXPECT_EQ(m.Gnss->Satelites, QStringLiteral("12"));
        EXPECT_EQ(m.Gnss->MetodoGps, QStringLiteral("Estático"));
        EXPECT_EQ(m.Gnss->LinhaBase, QStringLiteral("3210.55"));
        EXPECT_EQ(m.Gnss->TempoRastreio, QStringLiteral("00:35:00"));
        EXPECT_EQ(m.Descricao, QStringLiteral("Açude"));
        EXPECT_EQ(m.SigmaNorte, QStringLiteral("0.006"));
        EXPECT_EQ(r.pontos[0].Gnss->Controle, QStringLiteral("Ambos"));
        EXPECT_TRUE(r.pontos[0].Gnss->PontoOrigem.isEmpty());
    }
}

TEST(LeTopconXml, DumpGrandeEmQualquerCodificacao)
{
    // over a megabyte, one accent at its end decides the code page; a fault keeps its line
    QTemporaryDir pasta;
    // All 7000 rows are ASCII, so the two byte forms of the file match until the last row.
    QString linhas;
    for (int i = 0; i < 7000; ++i)
        linhas += Linha(QStringLiteral("M-%1").arg(i), QStringLiteral("7456789,123"), QStringLiteral("401000"));
    const QString ultima = Linha(QStringLiteral("Açude"), QStringLiteral("7456789,5"), QStringLiteral("401000"));
    const QString texto = QString::fromUtf8(Dump(linhas + ultima));
    // Measured in UTF-16 units, against 1 << 20 = 1,048,576.
    ASSERT_GT(texto.size(), 1 << 20);
    for (const QByteArray& bytes : {texto.toUtf8(), ParaCp1252(texto)}) {
        const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("grande.xml"), bytes));
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        ASSERT_EQ(r.pontos.size(), 7001);
        EXPECT_EQ(r.pontos.last().Nome, QStringLiteral("Açude"));
        EXPECT_DOUBLE_EQ(double(r.pontos.last().Norte), 7456789.5);
    }
    // "7456789,5" occurs only in the last row, since the others read "7456789,123", so only that
    // north becomes "74x".
    const QString ruim = QString(texto).replace(QStringLiteral("7456789,5"), QStringLiteral("74x"));
    const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("ruim.xml"), ParaCp1252(ruim)));
    ASSERT_EQ(r.erros.size(), 1);
    // The expected line is the count of newlines before "74x" plus one, the 1-based line of that
    // cell, and the bad value is reported as read.
    EXPECT_EQ(r.erros[0].linha, int(ruim.left(ruim.indexOf(QStringLiteral("74x"))).count(u'\n')) + 1);
    EXPECT_EQ(r.erros[0].valor, QStringLiteral("74x"));
}

// A quick scan of the bytes must judge UTF-8 exactly as Qt does, wherever a sequence falls
// against the eight-byte blocks it skips.
TEST(Utf8Valido, ComoOQt)
{
    // Complete, truncated and malformed sequences alike; the verdict only has to match Qt's,
    // whatever it is.
    const QByteArray sequencias[] = {"\xC3\xA7", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98",
        "\xA7", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xC3\x41", "\xE7\xE3\xE9"};
    for (const QByteArray& s : sequencias)
        for (int antes = 0; antes < 17; ++antes)
            for (const QByteArray& depois : {QByteArray(), QByteArray("abcdefghij"), QByteArray("\xC3\xA7x")}) {
                const QByteArray t = QByteArray(antes, 'a') + s + depois;
                // The hex dump in the failure message shows exactly which bytes disagreed.
                EXPECT_EQ(Utf8Valido(t), QByteArrayView(t).isValidUtf8()) << t.toHex().toStdString();
            }
}

TEST(LeTopconXml, CamposDasLinhas)
{
    // names with control characters get blanks, trimmed after; commas are decimal points
    QTemporaryDir pasta;
    const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("d.xml"),
        Dump(Linha(QStringLiteral(" M&#9;01&#10;"), QStringLiteral(" 7456789,123 "), QStringLiteral("401000")))));
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 1);
    EXPECT_EQ(r.pontos[0].Nome, QStringLiteral("M 01"));
    EXPECT_DOUBLE_EQ(double(r.pontos[0].Norte), 7456789.123);
    // The datum comes from the Datum property that Dump writes.
    EXPECT_EQ(r.pontos[0].Gnss->Datum, QStringLiteral("SAD 69"));
}

// Every cell's value has its commas turned into points, names and codes too; only the control
// value "Both" itself makes an observation's to-point its base.
TEST(LeTopconXml, VirgulasDeTodasAsCelulasEControleExato)
{
    QTemporaryDir pasta;
    // Builds one row from label and value pairs, one cell a line.
    const auto celulas = [](std::initializer_list<std::pair<const char*, const char*>> c) {
        QString l = QStringLiteral("<Line>\n");
        for (const auto& [rotulo, valor] : c)
            l += QStringLiteral("<Cell Name=\"%1\">%2</Cell>\n")
                     .arg(QString::fromUtf8(rotulo), QString::fromUtf8(valor));
        return l + QStringLiteral("</Line>\n");
    };
    const auto observacao = [&](const char* de, const char* para) {
        // Every text value of this observation holds a comma, so the comma-to-point change shows
        // in each cell that reaches the point.
        return celulas({{"Point From", de}, {"Point To", para}, {"Solution Type", "Fixed, L1"}, {"Method", "Static"},
            {"Distance (m)", "812,5"}, {"Duration", "00:20:00"}, {"Start Time", "12/03/2024 10:15:00,5"}});
    };
    const auto ponto = [&](const char* nome, const char* controle) {
        // A points-table row whose Control cell, `controle`, decides whether the point is a base.
        return celulas({{"Name", nome}, {"Grid Northing (m)", "7456000,5"}, {"Grid Easting (m)", "612000,25"},
            {"Ell.Height (m)", "800"}, {"Code", "Marco, chapa"}, {"Control", controle}, {"Longitude", "-47,9"}});
    };
    const QString dump
        = QStringLiteral("<?xml version=\"1.0\"?>\n<Dump>\n<Property Name=\"Datum\">SIRGAS, 2000</Property>\n"
                         "<Tab Name=\"GPS Obs\">\n")
        + observacao("P,7", "BASE,1") + observacao("P8", "BASE2") + QStringLiteral("</Tab>\n<Tab Name=\"Points\">\n")
        + ponto("BASE,1", "Both") + ponto("BASE2", "both") + ponto("P,7", "No") + ponto("P8", "No")
        + QStringLiteral("</Tab>\n<Tab Name=\"Layers\"/>\n</Dump>\n");
    const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("d.xml"), dump.toUtf8()));
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 4);
    const tPto& base = r.pontos[0];
    const tPto& p7 = r.pontos[2];
    EXPECT_EQ(base.Nome, QStringLiteral("BASE.1"));
    EXPECT_EQ(base.Descricao, QStringLiteral("Marco. chapa"));
    EXPECT_EQ(base.Gnss->Datum, QStringLiteral("SIRGAS. 2000"));
    EXPECT_EQ(p7.Nome, QStringLiteral("P.7"));
    EXPECT_EQ(p7.Gnss->PontoOrigem, QStringLiteral("BASE.1"));
    EXPECT_EQ(p7.Gnss->TipoSolucao, QStringLiteral("Fixed. L1"));
    EXPECT_EQ(p7.Gnss->LinhaBase, QStringLiteral("812.5"));
    EXPECT_EQ(p7.Gnss->DataOcupacao, QStringLiteral("12/03/2024 10:15:00.5"));
    // The observation towards BASE.1 fills P.7's occupation, so the control point gets no solution
    // type of its own.
    EXPECT_TRUE(base.Gnss->TipoSolucao.isEmpty());
    // "both" is not the control value: the observation's to-point is the one occupied
    EXPECT_EQ(r.pontos[1].Nome, QStringLiteral("BASE2"));
    EXPECT_EQ(r.pontos[1].Gnss->PontoOrigem, QStringLiteral("P8"));
    // P8's observation went to BASE2, which leaves P8 with no origin.
    EXPECT_TRUE(r.pontos[3].Gnss->PontoOrigem.isEmpty());
}

TEST(LeTopconXml, FaltasNomeiamArquivoLinhaERotulo)
{
    QTemporaryDir pasta;
    const struct {
        QByteArray dump;
        int linha;
        const char* campo;
        const char* valor; // nullptr: none
        const char* motivo;
    } casos[] = {
        // another edition: no points table to read
        {Dump(Linha(QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("Puntos")), 0, "",
            nullptr, "<Tab Name=\"Pontos\">"},
        // a column the dump does not have
        {Dump(QStringLiteral("<Line><Cell Name=\"Name\">P1</Cell><Cell Name=\"Grid Northing (m)\">1</Cell>"
                             "<Cell Name=\"Ell.Height (m)\">1</Cell></Line>\n")),
            4, "Grid Easting (m)", nullptr, "coluna não encontrada na tabela \"Points\""},
        {Dump(Linha(QStringLiteral("P1"), QStringLiteral("74567x89"), QStringLiteral("401000"))), 7,
            "Grid Northing (m)", "74567x89", "não é um número"},
        {Dump(Linha(QString(), QStringLiteral("1"), QStringLiteral("2"))), 6, "Name", "", "em branco"},
        {QByteArray("<?xml version=\"1.0\"?>\n<Dump>\n<Tab Name=\"Points\">\n<Line>\n</Dump>\n"), 4, "", nullptr,
            "linha de tabela sem \"</Line>\""},
        {Dump(QStringLiteral("<Line>\n<Cell Name=\"Name\">P1</Cel>\n</Line>\n")), 5, "", nullptr,
            "linha de tabela que não é XML válido"},
    };
    for (const auto& c : casos) {
        const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("d.xml"), c.dump));
        SCOPED_TRACE(c.dump.toStdString());
        // Each case must give exactly one fault, whose message names the file d.xml.
        ASSERT_EQ(r.erros.size(), 1);
        const ErroLeitura& e = r.erros[0];
        EXPECT_EQ(e.linha, c.linha);
        EXPECT_EQ(e.campo, QString::fromUtf8(c.campo));
        EXPECT_EQ(e.valor, c.valor ? QString::fromUtf8(c.valor) : QString());
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(u"d.xml")) << e.mensagem().toStdString();
    }
}

TEST(ConverteTopconXml, SemPontosComCoordenadasNadaEGravado)
{
    QTemporaryDir pasta;
    // P1's coordinates of 0 and 0 leave no point to import.
    const QString dump = Grava(pasta, QStringLiteral("vazio.xml"),
        Dump(Linha(QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("0"))));
    Confirma a;
    QStringList avisos;
    try {
        // ConverteTopconXml must throw ErroImportacao; FAIL is reached only if it returns.
        ConverteTopconXml(dump, a, {}, [&](const QString& t) { avisos << t; });
        FAIL() << "importou um arquivo sem pontos";
    } catch (const ErroImportacao& e) {
        EXPECT_TRUE(e.mensagem().contains(u"nenhum ponto")) << e.mensagem().toStdString();
    }
    // The wizard is never called, no warning for the zero point is sent, and no .xyz is written
    // beside the dump.
    EXPECT_EQ(a.chamadas, 0);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("vazio.xyz"))));
}

TEST(ImportaPontosNoDesenho, DumpTopconViraVertices)
{
    QTemporaryDir pasta;
    const QString dump = pasta.filePath(QStringLiteral("topcon_dump_ingles.xml"));
    ASSERT_TRUE(QFile::copy(FixturesTopcon + QStringLiteral("topcon_dump_ingles.xml"), dump));
    const QString desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
    // CadFalso answers for "AutoCAD.Application", and CriaDesenhoProjeto makes the drawing the
    // points go into.
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams params;
    SemAvisosTopcon avisosCad;
    const LigacaoCad ligacao {params, cad, avisosCad};
    ASSERT_TRUE(CriaDesenhoProjeto(ligacao, desenho));

    TfrmImportarPontos assistente;
    QStringList avisos;
    // every point has its method: the wizard is not shown
    const QString xyz
        = ConverteTopconXml(dump, assistente, {QStringLiteral("ABC"), true}, [&](const QString& t) { avisos << t; });
    EXPECT_EQ(xyz, pasta.filePath(QStringLiteral("topcon_dump_ingles.xyz")));
    // The single warning is for P9, the point without coordinates.
    ASSERT_EQ(avisos.size(), 1);
    ASSERT_TRUE(ImportaPontosNoDesenho(ligacao, desenho, xyz));

    // Only point entities on the "Ponto" layer, compared without case, are checked. Each one is
    // matched to a name through the xdata record that CodificaNomeXData gives for that name.
    const Documento& d = *cad.estado.ativo();
    QStringList nomes;
    for (const Handle h : d.emOrdem()) {
        const Entidade& e = *d.entidade(h);
        if (e.tipo != TipoEntidade::Ponto || e.layer.compare(u"Ponto", Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& nome :
            {QStringLiteral("BASE1"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}) {
            const auto x = e.xdata.registro(CodificaNomeXData(nome));
            if (!x)
                continue;
            nomes << nome;
            // Group 2 holds the origin text: the format label, then "Arquivo:" and the dump's name
            // without its folder.
            EXPECT_EQ(x->grupos[2].valor.toString(),
                QStringLiteral("XML - TOPCON TOOLS DUMP - Arquivo: topcon_dump_ingles.xml"));
            if (nome == u"P1") {
                EXPECT_DOUBLE_EQ(e.p0.x, 613100.25);
                EXPECT_DOUBLE_EQ(e.p0.y, 7457001.1);
                EXPECT_EQ(x->grupos[7].valor.toString(), QStringLiteral("LG1")); // 40 minutes
            }
        }
    }
    // Sorting makes the check independent of entity order and requires each of the four names
    // exactly once.
    nomes.sort();
    EXPECT_EQ(nomes,
        QStringList({QStringLiteral("BASE1"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
}

// The dump in every encoding a Windows program writes: the same points whatever the bytes, a
// UTF-16 dump also without its byte-order mark (known by its XML declaration).
TEST(LeTopconXml, MesmosPontosEmCadaCodificacao)
{
    QTemporaryDir pasta;
    const QString texto = DeCp1252(Bytes(FixturesTopcon + QStringLiteral("topcon_dump_portugues_cp1252.xml")));
    // CodificacoesXml yields the text in each encoded form, with a label in `caso` for the trace.
    for (const auto& c : CodificacoesXml(texto, QStringLiteral("windows-1252"))) {
        SCOPED_TRACE(c.caso);
        const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("dump.xml"), c.bytes));
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        ASSERT_EQ(r.pontos.size(), 2);
        EXPECT_EQ(r.pontos[0].Nome, QStringLiteral("BASE2"));
        EXPECT_EQ(r.pontos[0].Descricao, QStringLiteral("Marco de concreto"));
        EXPECT_EQ(r.pontos[1].Descricao, QStringLiteral("Açude"));
        EXPECT_EQ(r.pontos[1].Gnss->MetodoGps, QStringLiteral("Estático"));
        EXPECT_EQ(r.pontos[1].Gnss->PontoOrigem, QStringLiteral("BASE2"));
        EXPECT_EQ(r.pontos[1].Gnss->Datum, QStringLiteral("SIRGAS2000"));
        EXPECT_DOUBLE_EQ(double(r.pontos[1].Norte), 7456789.123);
    }
}

// A job's dump through the wizard (every point coded, so not shown) to the point file, compared
// byte for byte with the file written by hand from the column table: the last observation of a
// point wins, an occupation fills only what is empty, an observation towards the control point
// occupies its other end, the codes and layers tables hold no points, and the point that only an
// occupation names (no coordinates) is left out and named.
TEST(ConverteTopconXml, PontoAPontoComoOArquivoEsperado)
{
    QTemporaryDir pasta;
    const QString dump = pasta.filePath(QStringLiteral("topcon_dump_fazenda_boa_vista.xml"));
    // The dump is copied into a temporary folder because the .xyz is written beside it under the
    // same name.
    ASSERT_TRUE(QFile::copy(FixturesTopcon + QStringLiteral("topcon_dump_fazenda_boa_vista.xml"), dump));
    TfrmImportarPontos assistente;
    QStringList avisos;
    const QString xyz
        = ConverteTopconXml(dump, assistente, {QStringLiteral("ABC"), true}, [&](const QString& t) { avisos << t; });
    ASSERT_EQ(xyz, pasta.filePath(QStringLiteral("topcon_dump_fazenda_boa_vista.xyz")));
    // The point file must match the fixture written by hand byte for byte.
    EXPECT_EQ(Bytes(xyz), Bytes(FixturesTopcon + QStringLiteral("topcon_dump_fazenda_boa_vista.xyz")));
    EXPECT_EQ(
        avisos, QStringList(QStringLiteral("1 ponto(s) sem coordenadas (Este e Norte 0) não serão importados: V-04.")));

    // Reads the dump again and compares the occupation fields of its four points, row by row in
    // reading order.
    ComparaOcupacoes(LeTopconXml(dump).pontos,
        {
            {"Fixed", "", "", "", "", ""},
            {"Fixed", "Static", "1523.420", "00:25:00", "11", ""},
            {"Float", "Static", "25310.002", "00:12:30", "8", ""},
            {"Fixed", "Static", "842.7", "00:20:00", "10", ""},
        });
}

// An observation whose occupied end has no name adds no point, also when the control point at
// its other end turns it around.
TEST(LeTopconXml, ObservacaoSemPontoOcupadoNaoAcrescentaPonto)
{
    QTemporaryDir pasta;
    const auto observacao = [](const char* de, const char* para) {
        return QStringLiteral("<Line>\n<Cell Name=\"Point From\">%1</Cell>\n<Cell Name=\"Point To\">%2</Cell>\n"
                              "<Cell Name=\"Solution Type\">Fixed</Cell>\n</Line>\n")
            .arg(QString::fromUtf8(de), QString::fromUtf8(para));
    };
    const QString controle
        = QStringLiteral("<Line>\n<Cell Name=\"Name\">BASE1</Cell>\n<Cell Name=\"Grid Northing (m)\">7456000</Cell>\n"
                         "<Cell Name=\"Grid Easting (m)\">612000</Cell>\n<Cell Name=\"Ell.Height (m)\">800</Cell>\n"
                         "<Cell Name=\"Control\">Both</Cell>\n</Line>\n");
    // In the first two cases the control point BASE1 at the to-end turns the observation around,
    // so the blank from-end is the one occupied. In the third the from-end is the control point,
    // and the empty to-end is the one occupied.
    for (const auto& [de, para] : {std::pair {"", "BASE1"}, std::pair {"  ", "BASE1"}, std::pair {"BASE1", ""}}) {
        SCOPED_TRACE(std::string(de) + " -> " + para);
        const QString dump = QStringLiteral("<?xml version=\"1.0\"?>\n<Dump>\n<Tab Name=\"GPS Obs\">\n")
            + observacao(de, para) + QStringLiteral("</Tab>\n<Tab Name=\"Points\">\n") + controle
            + QStringLiteral("</Tab>\n<Tab Name=\"Layers\"/>\n</Dump>\n");
        QStringList avisos;
        const LeituraPontos r = LeTopconXml(Grava(pasta, QStringLiteral("d.xml"), dump.toUtf8()), &avisos);
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        ASSERT_EQ(r.pontos.size(), 1);
        EXPECT_EQ(r.pontos[0].Nome, QStringLiteral("BASE1"));
        EXPECT_TRUE(r.pontos[0].Gnss->PontoOrigem.isEmpty());
        // The nameless end adds no point and raises no warning.
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    }
}
