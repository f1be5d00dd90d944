// The property spreadsheets: the cartographic data workbook filled from its template (header
// tokens, one row per vertex, numbers and angles in the spreadsheet's form) and the agency's
// OpenDocument spreadsheet (perimeter table duplicated with ids of its own, tokens escaped); the
// files read back by the workbook layer and by LibreOffice.
#include "common/erros.h"
#include "documents/planilhas/conteudo_ods.h"
#include "documents/planilhas/planilha_dados_cartograficos.h"
#include "documents/planilhas/planilha_sigef.h"
#include "documents/planilhas/valores_planilhas.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/zip_memoria.h"
#include "projeto/campos_projeto.h"
#include "projeto/mescla_projeto.h"
#include "tests/arquivos_teste.h"
#include "tests/disco_cheio.h"
#include "tests/geradores/projeto_teste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace
{

const QString ModeloXlsx = QStringLiteral(KELDARA_FIXTURES "/planilhas/modelo_dados_cartograficos.xlsx");
const QString ModeloXls = QStringLiteral(KELDARA_DATA "/Modelos/Modelo-Planilha_de_Dados_Cartograficos.xls");
const QString ModeloOds = QStringLiteral(KELDARA_DATA "/Modelos/Modelo-Planilha_SIGEF.ods");
const QString SemVertices = QStringLiteral(KELDARA_FIXTURES "/planilha/relatorio_tbc.xlsx");

// Rows of the template: the header values in column D of rows 3 to 12, the vertex row 15.
constexpr int kColunaValor = 3;
// Indices are zero-based, so 14 is the sheet's row 15, where the first vertex goes and each later
// vertex takes the next row down.
constexpr int kLinhaVertices = 14;
// Row 6 of the sheet: column A takes the documentation label from RotuloDocumentoPlanilha and
// column D the title's number.
constexpr int kLinhaDocumento = 5;
// Row 5 of the sheet, whose column D holds the CPF or CNPJ of the owner in the first row of the
// owners grid.
constexpr int kLinhaCpf = 4;

// Sets a project field through the marker MarcaDoControle gives for a control name, so the tests
// can name fields as the page's controls do; the name is read as Latin-1.
void Campo(ModeloProjeto& m, const char* controle, const QString& valor)
{
    m.defineValor(MarcaDoControle(QString::fromLatin1(controle)), valor);
}

// Builds vertex n so its values differ by n in one digit of the seconds. For example, n = 2 gives
// longitude " 47°55'12.12345\" W", which Opcoes' 3 places turn into "-47, 55, 12.123". The pattern
// only holds for one-digit n.
tLinhaPlanilha Vertice(int n, const QString& confrontante, const QString& id)
{
    tLinhaPlanilha l;
    l.Sequencia = QString::number(n);
    l.Vertice = QStringLiteral("ABC-M-%1").arg(n, 4, 10, QChar(u'0'));
    l.Longitude = QStringLiteral(" 47°55'1%1.12345\" W").arg(n);
    l.Latitude = QStringLiteral(" 15°47'1%1.34567\" S").arg(n);
    l.Altitude = QStringLiteral("1034.5678");
    l.RmsLongitude = QStringLiteral("0.0123");
    // With Opcoes, "0.01" is padded to "0.010", "0.02456" is rounded to "0.025" and the altitude
    // to "1034.57", as the row tests expect.
    l.RmsLatitude = QStringLiteral("0.01");
    l.RmsAltitude = QStringLiteral("0.02456");
    l.Metodo = QStringLiteral("PG1");
    l.TipoDivisa = QStringLiteral("LA1");
    // The RINEX name and the per-vertex SNCR code land in columns 12 and 10 of the vertex row.
    l.ArquivoRinex = QStringLiteral("base%1.20o").arg(n);
    l.Confrontante = confrontante;
    l.IdConfrontante = id;
    l.CodigoSncr = QStringLiteral("950.068.123.456-%1").arg(n);
    return l;
}

// A property of three vertices: owner row 1 a company, row 2 a person; the first side faces
// neighbour row 1 (owners "A & B" and "Conceição"), the others only a name.
ModeloProjeto Projeto(int vertices = 3)
{
    ModeloProjeto m;
    Campo(m, "edDados_Imovel_Nome", QStringLiteral("Fazenda São João"));
    Campo(m, "edDados_Imovel_Municipio", QStringLiteral("Goiânia"));
    Campo(m, "edDados_Imovel_UF", QStringLiteral("GO"));
    Campo(m, "edDados_Imovel_Cartorio", QStringLiteral("1º Ofício"));
    Campo(m, "edDados_Imovel_Circunscricao", QStringLiteral("2ª Circunscrição"));
    Campo(m, "edDados_Imovel_SNCR", QStringLiteral("950.068.000.001-2"));
    Campo(m, "cbDatum", QStringLiteral("SIRGAS2000"));
    // the fields of the owner the page showed last are not the ones written
    Campo(m, "edDados_Proprietario_TipoCadastro", QStringLiteral("PESSOA FISICA"));
    Campo(m, "edDados_Proprietario_CPF", QStringLiteral("999.999.999-99"));
    // Column 1 holds the person-type code ("1" company in row 1, "0" person in row 2), column 2
    // the name, 3 the CPF and 4 the CNPJ. The header's owner text joins the names as "A & B e José
    // Conceição", and its document comes from row 1 by that row's type.
    GradeTexto& donos = GradeProprietariosDoModelo(m);
    donos.defineLinhas(3);
    donos.defineTexto(1, 1, QStringLiteral("1"));
    donos.defineTexto(1, 2, QStringLiteral("A & B"));
    donos.defineTexto(1, 3, QStringLiteral("111.111.111-11"));
    donos.defineTexto(1, 4, QStringLiteral("12.345.678/0001-90"));
    donos.defineTexto(2, 1, QStringLiteral("0"));
    donos.defineTexto(2, 2, QStringLiteral("José Conceição"));
    donos.defineTexto(2, 3, QStringLiteral("222.222.222-22"));
    // The neighbour register's single entry has two owners. The tests expect the first side, whose
    // neighbour id is "1", to show them joined as "A & B, Conceição".
    tNomePropConfront a, b;
    a.TipoPessoa = QStringLiteral("1");
    a.Nome = QStringLiteral("A & B");
    b.TipoPessoa = QStringLiteral("0");
    b.Nome = QStringLiteral("Conceição");
    m.ProprietariosConfrontantes = {tNomePropConfrontante {{a, b}}};
    // The general perimeter is 123456.789 m². With 4 decimal places in hectares this is
    // 12.3456789, which gives "12.3457".
    tArea& pg = m.Areas[0];
    pg.Tipo = PerimetroGeral;
    pg.Area = QStringLiteral("123456.789");
    for (int i = 1; i <= vertices; ++i)
        pg.Linhas.append(Vertice(i, QStringLiteral("Estrada <municipal>"), i == 1 ? QStringLiteral("1") : QString()));
    // A registered title with only the first vertex. It is area 1, so its sheet has one vertex row
    // (15 rows in all), its area "100000" becomes "10.0000" ha, and its type and name give the
    // label "A3-Número da(s) matrícula(s)" and the value "1234".
    tArea matricula;
    matricula.Tipo = QStringLiteral("Matrícula");
    matricula.Nome = QStringLiteral("1234");
    matricula.Area = QStringLiteral("100000");
    matricula.Linhas = pg.Linhas.mid(0, 1);
    m.Areas.append(matricula);
    return m;
}

// Decimal places used throughout: 4 for the area in hectares, 3 for the seconds of latitude and
// longitude, 3 for the sigmas, 2 for the altitude.
OpcoesPlanilhas Opcoes()
{
    OpcoesPlanilhas o;
    o.casasAreaHa = 4;
    o.casasLatLong = 3;
    o.casasRms = 3;
    o.casasAltitude = 2;
    return o;
}

// A generation that reports impediments is recorded as a failure, but the test still goes on with
// whatever workbook came back.
PastaTrabalho Gera(const ModeloProjeto& m, int area = 0, const QString& modelo = ModeloXlsx)
{
    PlanilhaGerada g = GeraPlanilhaDadosCartograficos(m, area, modelo, Opcoes());
    EXPECT_TRUE(g.impedimentos.isEmpty()) << g.impedimentos.join(u'\n').toStdString();
    return std::move(g.pasta);
}

// Every sheet of a file as LibreOffice's CSV (UTF-8, comma, double quotes), by sheet name.
QHash<QString, QString> CsvLibreOffice(const QString& arquivo)
{
    // The temporary folder holds both the CSV output and a throwaway LibreOffice user profile. The
    // profile is passed as a file URL in -env:UserInstallation, so the run does not depend on any
    // existing profile.
    QTemporaryDir pasta;
    QProcess p;
    p.start(ProgramaLibreOffice(),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(pasta.filePath(QStringLiteral("p"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
            QStringLiteral("--outdir"), pasta.path(), arquivo});
    // Waits up to two minutes; if the wait fails, the failure is recorded and whatever CSVs were
    // written are still collected.
    EXPECT_TRUE(p.waitForFinished(120000));
    QHash<QString, QString> r;
    // One CSV is written per sheet, named "<base>-<sheet>.csv". The key strips that prefix and the
    // ".csv" suffix, so "X-Dados Cartográficos.csv" for "X.xlsx" gives the key "Dados
    // Cartográficos".
    const QString base = QFileInfo(arquivo).completeBaseName() + u'-';
    for (const QString& csv : QDir(pasta.path()).entryList({QStringLiteral("*.csv")}))
        r.insert(csv.mid(base.size()).chopped(4), QString::fromUtf8(BytesArquivo(pasta.filePath(csv))));
    // When nothing was produced, the process output is printed to show why.
    EXPECT_FALSE(r.isEmpty()) << QString::fromLocal8Bit(p.readAll()).toStdString();
    return r;
}

QStringList LinhasCsv(const QString& csv)
{
    // Splits on "\n" only, so a trailing newline leaves a final empty entry and a quoted cell
    // holding a newline would span two entries.
    return csv.split(QStringLiteral("\n"));
}

} // namespace

// The spreadsheet form is "D, MM, SS.s…": W and S become negative degrees, and minutes and seconds
// are padded to two digits. Seconds are rounded to the given number of places, and the rounding
// can carry upward.
TEST(ValoresPlanilhas, AnguloNaFormaDaPlanilha)
{
    const struct {
        const char* angulo;
        int casas;
        const char* esperado;
    } casos[] = {
        {" 47°55'10.12345\" W", 3, "-47, 55, 10.123"},
        {" 15°47'12.345\" S", 3, "-15, 47, 12.345"},
        {"  5°30'15.12345\" N", 2, "5, 30, 15.12"},
        {" 47°55'10.12345\" E", 1, "47, 55, 10.1"},
        // seconds that reach a whole minute carry, into the degrees too
        {" 47°55'10.9996\" W", 3, "-47, 55, 11.000"},
        {" 47°59'59.9996\" W", 3, "-48, 00, 00.000"},
        {"  9°05'01.5\" S", 0, "-9, 05, 02"},
        {"", 3, ""},
    };
    // For example, 59'59.9996" with 3 places rounds to 60.000 seconds, which carries to 60 minutes
    // and then to one more degree, giving "-48, 00, 00.000". 01.5 with 0 places gives "02". Empty
    // input gives empty output.
    for (const auto& c : casos)
        EXPECT_EQ(AnguloPlanilha(QString::fromUtf8(c.angulo), c.casas), QString::fromUtf8(c.esperado)) << c.angulo;
    // the form alone, as the angle text gives it
    EXPECT_EQ(GmsParaTextoPlanilha(QString::fromUtf8(" 15°47'12.345\" S")), QStringLiteral("-15, 47, 12.345"));
}

// Singular and plural of Matrícula and of Transcrição map to one label each, and "Documentação"
// maps to its own label. "Documentação:" with a colon and "Posse" come back unchanged.
TEST(ValoresPlanilhas, RotuloDaDocumentacao)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Matrícula", "A3-Número da(s) matrícula(s)"},
        {"Matrículas", "A3-Número da(s) matrícula(s)"},
        {"Transcrição", "A3-Número da(s) transcrições(s)"},
        {"Transcrições", "A3-Número da(s) transcrições(s)"},
        {"Documentação", "A3-Número da documentação"},
        {"Documentação:", "Documentação:"},
        {"Posse", "Posse"},
    };
    for (const auto& [rotulo, esperado] : casos)
        EXPECT_EQ(RotuloDocumentoPlanilha(QString::fromUtf8(rotulo)), QString::fromUtf8(esperado)) << rotulo;
}

