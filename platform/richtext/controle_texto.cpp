/*
 * Wraps a DocumentoTexto with one editing cursor, m_cursor, which every selection, insert and
 * table operation moves. Positions are character offsets into the document, clamped to
 * posicaoMaxima. Text read out turns paragraph separators and frame characters into '\n'. Text put
 * in turns CR and CRLF into '\n' and each '\f' into a page-break object. BufferTexto carries
 * fragments between controls and through the clipboard, marking whole table rows so that they are
 * inserted again as rows. Tables get numeric ids from their format's IdTabela or from
 * m_idsProprios, recomputed on each lookup. Page setup lives in m_pagina, and other settings live
 * in m_configuracoes.
 */
#include "platform/richtext/controle_texto.h"

#include "common/erros.h"
#include "platform/richtext/documento_texto.h"
#include "platform/richtext/pdf_documento.h"
#include "platform/richtext/propriedades_formato.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <map>
#include <optional>
#include <set>

namespace
{

bool EhCaractereQuadro(QChar c)
{
    return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1; // begin / end of frame
}

// Format for typed text: what the previous character had, without object data.
QTextCharFormat FormatoParaTexto(QTextCharFormat f)
{
    // Text inserted after a picture or page-break marker must not inherit that object's data, so
    // the object properties are dropped.
    f.clearProperty(QTextFormat::ObjectType);
    f.clearProperty(QTextFormat::ObjectIndex);
    f.clearProperty(QTextFormat::ImageName);
    f.clearProperty(QTextFormat::ImageWidth);
    f.clearProperty(QTextFormat::ImageHeight);
    f.clearProperty(Prop::XmlObjeto);
    f.clearProperty(Prop::Relacoes);
    f.clearProperty(Prop::QuebraPagina);
    return QTextCharFormat(f);
}

// Format for text that replaces a selection: that of its first character, so that a value
// replacing a marker takes the marker's format however its runs are split.
QTextCharFormat FormatoDaSelecao(const QTextCursor& c)
{
    // Without a selection, QTextCursor gives the format of the character before the caret.
    if (!c.hasSelection())
        return c.charFormat();
    QTextCursor primeiro(c.document());
    primeiro.setPosition(c.selectionStart());
    const QTextBlock bloco = primeiro.block();
    // At a paragraph's end, moving one ahead would cross into the next paragraph, so the format
    // before the start is kept. For example, with a paragraph at 0 of length 5, a start of 4 fails
    // 4 < 4 and stays.
    if (c.selectionStart() < bloco.position() + bloco.length() - 1)
        primeiro.setPosition(c.selectionStart() + 1); // the format before it is the first character's
    return primeiro.charFormat();
}

void ProcuraTabelas(QTextFrame* quadro, std::vector<QTextTable*>& saida)
{
    // This is a depth-first walk, so a table is listed before the tables nested in its cells or
    // frames.
    for (QTextFrame* filho : quadro->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(filho))
            saida.push_back(t);
        ProcuraTabelas(filho, saida);
    }
}

int TwipsParaPixels(int twips)
{
    // 1440 twips per inch divided by 96 pixels per inch gives 15. Integer division truncates, so
    // 1440 gives 96 and 1000 gives 66.
    return twips / 15; // 96 dpi
}

// The format and content of a cell into an empty cell.
void CopiaCelula(const QTextTableCell& de, QTextTableCell para)
{
    // The target cell must be empty. Its paragraph gets the source's first paragraph format before
    // the content goes in, because the fragment's first paragraph joins that existing paragraph.
    para.setFormat(de.format());
    QTextCursor sel(de.firstCursorPosition());
    sel.setPosition(de.lastPosition(), QTextCursor::KeepAnchor);
    QTextCursor ins = para.firstCursorPosition();
    ins.setBlockFormat(de.firstCursorPosition().blockFormat());
    ins.insertFragment(sel.selection());
}

// Copies rows [primeira, primeira + n) of a table into an empty document, as one table marked as
// a buffer of whole rows.
void CopiaLinhas(QTextTable* origem, int primeira, int n, QTextDocument& destino)
{
    QTextCursor c(&destino);
    QTextTableFormat tf = origem->format();
    // The mark makes tabelaDeLinhas recognise the copy as whole rows, and the copied rows carry no
    // table id.
    tf.setProperty(Prop::LinhasTabela, true);
    tf.clearProperty(Prop::IdTabela);
    const int colunas = origem->columns();
    QTextTable* t = c.insertTable(n, colunas, tf);
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < colunas; ++k) {
            const QTextTableCell de = origem->cellAt(primeira + r, k);
            // A cell merged across columns is reported at its first column, so it is copied only
            // once.
            if (de.column() != k)
                continue;
            if (de.row() < primeira + r)
                t->cellAt(r, k).setFormat(de.format()); // continuation of a cell merged above
            else
                CopiaCelula(de, t->cellAt(r, k));
        }
    }
    // Merging waits until every cell is filled, so that cellAt(r, k) still addresses single cells
    // while copying.
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < colunas; ++k) {
            const QTextTableCell de = origem->cellAt(primeira + r, k);
            // Only cells that start at this row and column are merged; continuations of merges
            // from rows above the range stay separate.
            if (de.row() != primeira + r || de.column() != k)
                continue;
            // A row span is clipped to the rows copied: a cell spanning 3 rows that starts at r =
            // 1 with n = 3 gets 2. Column spans need no clipping, because every column is copied.
            const int linhas = std::min(de.rowSpan(), n - r);
            if (linhas > 1 || de.columnSpan() > 1)
                t->mergeCells(r, k, linhas, de.columnSpan());
        }
    }
}

} // namespace

