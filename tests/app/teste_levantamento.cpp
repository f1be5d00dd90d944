// The pages "Levantamento" and "Comparacao" in the main window: the lists that take the place of
// their buttons, the PPP rule, the reports' copy, the accuracy fields, and the project file.
#include "app/ui/formularios_tarvo.h"
#include "app/ui/pagina_comparacao.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "platform/grade/ui/visao_grade.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/projeto_aberto.h"
#include "registros/ui/pagina_registro.h"
#include "tests/app/cad_teste.h"
#include "tests/app/tarvo_teste.h"
#include "tests/arquivos_teste.h"
#include "tests/pasta_base_teste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Used as the project name and in arquivo(), so the file read back is "<tmp>/Fazenda Serra/Fazenda
// Serra.prg".
const QString kNomeLevantamento = QStringLiteral("Fazenda Serra");

class LevantamentoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_projetos.isValid());
        // Every box is recorded with its type and answered IDYES, so questions such as the save
        // prompt in Novo1Click go ahead.
        DefineRespostaAutomatica([this](TipoCaixa tipo, const QString& titulo, const QString& texto) {
            caixas.push_back({tipo, titulo, texto});
            return static_cast<int>(IDYES);
        });
        m_formularios = std::make_unique<FormulariosTarvo>();
        TfTarvo& t = tarvo();
        t.resize(1280, 800);
        t.show();
        caixas.clear(); // no CAD answers here

        // Three lines with rows 1 and 2 filled. The equipment list in the tests then holds exactly
        // "GNSS-01" and "GNSS-02".
        GradeTexto& equipamentos = Controle<PaginaRegistro>(t, "sgEquipamentos_pagina")->grade();
        equipamentos.defineLinhas(3);
        equipamentos.defineLinha(1, {"1", "GNSS-01", "Marca", "R8"});
        equipamentos.defineLinha(2, {"2", "GNSS-02", "Marca", "R10"});
        GradeTexto& estacoes = t.paginaEstacoesRbmc().grade();
        estacoes.defineLinhas(3);
        const QString relatorios = pasta() + QStringLiteral("/relatorios/");
        // The station reports are real files under "relatorios/", so the copy test can check the
        // copied bytes.
        QDir().mkpath(relatorios);
        for (const char* ident : {"SMAR", "POAL"})
            GravaBytesArquivo(relatorios + QString::fromLatin1(ident) + QStringLiteral(".pdf"), "relatório");
        // Seventeen columns per station, only some filled. Index 16 holds the report path, and the
        // list item joins the ident, code, city and state, as in "SMAR - 91493M001 - Santa
        // Maria-RS".
        QStringList smar(17), poal(17);
        smar[0] = "1", smar[1] = "Santa Maria", smar[2] = "SMAR", smar[3] = "91493M001", smar[4] = "Santa Maria";
        smar[5] = "RS", smar[15] = "1", smar[16] = relatorios + "SMAR.pdf";
        poal[0] = "2", poal[1] = "Porto Alegre", poal[2] = "POAL", poal[3] = "41609M003", poal[4] = "Porto Alegre";
        poal[5] = "RS", poal[15] = "0", poal[16] = relatorios + "POAL.pdf";
        estacoes.defineLinha(1, smar);
        estacoes.defineLinha(2, poal);

        // A project with its name, folder, meridian and credential code: its pages are enabled.
        ModeloProjeto m;
        m.defineValor(kMarcaNomeProjeto, kNomeLevantamento);
        m.defineValor(kMarcaPastaProjetos, pasta());
        m.defineValor(kMarcaMeridianoCentral, QStringLiteral("51° W"));
        m.defineValor(kMarcaCodigoCredenciado, QStringLiteral("XYZ"));
        // The project is written and then read through the window. A failed read is a fatal SetUp
        // failure, so the test body is skipped.
        GravaProjeto(m, arquivo());
        ASSERT_TRUE(t.LeProjeto(arquivo()));
        caixas.clear();
    }
    void TearDown() override
    {
        // The forms go first, then the automatic answer; the temporary folders are destroyed
        // afterwards with the fixture's members.
        m_formularios.reset();
        DefineRespostaAutomatica(nullptr);
    }
    TfTarvo& tarvo() const { return m_formularios->tarvo(); }
    QString pasta() const { return m_projetos.path(); }
    QString arquivo() const
    {
        return pasta() + u'/' + kNomeLevantamento + u'/' + kNomeLevantamento + QStringLiteral(".prg");
    }
    template<class W = QWidget> W* controle(const char* nome)
    {
        return Controle<W>(tarvo(), QString::fromLatin1(nome));
    }
    // Chooses the item of a drop-down list as a click on it does.
    void escolhe(const char* lista, const QString& item)
    {
        auto* c = controle<QComboBox>(lista);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Item texts in list order, separators included, so the tests compare the exact layout of the
    // list.
    QStringList itens(const char* lista)
    {
        QStringList r;
        auto* c = controle<QComboBox>(lista);
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Reads the header from the view's model. Column 3 reads "Método" while a PPP row is present
    // and "Município" otherwise.
    QString cabecalho(const char* grade, int coluna)
    {
        return controle<VisaoGrade>(grade)->model()->headerData(coluna, Qt::Horizontal).toString();
    }
    // Saves, starts a new project, checks that the name was cleared, then reads the same file
    // again. The cleared boxes leave only what follows the read.
    void salvaEAbreDeNovo()
    {
        tarvo().SalvarProjeto1Click();
        tarvo().Novo1Click(); // "Sim" saves once more
        ASSERT_TRUE(tarvo().NomeProjeto().isEmpty());
        ASSERT_TRUE(tarvo().LeProjeto(arquivo()));
        caixas.clear();
    }
    void salvaImagem(const char* pai, const char* pagina, const char* arquivo)
    {
        tarvo().MostraPagina(QString::fromLatin1(pai), QString::fromLatin1(pagina));
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        EXPECT_TRUE(tarvo().grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/") + QString::fromLatin1(arquivo)));
    }

    // The box type is kept, so the copy test can tell the informational message from a question.
    struct Caixa {
        TipoCaixa tipo;
        QString titulo;
        QString texto;
    };
    std::vector<Caixa> caixas;

private:
    PastaBaseTemporaria m_base;
    PastaSoquetesTemporaria m_soquetes;
    QTemporaryDir m_projetos;
    std::unique_ptr<FormulariosTarvo> m_formularios;
};

} // namespace

TEST_F(LevantamentoTeste, EquipamentoEscolhidoDuasVezesEntraUmaVez)
{
    tarvo().MostraPagina(QStringLiteral("tbDados"), QStringLiteral("tbLevantamento"));
    auto* adicionar = controle<QPushButton>("btnDados_Lev_Adic_Equip");
    auto* lista = controle<QComboBox>("cbEquip");
    // Both rounds pick the same equipment, and each round must swap the button and the list back.
    for (int vez = 0; vez < 2; ++vez) {
        adicionar->click();
        EXPECT_TRUE(lista->isVisible());
        EXPECT_FALSE(adicionar->isVisible());
        EXPECT_EQ(itens("cbEquip"), QStringList({"GNSS-01", "GNSS-02"}));
        escolhe("cbEquip", QStringLiteral("GNSS-02"));
        EXPECT_FALSE(lista->isVisible());
        EXPECT_TRUE(adicionar->isVisible());
        EXPECT_TRUE(controle<QPushButton>("btnDados_Lev_Apag_Equip")->isVisible());
    }
    // linhas() counts row 0 as well, so 2 means one equipment; the view shows that as one row.
    const GradeTexto& g = tarvo().projeto().grade(kSecaoEquipamentos);
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.linha(1), QStringList({"1", "GNSS-02"}));
    EXPECT_EQ(controle<VisaoGrade>("sgDados_Lev_Equiptos")->model()->rowCount(), 1);
}

