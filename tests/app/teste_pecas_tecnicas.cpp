// The pages of "Peças Técnicas" over a delivery folder of their own: colours from the disk, the
// reviewed flag through the popup, opening, the drawing deliverables' questions and messages.
#include "app/ui/formularios_tarvo.h"
#include "app/ui/pagina_pecas_tecnicas.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "cad/perimetro_r14.h"
#include "platform/system/atributo_revisado.h"
#include "tests/cad/desenho_teste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <sys/xattr.h>

namespace
{

// Only the vertex name and the calculated East/North coordinates are filled in; the other fields
// keep their defaults.
tLinhaPlanilha Linha(const char* vertice, const char* este, const char* norte)
{
    tLinhaPlanilha l;
    l.Vertice = QString::fromLatin1(vertice);
    l.EsteCalculo = QString::fromLatin1(este);
    l.NorteCalculo = QString::fromLatin1(norte);
    return l;
}

// One dialog as the code under test asked for it, kept in the order the dialogs appeared.
struct Caixa {
    TipoCaixa tipo;
    QString titulo, texto;
};

class PecasTecnicasTeste : public ::testing::Test
{
protected:
    // Each service is replaced by a lambda, so openings are only recorded. The prefixes "editor ",
    // "sistema " and "cad " show which service was chosen.
    PecasTecnicasTeste()
    {
        folha.setLayout(new QVBoxLayout);
        folhaDesenhos.setLayout(new QVBoxLayout);
        pastas = PastasPecasProjeto(dir.path(), QStringLiteral("Fazenda"));
        tArea pg;
        pg.Tipo = QStringLiteral("Perímetro Geral");
        pg.Linhas = {
            Linha("M-01", "500000", "7000000"), Linha("M-02", "500100", "7000000"), Linha("M-03", "500100", "7000080")};
        tArea matricula;
        matricula.Tipo = QStringLiteral("Matrícula");
        matricula.Nome = QStringLiteral("10");
        areas = {pg, matricula};
        s->pastas = [this] { return pastas; };
        s->areas = [this] { return areas; };
        s->abreDocumento = [this](const QString& a) { abertos << QStringLiteral("editor ") + a; };
        s->abreSistema = [this](const QUrl& u) { abertos << QStringLiteral("sistema ") + u.toLocalFile(); };
        s->abreDesenho = [this](const QString& a) { abertos << QStringLiteral("cad ") + a; };
        // Counts every request for the CAD link. It gives no link until a test creates `desenho`,
        // so a count of zero proves the CAD was never asked.
        s->cad = [this]() -> std::optional<LigacaoCad> {
            ++chamadasCad;
            if (!desenho)
                return std::nullopt;
            return desenho->ligacao();
        };
        // Every dialog is recorded and answered with `resposta` instead of being shown. The
        // destructor removes the hook so it does not outlive this fixture.
        DefineRespostaAutomatica([this](TipoCaixa t, const QString& titulo, const QString& texto) {
            caixas.append({t, titulo, texto});
            return resposta;
        });
        // The pages are built only after all services and the dialog hook are in place.
        resumo = new PaginaResumoPecas(s, &folha);
        desenhos = new PaginaPecasDesenhos(s, &folhaDesenhos);
    }
    ~PecasTecnicasTeste() override { DefineRespostaAutomatica(nullptr); }

    // Creates the parent folders first, and returns the path so the expected file names can be
    // used directly.
    QString cria(const QString& arquivo, const QByteArray& conteudo = "doc")
    {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return arquivo;
    }
    int linhaDo(const QString& arquivo) const
    {
        // Searches from row 1, matching the path in the file column exactly, and returns -1 when
        // no row has that file.
        for (int l = 1; l < resumo->grade().linhas(); ++l)
            if (resumo->grade().texto(l, ColArquivo) == arquivo)
                return l;
        return -1;
    }
    std::optional<std::uint32_t> cor(int linha, int coluna) const { return resumo->grade().corCelula(linha, coluna); }
    // A right click on a cell of the grid.
    void cliqueDireito(int linha, int coluna)
    {
        QTableView* v = resumo->sgResumoPecas();
        // Grid row `linha` is view row `linha - 1`, because the grid's row 0 is not a row of the
        // view.
        const QRect r = v->visualRect(v->model()->index(linha - 1, coluna));
        QTest::mouseClick(v->viewport(), Qt::RightButton, {}, r.center());
    }

