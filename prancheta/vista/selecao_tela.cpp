/*
 * Picks entities on the drawing through the spatial index. Each query first refreshes the index
 * for the given space, then asks it for the items whose boxes meet a search rectangle, and then
 * checks each candidate's layer and exact geometry. Points are tested by their distance from the
 * pick. Lines, polylines and hatches are tested segment by segment, by distance from the pick
 * point or by crossing the selection rectangle. Any other kind is accepted on its box alone. Node
 * snap only hands the search to the document's nearest-point lookup.
 */
#include "prancheta/vista/selecao_tela.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace
{

// An entity whose layer the document cannot find stays selectable. Otherwise its layer must be on,
// not frozen, and have a colour of zero or more.
bool Selecionavel(Documento& d, const Entidade& e)
{
    const Layer* l = d.layer(e.layer);
    return !l || (l->ligada && !l->congelada && l->cor >= 0);
}

double DistanciaSegmento(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double l2 = ab.x() * ab.x() + ab.y() * ab.y();
    // The projection parameter is clamped to [0, 1], so the nearest point stays on the segment. A
    // zero-length segment measures from `a`. For example, p=(1,1), a=(0,0), b=(2,0) gives l2=4,
    // dot=2, u=0.5, q=(0,-1), so the distance is 1.
    const double u = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0;
    const QPointF q = a + ab * u - p;
    return std::hypot(q.x(), q.y());
}

bool SegmentoToca(QPointF a, QPointF b, const QRectF& r)
{
    // A segment wholly inside is caught here, since both of its ends lie in the rectangle. One
    // that passes through without an end inside is caught by the edge tests below.
    if (r.contains(a) || r.contains(b))
        return true;
    const QLineF s(a, b);
    const QPointF c[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (s.intersects(QLineF(c[i], c[(i + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// Calls f on each straight segment of a line or polyline (arcs by their chords); false for other kinds.
template<typename F> bool Segmentos(const Entidade& e, F f)
{
    if (e.tipo == TipoEntidade::Linha) {
        f(QPointF(e.p0.x, e.p0.y), QPointF(e.p1.x, e.p1.y));
        return true;
    }
    if (e.tipo != TipoEntidade::Polilinha && e.tipo != TipoEntidade::Hachura)
        return false;
    const qsizetype n = e.coordenadas.size() / 2;
    // Closed polylines and hatches add the segment from the last vertex back to the first through
    // `(i + 1) % n`. Four closed vertices give 0-1, 1-2, 2-3, 3-0; open ones give three segments.
    // With no vertices the loop does not run.
    const qsizetype m = e.fechada || e.tipo == TipoEntidade::Hachura ? n : n - 1;
    for (qsizetype i = 0; i < m; ++i)
        f(QPointF(e.coordenadas[2 * i], e.coordenadas[2 * i + 1]),
            QPointF(e.coordenadas[2 * ((i + 1) % n)], e.coordenadas[2 * ((i + 1) % n) + 1]));
    return true;
}

} // namespace

std::optional<Ponto3> SnapNo(const Documento& d, Ponto3 p, double raio, int osmode)
{
    // Bit 8 of `osmode` must be set and the radius must be positive; otherwise there is no snap.
    if (!(osmode & 8) || raio <= 0)
        return std::nullopt;
    return d.pontoProximo(p, raio);
}

QVector<Handle> EntidadesNoPonto(Documento& d, IndiceDesenho& indice, Ponto3 p, double raio, Espaco espaco)
{
    // The index is refreshed before the query so that its boxes match the current document and
    // space.
    indice.atualiza(d, espaco);
    std::vector<int> perto;
    indice.consulta(p.x - raio, p.y - raio, p.x + raio, p.y + raio, perto);
    const QPointF q(p.x, p.y);
    QVector<Handle> r;
    // Candidates are walked from last to first, so the later an item comes in `perto`, the earlier
    // its handle comes in the result.
    for (auto it = perto.rbegin(); it != perto.rend(); ++it) {
        const Entidade& e = *indice.itens()[size_t(*it)].entidade;
        if (!Selecionavel(d, e))
            continue;
        if (e.tipo == TipoEntidade::Ponto) {
            if (std::hypot(e.p0.x - p.x, e.p0.y - p.y) <= raio)
                r.append(e.handle);
            continue;
        }
        bool toca = false;
        // `toca ||` skips the distance work once any segment is close enough.
        if (!Segmentos(e, [&](QPointF a, QPointF b) { toca = toca || DistanciaSegmento(q, a, b) <= raio; }))
            toca = true; // other kinds: their extent holds the pick
        if (toca)
            r.append(e.handle);
    }
    return r;
}

Handle EntidadeNoPonto(Documento& d, IndiceDesenho& indice, Ponto3 p, double raio, Espaco espaco)
{
    const QVector<Handle> r = EntidadesNoPonto(d, indice, p, raio, espaco);
    return r.isEmpty() ? 0 : r.first();
}

QVector<Handle> SelecionaRetangulo(
    Documento& d, IndiceDesenho& indice, Ponto3 a, Ponto3 b, const FiltroSelecao& filtro, Espaco espaco)
{
    // Equal x coordinates count as a window.
    const bool janela = b.x >= a.x;
    // After normalizing, left ≤ right and top ≤ bottom, whichever corner was picked first.
    const QRectF r = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    indice.atualiza(d, espaco);
    std::vector<int> perto;
    indice.consulta(r.left(), r.top(), r.right(), r.bottom(), perto);
    QVector<Handle> saida;
    for (int i : perto) {
        const ItemDesenho& it = indice.itens()[size_t(i)];
        const Entidade& e = *it.entidade;
        if (!Selecionavel(d, e) || (!filtro.vazio() && !filtro.aceita(e)))
            continue;
        // Containment uses the index's bounding box of the item, not its geometry.
        const bool dentro = it.x0 >= r.left() && it.x1 <= r.right() && it.y0 >= r.top() && it.y1 <= r.bottom();
        if (janela) {
            if (dentro)
                saida.append(e.handle);
            continue;
        }
        // In a crossing, an item wholly inside already counts; otherwise its segments are tested
        // against the rectangle.
        bool toca = dentro;
        if (!toca && !Segmentos(e, [&](QPointF p, QPointF q) { toca = toca || SegmentoToca(p, q, r); }))
            toca = true; // other kinds: their extent meets the rectangle
        if (toca)
            saida.append(e.handle);
    }
    return saida;
}
