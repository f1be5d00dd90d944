/*
 * Tests for the template-filling engine. Each test builds a DOCX in memory from a base fixture
 * with a chosen body, loads it into a text control, and drives the engine bound to that control.
 * It then checks the plain text, the character formats, or the XML of the saved package. Most
 * cases also save and reload the result, so every expected text must survive a DOCX round trip.
 * Later tests insert whole DOCX files and check that their numbering, pictures and section breaks
 * come through. One test also opens the output in LibreOffice, but only when LibreOffice is
 * installed.
 */
#include "documents/engine/motor_preenchimento.h"

#include "documents/engine/documento_modelo.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/zip_memoria.h"
#include "tests/richtext/docx_de_pasta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextTable>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace
{

// A template: the base package with `corpo` as the body's content.
QByteArray Modelo(const QString& corpo)
{
    return DocxDePasta(Fixture("documents/modelo_base"), [&](const QString& nome, QByteArray& dados) {
        if (nome == QLatin1String("word/document.xml"))
            dados.replace("{CORPO}", corpo.toUtf8());
    });
}

QString P(const QString& texto)
{
    // The text is HTML-escaped so that characters such as & and < stay text in the XML.
    // xml:space="preserve" keeps leading and trailing blanks, which cases such as "A {$x}" need in
    // order to keep the space before the marker.
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(texto.toHtmlEscaped());
}

QString Tabela(const QList<QStringList>& linhas)
{
    // The column count comes from the first row, so `linhas` must not be empty, because front() on
    // an empty list is undefined. Every row should have that many cells.
    QString s = QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>");
    for (int k = 0; k < linhas.front().size(); ++k)
        s += QStringLiteral("<w:gridCol w:w=\"3000\"/>");
    s += QStringLiteral("</w:tblGrid>");
    for (const auto& l : linhas) {
        // cantSplit on every row and a 3000-dxa width on every cell are what the row-properties
        // test looks for in the repeated copies.
        s += QStringLiteral("<w:tr><w:trPr><w:cantSplit/></w:trPr>");
        for (const auto& c : l)
            s += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>") + P(c)
                + QStringLiteral("</w:tc>");
        s += QStringLiteral("</w:tr>");
    }
    return s + QStringLiteral("</w:tbl>");
}

using Itens = std::vector<std::vector<std::pair<QString, QString>>>;

Itens ItensDe(const QString& marcador, const QStringList& valores)
{
    // Each value gives one item holding a single marker/value pair. For example, ItensDe("{$n}",
    // {"1","2"}) yields {{("{$n}","1")}, {("{$n}","2")}}, so a block is copied twice.
    Itens r;
    for (const auto& v : valores)
        r.push_back({{marcador, v}});
    return r;
}

// Members are built in declaration order. `motor` comes after `tx` and `tx2`, so it is built with
// references to controls that already exist. The template is loaded into `tx` only. The font test
// calls `tx2` the scratch control.
struct Ambiente {
    ControleTexto tx, tx2;
    MotorPreenchimento motor {tx, tx2};
    explicit Ambiente(const QString& corpo)
    {
        tx.loadBytes(Modelo(corpo), FormatoDocumento::Docx, false, QStringLiteral("modelo.docx"));
    }
};

// One table-driven case: a name for the trace, the body XML, the engine calls to run, and the
// exact text of `tx` expected afterwards.
struct Caso {
    const char* nome;
    QString corpo;
    std::function<void(MotorPreenchimento&)> passo;
    QString esperado;
};

} // namespace