    QTemporaryDir dir;
    QWidget folha, folhaDesenhos;
    PastasPecas pastas;
    tAreas areas;
    std::shared_ptr<ServicosPecas> s = std::make_shared<ServicosPecas>();
    std::optional<DesenhoTeste> desenho;
    QStringList abertos;
    QList<Caixa> caixas;
    // Dialogs are answered "yes" unless a test changes this.
    int resposta = IDYES;
    int chamadasCad = 0;
    PaginaResumoPecas* resumo;
    PaginaPecasDesenhos* desenhos;
};

} // namespace

TEST_F(PecasTecnicasTeste, GeradoERevisadoPelasCoresEMarcarRevisado)
{
    const QString memorial = cria(ArquivoMemorial(pastas, {}));
    // The memorial is explicitly marked as not reviewed, so it starts red in the "Revisado"
    // column.
    ASSERT_TRUE(MarcaNaoRevisado(memorial));
    const QString planilha = cria(ArquivoPlanilhaArea(pastas, {})); // never marked: reviewed
    resumo->MontaResumoPecas();
    const int lm = linhaDo(memorial);
    ASSERT_GT(lm, 0);
    EXPECT_EQ(resumo->grade().texto(lm, ColItem), QStringLiteral("Perímetro Geral"));
    EXPECT_EQ(cor(lm, ColGerado), kCorSim);
    EXPECT_EQ(cor(lm, ColRevisado), kCorNao);
    EXPECT_EQ(cor(linhaDo(planilha), ColRevisado), kCorSim);
    ASSERT_NE(resumo->botaoAbrir(lm), nullptr);
    // Each open button is named "bt" followed by its grid row.
    EXPECT_EQ(resumo->botaoAbrir(lm)->objectName(), QStringLiteral("bt%1").arg(lm));
    // a missing file: red, red, no button; separators white
    const int lr = linhaDo(ArquivoRelatorioTecnico(pastas));
    EXPECT_EQ(cor(lr, ColGerado), kCorNao);
    EXPECT_EQ(cor(lr, ColRevisado), kCorNao);
    EXPECT_EQ(resumo->botaoAbrir(lr), nullptr);
    // Row 2 is a separator, with no document and white in both status columns.
    EXPECT_TRUE(resumo->grade().texto(2, ColDocumento).isEmpty());
    EXPECT_EQ(cor(2, ColGerado), kCorSeparador);
    EXPECT_EQ(cor(2, ColRevisado), kCorSeparador);

    folha.resize(1200, 700);
    folha.show();
    // The page must be visible, because the click is sent to the view's cell rectangle.
    cliqueDireito(lm, ColRevisado);
    ASSERT_TRUE(resumo->popResumo()->isVisible());
    resumo->popResumo()->actions().at(0)->trigger(); // "Marcar Documento como Revisado"
    resumo->popResumo()->hide();
    EXPECT_EQ(cor(lm, ColRevisado), kCorSim);
    char valor[16] = {};
    // The reviewed flag is stored as the extended attribute "user.keldara.attrib" with value
    // "128". When that attribute cannot be read, the flag must instead be in the side file beside
    // the document, as a line of name, tab and value.
    if (::getxattr(QFile::encodeName(memorial).constData(), "user.keldara.attrib", valor, sizeof valor) > 0) {
        EXPECT_STREQ(valor, "128");
    } else {
        QFile lateral(QFileInfo(memorial).absoluteDir().filePath(kArquivoAtributosLateral));
        ASSERT_TRUE(lateral.open(QIODevice::ReadOnly));
        EXPECT_TRUE(lateral.readAll().contains("MEMORIAL_DESCRITIVO.docx\t128\n"));
    }
    // Marking rebuilds the grid and its buttons, and the new buttons keep the row-based names.
    EXPECT_EQ(resumo->botaoAbrir(lm)->objectName(), QStringLiteral("bt%1").arg(lm)); // buttons made again

    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_pecas_tecnicas.png")));
}

