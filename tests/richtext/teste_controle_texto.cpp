/*
 * Tests ControleTexto, the rich text control over a QTextDocument: text, selection and search,
 * character formats, buffers and the clipboard, tables addressed by id, row and column, lists,
 * paragraph borders, headers and footers, display options and undo kinds. Two helpers build a
 * fixed document around a table and read a table back as "cell|cell" rows, so most table tests
 * compare string lists. Document positions start at 0, while table rows and columns start at 1. In
 * the sample table, cell (1,1)'s text "r1c1" sits at 6 to 9 and cellStart reports 7, so
 * select(cellStart - 1, cellLength) picks a cell's text.
 */
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/docx_leitor.h"
#include "platform/richtext/propriedades_formato.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace
{

// A control holding "Antes", a table of rows x 2 cells "r1c1", ... and "Depois".
int ComTabela(ControleTexto& tx, int linhas)
{
    // The caret goes after "Antes" (5 characters), so the table is inserted there with id 10.
    tx.setText(QStringLiteral("Antes"));
    tx.setSelStart(5);
    tx.tableInsert(linhas, 2, 10);
    for (int r = 1; r <= linhas; ++r)
        for (int k = 1; k <= 2; ++k) {
            // Writes each cell's name where its text starts.
            tx.setSelStart(tx.cellStart(10, r, k) - 1);
            tx.setSelText(QStringLiteral("r%1c%2").arg(r).arg(k));
        }
    // The caret goes to the end, after the table, so "Depois" becomes the last paragraph.
    tx.setSelStart(tx.length() - 1);
    tx.setSelText(QStringLiteral("Depois"));
    // This is the first table in the document, and the tests use 10 as its id.
    return 10;
}

// Reads every row as its cells' texts joined by "|", selecting each cell in turn, so the selection
// is left on the last cell. A table with no rows gives an empty list.
QStringList Linhas(ControleTexto& tx, int id)
{
    QStringList r;
    for (int l = 1; l <= tx.tableRows(id); ++l) {
        QString linha;
        for (int k = 1; k <= tx.tableColumns(id); ++k) {
            tx.select(tx.cellStart(id, l, k) - 1, tx.cellLength(id, l, k));
            linha += (k > 1 ? "|" : "") + tx.selText();
        }
        r << linha;
    }
    return r;
}

} // namespace

TEST(ControleTexto, TextoSelecaoESubstituicao)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("Primeira linha\nSegunda"));
    EXPECT_EQ(tx.text(), QStringLiteral("Primeira linha\nSegunda"));
    tx.select(9, 7);
    EXPECT_EQ(tx.selText(), QStringLiteral("linha\nS"));
    tx.setSelText(QStringLiteral("X"));
    // Replacing "linha\nS" with "X" also removes the newline; the caret ends right after the X at
    // 10, with nothing selected.
    EXPECT_EQ(tx.text(), QStringLiteral("Primeira Xegunda"));
    EXPECT_EQ(tx.selStart(), 10);
    EXPECT_EQ(tx.selLength(), 0);
    // A length of -1 selects up to the end.
    tx.select(0, -1);
    EXPECT_EQ(tx.selText(), QStringLiteral("Primeira Xegunda"));
    // Out-of-range selections are clamped, never a crash.
    tx.select(100, 5);
    EXPECT_EQ(tx.selLength(), 0);
}

TEST(ControleTexto, ProcuraSensivelAMaiusculasSelecionaPrimeiraOcorrencia)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("{$nome} e {$nome}\nfim"));
    // Each case: the text to find, the start position, the expected position (-1 when not found)
    // and the selection length afterwards.
    struct Caso {
        const char* texto;
        int inicio, achado, tamanho;
    } casos[] = {
        {"{$nome}", 0, 0, 7},
        {"{$nome}", 1, 10, 7},
        {"{$NOME}", 0, -1, 0},
        {"fim", 0, 18, 3},
        {"ausente", 0, -1, 0},
        {"", 0, -1, 0},
    };
    for (const auto& c : casos) {
        // A 3-character selection is set each time; when nothing is found, find leaves the
        // selection empty. Worked: the second "{$nome}" follows "{$nome} e " at 10, and "fim"
        // follows 7+3+7+1 = 18 characters.
        tx.select(2, 3);
        EXPECT_EQ(tx.find(QString::fromUtf8(c.texto), c.inicio), c.achado) << c.texto;
        EXPECT_EQ(tx.selLength(), c.tamanho) << c.texto;
        if (c.achado >= 0) {
            EXPECT_EQ(tx.selStart(), c.achado);
        }
    }
}