TEST(MotorPreenchimento, CasosDaLinguagemDeMarcadores)
{
    // A document that starts with a table has the empty position 0 before it.
    const QString longo(3100, 'x');
    const QList<Caso> casos = {
        {"marcador com valor", P("Município: {$municipio}."),
            [](auto& m) { m.SubstituiVariavel("{$municipio}", "Franca", m.documento()); }, "Município: Franca."},
        {"marcador vazio some", P("Município: {$municipio}."),
            [](auto& m) { m.SubstituiVariavel("{$municipio}", "", m.documento()); }, "Município: ."},
        {"marcador vazio no fim da linha deixa um branco", P("A {$x}") + P("B"),
            [](auto& m) { m.SubstituiVariavel("{$x}", "", m.documento()); }, "A  \nB"},
        {"condicional mantido com um branco", P("Casado[$existeconjuge texto]."),
            [](auto& m) { m.SubstituiVariavel("[$existeconjuge]", " ", m.documento()); }, "Casado  texto."},
        {"condicional vazio some inteiro", P("Casado[$existeconjuge com {$conjuge}]."),
            [](auto& m) { m.SubstituiVariavel("[$existeconjuge]", "", m.documento()); }, "Casado."},
        {"condicional sem fechamento na janela fica", P("[$flag " + longo + "]"),
            [](auto& m) { m.SubstituiVariavel("[$flag]", "", m.documento()); }, "[$flag " + longo + "]"},
        // The closer may stand at any of the 3001 positions after the name, and no further.
        {"condicional com fechamento na ultima posicao da janela", P("[$flag " + QString(2999, 'x') + "]fim"),
            [](auto& m) { m.SubstituiVariavel("[$flag]", "", m.documento()); }, "fim"},
        {"condicional com fechamento logo depois da janela", P("[$flag " + QString(3000, 'x') + "]"),
            [](auto& m) { m.SubstituiVariavel("[$flag]", " ", m.documento()); }, "[$flag " + QString(3000, 'x') + "]"},
        {"condicionais aninhados por dentro primeiro", P("[$a x [$b y] z]"),
            [](auto& m) {
                // The inner conditional is filled first. Kept with " ", "[$b" becomes a blank and
                // its "]" goes, leaving "[$a x   y z]". Keeping "[$a" the same way then gives "  x
                // y z".
                m.SubstituiVariavel("[$b]", " ", m.documento());
                m.SubstituiVariavel("[$a]", " ", m.documento());
            },
            "  x   y z"},
        {"condicional externo descartado fecha no primeiro colchete", P("[$a x [$b y] z]"),
            [](auto& m) { m.SubstituiVariavel("[$a]", "", m.documento()); }, " z]"},
        {"so a primeira ocorrencia", P("{$nome} e {$nome}"),
            [](auto& m) { m.SubstituiVariavel("{$nome}", "Ana", m.documento()); }, "Ana e {$nome}"},
        {"marcador ausente nada muda", P("texto"),
            [](auto& m) { m.SubstituiVariavel("{$ausente}", "X", m.documento()); }, "texto"},
        {"so o marcador inteiro", P("{$proprietario_nome}; {$proprietario}"),
            [](auto& m) { m.SubstituiVariavel("{$proprietario}", "Ana", m.documento()); }, "{$proprietario_nome}; Ana"},
        {"nome sem abertura e ignorado", P("$proprietario}; {$proprietario}"),
            [](auto& m) { m.SubstituiVariavel("{$proprietario}", "Ana", m.documento()); }, "$proprietario}; Ana"},
        {"marcador simples como trecho", P("ABCDEF"), [](auto& m) { m.SubstituiVariavel("CD", "x", m.documento()); },
            "ABxEF"},
        {"marcador simples ausente nao escreve no cursor", P("ABCDEF"),
            [](auto& m) {
                // A selection is set before the call to show that a plain marker that is not found
                // leaves the selected text untouched.
                m.documento().select(1, 2);
                m.SubstituiVariavel("ZZ", "x", m.documento());
            },
            "ABCDEF"},
        {"bloco sem itens some", P("Antes") + P("{+}Item {$n}; {-}") + P("Depois"),
            [](auto& m) { m.RepeteBloco("{+}", "{-}", Itens {}); }, "Antes\n\nDepois"},
        {"bloco com itens", P("Lista: {+}[{$n}]{-} fim"),
            [](auto& m) {
                // Each item gives one copy of the text between the opening and closing markers,
                // with {$n} filled. The markers themselves disappear, giving "[1][2][3]" in place
                // of "{+}[{$n}]{-}".
                m.RepeteBloco("{+}", "{-}", ItensDe("{$n}", {"1", "2", "3"}));
            },
            "Lista: [1][2][3] fim"},
        {"cada par de bloco", P("{<}a{$n}{>}|{[}b{$n}{]}|{(}c{$n}{)}|{$}d{$n}{%}"),
            [](auto& m) {
                // Each pair in kParesBloco is tried in turn. The body holds the four pairs shown,
                // each filled independently with the same two items.
                for (const auto& [abre, fecha] : kParesBloco)
                    m.RepeteBloco(abre, fecha, ItensDe("{$n}", {"1", "2"}));
            },
            "a1a2|b1b2|c1c2|d1d2"},
        {"bloco em paragrafos", P("Antes") + P("{+}") + P("Vértice {$v}") + P("{-}") + P("Depois"),
            [](auto& m) {
                // The opening and closing markers stand in paragraphs of their own. The expected
                // text shows one paragraph "Vértice …" per item between "Antes" and "Depois", with
                // empty lines between them.
                m.RepeteBloco("{+}", "{-}", ItensDe("{$v}", {"P1", "P2"}));
            },
            "Antes\n\nVértice P1\n\nVértice P2\n\nDepois"},
        {"bloco ausente nada muda", P("Sem bloco"),
            [](auto& m) { EXPECT_FALSE(m.RepeteBloco("{+}", "{-}", ItensDe("{$n}", {"1"}))); }, "Sem bloco"},
        {"fechamento antes da abertura nao e bloco", P("{-} x {+}"),
            [](auto& m) { EXPECT_FALSE(m.RepeteBloco("{+}", "{-}", ItensDe("{$n}", {"1"}))); }, "{-} x {+}"},
        {"linha de tabela no meio", Tabela({{"Cab1", "Cab2"}, {"{$TB1}{$a}", "{$b}"}, {"Total", "9"}}) + P("Fim"),
            [](auto& m) {
                // An empty closing marker means a table row. The row holding {$TB1} is repeated
                // once per item with both cells filled, and the marker is removed. Header and
                // total rows keep their places. The leading "\n" is the empty position before a
                // table that opens the document.
                m.RepeteBloco("{$TB1}", "",
                    Itens {{{"{$a}", "a1"}, {"{$b}", "b1"}}, {{"{$a}", "a2"}, {"{$b}", "b2"}},
                        {{"{$a}", "a3"}, {"{$b}", "b3"}}});
            },
            "\nCab1\nCab2\na1\nb1\na2\nb2\na3\nb3\nTotal\n9\nFim"},
        {"linha de tabela na primeira", Tabela({{"{$TB}{$a}", "x"}, {"Total", "9"}}) + P("Fim"),
            [](auto& m) {
                // The marked row is the table's first row. Both copies come before the "Total"
                // row.
                m.RepeteBloco("{$TB}", "", ItensDe("{$a}", {"1", "2"}));
            },
            "\n1\nx\n2\nx\nTotal\n9\nFim"},
        {"linha de tabela na ultima", P("Antes") + Tabela({{"Cab", "Cab"}, {"{$TB5}{$a}", "y"}}) + P("Fim"),
            [](auto& m) {
                // The marked row is the table's last row. The copies end the table, and "Fim"
                // follows directly.
                m.RepeteBloco("{$TB5}", "", ItensDe("{$a}", {"1", "2"}));
            },
            "Antes\nCab\nCab\n1\ny\n2\ny\nFim"},
        {"linha de tabela sem itens some", Tabela({{"Cab", "Cab"}, {"{$TB1}{$a}", "y"}}) + P("Fim"),
            [](auto& m) { m.RepeteBloco("{$TB1}", "", Itens {}); }, "\nCab\nCab\nFim"},
        {"tabela inteira por item", P("Antes") + Tabela({{"{$TI}Vértice", "{$v}"}}) + P("Depois"),
            [](auto& m) {
                // The table's only row is marked, so each item yields "Vértice" and its value in
                // turn, between the two paragraphs.
                m.RepeteBloco("{$TI}", "", ItensDe("{$v}", {"P1", "P2"}));
            },
            "Antes\nVértice\nP1\nVértice\nP2\nDepois"},
        {"bloco de uma linha de tabela entre celulas",
            Tabela({{"Cab1", "Cab2"}, {"{[}{$a}", "{$b}{]}"}, {"Total", "9"}}),
            [](auto& m) {
                // The block opens in one cell and closes in another cell of the same row, so the
                // whole row is repeated. No paragraph follows the table, hence the trailing "\n".
                m.RepeteBloco("{[}", "{]}", Itens {{{"{$a}", "a1"}, {"{$b}", "b1"}}, {{"{$a}", "a2"}, {"{$b}", "b2"}}});
            },
            "\nCab1\nCab2\na1\nb1\na2\nb2\nTotal\n9\n"},
        {"bloco de duas linhas de tabela", Tabela({{"{[}{$a}", "x"}, {"y", "{$b}{]}"}}) + P("Fim"),
            [](auto& m) {
                // The block spans two rows. Both rows are copied together, in order, for each
                // item: a1/x, y/b1, then a2/x, y/b2.
                m.RepeteBloco("{[}", "{]}", Itens {{{"{$a}", "a1"}, {"{$b}", "b1"}}, {{"{$a}", "a2"}, {"{$b}", "b2"}}});
            },
            "\na1\nx\ny\nb1\na2\nx\ny\nb2\nFim"},
        {"bloco dentro de uma celula fica na celula", Tabela({{"{[}{$a};{]}", "x"}}) + P("Fim"),
            [](auto& m) {
                // Both markers sit in one cell, so only that cell's text repeats ("1;2;"). The row
                // is not copied.
                m.RepeteBloco("{[}", "{]}", ItensDe("{$a}", {"1", "2"}));
            },
            "\n1;2;\nx\nFim"},
        {"marcador de linha fora de tabela nada muda", P("{$TB1} solto"),
            [](auto& m) { EXPECT_FALSE(m.RepeteBloco("{$TB1}", "", ItensDe("{$a}", {"1"}))); }, "{$TB1} solto"},
    };
    // Each case gets a fresh Ambiente, so no state from one case reaches the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Ambiente a(c.corpo);
        c.passo(a.motor);
        EXPECT_EQ(a.tx.text(), c.esperado) << c.nome;
        // The result is always a DOCX that reads back with the same text.
        ControleTexto de;
        // The saved bytes are read into a separate control. Matching text there shows that the
        // edit produced a DOCX that reads back the same.
        de.loadBytes(a.tx.saveBytes(FormatoDocumento::Docx), FormatoDocumento::Docx, false, "saida.docx");
        EXPECT_EQ(de.text(), c.esperado) << c.nome << " (relido)";
    }
}