TEST(PlanilhaDadosCartograficos, UmaLinhaPorVerticeSemSobraDoModelo)
{
    const PastaTrabalho p = Gera(Projeto(3));
    for (int i = 0; i < 3; ++i) {
        const int l = kLinhaVertices + i;
        EXPECT_EQ(p.texto(0, 0, l), QString::number(i + 1));
        EXPECT_EQ(p.texto(0, 1, l), QStringLiteral("ABC-M-000%1").arg(i + 1));
        EXPECT_EQ(p.texto(0, 2, l), QStringLiteral("-47, 55, 1%1.123").arg(i + 1));
        EXPECT_EQ(p.texto(0, 3, l), QStringLiteral("0.012"));
        EXPECT_EQ(p.texto(0, 4, l), QStringLiteral("-15, 47, 1%1.346").arg(i + 1));
        EXPECT_EQ(p.texto(0, 5, l), QStringLiteral("0.010"));
        EXPECT_EQ(p.texto(0, 6, l), QStringLiteral("1034.57"));
        EXPECT_EQ(p.texto(0, 7, l), QStringLiteral("0.025"));
        EXPECT_EQ(p.texto(0, 8, l), QStringLiteral("PG1"));
        EXPECT_EQ(p.texto(0, 9, l), QStringLiteral("LA1"));
        EXPECT_EQ(p.texto(0, 12, l), QStringLiteral("base%1.20o").arg(i + 1));
    }
    // the neighbour's owners for a registered neighbour, else the side's neighbour name
    EXPECT_EQ(p.texto(0, 11, kLinhaVertices), QStringLiteral("A & B, Conceição"));
    // The second side has no neighbour id, so its own name is written with the angle brackets kept
    // as text.
    EXPECT_EQ(p.texto(0, 11, kLinhaVertices + 1), QStringLiteral("Estrada <municipal>"));
    // no leftover copy of the template row, and no token anywhere
    EXPECT_EQ(p.linhas(0), kLinhaVertices + 3);
    int c = -1, l = -1;
    // Any "$" left in sheet 0 fails the test, and the message names the cell it was found in.
    EXPECT_FALSE(p.procura(0, u"$", c, l)) << NomeCelula(c, l).toStdString();
}