TEST(ControleTexto, FonteECoresDaSelecao)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("abc def"));
    tx.select(0, 3);
    tx.setFontName(QStringLiteral("Arial"));
    tx.setTextColor(QColor(255, 0, 0));
    tx.setBackColor(QColor(0, 128, 255));
    tx.select(0, 3);
    EXPECT_EQ(tx.fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(tx.textColor(), QColor(255, 0, 0));
    EXPECT_EQ(tx.backColor(), QColor(0, 128, 255));
    // Positions 2 to 4 cover "c d", partly Arial and partly not, so the name is empty and both
    // colors are invalid.
    tx.select(2, 3); // mixed
    EXPECT_TRUE(tx.fontName().isEmpty());
    EXPECT_FALSE(tx.textColor().isValid());
    EXPECT_FALSE(tx.backColor().isValid());
}

TEST(ControleTexto, BufferLevaFormatosImagensETabelasParaOutroControle)
{
    ControleTexto a, b;
    a.setText(QStringLiteral("negrito normal"));
    a.select(0, 7);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    // Prop::RPr keeps the run's raw properties XML next to the Qt format, and the buffer must
    // carry both.
    f.setProperty(Prop::RPr, QStringLiteral("<w:rPr><w:b/></w:rPr>"));
    a.cursor().mergeCharFormat(f);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignJustify);
    a.cursor().mergeBlockFormat(bf);
    a.setSelStart(a.length() - 1);
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    a.insertImage(img);
    // A 2 x 2 table with id 7 is inserted after the image.
    a.tableInsert(2, 2, 7);

    b.loadFromBuffer(a.saveToBuffer(false), true);
    EXPECT_EQ(b.text().left(14), QStringLiteral("negrito normal"));
    QTextCursor c(b.documento());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().stringProperty(Prop::RPr), QStringLiteral("<w:rPr><w:b/></w:rPr>"));
    EXPECT_EQ(c.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The text has 14 characters, so the image is at 14, and charFormat at 15 describes the
    // character before it: the image.
    c.setPosition(15);
    EXPECT_TRUE(c.charFormat().isImageFormat());
    // The table is the only child frame of the copied document.
    EXPECT_EQ(b.documento()->rootFrame()->childFrames().size(), 1);

    // Only the selection.
    ControleTexto d;
    a.select(8, 6);
    // With true only the selection, "normal" at 8 to 13, goes into the buffer.
    d.loadFromBuffer(a.saveToBuffer(true), false);
    EXPECT_EQ(d.text(), QStringLiteral("normal"));
    d.clear();
    EXPECT_EQ(d.text(), QString());
}

TEST(ControleTexto, ConsultasDeTabelaEPosicoesDasCelulas)
{
    ControleTexto tx;
    const int id = ComTabela(tx, 3);
    EXPECT_EQ(tx.tableRows(id), 3);
    EXPECT_EQ(tx.tableColumns(id), 2);
    // "r2c1" has 4 characters.
    EXPECT_EQ(tx.cellLength(id, 2, 1), 4);
    // "Antes" and its paragraph end take positions 0-5; each cell has one frame character.
    EXPECT_EQ(tx.cellStart(id, 1, 1), 7);
    EXPECT_EQ(tx.cellStart(id, 1, 2), 12);
    // Caret where cell (2,2)'s text starts: the queries report the table's id and the 1-based row
    // and column.
    tx.select(tx.cellStart(id, 2, 2) - 1, 0);
    EXPECT_EQ(tx.tableAtInputPos(), id);
    EXPECT_EQ(tx.tableRowAtInputPos(), 2);
    EXPECT_EQ(tx.tableColumnAtInputPos(), 2);
    tx.setSelStart(0);
    // Outside any table the queries return 0, and cellStart does too for an unknown id.
    EXPECT_EQ(tx.tableAtInputPos(), 0);
    EXPECT_EQ(tx.tableRowAtInputPos(), 0);
    EXPECT_EQ(tx.cellStart(99, 1, 1), 0);
    // text() shows each cell as its own line between the paragraphs around the table.
    EXPECT_EQ(tx.text(), QStringLiteral("Antes\nr1c1\nr1c2\nr2c1\nr2c2\nr3c1\nr3c2\nDepois"));
}

