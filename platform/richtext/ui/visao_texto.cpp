/*
 * Shows a ControleTexto's document in a graphics view as white sheets on grey. A Folha item paints
 * the sheets with each page's header and footer, and a child Texto item edits the document in
 * place. atualizaPagina sets the document's page size to the text area so Qt breaks the body into
 * pages. paraTela then shifts each page down onto its sheet, and paraDocumento undoes that for
 * mouse input. Headers and footers are laid out by ImpressaoDocumento in preparaPartes, again 400
 * ms after the last edit. The caret is copied to the controller on each user move and back when
 * the controller calls doControle.
 */
#include "platform/richtext/ui/visao_texto.h"

#include "platform/richtext/pdf_documento.h"
#include "platform/richtext/propriedades_formato.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

namespace
{
// 1440 twips per inch at 96 pixels per inch gives 15; a 12240-twip (8.5 inch) page width becomes
// 816 pixels.
constexpr double kTwipsPorPixel = 15.0; // 96 dpi
constexpr double kBorda = 24.0; // grey around the sheet
constexpr double kIntervalo = 16.0; // grey between the sheets
} // namespace

// The white sheets: page size and margins of the control, each page's header on top and footer
// below.
class VisaoTexto::Folha : public QGraphicsItem
{
public:
    explicit Folha(VisaoTexto& visao)
        : m_visao(visao)
    {
        // Makes paint receive exposedRect, used to skip sheets outside the repainted area.
        setFlag(ItemUsesExtendedStyleOption);
    }
    // Four extra pixels hold the drop shadow, which is offset by 4.
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_tamanho + QSizeF(4, 4)); }
    void defineTamanho(const QSizeF& t)
    {
        // Must run before the size changes so the scene drops its cached bounds of the item.
        prepareGeometryChange();
        m_tamanho = t;
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* opcao, QWidget*) override
    {
        // Unpaged, as in the window-width mode or while a header or footer is edited, there is one
        // sheet of m_tamanho with its shadow.
        if (!m_visao.m_paginado) {
            p->fillRect(QRectF(QPointF(4, 4), m_tamanho), QColor(0, 0, 0, 60));
            p->fillRect(QRectF(QPointF(0, 0), m_tamanho), Qt::white);
            return;
        }
        const QSizeF folha = m_visao.tamanhoFolha();
        for (int i = 0; i < m_visao.m_paginas; ++i) {
            const QRectF r(QPointF(0, m_visao.topoFolha(i)), folha);
            // The sheet is tested with its shadow included, so a sheet whose shadow alone is
            // exposed still repaints.
            if (!opcao->exposedRect.intersects(r.adjusted(0, 0, 4, 4)))
                continue;
            p->fillRect(r.translated(4, 4), QColor(0, 0, 0, 60));
            p->fillRect(r, Qt::white);
            // Without laid-out parts, either for lack of section properties or while a part is
            // edited, the sheets stay blank.
            if (!m_visao.m_partes)
                continue;
            p->save();
            p->setClipRect(r);
            p->translate(r.topLeft());
            // The painter's unit is one sheet pixel, so 1440 / 15 = 96 dots per inch; pages are
            // numbered from 1.
            m_visao.m_partes->desenhaPartes(*p, i + 1, m_visao.m_paginas, 1440.0 / kTwipsPorPixel);
            p->restore();
        }
    }

private:
    VisaoTexto& m_visao;
    QSizeF m_tamanho;
};

// The document, edited in place; reports the caret moves it makes.
class VisaoTexto::Texto : public QGraphicsTextItem
{
public:
    Texto(VisaoTexto& visao, QGraphicsItem* pai)
        : QGraphicsTextItem(pai)
        , m_visao(visao)
    {
        setTextInteractionFlags(Qt::TextEditorInteraction);
    }

    // Paged, the item spans the sheets: each page of the document is drawn on its own.
    QRectF boundingRect() const override
    {
        // Unpaged, the item's bounds are those of its document.
        if (!m_visao.m_paginado)
            return QGraphicsTextItem::boundingRect();
        const double largura = QGraphicsTextItem::boundingRect().width();
        // Paged, the bounds run from page 0's screen position to the mapped end of the last page.
        // With 3 pages of height h, y = 3h is clamped to page 2, adding two gaps.
        const QPointF topo = m_visao.paraTela(QPointF(0, 0));
        return QRectF(0, topo.y(), largura,
            m_visao.paraTela(QPointF(0, m_visao.m_paginas * m_visao.m_alturaPagina)).y() - topo.y());
    }
    void atualizaForma() { prepareGeometryChange(); }