TEST_F(LevantamentoTeste, PppEntreSeparadoresMudaOCabecalhoEDesabilitaAdicionar)
{
    tarvo().MostraPagina(QStringLiteral("tbDados"), QStringLiteral("tbLevantamento"));
    auto* adicionar = controle<QPushButton>("btnDados_Lev_Adic_rbmc");
    auto* copiar = controle<QPushButton>("btnDados_Levant_CopiarRelat");
    // Separators are 52 hyphens, and the list must match them exactly.
    const QString sep(52, u'-');
    const QString smar = QStringLiteral("SMAR - 91493M001 - Santa Maria-RS");
    const QString poal = QStringLiteral("POAL - 41609M003 - Porto Alegre-RS");
    adicionar->click();
    EXPECT_EQ(itens("cbrbmc"),
        QStringList({sep, QStringLiteral("PPP - Posicionamento por Ponto Preciso"), sep, smar, sep, poal}));
    salvaImagem("tbDados", "tbLevantamento", "pagina_levantamento_lista.png");

    // A separator adds nothing and gives the buttons back.
    escolhe("cbrbmc", sep);
    // Picking a separator writes nothing to row 1 and hides the list again.
    EXPECT_EQ(tarvo().projeto().grade(kSecaoEstacoes).texto(1, 1), QString());
    EXPECT_TRUE(adicionar->isVisible());
    EXPECT_FALSE(controle<QComboBox>("cbrbmc")->isVisible());

    adicionar->click();
    escolhe("cbrbmc", QStringLiteral("PPP - Posicionamento por Ponto Preciso"));
    // The PPP row carries "PPP" in both the ident and code columns and the method name in the
    // column whose header becomes "Método".
    EXPECT_EQ(tarvo().projeto().grade(kSecaoEstacoes).linha(1),
        QStringList({"1", "PPP", "PPP", "Posicionamento por Ponto Preciso"}));
    EXPECT_EQ(cabecalho("sgDados_Lev_RBMC", 3), QStringLiteral("Método"));
    EXPECT_FALSE(adicionar->isEnabled());
    EXPECT_FALSE(copiar->isEnabled());

    // Saved and read again: still the PPP row, and enabling the pages (after a project without
    // its name, say) does not enable the buttons.
    salvaEAbreDeNovo();
    // Disabling and re-enabling the pages must not re-enable the add and copy buttons while the
    // PPP row is present.
    tarvo().HabilitaPaginasProjeto(false);
    tarvo().HabilitaPaginasProjeto(true);
    EXPECT_TRUE(tarvo().pagina(QStringLiteral("tbLevantamento"))->isEnabled());
    EXPECT_EQ(cabecalho("sgDados_Lev_RBMC", 3), QStringLiteral("Método"));
    EXPECT_FALSE(adicionar->isEnabled());
    EXPECT_FALSE(copiar->isEnabled());

    SelecionaLinhaGrade(*controle<VisaoGrade>("sgDados_Lev_RBMC"), 1);
    controle<QPushButton>("btnDados_Lev_Apag_rbmc")->click();
    EXPECT_EQ(cabecalho("sgDados_Lev_RBMC", 3), QStringLiteral("Município"));
    EXPECT_TRUE(adicionar->isEnabled());
    EXPECT_TRUE(copiar->isEnabled());
    // Deleting the only row leaves it in place with four empty texts and gives the buttons back.
    EXPECT_EQ(tarvo().projeto().grade(kSecaoEstacoes).linha(1), QStringList({"", "", "", ""}));

    // With a station listed, no PPP item.
    adicionar->click();
    escolhe("cbrbmc", poal);
    adicionar->click();
    // With a station in the grid, the PPP item is gone but POAL is still offered. Choosing it
    // again adds no second row, so linhas() stays 2.
    EXPECT_EQ(itens("cbrbmc"), QStringList({sep, smar, sep, poal}));
    escolhe("cbrbmc", poal);
    EXPECT_EQ(tarvo().projeto().grade(kSecaoEstacoes).linhas(), 2);
    EXPECT_EQ(
        tarvo().projeto().grade(kSecaoEstacoes).linha(1), QStringList({"1", "POAL", "41609M003", "Porto Alegre"}));
    salvaImagem("tbDados", "tbLevantamento", "pagina_levantamento.png");
}

