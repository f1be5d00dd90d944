// The imports into the table of used vertex codes: the delimited text file and the cartographic
// data spreadsheet (over cells held in memory), the refusals, the messages and the one rewrite.
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/tabela_arquivo.h"
#include "platform/planilha/pasta_trabalho.h"
#include "registros/importa_vertices_utilizados.h"
#include "tests/arquivos_teste.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Builds the vertex table a test starts from: 12 columns, with code i in column 1 of row i+1 and
// its number in column 0, and row 0 left for the heading. With no codes, row 1 stays empty and the
// imports fill it first, so Tabela({}) ends with 3 rows after two vertices are added and a
// one-code table ends with 4.
GradeTexto Tabela(const QStringList& codigos)
{
    GradeTexto g(12, 2);
    for (int i = 0; i < codigos.size(); ++i) {
        g.defineTexto(i + 1, 0, QString::number(i + 1));
        g.defineTexto(i + 1, 1, codigos[i]);
    }
    return g;
}

// Cells of a sheet; a cell is text, or a number shown as its text.
struct Celulas : FonteCelulas {
    // Text of every cell that was set, keyed by (column, row); a cell never set reads as an empty
    // QString.
    QHash<QPair<int, int>, QString> textos;
    // Holds numbers only for cells set through numero, so Valor can tell a numeric cell from a
    // text one.
    QHash<QPair<int, int>, double> valores;
    // linhas and colunas grow to the largest row and column ever set, and UltimaLinha and
    // UltimaColuna report them; both stay 0 for a sheet with no cells.
    int linhas = 0;
    int colunas = 0;
    // The column comes first and the row second, in define, numero, Celula and Valor alike.
    void define(int c, int l, const QString& t)
    {
        textos[{c, l}] = t;
        linhas = std::max(linhas, l);
        colunas = std::max(colunas, c);
    }
    void numero(int c, int l, double v)
    {
        // A numeric cell also carries its QString::number text, so 812.5 reads as "812.5" through
        // Celula and as 812.5 through Valor.
        define(c, l, QString::number(v));
        valores[{c, l}] = v;
    }
    int UltimaLinha() const override { return linhas; }
    int UltimaColuna() const override { return colunas; }
    QString Celula(int c, int l) const override { return textos.value({c, l}); }
    std::optional<double> Valor(int c, int l) const override
    {
        const auto i = valores.constFind({c, l});
        // Text-only cells give nullopt, even when their text would parse as a number.
        return i == valores.cend() ? std::nullopt : std::optional<double>(*i);
    }
};

// The template's layout: a title, the heading row 3 with the markers, vertex rows from row 5.
Celulas Planilha(const QList<QStringList>& vertices)
{
    Celulas c;
    c.define(1, 1, QStringLiteral("PLANILHA DE DADOS CARTOGRÁFICOS"));
    // Markers b1 to b9 go in row 3, columns 2 to 10, so marker bN sits in column N+1.
    for (int b = 1; b <= 9; ++b)
        c.define(b + 1, 3, QStringLiteral("b%1").arg(b));
    // Vertex i goes in row 5+i and its field k in column k+3, under marker b(k+2): the code (k=0)
    // under b2, the altitude (k=5) under b7 and the method (k=7) under b9. Empty fields are never
    // set, so they read as empty cells with no value.
    for (int i = 0; i < vertices.size(); ++i)
        for (int k = 0; k < vertices[i].size(); ++k) {
            // Only the altitude is stored as a number: "812.5" becomes 812.5, and "812" becomes
            // 812, shown as "812".
            if (k == 5 && !vertices[i][k].isEmpty())
                c.numero(k + 3, 5 + i, vertices[i][k].toDouble()); // altitude, a numeric cell
            else if (!vertices[i][k].isEmpty())
                c.define(k + 3, 5 + i, vertices[i][k]);
        }
    return c;
}

} // namespace