TEST(ControleTexto, SelecoesDeTabelaCobremExatamenteAsCelulas)
{
    ControleTexto tx;
    const int id = ComTabela(tx, 3);
    int linha, linhas, coluna, colunas;
    // Row 2: from one before its first cell's start up to start plus length of its last cell.
    const int inicio = tx.cellStart(id, 2, 1) - 1;
    const int fim = tx.cellStart(id, 2, 2) + tx.cellLength(id, 2, 2);
    tx.select(inicio, fim - inicio);
    tx.cursor().selectedTableCells(&linha, &linhas, &coluna, &colunas);
    // selectedTableCells reports the first row, row count, first column and column count from 0,
    // so row 2 across both columns is (1, 1, 0, 2).
    EXPECT_EQ(std::tuple(linha, linhas, coluna, colunas), std::tuple(1, 1, 0, 2));

    tx.setSelStart(tx.cellStart(id, 3, 1));
    ASSERT_TRUE(tx.selectTableRow());
    tx.cursor().selectedTableCells(&linha, &linhas, &coluna, &colunas);
    EXPECT_EQ(std::tuple(linha, linhas, coluna, colunas), std::tuple(2, 1, 0, 2));

    tx.setSelStart(tx.cellStart(id, 1, 2));
    ASSERT_TRUE(tx.selectTable());
    tx.cursor().selectedTableCells(&linha, &linhas, &coluna, &colunas);
    EXPECT_EQ(std::tuple(linha, linhas, coluna, colunas), std::tuple(0, 3, 0, 2));

    tx.setSelStart(tx.cellStart(id, 1, 2));
    ASSERT_TRUE(tx.selectTableCell());
    // selectTableCell selects only the cell's text.
    EXPECT_EQ(tx.selText(), QStringLiteral("r1c2"));
}

TEST(ControleTexto, LinhasEColunasDeTabela)
{
    ControleTexto tx;
    const int id = ComTabela(tx, 3);
    tx.setSelStart(tx.cellStart(id, 2, 1));
    tx.selectTableRow();
    // Row 2 is removed, and the rows after it move up.
    ASSERT_TRUE(tx.tableDeleteLines());
    EXPECT_EQ(Linhas(tx, id), QStringList({"r1c1|r1c2", "r3c1|r3c2"}));

    tx.setSelStart(tx.cellStart(id, 1, 1));
    tx.tableInsertLines(2, 1); // below
    tx.setSelStart(tx.cellStart(id, 1, 1));
    tx.tableInsertLines(1, 2); // above
    // The first argument is where (2 below, 1 above) and the second is the count: one empty row
    // went below r1 and two above it.
    EXPECT_EQ(Linhas(tx, id), QStringList({"|", "|", "r1c1|r1c2", "|", "r3c1|r3c2"}));

    tx.setSelStart(tx.cellStart(id, 3, 2));
    // Argument 1 puts the new column to the left of the caret's column, so r1's row becomes
    // "r1c1||r1c2", and deleting column 1 leaves "|r1c2".
    tx.tableInsertColumn(1);
    EXPECT_EQ(tx.tableColumns(id), 3);
    tx.setSelStart(tx.cellStart(id, 3, 1));
    tx.tableDeleteColumn();
    EXPECT_EQ(Linhas(tx, id).at(2), QStringLiteral("|r1c2"));

    // Deleting every row removes the table.
    tx.setSelStart(tx.cellStart(id, 1, 1));
    tx.selectTable();
    tx.tableDeleteLines();
    // With the table gone, tableRows for its id is 0 and only the paragraphs around it remain.
    EXPECT_EQ(tx.tableRows(id), 0);
    EXPECT_EQ(tx.text(), QStringLiteral("Antes\nDepois"));
}