ControleTexto::ControleTexto()
    : m_doc(std::make_unique<DocumentoTexto>())
    , m_cursor(m_doc.get())
    , m_pacote(std::make_unique<PacoteDocx>())
{
    m_configuracoes[9] = 1; // HTML with its stylesheet inline
    acompanhaDesfazer();
}

ControleTexto::~ControleTexto() = default;

QString ControleTexto::text() const
{
    // toRawText keeps the frame markers and the U+2029 paragraph separators, so tables and frames
    // read as line breaks.
    QString t = m_doc->toRawText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || EhCaractereQuadro(c))
            c = '\n';
    return t;
}

void ControleTexto::setText(const QString& texto)
{
    // Replacing the whole document through setSelText applies the same CR and page-break handling
    // in one edit block, and then the caret goes to the start.
    QTextCursor c(m_doc.get());
    c.select(QTextCursor::Document);
    m_cursor = c;
    setSelText(texto);
    m_cursor.setPosition(0);
}

int ControleTexto::length() const
{
    // characterCount includes the document's final paragraph separator, so the last caret position
    // is one less (posicaoMaxima).
    return m_doc->characterCount();
}

int ControleTexto::posicaoMaxima() const
{
    return m_doc->characterCount() - 1;
}

int ControleTexto::selStart() const
{
    return m_cursor.selectionStart();
}

int ControleTexto::selLength() const
{
    return m_cursor.selectionEnd() - m_cursor.selectionStart();
}

void ControleTexto::setSelStart(int posicao)
{
    aplicaSelecao(posicao, posicao);
}

void ControleTexto::setSelLength(int tamanho)
{
    const int inicio = selStart();
    // A negative length selects to the end of the document.
    aplicaSelecao(inicio, tamanho < 0 ? posicaoMaxima() : inicio + tamanho);
}

void ControleTexto::select(int inicio, int tamanho)
{
    aplicaSelecao(inicio, tamanho < 0 ? posicaoMaxima() : inicio + tamanho);
}

void ControleTexto::aplicaSelecao(int inicio, int fim)
{
    const int maximo = posicaoMaxima();
    // The start is clamped to [0, max] and the end to [start, max], so a selection never runs
    // backward: aplicaSelecao(5, 2) gives an empty selection at 5.
    inicio = std::clamp(inicio, 0, maximo);
    fim = std::clamp(fim, inicio, maximo);
    // A table selection ends one past its last cell: keep it off the next frame character.
    if (fim > inicio && EhCaractereQuadro(m_doc->characterAt(fim - 1)))
        --fim;
    m_cursor.setPosition(inicio);
    m_cursor.setPosition(fim, QTextCursor::KeepAnchor);
}

QString ControleTexto::selText() const
{
    // selectedText marks paragraph breaks with U+2029, which is turned into '\n' like the frame
    // characters.
    QString t = m_cursor.selectedText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || EhCaractereQuadro(c))
            c = '\n';
    return t;
}

void ControleTexto::setSelText(const QString& texto)
{
    QString t = texto;
    // CRLF is replaced before a lone CR, so "\r\n" becomes one '\n' rather than two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\r', '\n');
    // The format is taken before the selection is removed; after removal, the caret would report
    // the character before the selection instead.
    const QTextCharFormat formato = FormatoParaTexto(FormatoDaSelecao(m_cursor));
    m_cursor.beginEditBlock();
    if (m_cursor.hasSelection())
        m_cursor.removeSelectedText();
    // Each '\f' becomes an object replacement character whose format has QuebraPagina set: "a\fb"
    // gives 'a', a break, then 'b'. Empty parts insert nothing, so "\f" alone gives only the
    // break.
    const QStringList partes = t.split('\f');
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0) {
            QTextCharFormat quebra = formato;
            quebra.setProperty(Prop::QuebraPagina, true);
            m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), quebra);
        }
        if (!partes[i].isEmpty())
            m_cursor.insertText(partes[i], formato);
    }
    m_cursor.endEditBlock();
}