namespace
{

QString RunDe(const QString& texto, const QString& rPr)
{
    // Unlike P, neither argument is escaped. `rPr` is inserted as raw XML, and `texto` must hold
    // no XML special characters.
    return QStringLiteral("<w:r><w:rPr>%1</w:rPr><w:t xml:space=\"preserve\">%2</w:t></w:r>").arg(rPr, texto);
}

// Bold and italic of every character of the first occurrence of `texto`, as "bi" letters.
QStringList FormatosDe(ControleTexto& tx, const QString& texto)
{
    // Only the first match is examined.
    const QTextCursor achado = tx.documento()->find(texto);
    QStringList r;
    for (int p = achado.selectionStart(); p < achado.selectionEnd(); ++p) {
        QTextCursor c(tx.documento());
        // QTextCursor::charFormat gives the format of the character just before the cursor, so
        // position p+1 reads the character at p.
        c.setPosition(p + 1);
        const QTextCharFormat f = c.charFormat();
        // Bold counts from QFont::Bold weight upward. A plain character gives "", a bold italic
        // one gives "bi".
        r << QString(f.fontWeight() >= QFont::Bold ? "b" : "") + (f.fontItalic() ? "i" : "");
    }
    return r;
}

} // namespace

TEST(MotorPreenchimento, ValorTomaOFormatoDoPrimeiroCaractereDoMarcador)
{
    const QString negrito = QStringLiteral("<w:b/>"), italico = QStringLiteral("<w:i/>");
    // The marker's runs: "{$muni" bold, "cipio" plain, "}" italic; and "{" italic, the rest bold.
    const QString dividido = RunDe("{$muni", negrito) + RunDe("cipio", "") + RunDe("}", italico);
    // The opening brace is italic and the rest of the marker bold. The value must follow the
    // brace, not the majority of the marker.
    const QString aberturaItalica = RunDe("{", italico) + RunDe("$municipio}", negrito);
    struct Caso {
        const char* nome;
        QString marcador;
        std::function<void(MotorPreenchimento&)> preenche;
        const char* formato;
    };
    const auto variavel = [](auto& m) { m.SubstituiVariavel("{$municipio}", "Franca", m.documento()); };
    // The memo path is called with its last argument false, so the same format rule is checked for
    // it as well.
    const auto memo = [](auto& m) { m.SubstituiVariavelMemo("{$municipio}", "Franca", false); };
    const Caso casos[] = {
        {"variavel em tres runs", dividido, variavel, "b"},
        {"memo em tres runs", dividido, memo, "b"},
        {"variavel com abertura italica", aberturaItalica, variavel, "i"},
        {"memo com abertura italica", aberturaItalica, memo, "i"},
        {"variavel em um run", RunDe("{$municipio}", italico), variavel, "i"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The marker sits between plain runs, so formatting leaking into the text around the value
        // would show up in the "." check.
        Ambiente a("<w:p>" + RunDe("Município: ", "") + c.marcador + RunDe(".", "") + "</w:p>");
        c.preenche(a.motor);
        ASSERT_EQ(a.tx.text(), QStringLiteral("Município: Franca."));
        // All six letters of "Franca" must carry the format of the marker's first character: "b"
        // for the split marker whose first run is bold, and "i" where "{" is italic.
        EXPECT_EQ(FormatosDe(a.tx, "Franca"), QStringList(6, QString::fromLatin1(c.formato)));
        // The period after the marker keeps its plain format.
        EXPECT_EQ(FormatosDe(a.tx, "."), QStringList {""});
    }
}

TEST(MotorPreenchimento, LinhasRepetidasReusamPropriedadesDaLinhaEDaCelula)
{
    Ambiente a(Tabela({{"Cab1", "Cab2"}, {"{$TB1}{$a}", "{$b}"}}) + P("Fim"));
    // Two items are given and the second has an empty {$b}, so one copied cell is filled with
    // nothing.
    a.motor.RepeteBloco("{$TB1}", "", Itens {{{"{$a}", "a1"}, {"{$b}", "b1"}}, {{"{$a}", "a2"}, {"{$b}", ""}}});
    const QByteArray docx = a.tx.saveBytes(FormatoDocumento::Docx);
    pugi::xml_document d;
    QByteArray xml;
    for (auto& [nome, dados] : LeZip(docx, "saida.docx"))
        if (nome == QLatin1String("word/document.xml"))
            xml = dados;
    ASSERT_TRUE(d.load_buffer(xml.constData(), xml.size()));
    // pugixml's XPath matches prefixed names literally, so these queries rely on the saved part
    // using the "w" prefix.
    const auto linhas = d.select_nodes("//w:tr");
    // The header row plus one copy per item makes three rows; the marked row itself is not kept.
    ASSERT_EQ(linhas.size(), 3u);
    for (const auto& l : linhas) {
        EXPECT_TRUE(l.node().child("w:trPr").child("w:cantSplit"));
        for (auto tc : l.node().children("w:tc")) {
            EXPECT_EQ(tc.child("w:tcPr").child("w:tcW").attribute("w:w").as_int(), 3000);
            // WordprocessingML requires a table cell to end with a paragraph, and this must hold
            // even for the cell whose value was empty.
            EXPECT_STREQ(tc.last_child().name(), "w:p");
        }
    }
}

TEST(MotorPreenchimento, ParagrafosNaoTocadosDoBlocoSaemComoLidos)
{
    // The fixed paragraph has a paragraph id, justification, a bold run and a bookmark. These are
    // features that a copy made through the text control could lose.
    const QString fixo = QStringLiteral(
        "<w:p w14:paraId=\"0A0B0C0D\"><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
        "<w:t>Texto fixo</w:t></w:r><w:bookmarkStart w:id=\"5\" w:name=\"marca\"/><w:bookmarkEnd w:id=\"5\"/></w:p>");
    const QString comValor = QStringLiteral(
        "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:i/></w:rPr><w:t>Valor {$v}</w:t></w:r></w:p>");
    Ambiente a(P("{+}") + fixo + comValor + P("{-}"));
    // Two items give two copies of each paragraph in the block.
    a.motor.RepeteBloco("{+}", "{-}", ItensDe("{$v}", {"1", "2"}));
    pugi::xml_document d;
    QByteArray xml;
    for (auto& [nome, dados] : LeZip(a.tx.saveBytes(FormatoDocumento::Docx), "saida.docx"))
        if (nome == QLatin1String("word/document.xml"))
            xml = dados;
    ASSERT_TRUE(d.load_buffer(xml.constData(), xml.size()));
    const auto fixos = d.select_nodes("//w:p[w:r/w:t='Texto fixo']");
    ASSERT_EQ(fixos.size(), 2u);
    // As read (bookmark kept), with the second copy's paragraph id made unique.
    EXPECT_TRUE(fixos[0].node().child("w:bookmarkStart"));
    // The first copy keeps the id exactly as read.
    EXPECT_STREQ(fixos[0].node().attribute("w14:paraId").value(), "0A0B0C0D");
    EXPECT_STRNE(fixos[1].node().attribute("w14:paraId").value(), "0A0B0C0D");
    // and its bookmark renamed and renumbered, start and end alike.
    const auto inicio = fixos[1].node().child("w:bookmarkStart");
    // The second copy's bookmark gets the "_2" suffix and a new id, so the two copies do not
    // clash. Its end carries the same id as its start.
    EXPECT_STREQ(inicio.attribute("w:name").value(), "marca_2");
    EXPECT_NE(inicio.attribute("w:id").as_int(), 5);
    EXPECT_EQ(fixos[1].node().child("w:bookmarkEnd").attribute("w:id").as_int(), inicio.attribute("w:id").as_int());
    // The value paragraph is the only centered one, so two matches mean one per item.
    const auto valores = d.select_nodes("//w:p[w:pPr/w:jc/@w:val='center']");
    ASSERT_EQ(valores.size(), 2u);
    EXPECT_STREQ(valores[1].node().select_node(".//w:t").node().text().get(), "Valor 2");
    // The second copy is filled with "2" and still has its italic run.
    EXPECT_TRUE(valores[1].node().select_node(".//w:rPr/w:i"));
}

TEST(MotorPreenchimento, FonteReaplicadaEProgressoPorMarcador)
{
    const auto fonte = [](const char* nome) {
        return QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\"/>").arg(QString::fromLatin1(nome));
    };
    // The copy's text in Arial, its marker in Courier New: the filled value's font, where the
    // scratch control's caret stands, goes over the whole copy, and the text around stays.
    const QString corpo = "<w:p>" + RunDe("Antes ", fonte("Times New Roman")) + RunDe("{+}Item ", fonte("Arial"))
        + RunDe("{$n}{-}", fonte("Courier New")) + RunDe(" depois", fonte("Times New Roman")) + "</w:p>";
    struct Caso {
        bool reaplica;
        const char* item;
    };
    // With reapplication on, each copy takes the font at the filled value (Courier New). With it
    // off, the copy keeps both fonts, and fontName reports a mixed selection as empty.
    for (const Caso& c : {Caso {true, "Courier New"}, Caso {false, ""}}) {
        SCOPED_TRACE(c.reaplica);
        Ambiente a(corpo);
        int passos = 0;
        // The callback counts progress steps during the fill.
        a.motor.defineProgresso([&] { ++passos; });
        a.motor.RepeteBloco("{+}", "{-}", ItensDe("{$n}", {"1", "2"}), c.reaplica);
        // Two items, each with one marker, give two steps.
        EXPECT_EQ(passos, 2);
        EXPECT_EQ(a.tx.text(), QStringLiteral("Antes Item 1Item 2 depois"));
        for (const char* copia : {"Item 1", "Item 2"}) {
            // find selects the match, and fontName then reads the font of that selection.
            a.tx.find(QString::fromLatin1(copia), 0);
            EXPECT_EQ(a.tx.fontName(), QString::fromLatin1(c.item)) << copia; // mixed: empty
        }
        for (const char* fora : {"Antes", "depois"}) {
            a.tx.find(QString::fromLatin1(fora), 0);
            EXPECT_EQ(a.tx.fontName(), QStringLiteral("Times New Roman")) << fora;
        }
        // A marker that is absent still counts one step, taking the count from 2 to 3.
        a.motor.SubstituiVariavelEditor("{$nada}", "x");
        EXPECT_EQ(passos, 3);
    }
}

