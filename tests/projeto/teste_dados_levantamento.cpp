// The survey data: equipment and stations used, the reports' copy, the accuracy differences.
#include "common/arquivo_texto.h"
#include "projeto/acuracia.h"
#include "projeto/dados_levantamento.h"
#include "projeto/modelo_projeto.h"
#include "tests/arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Header and one blank row, with two columns: sequence and equipment name.
GradeTexto GradeEquipamentos()
{
    GradeTexto g(2, 2);
    g.defineCabecalho({"Seq", "Equipamento"});
    return g;
}

// Four columns, the same ones AdicionaEstacao fills: sequence, identifier, code and municipality.
GradeTexto GradeEstacoes()
{
    GradeTexto g(4, 2);
    g.defineCabecalho({"Seq", "Identificação", "Código", "Município"});
    return g;
}

// Station table: SMAR and POAL preferred, CHPI not; column 16 the report.
GradeTexto TabelaEstacoes(const QString& pastaRelatorios = QString())
{
    // 17 columns: a header and three stations. Column 1 holds a display name that the list items
    // below do not use.
    GradeTexto t(17, 4);
    const struct {
        const char* ident;
        const char* codigo;
        const char* municipio;
        const char* uf;
        const char* preferencial;
    } linhas[] = {
        {"CHPI", "91490M001", "Cachoeira Paulista", "SP", "0"},
        {"SMAR", "91493M001", "Santa Maria", "RS", "1"},
        {"POAL", "41609M003", "Porto Alegre", "RS", "1"},
    };
    int r = 1;
    for (const auto& l : linhas) {
        t.defineTexto(r, 0, QString::number(r));
        t.defineTexto(r, 1, QStringLiteral("Estação ") + QString::fromUtf8(l.ident));
        t.defineTexto(r, kColunaIdentEstacao, QString::fromUtf8(l.ident));
        t.defineTexto(r, kColunaCodigoEstacao, QString::fromUtf8(l.codigo));
        t.defineTexto(r, kColunaMunicipioEstacao, QString::fromUtf8(l.municipio));
        t.defineTexto(r, kColunaUfEstacao, QString::fromUtf8(l.uf));
        t.defineTexto(r, kColunaPreferencialEstacao, QString::fromUtf8(l.preferencial));
        // A report path is set only when a folder is given, e.g. "<folder>/SMAR.pdf".
        if (!pastaRelatorios.isEmpty())
            t.defineTexto(r, kColunaRelatorioEstacao, pastaRelatorios + u'/' + QString::fromUtf8(l.ident) + ".pdf");
        ++r;
    }
    return t;
}

// Reads one column of every data row, skipping header row 0.
QStringList Coluna(const GradeTexto& g, int coluna)
{
    QStringList textos;
    for (int r = 1; r < g.linhas(); ++r)
        textos.append(g.texto(r, coluna));
    return textos;
}

} // namespace

TEST(DadosLevantamento, EquipamentoEscolhidoDuasVezesEntraUmaVez)
{
    // Row 2 has an empty name, so only the two named pieces of equipment are offered.
    GradeTexto tabela(8, 4);
    tabela.defineLinha(1, {"1", "GNSS-01"});
    tabela.defineLinha(2, {"2", ""});
    tabela.defineLinha(3, {"3", "ET-02"});
    EXPECT_EQ(ItensEquipamentos(tabela), QStringList({"GNSS-01", "ET-02"}));

    GradeTexto g = GradeEquipamentos();
    // Picking the same equipment again, or an empty name, returns false and adds no row.
    EXPECT_TRUE(AdicionaEquipamento(g, QStringLiteral("GNSS-01")));
    EXPECT_FALSE(AdicionaEquipamento(g, QStringLiteral("GNSS-01")));
    EXPECT_FALSE(AdicionaEquipamento(g, QString()));
    EXPECT_TRUE(AdicionaEquipamento(g, QStringLiteral("ET-02")));
    EXPECT_EQ(Coluna(g, 0), QStringList({"1", "2"}));
    EXPECT_EQ(Coluna(g, 1), QStringList({"GNSS-01", "ET-02"}));

    // Deleting row 1 of two moves the other up and numbers it 1; deleting the last one empties
    // row 1, which the next equipment fills.
    ApagaLinhaLevantamento(g, 1);
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.linha(1), QStringList({"1", "ET-02"}));
    ApagaLinhaLevantamento(g, 1);
    EXPECT_EQ(g.linha(1), QStringList({"", ""}));
    EXPECT_TRUE(AdicionaEquipamento(g, QStringLiteral("GNSS-01")));
    EXPECT_EQ(g.linha(1), QStringList({"1", "GNSS-01"}));
}