TEST_F(LevantamentoTeste, CopiarRelatoriosDuasVezesNaSegundaNaoCopiaNemAvisa)
{
    GradeTexto& usadas = tarvo().projeto().grade(kSecaoEstacoes);
    usadas.defineLinhas(3);
    usadas.defineLinha(1, {"1", "POAL", "41609M003", "Porto Alegre"});
    usadas.defineLinha(2, {"2", "SMAR", "91493M001", "Santa Maria"});
    tarvo().MostraPagina(QStringLiteral("tbDados"), QStringLiteral("tbLevantamento"));
    // Reports are copied into "<tmp>/Fazenda Serra/IMOVEL_Fazenda
    // Serra/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/".
    const QString destino = pasta() + u'/' + kNomeLevantamento + QStringLiteral("/IMOVEL_") + kNomeLevantamento
        + QStringLiteral("/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/");

    controle<QPushButton>("btnDados_Levant_CopiarRelat")->click();
    // One informational box for both files. SMAR's copy keeps its bytes, and POAL's exists.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::MensagemSistema);
    EXPECT_EQ(caixas[0].texto, QStringLiteral("2 arquivos copiados com sucesso."));
    EXPECT_EQ(BytesArquivo(destino + QStringLiteral("SMAR.pdf")), QByteArray("relatório"));
    EXPECT_TRUE(QFile::exists(destino + QStringLiteral("POAL.pdf")));

    caixas.clear();
    // The second click, with both files already in place, raises no box at all.
    controle<QPushButton>("btnDados_Levant_CopiarRelat")->click();
    EXPECT_TRUE(caixas.empty());
}