TEST(ControleTexto, BufferDeLinhaVoltaComoLinhasDaMesmaTabela)
{
    // For each model row, copy it to a buffer and delete it; then twice edit a copy in tx2 and
    // paste it back into tx. The two edited copies must take the model row's place, in order.
    for (int linhaModelo : {1, 2, 3}) {
        ControleTexto tx, tx2;
        const int id = ComTabela(tx, 3);
        tx.setSelStart(tx.cellStart(id, linhaModelo, 1));
        tx.selectTableRow();
        const BufferTexto linha = tx.saveToBuffer(true);
        // linhasTabela marks a buffer that holds whole table rows, so they paste back as rows of
        // the same table.
        ASSERT_TRUE(linha.linhasTabela());
        tx.tableDeleteLines();
        for (int i = 0; i < 2; ++i) {
            tx2.clear();
            tx2.loadFromBuffer(linha, true);
            tx2.find(QStringLiteral("c1"), 0);
            // The found "c1" is replaced, so "r2c1|r2c2" becomes "r2-item0|r2c2".
            tx2.setSelText(QStringLiteral("-item%1").arg(i));
            tx.loadFromBuffer(tx2.saveToBuffer(false), true);
        }
        QStringList esperado {"r1c1|r1c2", "r2c1|r2c2", "r3c1|r3c2"};
        const QString modelo = esperado.takeAt(linhaModelo - 1);
        for (int i = 0; i < 2; ++i)
            esperado.insert(linhaModelo - 1 + i, QString(modelo).replace("c1|", QStringLiteral("-item%1|").arg(i)));
        EXPECT_EQ(Linhas(tx, id), esperado) << "modelo na linha " << linhaModelo;
        EXPECT_TRUE(tx.text().endsWith(QStringLiteral("Depois")));
    }
}

TEST(ControleTexto, PaginaEConfiguracoesPorIndice)
{
    ControleTexto tx;
    // Defaults before any change: 11906 by 16837 twips.
    EXPECT_EQ(tx.documentSetting(0).toInt(), 11906);
    EXPECT_EQ(tx.documentSetting(1).toInt(), 16837);
    const int valores[] = {12240, 15840, 1000, 1100, 1200, 1300};
    for (int i = 0; i < 6; ++i)
        tx.setDocumentSetting(i, valores[i]);
    const ConfiguracaoPagina p = tx.pagina();
    EXPECT_EQ(p, (ConfiguracaoPagina {12240, 15840, 1000, 1100, 1200, 1300}));
    // Indices past the page fields hold other values, here a string.
    tx.setDocumentSetting(11, QStringLiteral("senha"));
    EXPECT_EQ(tx.documentSetting(11).toString(), QStringLiteral("senha"));
}

TEST(ControleTexto, AreaDeTransferenciaMantemFormatosDentroDoPrograma)
{
    ControleTexto a, b;
    a.setText(QStringLiteral("um dois"));
    a.select(0, 2);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    a.cursor().mergeCharFormat(negrito);
    a.select(0, 3);
    ASSERT_TRUE(a.clipboard(1)); // cut
    EXPECT_EQ(a.text(), QStringLiteral("dois"));
    b.setText(QStringLiteral("[]"));
    b.setSelStart(1);
    // 3 pastes here; the bold on "um", now at 1 to 2 in b, survives because the copy stayed inside
    // the program.
    ASSERT_TRUE(b.clipboard(3));
    EXPECT_EQ(b.text(), QStringLiteral("[um ]"));
    QTextCursor c(b.documento());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    b.select(0, 1);
    // Here 4 removes the selected "[".
    b.clipboard(4);
    EXPECT_EQ(b.text(), QStringLiteral("um ]"));
    // Text from another program.
    QGuiApplication::clipboard()->setText(QStringLiteral("externo"));
    b.setSelStart(0);
    b.clipboard(3);
    // Plain text that another program put on the system clipboard is pasted as text.
    EXPECT_EQ(b.text(), QStringLiteral("externoum ]"));
}

