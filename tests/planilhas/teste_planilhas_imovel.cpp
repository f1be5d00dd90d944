// A whole property through both spreadsheets, written into its delivery folder and opened again by
// LibreOffice: every cell of every sheet against the values worked out by hand from the project
// (owners, titles, hectares, angles in the spreadsheet's form, accuracies, neighbours), each
// written as text, the merged header cells kept, nothing left below the last vertex row.
#include "common/erros.h"
#include "documents/planilhas/conteudo_ods.h"
#include "documents/planilhas/planilha_dados_cartograficos.h"
#include "documents/planilhas/planilha_sigef.h"
#include "documents/planilhas/valores_planilhas.h"
#include "geodesy/texto_angulo.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "projeto/campos_projeto.h"
#include "projeto/mescla_projeto.h"
#include "tests/arquivos_teste.h"
#include "tests/geradores/projeto_teste.h"

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace
{

// A cell as LibreOffice reads it: its text, value type and the columns it spans.
struct CelulaLida {
    // The paragraphs of the cell's text:p elements joined by '\n'; each paragraph holds its
    // character data, with text:s turned into spaces and text:tab into a tab.
    QString texto;
    // The cell's office:value-type attribute, left empty when the cell has none; the tests expect
    // "string" for every cell that shows text.
    QString tipo;
    // Taken from table:number-columns-spanned, and 1 when that attribute is missing (toInt gives
    // 0, so qMax lifts it).
    int colunas = 1;
};
// Sheet name → row → column → cell (filled cells only), in the file's sheet order.
using FolhaLida = QMap<int, QMap<int, CelulaLida>>;
// Sheet names in the order their table:table elements appear; folhas is keyed by those names, so
// two sheets with the same name would share one FolhaLida.
struct PastaLida {
    QStringList nomes;
    QHash<QString, FolhaLida> folhas;
};

// Collects the text of one paragraph. It must be called right after the start of a text:p and
// reads up to the matching end of p, so the caller's reader continues after the paragraph.
QString TextoParagrafo(QXmlStreamReader& xml)
{
    QString t;
    // Character data is taken from any depth, so text inside spans or other inline elements is
    // kept as well.
    while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"p")) {
        if (xml.isCharacters())
            t += xml.text();
        else if (xml.isStartElement() && xml.name() == u"s")
            t += QString(qMax(1, xml.attributes().value(QStringLiteral("text:c")).toInt()), u' ');
        else if (xml.isStartElement() && xml.name() == u"tab")
            t += u'\t';
        // Stops on truncated or broken input instead of looping forever; any error is reported
        // later through xml.hasError().
        if (xml.atEnd())
            break;
    }
    return t;
}

