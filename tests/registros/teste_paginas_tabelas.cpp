/*
 * Tests the register pages for professionals, persons, used vertices, RBMC stations and equipment
 * through their named fields and buttons, with a temporary base folder holding their table files.
 * Dialogos answers every question with yes and records each question as "title: text", along with
 * every warning, so tests can compare the exact texts. The cases cover validation warnings before
 * anything is written, fields shown or hidden by type, deleting a range of rows with renumbering,
 * a table file that cannot be read, a byte-for-byte load-and-save round trip, combo choices with
 * no matching item, opening a report file, and the station table's maintenance buttons.
 */
#include "common/arquivo_texto.h"
#include "common/texto.h"
#include "registros/manutencao_rbmc.h"
#include "registros/ui/paginas_pessoas.h"
#include "registros/ui/paginas_tabelas.h"
#include "tests/arquivos_teste.h"
#include "tests/pasta_base_teste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <map>

namespace
{
struct Dialogos {
    QStringList avisos;
    QStringList perguntas;
    // Questions are kept as title, colon and text, the form the range-delete test compares; every
    // question is answered yes.
    DialogosRegistro dialogos {[this](const QString& t, const QString& x) {
                                   perguntas << t + ": " + x;
                                   return true;
                               },
        [this](const QString& x) { avisos << x; }};
};

// The result is null when the named field is missing or is not a T.
template<typename T> T* campo(PaginaRegistro* p, const char* nome)
{
    return qobject_cast<T*>(p->campo(QString::fromUtf8(nome)));
}

QAbstractButton* botao(PaginaRegistro* p, const char* nome)
{
    return p->findChild<QAbstractButton*>(QString::fromUtf8(nome));
}
} // namespace

TEST(PaginasTabelas, ProfissionalComCodigoCurtoERecusado)
{
    PastaBaseTemporaria base;
    Dialogos d;
    std::unique_ptr<PaginaRegistro> p(CriaPaginaProfissionais(d.dialogos));
    botao(p.get(), "btnTabProf_Adicionar")->click();
    campo<QLineEdit>(p.get(), "edTabProf_Nome")->setText("Fulano");
    // A two-letter code is refused with a warning, and nothing is written; three letters are
    // accepted.
    campo<QLineEdit>(p.get(), "edTabProf_Cod")->setText("AB");
    botao(p.get(), "btnTabProf_Aplicar")->click();
    ASSERT_EQ(d.avisos.size(), 1);
    EXPECT_EQ(d.avisos[0], "O código de credenciamento não está correto. Registro não atualizado");
    EXPECT_FALSE(QFile::exists(base.filePath("TabelaProfissionaisGeorreferenciamento.tbp")));
    campo<QLineEdit>(p.get(), "edTabProf_Cod")->setText("ABC");
    botao(p.get(), "btnTabProf_Aplicar")->click();
    const QStringList linhas = LeLinhasArquivo(base.filePath("TabelaProfissionaisGeorreferenciamento.tbp"));
    ASSERT_EQ(linhas.size(), 3);
    // The row line starts with its marker, then has each field preceded by 0x02: the number 1, the
    // code, the name, and the blank CPF mask the page writes for an unfilled CPF.
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("#0151# \x02"
                                                    "1\x02"
                                                    "ABC\x02"
                                                    "Fulano\x02"
                                                    "   .   .   -  \x02")));
}

