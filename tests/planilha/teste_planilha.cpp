// The workbook layer: addresses, .xls and .xlsx read alike, cells written back keeping every
// other part of the package and every style, .xls written through LibreOffice, and malformed
// files refused with a message that names the file (and the sheet and cell).
#include "common/erros.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/frm_xls.h"
#include "platform/planilha/saida_leitor_xls.h"
#include "platform/planilha/varredura_folha.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/zip_memoria.h"
#include "tests/arquivos_teste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace
{

// TbcXls and TbcXlsx hold the same report in the two formats, which the tests compare cell by
// cell.
const QString Estilos = QStringLiteral(KELDARA_FIXTURES "/planilha/estilos.xlsx");
const QString TbcXlsx = QStringLiteral(KELDARA_FIXTURES "/planilha/relatorio_tbc.xlsx");
const QString TbcXls = QStringLiteral(KELDARA_FIXTURES "/planilha/relatorio_tbc.xls");

// Linear search by member name: the first match wins, and a name absent from the package gives a
// null QByteArray, which the tests use to show a member was dropped.
QByteArray Membro(const MembrosZip& membros, const QString& nome)
{
    for (const auto& [n, bytes] : membros)
        if (n == nome)
            return bytes;
    return {};
}

// The package of estilos.xlsx with one member replaced (or removed, for null bytes).
QByteArray EstilosCom(const QString& nome, const QByteArray& bytes)
{
    // The fixture is read again on every call, so each case starts from the untouched package and
    // edits never pile up between cases.
    MembrosZip membros = LeZip(BytesArquivo(Estilos), Estilos);
    MembrosZip r;
    // Member order is kept, so a replaced member stays where it was; a name the package lacks
    // leaves it unchanged, since nothing is added for it.
    for (auto& [n, b] : membros)
        if (n != nome)
            r.emplace_back(n, b);
        else if (!bytes.isNull())
            r.emplace_back(n, bytes);
    return GravaZip(r);
}

// Returns the ErroArquivo message, or a fixed text when reading succeeds. That text names no file,
// so a check for the file name fails when a bad file is accepted. Other exception types are not
// caught and end the test.
QString MensagemDe(const QByteArray& bytes, const QString& nome)
{
    try {
        PastaTrabalho::DeBytes(bytes, nome);
    } catch (const ErroArquivo& e) {
        return e.mensagem();
    }
    return QStringLiteral("(lido sem erro)");
}

// The .xls reading program's output made of these records.
QByteArray SaidaXls(std::initializer_list<std::pair<char, QByteArray>> registros)
{
    // Every output starts with the signature; an empty list yields the signature alone, which the
    // reader must still refuse because no end record follows.
    QByteArray saida(SaidaLeitorXls::kAssinatura);
    for (const auto& [tag, conteudo] : registros)
        SaidaLeitorXls::AcrescentaRegistro(saida, tag, conteudo);
    return saida;
}

QByteArray CelulaXls(
    std::uint32_t linha, std::uint16_t coluna, const QByteArray& texto, TipoCelula tipo = TipoCelula::Texto)
{
    // Arguments go in Celula's order: row, column, type, then text, with the type defaulting to
    // text.
    return SaidaLeitorXls::Celula(linha, coluna, tipo, texto);
}

// The .xls reading program named by $KELDARA_LE_XLS while it lives.
struct LeitorXlsDefinido {
    explicit LeitorXlsDefinido(const QString& programa) { qputenv("KELDARA_LE_XLS", programa.toUtf8()); }
    ~LeitorXlsDefinido() { qunsetenv("KELDARA_LE_XLS"); }
};

// A workbook of two sheets of numbers that do not compress well, large enough for its sheets to
// be inflated and scanned side by side; `estraga` edits each sheet's XML.
QByteArray PastaGrande(int linhas, const std::function<void(int, QByteArray&)>& estraga = {})
{
    // Base of the relationship type URIs; chopped(1) drops the trailing slash to give the r
    // namespace of workbook.xml.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    MembrosZip membros {
        {QStringLiteral("_rels/.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" Type=\""
                + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel.chopped(1)
                + "\"><sheets><sheet name=\"Um\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Dois\" sheetId=\"2\" "
                  "r:id=\"rId2\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" Type=\""
                + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
                + "worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
    };
    // A fixed seed makes the package the same on every run; the seed carries over from sheet 1
    // into sheet 2, so the two sheets hold different numbers.
    quint32 semente = 12345;
    for (int folha = 1; folha <= 2; ++folha) {
        QByteArray xml = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        for (int l = 1; l <= linhas; ++l) {
            // Linear congruential step in unsigned arithmetic, wrapping modulo 2^32 without
            // undefined behaviour.
            semente = semente * 1103515245u + 12345u;
            // Each value is folha × 1000000000 plus a remainder below 100000000. Sheet 1 values
            // therefore run from 1000000000 to 1099999999 and sheet 2 values from 2000000000 to
            // 2099999999: always ten digits, starting with the sheet number, and still within int.
            xml += "<row r=\"" + QByteArray::number(l) + "\"><c r=\"A" + QByteArray::number(l) + "\"><v>"
                + QByteArray::number(folha * 1000000000 + int(semente % 100000000u)) + "</v></c></row>";
        }
        xml += "</sheetData></worksheet>";
        // The callback sees the finished XML of each sheet and may rewrite or replace it before it
        // is packed.
        if (estraga)
            estraga(folha, xml);
        membros.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(folha), xml);
    }
    return GravaZip(membros);
}

} // namespace