// The file opened by LibreOffice and saved as a flat OpenDocument spreadsheet, read back.
PastaLida LePeloLibreOffice(const QString& arquivo)
{
    // The file's bytes are sent through LibreOffice to become flat XML, so the .xls, .xlsx and
    // .ods files are all read through the same parser.
    PastaLida r;
    const QByteArray fods
        = ConverteComLibreOffice(BytesArquivo(arquivo), QFileInfo(arquivo).suffix(), QStringLiteral("fods"), arquivo);
    QXmlStreamReader xml(fods);
    // No sheet is active until the first table:table, so cells that come before any sheet are
    // ignored.
    FolhaLida* folha = nullptr;
    // linha is the current row from 0 and coluna the current column. linhas is how many rows the
    // current table:table-row element stands for. For example, a row repeated 3 times at linha 5
    // stores its cells only at row 5, and the next row starts at 8.
    int linha = 0, coluna = 0, linhas = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == u"table:table") {
            r.nomes << xml.attributes().value(QStringLiteral("table:name")).toString();
            folha = &r.folhas[r.nomes.last()];
            // Each sheet counts its rows from 0; coluna is reset when each row starts.
            linha = 0;
        } else if (xml.isStartElement() && xml.qualifiedName() == u"table:table-row") {
            coluna = 0;
            // A missing table:number-rows-repeated attribute reads as 0, and qMax turns that into
            // one row.
            linhas = qMax(1, xml.attributes().value(QStringLiteral("table:number-rows-repeated")).toInt());
        } else if (xml.isEndElement() && xml.qualifiedName() == u"table:table-row") {
            // The row counter moves on only when the row closes, so every cell of a row is stored
            // under the same linha.
            linha += linhas;
        } else if (folha && xml.isStartElement()
            && (xml.qualifiedName() == u"table:table-cell" || xml.qualifiedName() == u"table:covered-table-cell")) {
            const QXmlStreamAttributes a = xml.attributes();
            // Repeated cells take that many columns. For example, an empty cell repeated 4 times
            // at column 2 stores nothing and moves coluna to 6.
            const int repete = qMax(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
            CelulaLida c;
            c.tipo = a.value(QStringLiteral("office:value-type")).toString();
            c.colunas = qMax(1, a.value(QStringLiteral("table:number-columns-spanned")).toInt());
            const bool coberta = xml.qualifiedName() == u"table:covered-table-cell";
            QStringList paragrafos;
            // The comparison uses the local name, so one loop ends both a table-cell and a
            // covered-table-cell. Each text:p inside the cell is read in full by TextoParagrafo.
            while (!(xml.readNext() == QXmlStreamReader::EndElement
                       && (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell"))
                && !xml.atEnd())
                if (xml.isStartElement() && xml.qualifiedName() == u"text:p")
                    paragrafos << TextoParagrafo(xml);
            c.texto = paragrafos.join(u'\n');
            // Only cells that are not covered and have text, a type or a span over 1 are stored.
            // Empty, unmerged cells leave no entry, which Linha and the lastKey row counts rely
            // on. Covered cells still move coluna on, so the cells after a merge keep their real
            // column numbers.
            if (!coberta && (!c.texto.isEmpty() || !c.tipo.isEmpty() || c.colunas > 1))
                for (int k = 0; k < repete; ++k)
                    (*folha)[linha][coluna + k] = c;
            coluna += repete;
        }
    }
    // A parse error fails the test but does not stop it, and the cells read so far are still
    // returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return r;
}

// Row `linha` (from 0) as its cells' texts joined by '|', empty cells at the end left out.
QString Linha(const FolhaLida& f, int linha)
{
    // Gaps are filled by value() with a default cell, so they give empty texts. For example, cells
    // at columns 0 and 3 give "a|||d".
    QStringList t;
    const QMap<int, CelulaLida> l = f.value(linha);
    const int ultima = l.isEmpty() ? -1 : l.lastKey();
    for (int c = 0; c <= ultima; ++c)
        t << l.value(c).texto;
    // Trailing empties are dropped, so a stored cell at the end that has only a type or a span,
    // with no text, does not show up.
    while (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    return t.join(u'|');
}

// The property: ProjetoFazenda with its survey data (accuracies, methods, RINEX files), the
// registry office, a neighbour without owners that keeps the side's name, and an area that is
// not round in hectares.
ModeloProjeto Imovel()
{
    // The array index below comes from each line's 1-based Sequencia, so every sequence in every
    // area must lie between 1 and 8. The east parcel reuses 1 to 5.
    ModeloProjeto p = ProjetoFazenda();
    p.defineValor(kMarcaNomeProjeto, QStringLiteral("Fazenda Boa Esperança"));
    DefineValor(p, "edDados_Imovel_Cartorio", QStringLiteral("CRI de Unaí - CNS 04.123-4"));
    p.Areas[0].Area = QStringLiteral("600123.456");
    const char* metodos[] = {"PG1", "PG1", "PG6", "PT1", "PG2", "PG2", "PA3", "PA3"};
    // These altitudes test rounding to three places: "813" becomes "813.000", "814.0004" becomes
    // "814.000", "799.9995" becomes "800.000", and "" stays an empty cell.
    const char* altitudes[] = {"812.3456", "813", "814.0004", "", "799.9995", "801.25", "805.1", "806.5"};
    for (tArea& a : p.Areas)
        for (tLinhaPlanilha& l : a.Linhas) {
            const int k = QString(l.Sequencia).toInt() - 1;
            l.RmsLongitude = QStringLiteral("0.0134");
            l.RmsLatitude = QStringLiteral("0.0087");
            l.RmsAltitude = QStringLiteral("0.021");
            l.Metodo = QString::fromLatin1(metodos[k]);
            l.Altitude = QString::fromLatin1(altitudes[k]);
            // The vertex name without its hyphen plus ".26o" gives the RINEX column. For example,
            // "M-0001" becomes "M0001.26o".
            l.ArquivoRinex = QString(l.Vertice).remove(u'-') + QStringLiteral(".26o");
            // The side whose neighbour id is "4" gets only a name; the expected rows show it as
            // "DER-MG" with limit type LA5 and no SNCR code.
            if (QString(l.IdConfrontante) == u"4")
                l.Confrontante = QStringLiteral("DER-MG");
        }
    return p;
}

OpcoesPlanilhas Opcoes(const QString& pasta)
{
    OpcoesPlanilhas o;
    // Both templates come from the repository's template folder. The output goes into the delivery
    // folder under the temporary directory, and the expected file names are built on that path.
    o.modeloDados.caminho = PastaModelosRepositorio() + QStringLiteral("/Modelo-Planilha_de_Dados_Cartograficos.xls");
    o.modeloSigef.caminho = PastaModelosRepositorio() + QStringLiteral("/Modelo-Planilha_SIGEF.ods");
    o.pasta
        = pasta + QStringLiteral("/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/");
    // Four places give "60.0123" for 600123.456 m² (60.0123456 ha). Three places for the
    // accuracies turn 0.0134 into 0.013 and 0.0087 into 0.009.
    o.casasAreaHa = 4;
    o.casasLatLong = 3;
    o.casasRms = 3;
    o.casasAltitude = 3;
    return o;
}

// The vertex table's title row as a single joined entry, in the same '|' form as Linha, with its
// 15 columns matching the 15-column merged title.
const QStringList kTitulosTabela = {QStringLiteral("Seq.|Vértice|Longitude|Sigma Long. (m)|Latitude|Sigma Lat. (m)|"
                                                   "Altitude (m)|Sigma Alt. (m)|Método de posicionamento|"
                                                   "Tipo de limite|Código SNCR do confrontante|Confrontante|"
                                                   "Arquivo RINEX|Margem|Montante/Jusante")};

} // namespace

// The vertex table's angle texts (kind 1 latitude, kind 2 longitude, trimmed) in the spreadsheet's
// form: the hemisphere gives the sign, whatever the degrees.
TEST(PlanilhasDoImovel, AnguloDaTabelaNaFormaDaPlanilha)
{
    // Each case names the kind (1 latitude, 2 longitude), the places for the seconds, and the
    // expected text. Degrees keep their sign even when they are 0, and minutes and seconds are
    // zero-padded to two digits.
    const struct {
        const char* gms;
        int tipo, casas;
        const char* esperado;
    } casos[] = {
        {"-15.471234567", 1, 3, "-15, 47, 12.346"},
        {"-5.301512345", 1, 3, "-5, 30, 15.123"},
        {"-47.551012345", 2, 3, "-47, 55, 10.123"},
        {"2.050000000", 1, 2, "2, 05, 00.00"},
        {"-0.300500001", 1, 5, "-0, 30, 05.00001"},
        {"-60.000000000", 2, 1, "-60, 00, 00.0"},
        {"35.123456789", 2, 4, "35, 12, 34.5679"},
    };
    for (const auto& c : casos) {
        // The text from GmsParaTexto is trimmed before AnguloPlanilha sees it, and it is printed
        // when a case fails.
        const QString texto = GmsParaTexto(QString::fromLatin1(c.gms), 1, 15, c.tipo).trimmed();
        EXPECT_EQ(AnguloPlanilha(texto, c.casas), QString::fromLatin1(c.esperado)) << texto.toStdString();
    }
}

TEST(PlanilhasDoImovel, DadosCartograficosDoPerimetroEDeUmaMatricula)
{
    // The files can only be checked by opening them with LibreOffice, so the test is skipped when
    // no program is found.
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice não instalado";
    // The temporary directory and everything written into it are removed when pasta goes out of
    // scope.
    QTemporaryDir pasta;
    const ModeloProjeto p = Imovel();
    const OpcoesPlanilhas o = Opcoes(pasta.path());
    // Each header row has its label in column 0 and its value in column 3, with columns 1 and 2
    // left under the label's merge. %1 is the title numbers and %2 the hectares, and both change
    // per case.
    const QString cabecalho = QStringLiteral("Denominação do imóvel:|||Fazenda Boa Esperança\n"
                                             "Proprietário(s):|||Carlos Alberto Mendes, Helena Mendes e Agro Vale "
                                             "Verde Ltda\n"
                                             "CPF/CNPJ:|||123.456.789-00\n"
                                             "A3-Número da(s) matrícula(s)|||%1\n"
                                             "Código do imóvel (SNCR/INCRA):|||950.123.456.789-0\n"
                                             "Cartório (CNS):|||CRI de Unaí - CNS 04.123-4\n"
                                             "Circunscrição:|||1º Ofício\n"
                                             "Município/UF:|||Unaí/MG\n"
                                             "Área (ha):|||%2\n"
                                             "Sistema geodésico de referência:|||SIRGAS2000");
    // Neighbour columns as they sit between the method and the RINEX file: limit type, SNCR code
    // and owners. The leading and trailing '|' join them to those two columns.
    const QString joao = QStringLiteral("|LA3|950.001.000.001-1|João da Silva, Maria da Silva|");
    const QString santaRita = QStringLiteral("|LA3|950.002.000.002-2|Agropecuária Santa Rita Ltda|");
    const QString pedro = QStringLiteral("|LN2||Espólio de Pedro Souza|");
    const QString estrada = QStringLiteral("|LA5||DER-MG|");
    const QString ana = QStringLiteral("|LA3||Ana Pereira|");
    const struct {
        int area;
        const char* arquivo;
        QString documento, hectares;
        QStringList vertices;
    } casos[] = {
        {0, "PLANILHA_DE_DADOS_CARTOGRAFICOS.xls", QStringLiteral("1.234 e 5.678"), QStringLiteral("60.0123"),
            {
                "1|M-0001|-47, 55, 01.123|0.013|-15, 47, 11.346|0.009|812.346|0.021|PG1" + joao + "M0001.26o",
                "2|M-0002|-47, 55, 02.123|0.013|-15, 47, 12.346|0.009|813.000|0.021|PG1" + santaRita + "M0002.26o",
                "3|M-0003|-47, 55, 03.123|0.013|-15, 47, 13.346|0.009|814.000|0.021|PG6" + pedro
                    + "M0003.26o|direita|jusante",
                "4|P-0004|-47, 55, 04.123|0.013|-15, 47, 14.346|0.009||0.021|PT1" + pedro + "P0004.26o|direita|jusante",
                "5|P-0005|-47, 55, 05.123|0.013|-15, 47, 15.346|0.009|800.000|0.021|PG2" + estrada + "P0005.26o",
                "6|P-0006|-47, 55, 06.123|0.013|-15, 47, 16.346|0.009|801.250|0.021|PG2" + estrada + "P0006.26o",
                "7|V-0007|-47, 55, 07.123|0.013|-15, 47, 17.346|0.009|805.100|0.021|PA3" + ana + "V0007.26o",
                "8|V-0008|-47, 55, 08.123|0.013|-15, 47, 18.346|0.009|806.500|0.021|PA3" + ana + "V0008.26o",
            }},
        // the east parcel: its own title, its own five rows; the side facing the other parcel
        // has no neighbour's owners and no name
        {2, "PLANILHA_DE_DADOS_CARTOGRAFICOS_Matricula_5.678.xls", QStringLiteral("5.678"), QStringLiteral("30.0000"),
            {
                "1|M-0002|-47, 55, 01.123|0.013|-15, 47, 11.346|0.009|812.346|0.021|PG1" + santaRita + "M0002.26o",
                "2|M-0003|-47, 55, 02.123|0.013|-15, 47, 12.346|0.009|813.000|0.021|PG1" + pedro
                    + "M0003.26o|direita|jusante",
                "3|P-0004|-47, 55, 03.123|0.013|-15, 47, 13.346|0.009|814.000|0.021|PG6" + pedro
                    + "P0004.26o|direita|jusante",
                "4|P-0005|-47, 55, 04.123|0.013|-15, 47, 14.346|0.009||0.021|PT1" + estrada + "P0005.26o",
                "5|P-0006|-47, 55, 05.123|0.013|-15, 47, 15.346|0.009|800.000|0.021|PG2|LA3|||P0006.26o",
            }},
    };
    // For each case, the generator is checked before anything is written, then run, and then every
    // file it wrote is read back.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        GeradorDocumento g = GeradorPlanilhaDados(p, c.area, o);
        ASSERT_TRUE(g.podeGerar()) << g.impedimentos.value(0).texto.toStdString();
        EXPECT_EQ(g.arquivo, o.pasta + QString::fromUtf8(c.arquivo));
        const PlanilhaGravada gravada = ExecutaPlanilhaDados(g, p, c.area, o);
        // A path different from the planned one means the .xls was not written, and the warning
        // explains why.
        ASSERT_EQ(gravada.xls, g.arquivo) << gravada.aviso.toStdString();
        // the .xlsx beside the first one only: both files come from the same cells
        const QStringList arquivos = c.area == 0 ? QStringList {gravada.xls, gravada.xlsx} : QStringList {gravada.xls};
        for (const QString& arquivo : arquivos) {
            SCOPED_TRACE(arquivo.toStdString());
            const PastaLida lida = LePeloLibreOffice(arquivo);
            ASSERT_EQ(lida.nomes, QStringList {QStringLiteral("Dados Cartográficos")});
            const FolhaLida& f = lida.folhas.value(lida.nomes.first());
            // Expected rows: title, a blank row, ten header rows, a blank row, the table titles
            // and the vertex rows. That makes 22 rows for the perimeter and 19 for the parcel.
            QStringList esperadas = {QStringLiteral("PLANILHA DE DADOS CARTOGRÁFICOS"), QString()};
            esperadas << cabecalho.arg(c.documento, c.hectares).split(u'\n') << QString() << kTitulosTabela
                      << c.vertices;
            // The last row holding any stored cell must be the last vertex row, so nothing may be
            // left below it.
            ASSERT_EQ(f.isEmpty() ? 0 : f.lastKey() + 1, esperadas.size());
            for (int l = 0; l < esperadas.size(); ++l)
                EXPECT_EQ(Linha(f, l), esperadas[l]) << "linha " << l + 1;
            // every value a text, numbers and angles included; the header's cells still merged
            for (const auto& linha : f)
                for (const CelulaLida& celula : linha)
                    if (!celula.texto.isEmpty())
                        EXPECT_EQ(celula.tipo, u"string") << celula.texto.toStdString();
            // The title spans all 15 columns. Header rows 2 to 11 merge the label over 3 columns
            // and the value over 12 (3 + 12 = 15).
            EXPECT_EQ(f.value(0).value(0).colunas, 15);
            for (int l = 2; l < 12; ++l) {
                EXPECT_EQ(f.value(l).value(0).colunas, 3) << l;
                EXPECT_EQ(f.value(l).value(3).colunas, 12) << l;
            }
        }
    }
}