int ControleTexto::find(const QString& texto, int inicio)
{
    // The search is case-sensitive and runs forward from inicio. Empty text, a negative start or
    // no match clears the selection and returns -1.
    if (!texto.isEmpty() && inicio >= 0) {
        const QTextCursor achado = m_doc->find(texto, inicio, QTextDocument::FindCaseSensitively);
        if (!achado.isNull()) {
            m_cursor.setPosition(achado.selectionStart());
            m_cursor.setPosition(achado.selectionEnd(), QTextCursor::KeepAnchor);
            return achado.selectionStart();
        }
    }
    m_cursor.clearSelection();
    return -1;
}

// The value `valor` gives for the selection's characters, or `misto` when they differ; at the
// caret, the value of the format typing would use.
template<typename T, typename F> T ControleTexto::uniforme(F valor, T misto) const
{
    // Every text fragment overlapping [inicio, fim) is compared, block by block, and the first
    // difference returns misto.
    if (!m_cursor.hasSelection())
        return valor(m_cursor.charFormat());
    const int inicio = m_cursor.selectionStart(), fim = m_cursor.selectionEnd();
    std::optional<T> comum;
    for (QTextBlock b = m_doc->findBlock(inicio); b.isValid() && b.position() < fim; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment counts when it overlaps the selection at all: for [3, 7), a fragment at
            // [0, 3) is skipped and one at [2, 5) counts.
            if (f.position() + f.length() <= inicio || f.position() >= fim)
                continue;
            const T v = valor(f.charFormat());
            if (comum && *comum != v)
                return misto;
            comum = v;
        }
    }
    // A selection that touches no fragment falls back to the caret's format.
    return comum.value_or(valor(m_cursor.charFormat()));
}

QString ControleTexto::fontName() const
{
    return uniforme<QString>(
        [](const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }, QString());
}

void ControleTexto::setFontName(const QString& nome)
{
    QTextCharFormat f;
    f.setFontFamilies({nome});
    // With a selection the family is merged into each of its characters; without one, only the
    // format that typing will use changes.
    m_cursor.mergeCharFormat(f);
}

QColor ControleTexto::textColor() const
{
    return uniforme<QColor>([](const QTextCharFormat& f) { return f.foreground().color(); }, QColor());
}

void ControleTexto::setTextColor(const QColor& cor)
{
    QTextCharFormat f;
    f.setForeground(cor);
    m_cursor.mergeCharFormat(f);
}

QColor ControleTexto::backColor() const
{
    return uniforme<QColor>(
        [](const QTextCharFormat& f) {
            // A missing brush is reported as transparent, because an unset QBrush's color is black
            // and would read as a black background.
            return f.background().style() == Qt::NoBrush ? QColor(Qt::transparent) : f.background().color();
        },
        QColor());
}

void ControleTexto::setBackColor(const QColor& cor)
{
    QTextCharFormat f;
    f.setBackground(cor);
    m_cursor.mergeCharFormat(f);
}

QTextTable* ControleTexto::tabelaDeLinhas(const QTextDocument& doc) const
{
    // A buffer counts as rows only when its single child frame is a marked table and every
    // paragraph outside it is empty (length 1, the separator alone).
    const auto filhos = doc.rootFrame()->childFrames();
    if (filhos.size() != 1)
        return nullptr;
    auto* t = qobject_cast<QTextTable*>(filhos.front());
    if (!t || !t->format().property(Prop::LinhasTabela).toBool())
        return nullptr;
    // Nothing but empty paragraphs around the table.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Blocks inside the table's range are its cells' paragraphs and are not tested.
        if (b.position() >= t->firstPosition() && b.position() <= t->lastPosition())
            continue;
        if (b.length() > 1)
            return nullptr;
    }
    return t;
}

BufferTexto ControleTexto::saveToBuffer(bool soSelecao) const
{
    if (!soSelecao) {
        // The mark is recomputed on the copy, so a document that is itself only a row buffer
        // travels as rows.
        std::shared_ptr<QTextDocument> copia(m_doc->clone());
        const bool linhas = tabelaDeLinhas(*copia) != nullptr;
        return BufferTexto(std::move(copia), linhas);
    }
    auto doc = std::make_shared<DocumentoTexto>();
    // The private copy never needs undo history.
    doc->setUndoRedoEnabled(false);
    // Whole rows of a table travel as rows.
    if (m_cursor.hasComplexSelection()) {
        int linha, linhas, coluna, colunas;
        m_cursor.selectedTableCells(&linha, &linhas, &coluna, &colunas);
        QTextTable* t = m_cursor.currentTable();
        if (t && coluna == 0 && colunas == t->columns()) {
            CopiaLinhas(t, linha, linhas, *doc);
            return BufferTexto(std::move(doc), true);
        }
    } else if (const int s = m_cursor.selectionStart(), e = m_cursor.selectionEnd(); e > s) {
        // One cell of a one-column table.
        if (QTextTable* t = tabelaNaPosicao(s); t && t->columns() == 1) {
            const QTextTableCell a = t->cellAt(s);
            // In a one-column table, selecting a whole cell's content is treated as selecting its
            // row.
            if (s == a.firstPosition() && e == a.lastPosition()) {
                CopiaLinhas(t, a.row(), 1, *doc);
                return BufferTexto(std::move(doc), true);
            }
        }
    }
    // Otherwise the selection is copied as it is, unmarked.
    QTextCursor c(doc.get());
    c.insertFragment(m_cursor.selection());
    return BufferTexto(std::move(doc), false);
}

