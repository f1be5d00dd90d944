// The main window's RINEX button, the text import into the used-codes table and the points
// summary page, with the CAD program linked in-process; the spreadsheet import on a bare register
// page. The pictures go to the build folder.
#include "app/core/estrutura_pastas.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/frm_imp_txt_tab_existente.h"
#include "app/ui/grupo_opcoes.h"
#include "app/ui/importacao_vertices_utilizados.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pagina_resumo_pontos.h"
#include "app/ui/pergunta.h"
#include "app/ui/servicos_comandos.h"
#include "app/ui/tarvo.h"
#include "cad/desenho_projeto.h"
#include "common/arquivo_texto.h"
#include "projeto/projeto_aberto.h"
#include "registros/importa_vertices_utilizados.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_tabelas.h"
#include "tests/app/tarvo_teste.h"
#include "tests/cad/cad_falso.h"
#include "tests/pasta_base_teste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Builds a spreadsheet line with only the vertex code, method and original name set.
tLinhaPlanilha Linha(const QString& vertice, const QString& metodo, const QString& original = {})
{
    tLinhaPlanilha l;
    l.Vertice = vertice;
    l.Metodo = metodo;
    l.NomeOriginal = original;
    return l;
}

// Parent folders are made first so files can go into the delivery tree before it exists; a failed
// ASSERT here only leaves this helper, not the calling test.
void Grava(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class JanelaRinexTeste : public ::testing::Test
{
protected:
    // Every message box is answered Yes and recorded as "title: text" in caixas, so a test can
    // check that none appeared. The fake CAD connector is moved into the window, and the fixture
    // keeps only a raw pointer to it.
    void SetUp() override
    {
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + QStringLiteral(": ") + texto;
            return IDYES;
        });
        auto conector = std::make_unique<CadFalso>(QStringList {QStringLiteral("AutoCAD.Application")});
        cad = conector.get();
        tarvo.defineConectorCad(std::move(conector));
        tarvo.projeto().AreasProjeto().clear();
    }
    void TearDown() override
    {
        tarvo.projeto().AreasProjeto().clear();
        // Clears the automatic answer installed in SetUp.
        DefineRespostaAutomatica(nullptr);
    }
    void salva(QWidget* w, const char* nome)
    {
        // Pictures go to the test output folder, which is created if it is missing.
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        EXPECT_TRUE(w->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/") + QString::fromLatin1(nome)));
    }

    PastaBaseTemporaria base;
    QTemporaryDir pasta;
    TfTarvo tarvo;
    CadFalso* cad = nullptr;
    // Title and text of each message box shown during the test.
    QStringList caixas;
};

} // namespace

TEST_F(JanelaRinexTeste, ResumoContadoAoMostrarComOsPontosDoDesenho)
{
    // Across both areas there are six distinct codes, and the expected counts are M 2, P 1, O 1
    // and V 1, with a total of 5. So ABC-M-0001, which appears in both areas, counts once, and the
    // X code is left out of every count, including the total.
    tAreas& areas = tarvo.projeto().AreasProjeto();
    areas.resize(2);
    areas[0].Tipo = PerimetroGeral;
    areas[0].Linhas = {Linha("ABC-M-0001", "LG1"), Linha("ABC-M-0002", "LG1"), Linha("ABC-P-0001", "LT1"),
        Linha("ABC-X-0001", "LT1"), Linha("ABC-V-0001", "LV1")};
    areas[1].Linhas = {Linha("ABC-M-0001", "LG1"), Linha("ABC-O-0001", "LT1")};

    const QString desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
    ASSERT_TRUE(CriaDesenhoProjeto(tarvo.ligacaoCad(), desenho));
    tarvo.paginaProjeto().defineNomeDesenho(desenho);
    const DocumentoCad doc = tarvo.AcadParams().Aplicacao->ActiveDocument();
    for (int i = 0; i < 12; ++i) // vertex points or not, all count
        doc.ModelSpace().AddPoint({500000.0 + i, 8000000, 0});

    tarvo.resize(1000, 650);
    tarvo.show();
    tarvo.HabilitaPaginasProjeto(true);
    // Showing the summary page is what triggers the count.
    tarvo.MostraPagina(QStringLiteral("tbPontos"), QStringLiteral("tbCapaPontos"));
    QWidget* folha = tarvo.pagina(QStringLiteral("tbCapaPontos"));
    const auto texto = [&](const char* nome) { return Controle<QLabel>(*folha, QString::fromLatin1(nome))->text(); };
    EXPECT_EQ((QStringList {texto("lbPontos_qt_m"), texto("lbPontos_qt_p"), texto("lbPontos_qt_o"),
                  texto("lbPontos_qt_v"), texto("lbPontos_qt_tot"), texto("lbPontos_qt_tot_cad")}),
        (QStringList {"2", "1", "1", "1", "5", "12"}));
    salva(folha, "resumo_pontos.png");

    // Shown again after a change: counted again.
    tarvo.MostraPagina(QStringLiteral("tbProjeto"));
    areas[1].Linhas.append(Linha("ABC-P-0002", "LT1"));
    tarvo.MostraPagina(QStringLiteral("tbPontos"), QStringLiteral("tbCapaPontos"));
    EXPECT_EQ(texto("lbPontos_qt_p"), "2");
    EXPECT_EQ(texto("lbPontos_qt_tot"), "6");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
}