TEST(DadosLevantamento, ApagarNumeraDeNovoAsLinhasQueFicam)
{
    GradeTexto g = GradeEquipamentos();
    for (const char* e : {"A", "B", "C", "D"})
        AdicionaEquipamento(g, QString::fromLatin1(e));
    ApagaLinhaLevantamento(g, 2);
    EXPECT_EQ(Coluna(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Coluna(g, 1), QStringList({"A", "C", "D"}));
    ApagaLinhaLevantamento(g, 0); // no selection: nothing
    // Row 9 is past the last row, so nothing is deleted.
    ApagaLinhaLevantamento(g, 9);
    EXPECT_EQ(Coluna(g, 1), QStringList({"A", "C", "D"}));
}

TEST(DadosLevantamento, ListaDeEstacoesOfereceOPppSoSemEstacaoListada)
{
    const QString sep = SeparadorLista();
    ASSERT_EQ(sep, QString(52, u'-'));
    const GradeTexto tabela = TabelaEstacoes();
    GradeTexto usadas = GradeEstacoes();
    const QString smar = QStringLiteral("SMAR - 91493M001 - Santa Maria-RS");
    const QString poal = QStringLiteral("POAL - 41609M003 - Porto Alegre-RS");
    const QString chpi = QStringLiteral("CHPI - 91490M001 - Cachoeira Paulista-SP");
    // With nothing used yet, the list is: separator, PPP item, separator, then the preferred
    // stations in table order (SMAR, POAL), then a separator and the rest. Each item reads "ident
    // - code - municipality-UF".
    EXPECT_EQ(ItensEstacoes(usadas, tabela), QStringList({sep, ItemPpp(), sep, smar, poal, sep, chpi}));

    // Row 1 gets the identifier, code and municipality, without the UF. Once any station is
    // listed, the PPP item and its separator leave the list, while POAL stays in it.
    ASSERT_TRUE(AdicionaEstacao(usadas, tabela, poal));
    EXPECT_EQ(usadas.linha(1), QStringList({"1", "POAL", "41609M003", "Porto Alegre"}));
    EXPECT_EQ(ItensEstacoes(usadas, tabela), QStringList({sep, smar, poal, sep, chpi}));

    // No preferred station: no separator after them.
    GradeTexto semPreferidas = tabela;
    for (int r = 1; r < semPreferidas.linhas(); ++r)
        semPreferidas.defineTexto(r, kColunaPreferencialEstacao, QStringLiteral("0"));
    // With no preferred station, all stations follow the first separator in table order, so CHPI
    // comes first.
    EXPECT_EQ(ItensEstacoes(usadas, semPreferidas), QStringList({sep, chpi, smar, poal}));
}

TEST(DadosLevantamento, EscolhasQueNaoAcrescentamNada)
{
    const GradeTexto tabela = TabelaEstacoes();
    GradeTexto usadas = GradeEstacoes();
    // SMAR is listed first so that the "already listed" and "PPP with a station listed" cases
    // apply.
    AdicionaEstacao(usadas, tabela, QStringLiteral("SMAR - 91493M001 - Santa Maria-RS"));
    const GradeTexto antes = usadas;
    const struct {
        const char* item;
        const char* porque;
    } casos[] = {
        {"----------------------------------------------------", "a separator"},
        {"-", "a separator"},
        {"SMAR - 91493M001 - Santa Maria-RS", "already listed"},
        {"XXXX - 00000M000 - Lugar Nenhum-SP", "not in the table"},
        {"PPP - Posicionamento por Ponto Preciso", "PPP with a station listed"},
        {"", "nothing"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(AdicionaEstacao(usadas, tabela, QString::fromUtf8(c.item))) << c.porque;
        // Each rejected choice must return false and leave the grid equal to its earlier copy.
        EXPECT_EQ(usadas, antes) << c.porque;
    }
    // As these inputs show, the identifier is the text before the first dash. A separator yields
    // empty text.
    EXPECT_EQ(IdentificadorDoItem(QStringLiteral("SMAR - 91493M001 - Santa Maria-RS")), QStringLiteral("SMAR"));
    EXPECT_EQ(IdentificadorDoItem(QStringLiteral("RSSM-91493M001")), QStringLiteral("RSSM"));
    EXPECT_EQ(IdentificadorDoItem(SeparadorLista()), QString());
}

TEST(DadosLevantamento, PppOcupaALinhaUmEMudaOCabecalho)
{
    const GradeTexto tabela = TabelaEstacoes();
    GradeTexto usadas = GradeEstacoes();
    EXPECT_EQ(CabecalhoColuna3Estacoes(usadas), QStringLiteral("Município"));
    ASSERT_TRUE(AdicionaEstacao(usadas, tabela, ItemPpp()));
    // PPP fills both the identifier and the code with "PPP", and puts the method's name in column
    // 3. That column's header reads "Método" while PPP is used.
    EXPECT_EQ(usadas.linha(1), QStringList({"1", "PPP", "PPP", "Posicionamento por Ponto Preciso"}));
    EXPECT_TRUE(UsaPpp(usadas));
    EXPECT_EQ(CabecalhoColuna3Estacoes(usadas), QStringLiteral("Método"));
    ApagaLinhaLevantamento(usadas, 1);
    EXPECT_FALSE(UsaPpp(usadas));
    EXPECT_EQ(CabecalhoColuna3Estacoes(usadas), QStringLiteral("Município"));
    // Deleting the PPP row brings back the "Município" header and the PPP item at the top of the
    // list.
    EXPECT_EQ(ItensEstacoes(usadas, tabela).mid(0, 3), QStringList({SeparadorLista(), ItemPpp(), SeparadorLista()}));
}

TEST(DadosLevantamento, CopiarRelatoriosDuasVezesNaSegundaNaoCopiaNada)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString origem = dir.filePath(QStringLiteral("relatorios"));
    QDir().mkpath(origem);
    GravaArquivoSeguro(origem + QStringLiteral("/SMAR.pdf"), "smar");
    GravaArquivoSeguro(origem + QStringLiteral("/POAL.pdf"), "poal");
    GravaArquivoSeguro(origem + QStringLiteral("/CHPI.pdf"), "chpi"); // not listed
    const GradeTexto tabela = TabelaEstacoes(origem);
    GradeTexto usadas = GradeEstacoes();
    // Three stations are used. VICO is not in the table, so it gets no report.
    usadas.defineLinhas(4);
    usadas.defineLinha(1, {"1", "POAL", "41609M003", "Porto Alegre"});
    usadas.defineLinha(2, {"2", "SMAR", "91493M001", "Santa Maria"});
    usadas.defineLinha(3, {"3", "VICO", "91610M001", "Viçosa"}); // no longer in the table
    const QString destino = dir.filePath(QStringLiteral("IMOVEL_X/1-Arquivos_Literais/1.3-Monografias"));

    // Reports are listed only for used stations that are found in the table, in table order, which
    // puts SMAR before POAL. Each destination is the target folder plus the file name.
    const QList<RelatorioEstacao> relatorios = RelatoriosEstacoes(usadas, tabela, destino);
    ASSERT_EQ(relatorios.size(), 2);
    EXPECT_EQ(relatorios[0].destino, destino + QStringLiteral("/SMAR.pdf")) << "table order";
    // The nested target folder does not exist beforehand, yet both files are copied. CHPI is not
    // used, so it is not copied.
    EXPECT_EQ(CopiaRelatoriosEstacoes(relatorios), 2);
    EXPECT_EQ(BytesArquivo(destino + QStringLiteral("/POAL.pdf")), QByteArray("poal"));
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/CHPI.pdf")));
    EXPECT_EQ(MensagemRelatoriosCopiados(2), QStringLiteral("2 arquivos copiados com sucesso."));

    // A file already there is never overwritten; a missing report is not counted.
    GravaArquivoSeguro(destino + QStringLiteral("/SMAR.pdf"), "editado");
    QFile::remove(origem + QStringLiteral("/POAL.pdf"));
    QFile::remove(destino + QStringLiteral("/POAL.pdf"));
    // SMAR is already at the target and POAL's source is gone, so the count is 0.
    EXPECT_EQ(CopiaRelatoriosEstacoes(relatorios), 0);
    EXPECT_EQ(BytesArquivo(destino + QStringLiteral("/SMAR.pdf")), QByteArray("editado"));
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/POAL.pdf")));
}

TEST(Acuracia, DiferencasEDiscrepanciaPlanimetrica)
{
    const struct {
        const char *certificada, *medida, *diferenca;
    } diferencas[] = {
        {"7450000.000", "7450000.123", "0.123"},
        {"350000.000", "349999.950", "-0.050"},
        {" 812.40 ", "812.4", "0.000"},
        {"0", "1.0005", "1.001"},
    };
    // The difference is measured minus certified, with three decimals and surrounding spaces
    // ignored. For example, 1.0005 − 0 gives "1.001".
    for (const auto& d : diferencas)
        EXPECT_EQ(DiferencaAcuracia(QString::fromLatin1(d.certificada), QString::fromLatin1(d.medida)),
            QString::fromLatin1(d.diferenca))
            << d.certificada << " " << d.medida;
    // An empty value, non-numeric text or a comma decimal gives no result.
    for (const auto& [c, m] : {std::pair {"", "1"}, {"1", ""}, {"abc", "1"}, {"1", "1,5"}})
        EXPECT_EQ(DiferencaAcuracia(QString::fromLatin1(c), QString::fromLatin1(m)), std::nullopt) << c << "|" << m;

    // The discrepancy is √(dN² + dE²): √(0.123² + 0.050²) = √0.017629 ≈ 0.1328, giving "0.133".
    // For the second case, √(3² + 4²) = 5. Any missing value gives nullopt.
    EXPECT_EQ(DiscrepanciaAcuracia(QStringLiteral("7450000.000"), QStringLiteral("7450000.123"),
                  QStringLiteral("350000.000"), QStringLiteral("349999.950")),
        QStringLiteral("0.133"));
    EXPECT_EQ(
        DiscrepanciaAcuracia(QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("20"), QStringLiteral("16")),
        QStringLiteral("5.000"));
    EXPECT_EQ(DiscrepanciaAcuracia(QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("20"), QString()),
        std::nullopt);
}