void ControleTexto::insereLinhasDeBuffer(QTextTable* destino, int linha, const QTextDocument& origem)
{
    // The caller must pass a buffer that tabelaDeLinhas accepts; otherwise fonte is null.
    QTextTable* fonte = tabelaDeLinhas(origem);
    const int n = fonte->rows();
    // Source columns beyond the destination's are dropped, and destination columns beyond the
    // source's stay empty.
    const int colunas = std::min(fonte->columns(), destino->columns());
    // A row at or past the end appends the new rows instead of inserting them.
    if (linha >= destino->rows())
        destino->appendRows(n);
    else
        destino->insertRows(linha, n);
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < colunas; ++k) {
            const QTextTableCell de = fonte->cellAt(r, k);
            if (de.column() != k || de.row() != r)
                continue;
            CopiaCelula(de, destino->cellAt(linha + r, k));
        }
    }
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < colunas; ++k) {
            const QTextTableCell de = fonte->cellAt(r, k);
            if (de.row() == r && de.column() == k && (de.rowSpan() > 1 || de.columnSpan() > 1))
                destino->mergeCells(linha + r, k, de.rowSpan(), std::min(de.columnSpan(), colunas - k));
        }
    const int seguinte = linha + n;
    // The caret goes to the first cell after the inserted rows: rows inserted at 2 with n = 2 put
    // it in row 4, or just after the table when they are its last rows.
    m_cursor.setPosition(
        seguinte < destino->rows() ? destino->cellAt(seguinte, 0).firstPosition() : destino->lastPosition() + 1);
}

