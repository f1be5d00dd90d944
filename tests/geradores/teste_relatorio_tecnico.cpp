#include "documents/geradores/monografia.h"
#include "documents/geradores/relatorio_tecnico.h"

#include "tests/geradores/projeto_teste.h"

#include "app/projeto/campos_projeto.h"
#include "app/projeto/mescla_projeto.h"
#include "platform/richtext/controle_texto.h"
#include "platform/system/atributo_revisado.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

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
    ModeloProjeto projeto = ProjetoFazenda();
    GradeTexto estacoes {17, 2};
    GradeTexto equipamentos {8, 2};

    explicit CasoRelatorio(const QString& pasta)
    {
        projeto.Areas[0].Area = QStringLiteral("123456.7891");
        projeto.Areas[0].Perimetro = QStringLiteral("1500.456");
        GradeTexto& donos = GradeProprietariosDoModelo(projeto);
        donos.defineLinhas(2);
        Linha(donos, 1,
            {{2, QStringLiteral("Carlos Alberto Mendes")}, {11, QStringLiteral("1")},
                {17, QStringLiteral("Helena Mendes")}});
        GradeTexto& marcos = GradeMarcosApoioDoModelo(projeto);
        Linha(marcos, 1,
            {{1, QStringLiteral("M-01")}, {2, QStringLiteral("8123456.789")}, {3, QStringLiteral("456789.012")},
                {4, QStringLiteral("812.345")}, {5, QStringLiteral("-45")}, {6, QStringLiteral("16°21'10\" S")},
                {7, QStringLiteral("46°54'22\" W")}});
        Linha(marcos, 2, {{1, QStringLiteral("M-02")}, {2, QStringLiteral("8123000")}, {3, QStringLiteral("456000")}});
        GradeTexto& usadas = projeto.grade(kSecaoEstacoes);
        Linha(usadas, 1, {{1, QStringLiteral("BRAZ")}});
        Linha(usadas, 2, {{1, QStringLiteral("XXXX")}}); // not in the shared table
        Linha(projeto.grade(kSecaoEquipamentos), 1, {{1, QStringLiteral("GS15-1")}});
        Linha(projeto.grade(kSecaoEquipamentos), 2, {{1, QStringLiteral("sumido")}});
        Linha(estacoes, 1,
            {{2, QStringLiteral("BRAZ")}, {3, QStringLiteral("91200")}, {4, QStringLiteral("Brasília")},
                {5, QStringLiteral("DF")}, {6, QStringLiteral("-15°56'50,9\"")}, {7, QStringLiteral("-47°52'40,3\"")},
                {8, QStringLiteral("1106,02")}, {16, pasta + QStringLiteral("/Rel/BRAZ.pdf")}});
        Linha(equipamentos, 1,
            {{1, QStringLiteral("GS15-1")}, {2, QStringLiteral("Leica")}, {3, QStringLiteral("GS15")},
                {4, QStringLiteral("1234")}, {5, QStringLiteral("GPS")}, {6, QStringLiteral("Leica Geo Office")},
                {7, QStringLiteral("3 mm + 0,5 ppm")}});
    }
    TabelasRelatorio tabelas() const { return {estacoes, equipamentos}; }
};

QString Gera(const GeradorDocumento& g)
{
    ControleTexto tx, tx2;
    ExecutaGerador(g, tx, tx2);
    ControleTexto lido;
    lido.load(g.arquivo, FormatoDocumento::Docx, false);
    return lido.text();
}

void PaginaAnexo(const QString& arquivo)
{
    QImage i(600, 800, QImage::Format_RGB32);
    i.fill(Qt::white);
    ASSERT_TRUE(i.save(arquivo));
}

} // namespace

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
    QDir().mkpath(pasta.filePath(QStringLiteral("Rel")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0002.jpg")));
    EXPECT_EQ(AnexosEstacao(pasta.filePath(QStringLiteral("Rel/BRAZ.pdf"))).size(), 2);
    // Only the first mark has its monograph.
    ControleTexto tx, tx2;
    ExecutaGerador(GeraMonografia(caso.projeto, MarcoDaGrade(GradeMarcosApoioDoModelo(caso.projeto), 1), o), tx, tx2);

    const GeradorDocumento g = GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o);
    ASSERT_TRUE(g.podeGerar());
    EXPECT_EQ(g.arquivo, o.pastas.relatorioTecnico + QStringLiteral("RELATORIO_TECNICO.docx"));
    const QString texto = Gera(g);
    EXPECT_FALSE(texto.contains(QStringLiteral("{$"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("[$")));
    EXPECT_FALSE(DocumentoRevisado(g.arquivo));
    // The married owner: two copies, the heading on the first only, in the plural.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("RELATÓRIO TÉCNICO\nPROPRIETÁRIOS\nCarlos Alberto Mendes\n \nHelena "
                                                "Mendes\n")))
        << texto.left(120).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Área: 12,34568 ha – Perímetro: 1.500,46 m – Área: 123.456,79 m²")));
    // One station row (the unknown one skipped), the RBMC spans.
    EXPECT_TRUE(
        texto.contains(QStringLiteral("BRAZ\t91200\tBrasília/DF")) || texto.contains(QStringLiteral("Brasília/DF")));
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

TEST(RelatorioTecnico, PppSemEstacoesNemAnexos)
{
    QTemporaryDir pasta;
    OpcoesDocumentos o = OpcoesRelatorio(pasta.path());
    o.inserirAnexo = true;
    CasoRelatorio caso(pasta.path());
    QDir().mkpath(pasta.filePath(QStringLiteral("Rel")));
    PaginaAnexo(pasta.filePath(QStringLiteral("Rel/BRAZ_0001.jpg")));
    GradeTexto& usadas = caso.projeto.grade(kSecaoEstacoes);
    usadas.defineLinhas(2);
    Linha(usadas, 1, {{1, QStringLiteral("PPP")}});
    // One owner, unmarried; no accuracy, no equipment.
    GradeProprietariosDoModelo(caso.projeto).defineTexto(1, 11, QStringLiteral("0"));
    caso.projeto.grade(kSecaoEquipamentos).defineLinhas(2);
    caso.projeto.grade(kSecaoEquipamentos).defineTexto(1, 1, QString());
    const QString texto = Gera(GeraRelatorioTecnico(caso.projeto, caso.tabelas(), o));
    EXPECT_FALSE(texto.contains(QStringLiteral("{$"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("[$")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("RELATÓRIO TÉCNICO\nPROPRIETÁRIO\nCarlos Alberto Mendes\n")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Helena")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ponto Preciso (PPP) do IBGE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Os relatórios do PPP seguem anexos")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Rede Brasileira")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Brasília/DF")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Anexos:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Equipamentos utilizados")));
    EXPECT_EQ(texto.count(QChar::ObjectReplacementCharacter), 0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Monografias de vértices de apoio: 0.")));
}