TEST(PlanilhasDoImovel, SigefDoImovel)
{
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice não instalado";
    QTemporaryDir pasta;
    const ModeloProjeto p = Imovel();
    const OpcoesPlanilhas o = Opcoes(pasta.path());
    // The expected sheet names are the template's with a perimetro_2 placed right after
    // perimetro_1.
    const GeradorDocumento g = GeradorPlanilhaSigef(p, 2, o);
    ASSERT_TRUE(g.podeGerar()) << g.impedimentos.value(0).texto.toStdString();
    EXPECT_EQ(g.arquivo, o.pasta + QStringLiteral("PLANILHA_SIGEF_Fazenda Boa Esperança.ods"));
    // The overwrite question quotes the full output path.
    EXPECT_EQ(g.textoSobrepor(),
        QStringLiteral("Este arquivo de planilha SIGEF \"") + g.arquivo
            + QStringLiteral("\" já existe. Deseja sobrepor?"));
    ExecutaPlanilhaSigef(g, p, o);

    // The template goes through the same conversion, so both sides are compared as LibreOffice
    // reads them.
    const PastaLida modelo = LePeloLibreOffice(o.modeloSigef.caminho);
    const PastaLida lida = LePeloLibreOffice(g.arquivo);
    QStringList nomes = modelo.nomes;
    // If the template had no perimetro_1, indexOf would return -1 and the new name would go first.
    nomes.insert(nomes.indexOf(u"perimetro_1") + 1, QStringLiteral("perimetro_2"));
    EXPECT_EQ(lida.nomes, nomes);
    // the identification sheet: the template's cells with the five tokens filled
    const std::pair<const char*, const char*> tokens[] = {
        {"$tiponaturezaservico", "Particular"},
        {"$tipopessoa", "Física"},
        {"$nomeproprietario", "Carlos Alberto Mendes, Helena Mendes e Agro Vale Verde Ltda"},
        {"$cpfproprietario", "123.456.789-00"},
        {"$denominacaoimovel", "Fazenda Boa Esperança"},
    };
    int preenchidas = 0;
    // Only the template's sheets are walked, so perimetro_2 is checked on its own below.
    for (const QString& nome : modelo.nomes) {
        const FolhaLida& antes = modelo.folhas.value(nome);
        const FolhaLida& depois = lida.folhas.value(nome);
        // The set of filled rows must be the same, so no row may be added to or removed from any
        // template sheet.
        ASSERT_EQ(depois.keys(), antes.keys()) << nome.toStdString();
        for (auto l = antes.begin(); l != antes.end(); ++l)
            for (auto c = l->begin(); c != l->end(); ++c) {
                QString esperado = c->texto;
                for (const auto& [token, valor] : tokens)
                    if (esperado == QString::fromUtf8(token)) {
                        esperado = QString::fromUtf8(valor);
                        ++preenchidas;
                    }
                const CelulaLida feita = depois.value(l.key()).value(c.key());
                EXPECT_EQ(feita.texto, esperado) << nome.toStdString() << " " << l.key() << "," << c.key();
                // The value type must stay as the template had it, filled tokens included.
                EXPECT_EQ(feita.tipo, c->tipo) << nome.toStdString() << " " << l.key() << "," << c.key();
            }
    }
    // Five token cells in total across all template sheets, counted by matches rather than per
    // token.
    EXPECT_EQ(preenchidas, 5);
    // the copy holds what the template's perimeter table holds
    const FolhaLida& p1 = lida.folhas.value(QStringLiteral("perimetro_1"));
    const FolhaLida& p2 = lida.folhas.value(QStringLiteral("perimetro_2"));
    ASSERT_FALSE(p1.isEmpty());
    // The copied perimeter sheet must have the same filled rows as perimetro_1, each with the same
    // joined texts.
    ASSERT_EQ(p2.keys(), p1.keys());
    for (auto l = p1.begin(); l != p1.end(); ++l)
        EXPECT_EQ(Linha(p2, l.key()), Linha(p1, l.key())) << l.key();
}
