/*
 * Builds the point summary page, a bold heading above a grid with captions on the left and
 * right-aligned counts on the right, each count label named after its member. mostra keeps the
 * summary it is given for resumo() and writes its six numbers into the labels. showEvent lets the
 * base class handle the show first and then emits mostrada, so a listener can count the points and
 * call mostra back while the page is on screen.
 */
#include "app/ui/pagina_resumo_pontos.h"

#include <QGridLayout>
#include <QLabel>

namespace
{

// Starts from the label's own font and changes only the weight, so size and family still follow
// the page's style.
QLabel* Negrito(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

PaginaResumoPontos::PaginaResumoPontos(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaResumoPontos"), folha)
{
    corpo()->addWidget(Negrito(QStringLiteral("Resumo dos Pontos do Projeto"), this));
    auto* grade = new QGridLayout;
    // Nothing is placed in column 2, so it takes all the spare width; the caption and count
    // columns keep their natural widths and stay at the left.
    grade->setColumnStretch(2, 1);
    grade->setHorizontalSpacing(40);
    grade->addWidget(Negrito(QStringLiteral("TIPO DO VÉRTICE"), this), 0, 0);
    grade->addWidget(Negrito(QStringLiteral("Quantidade"), this), 0, 1, Qt::AlignRight);
    int linha = 1;
    // Each call fills row `linha` and moves to the next one: the header is row 0, so the first
    // five calls fill rows 1 to 5.
    const auto contagem = [&](const char* nome, const QString& legenda) {
        auto* q = new QLabel(QStringLiteral("0"), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves the width of seven digits, so counts up to 9999999 do not widen the column as
        // they change.
        q->setMinimumWidth(q->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
        grade->addWidget(new QLabel(legenda, this), linha, 0);
        grade->addWidget(q, linha, 1, Qt::AlignRight);
        ++linha;
        return q;
    };
    lbPontos_qt_m = contagem("lbPontos_qt_m", QStringLiteral("VÉRTICES TIPO M"));
    lbPontos_qt_p = contagem("lbPontos_qt_p", QStringLiteral("VÉRTICES TIPO P"));
    lbPontos_qt_o = contagem("lbPontos_qt_o", QStringLiteral("VÉRTICES TIPO O"));
    lbPontos_qt_v = contagem("lbPontos_qt_v", QStringLiteral("VÉRTICES TIPO V"));
    lbPontos_qt_tot = contagem("lbPontos_qt_tot", QStringLiteral("Total de Vértices"));
    // Leaves row 6 empty, so the drawing's total lands on row 7, apart from the vertex totals.
    ++linha;
    lbPontos_qt_tot_cad = contagem("lbPontos_qt_tot_cad", QStringLiteral("Total de pontos Importados no AutoCAD"));
    corpo()->addLayout(grade);
}

void PaginaResumoPontos::mostra(const ResumoPontos& r)
{
    // Kept so resumo() gives back exactly what is shown.
    m_resumo = r;
    lbPontos_qt_m->setText(QString::number(r.m));
    lbPontos_qt_p->setText(QString::number(r.p));
    lbPontos_qt_o->setText(QString::number(r.o));
    lbPontos_qt_v->setText(QString::number(r.v));
    lbPontos_qt_tot->setText(QString::number(r.total));
    lbPontos_qt_tot_cad->setText(QString::number(r.pontosDesenho));
}

void PaginaResumoPontos::showEvent(QShowEvent* e)
{
    // The base class runs first, so the page is already visible when listeners react to mostrada.
    PaginaTarvo::showEvent(e);
    emit mostrada();
}