void ControleTexto::loadFromBuffer(const BufferTexto& buffer, bool naSelecao)
{
    // A default buffer has no document and does nothing; an empty document is still inserted.
    if (!buffer.documento())
        return;
    if (!naSelecao) {
        // Replacing the whole document starts from a cleared control, including its package.
        clear();
    }
    if (buffer.linhasTabela()) {
        // At the start of a row, or just after a table: the rows join that table.
        const int p = m_cursor.selectionStart();
        // Rows join a table only at a caret without a selection; a selection falls through to a
        // plain insert.
        if (!m_cursor.hasSelection()) {
            if (QTextTable* t = tabelaNaPosicao(p)) {
                const QTextTableCell c = t->cellAt(p);
                // At the very start of a row's first cell, the rows go in before that row.
                if (c.column() == 0 && p == c.firstPosition()) {
                    insereLinhasDeBuffer(t, c.row(), *buffer.documento());
                    return;
                }
            }
            if (p > 0) {
                // Just past the table's end, the rows are appended as its new last rows.
                if (QTextTable* t = tabelaNaPosicao(p - 1); t && t->lastPosition() + 1 == p) {
                    insereLinhasDeBuffer(t, t->rows(), *buffer.documento());
                    return;
                }
            }
        }
    }
    // Into an empty paragraph the buffer's first paragraph comes with its format.
    const bool blocoVazio = !m_cursor.hasSelection() && m_cursor.block().length() == 1;
    const int posicao = m_cursor.position();
    // In an edit block the cursor does not lay its paragraph out after the insert: in a long
    // paragraph that made each insert cost the paragraph's length.
    m_cursor.beginEditBlock();
    m_cursor.insertFragment(QTextDocumentFragment(buffer.documento()));
    m_cursor.endEditBlock();
    const QTextBlock primeiro = buffer.documento()->begin();
    const auto quadros = buffer.documento()->rootFrame()->childFrames();
    // A first frame whose first position is 1 means the fragment begins with a table, whose frame
    // character is at 0.
    const bool comecaComTabela = !quadros.isEmpty() && quadros.front()->firstPosition() == 1;
    // A table inserted at the start of a paragraph follows the paragraph before it directly
    // (QTextDocument would leave an empty paragraph between them).
    if (comecaComTabela && !blocoVazio && posicao > 0 && m_doc->characterAt(posicao - 1) == QChar::ParagraphSeparator) {
        QTextCursor c(m_doc.get());
        c.setPosition(posicao);
        // The separator before the insert point is removed only when that point still starts a
        // paragraph.
        if (c.atBlockStart()) {
            c.setPosition(posicao - 1);
            c.setPosition(posicao, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    }
    // The first paragraph's formats are copied only into an empty paragraph, and not when the
    // fragment starts with a table.
    if (blocoVazio && primeiro.isValid() && !comecaComTabela) {
        QTextCursor c(m_doc.get());
        c.setPosition(posicao);
        c.setBlockFormat(primeiro.blockFormat());
        if (!c.currentTable())
            c.setBlockCharFormat(primeiro.charFormat());
    }
}

void ControleTexto::clear()
{
    voltaAoCorpo(false);
    m_doc->clear();
    m_cursor = QTextCursor(m_doc.get());
    *m_pacote = PacoteDocx();
}

QTextTable* ControleTexto::tabelaNaPosicao(int posicao) const
{
    QTextCursor c(m_doc.get());
    // Positions out of range read the nearest end of the document.
    c.setPosition(std::clamp(posicao, 0, posicaoMaxima()));
    return c.currentTable();
}

// Each table's id, in document order: the one given at its insert unless an earlier table holds it
// (a copy brings its original's), else one of the control's own. Own ids are kept beside the
// document, so that asking for one changes nothing in it (no undo step, no modification).
std::vector<std::pair<QTextTable*, int>> ControleTexto::idsDasTabelas() const
{
    // Ids are assigned in three passes. First, each format id above zero goes to the first table
    // that holds it, and later copies get 0. Next, a table at 0 takes back its own id from
    // m_idsProprios, if that id is not taken. Last, the rest get fresh ids from m_proximoIdTabela.
    // For example, two tables both formatted with 3: the first keeps 3, and the second gets an own
    // id. The map is rebuilt on every call, so deleted tables drop out.
    std::vector<QTextTable*> tabelas;
    ProcuraTabelas(m_doc->rootFrame(), tabelas);
    std::vector<std::pair<QTextTable*, int>> ids;
    ids.reserve(tabelas.size());
    std::set<int> usados;
    for (QTextTable* t : tabelas) {
        const int dado = t->format().property(Prop::IdTabela).toInt();
        // 0 marks a table still waiting for an id; format ids of zero or below are ignored.
        ids.emplace_back(t, dado > 0 && usados.insert(dado).second ? dado : 0);
    }
    std::map<const QTextTable*, int> proprios;
    for (auto& [t, id] : ids)
        if (auto it = m_idsProprios.find(t); id == 0 && it != m_idsProprios.end() && usados.insert(it->second).second)
            id = it->second;
    for (auto& [t, id] : ids) {
        if (id == 0) {
            // The counter only moves forward here, skipping ids already in use.
            do
                id = m_proximoIdTabela++;
            while (!usados.insert(id).second);
        }
        // Only ids that differ from the format's are kept as own ids.
        if (id != t->format().property(Prop::IdTabela).toInt())
            proprios[t] = id;
    }
    m_idsProprios = std::move(proprios);
    return ids;
}

// Each lookup recomputes every table's id, so the cost grows with the number of tables.
int ControleTexto::idDaTabela(QTextTable* tabela) const
{
    if (!tabela)
        return 0;
    for (const auto& [t, id] : idsDasTabelas())
        if (t == tabela)
            return id;
    return 0;
}

QTextTable* ControleTexto::tabelaPorId(int idTabela) const
{
    if (idTabela <= 0)
        return nullptr;
    for (const auto& [t, id] : idsDasTabelas())
        if (id == idTabela)
            return t;
    return nullptr;
}

int ControleTexto::tableAtInputPos() const
{
    return idDaTabela(m_cursor.currentTable());
}

int ControleTexto::tableColumnAtInputPos() const
{
    QTextTable* t = m_cursor.currentTable();
    // Row and column numbers are 1-based; 0 means the caret is not in a table.
    return t ? t->cellAt(m_cursor.position()).column() + 1 : 0;
}

int ControleTexto::tableRowAtInputPos() const
{
    QTextTable* t = m_cursor.currentTable();
    return t ? t->cellAt(m_cursor.position()).row() + 1 : 0;
}

int ControleTexto::tableRows(int idTabela) const
{
    QTextTable* t = tabelaPorId(idTabela);
    return t ? t->rows() : 0;
}

int ControleTexto::tableColumns(int idTabela) const
{
    QTextTable* t = tabelaPorId(idTabela);
    return t ? t->columns() : 0;
}

int ControleTexto::cellStart(int idTabela, int linha, int coluna) const
{
    QTextTable* t = tabelaPorId(idTabela);
    if (!t || linha < 1 || coluna < 1 || linha > t->rows() || coluna > t->columns())
        return 0;
    // Rows and columns are 1-based, and the position is reported one past the cell's first
    // position: a cell starting at 10 gives 11. Callers subtract one.
    return t->cellAt(linha - 1, coluna - 1).firstPosition() + 1;
}

int ControleTexto::cellLength(int idTabela, int linha, int coluna) const
{
    QTextTable* t = tabelaPorId(idTabela);
    if (!t || linha < 1 || coluna < 1 || linha > t->rows() || coluna > t->columns())
        return 0;
    const QTextTableCell c = t->cellAt(linha - 1, coluna - 1);
    // This is the content length, without the cell's closing position.
    return c.lastPosition() - c.firstPosition();
}

bool ControleTexto::tableInsert(int linhas, int colunas, int idTabela)
{
    if (linhas < 1 || colunas < 1 || !canInsertTable())
        return false;
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setCellPadding(2);
    f.setCellSpacing(0);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    if (idTabela > 0 && !tabelaPorId(idTabela)) // an id in use: the table gets one of its own
        f.setProperty(Prop::IdTabela, idTabela);
    m_cursor.insertTable(linhas, colunas, f);
    return true;
}

bool ControleTexto::tableDeleteLines()
{
    QTextTable* t = tabelaNaPosicao(m_cursor.selectionStart());
    if (!t)
        return false;
    // The first row comes from the selection start. It extends to the last row of a cell
    // rectangle, or to the row of a plain selection's end when that end lies in the same table.
    int primeira = t->cellAt(m_cursor.selectionStart()).row();
    int ultima = primeira;
    if (m_cursor.hasComplexSelection()) {
        int nl, pc, nc;
        m_cursor.selectedTableCells(&primeira, &nl, &pc, &nc);
        ultima = primeira + nl - 1;
    } else if (m_cursor.hasSelection() && tabelaNaPosicao(m_cursor.selectionEnd()) == t) {
        ultima = t->cellAt(m_cursor.selectionEnd()).row();
    }
    const int n = ultima - primeira + 1;
    // Deleting every row deletes the whole table, through removeTabela.
    if (n >= t->rows()) {
        removeTabela(t);
        return true;
    }
    t->removeRows(primeira, n);
    // The caret goes to the first cell of the row that took the deleted rows' place, or just after
    // the table when the last rows went.
    m_cursor.setPosition(primeira < t->rows() ? t->cellAt(primeira, 0).firstPosition() : t->lastPosition() + 1);
    return true;
}

void ControleTexto::removeTabela(QTextTable* t)
{
    // The table's first frame character also ends the paragraph before it: put a paragraph end
    // there first, so that the paragraphs around the table stay apart.
    QTextCursor c(m_doc.get());
    c.setPosition(t->lastPosition() + 1);
    const QTextBlockFormat depois = c.blockFormat();
    const QTextCharFormat caracteresDepois = c.blockCharFormat();
    c.setPosition(t->firstPosition() - 1);
    c.insertBlock(depois, caracteresDepois);
    // This is read after insertBlock, which moved the table one position on.
    const int onde = t->firstPosition() - 1;
    // Removing every row deletes the table's frame.
    t->removeRows(0, t->rows());
    m_cursor.setPosition(std::clamp(onde, 0, posicaoMaxima()));
}

bool ControleTexto::tableInsertLines(int onde, int quantidade)
{
    QTextTable* t = m_cursor.currentTable();
    if (!t || quantidade < 1)
        return false;
    const QTextTableCell c = t->cellAt(m_cursor.position());
    // With onde 1, rows go above the caret's cell; otherwise they go below the last row it spans.
    const int linha = onde == 1 ? c.row() : c.row() + c.rowSpan();
    if (linha >= t->rows())
        t->appendRows(quantidade);
    else
        t->insertRows(linha, quantidade);
    return true;
}

bool ControleTexto::tableDeleteColumn()
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const int coluna = t->cellAt(m_cursor.position()).column();
    // Deleting the only column removes the whole table.
    if (t->columns() == 1) {
        removeTabela(t);
        return true;
    }
    t->removeColumns(coluna, 1);
    return true;
}

bool ControleTexto::tableInsertColumn(int onde)
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const QTextTableCell c = t->cellAt(m_cursor.position());
    // With onde 1, the column goes left of the caret's cell; otherwise it goes right of the last
    // column it spans.
    const int coluna = onde == 1 ? c.column() : c.column() + c.columnSpan();
    if (coluna >= t->columns())
        t->appendColumns(1);
    else
        t->insertColumns(coluna, 1);
    return true;
}