    void paint(QPainter* p, const QStyleOptionGraphicsItem* opcao, QWidget* w) override
    {
        QStyleOptionGraphicsItem o(*opcao);
        // The base paint would otherwise frame a selected or focused item.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (!m_visao.m_paginado) {
            QGraphicsTextItem::paint(p, &o, w);
            desenhaMarcas(*p);
            return;
        }
        const double h = m_visao.m_alturaPagina;
        const double largura = QGraphicsTextItem::boundingRect().width();
        for (int i = 0; i < m_visao.m_paginas; ++i) {
            const QRectF pagina(0, i * h, largura, h);
            // desvio is how far paraTela moves page i, so the whole document is painted once per
            // page, translated and clipped to that page's strip.
            const double desvio = m_visao.paraTela(pagina.topLeft()).y() - pagina.top();
            if (!opcao->exposedRect.intersects(pagina.translated(0, desvio)))
                continue;
            p->save();
            p->translate(0, desvio);
            p->setClipRect(pagina, Qt::IntersectClip);
            // Restricts the base paint to this page's strip in document coordinates.
            o.exposedRect = pagina;
            QGraphicsTextItem::paint(p, &o, w);
            desenhaMarcas(*p);
            p->restore();
        }
    }

    // Paragraph frames, and the dotted lines of borderless tables and text frames when shown.
    void desenhaMarcas(QPainter& p) const
    {
        const auto& x = m_visao.m_controle.exibicao();
        QTextDocument* doc = document();
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        p.save();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            const int bits = f.intProperty(Prop::QuadroLinhas);
            // Bits 1, 2, 4 and 8 are the left, right, top and bottom lines, and bit 64 doubles
            // them. A block with none of the four has no frame.
            if (!(bits & (1 | 2 | 4 | 8)))
                continue;
            // Twips to pixels: the default width of 20 twips is about 1.33 pixels.
            const double d = f.intProperty(Prop::QuadroDistancia) / kTwipsPorPixel;
            const double largura
                = (f.hasProperty(Prop::QuadroLargura) ? f.intProperty(Prop::QuadroLargura) : 20) / kTwipsPorPixel;
            const QRectF r = layout->blockBoundingRect(b).adjusted(-d, -d, d, d);
            p.setPen(QPen(Qt::black, largura));
            const double desvios[] = {0.0, 2.5 * largura}; // double lines: a second frame outside
            for (int i = 0; i < ((bits & 64) ? 2 : 1); ++i) {
                const double desvio = desvios[i];
                const QRectF q = r.adjusted(-desvio, -desvio, desvio, desvio);
                if (bits & 1)
                    p.drawLine(q.topLeft(), q.bottomLeft());
                if (bits & 2)
                    p.drawLine(q.topRight(), q.bottomRight());
                if (bits & 4)
                    p.drawLine(q.topLeft(), q.topRight());
                if (bits & 8)
                    p.drawLine(q.bottomLeft(), q.bottomRight());
            }
        }
        p.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Recurses into child frames, so tables inside cells or frames get their marks too.
        std::function<void(QTextFrame*)> quadros = [&](QTextFrame* q) {
            for (QTextFrame* filho : q->childFrames()) {
                if (auto* t = qobject_cast<QTextTable*>(filho)) {
                    // The dotted grid goes only on tables without a border, and only when the
                    // display asks for it. Other frames follow the same rule under linhasQuadro.
                    if (x.gradeTabelas && t->format().border() <= 0)
                        desenhaGrade(p, *t);
                } else if (x.linhasQuadro && filho->frameFormat().border() <= 0) {
                    p.drawRect(layout->frameBoundingRect(filho));
                }
                quadros(filho);
            }
        };
        quadros(doc->rootFrame());
        p.restore();
    }

    // Cell edges from the cells' paragraphs: each row as tall as its tallest cell.
    void desenhaGrade(QPainter& p, QTextTable& t) const
    {
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        // The cell padding is added around the paragraphs to approach the cell's edge.
        const double folga = t.format().cellPadding();
        auto areaCelula = [&](const QTextTableCell& c) {
            QRectF r;
            // A cell's area is the union of its own blocks' rectangles; frames nested in the cell
            // add nothing here.
            for (QTextFrame::iterator it = c.begin(); !it.atEnd(); ++it)
                if (it.currentBlock().isValid())
                    r |= layout->blockBoundingRect(it.currentBlock());
            return r;
        };
        for (int l = 0; l < t.rows(); ++l) {
            // Top and bottom are taken over all of the row's cells, so every cell in the row is
            // drawn equally tall.
            double topo = 1e9, base = -1e9;
            for (int k = 0; k < t.columns(); ++k) {
                const QRectF r = areaCelula(t.cellAt(l, k));
                topo = std::min(topo, r.top());
                base = std::max(base, r.bottom());
            }
            for (int k = 0; k < t.columns(); ++k) {
                const QTextTableCell c = t.cellAt(l, k);
                // A spanned cell answers at each grid position it covers, so it is drawn once,
                // from its first row and column.
                if (c.row() != l || c.column() != k)
                    continue;
                const QRectF r = areaCelula(c);
                p.drawRect(QRectF(r.left() - folga, topo - folga, r.width() + 2 * folga, base - topo + 2 * folga));
            }
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Insert toggles overwrite mode through the controller's display settings and is not
        // passed on.
        if (e->key() == Qt::Key_Insert) {
            auto x = m_visao.m_controle.exibicao();
            x.insercao = !x.insercao;
            m_visao.m_controle.setExibicao(x);
            return;
        }
        // In overwrite mode a printable key first selects the next character, so the base class
        // replaces it. At a paragraph's end nothing is selected and the key inserts.
        if (!m_visao.m_controle.exibicao().insercao && !e->text().isEmpty() && e->text().at(0).isPrint()) {
            QTextCursor c = textCursor();
            if (!c.hasSelection() && !c.atBlockEnd()) {
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                setTextCursor(c);
            }
        }
        QGraphicsTextItem::keyPressEvent(e);
        // After the key is handled the caret is scrolled into view and copied to the controller.
        m_visao.mostraCursor();
        m_visao.usuarioMoveu();
    }
    // The mouse lands on the sheets: its position goes into the document's coordinates.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override
    {
        // Events arrive in the item's coordinates, which follow the sheets. paraDocumento moves
        // them into document coordinates, so a click on sheet 2 hits page 2's text.
        e->setPos(m_visao.paraDocumento(e->pos()));
        QGraphicsTextItem::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override
    {
        e->setPos(m_visao.paraDocumento(e->pos()));
        QGraphicsTextItem::mouseDoubleClickEvent(e);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        e->setPos(m_visao.paraDocumento(e->pos()));
        QGraphicsTextItem::mouseReleaseEvent(e);
        // A release or drag can move the caret or selection, so it is pushed to the controller.
        m_visao.usuarioMoveu();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override
    {
        e->setPos(m_visao.paraDocumento(e->pos()));
        QGraphicsTextItem::mouseMoveEvent(e);
        // Dragging extends the selection, which listeners such as the ruler follow.
        m_visao.usuarioMoveu();
    }

private:
    VisaoTexto& m_visao;
};

VisaoTexto::VisaoTexto(ControleTexto& controle, QWidget* pai)
    : QGraphicsView(pai)
    , m_controle(controle)
    , m_cena(new QGraphicsScene(this))
    , m_folha(new Folha(*this))
    , m_texto(new Texto(*this, m_folha))
    , m_refaz(new QTimer(this))
{
    setObjectName(QStringLiteral("TX"));
    setScene(m_cena);
    setBackgroundBrush(QColor(128, 128, 128));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The text item's own repaints are in the document's coordinates, not the sheets'.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_cena->addItem(m_folha);
    m_refaz->setSingleShot(true);
    // Headers and footers are laid out again only once edits pause for 400 ms.
    m_refaz->setInterval(400);
    connect(m_refaz, &QTimer::timeout, this, [this] {
        m_partesProntas = false;
        atualizaPagina();
    });
    trocaDocumento(m_controle.documento());
    // The callbacks capture this; the destructor clears them so the controller stops calling into
    // a destroyed view.
    m_controle.setAoTrocarDocumento([this](QTextDocument* d) { trocaDocumento(d); });
    m_controle.setAoMudarExibicao([this] { aplicaExibicao(); });
    aplicaExibicao();
    m_texto->setFocus();
}

VisaoTexto::~VisaoTexto()
{
    m_controle.setAoTrocarDocumento({});
    m_controle.setAoMudarExibicao({});
}

void VisaoTexto::trocaDocumento(QTextDocument* doc)
{
    m_texto->setDocument(doc);
    m_partesProntas = false;
    emit documentoTrocado(doc);
    // UniqueConnection keeps a document shown a second time from being connected twice.
    connect(doc, &QTextDocument::contentsChanged, m_refaz, qOverload<>(&QTimer::start), Qt::UniqueConnection);
    // A layout size change, such as a body spilling onto a new page, refits the sheets at once.
    connect(
        doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { atualizaPagina(); });
    // The caret comes from the controller before the refit, so the new document opens where the
    // controller's cursor is.
    m_texto->setTextCursor(m_controle.cursor());
    atualizaPagina();
}

void VisaoTexto::preparaPartes()
{
    if (m_partesProntas)
        return;
    // Set before the early return, so the plain margins then count as prepared. The timer and a
    // document swap clear it.
    m_partesProntas = true;
    m_partes.reset();
    const ConfiguracaoPagina pg = m_controle.pagina();
    m_topoCorpo = pg.margemSuperior;
    m_baseCorpo = pg.margemInferior;
    // A header or footer being edited is the text shown, on the margins alone.
    if (m_controle.pacote().sectPr.isEmpty() || m_controle.headerFooterSelected() != 0)
        return;
    m_controle.gravaParte();
    m_partes = std::make_unique<ImpressaoDocumento>(m_controle.corpo(), m_controle.pacote(), pg);
    // ImpressaoDocumento reports in twips how far a tall header or footer pushes the body,
    // replacing the plain margins.
    m_topoCorpo = m_partes->topoCorpo();
    m_baseCorpo = m_partes->baseCorpo();
}

QPointF VisaoTexto::paraTela(const QPointF& doc) const
{
    if (!m_paginado)
        return doc;
    // The page index comes from the document y, clamped to the existing pages, and each page moves
    // down by the gap between the sheet step and the page height. With h = 900 and passo = 1139, y
    // = 1000 is on page 1 and is drawn at 1239.
    const int i = std::clamp(int(std::floor(doc.y() / m_alturaPagina)), 0, m_paginas - 1);
    return {doc.x(), doc.y() + i * (m_passo - m_alturaPagina)};
}

QPointF VisaoTexto::paraDocumento(const QPointF& tela) const
{
    if (!m_paginado)
        return tela;
    // The sheet under the point; off its text area, the nearest edge of that area.
    const double naCena = tela.y() + m_texto->pos().y();
    const int i = std::clamp(int(std::floor(naCena / m_passo)), 0, m_paginas - 1);
    const double m = m_texto->document()->documentMargin();
    // y is clamped into page i's text, inside the document margin and a pixel short of the next
    // page. A click on a sheet's header area therefore lands on that page's first line.
    const double y = std::clamp(
        tela.y() - i * (m_passo - m_alturaPagina), i * m_alturaPagina + m, (i + 1) * m_alturaPagina - m - 1);
    return {tela.x(), y};
}

void VisaoTexto::mostraCursor()
{
    if (!m_paginado)
        return;
    const QTextCursor c = m_texto->textCursor();
    const QTextBlock b = c.block();
    // The caret is a one-pixel-wide rectangle on its line, in document coordinates. paraTela moves
    // it onto its sheet before ensureVisible scrolls with an 8-pixel margin.
    QRectF r = m_texto->document()->documentLayout()->blockBoundingRect(b);
    if (b.layout() && b.layout()->lineCount() > 0) {
        const QTextLine l = b.layout()->lineForTextPosition(c.positionInBlock());
        if (l.isValid())
            r = QRectF(r.left() + l.cursorToX(c.positionInBlock()), r.top() + l.y(), 1, l.height());
    }
    m_texto->ensureVisible(QRectF(paraTela(r.topLeft()), r.size()), 8, 8);
}

QSizeF VisaoTexto::tamanhoFolha() const
{
    const ConfiguracaoPagina pg = m_controle.pagina();
    // The page size goes from twips to sheet pixels.
    return {pg.largura / kTwipsPorPixel, pg.altura / kTwipsPorPixel};
}

QRectF VisaoTexto::areaTexto() const
{
    const ConfiguracaoPagina pg = m_controle.pagina();
    // A header or footer taller than its margin pushes the text, as on paper.
    const int topo = m_partesProntas ? m_topoCorpo : pg.margemSuperior;
    const int base = m_partesProntas ? m_baseCorpo : pg.margemInferior;
    return QRectF(pg.margemEsquerda / kTwipsPorPixel, topo / kTwipsPorPixel,
        (pg.largura - pg.margemEsquerda - pg.margemDireita) / kTwipsPorPixel,
        (pg.altura - topo - base) / kTwipsPorPixel);
}

void VisaoTexto::atualizaPagina()
{
    // Setting the page size lays the document out again, which calls back here.
    if (m_ajustando)
        return;
    // The flag stays set until the end, so the relayout from setPageSize or setTextWidth returns
    // at once.
    m_ajustando = true;
    preparaPartes();
    const auto& x = m_controle.exibicao();
    const double escala = x.zoom / 100.0;
    QRectF area = areaTexto();
    QSizeF folha = tamanhoFolha();
    if (x.modo == 0) { // the text as wide as the window
        // The width is the viewport's in unzoomed pixels, less an 8-pixel inset each side, and at
        // least 100. An 816-pixel viewport at 200% gives 392.
        area = QRectF(8, 8, std::max(100.0, viewport()->width() / escala - 16), 0);
        folha.setWidth(area.width() + 16);
    }
    // The document's own margin (not changed: that would be an edit) sits inside the text area.
    QTextDocument* doc = m_texto->document();
    const double m = doc->documentMargin();
    // The item sits so that its document margin falls just outside the text area's top-left
    // corner.
    m_texto->setPos(area.topLeft() - QPointF(m, m));
    // In the page modes the layout breaks the body into pages of the text area's height (the page
    // size is layout only: it neither marks the document modified nor enters the undo stack).
    const bool paginado = x.modo != 0 && m_controle.headerFooterSelected() == 0;
    // A page height of -1 turns paging off. Paged, each page is the text area's height, at least
    // 1, plus both document margins.
    const QSizeF pagina(area.width() + 2 * m, paginado ? std::max(1.0, area.height()) + 2 * m : -1);
    m_texto->atualizaForma();
    if (doc->pageSize() != pagina) {
        // Cleared during the relayout, so boundingRect and the mappings behave unpaged until the
        // new page count is known.
        m_paginado = false;
        if (paginado)
            doc->setPageSize(pagina);
        else
            m_texto->setTextWidth(pagina.width());
    }
    m_paginado = paginado;
    m_alturaPagina = pagina.height();
    m_passo = folha.height() + kIntervalo;
    // The page count comes from the layout just made, with at least one page.
    m_paginas = paginado ? std::max(1, doc->pageCount()) : 1;
    // The document's height without its margins sizes the sheet in the unpaged modes.
    const double altura = m_texto->QGraphicsTextItem::boundingRect().height() - 2 * m;
    if (x.modo == 0) {
        folha.setHeight(altura + 16);
    } else if (paginado) {
        folha.setHeight(m_paginas * m_passo - kIntervalo);
    } else { // a header or footer edited: as many page heights as it needs, on one sheet
        const double corpo = std::max(1.0, area.height());
        // A part 2500 pixels tall in a 900-pixel body needs ceil(2500 / 900) = 3 page heights, so
        // the sheet grows by two bodies.
        folha.setHeight(folha.height() + (std::max(1, int(std::ceil(altura / corpo))) - 1) * corpo);
    }
    m_texto->atualizaForma();
    m_folha->defineTamanho(folha);
    // The scene adds the grey border on every side of the sheets.
    m_cena->setSceneRect(QRectF(-kBorda, -kBorda, folha.width() + 2 * kBorda, folha.height() + 2 * kBorda));
    // Mode 1 keeps the sheets at the left; the other modes centre them.
    setAlignment(x.modo == 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
    m_folha->update();
    m_texto->update();
    m_ajustando = false;
}

void VisaoTexto::aplicaExibicao()
{
    const auto& x = m_controle.exibicao();
    setTransform(QTransform::fromScale(x.zoom / 100.0, x.zoom / 100.0));
    // A locked display stops the view from painting.
    setUpdatesEnabled(!x.travado);
    m_texto->update();
    m_texto->setTextInteractionFlags(Qt::TextEditorInteraction);
    // The zoom changes the window-width mode's width in sheet pixels, so the pages are refitted.
    atualizaPagina();
}

void VisaoTexto::paraControle()
{
    m_controle.setCursor(m_texto->textCursor());
}

void VisaoTexto::doControle()
{
    // The controller's cursor is taken in, and both items repaint to show it.
    m_texto->setTextCursor(m_controle.cursor());
    m_texto->update();
    m_folha->update();
}

void VisaoTexto::usuarioMoveu()
{
    paraControle();
    emit cursorMudou();
}

int VisaoTexto::linhaCursor() const
{
    const QTextCursor c = m_texto->textCursor();
    const QTextBlock b = c.block();
    int linha = 0;
    // Visual lines are counted in every block before the caret's, a block without layout counting
    // as one, then the caret's line in its own block. Two 3-line paragraphs and the second line of
    // the third give 3 + 3 + 1 + 1 = 8.
    for (QTextBlock x = m_texto->document()->begin(); x.isValid() && x != b; x = x.next())
        linha += std::max(1, x.layout() ? x.layout()->lineCount() : 1);
    if (b.layout() && b.layout()->lineCount() > 0)
        linha += b.layout()->lineForTextPosition(c.positionInBlock()).lineNumber();
    return linha + 1;
}

int VisaoTexto::colunaCursor() const
{
    const QTextCursor c = m_texto->textCursor();
    const QTextBlock b = c.block();
    if (b.layout() && b.layout()->lineCount() > 0) {
        const QTextLine l = b.layout()->lineForTextPosition(c.positionInBlock());
        if (l.isValid())
            return c.positionInBlock() - l.textStart() + 1;
    }
    return c.positionInBlock() + 1;
}

int VisaoTexto::paginaCursor() const
{
    const QTextCursor c = m_texto->textCursor();
    QRectF r = m_texto->document()->documentLayout()->blockBoundingRect(c.block());
    // The caret line's top is found from its block's rectangle plus the line's offset in the
    // block.
    if (c.block().layout() && c.block().layout()->lineForTextPosition(c.positionInBlock()).isValid())
        r.translate(0, c.block().layout()->lineForTextPosition(c.positionInBlock()).y());
    if (m_paginado)
        return 1 + int(r.top() / m_alturaPagina);
    return 1 + int(r.top() / std::max(1.0, areaTexto().height()));
}

void VisaoTexto::keyPressEvent(QKeyEvent* e)
{
    QGraphicsView::keyPressEvent(e);
}

void VisaoTexto::mousePressEvent(QMouseEvent* e)
{
    // clicado is emitted before the base handling. Focus then returns to the text item, even after
    // a click on the grey.
    emit clicado();
    QGraphicsView::mousePressEvent(e);
    if (!m_texto->hasFocus())
        m_texto->setFocus();
}

void VisaoTexto::mouseReleaseEvent(QMouseEvent* e)
{
    QGraphicsView::mouseReleaseEvent(e);
    // The release may have moved the caret, so the controller and listeners are updated.
    usuarioMoveu();
}

void VisaoTexto::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    // Only the window-width mode depends on the viewport's width.
    if (m_controle.exibicao().modo == 0)
        atualizaPagina();
}

void VisaoTexto::contextMenuEvent(QContextMenuEvent* e)
{
    // No menu is shown here; the global position is passed on through menuObjeto.
    emit menuObjeto(e->globalPos());
}
