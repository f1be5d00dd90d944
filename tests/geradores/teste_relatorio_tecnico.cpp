/*
 * Tests the technical report generator and the helpers it relies on. The helpers cover finding
 * stations and equipment by identifier in the shared tables and finding a station report's annex
 * pages, which are either hand-made JPEG pages or the pages of the PDF itself. CasoRelatorio
 * builds one fixture project together with the shared station and equipment tables, and each test
 * adjusts it. Where monographs must exist on disk, the test runs GeraMonografia first, then
 * GeraRelatorioTecnico, and reads the written DOCX back as plain text through GeraRelatorio. The
 * last test also converts the monographs and the report to PDF with LibreOffice and checks them
 * with pdftotext, and it is skipped when either program is missing.
 */
#include "documents/geradores/monografia.h"
#include "documents/geradores/relatorio_tecnico.h"

#include "tests/geradores/projeto_teste.h"

#include "platform/richtext/controle_texto.h"
#include "platform/system/atributo_revisado.h"
#include "projeto/campos_projeto.h"
#include "projeto/mescla_projeto.h"

#include "documents/croqui/croqui.h"
#include "platform/mapa/mapa_croqui.h"
#include "platform/richtext/conversao_libreoffice.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace
{

// Starts from OpcoesTeste and points the monograph and report templates at the repository's files.
// It places both output folders in the property's tree under pasta; tests that write monographs
// before the report use the same options for both.
OpcoesDocumentos OpcoesRelatorio(const QString& pasta)
{
    OpcoesDocumentos o = OpcoesTeste(pasta);
    const QString m = PastaModelosRepositorio() + u'/';
    o.modeloMonografia.caminho = m + QStringLiteral("Modelo-Monografia_de_vertice_retrato.docx");
    o.modeloRelatorioTecnico.caminho = m + QStringLiteral("Modelo-Relatório_Técnico.docx");
    const QString raiz = pasta + QStringLiteral("/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/");
    o.pastas.monografias = raiz + QStringLiteral("1.3-Monografias_Vertices_Apoio/");
    o.pastas.relatorioTecnico = raiz + QStringLiteral("1.2-Relatorio_Tecnico/");
    return o;
}

// Grows the grid only when row `linha` does not yet exist, then writes just the listed columns and
// leaves other cells as they were. For example, Linha(g, 2, ...) on a 1-row grid makes it 3 rows.
void Linha(GradeTexto& g, int linha, const std::map<int, QString>& colunas)
{
    if (g.linhas() <= linha)
        g.defineLinhas(linha + 1);
    for (const auto& [c, t] : colunas)
        g.defineTexto(linha, c, t);
}

// The fixture property with two support marks, two stations used, an equipment and a married
// owner; the shared tables with the stations (BRAZ's report in `pasta`) and the equipment.
struct CasoRelatorio {
    // Both shared tables are built as (columns, rows): 17 and 8 columns, each with a heading row
    // and one data row.
    ModeloProjeto projeto = ProjetoFazenda();
    GradeTexto estacoes {17, 2};
    GradeTexto equipamentos {8, 2};

    explicit CasoRelatorio(const QString& pasta)
    {
        // Raw strings with more decimals than the report prints. The report test expects them as
        // "12,34568 ha", "123.456,79 m²" and "1.500,46 m".
        projeto.Areas[0].Area = QStringLiteral("123456.7891");
        projeto.Areas[0].Perimetro = QStringLiteral("1500.456");
        // One heading row and one owner. Column 2 holds the name, column 11 the civil state (the
        // tests use "1" for married and "0" for unmarried), and column 17 the spouse.
        GradeTexto& donos = GradeProprietariosDoModelo(projeto);
        donos.defineLinhas(2);
        Linha(donos, 1,
            {{2, QStringLiteral("Carlos Alberto Mendes")}, {11, QStringLiteral("1")},
                {17, QStringLiteral("Helena Mendes")}});
        // M-01 gets full coordinates and altitude; M-02 gets only the two coordinates in columns 2
        // and 3. The report test expects the altitude 812.345 to appear as "812.35".
        GradeTexto& marcos = GradeMarcosApoioDoModelo(projeto);
        Linha(marcos, 1,
            {{1, QStringLiteral("M-01")}, {2, QStringLiteral("8123456.789")}, {3, QStringLiteral("456789.012")},
                {4, QStringLiteral("812.345")}, {5, QStringLiteral("-45")}, {6, QStringLiteral("16°21'10\" S")},
                {7, QStringLiteral("46°54'22\" W")}});
        Linha(marcos, 2, {{1, QStringLiteral("M-02")}, {2, QStringLiteral("8123000")}, {3, QStringLiteral("456000")}});
        // Of the two stations used, only BRAZ has a row in the shared table, so the report shows a
        // single station row.
        GradeTexto& usadas = projeto.grade(kSecaoEstacoes);
        Linha(usadas, 1, {{1, QStringLiteral("BRAZ")}});
        Linha(usadas, 2, {{1, QStringLiteral("XXXX")}}); // not in the shared table
        // GS15-1 is in the shared equipment table and "sumido" is not.
        Linha(projeto.grade(kSecaoEquipamentos), 1, {{1, QStringLiteral("GS15-1")}});
        Linha(projeto.grade(kSecaoEquipamentos), 2, {{1, QStringLiteral("sumido")}});
        // BRAZ's row: the identifier is in column 2, and column 16 holds the path of its report
        // PDF under pasta/Rel. Annex pages named BRAZ_0001.jpg and so on are looked up next to
        // that path.
        Linha(estacoes, 1,
            {{2, QStringLiteral("BRAZ")}, {3, QStringLiteral("91200")}, {4, QStringLiteral("Brasília")},
                {5, QStringLiteral("DF")}, {6, QStringLiteral("-15°56'50,9\"")}, {7, QStringLiteral("-47°52'40,3\"")},
                {8, QStringLiteral("1106,02")}, {16, pasta + QStringLiteral("/Rel/BRAZ.pdf")}});
        Linha(equipamentos, 1,
            {{1, QStringLiteral("GS15-1")}, {2, QStringLiteral("Leica")}, {3, QStringLiteral("GS15")},
                {4, QStringLiteral("1234")}, {5, QStringLiteral("GPS")}, {6, QStringLiteral("Leica Geo Office")},
                {7, QStringLiteral("3 mm + 0,5 ppm")}});
    }
    // Tests that change estacoes or equipamentos must do so before calling this, since it builds
    // the value from their current content.
    TabelasRelatorio tabelas() const { return {estacoes, equipamentos}; }
};

// Runs the generator and reads the DOCX it wrote back as plain text. Each embedded picture shows
// up as a U+FFFC object replacement character, which the tests count.
QString GeraRelatorio(const GeradorDocumento& g)
{
    ControleTexto tx, tx2;
    ExecutaGerador(g, tx, tx2);
    ControleTexto lido;
    lido.load(g.arquivo, FormatoDocumento::Docx, false);
    return lido.text();
}

// Writes a blank white 600×800 page to the given path, in the format implied by its extension.
void PaginaAnexo(const QString& arquivo)
{
    QImage i(600, 800, QImage::Format_RGB32);
    i.fill(Qt::white);
    ASSERT_TRUE(i.save(arquivo));
}

} // namespace