bool ControleTexto::selectTable()
{
    const int id = tableAtInputPos();
    // Selects rows 1 through the last row of the caret's table.
    return id != 0 && selecionaLinhas(id, 1, tableRows(id));
}

bool ControleTexto::selectTableRow()
{
    const int id = tableAtInputPos();
    return id != 0 && selecionaLinhas(id, tableRowAtInputPos(), tableRowAtInputPos());
}

// From one before the start of the first cell of `primeira` to the end of the last cell of
// `ultima` (rows 1-based).
bool ControleTexto::selecionaLinhas(int id, int primeira, int ultima)
{
    const int colunas = tableColumns(id);
    const int inicio = cellStart(id, primeira, 1) - 1;
    // Traced with numbers: a first cell starting at 10 gives inicio 10, and a last cell starting
    // at 20 with length 2 gives fim 23. aplicaSelecao then drops a trailing frame character.
    const int fim = cellStart(id, ultima, colunas) + cellLength(id, ultima, colunas);
    select(inicio, fim - inicio);
    return true;
}

bool ControleTexto::selectTableCell()
{
    const int id = tableAtInputPos();
    if (id == 0)
        return false;
    const int linha = tableRowAtInputPos(), coluna = tableColumnAtInputPos();
    // From the cell's first position through one past its content.
    select(cellStart(id, linha, coluna) - 1, cellLength(id, linha, coluna) + 1);
    return true;
}

