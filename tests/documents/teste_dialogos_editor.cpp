#include "documents/ui/dialogos_editor.h"
#include "platform/richtext/controle_texto.h"

#include <QTextTable>
#include <gtest/gtest.h>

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