TEST_F(PecasTecnicasTeste, PopupSoNaColunaRevisado)
{
    const QString memorial = cria(ArquivoMemorial(pastas, {}));
    resumo->MontaResumoPecas();
    folha.resize(1200, 700);
    folha.show();
    const int lm = linhaDo(memorial);
    const struct {
        int coluna;
        bool popup;
    } casos[] = {{ColItem, false}, {ColDocumento, false}, {ColGerado, false}, {ColRevisado, true}, {ColArquivo, false}};
    for (const auto& c : casos) {
        cliqueDireito(lm, c.coluna);
        EXPECT_EQ(resumo->popResumo()->isVisible(), c.popup) << c.coluna;
        // The click moves the current cell in every column, even where no popup opens.
        EXPECT_EQ(resumo->sgResumoPecas()->currentIndex().column(), c.coluna);
        EXPECT_EQ(resumo->sgResumoPecas()->currentIndex().row(), lm - 1);
        resumo->popResumo()->hide();
    }
    // The last click left the current cell on this row. The memorial was never marked, so it
    // counted as reviewed until this call.
    resumo->MarcaSelecionado(false);
    EXPECT_FALSE(DocumentoRevisado(memorial));
}

TEST_F(PecasTecnicasTeste, AbrirPelaExtensao)
{
    const QString memorial = cria(ArquivoMemorial(pastas, {}));
    const QString cartograficos = cria(ArquivoDadosCartograficos(pastas));
    const QString perimetro = cria(ArquivoPerimetroR14(pastas));
    resumo->MontaResumoPecas();
    for (const QString& a : {memorial, cartograficos, perimetro})
        resumo->botaoAbrir(linhaDo(a))->click();
    // A row whose file does not exist opens nothing and adds no entry.
    resumo->AbrePeca(linhaDo(ArquivoRequerimento(pastas))); // missing: nothing
    EXPECT_EQ(abertos,
        (QStringList {QStringLiteral("editor ") + memorial, QStringLiteral("sistema ") + cartograficos,
            QStringLiteral("cad ") + perimetro}));
}

TEST_F(PecasTecnicasTeste, NaoSobreporDeixaOArquivoIntacto)
{
    const QString destino = cria(ArquivoPerimetroR14(pastas), "desenho antigo");
    resposta = IDNO;
    desenhos->SalvaPerimetroR14();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Arquivo já Existe"));
    EXPECT_EQ(caixas[0].texto,
        QStringLiteral("Este arquivo de desenho \"") + destino + QStringLiteral("\" já existe. Deseja sobrepor?"));
    // Declining happens before the CAD is asked, so the old drawing is never touched.
    EXPECT_EQ(chamadasCad, 0);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "desenho antigo");
}

TEST_F(PecasTecnicasTeste, PerimetroSobrepostoFicaNaoRevisado)
{
    const QString destino = cria(ArquivoPerimetroR14(pastas), "desenho antigo");
    MarcaRevisado(destino, true);
    desenho.emplace();
    desenhos->SalvaPerimetroR14();
    // Two dialogs appear here: the overwrite question, then the success message.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[1].titulo, QStringLiteral("Arquivo PERIMETRO R14"));
    EXPECT_EQ(caixas[1].texto,
        QStringLiteral("O arquivo de desenho \"") + destino + QStringLiteral("\" foi criado com sucesso!"));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("PERIMETRO"));
    // Writing the drawing again clears the reviewed flag that was set just before.
    EXPECT_FALSE(DocumentoRevisado(destino));
}

// The perimeter's drawing gets what the drawing deliverable gets: no survey-point layer, a purged
// drawing, and the site-plan picture copied beside it under its own name (replacing an older one).
TEST_F(PecasTecnicasTeste, PerimetroLevaAPlantaDeSituacaoAoLado)
{
    const QString planta = dir.filePath(QStringLiteral("Planta_Situacao.png"));
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    ASSERT_TRUE(imagem.save(planta));
    // The stale copy already holds other bytes, so its new size proves it was replaced.
    const QString copia = cria(pastas.imovel + QStringLiteral("2-Arquivos_Graficos/Planta_Situacao.png"), "velha");
    s->plantaSituacao = [planta] { return planta; };
    desenho.emplace();
    desenhos->SalvaPerimetroR14();
    // Only the success message appears, because there was no drawing to overwrite.
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Arquivo PERIMETRO R14"));
    EXPECT_EQ(QImage(copia).size(), QSize(40, 30));
    const QString destino = ArquivoPerimetroR14(pastas);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dxf = f.readAll();
    EXPECT_TRUE(dxf.contains("PERIMETRO"));
    for (const QString& layer : kLayersPontoEntrega)
        EXPECT_FALSE(dxf.contains("\n" + layer.toLatin1() + "\r\n")) << layer.toStdString();
}