TEST(ImportaTxtTabExistente, RecusasColunasDosRmsMetodoPadraoEUmaGravacao)
{
    QTemporaryDir dir;
    const QString txt = dir.filePath("pontos.txt");
    // Seven lines: a heading, two vertices that get added, three that are refused, and one short
    // line. The last line carries an eighth field, which overrides the meridian.
    GravaLinhasArquivo(txt,
        {"nome;norte;este;alt;rmsN;rmsE;metodo", // heading
            "ABC-M-0001;7400000.12345;350000.5;812.3;0.011;0.022;LG1", "P12;7400001;350001;812;0.01;0.02;LG1",
            "ABC-M-0002;7400002;350002;813;0.013;0.024;", "ABC-M-0002;7400003;350003;814;;;LG2",
            "so;dois", // fewer than 3 fields
            "ABC-V-0003;7400004;350004;815;;;LT1;43° W"});
    // The table's code is lower case, yet the file's ABC-M-0001 is still refused as already
    // present, so the name comparison ignores case.
    GradeTexto tabela = Tabela({"abc-m-0001"});
    ImportacaoTxt imp;
    imp.arquivo = txt;
    imp.cabecalho = 0;
    imp.separador = u';';
    // Entry i names the 1-based file column for field i, as this test's expectations show: 0 name
    // → column 1, 1 north → 2, 2 → column 5 (rmsN, which lands in table column 9), 3 east → 3, 4 →
    // column 6 (rmsE, table column 8), 5 altitude → 4, 7 method → 7, 8 meridian → 8. The entries
    // "x" and "" name no column.
    imp.ordens = QStringList {"1", "2", "5", "3", "6", "4", "x", "7", "8", ""};
    // This is the method for a line whose method field is empty: the first ABC-M-0002 has none, so
    // it gets LG1 in table column 4.
    imp.metodo = MetodoPadrao(QStringLiteral("LG1 = posicionamento relativo estático"));
    // This default meridian applies to lines without field 8; ABC-V-0003 brings its own "43° W",
    // which replaces it.
    imp.meridiano = QStringLiteral("45° W");
    // The origin is written into table column 5 of every added row.
    imp.origem = QStringLiteral("OBRA 12");
    const QString arquivoTabela = dir.filePath("Tabela.tbp");
    const ResultadoImportacao r = ImportaTxtTabExistente(imp, tabela, arquivoTabela);

    // There is one message per refused line, in file order, then the two counts. The second
    // ABC-M-0002 is refused because this same import already added the first, so duplicates inside
    // the file are caught too. The short "so;dois" line is neither added, counted nor reported,
    // and the heading line gives no message.
    EXPECT_EQ(r.erros,
        (QStringList {
            "Já Existe um Ponto na Tabela de Vértices Existentes com o nome de ABC-M-0001. Registro NÃO incluído.",
            "O nome do Vértice P12 é inválido. Registro NÃO incluído.",
            "Já Existe um Ponto na Tabela de Vértices Existentes com o nome de ABC-M-0002. Registro NÃO incluído.",
            "3 vértices NÃO foram adicionados ao cadastro.", "2 vértices foram adicionados ao cadastro."}));
    EXPECT_EQ(r.recusados, 3);
    // Rows 0 and 1 are as before, and the two added vertices fill rows 2 and 3.
    ASSERT_EQ(tabela.linhas(), 4);
    // Coordinates and altitude are written with four decimals (7400002 → "7400002.0000"), and the
    // rms values as the file had them. rmsE (file column 6) goes in table column 8, before rmsN
    // (file column 5) in column 9. Column 10 stays empty, and column 11 repeats the row number.
    EXPECT_EQ(tabela.linha(2),
        (QStringList {"2", "ABC-M-0002", "7400002.0000", "350002.0000", "LG1", "OBRA 12", "45° W", "813.0000", "0.024",
            "0.013", "", "2"}));
    // ABC-V-0003's own method and meridian take the place of the defaults.
    EXPECT_EQ(tabela.texto(3, 4), "LT1");
    EXPECT_EQ(tabela.texto(3, 6), "43° W");
    EXPECT_EQ(tabela.texto(3, 11), "3");
    // The file holds what the table holds.
    GradeTexto lida(12, 2);
    CarregaTabela(lida, arquivoTabela);
    EXPECT_EQ(lida.linha(3), tabela.linha(3));
    EXPECT_TRUE(r.titulo.startsWith("Importação de Vertices existentes a partir do Arquivo TXT "));
}

