#include "documents/ui/dialogos_editor.h"
#include "platform/richtext/controle_texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextTable>
#include <gtest/gtest.h>

namespace
{

template<typename T> T* Filho(QWidget& w, const char* nome)
{
    T* f = w.findChild<T*>(QLatin1String(nome));
    EXPECT_TRUE(f) << nome;
    return f;
}

} // namespace

// Page setup: every change of a field, typed or set, checks the limits; choosing a paper writes
// its size, showing the kept choice does not.
TEST(DialogosEditor, PaginaConfereCadaMudancaEPapelEscolhido)
{
    ControleTexto tx;
    tx.setPagina({10000, 15000, 1440, 1440, 1440, 1440});
    std::int16_t posicao = 3; // "Letter" kept, the page of another size
    TfrmPageDlg dialogo(tx, UnidadeDialogo::Centimetros, posicao, nullptr);
    dialogo.show();
    auto* largura = Filho<QLineEdit>(dialogo, "edLargura");
    auto* altura = Filho<QLineEdit>(dialogo, "edAltura");
    auto* esquerda = Filho<QLineEdit>(dialogo, "edEsquerda");
    auto* ok = Filho<QPushButton>(dialogo, "ok");
    EXPECT_EQ(Filho<QComboBox>(dialogo, "cbPapel")->currentText(), QStringLiteral("Letter"));
    EXPECT_EQ(largura->text(), QStringLiteral("17,64"));
    EXPECT_TRUE(ok->isEnabled());
    esquerda->setText(QStringLiteral("30")); // wider than the paper
    EXPECT_FALSE(ok->isEnabled());
    esquerda->setText(QStringLiteral("2,54"));
    EXPECT_TRUE(ok->isEnabled());
    Filho<QComboBox>(dialogo, "cbPapel")->setCurrentIndex(4); // "Legal"
    EXPECT_EQ(largura->text(), QStringLiteral("21,59"));
    EXPECT_EQ(altura->text(), QStringLiteral("35,56"));
    dialogo.accept();
    EXPECT_EQ(posicao, 4);
    EXPECT_EQ(tx.pagina().largura, 12241); // read back truncated, as shown
    EXPECT_EQ(tx.pagina().altura, 20162);
    EXPECT_EQ(tx.pagina().margemEsquerda, 1440);
}

// Paragraph frames: a box changed, by a click or set, is written; the others are left.
TEST(DialogosEditor, QuadrosEscrevemSoAsCaixasMudadas)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("parágrafo"));
    tx.setFrameStyle(1 | 2 | 4 | 8);
    TFramesDlg dialogo(tx, nullptr);
    dialogo.show();
    Filho<QCheckBox>(dialogo, "chkInferior")->setChecked(false);
    dialogo.accept();
    EXPECT_EQ(tx.frameStyle(), 1 | 2 | 4);
    dialogo.show(); // the record starts empty again
    dialogo.accept();
    EXPECT_EQ(tx.frameStyle(), 1 | 2 | 4);
}

// The insert-table dialog: each OK uses the next id from 10 on, also when the caret stands in a
// table, where the control inserts nothing.
TEST(DialogosEditor, InserirTabelaContaCadaOkENaoAninha)
{
    ControleTexto tx;
    TfrmInsertTab dialogo(tx, nullptr);
    tx.setText(QStringLiteral("texto"));
    tx.setSelStart(5);
    dialogo.accept();
    ASSERT_NE(tx.tabelaPorId(10), nullptr);
    EXPECT_EQ(tx.tableRows(10), 2);
    EXPECT_EQ(tx.tableColumns(10), 2);
    tx.setSelStart(tx.cellStart(10, 1, 1));
    dialogo.accept(); // inside table 10: nothing
    EXPECT_EQ(tx.tabelaPorId(11), nullptr);
    EXPECT_TRUE(tx.tabelaPorId(10)->childFrames().isEmpty());
    EXPECT_EQ(dialogo.proximoId(), 12);
    tx.setSelStart(tx.length() - 1);
    dialogo.accept();
    EXPECT_NE(tx.tabelaPorId(12), nullptr);
    EXPECT_EQ(dialogo.proximoId(), 13);
}