TEST(PaginasTabelas, PessoaJuridicaMostraCnpjERepresentante)
{
    PastaBaseTemporaria base;
    Dialogos d;
    std::unique_ptr<PaginaRegistro> p(CriaPaginaPessoas(d.dialogos));
    // The page must be shown, because isVisible is true only for widgets whose window is shown.
    p->show();
    auto* tipo = campo<QComboBox>(p.get(), "edTabPessoas_TipoCadastro");
    botao(p.get(), "btnTabPessoas_Adicionar")->click();
    // Type 1 swaps CPF for CNPJ and relabels the representative; type 0 labels the name Pessoa.
    tipo->setCurrentIndex(1);
    EXPECT_TRUE(p->campo("edTabPessoas_CNPJ")->isVisible());
    EXPECT_FALSE(p->campo("edTabPessoas_CPF")->isVisible());
    EXPECT_EQ(p->rotulo("edTabPessoas_Representante")->text(), "Representante Legal");
    tipo->setCurrentIndex(0);
    EXPECT_EQ(p->rotulo("edTabPessoas_Nome")->text(), "Pessoa");
    auto* civil = campo<QComboBox>(p.get(), "edTabPessoas_Estado_Civil");
    civil->setCurrentIndex(1);
    EXPECT_TRUE(p->campo("edTabPessoas_Conjuge")->isVisible());
    civil->setCurrentIndex(2);
    EXPECT_FALSE(p->campo("edTabPessoas_Conjuge")->isVisible());
    campo<QLineEdit>(p.get(), "edTabPessoas_Nome")->setText("Maria");
    botao(p.get(), "btnTabPessoas_Aplicar")->click();
    // The grid keeps combo indices: type 0 in column 1, civil state 2 in column 11, and -1 in
    // column 21 for a combo left unchosen. Column 4 keeps the empty CNPJ mask.
    EXPECT_EQ(p->grade().texto(1, 1), "0");
    EXPECT_EQ(p->grade().texto(1, 11), "2");
    EXPECT_EQ(p->grade().texto(1, 21), "-1");
    EXPECT_EQ(p->grade().texto(1, 4), "  .   .   /    -  ");
}

TEST(PaginasTabelas, AvisoDeCpfAoSairDoCampo)
{
    Dialogos d;
    std::unique_ptr<PaginaRegistro> p(CriaPaginaPessoas(d.dialogos));
    p->show();
    // Focus events only reach widgets of the active window, so the page is made active before
    // setFocus is used to enter and leave the field.
    QApplication::setActiveWindow(p.get());
    botao(p.get(), "btnTabPessoas_Adicionar")->click();
    campo<QComboBox>(p.get(), "edTabPessoas_TipoCadastro")->setCurrentIndex(0);
    auto* cpf = campo<QLineEdit>(p.get(), "edTabPessoas_CPF");
    cpf->setFocus();
    cpf->setText("111.444.777-36");
    // Leaving the field with a CPF that fails its check gives one warning; the valid "-35" that
    // follows gives none.
    campo<QLineEdit>(p.get(), "edTabPessoas_Nome")->setFocus();
    ASSERT_EQ(d.avisos.size(), 1);
    EXPECT_EQ(d.avisos[0],
        QString::fromUtf8("ATENÇÃO: O número informado NÃO representa um CPF válido pelas regras da Receita Federal"));
    cpf->setFocus();
    cpf->setText("111.444.777-35");
    campo<QLineEdit>(p.get(), "edTabPessoas_Nome")->setFocus();
    EXPECT_EQ(d.avisos.size(), 1);
    // A window switch or the field's context menu does not leave the field: no warning.
    cpf->setFocus();
    cpf->setText("111.444.777-36");
    // Focus lost to another window, or to a popup such as the context menu, is not treated as
    // leaving, so the still-invalid CPF draws no second warning.
    for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(cpf, &saida);
    }
    EXPECT_EQ(d.avisos.size(), 1);
}

