/*
 * Paints a ruler beside a VisaoTexto: the whole sheet in grey, the text area in white, and ticks
 * every centimetre or quarter inch. The horizontal ruler also marks the left indent and the tab
 * stops of the caret's paragraph. It repaints when the view reports a caret move or either
 * scrollbar moves. Sheet coordinates are mapped through the view's scene mapping and zoom factor.
 */
#include "platform/richtext/ui/regua_texto.h"

#include "platform/richtext/ui/visao_texto.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

ReguaTexto::ReguaTexto(VisaoTexto& visao, Qt::Orientation orientacao, QWidget* pai)
    : QWidget(pai)
    , m_visao(visao)
    , m_orientacao(orientacao)
{
    connect(&visao, &VisaoTexto::cursorMudou, this, qOverload<>(&QWidget::update));
    connect(visao.horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(visao.verticalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize ReguaTexto::sizeHint() const
{
    return m_orientacao == Qt::Horizontal ? QSize(200, 22) : QSize(22, 200);
}

void ReguaTexto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const bool horizontal = m_orientacao == Qt::Horizontal;
    const QRectF area = m_visao.areaTexto();
    const QSizeF folha = m_visao.tamanhoFolha();
    // Sheet coordinates to this widget's, through the view's zoom and scroll.
    const QPoint origem = m_visao.mapFromScene(QPointF(0, 0));
    // The sheet origin goes from viewport coordinates to global ones and back into this widget, so
    // the ruler lines up wherever it sits next to the view.
    const QPoint eixo = mapFromGlobal(m_visao.viewport()->mapToGlobal(origem));
    // The view's transform is a uniform zoom, so the horizontal factor serves the vertical ruler
    // too.
    const double escala = m_visao.transform().m11();
    auto posicao = [&](double x) { return (horizontal ? eixo.x() : eixo.y()) + x * escala; };
    const double total = horizontal ? folha.width() : folha.height();
    const double ini = horizontal ? area.left() : area.top();
    const double fim = horizontal ? area.right() : area.bottom();
    auto faixa = [&](double a, double b, const QColor& cor) {
        const QRectF r = horizontal ? QRectF(posicao(a), 3, (b - a) * escala, height() - 6)
                                    : QRectF(3, posicao(a), width() - 6, (b - a) * escala);
        p.fillRect(r, cor);
    };
    faixa(0, total, QColor(170, 170, 170));
    faixa(ini, fim, Qt::white);
    p.setPen(Qt::black);
    // Sheet units are 96 dpi pixels, so a centimetre is about 37.8 of them and a quarter inch 24.
    // The loop stops before the sheet's far edge.
    const double passo = m_centimetros ? 96.0 / 2.54 : 96.0 / 4; // cm, or quarter inch
    for (int i = 1; i * passo < total; ++i) {
        const double c = posicao(i * passo);
        // In inches only every fourth tick, a whole inch, is long and numbered: i = 8 is labelled
        // 2.
        const bool numero = m_centimetros || i % 4 == 0;
        const double tam = numero ? 6 : 3;
        if (horizontal)
            p.drawLine(QPointF(c, height() - 3), QPointF(c, height() - 3 - tam));
        else
            p.drawLine(QPointF(width() - 3, c), QPointF(width() - 3 - tam, c));
        // Below 50% zoom only ticks are drawn, without numbers.
        if (numero && escala >= 0.5) {
            const QString t = QString::number(m_centimetros ? i : i / 4);
            QFont f = font();
            f.setPointSizeF(6.5);
            p.setFont(f);
            if (horizontal)
                p.drawText(QRectF(c - 10, 2, 20, 12), Qt::AlignCenter, t);
            else
                p.drawText(QRectF(1, c - 6, 14, 12), Qt::AlignCenter, t);
        }
    }
    if (!horizontal)
        return;
    // Indents and tabs of the caret's paragraph.
    const QTextBlockFormat f = m_visao.controle().cursor().blockFormat();
    // The paragraph's left margin is an offset from the text area's left edge. The triangle at the
    // ruler's foot marks it.
    const double esquerda = area.left() + f.leftMargin();
    p.setBrush(Qt::darkGray);
    p.drawPolygon(QPolygonF({QPointF(posicao(esquerda) - 4, height() - 1), QPointF(posicao(esquerda) + 4, height() - 1),
        QPointF(posicao(esquerda), height() - 6)}));
    // Each tab stop is drawn as an L, a vertical stroke with a short foot to its right, placed
    // from the text area's left edge.
    for (const QTextOption::Tab& t : f.tabPositions()) {
        const double x = posicao(area.left() + t.position);
        p.drawLine(QPointF(x, height() - 8), QPointF(x, height() - 2));
        p.drawLine(QPointF(x, height() - 2), QPointF(x + 5, height() - 2));
    }
}