TEST(MotorPreenchimento, MemoEImagem)
{
    Ambiente a(P("Obs: {$obs}") + P("Foto: {$fotografia}") + P("{$croqui}"));
    // The CRLF pair between the lines is dropped, so the two lines join as "linha 1linha 2".
    a.motor.SubstituiVariavelMemo("{$obs}", "linha 1\r\nlinha 2", true);
    EXPECT_TRUE(a.tx.text().startsWith(QStringLiteral("Obs: linha 1linha 2\n")));
    QImage foto(400, 100, QImage::Format_RGB32); // wider than the box: cropped at the sides
    foto.fill(Qt::green);
    // With the flag true, the marker becomes a picture, seen in the text as the object replacement
    // character U+FFFC after "Foto: ".
    a.motor.SubstituiVariavelImagem("{$fotografia}", foto, 6.5, 8.5, true);
    // With the flag false, the expected text leaves this paragraph empty, with no object
    // character.
    a.motor.SubstituiVariavelImagem("{$croqui}", foto, 6.5, 8.5, false);
    // An absent marker leaves the text unchanged.
    a.motor.SubstituiVariavelImagem("{$ausente}", foto, 6.5, 8.5, true);
    EXPECT_EQ(a.tx.text(), QStringLiteral("Obs: linha 1linha 2\nFoto: \uFFFC\n"));
    const QImage q = AjustaImagemAoQuadro(foto, 6.5, 8.5);
    // The box is 6.5 by 8.5 cm at 96 dpi. 96×8.5/2.54 ≈ 321.3 gives width 321, and 96×6.5/2.54 ≈
    // 245.7 gives height 246. A 400×100 picture is brought to exactly that size.
    EXPECT_EQ(q.size(), QSize(321, 246)); // round(96 x cm / 2.54)
    const QImage alta = AjustaImagemAoQuadro(QImage(100, 400, QImage::Format_RGB32), 6.5, 8.5);
    // A tall 100×400 picture also comes out at the box size, so the size does not follow the
    // picture's orientation.
    EXPECT_EQ(alta.size(), QSize(321, 246));
    // Only CRLF pairs are removed. A lone "\n" stays, so "a\r\nb\nc\r\n" becomes "ab\nc".
    EXPECT_EQ(RemoveQuebrasLinha("a\r\nb\nc\r\n"), QStringLiteral("ab\nc"));
    // An empty value for an absent marker must simply run without failing. Nothing is checked
    // afterwards.
    a.motor.SubstituiVariavelMemo("{$vazio}", "", false);
}