TEST(PaginasTabelas, VerticesUtilizadosApagaFaixa)
{
    PastaBaseTemporaria base;
    Dialogos d;
    std::unique_ptr<PaginaRegistro> p(CriaPaginaVerticesUtilizados(d.dialogos));
    GradeTexto& g = p->grade();
    // Six rows, each numbered in columns 0 and 11 and coded ABC-M-000i.
    for (int i = 1; i <= 6; ++i)
        g.defineLinha(i,
            {QString::number(i), QStringLiteral("ABC-M-000%1").arg(i), "1", "2", "LG1", "", "45° W", "3", "0", "0", "0",
                QString::number(i)});
    p->modelo().atualiza();
    auto* sel = p->visao()->selectionModel();
    // Model rows 1 to 3 select ABC-M-0002 to ABC-M-0004, and the question names the first and last
    // code of the range.
    sel->select(QItemSelection(p->modelo().index(1, 0), p->modelo().index(3, 11)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    botao(p.get(), "btnTabJaUtil_Apagar")->click();
    ASSERT_FALSE(d.perguntas.isEmpty());
    EXPECT_EQ(d.perguntas.last(),
        "Apagar Registro: Deseja Realmente a apagar os registros do vértice ABC-M-0002 até o registro ABC-M-0004");
    // Three rows go, leaving the heading plus 3 rows: ABC-M-0005 moves up to row 2, and the old
    // row 6 is renumbered 3. The file is rewritten with 5 lines, one per row plus one before and
    // one after.
    ASSERT_EQ(g.linhas(), 4);
    EXPECT_EQ(g.texto(2, 1), "ABC-M-0005");
    EXPECT_EQ(g.texto(3, 0), "3");
    EXPECT_EQ(LeLinhasArquivo(base.filePath("TabelaVerticesUtilizadosGeorreferenciamento.tbp")).size(), 5);
}

TEST(PaginasTabelas, TabelaIlegivelEAvisadaEAsOutrasCarregam)
{
    PastaBaseTemporaria base;
    Dialogos d;
    QFile ruim(base.filePath("TabelaRBMCGeorreferenciamento.tbp"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("#0150# 2\r\n#0151# \x02x\x02\r\n#0160# \r\n");
    ruim.close();
    QFile boa(base.filePath("TabelaEquipamentosGeorreferenciamento.tbp"));
    ASSERT_TRUE(boa.open(QIODevice::WriteOnly));
    boa.write("#0150# 2\r\n#0151# \x02"
              "1\x02"
              "GPS-01\x02Marca\x02M\x02"
              "123\x02GPS\x02Soft\x02\x02\r\n#0160# \r\n");
    boa.close();
    // The tables load before their pages exist; a page built later shows what was read.
    CadastroRegistro rbmc(RegistroEstacoesRbmc());
    CadastroRegistro equipamentos(RegistroEquipamentos());
    CarregaTabelasCompartilhadas({&rbmc, &equipamentos}, d.dialogos.aviso);
    ASSERT_EQ(d.avisos.size(), 1);
    EXPECT_TRUE(d.avisos[0].contains("TabelaRBMCGeorreferenciamento.tbp"));
    EXPECT_TRUE(d.avisos[0].contains("linha 2"));
    std::unique_ptr<PaginaRegistro> equip(CriaPaginaEquipamentos(d.dialogos, &equipamentos));
    // A page built with a register shows that register's own grid, not a copy, and fills its
    // fields from row 1.
    EXPECT_EQ(&equip->grade(), &equipamentos.grade());
    EXPECT_EQ(equip->grade().texto(1, 1), "GPS-01");
    EXPECT_EQ(campo<QLineEdit>(equip.get(), "edTabEquip_Ident")->text(), "GPS-01");
    EXPECT_EQ(campo<QComboBox>(equip.get(), "edTabEquip_Tipo")->currentText(), "GPS");
    // The bad file is left as it was, and a copy of it is kept before any save rewrites it.
    ASSERT_TRUE(ruim.open(QIODevice::ReadOnly));
    EXPECT_EQ(ruim.readAll(), QByteArray("#0150# 2\r\n#0151# \x02x\x02\r\n#0160# \r\n"));
    // The copy takes the file's name plus ".ilegivel" and holds the original bytes; the warning
    // ends with its native path.
    const QString copia = base.filePath("TabelaRBMCGeorreferenciamento.tbp.ilegivel");
    EXPECT_TRUE(d.avisos[0].endsWith("Uma cópia do arquivo como estava foi guardada em \""
        + QDir::toNativeSeparators(copia) + "\"; a tabela será regravada só com as linhas lidas."));
    EXPECT_EQ(BytesSeExistir(copia), QByteArray("#0150# 2\r\n#0151# \x02x\x02\r\n#0160# \r\n"));
    // A second failure keeps the first copy and makes another.
    CarregaTabelasCompartilhadas({&rbmc}, d.dialogos.aviso);
    ASSERT_EQ(d.avisos.size(), 2);
    // The first copy already exists, so the next one takes the suffix 2.
    EXPECT_TRUE(d.avisos[1].contains(QDir::toNativeSeparators(copia + "2")));
    EXPECT_TRUE(QFile::exists(copia + "2"));
}

TEST(PaginasTabelas, CadaTabelaVoltaByteAByte)
{
    PastaBaseTemporaria base;
    Dialogos d;
    using Cria = PaginaRegistro* (*)(const DialogosRegistro&);
    struct Caso {
        const char* arquivo;
        Cria cria;
        std::map<int, QByteArray> valores; // realistic values where a field has a form; the rest free text
    };
    const QByteArray cpf = "111.444.777-35";
    // Each case gives a file name, a page factory, and values for the fields that must have a form
    // (codes, CPF, masks, combo indices, a meridian). Other columns get free text with a non-ASCII
    // byte, so the encoding must survive the round trip.
    const Caso casos[] = {
        {"TabelaRBMCGeorreferenciamento.tbp", [](const DialogosRegistro& x) { return CriaPaginaEstacoesRbmc(x); },
            {{2, "CUIB"}, {5, "SP"}, {15, "1"}}},
        {"TabelaProfissionaisGeorreferenciamento.tbp",
            [](const DialogosRegistro& x) { return CriaPaginaProfissionais(x); },
            {{1, "ABC"}, {3, cpf}, {8, "MT"}, {9, "78.000-000"}}},
        {"TabelaEquipamentosGeorreferenciamento.tbp",
            [](const DialogosRegistro& x) { return CriaPaginaEquipamentos(x); }, {{5, "ESTA\xc7\xc3O TOTAL"}}},
        {"TabelaPessoasGeorreferenciamento.tbp", [](const DialogosRegistro& x) { return CriaPaginaPessoas(x); },
            {{1, "0"}, {3, cpf}, {4, "  .   .   /    -  "}, {8, cpf}, {11, "1"}, {14, "78.000-000"}, {18, cpf},
                {21, "24"}}},
        {"TabelaVerticesUtilizadosGeorreferenciamento.tbp",
            [](const DialogosRegistro& x) { return CriaPaginaVerticesUtilizados(x); },
            {{1, "ABC-M-0001"}, {2, "8250000.125"}, {3, "612000.5"}, {4, "LG1"}, {6, "57\xb0 W"}, {7, "301.2"},
                {11, "1"}}},
    };
    for (const Caso& caso : casos) {
        std::unique_ptr<PaginaRegistro> p(caso.cria(d.dialogos));
        const int colunas = p->grade().colunas();
        // The one-row file has a marker line; a row line with 0x02 before each field, starting
        // from the number 1, plus one closing 0x02; and a closing line, each ending in CRLF.
        QByteArray bytes = "#0150# 2\r\n#0151# \x02"
                           "1";
        for (int c = 1; c < colunas; ++c)
            bytes += "\x02" + (caso.valores.count(c) ? caso.valores.at(c) : "S\xe3o " + QByteArray::number(c));
        bytes += "\x02\r\n#0160# \r\n";
        QFile f(base.filePath(caso.arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        p->carregaTabela();
        EXPECT_EQ(p->grade().texto(1, 0), "1");
        // The file is deleted so that the bytes read back below come from the page's own save.
        ASSERT_TRUE(QFile::remove(f.fileName())); // what follows is written by the page
        // Edit the row and apply it unchanged: the same bytes are written.
        p->controlador().selecionaLinha(1);
        p->controlador().editar();
        // Editing and applying with no change must neither warn nor alter any byte.
        p->controlador().aplicar();
        EXPECT_TRUE(d.avisos.isEmpty()) << d.avisos.join("|").toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << caso.arquivo;
        f.close();
    }
}

TEST(PaginasTabelas, MeridianoSemCorrespondenciaMantemAEscolha)
{
    PastaBaseTemporaria base;
    Dialogos d;
    std::unique_ptr<PaginaRegistro> p(CriaPaginaVerticesUtilizados(d.dialogos));
    auto* mc = campo<QComboBox>(p.get(), "edTabJaUtil_mc");
    auto* metodo = campo<QComboBox>(p.get(), "edTabJaUtil_Metodo");
    // Row 1 matches both combos; row 2's method and meridian match no item, and row 3's are empty.
    p->grade().defineLinha(1, {"1", "ABC-M-0001", "1", "2", "LG3", "", "51° W", "3", "0", "0", "0", "1"});
    p->grade().defineLinha(2, {"2", "ABC-M-0002", "1", "2", "XX9", "", "99° W", "3", "0", "0", "0", "2"});
    p->grade().defineLinha(3, {"3", "ABC-M-0003", "1", "2", "", "", "", "3", "0", "0", "0", "3"});
    p->modelo().atualiza();
    p->controlador().selecionaLinha(1);
    EXPECT_EQ(mc->currentText(), "51° W");
    EXPECT_TRUE(metodo->currentText().startsWith("LG3"));
    p->controlador().selecionaLinha(2);
    EXPECT_EQ(mc->currentText(), "51° W"); // no such item: the choice stays
    EXPECT_TRUE(metodo->currentText().startsWith("LG3"));
    p->controlador().selecionaLinha(3);
    EXPECT_EQ(mc->currentText(), "51° W"); // an empty cell matches no item either
    EXPECT_TRUE(metodo->currentText().startsWith("LG3"));
    botao(p.get(), "btnTabJaUtil_Adicionar")->click();
    EXPECT_EQ(metodo->currentIndex(), -1); // a new record clears the method
    EXPECT_EQ(mc->currentText(), "51° W"); // and starts with the meridian chosen last
}

TEST(PaginasTabelas, AbrirRelatorioSoPdfExistente)
{
    PastaBaseTemporaria base;
    Dialogos d;
    QStringList mensagens;
    // The callback is set before the page is built, so the page gets it along with the other
    // dialogs.
    d.dialogos.mensagem = [&](const QString& x) { mensagens << x; };
    std::unique_ptr<PaginaRegistro> p(CriaPaginaEstacoesRbmc(d.dialogos));
    QFile txt(base.filePath("relatorio.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.close();
    auto* arquivo = campo<QLineEdit>(p.get(), "edTabRBMC_ArqRelat");
    arquivo->setText(base.filePath("falta.pdf"));
    // JvBitBtn1 opens the file named in the field: a missing file gives a not-found message, and a
    // file that is not a PDF gives a different one.
    botao(p.get(), "JvBitBtn1")->click();
    arquivo->setText(base.filePath("relatorio.txt"));
    botao(p.get(), "JvBitBtn1")->click();
    // a stored path is named as the field holds it
    arquivo->setText("c:\\keldara\\rbmc\\Descritivo_XXXX.pdf");
    botao(p.get(), "JvBitBtn1")->click();
    ASSERT_EQ(mensagens.size(), 3);
    EXPECT_EQ(mensagens[0], QString::fromUtf8("Arquivo %1 não encontrado.").arg(base.filePath("falta.pdf")));
    EXPECT_EQ(
        mensagens[1], QString::fromUtf8("O arquivo %1 não é um relatório em PDF.").arg(base.filePath("relatorio.txt")));
    EXPECT_EQ(mensagens[2], QString::fromUtf8("Arquivo c:\\keldara\\rbmc\\Descritivo_XXXX.pdf não encontrado."));
}

// The station table's maintenance commands: never shown, none saves the table file.
TEST(PaginasTabelas, ManutencaoDasEstacoesRbmc)
{
    PastaBaseTemporaria base;
    Dialogos d;
    std::unique_ptr<PaginaRegistro> p(CriaPaginaEstacoesRbmc(d.dialogos));
    // All four command buttons and the list flb start hidden.
    for (const char* nome : {"Button1", "Button2", "Button5", "Button6"})
        EXPECT_TRUE(botao(p.get(), nome)->isHidden()) << nome;
    auto* flb = p->findChild<QListWidget*>(QStringLiteral("flb"));
    ASSERT_NE(flb, nullptr);
    EXPECT_TRUE(flb->isHidden());

    // Windows-1252 text, one station a line, tab-separated fields in column order.
    GravaBytesArquivo(ArquivoTextoRbmc(),
        "Cuiab\xe1\tCUIB\t41602M002\tCuiab\xe1\tMT\t-15\xba"
        "33'18.9407\"\t-56\xba"
        "04'11.5118\"\t237.42\r\n"
        "Boa Vista\tBOAV\t\tBoa Vista\tRR\t+02\xba"
        "50'\"\t 60\xba"
        "42'\"\t 69.9\r\n");
    // Button1 reads that file into the grid, one numbered row per line. The sign of latitude and
    // longitude becomes a hemisphere letter (-15 → S, -56 → W, +02 → N, unsigned 60 → E). The
    // report path is built from the identifier in column 2, and the altitude is kept as written,
    // leading space included.
    botao(p.get(), "Button1")->click();
    const GradeTexto& g = p->grade();
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.linha(1).mid(0, 9),
        QStringList(
            {"1", "Cuiabá", "CUIB", "41602M002", "Cuiabá", "MT", "15°33'18.9407\" S", "56°04'11.5118\" W", "237.42"}));
    EXPECT_EQ(g.texto(1, 16), "c:\\keldara\\rbmc\\Descritivo_CUIB.pdf");
    EXPECT_EQ(g.texto(2, 6), "02°50'\" N");
    EXPECT_EQ(g.texto(2, 7), "60°42'\" E");
    EXPECT_EQ(g.texto(2, 8), " 69.9");

    // Cells trimmed; the report named after column 2.
    p->grade().defineTexto(2, 2, " BOAV2 ");
    // Button5 trims the cells and rebuilds column 16 from the trimmed identifier.
    botao(p.get(), "Button5")->click();
    EXPECT_EQ(g.texto(2, 2), "BOAV2");
    EXPECT_EQ(g.texto(2, 8), "69.9");
    EXPECT_EQ(g.texto(2, 16), "c:\\keldara\\rbmc\\Descritivo_BOAV2.pdf");

    // The reports of the folder that no station names.
    ASSERT_TRUE(QDir(base.path()).mkpath("rbmc"));
    GravaBytesArquivo(base.filePath("rbmc/Descritivo_CUIB.pdf"), "%PDF");
    GravaBytesArquivo(base.filePath("rbmc/Descritivo_POAL.pdf"), "%PDF");
    // Button2 lists the folder's PDFs that no station's report path names: CUIB is named and POAL
    // is not. The list stays hidden.
    botao(p.get(), "Button2")->click();
    ASSERT_EQ(flb->count(), 1);
    EXPECT_EQ(flb->item(0)->text(), "Descritivo_POAL.pdf");
    EXPECT_TRUE(flb->isHidden());

    // Sorted by identifier and renumbered; the reports not found are listed and the list shown.
    botao(p.get(), "Button6")->click();
    // BOAV2 sorts before CUIB, so the rows swap and are renumbered 1 and 2. The list then has two
    // entries, the second for BOAV2, whose report the folder lacks, and it is shown.
    EXPECT_EQ(g.linha(1).mid(0, 3), QStringList({"1", "Boa Vista", "BOAV2"}));
    EXPECT_EQ(g.linha(2).mid(0, 3), QStringList({"2", "Cuiabá", "CUIB"}));
    ASSERT_EQ(flb->count(), 2);
    EXPECT_EQ(flb->item(1)->text(), "Descritivo_BOAV2.pdf");
    EXPECT_FALSE(flb->isHidden());
    EXPECT_FALSE(QFileInfo::exists(p->registro().caminhoTabela()));
}

TEST(PaginasTabelas, SubstituiCaractereTrocaTodos)
{
    // Every occurrence is replaced, not only the first, and an empty string stays empty.
    EXPECT_EQ(SubstituiCaractere(QStringLiteral("15º33'º"), u'º', u'°'), QStringLiteral("15°33'°"));
    EXPECT_EQ(SubstituiCaractere(QString(), u'a', u'b'), QString());
}