TEST_F(LevantamentoTeste, EstacoesDoMarcoEmVariasLinhasVoltamDoArquivo)
{
    // The stations that served a support mark, one per line (a bare LF is a line break too),
    // and a blank line among them.
    GradeTexto& marcos = tarvo().paginaMarcosApoio().grade();
    marcos.defineTexto(1, 0, QStringLiteral("1"));
    marcos.defineTexto(1, 1, QStringLiteral("M-01"));
    marcos.defineTexto(1, 11, QStringLiteral("SMAR - Santa Maria\r\nPOAL - Porto Alegre\n\r\nPPP"));
    salvaEAbreDeNovo();
    // After the save and read, the bare "\n" comes back as "\r\n", and the blank line is kept.
    EXPECT_EQ(tarvo().paginaMarcosApoio().grade().texto(1, 11),
        QStringLiteral("SMAR - Santa Maria\r\nPOAL - Porto Alegre\r\n\r\nPPP"));
    EXPECT_EQ(tarvo().paginaMarcosApoio().grade().texto(1, 1), QStringLiteral("M-01"));
}

TEST_F(LevantamentoTeste, ComparacaoCalculaDiferencasEDiscrepancia)
{
    tarvo().MostraPagina(QStringLiteral("tbPontos"), QStringLiteral("tbTabelaAcuracia"));
    controle<QPushButton>("btnAcuracia_Adicionar")->click();
    const auto campo = [this](const char* nome) { return controle<QLineEdit>(nome); };
    campo("edAcuracia_Vertice")->setText(QStringLiteral("ABC-M-0001"));
    campo("edAcuracia_Norte_Cert")->setText(QStringLiteral("7450000.000"));
    // The difference stays empty until both the certified and the measured north are filled.
    EXPECT_EQ(campo("edAcuracia_Norte_Dif")->text(), QString()) << "no measured north yet";
    campo("edAcuracia_Norte_Med")->setText(QStringLiteral("7450000.123"));
    // Difference = measured − certified, with three decimals: 7450000.123 − 7450000.000 = 0.123.
    EXPECT_EQ(campo("edAcuracia_Norte_Dif")->text(), QStringLiteral("0.123"));
    EXPECT_EQ(campo("edAcuracia_Discrepancia")->text(), QString()) << "no east yet";
    campo("edAcuracia_Este_Cert")->setText(QStringLiteral("350000.000"));
    campo("edAcuracia_Este_Med")->setText(QStringLiteral("349999.950"));
    EXPECT_EQ(campo("edAcuracia_Este_Dif")->text(), QStringLiteral("-0.050"));
    // East gives 349999.950 − 350000.000 = −0.050. The discrepancy matches √(0.123² + 0.050²) =
    // √0.017629 ≈ 0.1328, shown as "0.133".
    EXPECT_EQ(campo("edAcuracia_Discrepancia")->text(), QStringLiteral("0.133"));
    campo("edAcuracia_Altitude_Cert")->setText(QStringLiteral("100.5"));
    campo("edAcuracia_Altitude_Med")->setText(QStringLiteral("100.25"));
    // Altitude gives 100.25 − 100.5 = −0.250, which does not enter the discrepancy.
    EXPECT_EQ(campo("edAcuracia_Altitude_Dif")->text(), QStringLiteral("-0.250"));
    EXPECT_EQ(campo("edAcuracia_Discrepancia")->text(), QStringLiteral("0.133")) << "altitude stays out";
    // A measured value that is no number leaves the computed fields as they were.
    campo("edAcuracia_Norte_Med")->setText(QStringLiteral("7450000,5"));
    EXPECT_EQ(campo("edAcuracia_Norte_Dif")->text(), QStringLiteral("0.123"));
    EXPECT_EQ(campo("edAcuracia_Discrepancia")->text(), QStringLiteral("0.133"));
    campo("edAcuracia_Norte_Med")->setText(QStringLiteral("7450000.123"));

    controle<QPushButton>("btnAcuracia_Aplicar")->click();
    // Column order of a saved row: number, vertex, certified N/E/H, discrepancy, measured N/E/H,
    // then the N/E/H differences.
    const QStringList linha = {"1", "ABC-M-0001", "7450000.000", "350000.000", "100.5", "0.133", "7450000.123",
        "349999.950", "100.25", "0.123", "-0.050", "-0.250"};
    EXPECT_EQ(tarvo().projeto().grade(kSecaoAcuracia).linha(1), linha);
    salvaImagem("tbPontos", "tbTabelaAcuracia", "pagina_comparacao.png");

    // Saved and read again, the page shows the row.
    salvaEAbreDeNovo();
    EXPECT_EQ(tarvo().paginaComparacao().registro().grade().linha(1), linha);
}

