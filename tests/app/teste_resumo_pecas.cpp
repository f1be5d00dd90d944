// The deliverables summary's rows: their order per area and per deliverable, and their files.
#include "app/core/resumo_pecas.h"
#include "common/grade_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Builds an area with only its type and name set; every other field keeps its default.
tArea Area(const char* tipo, const char* nome)
{
    tArea a;
    a.Tipo = QString::fromUtf8(tipo);
    a.Nome = QString::fromUtf8(nome);
    return a;
}

// Row 0 is left as a header, and each name gets its own row from 1 on, with its 1-based number in
// column 0 and the name in column 1. At least two rows are kept, so an empty list still leaves one
// empty data row; {"M-01", "M/02"} gives three rows.
GradeTexto Marcos(const QStringList& nomes)
{
    GradeTexto g(23);
    g.defineLinhas(std::max<int>(2, int(nomes.size()) + 1));
    for (int i = 0; i < nomes.size(); ++i) {
        g.defineTexto(i + 1, 0, QString::number(i + 1));
        g.defineTexto(i + 1, 1, nomes[i]);
    }
    return g;
}

// One expected summary row; an empty item means the row belongs to the item above it.
struct Esperada {
    const char* item;
    const char* documento;
    const char* arquivo; // below the delivery root; "../" for the project folder; empty on a separator
};

} // namespace

TEST(ResumoPecas, TresAreasNaOrdemDasPecas)
{
    // The base ends with '/'; both folders come back with a trailing slash, the delivery root
    // being IMOVEL_<name> inside the project folder.
    const PastasPecas p = PastasPecasProjeto(QStringLiteral("/p/Projetos_Geo/"), QStringLiteral("Fazenda"));
    EXPECT_EQ(p.imovel, QStringLiteral("/p/Projetos_Geo/Fazenda/IMOVEL_Fazenda/"));
    EXPECT_EQ(p.projeto, QStringLiteral("/p/Projetos_Geo/Fazenda/"));
    // As the table below shows, a row label is the type followed by the name, or just the type
    // when the name is empty. In file names, accented letters become plain ones while the space
    // stays ("Sítio Ávila" gives "Sitio Avila"), and '/' in a marker name becomes '_'. Only the
    // Perímetro Geral area gets the cartographic data spreadsheet, and a separator row ends every
    // group except the drawings.
    const tAreas areas = {Area("Perímetro Geral", ""), Area("Matrícula", "10"), Area("Posse", "Sítio Ávila")};
    const Esperada esperadas[] = {
        {"Proprietários", "Declaração de Limites",
            "1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite/DECLARACAO_DE_RESPEITO_DE_LIMITES.docx"},
        {"", "", ""},
        {"Perímetro Geral", "Memorial", "1-Arquivos_Literais/1.1-Memoriais_Descritivos/MEMORIAL_DESCRITIVO.docx"},
        {"", "Planilha Área", "1-Arquivos_Literais/1.4-Planilha_Calculo_Area/PLANILHA_CALCULO_DE_AREA.docx"},
        {"", "Planilha Dados Cartográficos",
            "1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/PLANILHA_DE_DADOS_CARTOGRAFICOS.xls"},
        {"", "", ""},
        {"Matrícula 10", "Memorial",
            "1-Arquivos_Literais/1.1-Memoriais_Descritivos/MEMORIAL_DESCRITIVO_Matricula_10.docx"},
        {"", "Planilha Área",
            "1-Arquivos_Literais/1.4-Planilha_Calculo_Area/PLANILHA_CALCULO_DE_AREA_Matricula_10.docx"},
        {"", "", ""},
        {"Posse Sítio Ávila", "Memorial",
            "1-Arquivos_Literais/1.1-Memoriais_Descritivos/MEMORIAL_DESCRITIVO_Posse_Sitio Avila.docx"},
        {"", "Planilha Área",
            "1-Arquivos_Literais/1.4-Planilha_Calculo_Area/PLANILHA_CALCULO_DE_AREA_Posse_Sitio Avila.docx"},
        {"", "", ""},
        {"Monografias", "M-01", "1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/MONOGRAFIA_M-01.docx"},
        {"", "M/02", "1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/MONOGRAFIA_M_02.docx"},
        {"", "", ""},
        {"Documentos", "Relatório Técnico", "1-Arquivos_Literais/1.2-Relatorio_Tecnico/RELATORIO_TECNICO.docx"},
        {"", "Requerimento Certificação",
            "1-Arquivos_Literais/1.8-Requerimento_Certificacao_Imovel_Rural/REQUERIMENTO_PARA_CERTIFICACAO.docx"},
        {"", "Arquivo Equivalência GPS", "../RELATORIO_DE_EQUIVALENCIA_PONTOS_GPS.docx"},
        {"", "", ""},
        {"Desenhos", "Desenho DWG R14", "2-Arquivos_Graficos/Fazenda_R14.dwg"},
        {"", "DXF R14 do Perímetro", "2-Arquivos_Graficos/Fazenda_PERIMETRO_R14.dxf"},
    };
    const QList<LinhaResumoPecas> linhas
        = LinhasResumoPecas(p, areas, Marcos({QStringLiteral("M-01"), QStringLiteral("M/02")}));
    // The exact count checks that there are no extra or missing separators.
    ASSERT_EQ(linhas.size(), std::ssize(esperadas));
    for (int i = 0; i < linhas.size(); ++i) {
        const Esperada& e = esperadas[i];
        const QString arquivo = QString::fromUtf8(e.arquivo);
        EXPECT_EQ(linhas[i].item, QString::fromUtf8(e.item)) << i;
        EXPECT_EQ(linhas[i].documento, QString::fromUtf8(e.documento)) << i;
        // A row is a separator exactly when no file is expected, and its file must then be a null
        // QString.
        EXPECT_EQ(linhas[i].separador, arquivo.isEmpty()) << i;
        if (arquivo.isEmpty())
            EXPECT_EQ(linhas[i].arquivo, QString()) << i;
        else if (arquivo.startsWith(QLatin1String("../")))
            EXPECT_EQ(linhas[i].arquivo, p.projeto + arquivo.mid(3)) << i;
        else
            EXPECT_EQ(linhas[i].arquivo, p.imovel + arquivo) << i;
    }
}