// Station identifiers are in column 2 and equipment identifiers in column 1. The match is
// case-sensitive ("braz" gives -1) and row 0 is never searched. An empty key matches the first
// empty data cell, which is row 2 of estacoes.
TEST(RelatorioTecnico, BuscaNasTabelasCompartilhadas)
{
    GradeTexto estacoes(17, 4), equipamentos(8, 3);
    estacoes.defineTexto(1, 2, QStringLiteral("BRAZ"));
    estacoes.defineTexto(3, 2, QStringLiteral("MGMT"));
    estacoes.defineTexto(0, 2, QStringLiteral("MGMT")); // the heading never counts
    equipamentos.defineTexto(2, 1, QStringLiteral("GS15-1"));
    const struct {
        const GradeTexto& g;
        int (*busca)(const GradeTexto&, const QString&);
        const char* chave;
        int linha;
    } casos[] = {{estacoes, LinhaRbmcPorIdent, "BRAZ", 1}, {estacoes, LinhaRbmcPorIdent, "MGMT", 3},
        {estacoes, LinhaRbmcPorIdent, "braz", -1}, {estacoes, LinhaRbmcPorIdent, "", 2},
        {equipamentos, LinhaEquipamentoPorIdent, "GS15-1", 2}, {equipamentos, LinhaEquipamentoPorIdent, "X", -1}};
    for (const auto& c : casos)
        EXPECT_EQ(c.busca(c.g, QString::fromUtf8(c.chave)), c.linha) << c.chave;
}