TEST(ControleTexto, DesfazERefaz)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("abc"));
    tx.setSelStart(3);
    tx.setSelText(QStringLiteral("def"));
    ASSERT_TRUE(tx.canUndo());
    // Undo removes the whole "def" insertion in one step, and redo puts it back.
    tx.undo();
    EXPECT_EQ(tx.text(), QStringLiteral("abc"));
    ASSERT_TRUE(tx.canRedo());
    tx.redo();
    EXPECT_EQ(tx.text(), QStringLiteral("abcdef"));
}

TEST(ControleTexto, QuebraDePaginaEQuadroDeTexto)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("a"));
    tx.setSelStart(1);
    tx.setSelText(QStringLiteral("\fb"));
    // The form feed is stored as the U+FFFC object character, a page break that makes the document
    // two pages long.
    EXPECT_EQ(tx.text(), QStringLiteral("a\uFFFCb"));
    tx.insertTextFrame(2880, 2880);
    tx.setSelText(QStringLiteral("no quadro"));
    EXPECT_EQ(tx.documento()->rootFrame()->childFrames().size(), 1);
    // Values the control reports: 32 inside the text frame, 0 on plain text and, after an image is
    // inserted, 4 at the image.
    EXPECT_EQ(tx.objectAtInputPos(), 32);
    EXPECT_EQ(tx.pageCount(), 2);
    tx.setSelStart(0);
    EXPECT_EQ(tx.objectAtInputPos(), 0);
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::black);
    tx.insertImage(img);
    tx.setSelStart(0);
    EXPECT_EQ(tx.objectAtInputPos(), 4);
}

TEST(ControleTexto, TiposDeDesfazerERefazerParaOsMenus)
{
    ControleTexto tx;
    EXPECT_EQ(tx.undoKind(), 0);
    tx.setText(QStringLiteral("abc"));
    tx.select(0, 2);
    tx.setFontName(QStringLiteral("Liberation Serif"));
    // Each kind checked below is the value the menus read for the latest step; 0 means nothing to
    // undo or redo.
    EXPECT_EQ(tx.undoKind(), 3);
    tx.setSelStart(3);
    tx.setSelText(QStringLiteral("def"));
    EXPECT_EQ(tx.undoKind(), 1);
    tx.select(0, 2);
    tx.setSelText(QString());
    EXPECT_EQ(tx.undoKind(), 2);
    EXPECT_EQ(tx.redoKind(), 0);
    // Undoing the deletion leaves the insertion as the next undo step and fills the redo kind.
    tx.undo();
    EXPECT_EQ(tx.undoKind(), 1);
    EXPECT_EQ(tx.redoKind(), 11);
    tx.undo();
    EXPECT_EQ(tx.undoKind(), 3);
    EXPECT_EQ(tx.redoKind(), 10);
    tx.redo();
    EXPECT_EQ(tx.undoKind(), 1);
    EXPECT_EQ(tx.redoKind(), 11);
    tx.setSelText(QStringLiteral("x")); // a new step drops the redo
    EXPECT_EQ(tx.undoKind(), 1);
    EXPECT_EQ(tx.redoKind(), 0);
}