void ControleTexto::insertImage(const QImage& imagem, int larguraTwips, int alturaTwips)
{
    if (imagem.isNull())
        return;
    QTextImageFormat f;
    f.setName(ArmazemMidia::RegistraImagem(imagem));
    // Dots per meter times 0.0254 gives dpi (3780 gives about 96). With no resolution, 96 dpi is
    // assumed, so the picture's size is its pixel count.
    const double dpiX = imagem.dotsPerMeterX() > 0 ? imagem.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = imagem.dotsPerMeterY() > 0 ? imagem.dotsPerMeterY() * 0.0254 : 96.0;
    // An explicit size in twips wins: 2880 twips gives 192 pixels.
    f.setWidth(larguraTwips > 0 ? TwipsParaPixels(larguraTwips) : imagem.width() * 96.0 / dpiX);
    f.setHeight(alturaTwips > 0 ? TwipsParaPixels(alturaTwips) : imagem.height() * 96.0 / dpiY);
    m_cursor.insertImage(f);
}

void ControleTexto::insertImageFile(const QString& arquivo, int larguraTwips, int alturaTwips)
{
    QImage img(arquivo);
    if (img.isNull())
        throw ErroArquivo(arquivo, QStringLiteral("não é uma imagem legível"));
    insertImage(img, larguraTwips, alturaTwips);
}

void ControleTexto::insertTextFrame(int larguraTwips, int alturaTwips)
{
    QTextFrameFormat f;
    f.setWidth(TwipsParaPixels(larguraTwips));
    f.setHeight(TwipsParaPixels(alturaTwips));
    f.setBorder(1);
    QTextFrame* q = m_cursor.insertFrame(f);
    // The caret moves inside the new frame, so that what follows is typed into it.
    m_cursor = q->firstCursorPosition();
}

QVariant ControleTexto::documentSetting(int indice) const
{
    // Indices 0 to 5 read the page setup in twips; any other index reads m_configuracoes, and one
    // out of range gives an invalid QVariant.
    switch (indice) {
    case 0:
        return m_pagina.largura;
    case 1:
        return m_pagina.altura;
    case 2:
        return m_pagina.margemEsquerda;
    case 3:
        return m_pagina.margemSuperior;
    case 4:
        return m_pagina.margemDireita;
    case 5:
        return m_pagina.margemInferior;
    default:
        return indice >= 0 && indice < int(m_configuracoes.size()) ? m_configuracoes[indice] : QVariant();
    }
}

void ControleTexto::setDocumentSetting(int indice, const QVariant& valor)
{
    switch (indice) {
    case 0:
        m_pagina.largura = valor.toInt();
        break;
    case 1:
        m_pagina.altura = valor.toInt();
        break;
    case 2:
        m_pagina.margemEsquerda = valor.toInt();
        break;
    case 3:
        m_pagina.margemSuperior = valor.toInt();
        break;
    case 4:
        m_pagina.margemDireita = valor.toInt();
        break;
    case 5:
        m_pagina.margemInferior = valor.toInt();
        break;
    default:
        // Indices out of range are ignored.
        if (indice >= 0 && indice < int(m_configuracoes.size()))
            m_configuracoes[indice] = valor;
    }
}

bool ControleTexto::canUndo() const
{
    return m_doc->isUndoAvailable();
}

bool ControleTexto::canRedo() const
{
    return m_doc->isRedoAvailable();
}

void ControleTexto::undo()
{
    // Passing the cursor lets the undo move it to where the change was.
    m_doc->undo(&m_cursor);
}

void ControleTexto::redo()
{
    m_doc->redo(&m_cursor);
}

int ControleTexto::objectAtInputPos() const
{
    const int p = m_cursor.position();
    QTextCursor c(m_doc.get());
    for (int q : {p, p + 1}) { // the character before the caret, then the one after it
        // The position is clamped, so p + 1 past the end reads the last position.
        c.setPosition(std::min(q, posicaoMaxima()));
        // A picture gives 4, and a frame that is not a table gives 32, searching the caret's
        // frames outward; anything else gives 0.
        if (c.charFormat().isImageFormat())
            return 4;
    }
    for (QTextFrame* q = m_cursor.currentFrame(); q && q != m_doc->rootFrame(); q = q->parentFrame())
        if (!qobject_cast<QTextTable*>(q))
            return 32;
    return 0;
}