TEST(PlanilhaDadosCartograficos, ValoresDoCabecalho)
{
    const PastaTrabalho p = Gera(Projeto());
    // Values expected in column D of zero-based rows 2 to 11, that is D3 to D12, in sheet order.
    const QStringList esperados = {QStringLiteral("Fazenda São João"), QStringLiteral("A & B e José Conceição"),
        QStringLiteral("12.345.678/0001-90"), QStringLiteral("1234"), QStringLiteral("950.068.000.001-2"),
        QStringLiteral("1º Ofício"), QStringLiteral("2ª Circunscrição"), QStringLiteral("Goiânia/GO"),
        QStringLiteral("12.3457"), QStringLiteral("SIRGAS2000")};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(p.texto(0, kColunaValor, 2 + i), esperados[i]) << i;
    EXPECT_EQ(p.texto(0, 0, kLinhaDocumento), QStringLiteral("A3-Número da(s) matrícula(s)"));
    // the title of a parcel is its own type and name
    const PastaTrabalho parcela = Gera(Projeto(), 1);
    EXPECT_EQ(parcela.texto(0, 0, kLinhaDocumento), QStringLiteral("A3-Número da(s) matrícula(s)"));
    EXPECT_EQ(parcela.texto(0, kColunaValor, kLinhaDocumento), QStringLiteral("1234"));
    EXPECT_EQ(parcela.texto(0, kColunaValor, 10), QStringLiteral("10.0000"));
    EXPECT_EQ(parcela.linhas(0), kLinhaVertices + 1);
}

TEST(PlanilhaDadosCartograficos, DocumentoDoProprietarioDaPrimeiraLinha)
{
    const struct {
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {"0", "111.111.111-11"}, // PESSOA FISICA: the CPF
        {"1", "12.345.678/0001-90"}, // PESSOA JURIDICA: the CNPJ
        {"2", "111.111.111-11"}, // ESPÓLIO: the CPF
        {"-1", ""},
    };
    // Only row 1's type code changes between cases. The "999.999.999-99" set on the page field is
    // never the expected value, so the header's document always comes from the grid.
    for (const auto& c : casos) {
        ModeloProjeto m = Projeto();
        GradeProprietariosDoModelo(m).defineTexto(1, 1, QString::fromLatin1(c.tipo));
        EXPECT_EQ(Gera(m).texto(0, kColunaValor, kLinhaCpf), QString::fromUtf8(c.esperado)) << c.tipo;
    }
}

TEST(PlanilhaDadosCartograficos, DocumentacaoSemAreaRegistradaFicaComoEsta)
{
    // With the title removed, only the general perimeter remains and no registered area supplies a
    // label or number; the row keeps the texts checked below.
    ModeloProjeto m = Projeto();
    m.Areas.removeLast();
    const PastaTrabalho p = Gera(m);
    EXPECT_EQ(p.texto(0, 0, kLinhaDocumento), QStringLiteral("Documentação:"));
    EXPECT_EQ(p.texto(0, kColunaValor, kLinhaDocumento), QStringLiteral("MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA"));
}