TEST_F(JanelaRinexTeste, BotaoDaAreaLigaERenomeiaOsArquivosDaPastaDeEntrega)
{
    tarvo.paginaProjeto().definePastaProjetos(pasta.path());
    Controle<QLineEdit>(tarvo, QStringLiteral("edProjeto_NomeProjeto"))->setText(QStringLiteral("Fazenda"));
    // The GNSS folder of the "Fazenda" delivery tree under the projects folder.
    const QString gnss
        = PastaEntrega(pasta.path(), QStringLiteral("Fazenda")) + u'/' + PastasNorma(PastaNorma::ArquivosGnss);
    // A minimal RINEX observation header: each value is padded to 60 columns before its label,
    // naming marker SP01 and then ending the header.
    QByteArray obs = QByteArray("SP01").leftJustified(60, ' ') + "MARKER NAME\n";
    obs += QByteArray().leftJustified(60, ' ') + "END OF HEADER\n";
    Grava(gnss + QStringLiteral("C2/SP01.14o"), obs);
    Grava(gnss + QStringLiteral("C2/SP01.14n"), "nav");
    tarvo.projeto().AreasProjeto() = tAreas(1);
    // Both lines carry SP01 as their original name, one in lower case, and the second already
    // links an older file.
    tarvo.projeto().AreasProjeto()[0].Linhas = {Linha("ABC-M-0001", "LG1", "sp01"), Linha("ABC-M-0002", "LT1", "SP01")};
    tarvo.projeto().AreasProjeto()[0].Linhas[1].ArquivoRinex = QStringLiteral("antigo.14o");
    tarvo.projeto().AreaAtual() = 0;

    // As a project read with its drawing scale does.
    tarvo.HabilitaPaginasProjeto(true);
    tarvo.escala().HabilitaAbasEscala(true);
    Controle<QPushButton>(*tarvo.pagina(QStringLiteral("tbAreaCompleta")), QStringLiteral("Button14"))->click();
    // After the click only the first line holds a file, renamed to its vertex code, and the second
    // line's old link is emptied.
    EXPECT_EQ(tarvo.projeto().AreasProjeto()[0].Linhas[0].ArquivoRinex, QStringLiteral("ABC-M-0001.14o"));
    EXPECT_EQ(tarvo.projeto().AreasProjeto()[0].Linhas[1].ArquivoRinex, QString());
    // Both SP01 files, observation and navigation, were renamed to the first vertex's code.
    EXPECT_EQ(QDir(gnss + QStringLiteral("C2")).entryList(QDir::Files, QDir::Name),
        (QStringList {"ABC-M-0001.14n", "ABC-M-0001.14o"}));
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
}

