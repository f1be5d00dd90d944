/*
 * Drives the owners page through its named buttons and fields, and checks what reaches the persons
 * grid and its table file. The fixture builds, in order: a temporary base folder, dialogs that
 * confirm every question and collect warnings, the persons page, a search dialog over its grid,
 * and the owners page. The owners page shares the persons register, picks persons through that
 * dialog, and asks a flag whether to add them automatically. Most tests press Adicionar, fill the
 * owner and press Aplicar; the last one checks the persons page alone when rows are deleted or an
 * addition is abandoned.
 */
#include "common/arquivo_texto.h"
#include "registros/ui/dialogos_busca.h"
#include "registros/ui/paginas_pessoas.h"
#include "tests/pasta_base_teste.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Members are built in declaration order, and each depends on those above it: busca needs the
// persons grid, and donos needs dialogos, the persons register and busca. Moving one of them up
// would use a member before it exists.
struct Paginas {
    PastaBaseTemporaria base;
    QStringList avisos;
    // The page reads this flag through a lambda, so setting it mid-test changes the next Aplicar
    // without rebuilding the page.
    bool automatico = true;
    // The question callback always answers yes; warnings are kept in avisos for the tests to
    // compare.
    DialogosRegistro dialogos {
        [](const QString&, const QString&) { return true; }, [this](const QString& x) { avisos << x; }};
    std::unique_ptr<PaginaRegistro> pessoas {CriaPaginaPessoas(dialogos)};
    TfPessoas busca {pessoas->grade()};
    // Choosing a person runs the modal search dialog busca, which the tests answer with a queued
    // timer.
    std::unique_ptr<PaginaRegistro> donos {CriaPaginaProprietarios(
        dialogos, pessoas->cadastro(), [this] { return EscolhePessoa(busca); }, [this] { return automatico; })};

    QAbstractButton* botao(const char* nome) { return donos->findChild<QAbstractButton*>(nome); }
    void preenche(int tipo, const QString& nome, const QString& cpf)
    {
        // Index -1 leaves the type combo with no item chosen.
        qobject_cast<QComboBox*>(donos->campo("edDados_Proprietario_TipoCadastro"))->setCurrentIndex(tipo);
        qobject_cast<QLineEdit*>(donos->campo("edDados_Proprietario_Nome"))->setText(nome);
        qobject_cast<QLineEdit*>(donos->campo("edDados_Proprietario_CPF"))->setText(cpf);
    }
};
} // namespace

TEST(PaginaProprietarios, SemTipoERecusado)
{
    Paginas p;
    p.botao("btnDadosProp_Adicionar")->click();
    // The type is cleared but name and CPF are filled, so only the missing type can cause the
    // refusal.
    p.preenche(-1, "Ana", "111.444.777-35");
    p.botao("btnDadosProp_Aplicar")->click();
    ASSERT_EQ(p.avisos.size(), 1);
    EXPECT_EQ(p.avisos[0],
        QString::fromUtf8("É necessário indicar o tipo de pessoa para aceitar dados do proprietário. "
                          "Alteração abortada. "));
    // Nothing reached the owners grid, and the record stays in edit, so a type can still be
    // chosen.
    EXPECT_EQ(p.donos->grade().texto(1, 2), "");
    EXPECT_TRUE(p.donos->registro().emEdicao());
}