TEST(PlanilhaDadosCartograficos, CadaGeracaoPartedoModelo)
{
    // A six-vertex workbook comes first so that, if the template were reused, rows 17 to 19 would
    // still hold data. The two-vertex result must end at row 16 with nothing below.
    Gera(Projeto(6));
    const PastaTrabalho segunda = Gera(Projeto(2));
    EXPECT_EQ(segunda.linhas(0), kLinhaVertices + 2);
    EXPECT_EQ(segunda.texto(0, 0, kLinhaVertices + 2), QString());
}

TEST(PlanilhaDadosCartograficos, ModelosRecusadosComMotivo)
{
    // Each refusal must give exactly one impediment whose text contains the motivo fragment, and
    // an empty workbook: a missing file is named by its path, a template without the vertex token
    // names "$vertice", area 5 does not exist, and an area whose vertex list was cleared is
    // refused.
    ModeloProjeto semVertices = Projeto();
    semVertices.Areas[0].Linhas.clear();
    const struct {
        ModeloProjeto projeto;
        int area;
        QString modelo;
        const char* motivo;
    } casos[] = {
        {Projeto(), 0, QStringLiteral("/nao/existe.xls"), "/nao/existe.xls"},
        {Projeto(), 0, SemVertices, "$vertice"},
        {Projeto(), 5, ModeloXlsx, "não está cadastrada"},
        {semVertices, 0, ModeloXlsx, "não tem vértices"},
    };
    for (const auto& c : casos) {
        const PlanilhaGerada g = GeraPlanilhaDadosCartograficos(c.projeto, c.area, c.modelo, Opcoes());
        ASSERT_EQ(g.impedimentos.size(), 1) << c.motivo;
        EXPECT_TRUE(g.impedimentos.first().contains(QString::fromUtf8(c.motivo)))
            << g.impedimentos.first().toStdString();
        EXPECT_TRUE(g.pasta.vazia());
    }
}

TEST(PlanilhaDadosCartograficos, ModeloPadraoTemTodosOsTokens)
{
    // Reads the shipped .xls template directly to confirm that every header and row token the
    // generator fills is present in sheet 0.
    const PastaTrabalho p = PastaTrabalho::Abre(ModeloXls);
    const char* tokens[] = {"$denominacao", "$proprietario", "$documento", "$matricula", "$cod_sncr_imovel",
        "$cartorio", "$cpf_cnpj", "$circunscricao", "$areaha", "$municipio", "$datum", "$sequencia", "$vertice",
        "$longitude", "$sigma_long", "$latitude", "$sigma_lat", "$altitude", "$sigma_alt", "$metodo", "$sncr_conf",
        "$limite", "$rinex", "$confrontante", "$margem", "$mon_jus"};
    for (const char* t : tokens) {
        int c = -1, l = -1;
        EXPECT_TRUE(p.procura(0, QString::fromLatin1(t), c, l, true)) << t;
    }
    // the vertex row is the table's last
    int c = -1, l = -1;
    ASSERT_TRUE(p.procura(0, u"$vertice", c, l));
    // The vertex row being last is what lets the filled rows extend to the end of the sheet with
    // nothing left below them.
    EXPECT_EQ(p.linhas(0), l + 1);
}

// The shipped template filled whole: every cell of the sheet as the header and row tokens give
// it, the labels untouched, nothing below the last vertex row.
TEST(PlanilhaDadosCartograficos, ModeloPadraoPreenchidoPorInteiro)
{
    ModeloProjeto m = Projeto(3);
    // Margin and upstream/downstream are set only on vertex 2. Rows 1 and 3 therefore end at the
    // RINEX column once their trailing empty cells are trimmed.
    m.Areas[0].Linhas[1].Margem = QStringLiteral("Direita");
    m.Areas[0].Linhas[1].MontanteJusante = QStringLiteral("Montante");
    const PastaTrabalho p = Gera(m, 0, ModeloXls);
    // Each entry joins columns A to O with "|". "Label:|||value" means the label sits in A, B and
    // C are empty, and the value sits in D.
    const QStringList esperadas = {
        QStringLiteral("PLANILHA DE DADOS CARTOGRÁFICOS"),
        QString(),
        QStringLiteral("Denominação do imóvel:|||Fazenda São João"),
        QStringLiteral("Proprietário(s):|||A & B e José Conceição"),
        QStringLiteral("CPF/CNPJ:|||12.345.678/0001-90"),
        QStringLiteral("A3-Número da(s) matrícula(s)|||1234"),
        QStringLiteral("Código do imóvel (SNCR/INCRA):|||950.068.000.001-2"),
        QStringLiteral("Cartório (CNS):|||1º Ofício"),
        QStringLiteral("Circunscrição:|||2ª Circunscrição"),
        QStringLiteral("Município/UF:|||Goiânia/GO"),
        QStringLiteral("Área (ha):|||12.3457"),
        QStringLiteral("Sistema geodésico de referência:|||SIRGAS2000"),
        QString(),
        QStringLiteral("Seq.|Vértice|Longitude|Sigma Long. (m)|Latitude|Sigma Lat. (m)|Altitude (m)|Sigma Alt. (m)|"
                       "Método de posicionamento|Tipo de limite|Código SNCR do confrontante|Confrontante|"
                       "Arquivo RINEX|Margem|Montante/Jusante"),
        QStringLiteral("1|ABC-M-0001|-47, 55, 11.123|0.012|-15, 47, 11.346|0.010|1034.57|0.025|PG1|LA1|"
                       "950.068.123.456-1|A & B, Conceição|base1.20o"),
        QStringLiteral("2|ABC-M-0002|-47, 55, 12.123|0.012|-15, 47, 12.346|0.010|1034.57|0.025|PG1|LA1|"
                       "950.068.123.456-2|Estrada <municipal>|base2.20o|Direita|Montante"),
        QStringLiteral("3|ABC-M-0003|-47, 55, 13.123|0.012|-15, 47, 13.346|0.010|1034.57|0.025|PG1|LA1|"
                       "950.068.123.456-3|Estrada <municipal>|base3.20o"),
    };
    // The row count must match exactly, so no row below the third vertex may remain.
    ASSERT_EQ(p.linhas(0), esperadas.size());
    for (int l = 0; l < esperadas.size(); ++l) {
        QStringList celulas;
        for (int c = 0; c < 15; ++c)
            celulas << p.texto(0, c, l);
        // Trailing empty cells are dropped so rows of different widths compare by their content
        // alone.
        while (!celulas.isEmpty() && celulas.last().isEmpty())
            celulas.removeLast();
        EXPECT_EQ(celulas.join(u'|'), esperadas[l]) << "linha " << l + 1;
    }
}