namespace
{

std::map<QString, QByteArray> MembrosDe(const QByteArray& docx)
{
    // Members are keyed by name. A repeated name keeps the last data read.
    std::map<QString, QByteArray> m;
    for (auto& [nome, dados] : LeZip(docx, "saida.docx"))
        m[nome] = dados;
    return m;
}

pugi::xml_document XmlDe(const QByteArray& dados)
{
    pugi::xml_document d;
    // A parse failure is recorded as a test failure, but the empty document is still returned so
    // the caller can go on.
    EXPECT_TRUE(d.load_buffer(dados.constData(), dados.size()));
    return d;
}

// Pictures and lists of the saved document resolve to its parts; drawing ids are unique.
void VerificaReferencias(const QByteArray& docx, size_t desenhos, std::set<int> listas)
{
    auto m = MembrosDe(docx);
    const auto d = XmlDe(m["word/document.xml"]);
    const auto rels = XmlDe(m["word/_rels/document.xml.rels"]);
    std::set<int> ids;
    // Drawing ids must be unique. insert() reports a repeat by returning false in `second`.
    for (auto x : d.select_nodes("//wp:docPr"))
        EXPECT_TRUE(ids.insert(x.node().attribute("id").as_int()).second);
    EXPECT_EQ(ids.size(), desenhos);
    // Every embedded picture must point to a relationship whose target, taken relative to word/,
    // exists in the package.
    for (auto x : d.select_nodes("//a:blip")) {
        const std::string id = x.node().attribute("r:embed").value();
        const auto rel = rels.select_node(("//Relationship[@Id='" + id + "']").c_str()).node();
        ASSERT_TRUE(rel) << id;
        EXPECT_TRUE(m.count(QStringLiteral("word/") + QString::fromUtf8(rel.attribute("Target").value())));
    }
    // The numbering part is found through its relationship type rather than a fixed file name.
    const auto relNumeracao = rels.select_node("//Relationship[contains(@Type, '/numbering')]").node();
    ASSERT_TRUE(relNumeracao);
    const QString parte = QStringLiteral("word/") + QString::fromUtf8(relNumeracao.attribute("Target").value());
    ASSERT_TRUE(m.count(parte));
    // The content types must list the numbering part under its absolute path, with a leading
    // slash.
    EXPECT_TRUE(m["[Content_Types].xml"].contains(("/" + parte).toUtf8()));
    const auto numeracao = XmlDe(m[parte]);
    std::set<int> usadas, definidas;
    for (auto x : d.select_nodes("//w:numId"))
        usadas.insert(x.node().attribute("w:val").as_int());
    for (auto x : numeracao.select_nodes("//w:num"))
        definidas.insert(x.node().attribute("w:numId").as_int());
    // The list ids used in the body must equal the expected set exactly, and each one must be
    // defined by a w:num in the numbering part.
    EXPECT_EQ(usadas, listas);
    for (int l : usadas)
        EXPECT_TRUE(definidas.count(l)) << "lista " << l;
}

} // namespace