TEST(PaginaProprietarios, AplicarAcrescentaOuAtualizaAPessoa)
{
    Paginas p;
    p.botao("btnDadosProp_Adicionar")->click();
    p.preenche(0, "Ana", "111.444.777-35");
    p.botao("btnDadosProp_Aplicar")->click();
    // With automatic addition on, Aplicar also wrote the owner into the persons grid (the heading
    // plus one row, numbered 1) and into a table file of 3 lines.
    ASSERT_EQ(p.pessoas->grade().linhas(), 2);
    EXPECT_EQ(p.pessoas->grade().texto(1, 2), "Ana");
    EXPECT_EQ(p.pessoas->grade().texto(1, 0), "1");
    EXPECT_EQ(LeLinhasArquivo(p.base.filePath("TabelaPessoasGeorreferenciamento.tbp")).size(), 3);

    // The same CPF again: the person is updated, not duplicated.
    p.botao("btnDadosProp_Editar")->click();
    p.preenche(0, "Ana Maria", "111.444.777-35");
    p.botao("btnDadosProp_Aplicar")->click();
    // The CPF matches, so row 1 is rewritten in place and the grid still has 2 rows.
    EXPECT_EQ(p.pessoas->grade().linhas(), 2);
    EXPECT_EQ(p.pessoas->grade().texto(1, 2), "Ana Maria");

    // Without the automatic addition the persons table is left alone.
    p.automatico = false;
    p.botao("btnDadosProp_Adicionar")->click();
    p.preenche(0, "Bia", "529.982.247-25");
    p.botao("btnDadosProp_Aplicar")->click();
    EXPECT_EQ(p.pessoas->grade().linhas(), 2);
    // btnDadosProp_Pessoas adds the current owner on demand, which gives the third row.
    p.botao("btnDadosProp_Pessoas")->click();
    EXPECT_EQ(p.pessoas->grade().linhas(), 3);
}

TEST(PaginaProprietarios, BuscarNoCadastroPreencheOsCampos)
{
    Paginas p;
    // A legal person is placed straight into the persons grid: type 1 in column 1, an empty CPF
    // mask, a CNPJ, and 24 in column 21.
    p.pessoas->grade().defineLinha(1,
        {"1", "1", "Agro Ltda", "   .   .   -  ", "11.222.333/0001-81", "", "", "Rep", "", "", "", "-1", "Rua B", "",
            "", "", "", "", "", "", "", "24"});
    // The grid was written behind the model's back, so the model is refreshed before the search
    // can see the row.
    p.pessoas->modelo().atualiza();
    p.botao("btnDadosProp_Adicionar")->click();
    ASSERT_TRUE(p.botao("btnDadosProp_CadPessoas")->isEnabled());
    // The click below opens the search dialog modally and does not return until it closes. This
    // zero-delay timer, queued first, runs inside the dialog's event loop, types "agro" and
    // accepts, which picks Agro Ltda.
    QTimer::singleShot(0, &p.busca, [&] {
        p.busca.edDados()->setText("agro");
        p.busca.accept();
    });
    p.botao("btnDadosProp_CadPessoas")->click();
    EXPECT_EQ(qobject_cast<QLineEdit*>(p.donos->campo("edDados_Proprietario_Nome"))->text(), "Agro Ltda");
    // The type index comes from column 1, the UF reads SP, and the CPF field is hidden for this
    // type.
    EXPECT_EQ(qobject_cast<QComboBox*>(p.donos->campo("edDados_Proprietario_TipoCadastro"))->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(p.donos->campo("edDados_Proprietario_UF"))->currentText(), "SP");
    EXPECT_FALSE(p.donos->campo("edDados_Proprietario_CPF")->isVisibleTo(p.donos.get()));

    // A cancelled search changes nothing.
    QTimer::singleShot(0, &p.busca, [&] { p.busca.reject(); });
    qobject_cast<QLineEdit*>(p.donos->campo("edDados_Proprietario_Nome"))->setText("outro");
    // The queued reject closes the dialog with no person chosen, so the name typed just before
    // stays.
    p.botao("btnDadosProp_CadPessoas")->click();
    EXPECT_EQ(qobject_cast<QLineEdit*>(p.donos->campo("edDados_Proprietario_Nome"))->text(), "outro");
}

