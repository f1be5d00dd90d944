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
#include "platform/richtext/estilos_paragrafo.h"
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
#include <map>
#include <memory>
#include <vector>

class QTextList;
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

    // Tables; ids are the control's, one per table, rows and columns 1-based; 0 means none.
    int tableAtInputPos() const;
    int tableColumnAtInputPos() const;
    int tableRowAtInputPos() const;
    int tableRows(int idTabela) const;
    int tableColumns(int idTabela) const;
    int cellStart(int idTabela, int linha, int coluna) const; // 1-based
    int cellLength(int idTabela, int linha, int coluna) const;
    // At the caret, not inside a table (false there); an id in use gives the table a new one.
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
    // Kind of the step that undo or redo would take back, for the menus: 1 typing, 2 deleting,
    // 3 formatting (redo 10, 11, 12); 0 when there is none.
    int undoKind() const;
    int redoKind() const;

    // Lists of the selected paragraphs: 0 none, 2 bullets, 4 numbers. Writing the type applies the
    // attributes to the paragraphs (0 takes them out of their list).
    int listType() const;
    void setListType(int tipo);
    // Bullets: 2 level, 3 bullet indent, 5 text indent. Numbers: 1 numbering (3 "1, 2, 3",
    // 4 "a, b, c", 5 "A, B, C", 6 "I, II", 7 "i, ii"), 3 level, 4 number indent, 9 text indent.
    // Indents in twips. Inside a list of that kind they act on its paragraphs at once.
    int bulletAttribute(int indice) const;
    void setBulletAttribute(int indice, int valor);
    int numberAttribute(int indice) const;
    void setNumberAttribute(int indice, int valor);

    // Header and footer set: 1 header, 2 first-page header, 4 footer, 8 first-page footer. Adding
    // a kind adds an empty part; 2 or 8 make the first page different.
    int headerFooter() const;
    void setHeaderFooter(int conjunto);
    // Edits a header or footer part of the set (1, 2, 4 or 8 as above) in place of the body, or
    // goes back to the body (0); while a part is edited every operation acts on it and the view
    // shows it. False when the set has no such part. Saves and prints write the edited part into
    // the package first; a part never edited stays as read.
    bool selectHeaderFooter(int tipo);
    int headerFooterSelected() const { return m_tipoParte; }
    // The body, also while a part is edited.
    const QTextDocument& corpo() const { return m_corpo ? *m_corpo : *m_doc; }
    // Writes the part being edited, when changed, into the package (saves do it themselves).
    void gravaParte() const;
    // Distance from the page border of the header (1) or the footer (4), twips.
    int headerFooterDistance(int tipo) const;
    void setHeaderFooterDistance(int tipo, int twips);

    // Paragraph frames of the selected paragraphs: lines 1 left, 2 right, 4 top, 8 bottom, 16 tab
    // lines, 64 double, 128 connected; writing 256, 512, 1024, 2048, 4096 clears the line of the
    // first five, 32 clears double lines, and the other bits stay. Width and distance in twips;
    // -1 when the paragraphs differ.
    int frameStyle() const;
    void setFrameStyle(int bits);
    int frameLineWidth() const;
    void setFrameLineWidth(int twips);
    int frameDistance() const;
    void setFrameDistance(int twips);

    // The paragraph styles of the document's styles part; the style of the first selected
    // paragraph (empty for none); the selected paragraphs given a style.
    QList<EstiloParagrafo> estilosParagrafo() const;
    QString estiloParagrafo() const;
    void setEstiloParagrafo(const QString& id);

    // Splits the caret's table above (1) or below (2) the caret's row; the rows split off form a
    // table of their own after an empty paragraph.
    bool tableSplit(int onde);

    // How a view shows the document: mode 0 normal, 1 page, 2 centred page; zoom and print zoom in
    // percent; control characters, insert (not overwrite) mode, grid lines of tables without
    // borders, marker lines of text frames, updates held.
    struct Exibicao {
        int modo = 2;
        int zoom = 100;
        int zoomImpressao = 100;
        bool caracteresControle = false;
        bool insercao = true;
        bool gradeTabelas = true;
        bool linhasQuadro = true;
        bool travado = false;
        bool operator==(const Exibicao&) const = default;
    };
    const Exibicao& exibicao() const { return m_exibicao; }
    void setExibicao(const Exibicao& e);
    // Called after every change of the above (the view applies it).
    void setAoMudarExibicao(std::function<void()> f) { m_aoMudarExibicao = std::move(f); }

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
    std::vector<std::pair<QTextTable*, int>> idsDasTabelas() const;
    int idDaTabela(QTextTable* tabela) const;
    void removeTabela(QTextTable* t);
    bool selecionaLinhas(int id, int primeira, int ultima);
    void insereLinhasDeBuffer(QTextTable* destino, int linha, const QTextDocument& origem);
    QTextTable* tabelaDeLinhas(const QTextDocument& doc) const;
    void acompanhaDesfazer();
    QTextList* listaNaSelecao() const;
    template<typename F> void paraCadaBloco(F f);

    QString parteDoTipo(int tipo) const;
    void voltaAoCorpo(bool gravar);

    std::unique_ptr<QTextDocument> m_doc;
    std::unique_ptr<QTextDocument> m_corpo; // the body while a part is edited
    QTextCursor m_cursorCorpo;
    QString m_parte; // the part edited
    int m_tipoParte = 0;
    QTextCursor m_cursor;
    ConfiguracaoPagina m_pagina;
    std::array<QVariant, 13> m_configuracoes;
    std::unique_ptr<PacoteDocx> m_pacote;
    mutable int m_proximoIdTabela = 1000;
    mutable std::map<const QTextTable*, int> m_idsProprios; // ids the control gave, by table
    std::function<void(QTextDocument*)> m_aoTrocar;
    std::map<int, int> m_tiposDesfazer; // undo state at the end of a step -> its kind
    int m_passoPendente = -1; // step whose kind its first change tells
    int m_estadoDesfazer = 0; // the undo state after the last change
    int m_caracteres = 0; // the document's length after the last change
    Exibicao m_exibicao;
    std::function<void()> m_aoMudarExibicao;
    struct AtributosLista {
        int numeracao = 3, nivel = 1, recuoMarcador = 0, recuoTexto = 360;
    };
    AtributosLista m_marcadores, m_numeros; // for paragraphs that are not in a list yet
};