TEST(MotorPreenchimento, InsereArquivoDocumentoTrazNumeracaoEImagens)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("monografia_inserida.docx"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The fixture is written to a real file because InsereArquivoDocumento takes a path.
        f.write(DocxDePasta(Fixture("richtext/tabela_mesclada_numerada")));
    }
    // Into a document without lists: the inserted document's numbering comes along.
    ControleTexto tx, tx2;
    MotorPreenchimento motor(tx, tx2);
    tx.loadBytes(Modelo(P("Relatório") + P("{$monografias}")), FormatoDocumento::Docx, false, "relatorio.docx");
    tx.find("{$monografias}", 0);
    // The marker is cleared first, so both insertions land at the caret where it stood.
    tx.setSelText(QString());
    motor.InsereArquivoDocumento(arquivo, tx);
    motor.InsereArquivoDocumento(arquivo, tx);
    EXPECT_EQ(tx.text().count(QStringLiteral("IDENTIFICAÇÃO")), 2);
    // Two insertions of the same file give 6 unique drawings, which is 3 pictures per copy, and
    // lists 1 and 2.
    VerificaReferencias(tx.saveBytes(FormatoDocumento::Docx), 6, {1, 2}); // each its own list

    // Into a document with its own list 1: the inserted lists are renumbered.
    ControleTexto outro;
    outro.loadBytes(DocxDePasta(Fixture("richtext/tabela_mesclada_numerada")), FormatoDocumento::Docx, false, "a.docx");
    // The caret goes to the position just before the final one, so the insertion lands at the end
    // of the existing text.
    outro.setSelStart(outro.length() - 1);
    motor.InsereArquivoDocumento(arquivo, outro);
    // The document already uses list 1, so the inserted list must take a different id, and the set
    // is again {1, 2}.
    VerificaReferencias(outro.saveBytes(FormatoDocumento::Docx), 6, {1, 2});

    // A section break of the inserted document does not bring its headers along.
    QTemporaryDir outra;
    const QString comSecao = outra.filePath("com_secao.docx");
    {
        QFile f(comSecao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The inserted document's only paragraph carries a section break that refers to a header.
        f.write(Modelo("<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/>"
                       "<w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:pPr><w:r><w:t>Seção</w:t></w:r></w:p>"));
    }
    motor.InsereArquivoDocumento(comSecao, tx);
    const QByteArray comQuebra = tx.saveBytes(FormatoDocumento::Docx);
    // The header reference is dropped, but the paragraph's text is still inserted.
    EXPECT_FALSE(MembrosDe(comQuebra)["word/document.xml"].contains("headerReference"));
    EXPECT_TRUE(MembrosDe(comQuebra)["word/document.xml"].contains("Seção"));

    // A missing file is an error naming it.
    EXPECT_THROW(motor.InsereArquivoDocumento(QStringLiteral("/nao/existe.docx"), tx), ErroArquivo);
}