TEST(ControleTexto, NivelDeListaSobeEDesceRestaurandoRecuos)
{
    // Bullets: level 2, indents 3 and 5. Numbers: level 3, indents 4 and 9.
    struct Caso {
        int tipo, nivel, recuo1, recuo2;
    } casos[] = {{2, 2, 3, 5}, {4, 3, 4, 9}};
    for (const auto& c : casos) {
        ControleTexto tx;
        tx.setText(QStringLiteral("item"));
        // Both lambdas pick bullet or number attributes by tipo, so one loop tests both list
        // kinds.
        auto atributo = [&](int i) { return c.tipo == 2 ? tx.bulletAttribute(i) : tx.numberAttribute(i); };
        auto define = [&](int i, int v) { c.tipo == 2 ? tx.setBulletAttribute(i, v) : tx.setNumberAttribute(i, v); };
        tx.setListType(c.tipo);
        ASSERT_EQ(tx.listType(), c.tipo);
        const int nivel = atributo(c.nivel), a = atributo(c.recuo1), b = atributo(c.recuo2);
        for (const int sinal : {1, -1}) {
            // passo is the gap between the two indents; raising the level shifts both by it, so
            // the first indent takes the second's old value and lowering it undoes the shift.
            const int passo = atributo(c.recuo2) - atributo(c.recuo1);
            define(c.nivel, atributo(c.nivel) + sinal);
            define(c.recuo1, atributo(c.recuo1) + sinal * passo);
            define(c.recuo2, atributo(c.recuo2) + sinal * passo);
            // setListType is called again so the changed attributes reach the paragraph.
            tx.setListType(c.tipo);
            if (sinal == 1) {
                EXPECT_EQ(atributo(c.nivel), nivel + 1) << c.tipo;
                EXPECT_EQ(atributo(c.recuo1), b) << c.tipo;
                EXPECT_GT(tx.cursor().blockFormat().leftMargin(), 0) << c.tipo;
            }
        }
        EXPECT_EQ(atributo(c.nivel), nivel) << c.tipo;
        EXPECT_EQ(atributo(c.recuo1), a) << c.tipo;
        EXPECT_EQ(atributo(c.recuo2), b) << c.tipo;
        // Back at the start, the paragraph's left margin is the first indent divided by 15.
        EXPECT_EQ(tx.cursor().blockFormat().leftMargin(), a / 15.0) << c.tipo;
    }
}

TEST(ControleTexto, NumeracaoDaListaPeloCodigo)
{
    const std::pair<int, QTextListFormat::Style> casos[] = {{3, QTextListFormat::ListDecimal},
        {4, QTextListFormat::ListLowerAlpha}, {5, QTextListFormat::ListUpperAlpha},
        {6, QTextListFormat::ListUpperRoman}, {7, QTextListFormat::ListLowerRoman}};
    for (const auto& [codigo, estilo] : casos) {
        ControleTexto tx;
        tx.setText(QStringLiteral("item"));
        // Number attribute 1 holds the style code, and setListType(4) applies it as the list's Qt
        // style.
        tx.setNumberAttribute(1, codigo);
        tx.setListType(4);
        EXPECT_EQ(tx.cursor().currentList()->format().style(), estilo) << codigo;
        tx.setListType(0);
        EXPECT_EQ(tx.listType(), 0);
    }
}

TEST(ControleTexto, DivideTabelaAcimaOuAbaixoDaLinhaDoCursor)
{
    struct Caso {
        // onde 1 splits above the caret's row and 2 below it.
        int onde;
        QStringList primeira, segunda;
    } casos[] = {
        {1, {"r1c1|r1c2"}, {"r2c1|r2c2", "r3c1|r3c2"}},
        {2, {"r1c1|r1c2", "r2c1|r2c2"}, {"r3c1|r3c2"}},
    };
    for (const auto& c : casos) {
        ControleTexto tx;
        const int id = ComTabela(tx, 3);
        tx.setSelStart(tx.cellStart(id, 2, 1));
        ASSERT_TRUE(tx.tableSplit(c.onde));
        EXPECT_EQ(Linhas(tx, id), c.primeira) << c.onde;
        std::vector<QTextTable*> tabelas;
        // Collects the tables among the root frame's children: a split must leave exactly two.
        for (QTextFrame* f : tx.documento()->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                tabelas.push_back(t);
        ASSERT_EQ(tabelas.size(), 2u);
        tx.setSelStart(tabelas[1]->firstPosition());
        const int nova = tx.tableAtInputPos();
        EXPECT_NE(nova, id);
        EXPECT_EQ(Linhas(tx, nova), c.segunda) << c.onde;
        EXPECT_TRUE(tx.text().endsWith(QStringLiteral("\nDepois")));
        // The new table does not carry the LinhasTabela mark.
        EXPECT_FALSE(tabelas[1]->format().boolProperty(Prop::LinhasTabela));
    }
    ControleTexto tx;
    const int id = ComTabela(tx, 2);
    tx.setSelStart(tx.cellStart(id, 1, 1));
    EXPECT_FALSE(tx.tableSplit(1)); // nothing above the first row
    tx.setSelStart(0);
    // With the caret outside any table there is nothing to split.
    EXPECT_FALSE(tx.tableSplit(2));
}

TEST(ControleTexto, QuadroDeParagrafoLigaEApagaSoOsLadosPedidos)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("um\ndois"));
    tx.select(0, 5);
    tx.setFrameStyle(1 | 2 | 4 | 8 | 64);
    EXPECT_EQ(tx.frameStyle(), 1 | 2 | 4 | 8 | 64);
    tx.setFrameStyle(2048);
    // 2048 clears only 8, leaving 1 | 2 | 4 | 64.
    EXPECT_EQ(tx.frameStyle(), 1 | 2 | 4 | 64);
    tx.setFrameStyle(32 | 256);
    // 32 | 256 clears 1 and 64, leaving 2 | 4.
    EXPECT_EQ(tx.frameStyle(), 2 | 4);
    tx.setFrameLineWidth(60);
    tx.setFrameDistance(240);
    EXPECT_EQ(tx.frameLineWidth(), 60);
    EXPECT_EQ(tx.frameDistance(), 240);
    tx.select(0, 1);
    tx.setFrameStyle(8);
    tx.select(0, 5);
    EXPECT_EQ(tx.frameStyle(), -1); // the paragraphs differ
}