TEST_F(JanelaRinexTeste, ImportacaoTxtPeloDialogoComMetodoPadraoEConfiguracaoGuardada)
{
    TfrmImpTxtTabExistente dialogo;
    // The window's vertex import uses this dialog, so the import runs with the settings typed
    // below.
    tarvo.importacaoVertices().defineImportacaoTxt(&dialogo);
    const QString txt = pasta.filePath(QStringLiteral("vertices.txt"));
    GravaLinhasArquivo(
        txt, {"nome,n,e,h,metodo", "ABC-M-0001,7400000,350000,800,", "ABC-P-0002,7400010,350010,801,LT1"});
    dialogo.edArquivo->setText(txt);
    dialogo.rgSeparador->defineIndice(1);
    dialogo.cbMetodo->setCurrentIndex(4); // "LG1 = posicionamento relativo estático"
    dialogo.cbmc->setCurrentText(QStringLiteral("45° W"));
    dialogo.edOrigem->setText(QStringLiteral("OBRA 7"));
    // Sets column 1 of the ten import-grid rows; empty entries leave that row without an order
    // number.
    const QStringList ordens {"1", "2", "", "3", "", "4", "", "5", "", ""};
    for (int r = 0; r < ordens.size(); ++r)
        dialogo.sgImp->item(r, 1)->setText(ordens[r]);
    dialogo.resize(640, 420);
    salva(&dialogo, "importa_txt_existentes.png");

    PaginaRegistro& pagina = *Controle<PaginaRegistro>(
        *tarvo.pagina(QStringLiteral("tbTabelaVertices")), QStringLiteral("sgVerticesUtilizados_pagina"));
    // The import writes into the used-vertices page's grid and its table file, and the callback
    // records the result message in caixas.
    dialogo.defineDestino(&pagina.grade(), pagina.registro().caminhoTabela(),
        [this](const ResultadoImportacao& r) { caixas << r.mensagem(); });
    ASSERT_TRUE(dialogo.btnImportar->isEnabled());
    ASSERT_TRUE(dialogo.btnImportarClick());
    EXPECT_EQ(caixas, QStringList {"2 vértices foram adicionados ao cadastro."});
    // Row 1's empty method took the dialog's default LG1, row 2 kept its own LT1, and column 5
    // took the origin text.
    EXPECT_EQ(pagina.grade().texto(1, 4), QStringLiteral("LG1"));
    EXPECT_EQ(pagina.grade().texto(2, 4), QStringLiteral("LT1"));
    EXPECT_EQ(pagina.grade().texto(1, 5), QStringLiteral("OBRA 7"));
    EXPECT_TRUE(QFile::exists(pagina.registro().caminhoTabela()));

    // Closing keeps the choices for the next dialog.
    dialogo.btnSair->click();
    TfrmImpTxtTabExistente outro;
    EXPECT_EQ(outro.cbMetodo->currentIndex(), 4);
    EXPECT_EQ(outro.rgSeparador->indice(), 1);
    EXPECT_EQ(outro.sgImp->item(7, 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(outro.edOrigem->text(), QStringLiteral("OBRA 7"));

    // The spreadsheet button reads the workbook: one that cannot be opened is named and the table
    // stays.
    tarvo.defineEscolhaArquivo(std::make_unique<EscolhaArquivoTeste>([] { return QStringLiteral("/x/obra.xls"); }));
    caixas.clear();
    // A snapshot of the grid, used to prove that a failed read leaves it unchanged.
    const GradeTexto antes = pagina.grade();
    Controle<QAbstractButton>(pagina, QStringLiteral("btnTabJaUtil_ImportarPlanilha"))->click();
    ASSERT_EQ(caixas.size(), 1);
    // Exactly one box, starting with the error prefix and naming the workbook.
    EXPECT_TRUE(caixas[0].startsWith(u"Erro!!!") && caixas[0].contains(u"obra.xls")) << caixas[0].toStdString();
    EXPECT_EQ(pagina.grade(), antes);
}

namespace
{

// The cartographic data template in memory: the markers B1..B9 on row 3, one vertex a row from
// row 5 (code, longitude, rms, latitude, rms, altitude, rms, method).
class PlanilhaCartografica : public FonteCelulas
{
public:
    // Cells are keyed by (column, row). Markers B1..B9 fill columns 2..10 of row 3, and vertex
    // fields start at column 3 from row 5, so the last row is 4 plus the vertex count; one vertex
    // ends at row 5.
    explicit PlanilhaCartografica(const QList<QStringList>& vertices)
    {
        for (int b = 1; b <= 9; ++b)
            m_celulas[{b + 1, 3}] = QStringLiteral("B%1").arg(b);
        for (int i = 0; i < vertices.size(); ++i)
            for (int k = 0; k < vertices[i].size(); ++k)
                m_celulas[{k + 3, 5 + i}] = vertices[i][k];
        m_linhas = 4 + int(vertices.size());
    }
    int UltimaLinha() const override { return m_linhas; }
    int UltimaColuna() const override { return 10; }
    // A cell that was never set reads as an empty string.
    QString Celula(int c, int l) const override { return m_celulas.value({c, l}); }
    // No cell has a numeric value, so every field is read as text.
    std::optional<double> Valor(int, int) const override { return std::nullopt; }

private:
    QHash<QPair<int, int>, QString> m_celulas;
    int m_linhas = 0;
};

} // namespace

// The import lives apart from the main window: a bare register page, the project and the
// services. The count goes to the page's message; refusals to the modal error list.
TEST(ImportacaoVerticesUtilizados, PlanilhaSemJanelaContaOuListaAsRecusas)
{
    const PastaBaseTemporaria base;
    const QStringList vertice {"ABC-M-0001", "-47,30 00,000", "", "-23,30 00,000", "", "", "", "LG1"};
    struct Caso {
        QList<QStringList> vertices;
        QStringList mensagens;
        QStringList erros;
    };
    // A single vertex is added and counted through the page message. The same vertex twice
    // produces no message and one modal error list. In both cases row 1 of the grid ends up
    // holding ABC-M-0001.
    const QList<Caso> casos {
        {{vertice}, {"1 vértices foram adicionados ao cadastro."}, {}},
        {{vertice, vertice}, {}, {"Importação de Planilha de dados cartográficos|modal"}},
    };
    for (const Caso& c : casos) {
        QStringList mensagens;
        QStringList erros;
        DialogosRegistro dialogos;
        dialogos.mensagem = [&mensagens](const QString& texto) { mensagens << texto; };
        std::unique_ptr<PaginaRegistro> pagina(CriaPaginaVerticesUtilizados(dialogos));
        ProjetoAberto projeto;
        ServicosComandos s;
        EscolhaArquivoTeste escolha([] { return QStringLiteral("/dados/obra.xlsx"); });
        // Only the services this import calls are set: the file chooser, the geodesy settings and
        // the error list, which also checks that it never gets an empty list of lines.
        s.escolhaArquivo = [&escolha]() -> EscolhaArquivo& { return escolha; };
        s.geodesia = [] { return ProjetoGeodesico {0, QStringLiteral("45° W")}; };
        s.listaErros = [&erros](const QString& titulo, const QStringList& linhas, bool modal) {
            EXPECT_FALSE(linhas.isEmpty());
            erros << titulo + (modal ? QStringLiteral("|modal") : QString());
        };
        ImportacaoVerticesUtilizados importacao(*pagina, projeto, s);
        // The reader is injected, so the sheet comes from memory whatever path the chooser
        // returns.
        importacao.defineLeitorPlanilha(
            [&c](const QString&) { return std::make_unique<PlanilhaCartografica>(c.vertices); });
        Controle<QAbstractButton>(*pagina, QStringLiteral("btnTabJaUtil_ImportarPlanilha"))->click();
        // The file chooser must be asked exactly once per click.
        EXPECT_EQ(escolha.vezes, 1);
        EXPECT_EQ(mensagens, c.mensagens);
        EXPECT_EQ(erros, c.erros);
        EXPECT_EQ(pagina->grade().texto(1, 1), QStringLiteral("ABC-M-0001"));
    }
}