TEST_F(LevantamentoTeste, ApagarAcuraciaNumeraDeNovoQualquerQueSejaAResposta)
{
    // Rows 2 and 3 hold no vertex (left so by the comparison with existing vertices).
    GradeTexto& acuracia = tarvo().projeto().grade(kSecaoAcuracia);
    // Five lines: row 0, two vertices, and rows 2 and 3 without a vertex. Row 2 is never written
    // and row 3 holds only its number.
    acuracia.defineLinhas(5);
    acuracia.defineLinha(1, {"1", "ABC-M-0001", "7450000.000"});
    acuracia.defineLinha(3, {"3"});
    acuracia.defineLinha(4, {"4", "ABC-M-0002", "7450100.000"});
    tarvo().MostraPagina(QStringLiteral("tbPontos"), QStringLiteral("tbTabelaAcuracia"));
    tarvo().paginaComparacao().atualiza();
    PaginaRegistro& registro = tarvo().paginaComparacao().registro();
    // Selecting row 4 loads its vertex into the field, which the question text then names.
    registro.controlador().selecionaLinha(4);
    const auto vertice = [this] { return controle<QLineEdit>("edAcuracia_Vertice")->text(); };
    ASSERT_EQ(vertice(), QStringLiteral("ABC-M-0002"));

    // For this click only, the questions are answered IDNO and still recorded.
    DefineRespostaAutomatica([this](TipoCaixa tipo, const QString& titulo, const QString& texto) {
        caixas.push_back({tipo, titulo, texto});
        return static_cast<int>(IDNO);
    });
    controle<QPushButton>("btnAcuracia_Apagar")->click();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Apagar Registro"));
    EXPECT_EQ(
        caixas[0].texto, QStringLiteral("Deseja Realmente a apagar o registro de discrepãnia do vértice ABC-M-0002?"));
    // "Não" deletes nothing, but the rows without a vertex go and the others are numbered again;
    // the vertex shown stays the current record.
    EXPECT_EQ(acuracia.linhas(), 3);
    EXPECT_EQ(acuracia.linha(1).mid(0, 3), QStringList({"1", "ABC-M-0001", "7450000.000"}));
    EXPECT_EQ(acuracia.linha(2).mid(0, 3), QStringList({"2", "ABC-M-0002", "7450100.000"}));
    EXPECT_EQ(registro.grade().linhas(), 3);
    EXPECT_EQ(vertice(), QStringLiteral("ABC-M-0002"));

    // From here on the answer is IDYES and boxes are no longer recorded.
    DefineRespostaAutomatica([](TipoCaixa, const QString&, const QString&) { return static_cast<int>(IDYES); });
    controle<QPushButton>("btnAcuracia_Apagar")->click();
    // The current record, ABC-M-0002, is now deleted, leaving row 0 and ABC-M-0001.
    EXPECT_EQ(acuracia.linhas(), 2);
    EXPECT_EQ(acuracia.linha(1).mid(0, 2), QStringList({"1", "ABC-M-0001"}));
}

