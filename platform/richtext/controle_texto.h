#pragma once
// Headless rich-text control over QTextDocument, with the operations of the editor's text control:
// 0-based character positions (one per paragraph end), selections, search, memory buffers,
// tables, images and page setup in twips.
//
// Positions are QTextDocument cursor positions. A table cell's start is reported 1-based as its
// first content position + 1 and its length as its content length, so the table selections the
// editor builds ("one before the start of the first cell" up to "start plus length of the last
// cell") end one past the last cell; that end is pulled back off the frame character that follows
// the cell, so the selection covers exactly the cells.
#include "platform/richtext/buffer_texto.h"
#include "platform/richtext/configuracao_pagina.h"
#include "platform/richtext/formato_documento.h"
#include "platform/richtext/pacote_docx.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class QTextTable;

class ControleTexto
{
public:
    ControleTexto();
    ~ControleTexto();
    ControleTexto(const ControleTexto&) = delete;
    ControleTexto& operator=(const ControleTexto&) = delete;

    QTextDocument* documento() const { return m_doc.get(); }
    // Called after a load that replaces the document object (a view then shows the new one).
    void setAoTrocarDocumento(std::function<void(QTextDocument*)> f) { m_aoTrocar = std::move(f); }

    // Whole text: paragraph ends and table frame characters read as '\n'.
    QString text() const;
    void setText(const QString& texto);
    int length() const; // number of positions, the last one after the final paragraph

    int selStart() const;
    int selLength() const;
    void setSelStart(int posicao); // collapses the selection there
    void setSelLength(int tamanho); // from selStart; -1 to the end
    void select(int inicio, int tamanho);
    QString selText() const;
    void setSelText(const QString& texto); // replaces the selection; '\f' is a page break

    // Case-sensitive search from `inicio`; selects the first hit and returns its start, or returns
    // -1 and leaves an empty selection.
    int find(const QString& texto, int inicio = 0);

    QString fontName() const; // empty when the selection mixes fonts
    void setFontName(const QString& nome);
    QColor textColor() const; // invalid when mixed
    void setTextColor(const QColor& cor);
    QColor backColor() const; // transparent when none, invalid when mixed
    void setBackColor(const QColor& cor);

    // Memory buffers in the control's own format (document fragments with every format).
    BufferTexto saveToBuffer(bool soSelecao) const;
    // A buffer of whole table rows loaded at the start of a row, or just after a table, adds its
    // rows to that table; the caret then stands after them.
    void loadFromBuffer(const BufferTexto& buffer, bool naSelecao);
    void clear(); // the text and the DOCX parts kept with it

    // Clipboard: 1 cut, 2 copy, 3 paste, 4 delete. Within the program a paste keeps every
    // format, as a buffer does; from elsewhere it takes HTML, else plain text.
    bool clipboard(int operacao);

    // Tables; ids are the control's, rows and columns 1-based; 0 means none.
    int tableAtInputPos() const;
    int tableColumnAtInputPos() const;
    int tableRowAtInputPos() const;
    int tableRows(int idTabela) const;
    int tableColumns(int idTabela) const;
    int cellStart(int idTabela, int linha, int coluna) const; // 1-based
    int cellLength(int idTabela, int linha, int coluna) const;
    bool tableInsert(int linhas, int colunas, int idTabela);
    bool tableDeleteLines(); // the selected rows, or the caret's row
    bool tableInsertLines(int onde, int quantidade); // 1 above, 2 below
    bool tableDeleteColumn();
    bool tableInsertColumn(int onde); // 1 left, 2 right
    // Selections the editor builds from the queries above (table, row and cell of the caret).
    bool selectTable();
    bool selectTableRow();
    bool selectTableCell();

    // What the table menu may do at the caret: insert a table (not inside one), delete or insert
    // lines and columns (inside one).
    bool canInsertTable() const { return tableAtInputPos() == 0; }
    bool canEditTable() const { return tableAtInputPos() != 0; }
    bool canCopy() const { return m_cursor.hasSelection(); }
    // The object at the caret: 4 picture, 32 text frame, 0 none.
    int objectAtInputPos() const;
    int pageCount() const; // pages of the page setup

    // Pictures and frames at the caret; sizes in twips (0 keeps the picture's own size).
    void insertImage(const QImage& imagem, int larguraTwips = 0, int alturaTwips = 0);
    void insertImageFile(const QString& arquivo, int larguraTwips = 0, int alturaTwips = 0);
    void insertTextFrame(int larguraTwips, int alturaTwips);

    ConfiguracaoPagina pagina() const { return m_pagina; }
    void setPagina(const ConfiguracaoPagina& pagina) { m_pagina = pagina; }
    // Document settings by index: 0, 1 page width and height; 2 to 5 left, top, right, bottom
    // margins; 8 to 12 export options.
    QVariant documentSetting(int indice) const;
    void setDocumentSetting(int indice, const QVariant& valor);

    // Files by format code; raise ErroArquivo naming the file on failure. Saves are atomic.
    void load(const QString& arquivo, FormatoDocumento formato, bool naSelecao);
    void save(const QString& arquivo, FormatoDocumento formato, bool soSelecao = false) const;
    // The same payloads in memory (DOCX and the own format are the same bytes).
    void loadBytes(const QByteArray& bytes, FormatoDocumento formato, bool naSelecao, const QString& nomeArquivo);
    QByteArray saveBytes(FormatoDocumento formato, bool soSelecao = false) const;

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // The parts of the last DOCX loaded that the control does not map (styles, headers, ...).
    PacoteDocx& pacote() { return *m_pacote; }
    const PacoteDocx& pacote() const { return *m_pacote; }

    // The cursor of the current selection (for the engine and the editor).
    QTextCursor cursor() const { return m_cursor; }
    void setCursor(const QTextCursor& c) { m_cursor = c; }

    QTextTable* tabelaPorId(int idTabela) const;

private:
    int posicaoMaxima() const;
    template<typename T, typename F> T uniforme(F valor, T misto) const;
    void aplicaSelecao(int inicio, int fim);
    QTextTable* tabelaNaPosicao(int posicao) const;
    int idDaTabela(QTextTable* tabela) const;
    void removeTabela(QTextTable* t);
    bool selecionaLinhas(int id, int primeira, int ultima);
    void insereLinhasDeBuffer(QTextTable* destino, int linha, const QTextDocument& origem);
    QTextTable* tabelaDeLinhas(const QTextDocument& doc) const;

    std::unique_ptr<QTextDocument> m_doc;
    QTextCursor m_cursor;
    ConfiguracaoPagina m_pagina;
    std::array<QVariant, 13> m_configuracoes;
    std::unique_ptr<PacoteDocx> m_pacote;
    mutable int m_proximoIdTabela = 1000;
    std::function<void(QTextDocument*)> m_aoTrocar;
};