TEST(RelatorioTecnico, EstacoesAnexosMonografiasENumeros)
{
    QTemporaryDir pasta;
    const OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
    CasoRelatorio caso(pasta.path());
    // BRAZ.pdf is never created, yet the two BRAZ_000n.jpg pages next to its path are still found
    // as annexes.
    QDir().mkpath(pasta.filePath(QStringLiteral("Rel")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0002.jpg")));
    EXPECT_EQ(AnexosEstacao(pasta.filePath(QStringLiteral("Rel/BRAZ.pdf"))).size(), 2);
    // Only the first mark has its monograph.
    ControleTexto tx, tx2;
    // Only M-01's monograph is written, so the report counts one monograph although there are two
    // marks.
    ExecutaGerador(GeraMonografia(caso.projeto, MarcoDaGrade(GradeMarcosApoioDoModelo(caso.projeto), 1), o), tx, tx2);

    const GeradorDocumento g = GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o);
    ASSERT_TRUE(g.podeGerar());
    EXPECT_EQ(g.arquivo, o.pastas.relatorioTecnico + QStringLiteral("RELATORIO_TECNICO.docx"));
    const QString texto = GeraRelatorio(g);
    EXPECT_FALSE(texto.contains(QStringLiteral("{$"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("[$")));
    EXPECT_FALSE(DocumentoRevisado(g.arquivo));
    // The married owner: two copies, the heading on the first only, for one owner.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("RELATÓRIO TÉCNICO\nPROPRIETÁRIO\nCarlos Alberto Mendes\n \nHelena "
                                                "Mendes\n")))
        << texto.left(120).toStdString();
    // 123456.7891 m² divided by 10000 gives 12.3456789 ha, printed with five decimals as 12,34568.
    // The values use a comma decimal and dot thousands separators.
    EXPECT_TRUE(texto.contains(QStringLiteral("Área: 12,34568 ha – Perímetro: 1.500,46 m – Área: 123.456,79 m²")));
    // One station row (the unknown one skipped), the RBMC spans.
    EXPECT_TRUE(
        texto.contains(QStringLiteral("BRAZ\t91200\tBrasília/DF")) || texto.contains(QStringLiteral("Brasília/DF")));
    // The XXXX station is skipped, so the city appears once.
    EXPECT_EQ(texto.count(QStringLiteral("Brasília/DF")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("estações da Rede Brasileira")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Ponto Preciso (PPP) do IBGE")));
    // Support marks with a decimal point and no thousands.
    EXPECT_TRUE(texto.contains(QStringLiteral("8123456.789")));
    EXPECT_TRUE(texto.contains(QStringLiteral("456789.012")));
    EXPECT_TRUE(texto.contains(QStringLiteral("812.35")));
    // The GPS software; the equipment not in the table is a row of empty values.
    EXPECT_TRUE(texto.contains(QStringLiteral("Programa de processamento GNSS: Leica Geo Office.")));
    // One monograph inserted and counted.
    EXPECT_EQ(texto.count(QStringLiteral("MONOGRAFIA DE VÉRTICE DE APOIO")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Monografias de vértices de apoio: 1.")));
    // Two annex pages.
    EXPECT_EQ(texto.count(QChar::ObjectReplacementCharacter), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Anexos: relatórios das estações")));
}

TEST(RelatorioTecnico, PaginasDoPdfQuandoSoHaORelatorio)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("MGMT.pdf"));
    {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.drawText(100, 100, QStringLiteral("Relatório da estação MGMT"));
        w.newPage();
        p.drawText(100, 100, QStringLiteral("Página 2"));
    }
    // Rendered at 150 dpi: an A4 page is 1240 pixels wide.
    const QList<QImage> paginas = PaginasAnexo(pdf);
    ASSERT_EQ(paginas.size(), 2);
    // An A4 page is 210 mm wide: 210 / 25.4 × 150 ≈ 1240.2 px, within the tolerance of 2.
    EXPECT_NEAR(paginas[0].width(), 1240, 2);
    // Pictures made by hand take precedence over the PDF.
    PaginaAnexo(pasta.filePath(QStringLiteral("MGMT_0001.jpg")));
    // Once MGMT_0001.jpg exists, the two PDF pages are no longer used and only the single picture
    // counts.
    EXPECT_EQ(PaginasAnexo(pdf).size(), 1);
    // whatever the case of their names, as the stored paths are found
    PaginaAnexo(pasta.filePath(QStringLiteral("MGMT_0002.JPG")));
    EXPECT_EQ(AnexosEstacao(pdf),
        QStringList(
            {pasta.filePath(QStringLiteral("MGMT_0001.jpg")), pasta.filePath(QStringLiteral("MGMT_0002.JPG"))}));
    // Not a PDF, or no file: no page.
    QFile falso(pasta.filePath(QStringLiteral("falso.pdf")));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    falso.write("isto não é um pdf");
    falso.close();
    // A file that is not a PDF, a missing file and an empty path all yield an empty list.
    EXPECT_TRUE(PaginasAnexo(falso.fileName()).isEmpty());
    EXPECT_TRUE(PaginasAnexo(pasta.filePath(QStringLiteral("nada.pdf"))).isEmpty());
    EXPECT_TRUE(PaginasAnexo(QString()).isEmpty());
}

TEST(RelatorioTecnico, PppSemEstacoesNemAnexos)
{
    QTemporaryDir pasta;
    OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
    // inserirAnexo is set, and BRAZ_0001.jpg exists, yet no page may appear, because the only
    // station used is PPP.
    o.inserirAnexo = true;
    CasoRelatorio caso(pasta.path());
    QDir().mkpath(pasta.filePath(QStringLiteral("Rel")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
    GradeTexto& usadas = caso.projeto.grade(kSecaoEstacoes);
    usadas.defineLinhas(2);
    Linha(usadas, 1, {{1, QStringLiteral("PPP")}});
    // One owner, unmarried; no accuracy, no equipment; no SNCR, which reads as its masked field shows it.
    GradeProprietariosDoModelo(caso.projeto).defineTexto(1, 11, QStringLiteral("0"));
    // With SNCR empty, only the mask's separators remain, padded with spaces.
    DefineValor(caso.projeto, "edDados_Imovel_SNCR", QString());
    // A single equipment row with an empty identifier leaves no equipment at all.
    caso.projeto.grade(kSecaoEquipamentos).defineLinhas(2);
    caso.projeto.grade(kSecaoEquipamentos).defineTexto(1, 1, QString());
    const QString texto = GeraRelatorio(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o));
    EXPECT_FALSE(texto.contains(QStringLiteral("{$"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("[$")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("RELATÓRIO TÉCNICO\nPROPRIETÁRIO\nCarlos Alberto Mendes\n")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Helena")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Código SNCR:    .   .   .   - \n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ponto Preciso (PPP) do IBGE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Os relatórios do PPP seguem anexos")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Rede Brasileira")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Brasília/DF")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Anexos:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Equipamentos utilizados")));
    // nor the headings of the tables left without rows
    for (const char* cabecalho : {"Identificação", "Especificações", "Relatório da estação", "Discrep."})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    // The marks' table keeps its heading over its rows and goes with them.
    EXPECT_TRUE(texto.contains(QStringLiteral("Altitude (m)")));
    // With only its heading row left, the marks' table disappears along with its heading.
    GradeMarcosApoioDoModelo(caso.projeto).defineLinhas(1);
    EXPECT_FALSE(
        GeraRelatorio(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o)).contains(QStringLiteral("Altitude (m)")));
    // No pictures for PPP, even though an annex page exists on disk.
    EXPECT_EQ(texto.count(QChar::ObjectReplacementCharacter), 0);
    // No monograph was generated in this test, so the count is 0.
    EXPECT_TRUE(texto.contains(QStringLiteral("Monografias de vértices de apoio: 0.")));
}

// One copy per name shown: an owner, then a married owner's spouse; a row without a name gives
// only its spouse. The heading is in the number of the owners: a spouse does not count.
TEST(RelatorioTecnico, BlocoDosProprietariosPorNomeMostrado)
{
    QTemporaryDir pasta;
    const OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
    using Dono = std::array<const char*, 3>; // name, civil state, spouse
    const struct {
        std::vector<Dono> donos;
        const char* inicio;
    } casos[] = {
        {{{"Carlos Alberto Mendes", "0", "Helena Mendes"}}, "PROPRIETÁRIO\nCarlos Alberto Mendes\n\nImóvel"},
        {{{"Carlos Alberto Mendes", "1", "Helena Mendes"}},
            "PROPRIETÁRIO\nCarlos Alberto Mendes\n \nHelena Mendes\n\nImóvel"},
        {{{"Carlos Alberto Mendes", "1", "Helena Mendes"}, {"Ana Souza", "0", ""}},
            "PROPRIETÁRIOS\nCarlos Alberto Mendes\n \nHelena Mendes\n \nAna Souza\n\nImóvel"},
        {{{"", "1", "Helena Mendes"}}, "PROPRIETÁRIO\nHelena Mendes\n\nImóvel"},
        {{{"", "0", ""}, {"Ana Souza", "1", ""}}, "PROPRIETÁRIO\nAna Souza\n\nImóvel"},
    };
    for (const auto& c : casos) {
        // Each case starts from a fresh fixture, so owners from earlier cases cannot leak in.
        CasoRelatorio caso(pasta.path());
        GradeTexto& donos = GradeProprietariosDoModelo(caso.projeto);
        // One heading row plus one row per owner replaces the fixture's owner row.
        donos.defineLinhas(int(c.donos.size()) + 1);
        for (int i = 0; i < int(c.donos.size()); ++i)
            Linha(donos, i + 1,
                {{2, QString::fromUtf8(c.donos[i][0])}, {11, QString::fromUtf8(c.donos[i][1])},
                    {17, QString::fromUtf8(c.donos[i][2])}});
        const QString texto = GeraRelatorio(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o));
        // The singular or plural heading follows the count of owners with a name, which is 1 in
        // the last two cases and 2 in the third.
        EXPECT_TRUE(texto.startsWith(QStringLiteral("RELATÓRIO TÉCNICO\n") + QString::fromUtf8(c.inicio)))
            << texto.left(120).toStdString();
    }
}

// The annexes' heading follows the stations used and the setting, not the pages found; the GPS
// software is the first GPS equipment's, even when it names none.
TEST(RelatorioTecnico, TituloDosAnexosESoftwareDoPrimeiroGps)
{
    QTemporaryDir pasta;
    const QString titulo = QStringLiteral("Anexos: relatórios das estações");
    const struct {
        const char* estacao; // row 1 of the stations used
        bool inserirAnexo;
        bool pagina; // BRAZ_0001.jpg exists
        bool comTitulo;
        int figuras;
    } anexos[] = {
        {"BRAZ", true, false, true, 0},
        {"BRAZ", true, true, true, 1},
        {"BRAZ", false, true, false, 0},
        {"PPP", true, true, false, 0},
        {"", true, true, false, 0},
    };
    for (const auto& c : anexos) {
        // The options and the fixture are rebuilt for each case; only the temporary folder is
        // shared.
        OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
        o.inserirAnexo = c.inserirAnexo;
        CasoRelatorio caso(pasta.path());
        QDir().mkpath(pasta.filePath(QStringLiteral("Rel")));
        // The folder is shared across cases, so the page left by an earlier case is removed before
        // this one decides whether it exists.
        QFile::remove(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
        if (c.pagina)
            PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
        GradeTexto& usadas = caso.projeto.grade(kSecaoEstacoes);
        usadas.defineLinhas(2);
        // defineLinhas(2) drops the fixture's XXXX row, leaving only this case's station in row 1.
        usadas.defineTexto(1, 1, QString::fromUtf8(c.estacao));
        const QString texto = GeraRelatorio(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o));
        EXPECT_EQ(texto.contains(titulo), c.comTitulo) << c.estacao << c.inserirAnexo << c.pagina;
        EXPECT_EQ(texto.count(QChar::ObjectReplacementCharacter), c.figuras) << c.estacao << c.inserirAnexo;
        // the annexes' table shows its heading only over pages
        EXPECT_EQ(texto.contains(QStringLiteral("Relatório da estação")), c.figuras > 0) << c.estacao;
        EXPECT_FALSE(texto.contains(QStringLiteral("{$")));
    }

    const struct {
        std::vector<std::array<const char*, 3>> equipamentos; // identification, type, software
        const char* software; // empty: the sentence is left out
    } softwares[] = {
        {{{"GS15-1", "GPS", ""}, {"GS18-2", "GPS", "Leica Infinity"}}, ""},
        {{{"TS-1", "ESTAÇÃO TOTAL", "Leica Captivate"}, {"GS18-2", "GPS", "Leica Infinity"}}, "Leica Infinity"},
        {{{"sumido", "", ""}, {"GS18-2", "GPS", "Leica Infinity"}}, "Leica Infinity"},
    };
    for (const auto& c : softwares) {
        OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
        CasoRelatorio caso(pasta.path());
        GradeTexto& usados = caso.projeto.grade(kSecaoEquipamentos);
        usados.defineLinhas(int(c.equipamentos.size()) + 1);
        // The used list and the shared table both get a heading plus one row per equipment, so row
        // i+1 of each refers to the same item.
        caso.equipamentos.defineLinhas(int(c.equipamentos.size()) + 1);
        for (int i = 0; i < int(c.equipamentos.size()); ++i) {
            const auto& [ident, tipo, programa] = c.equipamentos[i];
            usados.defineTexto(i + 1, 1, QString::fromUtf8(ident));
            // "sumido" is written to the used list only.
            if (QString::fromUtf8(ident) == QLatin1String("sumido"))
                continue; // not in the shared table
            Linha(caso.equipamentos, i + 1,
                {{1, QString::fromUtf8(ident)}, {5, QString::fromUtf8(tipo)}, {6, QString::fromUtf8(programa)}});
        }
        const QString texto = GeraRelatorio(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o));
        const QString frase = QStringLiteral("Programa de processamento GNSS: ");
        // An empty software string means the sentence must be absent.
        if (*c.software)
            EXPECT_TRUE(texto.contains(frase + QString::fromUtf8(c.software) + u'.')) << c.software;
        else
            EXPECT_FALSE(texto.contains(frase)) << texto.toStdString();
    }
}

// "{$qt_apoio}" counts the monographs that went in: none where the template has no place for them.
TEST(RelatorioTecnico, QuantidadeDeMonografiasInseridas)
{
    QTemporaryDir pasta;
    OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
    CasoRelatorio caso(pasta.path());
    ControleTexto tx, tx2;
    // M-01's monograph exists, so a count of 0 below can only come from the template, not from a
    // missing file.
    ExecutaGerador(GeraMonografia(caso.projeto, MarcoDaGrade(GradeMarcosApoioDoModelo(caso.projeto), 1), o), tx, tx2);
    ControleTexto modelo;
    modelo.load(o.modeloRelatorioTecnico.caminho, FormatoDocumento::Docx, false);
    // find must locate the placeholder, which setSelText then replaces with nothing. The altered
    // template is saved under a new name and used by the report.
    ASSERT_GE(modelo.find(QStringLiteral("{$monografia_vertice_apoio}"), 0), 0);
    modelo.setSelText(QString());
    o.modeloRelatorioTecnico.caminho = pasta.filePath(QStringLiteral("sem_monografias.docx"));
    modelo.save(o.modeloRelatorioTecnico.caminho, FormatoDocumento::Docx);

    const QString texto = GeraRelatorio(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o));
    EXPECT_EQ(texto.count(QStringLiteral("MONOGRAFIA DE VÉRTICE DE APOIO")), 0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Monografias de vértices de apoio: 0."))) << texto.toStdString();
}

// The monographs go in register order, each from its own paragraph on: the title of one never
// joins the last line of the one before.
TEST(RelatorioTecnico, MonografiasEmParagrafosProprios)
{
    const QString titulo = QStringLiteral("MONOGRAFIA DE VÉRTICE DE APOIO");
    const struct {
        std::vector<const char*> comMonografia; // marks, in register order, with their file
        int marcos; // marks in the register
    } casos[]
        = {{{"M-01"}, 2}, {{"M-02"}, 2}, {{"M-01", "M-02"}, 2}, {{"M-01", "M-03"}, 3}, {{"M-01", "M-02", "M-03"}, 3}};
    for (const auto& c : casos) {
        QTemporaryDir pasta;
        const OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
        CasoRelatorio caso(pasta.path());
        GradeTexto& marcos = GradeMarcosApoioDoModelo(caso.projeto);
        // M-03 is added as a third row when the case needs it.
        if (c.marcos == 3)
            Linha(marcos, 3,
                {{1, QStringLiteral("M-03")}, {2, QStringLiteral("8122000")}, {3, QStringLiteral("455000")}});
        // Monographs are generated only for the listed marks, walking the register from row 1.
        for (int l = 1; l < marcos.linhas(); ++l)
            for (const char* nome : c.comMonografia)
                if (marcos.texto(l, 1) == QString::fromUtf8(nome)) {
                    ControleTexto tx, tx2;
                    ExecutaGerador(GeraMonografia(caso.projeto, MarcoDaGrade(marcos, l), o), tx, tx2);
                }
        const GeradorDocumento g = GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o);
        const QString texto = GeraRelatorio(g);
        SCOPED_TRACE(texto.toStdString());
        // each title keeps its own paragraph's format, centred as in the monograph
        ControleTexto lido;
        lido.load(g.arquivo, FormatoDocumento::Docx, false);
        int centrados = 0;
        // Counts blocks whose whole text is the title and whose alignment includes horizontal
        // centring.
        for (QTextBlock b = lido.documento()->begin(); b.isValid(); b = b.next())
            if (b.text() == titulo && (b.blockFormat().alignment() & Qt::AlignHCenter))
                ++centrados;
        EXPECT_EQ(centrados, int(c.comMonografia.size()));
        const qsizetype secao = texto.indexOf(QStringLiteral("8. Monografias dos vértices de apoio\n"));
        ASSERT_GE(secao, 0);
        EXPECT_EQ(texto.count(titulo), qsizetype(c.comMonografia.size()));
        // A title with a newline before it and the "Vértice" line after it begins a paragraph of
        // its own.
        EXPECT_EQ(texto.count(QStringLiteral("\n") + titulo + QStringLiteral("\nVértice\n")),
            qsizetype(c.comMonografia.size()));
        // Each search starts where the previous one matched, after the section heading, so the
        // listed marks must appear in this order.
        qsizetype p = secao;
        for (const char* nome : c.comMonografia) {
            p = texto.indexOf(titulo + QStringLiteral("\nVértice\n") + QString::fromUtf8(nome) + u'\n', p);
            EXPECT_GE(p, 0) << nome;
        }
        // The count sentence must equal the number of monographs written.
        EXPECT_TRUE(
            texto.contains(QStringLiteral("Monografias de vértices de apoio: %1.").arg(c.comMonografia.size())));
    }
}