// The spouse's fields are the box "Dados do Cônjuge", shown exactly for civil state item 1.
TEST(PaginaProprietarios, CaixaDoConjugeSegueOEstadoCivil)
{
    Paginas p;
    auto* caixa = p.donos->findChild<QGroupBox*>("gbDados_Proprietario_Conjuge");
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->title(), QString::fromUtf8("Dados do Cônjuge"));
    for (const char* c : {"Conjuge", "Conj_CPF", "Conj_RG", "Conj_OEUF"})
        EXPECT_TRUE(caixa->isAncestorOf(p.donos->campo(QStringLiteral("edDados_Proprietario_") + c))) << c;
    EXPECT_FALSE(caixa->isVisibleTo(p.donos.get()));
    p.botao("btnDadosProp_Adicionar")->click();
    auto* tipo = qobject_cast<QComboBox*>(p.donos->campo("edDados_Proprietario_TipoCadastro"));
    auto* civil = qobject_cast<QComboBox*>(p.donos->campo("edDados_Proprietario_Estado_Civil"));
    // Type 0 with civil state item 1 shows the box; any other civil item hides it, and so does
    // type 2 with item 1.
    tipo->setCurrentIndex(0);
    civil->setCurrentIndex(1);
    EXPECT_TRUE(caixa->isVisibleTo(p.donos.get()));
    civil->setCurrentIndex(2);
    EXPECT_FALSE(caixa->isVisibleTo(p.donos.get()));
    civil->setCurrentIndex(1);
    tipo->setCurrentIndex(2); // an estate has no spouse
    EXPECT_FALSE(caixa->isVisibleTo(p.donos.get()));
    // The persons page has its own spouse box, under its own name.
    EXPECT_NE(p.pessoas->findChild<QGroupBox*>("gbTabPessoas_Conjuge"), nullptr);
}

TEST(PaginaPessoas, ApagarEAbandonarNaoDeixamLinhaSoComONumero)
{
    PastaBaseTemporaria base;
    const DialogosRegistro dialogos {[](const QString&, const QString&) { return true; }, [](const QString&) {}};
    std::unique_ptr<PaginaRegistro> p(CriaPaginaPessoas(dialogos));
    const auto botao = [&](const char* nome) {
        return p->findChild<QAbstractButton*>(QStringLiteral("btnTabPessoas_") + QString::fromUtf8(nome));
    };
    const auto aplicaPessoa = [&](const QString& nome) {
        botao("Adicionar")->click();
        qobject_cast<QComboBox*>(p->campo("edTabPessoas_TipoCadastro"))->setCurrentIndex(0);
        qobject_cast<QLineEdit*>(p->campo("edTabPessoas_Nome"))->setText(nome);
        botao("Aplicar")->click();
    };
    const QString arquivo = base.filePath("TabelaPessoasGeorreferenciamento.tbp");

    aplicaPessoa("Ana");
    // Deleting the only row empties it instead of removing it: the grid keeps 22 empty cells, and
    // the file keeps a row line of 23 0x02 bytes, one before each of the 22 empty fields and one
    // closing the line.
    botao("Apagar")->click();
    EXPECT_EQ(p->grade().linha(1), QStringList(22, QString())) << "the emptied row keeps no number";
    EXPECT_EQ(
        LeLinhasArquivo(arquivo), QStringList({"#0150# 2", QString(23, QChar(0x02)).prepend("#0151# "), "#0160# "}));
    // The emptied row 1 is reused, so the grid stays at 2 rows and the file at 3 lines.
    aplicaPessoa("Bia");
    EXPECT_EQ(p->grade().linhas(), 2);
    EXPECT_EQ(p->grade().texto(1, 2), "Bia");
    EXPECT_EQ(LeLinhasArquivo(arquivo).size(), 3);

    // An "Adicionar" dropped through the guard leaves the register as it was.
    aplicaPessoa("Caio");
    // An Adicionar left pending when podeSair is asked adds no row; the grid still has 3.
    botao("Adicionar")->click();
    ASSERT_TRUE(p->controlador().podeSair());
    EXPECT_EQ(p->grade().linhas(), 3);
    // Row 1 is deleted twice: first Bia goes and Caio moves up, then the only row left is emptied.
    p->controlador().selecionaLinha(1);
    botao("Apagar")->click();
    p->controlador().selecionaLinha(1);
    botao("Apagar")->click();
    // Abandoning a new record on that emptied register leaves row 1 without a number, still free
    // for reuse.
    botao("Adicionar")->click();
    ASSERT_TRUE(p->controlador().podeSair());
    EXPECT_EQ(p->grade().linhas(), 2);
    EXPECT_EQ(p->grade().texto(1, 0), "");
    EXPECT_EQ(p->registro().adiciona(), 1) << "a fresh register reuses its empty row 1";
}