int ControleTexto::pageCount() const
{
    gravaParte();
    return ImpressaoDocumento(corpo(), *m_pacote, m_pagina).paginas();
}

namespace
{

// The clipboard carries only a serial under this format; the buffer itself stays in the process.
const QString kMimeBuffer = QStringLiteral("application/x-controle-texto-buffer");

// The last copy made by a control of this program, matched by its serial in the clipboard.
struct CopiaInterna {
    BufferTexto buffer;
    QByteArray serie;
};

CopiaInterna& UltimaCopia()
{
    // One copy is shared by every control of the process, so a copy made in one control pastes
    // into another with its table rows intact.
    static CopiaInterna c;
    return c;
}

} // namespace

bool ControleTexto::clipboard(int operacao)
{
    QClipboard* area = QGuiApplication::clipboard();
    // Operations 1 and 2 put the selection on the clipboard, and 1 then deletes it; 3 pastes; 4
    // deletes the selection.
    switch (operacao) {
    case 1:
    case 2: {
        if (!m_cursor.hasSelection() || !area)
            return false;
        static int contador = 0;
        CopiaInterna& copia = UltimaCopia();
        copia.buffer = saveToBuffer(true);
        // Only the clipboard content written by the latest copy carries the current serial.
        copia.serie = QByteArray::number(++contador);
        auto* dados = new QMimeData;
        dados->setText(selText());
        // HTML and plain text are offered too, for pastes into other programs.
        dados->setHtml(m_cursor.selection().toHtml());
        dados->setData(kMimeBuffer, copia.serie);
        // QClipboard takes ownership of the mime data.
        area->setMimeData(dados);
        if (operacao == 1)
            setSelText(QString());
        return true;
    }
    case 3: {
        const QMimeData* dados = area ? area->mimeData() : nullptr;
        if (!dados)
            return false;
        const CopiaInterna& copia = UltimaCopia();
        // When the serial matches, the stored buffer is pasted instead of the HTML.
        if (dados->hasFormat(kMimeBuffer) && dados->data(kMimeBuffer) == copia.serie) {
            // The selection is removed first, so that a row buffer can join a table at the caret
            // left behind.
            if (m_cursor.hasSelection())
                m_cursor.removeSelectedText();
            loadFromBuffer(copia.buffer, true);
        } else if (dados->hasHtml()) {
            m_cursor.insertHtml(dados->html());
        } else if (dados->hasText()) {
            setSelText(dados->text());
        } else {
            return false;
        }
        return true;
    }
    case 4:
        setSelText(QString());
        return true;
    default:
        return false;
    }
}

bool ControleTexto::tableSplit(int onde)
{
    QTextTable* t = m_cursor.currentTable();
    if (!t)
        return false;
    const QTextTableCell celula = t->cellAt(m_cursor.position());
    // With onde 1, the caret's row starts the new table; otherwise the new table starts below the
    // last row the caret's cell spans.
    const int corte = onde == 1 ? celula.row() : celula.row() + celula.rowSpan(); // the new table's first row
    // Each table must keep at least one row: in a 4-row table, onde 1 in row 0 gives corte 0 and
    // fails.
    if (corte <= 0 || corte >= t->rows())
        return false;
    const int n = t->rows() - corte;
    DocumentoTexto copia;
    copia.setUndoRedoEnabled(false);
    // The tail rows go into a scratch document, marked as a row buffer by CopiaLinhas.
    CopiaLinhas(t, corte, n, copia);
    QTextCursor c(m_doc.get());
    c.beginEditBlock();
    c.setPosition(t->lastPosition() + 1);
    // Insertion and removal share one edit block, so a single undo rejoins the tables.
    c.insertBlock(); // the empty paragraph between the two tables
    c.insertFragment(QTextDocumentFragment(&copia));
    t->removeRows(corte, n);
    c.endEditBlock();
    // The copy came as a buffer of rows; the frames are known once the edit ends.
    std::vector<QTextTable*> tabelas;
    ProcuraTabelas(m_doc->rootFrame(), tabelas);
    // Clearing the mark keeps the new table from being taken for a row buffer when the whole
    // document is later copied.
    for (QTextTable* nova : tabelas) {
        if (nova->format().property(Prop::LinhasTabela).toBool()) {
            QTextTableFormat f = nova->format();
            f.setProperty(Prop::LinhasTabela, false);
            nova->setFormat(f);
        }
    }
    // Removing the rows shortened the document, so the caret is clamped to its new end.
    m_cursor.setPosition(std::min(m_cursor.position(), posicaoMaxima()));
    return true;
}