TEST(MotorPreenchimento, ModeloPreenchidoAbreNoLibreOffice)
{
    // This test depends on an external program and is skipped when none is found.
    if (ProgramaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) não instalado";
    Ambiente a(P("MEMORIAL DESCRITIVO") + P("Município: {$municipio}")
        + Tabela({{"Vértice", "Coordenada"}, {"{$TB1}{$v}", "{$c}"}}) + P("Fim"));
    // Here the filled document is passed as the control itself rather than through documento().
    a.motor.SubstituiVariavel("{$municipio}", "Franca", a.tx);
    a.motor.RepeteBloco("{$TB1}", "",
        Itens {{{"{$v}", "ABC-M-0001"}, {"{$c}", "7.654.321,00"}}, {{"{$v}", "ABC-M-0002"}, {"{$c}", "7.654.400,00"}}});
    const QByteArray docx = a.tx.saveBytes(FormatoDocumento::Docx);
    const QString texto
        = QString::fromUtf8(ConverteComLibreOffice(docx, "docx", "txt:Text (encoded):UTF8", "memorial.docx"));
    for (const char* palavra : {"MEMORIAL DESCRITIVO", "Franca", "ABC-M-0001", "ABC-M-0002", "7.654.400,00", "Fim"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(palavra))) << palavra;
    // No unfilled "{$" marker may reach the converted text.
    EXPECT_FALSE(texto.contains("{$"));
    // The PDF export must produce bytes that start with the PDF header.
    const QByteArray pdf = ConverteComLibreOffice(docx, "docx", "pdf", "memorial.docx");
    EXPECT_TRUE(pdf.startsWith("%PDF"));

    // A template with merged cells, pictures and numbered headings inserted twice into a letterhead.
    ControleTexto tx, tx2;
    MotorPreenchimento motor(tx, tx2);
    tx.loadBytes(DocxDePasta(Fixture("richtext/timbrado")), FormatoDocumento::Docx, false, "timbrado.docx");
    motor.SubstituiVariavel("{$municipio}", "Franca", tx);
    QTemporaryDir pasta;
    const QString monografia = pasta.filePath(QStringLiteral("monografia_lo.docx"));
    {
        QFile f(monografia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DocxDePasta(Fixture("richtext/tabela_mesclada_numerada")));
    }
    // The caret goes to the position before the end, so both copies are added after the
    // letterhead's text.
    tx.setSelStart(tx.length() - 1);
    motor.InsereArquivoDocumento(monografia, tx);
    motor.InsereArquivoDocumento(monografia, tx);
    const QString relatorio = QString::fromUtf8(ConverteComLibreOffice(
        tx.saveBytes(FormatoDocumento::Docx), "docx", "txt:Text (encoded):UTF8", "relatorio.docx"));
    // The heading appears twice, once for each inserted copy, as read by LibreOffice.
    EXPECT_EQ(relatorio.count(QStringLiteral("IDENTIFICAÇÃO")), 2) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Franca")));
}