TEST(ImportaTxtTabExistente, NumeroInvalidoDeixaATabelaComoEstava)
{
    // a decimal comma is no number either: the decimal separator is the point
    for (const char* norte : {"740000x", "7400000,5"}) {
        QTemporaryDir dir;
        const QString txt = dir.filePath("pontos.txt");
        // The file has a blank first line, then fields set apart by runs of spaces; with separador
        // left at its default these lines still split on their spaces.
        GravaLinhasArquivo(
            txt, {"", "ABC-M-0001 7400000 350000 800", QStringLiteral("ABC-M-0002  %1  350000 800").arg(norte)});
        GradeTexto tabela = Tabela({"ABC-P-0001"});
        const GradeTexto antes = tabela;
        ImportacaoTxt imp;
        imp.arquivo = txt;
        // Name, north, east and altitude are read from columns 1 to 4; the other fields have no
        // column.
        imp.ordens = QStringList {"1", "2", "", "3", "", "4", "", "", "", ""};
        try {
            ImportaTxtTabExistente(imp, tabela, dir.filePath("Tabela.tbp"));
            ADD_FAILURE() << "aceitou a linha " << norte;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.linha(), 3) << norte;
            EXPECT_TRUE(e.problema().contains("Coordenada Norte")) << e.mensagem().toStdString();
        }
        EXPECT_EQ(tabela, antes) << norte;
        EXPECT_FALSE(QFile::exists(dir.filePath("Tabela.tbp"))) << norte;
    }
}

TEST(ImportaTxtTabExistente, CamposSeparadosEConfiguracao)
{
    struct Caso {
        QChar separador;
        QString linha;
        QStringList campos;
    };
    // With a space separator, a run of spaces counts as one, yet a leading space still yields an
    // empty field. A comma keeps empty fields, and a tab keeps the spaces inside fields. Every
    // result starts with an empty element, so field numbers are 1-based, like the ordens entries.
    for (const Caso& c : {Caso {u' ', "a  b c", {"", "a", "b", "c"}}, Caso {u',', "a,,b", {"", "a", "", "b"}},
             Caso {u'\t', " a\tb ", {"", " a", "b "}}, Caso {u' ', " a", {"", "", "a"}}})
        EXPECT_EQ(SeparaCampos(c.separador, c.linha), c.campos) << c.linha.toStdString();

    QTemporaryDir dir;
    const QString cfg = dir.filePath("geoimpascexist.cfg");
    ConfigTxtExistente c;
    c.ordens[0] = "1";
    c.ordens[7] = "5";
    c.cabecalho = "2";
    c.separador = 3;
    c.outro = ";";
    c.metodo = 4;
    c.origem = "OBRA";
    c.meridiano = 2;
    // Saving and then loading must give back every choice; the saved file holds 16 lines.
    GravaConfigTxtExistente(c, cfg);
    EXPECT_EQ(LeLinhasArquivo(cfg).size(), 16);
    const ConfigTxtExistente lida = LeConfigTxtExistente(cfg);
    EXPECT_EQ(lida.ordens, c.ordens);
    EXPECT_EQ((std::tuple {lida.cabecalho, lida.outro, lida.separador, lida.metodo, lida.origem, lida.meridiano}),
        (std::tuple {c.cabecalho, c.outro, c.separador, c.metodo, c.origem, c.meridiano}));
    // A number line that is not a number leaves that choice.
    QStringList linhas = LeLinhasArquivo(cfg);
    // Index 12 is the separator's line: once it is unreadable, the fallback atual's value (2)
    // survives instead of the saved 3.
    linhas[12] = "x";
    GravaLinhasArquivo(cfg, linhas);
    ConfigTxtExistente atual;
    atual.separador = 2;
    EXPECT_EQ(LeConfigTxtExistente(cfg, atual).separador, 2);
    // ColunaDoCampo returns the 1-based column stored for a field: here 5 for the method, from
    // ordens[7], and 0 for a field with no column, as north has none in this configuration.
    EXPECT_EQ(ColunaDoCampo(lida.ordens, CampoTxtUtilizado::Metodo), 5);
    EXPECT_EQ(ColunaDoCampo(lida.ordens, CampoTxtUtilizado::Norte), 0);
}