TEST_F(LevantamentoTeste, ProjetoLidoMostraALinhaUmDaAcuracia)
{
    const auto vertice = [this] { return controle<QLineEdit>("edAcuracia_Vertice")->text(); };
    GradeTexto& acuracia = tarvo().projeto().grade(kSecaoAcuracia);
    acuracia.defineLinhas(3);
    acuracia.defineLinha(1, {"1", "ABC-M-0001", "7450000.000"});
    acuracia.defineLinha(2, {"2", "ABC-M-0002", "7450100.000"});
    // The page built after the project was read.
    salvaEAbreDeNovo();
    tarvo().MostraPagina(QStringLiteral("tbPontos"), QStringLiteral("tbTabelaAcuracia"));
    // A page built after the read opens on row 1.
    EXPECT_EQ(vertice(), QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(controle<QLineEdit>("edAcuracia_Norte_Cert")->text(), QStringLiteral("7450000.000"));

    // The page built already, showing another row.
    tarvo().paginaComparacao().registro().controlador().selecionaLinha(2);
    ASSERT_EQ(vertice(), QStringLiteral("ABC-M-0002"));
    salvaEAbreDeNovo();
    // Reading again moves an already built page from row 2 back to row 1.
    EXPECT_EQ(vertice(), QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(tarvo().paginaComparacao().registro().registro().linhaAtual(), 1);

    // An edit left open on the old grid is dropped without a question in the middle of the read.
    tarvo().paginaComparacao().registro().controlador().selecionaLinha(2);
    tarvo().paginaComparacao().registro().controlador().editar();
    controle<QLineEdit>("edAcuracia_Vertice")->setText(QStringLiteral("ABC-M-0009"));
    ASSERT_TRUE(tarvo().LeProjeto(arquivo()));
    for (const Caixa& c : caixas)
        EXPECT_NE(c.titulo, QStringLiteral("Sair sem aplicar Alterações"));
    // The edit is closed without the "Sair sem aplicar Alterações" question. The typed
    // "ABC-M-0009" never reaches the grid, and row 2 keeps ABC-M-0002.
    EXPECT_FALSE(tarvo().paginaComparacao().registro().registro().emEdicao());
    EXPECT_EQ(vertice(), QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(acuracia.texto(2, 1), QStringLiteral("ABC-M-0002"));
}