// The workbook form's replacement: the first cell holding the token, case ignored, takes the value
// as its whole content; a header token written twice is filled once.
TEST(PlanilhaDadosCartograficos, CelulaDoTokenRecebeSoOValor)
{
    // Fills by hand the workbook PreenchePlanilhaDados receives, after editing token cells, to
    // show how a token's cell is replaced.
    const ModeloProjeto m = Projeto(2);
    PastaTrabalho p = PastaTrabalho::Abre(ModeloXlsx);
    int c = -1, l = -1;
    ASSERT_TRUE(p.procura(0, u"$datum", c, l));
    // "Datum: $DATUM" is found despite the case difference, and the whole cell becomes
    // "SIRGAS2000" with the "Datum: " prefix dropped. The "$datum" placed in the next cell stays,
    // because a header token is filled only in the first cell found.
    p.defineTexto(0, c, l, QStringLiteral("Datum: $DATUM"));
    p.defineTexto(0, c + 1, l, QStringLiteral("$datum"));
    int cv = -1, lv = -1;
    ASSERT_TRUE(p.procura(0, u"$vertice", cv, lv));
    // The prefix in the row template is dropped too: both vertex rows get only the vertex id, and
    // the second is laid out from the same template row one row lower.
    p.defineTexto(0, cv, lv, QStringLiteral("V-$Vertice"));
    QList<ValoresTokens> linhas;
    // One token set per vertex, in area order, which becomes the order of the sheet's rows.
    for (const tLinhaPlanilha& v : m.Areas[0].Linhas)
        linhas.append(TokensLinhaDados(m, v, Opcoes()));
    PreenchePlanilhaDados(p, TokensCabecalhoDados(m, 0, Opcoes()), linhas);
    EXPECT_EQ(p.texto(0, c, l), QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(p.texto(0, c + 1, l), QStringLiteral("$datum"));
    EXPECT_EQ(p.texto(0, cv, lv), QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(p.texto(0, cv, lv + 1), QStringLiteral("ABC-M-0002"));
}

TEST(PlanilhaDadosCartograficos, GravadaComoXlsxEXlsRelidasPeloLibreOffice)
{
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice não instalado";
    QTemporaryDir pasta;
    // The "1.5" folder inside the temporary directory is never created by the test, so the write
    // has to succeed with a folder that does not yet exist.
    const QString xls = pasta.filePath(QStringLiteral("1.5/PLANILHA_DE_DADOS_CARTOGRAFICOS.xls"));
    // the default template is an .xls: read, filled and written as both
    const PlanilhaGravada g = GravaPlanilhaDados(Gera(Projeto(), 0, ModeloXls), xls);
    // With LibreOffice present, the .xls is written at the requested path and no warning is given;
    // PlanilhaDadosExistente then points to the .xls.
    EXPECT_EQ(g.xls, xls);
    EXPECT_TRUE(g.aviso.isEmpty()) << g.aviso.toStdString();
    EXPECT_EQ(PlanilhaDadosExistente(xls), xls);
    // Both the .xlsx and the .xls are read back through the workbook layer and must keep the
    // accented text, the ampersand and the angle form.
    for (const QString& arquivo : {g.xlsx, g.xls}) {
        const PastaTrabalho relida = PastaTrabalho::Abre(arquivo);
        EXPECT_EQ(relida.texto(0, 11, kLinhaVertices), QStringLiteral("A & B, Conceição")) << arquivo.toStdString();
        EXPECT_EQ(relida.texto(0, kColunaValor, 2), QStringLiteral("Fazenda São João"));
        EXPECT_EQ(relida.texto(0, 2, kLinhaVertices + 2), QStringLiteral("-47, 55, 13.123"));
    }
    // In LibreOffice's CSV, each cell containing a comma comes quoted, as the angle and the
    // neighbour owners show.
    const QStringList linhas = LinhasCsv(CsvLibreOffice(g.xlsx).value(QStringLiteral("Dados Cartográficos")));
    ASSERT_GT(linhas.size(), kLinhaVertices + 2);
    EXPECT_TRUE(linhas[2].contains(u"Fazenda São João")) << linhas[2].toStdString();
    EXPECT_TRUE(linhas[3].contains(u"A & B e José Conceição")) << linhas[3].toStdString();
    EXPECT_TRUE(linhas[kLinhaVertices].startsWith(u"1,ABC-M-0001,\"-47, 55, 11.123\",0.012,"))
        << linhas[kLinhaVertices].toStdString();
    EXPECT_TRUE(linhas[kLinhaVertices].contains(u"\"A & B, Conceição\"")) << linhas[kLinhaVertices].toStdString();
}

TEST(PlanilhaDadosCartograficos, SemLibreOfficeSoOXlsxComAviso)
{
    QTemporaryDir pasta;
    const QString xls = pasta.filePath(QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS.xls"));
    // A stale .xls from an earlier generation sits at the target path before writing.
    GravaBytesArquivo(xls, QByteArrayLiteral("de uma geração anterior"));
    // Points the LibreOffice setting at a program that does not exist, so the .xls conversion
    // cannot run. The variable is unset right after, so later tests see the default.
    qputenv("KELDARA_SOFFICE", "/nao/existe/soffice");
    const PlanilhaGravada g = GravaPlanilhaDados(Gera(Projeto()), xls);
    qunsetenv("KELDARA_SOFFICE");
    EXPECT_TRUE(g.xls.isEmpty());
    EXPECT_TRUE(g.aviso.contains(u"LibreOffice")) << g.aviso.toStdString();
    EXPECT_TRUE(g.aviso.contains(g.xlsx));
    // the stale .xls would no longer match the .xlsx
    EXPECT_FALSE(QFileInfo::exists(xls));
    EXPECT_EQ(PlanilhaDadosExistente(xls), g.xlsx);
    EXPECT_EQ(PastaTrabalho::Abre(g.xlsx).texto(0, 1, kLinhaVertices + 2), QStringLiteral("ABC-M-0003"));
}

TEST(ConteudoOds, RecorteDaTabelaPeloNome)
{
    // perimetro_1 contains a nested table, so the slice must end at the outer table's closing tag,
    // not at the inner one's.
    const QByteArray c = "<a><table:table table:name=\"x\"><table:table-row/></table:table>"
                         "<table:table table:name=\"perimetro_1\"><table:table-row><table:table-cell>"
                         "<table:table table:name=\"sub\"></table:table></table:table-cell></table:table-row>"
                         "</table:table><b/></a>";
    const RecorteTabela r = RecortaTabelaOds(c, QStringLiteral("perimetro_1"));
    ASSERT_TRUE(r.achou());
    EXPECT_TRUE(r.tabela.startsWith("<table:table table:name=\"perimetro_1\">"));
    EXPECT_TRUE(r.tabela.endsWith("</table:table></table:table-cell></table:table-row></table:table>"));
    // fim is the offset just past the table's closing tag, which is where a copy of the table can
    // be inserted.
    EXPECT_EQ(c.mid(r.fim), QByteArray("<b/></a>"));
    // The name must match exactly; "perimetro" is not a prefix match for "perimetro_1".
    EXPECT_FALSE(RecortaTabelaOds(c, QStringLiteral("perimetro")).achou());
    // IntercalaTexto inserts the first text at the given offset of the second: "XY" at offset 1 of
    // "abc" gives "aXYbc".
    EXPECT_EQ(IntercalaTexto("XY", "abc", 1), QByteArray("aXYbc"));
}

TEST(ConteudoOds, TokenPreenchidoNasDuasTabelasComIdsProprios)
{
    // The content already uses both "control1" and "control1_2", so the copied table's control
    // cannot take either id.
    const QByteArray c = "<t><table:table table:name=\"perimetro_1\"><office:forms><form:form>"
                         "<form:listbox xml:id=\"control1\" form:id=\"control1\"/></form:form></office:forms>"
                         "<table:table-row><table:table-cell><text:p>$nomeproprietario</text:p>"
                         "<draw:control draw:control=\"control1\"/></table:table-cell></table:table-row>"
                         "</table:table><x xml:id=\"control1_2\"/></t>";
    const QByteArray r = PreencheConteudoSigef(
        c, {{QStringLiteral("$nomeproprietario"), QStringLiteral("A & B <\"Ltda\">")}}, QStringLiteral("m.ods"));
    // The token is replaced in the original and in the copy, with &, <, " and > escaped as XML
    // entities.
    EXPECT_EQ(r.count("<text:p>A &amp; B &lt;&quot;Ltda&quot;&gt;</text:p>"), 2);
    EXPECT_EQ(r.count("table:name=\"perimetro_2\""), 1);
    // the copy's control and its reference take an id the content does not use
    EXPECT_EQ(r.count("xml:id=\"control1\""), 1);
    // The copy's form control takes "control1_3" for both xml:id and form:id, and its draw:control
    // reference follows it; the original keeps "control1".
    EXPECT_EQ(r.count("xml:id=\"control1_3\" form:id=\"control1_3\""), 1);
    EXPECT_EQ(r.count("draw:control=\"control1_3\""), 1);
    EXPECT_EQ(r.count("draw:control=\"control1\""), 1);

    try {
        // A template without a perimetro_1 table throws an ErroArquivo whose message names both
        // the template file and the missing table.
        PreencheConteudoSigef("<t><table:table table:name=\"outra\"></table:table></t>", {}, QStringLiteral("m.ods"));
        ADD_FAILURE() << "aceitou um modelo sem perimetro_1";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(u"m.ods"));
        EXPECT_TRUE(e.mensagem().contains(u"perimetro_1"));
    }
}

TEST(PlanilhaSigef, TokensPeloTipoDoProprietario)
{
    const struct {
        const char* tipo;
        // "(fica)" is the fallback when $tipopessoa is not in the token list, so a type 2 owner
        // shows that the template's token is left in place.
        const char* tipoPessoa; // nullptr: the token stays
        const char* documento;
    } casos[] = {
        {"0", "Física", "111.111.111-11"},
        {"1", "Jurídica", "12.345.678/0001-90"},
        {"2", nullptr, "111.111.111-11"},
    };
    for (const auto& c : casos) {
        ModeloProjeto m = Projeto();
        GradeProprietariosDoModelo(m).defineTexto(1, 1, QString::fromLatin1(c.tipo));
        QHash<QString, QString> t;
        // TokensSigef returns token and value pairs; a hash is built from them so each token can
        // be looked up by name.
        for (const auto& [token, valor] : TokensSigef(m, Opcoes()))
            t.insert(token, valor);
        EXPECT_EQ(t.value(QStringLiteral("$tipopessoa"), QStringLiteral("(fica)")),
            c.tipoPessoa ? QString::fromUtf8(c.tipoPessoa) : QStringLiteral("(fica)"));
        EXPECT_EQ(t.value(QStringLiteral("$cpfproprietario")), QString::fromLatin1(c.documento));
        EXPECT_EQ(t.value(QStringLiteral("$tiponaturezaservico")), QStringLiteral("Particular"));
        EXPECT_EQ(t.value(QStringLiteral("$denominacaoimovel")), QStringLiteral("Fazenda São João"));
    }
}

TEST(Planilhas, GravacaoSemEspacoDeixaAAnteriorEDizOMotivo)
{
    ModeloProjeto m = Projeto();
    // Row 1 is set as a person so the SIGEF generation has a person type to write.
    GradeProprietariosDoModelo(m).defineTexto(1, 1, QStringLiteral("0"));
    const OdsGerado ods = GeraPlanilhaSigef(m, ModeloOds, Opcoes());
    ASSERT_TRUE(ods.impedimentos.isEmpty());
    const PastaTrabalho dados = Gera(m);
    const QByteArray antigo = QByteArrayLiteral("planilha anterior");
    // Each case pairs a file name with the write that produces it. ConfereGravacaoSemEspaco
    // receives the path, the previous bytes and the write.
    const struct {
        const char* arquivo;
        std::function<void(const QString&)> grava;
    } casos[] = {
        {"PLANILHA_SIGEF.ods", [&](const QString& a) { GravaPlanilhaSigef(ods.ods, a); }},
        {"PLANILHA_DE_DADOS_CARTOGRAFICOS.xlsx",
            [&](const QString& a) {
                qputenv("KELDARA_SOFFICE", "/nao/existe/soffice");
                // Dropping the last character turns ".xlsx" into ".xls", the name the writer
                // takes; without LibreOffice only the .xlsx beside it is written, and that is the
                // file under check.
                GravaPlanilhaDados(dados, a.chopped(1)); // the .xlsx beside the .xls it is named after
                qunsetenv("KELDARA_SOFFICE");
            }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.arquivo));
        ConfereGravacaoSemEspaco(arquivo, antigo, c.grava);
        // Unset again here because, if the write throws, the unset inside the lambda is never
        // reached.
        qunsetenv("KELDARA_SOFFICE");
        // The folder must end up holding only the target file, with no partial or temporary file
        // left beside it.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList {QString::fromLatin1(c.arquivo)});
    }
}

TEST(PlanilhaSigef, ModeloDaAgenciaPreenchidoEValido)
{
    ModeloProjeto m = Projeto();
    GradeProprietariosDoModelo(m).defineTexto(1, 1, QStringLiteral("0"));
    const OdsGerado g = GeraPlanilhaSigef(m, ModeloOds, Opcoes());
    ASSERT_TRUE(g.impedimentos.isEmpty()) << g.impedimentos.join(u'\n').toStdString();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("1.5/PLANILHA_SIGEF_Projeto.ods"));
    GravaPlanilhaSigef(g.ods, arquivo);

    // "mimetype" first and stored
    const QByteArray ods = BytesArquivo(arquivo);
    // ZIP local header signature; the first member must be "mimetype".
    ASSERT_TRUE(ods.startsWith("PK\x03\x04"));
    // Offset 8 of the local header is the compression method, and 0 means the member is stored
    // uncompressed.
    EXPECT_EQ(ods.mid(8, 2), QByteArray("\0\0", 2)); // compression method: stored
    // The fixed part of the local header is 30 bytes, so the name "mimetype" (8 bytes) starts at
    // 30 and its 46-byte content follows right after it.
    EXPECT_EQ(ods.mid(30, 8 + 46), QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));
    const ZipLido zip(ods, arquivo);
    bool pastaConfiguracao = false;
    QByteArray conteudo;
    for (const MembroZip& mb : zip.membros()) {
        // The template's Configurations2/ entries must survive the repacking.
        pastaConfiguracao |= mb.nome.startsWith(u"Configurations2/");
        if (mb.nome == u"content.xml")
            conteudo = zip.infla(mb);
    }
    EXPECT_TRUE(pastaConfiguracao);

    // well-formed, both tables, every id once
    QXmlStreamReader xml(conteudo);
    QSet<QString> ids;
    QStringList tabelas, camposCpf;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Table names are collected in document order, so the copy must come right after
        // perimetro_1.
        if (xml.qualifiedName() == u"table:table")
            tabelas << xml.attributes().value(QStringLiteral("table:name")).toString();
        // the CPF field drawn over its cell, not linked to it, shows the same number
        if (xml.attributes().value(QStringLiteral("form:name")) == u"fieldCPF")
            camposCpf << xml.attributes().value(QStringLiteral("form:current-value")).toString();
        // Each xml:id must occur once in the whole content, including the ids renamed in the
        // copied table.
        const QString id = xml.attributes().value(QStringLiteral("xml:id")).toString();
        if (!id.isEmpty()) {
            EXPECT_FALSE(ids.contains(id)) << id.toStdString();
            ids.insert(id);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_GE(tabelas.size(), 3);
    EXPECT_EQ(tabelas.mid(0, 3),
        (QStringList {QStringLiteral("identificacao"), QStringLiteral("perimetro_1"), QStringLiteral("perimetro_2")}));
    EXPECT_FALSE(conteudo.contains("$nomeproprietario"));
    // Exactly one fieldCPF form control is expected, and its current value must be the CPF of row
    // 1.
    EXPECT_EQ(camposCpf, QStringList {QStringLiteral("111.111.111-11")});

    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice não instalado";
    const QHash<QString, QString> csv = CsvLibreOffice(arquivo);
    const QStringList identificacao = LinhasCsv(csv.value(QStringLiteral("identificacao")));
    ASSERT_GT(identificacao.size(), 10);
    // Zero-based CSV lines of the identificacao sheet: 1 service nature, 4 person type, 5 owner
    // names, 6 CPF, 9 property name.
    EXPECT_TRUE(identificacao[1].startsWith(u"Natureza do serviço:,Particular")) << identificacao[1].toStdString();
    EXPECT_TRUE(identificacao[4].startsWith(u"Tipo pessoa:,Física")) << identificacao[4].toStdString();
    EXPECT_TRUE(identificacao[5].startsWith(u"Nome:,A & B e José Conceição")) << identificacao[5].toStdString();
    EXPECT_TRUE(identificacao[6].startsWith(u"CPF:,111.111.111-11")) << identificacao[6].toStdString();
    EXPECT_TRUE(identificacao[9].startsWith(u"Denominação:,Fazenda São João")) << identificacao[9].toStdString();
    // The copied table is read by LibreOffice as its own sheet, named perimetro_2 and starting
    // with the table title.
    EXPECT_TRUE(csv.value(QStringLiteral("perimetro_2")).startsWith(u"Tabela de Perímetro"));
}