TEST(MotorPreenchimento, ModeloAusenteEGravacaoQueFalhaSaoInformados)
{
    ControleTexto tx;
    tx.setText(QStringLiteral("anterior"));
    // A missing path, a PDF file and bytes that are not a DOCX are each rejected with ErroArquivo.
    EXPECT_THROW(CarregaModelo(tx, QStringLiteral("/nao/existe/modelo.docx")), ErroArquivo);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("modelo.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    EXPECT_THROW(CarregaModelo(tx, pdf), ErroArquivo);
    const QString ruim = pasta.filePath("ruim.docx");
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é docx");
    }
    EXPECT_THROW(CarregaModelo(tx, ruim), ErroArquivo);
    // After all three failures the control still holds its earlier text, so a failed load does not
    // clear it.
    EXPECT_EQ(tx.text(), QStringLiteral("anterior"));

    QString mensagem;
    // Saving into a folder that does not exist returns false and fills the message with the "Erro
    // salvando arquivo " prefix.
    EXPECT_FALSE(GravaDocumento(tx, pasta.filePath("falta/saida.docx"), 0, &mensagem));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro salvando arquivo ")));
    const QString saida = pasta.filePath("saida.docx");
    EXPECT_TRUE(GravaDocumento(tx, saida, 0, &mensagem));
    // Reloading the saved file restores the same text, so a successful save can be read back as a
    // template.
    CarregaModelo(tx, saida);
    EXPECT_EQ(tx.text(), QStringLiteral("anterior"));
}