TEST(ControleTexto, CabecalhoERodapeConjuntoEDistancias)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("corpo"));
    EXPECT_EQ(tx.headerFooter(), 0);
    tx.setHeaderFooter(5);
    EXPECT_EQ(tx.headerFooter(), 5);
    tx.setHeaderFooter(15);
    EXPECT_EQ(tx.headerFooter(), 15);
    // Value 15 puts w:titlePg into the section properties, which 5 removes again further down.
    EXPECT_TRUE(tx.pacote().sectPr.contains(QStringLiteral("w:titlePg")));
    tx.setHeaderFooterDistance(1, 567);
    tx.setHeaderFooterDistance(4, 850);
    ControleTexto lido;
    lido.loadBytes(tx.saveBytes(FormatoDocumento::Docx), FormatoDocumento::Docx, false, QStringLiteral("x.docx"));
    EXPECT_EQ(lido.headerFooter(), 15);
    // The new parts are declared, so that word processors read them.
    const QByteArray* tipos = lido.pacote().membro(QStringLiteral("[Content_Types].xml"));
    ASSERT_TRUE(tipos);
    // Both new header parts and both new footer parts are declared in the content types.
    EXPECT_EQ(tipos->count("wordprocessingml.header+xml"), 2);
    EXPECT_EQ(tipos->count("wordprocessingml.footer+xml"), 2);
    EXPECT_TRUE(tipos->contains("document.main+xml"));
    const QByteArray* principal = lido.pacote().membro(QStringLiteral("word/document.xml"));
    ASSERT_TRUE(principal);
    EXPECT_TRUE(principal->contains("xmlns:r=")); // the references' prefix is declared
    // LeDocx alone reads back only the body text.
    EXPECT_EQ(LeDocx(tx.saveBytes(FormatoDocumento::Docx), QStringLiteral("x.docx")).documento->toPlainText(),
        QStringLiteral("corpo"));
    EXPECT_EQ(lido.headerFooterDistance(1), 567);
    EXPECT_EQ(lido.headerFooterDistance(4), 850);
    lido.setHeaderFooter(5);
    EXPECT_EQ(lido.headerFooter(), 5);
    EXPECT_FALSE(lido.pacote().sectPr.contains(QStringLiteral("w:titlePg")));
}