TEST(GeradoresPlanilhas, ArquivosNaPastaDaEntregaEPrerrequisitos)
{
    ModeloProjeto m = Projeto();
    m.defineValor(kMarcaNomeProjeto, QStringLiteral("Fazenda/Boa"));
    OpcoesPlanilhas o = Opcoes();
    o.pasta = QStringLiteral("/p/IMOVEL_x/1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/");
    // Area 0 takes the plain name, and area 1 adds its type without the accent plus its name
    // ("_Matricula_1234").
    EXPECT_EQ(ArquivoPlanilhaDados(m.Areas, 0, o), o.pasta + QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS.xls"));
    EXPECT_EQ(ArquivoPlanilhaDados(m.Areas, 1, o),
        o.pasta + QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS_Matricula_1234.xls"));
    // The slash in the project name "Fazenda/Boa" becomes "_" in the SIGEF file name.
    EXPECT_EQ(ArquivoPlanilhaSigef(m, o), o.pasta + QStringLiteral("PLANILHA_SIGEF_Fazenda_Boa.ods"));

    // the neighbours register covers nothing: the confrontation is incomplete
    for (const GeradorDocumento& g : {GeradorPlanilhaDados(m, 0, o), GeradorPlanilhaSigef(m, 0, o)}) {
        ASSERT_FALSE(g.podeGerar());
        EXPECT_EQ(g.impedimentos.front().titulo, QStringLiteral("Erro na confrontação !!!"));
        try {
            // Dispatches by the template configuration. The (void) gives both branches of the
            // conditional the same type, since ExecutaPlanilhaDados returns a value.
            g.modelo.configuracao.contains(u"SIGEF") ? ExecutaPlanilhaSigef(g, m, o)
                                                     : (void)ExecutaPlanilhaDados(g, m, 0, o);
            ADD_FAILURE() << "gerou com a confrontação incompleta";
        } catch (const Erro& e) {
            // Executing despite the impediment throws an Erro whose message is the first
            // impediment's text.
            EXPECT_EQ(e.mensagem(), g.impedimentos.front().texto);
        }
    }
    // The overwrite prompt names the kind of file and starts with the target path.
    EXPECT_TRUE(GeradorPlanilhaDados(m, 0, o).textoSobrepor().startsWith(
        u"Este arquivo de planilha de dados cartográficos \"/p/"));
}

// The boundaries and neighbours checked are those of the current area, the table the page shows.
TEST(GeradoresPlanilhas, SigefConfereDivisasDaAreaAtual)
{
    ModeloProjeto p = ProjetoFazenda(); // the confrontation complete
    // An unknown neighbour id on one side of area 1 makes only area 1 fail; areas 0 and 2 still
    // generate.
    p.Areas[1].Linhas[1].IdConfrontante = QStringLiteral("-1");
    const struct {
        int area;
        bool gera;
    } casos[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& c : casos) {
        const GeradorDocumento g = GeradorPlanilhaSigef(p, c.area, Opcoes());
        EXPECT_EQ(g.podeGerar(), c.gera) << c.area;
        if (!c.gera)
            EXPECT_EQ(g.impedimentos.value(0).titulo, QStringLiteral("Confrontantes não encontrados !!!"));
    }
}

TEST(GeradoresPlanilhas, ExecutadosSemJanelaDoModeloConfigurado)
{
    QTemporaryDir pasta;
    const ModeloProjeto m = Projeto();
    OpcoesPlanilhas o = Opcoes();
    o.pasta = pasta.path() + QStringLiteral("/1.5/");
    o.modeloDados.caminho = ModeloXlsx;
    o.modeloSigef.caminho = ModeloOds;
    // Area 1 is the title, so its sheet's documentation value is "1234". The templates come from
    // the settings in o, not from the constants passed to Gera.
    GeradorDocumento dados = GeradorPlanilhaDados(m, 1, o);
    GeradorDocumento sigef = GeradorPlanilhaSigef(m, 0, o);
    // Impediments are cleared so that Executa… runs the write itself; refusals are covered by
    // ArquivosNaPastaDaEntregaEPrerrequisitos.
    dados.impedimentos.clear(); // the prerequisites have their own test
    sigef.impedimentos.clear();
    qputenv("KELDARA_SOFFICE", "/nao/existe/soffice");
    const PlanilhaGravada g = ExecutaPlanilhaDados(dados, m, 1, o);
    qunsetenv("KELDARA_SOFFICE");
    EXPECT_EQ(PastaTrabalho::Abre(g.xlsx).texto(0, kColunaValor, kLinhaDocumento), QStringLiteral("1234"));
    ExecutaPlanilhaSigef(sigef, m, o);
    // The written ODS is read back from the path the generator holds, and its content must include
    // the copied perimeter table.
    EXPECT_TRUE(ExtraiConteudoOds(BytesArquivo(sigef.arquivo), sigef.arquivo).contains("perimetro_2"));

    // a template that is not there names itself and the setting
    o.modeloSigef.caminho = QStringLiteral("C:\\Keldara\\Modelos\\nao_existe.ods");
    sigef = GeradorPlanilhaSigef(m, 0, o);
    sigef.impedimentos.clear();
    try {
        ExecutaPlanilhaSigef(sigef, m, o);
        ADD_FAILURE() << "gerou sem o modelo";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(u"nao_existe.ods")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(u"Planilha Eletrônica SIGEF ODS")) << e.mensagem().toStdString();
    }
}