TEST(ImportaPlanilhaCartografica, LimpaCoordenada)
{
    struct Caso {
        const char* texto;
        const char* limpo;
    };
    // Spaces and points are dropped, the first comma becomes the decimal point, and later commas
    // are dropped. So "-47,5,5" gives "-47.55", "-23.30.15,5" gives "-233015.5", and text made
    // only of spaces gives an empty string.
    for (const Caso& c : {Caso {"-47,55 12,345", "-47.5512345"}, Caso {"-23.30.15,5", "-233015.5"}, Caso {" ", ""},
             Caso {"-47,5,5", "-47.55"}})
        EXPECT_EQ(LimpaCoordenadaXls(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpo)) << c.texto;
}

TEST(ImportaPlanilhaCartografica, VerticesProjetadosNoFusoDaLongitudeEParadaNaLongitudeVazia)
{
    QTemporaryDir dir;
    // B2 code, B3 longitude, B4 rms longitude, B5 latitude, B6 rms latitude, B7 altitude, B8, B9 method.
    const Celulas c = Planilha({
        {"ABC-M-0001", "-47,30 00,000", "0,012", "-23,30 00,000", "0,011", "812.5", "0,030", "LG1"},
        {"ABC-M-0001", "-47,30 00,100", "", "-23,30 00,100", "", "812", "", "LG1"},
        {"ABC-P-0002", "-51,10 00,000", "", "-20,00 00,000", "", "", "", "LG4"},
        {"", "", "", "", "", "", "", ""},
        {"ABC-P-0009", "-47,30 00,000", "", "-23,30 00,000", "", "", "", "LG1"},
    });
    GradeTexto tabela = Tabela({});
    // Five rows: a full vertex, its duplicate (refused), a vertex at 51°10' W, an empty row and
    // one more vertex. The empty row ends the reading, so ABC-P-0009 is never looked at; 2
    // vertices are added and 1 is refused.
    const ResultadoImportacao r
        = ImportaPlanilhaCartografica(c, "/dados/obra antiga.xlsx", 0, tabela, dir.filePath("Tabela.tbp"));
    EXPECT_EQ(r.adicionados, 2);
    EXPECT_EQ(r.recusados, 1);
    ASSERT_EQ(tabela.linhas(), 3);
    const QStringList a = tabela.linha(1);
    // The meridian is chosen from each vertex's own longitude: 47°30' W gets 45° W, and 51°10' W
    // in the next row gets 51° W.
    EXPECT_EQ(a[6], "45° W");
    // Only the file name goes into the origin, without its folder.
    EXPECT_EQ(a[5], "IMPORTADO DO ARQUIVO: obra antiga.xlsx");
    // The altitude comes from the numeric cell, written with four decimals. The two rms values and
    // the B8 value stay as the sheet's text, decimal comma included.
    EXPECT_EQ(
        (QStringList {a[7], a[8], a[9], a[10], a[4]}), (QStringList {"812.5000", "0,012", "0,011", "0,030", "LG1"}));
    // 47°30' W, 23°30' S in the zone of 45° W: about 245 km west of the central meridian.
    EXPECT_NEAR(a[3].toDouble(), 244500, 1500);
    // The tolerances only pin the projected east and north near their expected values, not to the
    // metre.
    EXPECT_NEAR(a[2].toDouble(), 7400000, 5000);
    EXPECT_EQ(tabela.texto(2, 6), "51° W");
    EXPECT_NEAR(tabela.texto(2, 3).toDouble(), 482500, 2000);

    // The first vertex row without a longitude: nothing imported.
    GradeTexto vazia = Tabela({"ABC-M-0100"});
    const ResultadoImportacao nada = ImportaPlanilhaCartografica(
        Planilha({{"ABC-M-0001", "", "", "-23,30", "", "", "", "LG1"}}), "x.xls", 0, vazia, {});
    // With nothing imported, no refusal is counted and the message gives only the zero count; the
    // table keeps its 2 rows.
    EXPECT_EQ(nada.mensagem(), "0 vértices foram adicionados ao cadastro.");
    EXPECT_EQ(nada.recusados, 0);
    EXPECT_EQ(vazia.linhas(), 2);

    // Without the markers no row is read; a longitude outside Brazil's zones stops the import.
    Celulas semMarcas;
    semMarcas.define(1, 1, "nada");
    EXPECT_EQ(ImportaPlanilhaCartografica(semMarcas, "x.xls", 0, vazia, {}).adicionados, 0);
    GradeTexto fora = Tabela({"ABC-M-0100"});
    const GradeTexto antes = fora;
    // The first row is valid; the second has a positive longitude, 10,0. The ErroConversao it
    // raises leaves the table exactly as before, the valid first row included.
    EXPECT_THROW(ImportaPlanilhaCartografica(Planilha({{"ABC-M-0001", "-45,0", "", "-23,0", "", "", "", "LG1"},
                                                 {"ABC-M-0002", "10,0", "", "-23,0", "", "", "", "LG1"}}),
                     "x.xls", 0, fora, {}),
        ErroConversao);
    EXPECT_EQ(fora, antes);
}