TEST_F(PecasTecnicasTeste, DwgUmaMensagemENenhumArquivo)
{
    desenho.emplace();
    // The DWG button stops at its message, before asking for the CAD or creating even the graphics
    // folder.
    desenhos->findChild<QPushButton*>(QStringLiteral("btnPecas_DesenhoR14"))->click();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].texto, kMensagemDwg);
    EXPECT_EQ(chamadasCad, 0);
    EXPECT_FALSE(QFileInfo::exists(ArquivoDesenhoR14(pastas)));
    EXPECT_FALSE(QFileInfo::exists(pastas.imovel + QStringLiteral("2-Arquivos_Graficos")));
    EXPECT_EQ(desenhos->findChild<QPushButton*>(QStringLiteral("btnPecas_PerimetroR14"))->text(),
        QStringLiteral("Salvar perímetro em DXF R14 no Diretório \"Arquivos_Gráficos\""));
}

TEST_F(PecasTecnicasTeste, DocumentosHabilitadosQuandoExistem)
{
    QWidget folhaDocumentos;
    folhaDocumentos.setLayout(new QVBoxLayout);
    auto* documentos = new PaginaPecasDocumentos(s, &folhaDocumentos);
    const QString relatorio = cria(ArquivoRelatorioTecnico(pastas));
    folhaDocumentos.show();
    auto* botaoRelatorio = documentos->findChild<QPushButton*>(QStringLiteral("btnPecasTec_AbrirRelTec"));
    auto* botaoRequerimento = documentos->findChild<QPushButton*>(QStringLiteral("btnPecasTec_AbrirReqCert"));
    // Each open button is enabled only when its document already exists at the time the page is
    // shown.
    EXPECT_TRUE(botaoRelatorio->isEnabled());
    EXPECT_FALSE(botaoRequerimento->isEnabled());
    EXPECT_FALSE(documentos->findChild<QPushButton*>(QStringLiteral("btnPecasTec_AbrirEquivalencia"))->isEnabled());
    botaoRelatorio->click();
    EXPECT_EQ(abertos, QStringList {QStringLiteral("editor ") + relatorio});
}

// The main window builds the summary when its tree node is chosen, from the project read.
TEST(JanelaPecasTecnicas, NoDaArvoreMontaOResumo)
{
    QTemporaryDir base;
    // Points the program at an empty temporary base; every dialog is answered "yes".
    qputenv("KELDARA_DIR", base.path().toUtf8());
    DefineRespostaAutomatica([](TipoCaixa, const QString&, const QString&) { return IDYES; });
    {
        FormulariosTarvo formularios;
        TfTarvo& t = formularios.tarvo();
        const QString arquivo = QStringLiteral(KELDARA_FIXTURES "/projeto/projeto_fazenda_boa_vista.prg");
        ASSERT_TRUE(t.LeProjeto(arquivo));
        t.resize(1400, 800);
        t.show();
        t.SelecionaNoArvore(QStringLiteral("Peças Técnicas"));
        EXPECT_EQ(t.paginaAtiva(), QStringLiteral("tbPecasTecnicas"));
        const GradeTexto& g = t.paginaResumoPecas().grade();
        // Row 1 and row 3 come from the project file read above; the last row is the DXF perimeter
        // deliverable.
        EXPECT_EQ(g.texto(1, ColItem), QStringLiteral("Proprietários"));
        EXPECT_TRUE(g.texto(1, ColArquivo).endsWith(QStringLiteral("DECLARACAO_DE_RESPEITO_DE_LIMITES.docx")));
        EXPECT_EQ(g.texto(3, ColItem), QStringLiteral("Perímetro Geral"));
        EXPECT_EQ(g.texto(g.linhas() - 1, ColDocumento), QStringLiteral("DXF R14 do Perímetro"));
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        EXPECT_TRUE(t.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/janela_pecas_tecnicas.png")));
    }
    DefineRespostaAutomatica(nullptr);
    qunsetenv("KELDARA_DIR");
}