namespace
{

// The tiles written below cover x from kX0-1 to kX0+3 and y from kY0-1 to kY0+3 at zoom kZ.
constexpr int kZ = 12, kX0 = 1480, kY0 = 2300; // near 49.9° W, 21.7° S

// Converts tile coordinates to degrees with the Web Mercator tile formulas, where n = 2^12 = 4096.
// For x = 1481.5, longitude = 1481.5/4096·360 − 180 ≈ −49.79. For y = 2301.5, latitude =
// atan(sinh(π·(1 − 2·0.56189))) ≈ −21.80.
LatLong CantoTile(double x, double y)
{
    const double n = std::ldexp(1.0, kZ);
    return {std::atan(std::sinh(std::numbers::pi * (1 - 2 * y / n))) * 180 / std::numbers::pi, x / n * 360 - 180};
}

// The croqui of a mark at the middle of a small tile folder, saved as JPEG.
QString CroquiDeTiles(const QTemporaryDir& pasta, const QString& rotulo)
{
    const QString tiles = pasta.filePath(QStringLiteral("tiles"));
    for (int x = kX0 - 1; x < kX0 + 4; ++x)
        for (int y = kY0 - 1; y < kY0 + 4; ++y) {
            const QString d = tiles + QStringLiteral("/%1/%2").arg(kZ).arg(x);
            QDir().mkpath(d);
            QImage t(256, 256, QImage::Format_RGB32);
            // Colours vary with x and y, so neighbouring tiles differ.
            t.fill(QColor::fromHsv((x * 67 + y * 151) % 360, 120, 220));
            t.save(d + QStringLiteral("/%1.png").arg(y));
        }
    // The centre of tile (kX0+1, kY0+1), which is the middle of the 5×5 block, keeps the 512 px
    // view inside the written tiles.
    const LatLong c = CantoTile(kX0 + 1.5, kY0 + 1.5);
    EntradaCroqui e;
    e.latitude = c.latitude;
    e.longitude = c.longitude;
    e.rotulo = rotulo;
    e.projeto = {0, QStringLiteral("51° W")};
    // The tile source reads the folder written above.
    MapaCroqui mapa(CriaFonteTiles({TipoFonteTiles::Pasta, tiles, {}, {}, {}}));
    mapa.defineTamanho({512, 512});
    CarregaMapaCroqui(mapa, e);
    mapa.defineZoom(kZ);
    const QString arquivo = pasta.filePath(QStringLiteral("CROQUI_") + rotulo + QStringLiteral(".jpg"));
    // The croqui image is saved as JPEG, as implied by the .jpg name.
    FinalizaCroqui(mapa, e, 0).imagem.save(arquivo);
    return arquivo;
}

QString FotoTeste(const QTemporaryDir& pasta, const QString& nome)
{
    QImage foto(800, 600, QImage::Format_RGB32);
    foto.fill(QColor(90, 140, 60));
    QPainter p(&foto);
    // A grey rectangle on a green field, 100×200 px.
    p.fillRect(350, 200, 100, 200, QColor(180, 180, 170)); // the mark
    p.end();
    const QString arquivo = pasta.filePath(QStringLiteral("FOTO_") + nome + QStringLiteral(".jpg"));
    foto.save(arquivo);
    return arquivo;
}

// Same extraction as in the end-to-end test: pdftotext output with every whitespace run collapsed
// to one space.
QString TextoDoPdfRelatorio(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

TEST(RelatorioTecnico, MonografiasERelatorioViramPdfNoLibreOffice)
{
    if (ProgramaLibreOffice().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) ou pdftotext não instalado";
    QTemporaryDir pasta;
    const OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
    CasoRelatorio caso(pasta.path());
    QDir().mkpath(pasta.filePath(QStringLiteral("Rel")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
    GradeTexto& marcos = GradeMarcosApoioDoModelo(caso.projeto);
    QStringList entradas;
    for (int l : {1, 2}) {
        const QString nome = marcos.texto(l, 1);
        // Columns 20 and 21 of the marks' grid take the paths of the photo and the croqui made
        // here.
        marcos.defineTexto(l, 20, FotoTeste(pasta, nome));
        marcos.defineTexto(l, 21, CroquiDeTiles(pasta, nome));
        const GeradorDocumento g = GeraMonografia(caso.projeto, MarcoDaGrade(marcos, l), o);
        // With photo and croqui present, the monograph must produce no warnings.
        EXPECT_TRUE(g.avisos.isEmpty()) << g.avisos.join(u'\n').toStdString();
        ControleTexto tx, tx2;
        ExecutaGerador(g, tx, tx2);
        entradas << g.arquivo;
    }
    const GeradorDocumento relatorio = GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o);
    ControleTexto tx, tx2;
    ExecutaGerador(relatorio, tx, tx2);
    entradas << relatorio.arquivo;
    // The pictures are in the package: two per monograph and the annexed page.
    ControleTexto lido;
    lido.load(relatorio.arquivo, FormatoDocumento::Docx, false);
    // Five pictures: two monographs each with a photo and a croqui (four), plus one annex page.
    EXPECT_EQ(lido.text().count(QChar::ObjectReplacementCharacter), 5);

    const QString saida = pasta.filePath(QStringLiteral("pdf"));
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(ProgramaLibreOffice(),
        QStringList {QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
            QStringLiteral("pdf"), QStringLiteral("--outdir"), saida}
            + entradas);
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAll().toStdString();
    QStringList textos;
    for (const QString& e : entradas) {
        // completeBaseName matches LibreOffice's output name, which drops only the last extension.
        const QString pdf = saida + u'/' + QFileInfo(e).completeBaseName() + QStringLiteral(".pdf");
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
        ASSERT_TRUE(f.read(4) == "%PDF");
        textos << TextoDoPdfRelatorio(pdf);
        for (const char* resto : {"{$", "[$", "{+}", "{$TB"})
            EXPECT_FALSE(textos.back().contains(QString::fromUtf8(resto))) << resto << " em " << e.toStdString();
    }
    EXPECT_TRUE(textos[0].contains(QStringLiteral("MONOGRAFIA DE VÉRTICE DE APOIO")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("M-01")));
    // marks with no accuracies and no receiver: none of those rows
    for (const char* rotulo : {"Precisão", "Receptor", "série"})
        EXPECT_FALSE(textos[0].contains(QString::fromUtf8(rotulo))) << rotulo;
    EXPECT_TRUE(textos[1].contains(QStringLiteral("M-02")));
    const QString& r = textos[2];
    EXPECT_EQ(r.count(QStringLiteral("MONOGRAFIA DE VÉRTICE DE APOIO")), 2) << r.toStdString();
    // In register order.
    const qsizetype secao = r.indexOf(QStringLiteral("8. Monografias dos vértices de apoio"));
    ASSERT_GE(secao, 0);
    // In the report, M-01's monograph comes before M-02's after the section heading.
    EXPECT_LT(r.indexOf(QStringLiteral("M-01"), secao), r.indexOf(QStringLiteral("M-02"), secao));
    EXPECT_TRUE(r.contains(QStringLiteral("Monografias de vértices de apoio: 2.")));
    EXPECT_TRUE(r.contains(QStringLiteral("Vértices tipo M: ")));
    EXPECT_TRUE(r.contains(QStringLiteral("Área: 12,34568 ha")));
}