// The cartographic spreadsheet fixtures, read by the workbook layer in either format.
TEST(ImportaPlanilhaCartografica, FixturesXlsEXlsxPelaPastaDeTrabalho)
{
    // Each format of the same sheet must give the same result: two vertices with the meridians of
    // their zones, and one refusal whose message names P12. The pointer from
    // CelulasPrimeiraPlanilha is dereferenced, so each file must yield cells for its first sheet.
    for (const char* nome : {"planilha_cartografica.xls", "planilha_cartografica.xlsx"}) {
        SCOPED_TRACE(nome);
        const QString arquivo = QStringLiteral(KELDARA_FIXTURES "/importacao/") + QString::fromLatin1(nome);
        const PastaTrabalho pasta = PastaTrabalho::Abre(arquivo);
        GradeTexto tabela = Tabela({});
        const ResultadoImportacao r
            = ImportaPlanilhaCartografica(*CelulasPrimeiraPlanilha(pasta), arquivo, 0, tabela, QString());
        EXPECT_EQ(r.mensagem(), "2 vértices foram adicionados ao cadastro.");
        EXPECT_EQ(r.recusados, 1);
        ASSERT_EQ(tabela.linhas(), 3);
        EXPECT_EQ(tabela.texto(1, 1), "ABC-M-0001");
        EXPECT_EQ(tabela.texto(1, 6), "45° W");
        EXPECT_EQ(tabela.texto(2, 1), "ABC-P-0002");
        EXPECT_EQ(tabela.texto(2, 6), "51° W");
        EXPECT_TRUE(r.erros.join(u'\n').contains(u"P12")) << r.erros.join(u'\n').toStdString();
    }
}