TEST(ResumoPecas, SemMarcosUmaLinhaSemArquivo)
{
    // The base has no trailing slash here.
    const PastasPecas p = PastasPecasProjeto(QStringLiteral("/p"), QStringLiteral("F"));
    const QList<LinhaResumoPecas> linhas = LinhasResumoPecas(p, {Area("Perímetro Geral", "")}, Marcos({}));
    // With no markers, the Monografias group is a single row with kSemMonografia as the document
    // and "..." as the file.
    const LinhaResumoPecas esperada {QStringLiteral("Monografias"), kSemMonografia, QStringLiteral("...")};
    // 14 rows: the proprietors row, then separator plus 3 perimeter rows, separator plus 1
    // monograph row, separator plus 3 documents, and separator plus 2 drawings, so row 6 is the
    // monograph row.
    ASSERT_EQ(linhas.size(), 1 + 4 + 2 + 4 + 3);
    EXPECT_EQ(linhas[6], esperada);
}

// Where LibreOffice could not make the .xls, the .xlsx written alone is the row's file.
TEST(ResumoPecas, PlanilhaDeDadosSoEmXlsx)
{
    QTemporaryDir pasta;
    const PastasPecas p = PastasPecasProjeto(pasta.path(), QStringLiteral("F"));
    const QString xls = p.imovel
        + QStringLiteral("1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/PLANILHA_DE_DADOS_CARTOGRAFICOS.xls");
    const auto arquivoDaLinha
        = [&] { return LinhasResumoPecas(p, {Area("Perímetro Geral", "")}, Marcos({}))[4].arquivo; };
    // With neither file present, the row names the .xls.
    EXPECT_EQ(arquivoDaLinha(), xls);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(xls).absolutePath()));
    const auto cria = [](const QString& f) {
        QFile a(f);
        return a.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(cria(xls + u'x'));
    // Once only the .xlsx exists, the row points to it.
    EXPECT_EQ(arquivoDaLinha(), xls + u'x');
    ASSERT_TRUE(cria(xls));
    // When both files exist, the .xls is chosen again.
    EXPECT_EQ(arquivoDaLinha(), xls);
}
