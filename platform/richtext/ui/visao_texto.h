#pragma once
// The visible text control: the document of a ControleTexto shown on a sheet of its page size and
// edited in place, so that every operation of the control acts on what the user sees. The view
// follows the control's view settings (mode, zoom, insert mode, updates held); in the page modes
// the body is laid out page by page, each page on a sheet of its own with its header and footer.
#include "platform/richtext/controle_texto.h"

#include <QGraphicsView>
#include <functional>
#include <memory>

class QGraphicsScene;
class QTimer;
class ImpressaoDocumento;

class VisaoTexto : public QGraphicsView
{
    Q_OBJECT
public:
    explicit VisaoTexto(ControleTexto& controle, QWidget* pai = nullptr);
    ~VisaoTexto() override;

    ControleTexto& controle() { return m_controle; }
    // Selection of the view into the control, before an operation of the control.
    void paraControle();
    // The control's selection into the view, after an operation; refreshes the sheet.
    void doControle();
    // Lays the sheet out again after a change of the page setup or the header and footer.
    void atualizaPagina();

    // Caret's line and column (1-based) and page.
    int linhaCursor() const;
    int colunaCursor() const;
    int paginaCursor() const;
    // Pixel size of the sheet and its text area at zoom 100.
    QRectF areaTexto() const;
    QSizeF tamanhoFolha() const;
    // Sheets shown (one in the normal mode) and the top of sheet `i` (0-based) in the scene.
    int folhas() const { return m_paginas; }
    double topoFolha(int i) const { return i * m_passo; }

signals:
    void cursorMudou(); // caret or selection moved (by the user)
    void clicado(); // a mouse press on the document
    void menuObjeto(const QPoint& global); // a right click
    void documentoTrocado(QTextDocument* doc); // a load replaced the document object

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    class Folha;
    class Texto;
    void aplicaExibicao();
    void trocaDocumento(QTextDocument* doc);
    void usuarioMoveu();
    void preparaPartes();
    // Between the document's coordinates and the text item's, which stacks the pages on sheets.
    QPointF paraTela(const QPointF& doc) const;
    QPointF paraDocumento(const QPointF& tela) const;
    void mostraCursor();

    ControleTexto& m_controle;
    QGraphicsScene* m_cena;
    Folha* m_folha;
    Texto* m_texto;
    QTimer* m_refaz;
    // The header and footer of the body's section, laid out (rebuilt after changes), and the room
    // they take above and below the text, twips.
    bool m_partesProntas = false;
    std::unique_ptr<ImpressaoDocumento> m_partes;
    int m_topoCorpo = 0, m_baseCorpo = 0;
    // Paged layout: the document's page height and the step from sheet to sheet, pixels.
    bool m_paginado = false, m_ajustando = false;
    int m_paginas = 1;
    double m_alturaPagina = 0, m_passo = 0;
};