TEST(Planilha, EnderecosDeCelula)
{
    const struct {
        int coluna;
        const char* nome;
    } casos[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {35, "AJ"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& c : casos) {
        EXPECT_EQ(NomeColuna(c.coluna), QString::fromLatin1(c.nome));
        // The name is lowered first, so ColunaDoNome must accept lower-case letters.
        EXPECT_EQ(ColunaDoNome(QString::fromLatin1(c.nome).toLower()), c.coluna) << c.nome;
    }
    int col = -1, lin = -1;
    // LeNomeCelula gives zero-based indexes: B12 is column 1, row 11. NomeCelula turns them back
    // into the same name.
    ASSERT_TRUE(LeNomeCelula(u"B12", col, lin));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(lin, 11);
    EXPECT_EQ(NomeCelula(col, lin), QStringLiteral("B12"));
    // Each rejected name lacks letters or digits, has row 0, puts the digits first, carries a sign
    // or uses a letter outside A to Z.
    for (const char16_t* ruim : {u"", u"12", u"B", u"B0", u"1B", u"B-1", u"Ç1"})
        EXPECT_FALSE(LeNomeCelula(QStringView(ruim), col, lin)) << QString::fromUtf16(ruim).toStdString();
}

TEST(Planilha, LeXlsxComTextosCompartilhadosEmLinhaNumerosELacunas)
{
    const PastaTrabalho p = PastaTrabalho::Abre(Estilos);
    ASSERT_EQ(p.planilhas(), 2);
    EXPECT_EQ(p.nomePlanilha(0), QStringLiteral("Vértices"));
    // The lookup by name ignores case; the sheet is named Notas.
    EXPECT_EQ(p.indicePlanilha(QStringLiteral("notas")), 1);
    EXPECT_EQ(p.linhas(0), 7);
    EXPECT_EQ(p.colunas(0), 6);
    EXPECT_EQ(p.texto(0, u"A1"), QStringLiteral("Vértice"));
    // texto(planilha, coluna, linha) takes zero-based indexes: (1, 1) is B2 and (2, 1) is C2.
    EXPECT_EQ(p.texto(0, 1, 1), QStringLiteral("188849.945"));
    EXPECT_EQ(p.texto(0, 2, 1), QStringLiteral("8284264.93"));
    EXPECT_EQ(p.texto(0, u"D2"), QStringLiteral("VERDADEIRO"));
    EXPECT_EQ(p.texto(0, u"B5"), QStringLiteral("0")); // a formula reads as its value
    EXPECT_EQ(p.texto(0, u"F7"), QStringLiteral("Observação: texto após lacuna"));
    EXPECT_TRUE(p.texto(0, u"E7").isEmpty());
    // Cells past the data and a sheet past the last one both read as empty text rather than
    // failing.
    EXPECT_TRUE(p.texto(0, u"A100").isEmpty());
    EXPECT_TRUE(p.texto(5, u"A1").isEmpty());
    EXPECT_EQ(p.texto(1, u"A1"), QStringLiteral("Levantamento de 13/03/2024")); // inline string
    EXPECT_EQ(p.texto(1, u"C2"), QStringLiteral("42"));
    // Row index 6 is row 7, where E7 is empty, so the next filled column after A is F (5). With 4
    // as the fourth argument, F is not reached and -1 comes back.
    EXPECT_EQ(p.proximaPreenchida(0, 0, 6), 5);
    EXPECT_EQ(p.proximaPreenchida(0, 0, 6, 4), -1);

    int c = 0, l = 0;
    // Without a fifth argument the search ignores case and matches part of a cell: APÓS is found
    // inside the text of F7.
    ASSERT_TRUE(p.procura(0, u"APÓS", c, l));
    EXPECT_EQ(NomeCelula(c, l), QStringLiteral("F7"));
    // With the fifth argument true, vertice finds nothing and the column is set to -1, while
    // $VERTICE is found in A3.
    EXPECT_FALSE(p.procura(0, u"vertice", c, l, true));
    EXPECT_EQ(c, -1);
    ASSERT_TRUE(p.procura(0, u"$VERTICE", c, l, true));
    EXPECT_EQ(NomeCelula(c, l), QStringLiteral("A3"));
}

TEST(Planilha, XlsEXlsxDoMesmoRelatorioTemAsMesmasCelulas)
{
    const PastaTrabalho xls = PastaTrabalho::Abre(TbcXls);
    const PastaTrabalho xlsx = PastaTrabalho::Abre(TbcXlsx);
    // The sheet count is asserted first, so the comparison below cannot pass on two empty
    // workbooks.
    ASSERT_EQ(xls.planilhas(), 3);
    ASSERT_EQ(xls.planilhas(), xlsx.planilhas());
    int celulas = 0;
    for (int p = 0; p < xls.planilhas(); ++p) {
        EXPECT_EQ(xls.nomePlanilha(p), xlsx.nomePlanilha(p));
        ASSERT_EQ(xls.linhas(p), xlsx.linhas(p)) << p;
        EXPECT_EQ(xls.colunas(p), xlsx.colunas(p)) << p;
        for (int l = 0; l < xls.linhas(p); ++l)
            for (int c = 0; c < xls.colunas(p); ++c) {
                EXPECT_EQ(xls.texto(p, c, l), xlsx.texto(p, c, l)) << NomeCelula(c, l).toStdString();
                // Filled cells are counted, and more than 200 must be seen, so the comparison
                // cannot pass on empty readings.
                celulas += !xls.texto(p, c, l).isEmpty();
            }
    }
    EXPECT_GT(celulas, 200);
    EXPECT_EQ(xls.texto(1, u"O5"), QStringLiteral("UTM Zona 23 Sul (45W)"));
}

TEST(Planilha, GravarXlsxMudaSoAPlanilhaEditadaEMantemOsEstilos)
{
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida.xlsx"));
    PastaTrabalho p = PastaTrabalho::Abre(Estilos);
    // defineTexto and defineNumero take sheet, column and row, so these write A3 and B3.
    p.defineTexto(0, 0, 2, QStringLiteral("ABC-M-0002"));
    p.defineNumero(0, 1, 2, 188850.5);
    // Leading and trailing spaces, a control character, a literal _x0041_ and XML special
    // characters must all read back exactly as written.
    p.defineTexto(0, 2, 2, QStringLiteral(" linha\x01 _x0041_ <&> "));
    p.copiaLinha(0, 1, 3); // row 2 over the empty row 4
    // Typed text goes through number recognition, so 12.5 is stored in G10 as a number, as checked
    // below.
    p.defineDigitado(0, 6, 9, QStringLiteral("12.5"));
    p.grava(saida);
    // Only the output file may be in the folder, so no temporary file is left beside it.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files) == QStringList {QStringLiteral("saida.xlsx")});

    const PastaTrabalho relida = PastaTrabalho::Abre(saida);
    EXPECT_EQ(relida.texto(0, u"A3"), QStringLiteral("ABC-M-0002"));
    EXPECT_EQ(relida.texto(0, u"B3"), QStringLiteral("188850.5"));
    EXPECT_EQ(relida.texto(0, u"C3"), QStringLiteral(" linha\x01 _x0041_ <&> "));
    EXPECT_EQ(relida.texto(0, u"A4"), QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(relida.texto(0, u"B4"), QStringLiteral("188849.945"));
    EXPECT_EQ(relida.texto(0, u"G10"), QStringLiteral("12.5"));
    EXPECT_EQ(relida.celula(0, 6, 9)->tipo, TipoCelula::Numero);
    EXPECT_EQ(relida.texto(0, u"F7"), QStringLiteral("Observação: texto após lacuna"));
    EXPECT_EQ(relida.texto(0, u"A1"), QStringLiteral("Vértice"));

    // Every member but the edited sheet must come back byte for byte and in the same order.
    const MembrosZip antes = LeZip(BytesArquivo(Estilos), Estilos);
    const MembrosZip depois = LeZip(BytesArquivo(saida), saida);
    ASSERT_EQ(antes.size(), depois.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(antes[i].first, depois[i].first);
        if (antes[i].first != u"xl/worksheets/sheet1.xml")
            EXPECT_EQ(antes[i].second, depois[i].second) << antes[i].first.toStdString();
    }
    const QString folha = QString::fromUtf8(Membro(depois, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The rewritten number keeps the cell's style index.
    EXPECT_TRUE(folha.contains(u"<c r=\"B3\" s=\"2\"><v>188850.5</v></c>")) << folha.toStdString();
    EXPECT_TRUE(folha.contains(u"<c r=\"B4\" s=\"2\">")); // the copied row keeps its styles
    // The dimension grows to G10 because of the cell written there.
    EXPECT_TRUE(folha.contains(u"<dimension ref=\"A1:G10\"/>"));
    // Elements after sheetData, and the XML declaration, survive the rewrite.
    EXPECT_TRUE(folha.contains(u"<pageMargins"));
    EXPECT_TRUE(folha.startsWith(u"<?xml"));
}

// A row copied over another takes the merged ranges of its own row with it; the ranges of the
// row written over go, the others stay.
TEST(Planilha, LinhaCopiadaLevaAsMesclasDaLinha)
{
    const QString parte = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray folha = Membro(LeZip(BytesArquivo(Estilos), Estilos), parte);
    // Three ranges are inserted: one within row 2, one within row 7 and one spanning rows 1 to 3.
    folha.replace("</sheetData>",
        "</sheetData><mergeCells count=\"3\"><mergeCell ref=\"B2:C2\"/><mergeCell ref=\"A7:B7\"/>"
        "<mergeCell ref=\"E1:E3\"/></mergeCells>");
    PastaTrabalho p = PastaTrabalho::DeBytes(EstilosCom(parte, folha), Estilos);
    // Copying row 2 over row 3 adds B3:C3 and keeps E1:E3 even though it covers row 3. Copying row
    // 2 over row 7 drops A7:B7 and adds B7:C7, and new ranges go to the end of the list.
    p.copiaLinha(0, 1, 2);
    p.copiaLinha(0, 1, 6);
    const QString gravada = QString::fromUtf8(Membro(LeZip(p.bytesXlsx(), Estilos), parte));
    EXPECT_TRUE(gravada.contains(u"<mergeCells count=\"4\"><mergeCell ref=\"B2:C2\"/><mergeCell ref=\"E1:E3\"/>"
                                 u"<mergeCell ref=\"B3:C3\"/><mergeCell ref=\"B7:C7\"/></mergeCells>"))
        << gravada.toStdString();

    // The last range written over: no empty list of ranges is left, which Excel would repair.
    QByteArray umaMescla = Membro(LeZip(BytesArquivo(Estilos), Estilos), parte);
    // A3:B3 is the only range and row 2 carries none here, so copying row 2 over row 3 leaves no
    // range at all.
    umaMescla.replace("</sheetData>", "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A3:B3\"/></mergeCells>");
    PastaTrabalho q = PastaTrabalho::DeBytes(EstilosCom(parte, umaMescla), Estilos);
    q.copiaLinha(0, 1, 2);
    EXPECT_FALSE(QString::fromUtf8(Membro(LeZip(q.bytesXlsx(), Estilos), parte)).contains(u"mergeCell"));
}

TEST(Planilha, LibreOfficeLeOXlsxGravadoComAFormulaSubstituida)
{
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice não instalado";
    PastaTrabalho p = PastaTrabalho::Abre(Estilos);
    // B5 holds a formula that reads as 0. Writing over it must remove the calculation chain from
    // its own part, from the relationships and from the content types.
    p.defineNumero(0, 1, 4, 7); // over the formula: the calculation chain goes
    p.copiaLinha(0, 0, 7);
    const QByteArray xlsx = p.bytesXlsx();
    const MembrosZip membros = LeZip(xlsx, Estilos);
    EXPECT_TRUE(Membro(membros, QStringLiteral("xl/calcChain.xml")).isNull());
    EXPECT_FALSE(Membro(membros, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(Membro(membros, QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    const QString csv = QString::fromUtf8(ConverteComLibreOffice(
        xlsx, QStringLiteral("xlsx"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), Estilos));
    const QStringList linhas = csv.split(u'\n');
    ASSERT_GE(linhas.size(), 8) << csv.toStdString();
    EXPECT_TRUE(linhas[4].startsWith(u"Soma,7")) << csv.toStdString();
    EXPECT_TRUE(linhas[7].startsWith(u"Vértice,Este (m)")) << csv.toStdString();
}

TEST(Planilha, GravarXlsPeloLibreOffice)
{
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida.xls"));
    // A file already in place lets the failed save show that it leaves the old bytes alone.
    GravaBytesArquivo(saida, QByteArrayLiteral("anterior"));
    PastaTrabalho p = PastaTrabalho::Abre(TbcXls);
    p.defineTexto(1, 0, 0, QStringLiteral("Trimble Business Center (editado)"));
    p.defineNumero(2, 3, 0, 42.25);

    // without LibreOffice: the message names the file, and the old file stays
    qputenv("KELDARA_SOFFICE", "/nao/existe/soffice");
    try {
        p.grava(saida);
        ADD_FAILURE() << "gravou sem o LibreOffice";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(u"LibreOffice")) << e.mensagem().toStdString();
        // The message may name either the source or the target file.
        EXPECT_TRUE(e.mensagem().contains(u"relatorio_tbc.xls") || e.mensagem().contains(u"saida.xls"));
    }
    // The variable is unset before the skip below, so the override cannot reach later tests.
    qunsetenv("KELDARA_SOFFICE");
    EXPECT_EQ(BytesArquivo(saida), QByteArrayLiteral("anterior"));

    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice não instalado";
    p.grava(saida);
    const PastaTrabalho relida = PastaTrabalho::Abre(saida);
    const PastaTrabalho original = PastaTrabalho::Abre(TbcXls);
    ASSERT_EQ(relida.planilhas(), 3);
    EXPECT_EQ(relida.texto(1, u"A1"), QStringLiteral("Trimble Business Center (editado)"));
    EXPECT_EQ(relida.texto(2, u"D1"), QStringLiteral("42.25"));
    // Row 0 of sheet 1 was edited, so the comparison starts at row 1.
    for (int l = 1; l < original.linhas(1); ++l)
        for (int c = 0; c < original.colunas(1); ++c)
            EXPECT_EQ(relida.texto(1, c, l), original.texto(1, c, l)) << NomeCelula(c, l).toStdString();
}

TEST(Planilha, ArquivoMalFormadoDaUmaMensagemComArquivoPlanilhaECelula)
{
    const QString folha = QStringLiteral("xl/worksheets/sheet1.xml");
    const QByteArray estilos = BytesArquivo(Estilos);
    const QByteArray original = Membro(LeZip(estilos, Estilos), folha);
    // Each case is a whole file: plain text, a cut package, a short file starting with the .xls
    // leading bytes, or the fixture with one part removed, cut or edited so that one rule is
    // broken.
    const struct {
        const char* caso;
        QByteArray bytes;
        QStringList esperado;
    } casos[] = {
        {"texto", QByteArrayLiteral("Vértice;Este;Norte\n"), {QStringLiteral("não é uma pasta de trabalho")}},
        {"zip cortado", estilos.left(300), {}},
        {"xls danificado", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'), {}},
        // a damaged workbook on which freexl reads outside its buffers: read apart, only a message
        {"xls que derruba o leitor", BytesArquivo(QStringLiteral(KELDARA_FIXTURES "/planilha/danificada.xls")),
            {QStringLiteral("danificada")}},
        {"sem o livro", EstilosCom(QStringLiteral("xl/workbook.xml"), QByteArray()),
            {QStringLiteral("xl/workbook.xml")}},
        {"XML quebrado", EstilosCom(folha, original.left(original.size() / 2)), {folha}},
        {"texto compartilhado inexistente",
            EstilosCom(
                folha, QByteArray(original).replace("<c r=\"A2\" t=\"s\"><v>4</v>", "<c r=\"A2\" t=\"s\"><v>99</v>")),
            {QStringLiteral("planilha \"Vértices\""), QStringLiteral("célula A2"), QStringLiteral("99")}},
        {"referência inválida", EstilosCom(folha, QByteArray(original).replace("r=\"F7\"", "r=\"7F\"")),
            {QStringLiteral("planilha \"Vértices\""), QStringLiteral("7F")}},
        {"número inválido", EstilosCom(folha, QByteArray(original).replace("<v>188849.945</v>", "<v>1,5x</v>")),
            {QStringLiteral("célula B2"), QStringLiteral("1,5x")}},
        {"duas planilhas na mesma parte",
            EstilosCom(QStringLiteral("xl/_rels/workbook.xml.rels"),
                Membro(LeZip(estilos, Estilos), QStringLiteral("xl/_rels/workbook.xml.rels"))
                    .replace("worksheets/sheet2.xml", "worksheets/sheet1.xml")),
            {QStringLiteral("mesma parte"), folha}},
        {"linha fora da folha", EstilosCom(folha, QByteArray(original).replace("<row r=\"7\">", "<row r=\"9999999\">")),
            {QStringLiteral("9999999")}},
        // rows and cells the writer would not find where the reader takes them: a copied row
        // or a written cell would read back otherwise
        {"dados dentro dos dados",
            EstilosCom(folha,
                QByteArray(original)
                    .replace("<sheetData>", "<sheetData><sheetData>")
                    .replace("</sheetData>", "</sheetData></sheetData>")),
            {folha, QStringLiteral("linha fora dos dados")}},
        {"linha dentro de outro elemento",
            EstilosCom(folha,
                QByteArray(original)
                    .replace("<row r=\"7\">", "<x><row r=\"7\">")
                    .replace("</sheetData>", "</x></sheetData>")),
            {folha, QStringLiteral("linha fora dos dados")}},
        {"célula depois da sua linha",
            EstilosCom(folha, QByteArray(original).replace("<row r=\"7\">", "<c r=\"C5\"><v>1</v></c><row r=\"7\">")),
            {folha, QStringLiteral("célula fora de uma linha")}},
        {"linha repetida", EstilosCom(folha, QByteArray(original).replace("<row r=\"7\">", "<row r=\"1\">")),
            {QStringLiteral("planilha \"Vértices\""), QStringLiteral("linha 1 aparece duas vezes")}},
        {"célula repetida", EstilosCom(folha, QByteArray(original).replace("<c r=\"C3\"", "<c r=\"B3\"")),
            {QStringLiteral("planilha \"Vértices\""), QStringLiteral("célula B3"), QStringLiteral("duas vezes")}},
    };
    for (const auto& c : casos) {
        // Every case is read under the same .xlsx path, whatever its bytes, and the message must
        // name that file. esperado lists what else the message must contain and may be empty.
        const QString m = MensagemDe(c.bytes, QStringLiteral("/obra/relatorio.xlsx"));
        EXPECT_TRUE(m.contains(u"relatorio.xlsx")) << c.caso << ": " << m.toStdString();
        for (const QString& e : c.esperado)
            EXPECT_TRUE(m.contains(e)) << c.caso << ": " << m.toStdString();
    }
    // Confirms the fixture still has the A2 text that the shared-string case replaces; if that
    // text changed, the replace would do nothing and the case would not break the file.
    ASSERT_TRUE(original.contains("<c r=\"A2\" t=\"s\"><v>4</v>")) << original.toStdString();
}

TEST(Planilha, PlanilhasGrandesLidasLadoALado)
{
    // With 30000 rows per sheet the package is larger than 1 << 18 bytes, as side-by-side reading
    // needs. A later test stays under that size so its sheets are read one after the other.
    const QByteArray bytes = PastaGrande(30000);
    ASSERT_GT(bytes.size(), 1 << 18);
    const PastaTrabalho p = PastaTrabalho::DeBytes(bytes, QStringLiteral("grande.xlsx"));
    ASSERT_EQ(p.planilhas(), 2);
    EXPECT_EQ(p.linhas(0), 30000);
    EXPECT_EQ(p.linhas(1), 30000);
    // Following PastaGrande's values, sheet 1 cells start with 1, sheet 2 cells start with 2, and
    // all have ten digits.
    EXPECT_TRUE(p.texto(0, u"A30000").startsWith(u'1'));
    EXPECT_TRUE(p.texto(1, u"A1").startsWith(u'2'));
    EXPECT_EQ(p.texto(1, u"A1").size(), 10);
    // a save inflates again the sheet it rewrites and keeps the other as it was
    PastaTrabalho editada = PastaTrabalho::DeBytes(bytes, QStringLiteral("grande.xlsx"));
    editada.defineTexto(1, 1, 0, QStringLiteral("novo"));
    const PastaTrabalho relida = PastaTrabalho::DeBytes(editada.bytesXlsx(), QStringLiteral("grande.xlsx"));
    EXPECT_EQ(relida.texto(1, u"B1"), QStringLiteral("novo"));
    // The untouched cells of the edited sheet, and the whole other sheet, must read back as
    // before.
    EXPECT_EQ(relida.texto(1, u"A1"), p.texto(1, u"A1"));
    EXPECT_EQ(relida.texto(0, u"A30000"), p.texto(0, u"A30000"));

    // the first fault in sheet order is the one told
    const auto estraga
        = [](int folha, QByteArray& xml) { xml.replace("r=\"A7\"", folha == 1 ? "r=\"7A\"" : "r=\"A7\" t=\"s\""); };
    const QString m = MensagemDe(PastaGrande(30000, estraga), QStringLiteral("grande.xlsx"));
    EXPECT_TRUE(m.contains(u"planilha \"Um\"") && m.contains(u"7A")) << m.toStdString();
    // With only sheet 2 broken, its own fault is the one reported.
    const QString m2 = MensagemDe(PastaGrande(30000,
                                      [](int folha, QByteArray& xml) {
                                          if (folha == 2)
                                              xml.replace("r=\"A7\"", "r=\"A7\" t=\"s\"");
                                      }),
        QStringLiteral("grande.xlsx"));
    EXPECT_TRUE(m2.contains(u"planilha \"Dois\"") && m2.contains(u"A7")) << m2.toStdString();

    // each sheet within the limit for one member, both past the limit for all
    const LimitesZip antes = LimitesInflar();
    // The guard puts the global limits back even if a check ends the test early.
    const auto restaura = qScopeGuard([antes] { LimitesInflar() = antes; });
    const qint64 folha = qint64(
        Membro(LeZip(bytes, QStringLiteral("grande.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml")).size());
    // Each sheet fits the per-member limit with 1000 bytes to spare, but together the two sheets
    // exceed the total of one and a half sheets.
    LimitesInflar() = {folha + 1000, folha + folha / 2};
    const QString m3 = MensagemDe(bytes, QStringLiteral("grande.xlsx"));
    EXPECT_TRUE(m3.contains(u"passam de")) << m3.toStdString();
}

// A sheet whose part the package does not name cannot keep an edit: saving says so instead of
// dropping it.
TEST(Planilha, EdicaoDePlanilhaSemParteNaoSeriaGravada)
{
    const QByteArray estilos = BytesArquivo(Estilos);
    const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
    // Renaming rId1 leaves the first sheet's r:id pointing at no relationship. Reading still
    // succeeds; the fault appears only when an edit to that sheet is written.
    PastaTrabalho p = PastaTrabalho::DeBytes(
        EstilosCom(rels, Membro(LeZip(estilos, Estilos), rels).replace("Id=\"rId1\"", "Id=\"rIdX\"")), Estilos);
    p.defineTexto(0, 2, 4, QStringLiteral("M-0001"));
    try {
        p.bytesXlsx();
        FAIL() << "gravou sem a parte";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(u"não pode ser gravada")) << e.mensagem().toStdString();
    }
}

TEST(Planilha, FormularioProcuraNaFaixaProximaPreenchidaEJuntaPlanilhas)
{
    TfrmXLS xls;
    xls.AbrePlanilha(TbcXlsx);
    int achada = 0;
    // ProcuraNaFaixa returns the row index and sets achada to the column. Written in either case,
    // the text is found at M4, which is row 3, column 12.
    EXPECT_EQ(xls.ProcuraNaFaixa(1, 12, achada, QStringLiteral("DATUM:"), 100, 0, 12, 0), 3); // M4
    EXPECT_EQ(achada, 12);
    EXPECT_EQ(xls.ProcuraNaFaixa(1, 14, achada, QStringLiteral("Datum:"), 100, 0, 10, 40), 3); // margin to column A
    // With 13 and 11 in place of 12 and no margin, nothing is found, and achada is set to -1 as
    // well.
    EXPECT_EQ(xls.ProcuraNaFaixa(1, 13, achada, QStringLiteral("Datum:"), 100, 0, 11, 0), -1);
    EXPECT_EQ(achada, -1);
    EXPECT_EQ(xls.ProcuraNaFaixa(1, 12, achada, QStringLiteral("Datum:"), 2, 0, 12, 0), -1); // above the rows searched
    // After M4 the next filled cell in the row is O4. After O4 there is none, and the result is 0,
    // not -1.
    EXPECT_EQ(xls.ProximaCelulaPreenchida(12, 3), 14); // O4
    EXPECT_EQ(xls.ProximaCelulaPreenchida(14, 3), 0);

    const int linhas1 = xls.pasta().linhas(1), linhas2 = xls.pasta().linhas(2);
    const QString primeira = xls.pasta().texto(2, 0, 0);
    ASSERT_FALSE(primeira.isEmpty());
    // These cells go into sheet 2's second row, one on each side of the AE limit.
    xls.pasta().defineTexto(2, 30, 1, QStringLiteral("AE2"));
    xls.pasta().defineTexto(2, 31, 1, QStringLiteral("AF2"));
    // Sheet 2's rows are appended below sheet 1's, but only columns A to AE come along: AE2
    // arrives and AF2 does not.
    xls.JuntaPlanilhas();
    EXPECT_EQ(xls.pasta().linhas(1), linhas1 + linhas2);
    EXPECT_EQ(xls.pasta().texto(1, 0, linhas1), primeira);
    EXPECT_EQ(xls.pasta().texto(1, 30, linhas1 + 1), QStringLiteral("AE2"));
    EXPECT_TRUE(xls.pasta().texto(1, 31, linhas1 + 1).isEmpty()); // columns A to AE only
}

TEST(Planilha, FormularioGuardaAUltimaPastaEProcuraSubstituiEGrava)
{
    TfrmXLS xls;
    xls.AbrePlanilha(Estilos);
    EXPECT_EQ(xls.nomesPlanilhas(), (QStringList {QStringLiteral("Vértices"), QStringLiteral("Notas")}));
    // Opening a missing file throws, and the workbook already open stays the one held.
    EXPECT_THROW(xls.AbrePlanilha(QStringLiteral("/nao/existe.xlsx")), ErroArquivo);
    EXPECT_EQ(xls.pasta().arquivo(), Estilos); // a failed load keeps the workbook held

    int linha = 0, coluna = 0;
    // Text found nowhere sets both the row and the column to -1.
    xls.ProcuraTexto(0, QStringLiteral("nada disso"), linha, coluna);
    EXPECT_EQ(linha, -1);
    EXPECT_EQ(coluna, -1);
    xls.SubstituiTexto(0, QStringLiteral("$VERTICE"), QStringLiteral("M-0001"));
    // Replacing absent text changes nothing and does not throw.
    xls.SubstituiTexto(0, QStringLiteral("$ausente"), QStringLiteral("x"));
    EXPECT_EQ(xls.pasta().texto(0, u"A3"), QStringLiteral("M-0001"));
    // ProcuraNaColuna matches case exactly: Soma is found at row index 4, soma is not found.
    EXPECT_EQ(xls.ProcuraNaColuna(0, 0, QStringLiteral("Soma"), 100, 0), 4);
    EXPECT_EQ(xls.ProcuraNaColuna(0, 0, QStringLiteral("soma"), 100, 0), -1);
    // ContaOcorrencias ignores case but skips row 0, so the Vértice header in A1 is not counted.
    EXPECT_EQ(xls.ContaOcorrencias(0, 0, QStringLiteral("SOMA")), 1);
    EXPECT_EQ(xls.ContaOcorrencias(0, 0, QStringLiteral("vértice")), 0); // row 0 is not counted

    // A leading = makes a formula, stored without the sign and with no value, as the written XML
    // below shows.
    xls.GravaCelula(1, 0, 4, QStringLiteral("=C2*2"));
    // Surrounding spaces are trimmed before a number is recognized. A unit, or a comma as decimal
    // separator, leaves the input as text.
    xls.GravaCelula(1, 1, 4, QStringLiteral(" -12.5"));
    xls.GravaCelula(1, 2, 4, QStringLiteral("12,5 m"));
    xls.GravaCelula(1, 3, 4, QStringLiteral("-12,5")); // the decimal separator is the point
    EXPECT_EQ(xls.pasta().celula(1, 0, 4)->tipo, TipoCelula::Formula);
    EXPECT_EQ(xls.pasta().texto(1, 1, 4), QStringLiteral("-12.5"));
    EXPECT_EQ(xls.pasta().celula(1, 1, 4)->tipo, TipoCelula::Numero);
    EXPECT_EQ(xls.pasta().celula(1, 2, 4)->tipo, TipoCelula::Texto);
    EXPECT_EQ(xls.pasta().celula(1, 3, 4)->tipo, TipoCelula::Texto);
    EXPECT_EQ(xls.pasta().texto(1, 3, 4), QStringLiteral("-12,5"));
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("gravada.xlsx"));
    // Sheet index 1 is written to sheet2.xml.
    xls.SalvaPlanilha(saida);
    const QString folha
        = QString::fromUtf8(Membro(LeZip(BytesArquivo(saida), saida), QStringLiteral("xl/worksheets/sheet2.xml")));
    EXPECT_TRUE(folha.contains(u"<c r=\"A5\"><f>C2*2</f></c>")) << folha.toStdString();

    // a folder that does not exist: a message, nothing written
    EXPECT_THROW(xls.SalvaPlanilha(pasta.filePath(QStringLiteral("nao/existe.xlsx"))), ErroArquivo);
}

// The reading program's output is checked whole, read at once or in pieces: anything but a
// well-formed stream that reaches its end is a damaged workbook, never cells made up from it.
TEST(Planilha, SaidaDoLeitorXlsSoEAceitaInteiraEBemFormada)
{
    using namespace SaidaLeitorXls;
    // A valid output: two sheets, the first with cells at rows 0 and 3 and columns 0 to 2, the
    // second empty, then the end record.
    const QByteArray boa = SaidaXls({{kPlanilha, "Vértices"}, {kCelula, CelulaXls(0, 0, "M-0001")},
        {kCelula, CelulaXls(0, 2, "188849.945", TipoCelula::Numero)}, {kCelula, CelulaXls(3, 1, "fim")},
        {kPlanilha, "Vazia"}, {kFim, {}}});
    // read whole, and in pieces as it comes from the program, cut anywhere
    const auto Le = [](const QByteArray& saida, PastaTrabalho::Dados& d, qsizetype pedaco) {
        LeituraSaidaXls leitura(d);
        for (qsizetype i = 0; i < saida.size(); i += pedaco)
            leitura.acrescenta(saida.constData() + i, size_t(std::min(pedaco, saida.size() - i)));
        leitura.termina();
    };
    // 1 << 30 feeds the whole output at once. Pieces of 1, 2, 3 and 7 bytes cut it inside the
    // signature, the tags, the sizes and the texts.
    for (const qsizetype pedaco : {qsizetype(1) << 30, qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7)}) {
        SCOPED_TRACE(pedaco);
        PastaTrabalho::Dados d;
        d.arquivo = QStringLiteral("/obra/relatorio.xls");
        Le(boa, d, pedaco);
        ASSERT_EQ(d.planilhas.size(), 2u);
        EXPECT_EQ(d.planilhas[0].nome, QStringLiteral("Vértices"));
        // Columns and rows count one past the highest index seen: column 2 gives 3 columns, row 3
        // gives 4 rows.
        EXPECT_EQ(d.planilhas[0].colunas, 3);
        EXPECT_EQ(d.planilhas[0].linhas.linhas(), 4u);
        // Row 0 holds its two cells in column order; the second is the number at column 2.
        ASSERT_EQ(d.planilhas[0].linhas.linha(0).size(), 2u);
        EXPECT_EQ(d.planilhas[0].linhas.linha(0)[1].celula.texto, QStringLiteral("188849.945"));
        EXPECT_EQ(d.planilhas[0].linhas.linha(0)[1].celula.tipo, TipoCelula::Numero);
        EXPECT_EQ(d.planilhas[1].linhas.linhas(), 0u);

        // A stream with one sheet F and no end record. Cases add records after it with mid(5),
        // which drops the signature of the appended output.
        const QByteArray folha = SaidaXls({{kPlanilha, "F"}});
        // Each output breaks one rule: no signature or a foreign one, a cut stream, a size past
        // the data, a cell without a sheet, cells out of order or repeated, row 1048576 or column
        // 16384, empty text, type Vazia or an unknown type, a cell record too short, an unknown
        // record, an end with content or with data after it, or a refusal with no reason or
        // followed by more.
        const struct {
            const char* caso;
            QByteArray saida;
        } ruins[] = {
            {"vazia", {}},
            {"só a assinatura", SaidaXls({})},
            {"outra assinatura", QByteArray("KXLS2") + boa.mid(5)},
            {"cortada no fim", boa.left(boa.size() - 1)},
            {"cortada numa célula", boa.left(boa.indexOf("fim") + 1)},
            {"tamanho além do fim", folha + QByteArray("C\xFF\xFF\x00\x00", 5) + CelulaXls(0, 0, "a")},
            {"célula antes da planilha", SaidaXls({{kCelula, CelulaXls(0, 0, "a")}, {kFim, {}}})},
            {"células fora de ordem",
                folha + SaidaXls({{kCelula, CelulaXls(0, 2, "a")}, {kCelula, CelulaXls(0, 1, "b")}}).mid(5)},
            {"célula repetida",
                folha + SaidaXls({{kCelula, CelulaXls(1, 1, "a")}, {kCelula, CelulaXls(1, 1, "b")}}).mid(5)},
            {"linha além da última", folha + SaidaXls({{kCelula, CelulaXls(1048576, 0, "a")}, {kFim, {}}}).mid(5)},
            {"coluna além da última", folha + SaidaXls({{kCelula, CelulaXls(0, 16384, "a")}, {kFim, {}}}).mid(5)},
            {"célula vazia", folha + SaidaXls({{kCelula, CelulaXls(0, 0, "")}, {kFim, {}}}).mid(5)},
            {"tipo vazio", folha + SaidaXls({{kCelula, CelulaXls(0, 0, "a", TipoCelula::Vazia)}, {kFim, {}}}).mid(5)},
            {"tipo desconhecido",
                folha + SaidaXls({{kCelula, CelulaXls(0, 0, "a", TipoCelula(9))}, {kFim, {}}}).mid(5)},
            {"célula curta", folha + SaidaXls({{kCelula, QByteArray(5, '\0')}, {kFim, {}}}).mid(5)},
            {"registro desconhecido", SaidaXls({{'X', "a"}, {kFim, {}}})},
            {"fim com conteúdo", SaidaXls({{kFim, "a"}})},
            {"algo depois do fim", boa + SaidaXls({{kPlanilha, "G"}}).mid(5)},
            {"recusa sem motivo", SaidaXls({{kErro, {}}})},
            {"algo depois da recusa", SaidaXls({{kErro, "senha"}, {kFim, {}}})},
        };
        // Each must fail with the file named and the damaged-workbook problem. No sheet read
        // before the fault may be left in the data.
        for (const auto& r : ruins) {
            PastaTrabalho::Dados ruim;
            ruim.arquivo = d.arquivo;
            try {
                Le(r.saida, ruim, pedaco);
                ADD_FAILURE() << r.caso << ": aceita";
            } catch (const ErroArquivo& e) {
                EXPECT_TRUE(e.mensagem().contains(u"relatorio.xls")) << r.caso;
                EXPECT_TRUE(e.problema().contains(u"danificada e não pôde ser lida"))
                    << r.caso << ": " << e.mensagem().toStdString();
            }
            EXPECT_TRUE(ruim.planilhas.empty()) << r.caso;
        }

        // the program's own refusal is the message, also after sheets it read
        PastaTrabalho::Dados recusada;
        recusada.arquivo = d.arquivo;
        // The program's refusal text becomes the problem word for word, and the sheet read before
        // it is discarded.
        try {
            Le(SaidaXls({{kPlanilha, "F"}, {kCelula, CelulaXls(0, 0, "a")},
                   {kErro, "planilha \"F\", célula B1: danificada."}}),
                recusada, pedaco);
            ADD_FAILURE() << "recusa aceita";
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.problema(), QStringLiteral("planilha \"F\", célula B1: danificada."));
        }
        EXPECT_TRUE(recusada.planilhas.empty());
    }
}

// The .xls is read by a program of its own: when that program is missing, fails or crashes, the
// workbook gives a message; what it writes comes back as the workbook.
TEST(Planilha, LeituraXlsPeloProgramaAParte)
{
    // The program path must be found before any case can run it.
    ASSERT_FALSE(ProgramaLeitorXls().isEmpty()); // the build's own, found from the tests
    // The eight leading bytes used in the .xls cases above, plus 600 filler bytes: 608 in all, the
    // size the scripts check.
    const QByteArray xls = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x');
    {
        // A program path that does not exist: the message names the workbook and the program and
        // says the program was not found.
        const LeitorXlsDefinido nenhum(QStringLiteral("/nao/existe/keldara-le-xls"));
        const QString m = MensagemDe(xls, QStringLiteral("/obra/relatorio.xls"));
        EXPECT_TRUE(m.contains(u"relatorio.xls") && m.contains(u"keldara-le-xls") && m.contains(u"não foi encontrado"))
            << m.toStdString();
    }
    QTemporaryDir pasta;
    GravaBytesArquivo(pasta.filePath(QStringLiteral("saida.bin")),
        SaidaXls({{SaidaLeitorXls::kPlanilha, "Lida"}, {SaidaLeitorXls::kCelula, CelulaXls(1, 1, "B2")},
            {SaidaLeitorXls::kFim, {}}}));
    // a copy of the workbook is the one argument, a file with its bytes
    const QByteArray confere = "[ \"$#\" = 1 ] && [ \"$(wc -c < \"$1\")\" -eq 608 ] || exit 9\n";
    // Only the first case succeeds. The others write the same valid output and then crash or exit
    // with status 3, or write nothing at all, and each must be refused as damaged.
    const struct {
        const char* caso;
        QByteArray script;
        const char* esperado;
    } casos[] = {
        {"lê", confere + "cat \"$(dirname \"$0\")/saida.bin\"\n", nullptr},
        {"quebra", confere + "cat \"$(dirname \"$0\")/saida.bin\"\nkill -SEGV $$\n", "danificada e não pôde ser lida"},
        {"termina com erro", confere + "cat \"$(dirname \"$0\")/saida.bin\"\nexit 3\n",
            "danificada e não pôde ser lida"},
        {"não escreve nada", confere, "danificada e não pôde ser lida"},
    };
    for (const auto& c : casos) {
        const QString programa = pasta.filePath(QStringLiteral("leitor.sh"));
        // The script is removed and rewritten for each case, then made executable by its owner.
        QFile::remove(programa);
        GravaBytesArquivo(programa, "#!/bin/sh\n" + c.script);
        QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const LeitorXlsDefinido definido(programa);
        if (!c.esperado) {
            // The valid output gives a sheet named Lida with B2 at row 1, column 1.
            const PastaTrabalho p = PastaTrabalho::DeBytes(xls, QStringLiteral("/obra/relatorio.xls"));
            EXPECT_EQ(p.nomePlanilha(0), QStringLiteral("Lida")) << c.caso;
            EXPECT_EQ(p.texto(0, u"B2"), QStringLiteral("B2")) << c.caso;
            continue;
        }
        const QString m = MensagemDe(xls, QStringLiteral("/obra/relatorio.xls"));
        EXPECT_TRUE(m.contains(u"relatorio.xls") && m.contains(QString::fromUtf8(c.esperado)))
            << c.caso << ": " << m.toStdString();
    }
}

TEST(Planilha, TextosCompartilhadosDemaisSaoRecusadosSemConsumirAMemoria)
{
    const QString nome = QStringLiteral("xl/sharedStrings.xml");
    const QByteArray original = Membro(LeZip(BytesArquivo(Estilos), Estilos), nome);
    // Everything before the first <si>, which is the sst opening element with its attributes,
    // reused to build the cases.
    const QByteArray inicio = original.left(original.indexOf("<si>"));
    // Four million empty items must reach the 128 MB total for texts although none has a
    // character, so entries count toward that limit, not only their characters. One text of 3 <<
    // 20 characters passes the limit of 1048576 for a single text.
    const struct {
        const char* caso;
        QByteArray sst;
        const char* esperado;
    } casos[] = {
        // millions of empty texts from a package of a few hundred kilobytes
        {"milhões de textos", inicio + QByteArray("<si/>").repeated(4'000'000) + "</sst>",
            "os textos da pasta de trabalho passam de 128 MB"},
        {"um texto enorme", inicio + "<si><t>" + QByteArray(3 << 20, 'a') + "</t></si></sst>",
            "passa de 1048576 caracteres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString m = MensagemDe(EstilosCom(nome, c.sst), QStringLiteral("grande.xlsx"));
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.esperado))) << m.toStdString();
        EXPECT_TRUE(m.contains(u"grande.xlsx")) << m.toStdString();
    }
    // the texts of a sound workbook: runs joined, phonetic runs left out, entities decoded
    const QByteArray sst = inicio
        + "<si><r><t>Marco </t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">&amp; Piquete</t></r>"
          "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si><si><t>M_x0031_</t></si></sst>";
    QStringList textos;
    QString erro;
    EXPECT_EQ(VarreTextosCompartilhados(sst, {1 << 20, 1 << 20}, textos, erro), FalhaTextos::Nenhuma);
    EXPECT_EQ(textos, (QStringList {QStringLiteral("Marco & Piquete"), QStringLiteral("M_x0031_")}));
}

TEST(Planilha, LeituraXlsTemTetoDeSaidaEPodeSerCancelada)
{
    const QByteArray xls = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x');
    // Espera records the waiting calls. continua is polled while the program runs and, with
    // cancela set, answers false on its third call; termina counts how often a wait ends.
    struct Espera : EsperaLeitorXls {
        bool continua() override
        {
            ++chamadas;
            return !cancela || chamadas < 3;
        }
        void termina() override { ++terminos; }
        int chamadas = 0, terminos = 0;
        bool cancela = false;
    };
    const auto espera = std::make_shared<Espera>();
    // The hook applies to every .xls read; the guard removes it when the test ends.
    DefineEsperaLeitorXls(espera);
    const auto semEspera = qScopeGuard([] { DefineEsperaLeitorXls(nullptr); });
    QTemporaryDir pasta;
    const struct {
        const char* caso;
        QByteArray script;
        const char* esperado;
        bool cancela;
    } casos[] = {
        // the output of a small workbook whose cells all point at one long text
        {"saída sem fim", "exec head -c 400000000 /dev/zero\n", "dados demais (mais de 128 MB", false},
        // the window's Cancel while the program still runs
        {"cancelada", "exec sleep 30\n", "foi cancelada", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString programa = pasta.filePath(QStringLiteral("leitor.sh"));
        QFile::remove(programa);
        GravaBytesArquivo(programa, "#!/bin/sh\n" + c.script);
        QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const LeitorXlsDefinido definido(programa);
        // Counters are reset for each case, so termina must be called exactly once per read.
        espera->chamadas = espera->terminos = 0;
        espera->cancela = c.cancela;
        QElapsedTimer relogio;
        relogio.start();
        const QString m = MensagemDe(xls, QStringLiteral("/obra/relatorio.xls"));
        EXPECT_TRUE(m.contains(u"relatorio.xls") && m.contains(QString::fromUtf8(c.esperado))) << m.toStdString();
        // Both reads must end within 20 seconds: the cancel does not wait out the 30-second sleep,
        // and the endless output is cut off early.
        EXPECT_LT(relogio.elapsed(), 20000);
        EXPECT_EQ(espera->terminos, 1);
    }
    EXPECT_GT(espera->chamadas, 0); // the window was called while it waited
}

// Sheets read one after the other share one buffer: a short sheet after a long one, and a long one
// after a short one, hold only their own cells.
TEST(Planilha, PlanilhasLidasUmaAposAOutraNumSoBuffer)
{
    // A one-cell sheet with inline text in B1, so it has 1 row and 2 columns.
    const QByteArray curta
        = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
          "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>só</t></is></c></row></sheetData>"
          "</worksheet>";
    for (const int curtaE : {1, 2}) {
        SCOPED_TRACE(curtaE);
        // The short sheet replaces sheet 1 in the first pass and sheet 2 in the second.
        const QByteArray bytes = PastaGrande(2000, [&](int folha, QByteArray& xml) {
            if (folha == curtaE)
                xml = curta;
        });
        // The package stays under 1 << 18 bytes, unlike the 30000-row workbook, so the sheets are
        // read in sequence through one buffer.
        ASSERT_LT(bytes.size(), 1 << 18); // read one after the other
        const PastaTrabalho p = PastaTrabalho::DeBytes(bytes, QStringLiteral("duas.xlsx"));
        // Zero-based index of the long sheet: 1 when the short sheet is first, 0 when it is
        // second.
        const int longa = 2 - curtaE;
        EXPECT_EQ(p.linhas(curtaE - 1), 1);
        EXPECT_EQ(p.colunas(curtaE - 1), 2);
        EXPECT_EQ(p.texto(curtaE - 1, u"B1"), QStringLiteral("só"));
        EXPECT_EQ(p.linhas(longa), 2000);
        EXPECT_EQ(p.texto(longa, u"A2000").size(), 10);
    }
}

// Members inflated into one reused buffer give each its own bytes, within the limits.
TEST(Planilha, MembrosInfladosNumBufferReusado)
{
    QByteArray grande;
    for (int i = 0; i < 60000; ++i)
        grande += QByteArray::number(i * 7919 % 100003) + ' ';
    // Member c holds three copies of the long text, b is short and follows a long member, and d is
    // empty.
    const MembrosZip membros {{QStringLiteral("a"), grande}, {QStringLiteral("b"), "curto"},
        {QStringLiteral("c"), grande.repeated(3)}, {QStringLiteral("d"), QByteArray()}};
    const ZipLido zip(GravaZip(membros), QStringLiteral("membros.zip"));
    BytesBloco buffer;
    for (size_t i = 0; i < membros.size(); ++i) {
        // The view points into the shared buffer, so it is copied into a QByteArray before the
        // next member overwrites it.
        const std::string_view lido = zip.inflaAparte(zip.membros()[i], buffer);
        EXPECT_EQ(QByteArray(lido.data(), qsizetype(lido.size())), membros[i].second) << i;
    }
    const LimitesZip antes = LimitesInflar();
    const auto restaura = qScopeGuard([antes] { LimitesInflar() = antes; });
    // One byte under member a's size, so inflating a must fail with a message that names the
    // member.
    LimitesInflar().porMembro = grande.size() - 1;
    // A new ZipLido is opened after the limit is lowered.
    const ZipLido outro(GravaZip(membros), QStringLiteral("membros.zip"));
    try {
        outro.inflaAparte(outro.membros()[0], buffer);
        ADD_FAILURE() << "passou do limite por membro";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(u"\"a\"")) << e.mensagem().toStdString();
    }
}

// A block grown from malloc's sizes past them into a mapping of its own keeps what it held.
TEST(Planilha, BlocoQueCresceAlemDoMallocGuardaOConteudo)
{
    // One MiB is filled with a pattern of period 251 and then grown to 40 MiB. The first MiB must
    // be unchanged and the new last byte writable.
    BytesBloco b(size_t(1) << 20);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = char(i % 251);
    b.resize(size_t(40) << 20);
    b.back() = 'x';
    bool igual = true;
    for (size_t i = 0; i < (size_t(1) << 20); ++i)
        igual = igual && b[i] == char(i % 251);
    EXPECT_TRUE(igual);
    // A vector using AlocadorBloco, grown to 40 MiB of CelulaEm, keeps element 9 and
    // value-initializes the new elements, whose type is Vazia.
    std::vector<CelulaEm, AlocadorBloco<CelulaEm>> celulas(10);
    celulas[9].celula.texto = QStringLiteral("última");
    celulas.resize((size_t(40) << 20) / sizeof(CelulaEm));
    EXPECT_EQ(celulas[9].celula.texto, QStringLiteral("última"));
    EXPECT_EQ(celulas.back().celula.tipo, TipoCelula::Vazia);
}

// The count of texts the shared strings announce only makes room: too few or far too many, every
// text is read.
TEST(Planilha, ContagemAnunciadaDosTextosNaoLimitaALeitura)
{
    // A uniqueCount that is too small, beyond the 32-bit signed range, negative or not a number
    // must still give all three texts.
    for (const char* conta : {"1", "4000000000", "-3", "x"}) {
        SCOPED_TRACE(conta);
        const QByteArray sst = QByteArray("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                          "uniqueCount=\"")
            + conta + "\"><si><t>um</t></si><si><t>dois</t></si><si><t>três</t></si></sst>";
        QStringList textos;
        QString erro;
        EXPECT_EQ(VarreTextosCompartilhados(sst, {1 << 20, 1 << 20}, textos, erro), FalhaTextos::Nenhuma);
        EXPECT_EQ(textos, (QStringList {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")}));
    }
}

// The XML of a sheet and of the shared strings read in pieces of any size, cut inside a mark, an
// entity, a comment or a CDATA section, gives what it gives read whole: the same cells and texts,
// and the same fault.
TEST(Planilha, XmlLidoEmPedacosDeQualquerTamanhoDaOMesmoResultado)
{
    // The Fonte hands out at most tamanho bytes per call, fewer at the end, and 0 once the view is
    // used up. The view refers to arrays that outlive the loop.
    const auto emPedacos = [](QByteArrayView xml, size_t tamanho) -> FluxoXml::Fonte {
        return [xml, tamanho](char* destino, size_t maximo) mutable {
            const size_t n = std::min({maximo, tamanho, size_t(xml.size())});
            std::memcpy(destino, xml.data(), n);
            xml = xml.sliced(qsizetype(n));
            return n;
        };
    };
    const auto folha = [](FluxoXml::Fonte fonte) {
        // Cell values are capped at 40 characters.
        VarreduraFolha v(std::move(fonte), 40);
        VarreduraFolha::Celula c;
        QStringList eventos;
        // Each event becomes a string: a row gives its reference, a cell gives its reference,
        // type, value, inline text and value length. The error and the dimension close the list.
        while (const VarreduraFolha::Evento e = v.proximo(c))
            eventos << QString::fromStdString(e == VarreduraFolha::Linha ? "linha " + c.referencia
                                                                         : c.referencia + "|" + c.tipo + "|" + c.valor
                        + "|" + c.texto + "|" + std::to_string(c.valor.size()));
        return eventos << v.erro() << QString::fromStdString(v.dimensao());
    };
    const auto textos = [](FluxoXml::Fonte fonte, qsizetype tamanho) {
        QStringList t;
        QString erro;
        // The shared-string reader gets the source, its full size and limits of 40 and 1 << 20.
        // The result lists the texts, then the failure code, then the error.
        const FalhaTextos f = VarreTextosCompartilhados(std::move(fonte), tamanho, {40, 1 << 20}, t, erro);
        return t << QString::number(int(f)) << erro;
    };
    // 100 characters, past the limit of 40, used for a value, an attribute and a shared text.
    const QByteArray longo(100, 'x');
    const QByteArray inicioFolha = "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1:C3\"/><!-- um -- comentário "
                                   "--><sheetData>";
    // Only the first sheet is complete. The others hold an unknown entity, an unterminated entity,
    // comment or CDATA, a cut attribute, or a document without its closing tags; whatever each one
    // yields, reading it in pieces must give the same.
    const QByteArray folhas[] = {
        inicioFolha
            + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>P&amp;Q &#x41;&#66;&lt;</t><rPh><t>fon</t></rPh>"
              "<t><![CDATA[<cru>&amp;]]></t></is></c><c r=\"B1\"><v>1.5</v></c></row><row r=\"2\"><c r=\"C2\" "
              "t=\"str\">"
              "<v>"
            + longo + "</v></c><c r=\"D2\" xmlns:x=\"" + longo + "\"><v>2</v></c></row></sheetData></worksheet>",
        inicioFolha + "<row r=\"1\"><c r=\"A1\"><v>1 &bogus; 2</v></c></row></sheetData></worksheet>",
        inicioFolha + "<row r=\"1\"><c r=\"A1\"><v>1 &amp 2</v></c></row></sheetData></worksheet>",
        inicioFolha + "<row r=\"1\"><c r=\"A1\"><v>1<!-- sem fim </v></c></row>",
        inicioFolha + "<row r=\"1\"><c r=\"A1\"><v><![CDATA[ sem fim </v></c></row>",
        inicioFolha + "<row r=\"1\"><c r=\"A1\" t=\"s",
        inicioFolha + "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
    };
    // Shared strings with a comment, runs, CDATA, a phonetic run and an empty item; then a long
    // text, a character reference to code 0, an unclosed comment and a cut item.
    const QByteArray sst[] = {
        "<?xml version=\"1.0\"?><sst uniqueCount=\"3\"><si><t>um &amp; dois</t></si><!-- c --><si><r><t>a</t></r><r>"
        "<t><![CDATA[&b]]></t></r><rPh><t>x</t></rPh></si><si/></sst>",
        "<sst><si><t>" + longo + "</t></si></sst>",
        "<sst><si><t>&#0;</t></si></sst>",
        "<sst><si><t>a</t></si><!-- sem fim",
        "<sst><si><t>a</t></si><si",
    };
    // Piece sizes small enough to split every mark, entity, comment and CDATA section at many
    // positions, plus one large size.
    for (const size_t tamanho : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(9), size_t(13), size_t(64)}) {
        SCOPED_TRACE(tamanho);
        for (const QByteArray& xml : folhas)
            EXPECT_EQ(folha(emPedacos(xml, tamanho)), folha(FonteDeBytes(xml))) << xml.toStdString();
        for (const QByteArray& xml : sst)
            EXPECT_EQ(textos(emPedacos(xml, tamanho), xml.size()), textos(FonteDeBytes(xml), xml.size()))
                << xml.toStdString();
    }
    // and what the whole reads is what it holds
    const QStringList inteira = folha(FonteDeBytes(folhas[0]));
    // Index 1 is A1, right after the row event. Entities and character references are decoded, the
    // phonetic run is left out and CDATA is kept as is; with no value, the length is 0.
    EXPECT_EQ(inteira.value(1), QStringLiteral("A1|inlineStr||P&Q AB<<cru>&amp;|0"));
    // a value past the limit kept to one byte over it
    EXPECT_EQ(inteira.value(4), QStringLiteral("C2|str|") + QString(41, u'x') + QStringLiteral("||41"));
    // The full sheet ends with no error and the dimension A1:C3.
    EXPECT_EQ(inteira.mid(inteira.size() - 2), (QStringList {QString(), QStringLiteral("A1:C3")}));
    // The empty item gives an empty text; the 0 is FalhaTextos::Nenhuma, and the error is empty.
    EXPECT_EQ(textos(FonteDeBytes(sst[0]), sst[0].size()),
        (QStringList {QStringLiteral("um & dois"), QStringLiteral("a&b"), QString(), QStringLiteral("0"), QString()}));
}