TEST(ControleTexto, CaracteresDeControleNaOpcaoDoDocumento)
{
    ControleTexto tx;
    int avisos = 0;
    tx.setAoMudarExibicao([&] { ++avisos; });
    auto e = tx.exibicao();
    e.caracteresControle = true;
    // A zoom of 5 is raised to 10, as the read-back shows.
    e.zoom = 5;
    tx.setExibicao(e);
    EXPECT_TRUE(tx.documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    EXPECT_EQ(tx.exibicao().zoom, 10);
    e.caracteresControle = false;
    tx.setExibicao(e);
    EXPECT_FALSE(tx.documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    // The callback runs once for each setExibicao call.
    EXPECT_EQ(avisos, 2);
}

// A copy of a table (by a buffer or the clipboard) is a table of its own: the id at the caret
// leads the cell queries to the caret's table, never to the one it was copied from.
TEST(ControleTexto, CopiaDeTabelaTemIdProprio)
{
    ControleTexto tx;
    const int id = ComTabela(tx, 2);
    tx.select(0, tx.length()); // text and table together: the table keeps its format in the copy
    const BufferTexto copia = tx.saveToBuffer(true);
    tx.setSelStart(tx.length() - 1);
    // The copy is pasted at the end, after "Depois".
    tx.loadFromBuffer(copia, true);
    // Caret in row 2 of the copy.
    const int segunda = tx.text().indexOf(QStringLiteral("r2c1"), tx.text().indexOf(QStringLiteral("Depois")));
    ASSERT_GT(segunda, 0);
    tx.setSelStart(segunda);
    const int idCopia = tx.tableAtInputPos();
    EXPECT_NE(idCopia, 0);
    EXPECT_NE(idCopia, id);
    EXPECT_EQ(tx.tableRowAtInputPos(), 2);
    ASSERT_TRUE(tx.selectTableRow());
    // The selected row starts one before its first cell's start, as in Linhas.
    EXPECT_EQ(tx.selStart(), tx.cellStart(idCopia, 2, 1) - 1);
    ASSERT_TRUE(tx.tableDeleteLines());
    EXPECT_EQ(Linhas(tx, id), QStringList({"r1c1|r1c2", "r2c1|r2c2"}));
    EXPECT_EQ(Linhas(tx, idCopia), QStringList({"r1c1|r1c2"}));
    // A table inserted with an id in use gets one of its own too.
    tx.setSelStart(tx.cellStart(id, 1, 1));
    EXPECT_FALSE(tx.tableInsert(1, 1, 50)); // never inside a table
    EXPECT_EQ(tx.tableAtInputPos(), id);
    EXPECT_EQ(tx.tableRows(id), 2);
    tx.setSelStart(tx.length() - 1);
    // The id passed is already in use, so the new table gets another one.
    ASSERT_TRUE(tx.tableInsert(1, 1, id));
    // length() - 2 falls inside the new table's single cell.
    tx.setSelStart(tx.length() - 2);
    const int idNova = tx.tableAtInputPos();
    EXPECT_NE(idNova, 0);
    EXPECT_NE(idNova, id);
    EXPECT_NE(idNova, idCopia);
    EXPECT_EQ(tx.tableRows(id), 2);
}

// Asking for the table at the caret (as the menus do at every move) leaves the document as it was:
// no change, no undo step, not modified.
TEST(ControleTexto, ConsultaDeTabelaNaoAlteraODocumento)
{
    ControleTexto lido, modelo;
    ComTabela(modelo, 2);
    lido.loadBytes(modelo.saveBytes(FormatoDocumento::Docx), FormatoDocumento::Docx, false, QStringLiteral("t.docx"));
    QTextDocument* doc = lido.documento();
    // Clears the modified flag so any change caused by the queries would show.
    doc->setModified(false);
    int mudancas = 0;
    // Counts content changes made during the queries.
    QObject::connect(doc, &QTextDocument::contentsChanged, [&] { ++mudancas; });
    const int passos = doc->availableUndoSteps();
    lido.setSelStart(lido.text().indexOf(QStringLiteral("r2c1")));
    const int id = lido.tableAtInputPos();
    EXPECT_NE(id, 0);
    // The caret is inside a table, where inserting another table is refused.
    EXPECT_FALSE(lido.canInsertTable());
    EXPECT_EQ(lido.tableAtInputPos(), id); // the same id while the table lives
    EXPECT_EQ(lido.tableRows(id), 2);
    EXPECT_EQ(doc->availableUndoSteps(), passos);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(lido.undoKind(), 0);
}
