/*
 * Finds the boundary around a point made by drawn segments. The Arranjo constructor keeps the
 * active segments and cleans them. It pairs segments that share a GradeSegmentos cell, collects
 * their cuts through CortaPar, and splits each segment at its sorted cuts into edges between nodes
 * merged within the tolerance. ContornoPorPonto must then call retiraPendentes, preparaGiros and
 * only then face. It casts a ray east from the point and walks the face left of each crossed
 * half-edge, nearest first. Half-edge 2e runs edge e from a to b, 2e+1 runs it back, and h^1 is
 * the twin of h.
 */
#include "geodesy/contorno_ponto.h"

#include "geodesy/geometria_plana.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace
{

// Crossings farther east than this are ignored by cruzamentosRaio.
constexpr double kAlcanceRaio = 100000; // metres east of the point

bool Coincidem(PontoPlano a, PontoPlano b)
{
    return std::abs(a.este - b.este) <= ToleranciaExtremos && std::abs(a.norte - b.norte) <= ToleranciaExtremos;
}

double Direcao(PontoPlano de, PontoPlano para)
{
    // Angle in radians counterclockwise from east, in (-π, π].
    return std::atan2(para.norte - de.norte, para.este - de.este);
}

Retangulo Caixa(const tLinhaSimples& s)
{
    Retangulo r;
    r.inclui(s.Inicio);
    r.inclui(s.Fim);
    return r;
}

// The active segments bucketed into square cells by their bounding rectangles.
class GradeSegmentos
{
public:
    // m_marcas holds, per segment, the last segment index that reported it, so a pair sharing
    // several cells is reported once.
    explicit GradeSegmentos(const tLinhasSimples& s)
        : m_marcas(s.size(), -1)
    {
        double comprimento = 0;
        int n = 0;
        for (const tLinhaSimples& l : s) {
            m_caixa.inclui(l.Inicio);
            m_caixa.inclui(l.Fim);
            comprimento += std::hypot(l.Fim.este - l.Inicio.este, l.Fim.norte - l.Inicio.norte);
            ++n;
        }
        if (n == 0)
            return;
        const double largura = m_caixa.maximo.este - m_caixa.minimo.este;
        const double altura = m_caixa.maximo.norte - m_caixa.minimo.norte;
        // About one segment per cell, never more cells than four per segment.
        m_celula = std::max({comprimento / n, std::sqrt(largura * altura / n), 1e-3});
        while ((largura / m_celula + 1) * (altura / m_celula + 1) > 4.0 * n + 4)
            m_celula *= 1.5;
        m_nx = int(largura / m_celula) + 1;
        m_ny = int(altura / m_celula) + 1;
        m_celulas.resize(std::size_t(m_nx) * std::size_t(m_ny));
        // Each segment goes into every cell that its rectangle, grown by the tolerance, covers.
        for (std::size_t i = 0; i < s.size(); ++i)
            paraCadaCelula(Caixa(s[i]), [&](std::vector<int>& c) { c.push_back(int(i)); });
    }

    // Calls f(j) once for every segment j > i that shares a cell with segment i.
    template<class F> void paraCadaVizinho(int i, const tLinhaSimples& s, F&& f)
    {
        paraCadaCelula(Caixa(s), [&](const std::vector<int>& c) {
            for (const int j : c) {
                // Only j > i is reported, so each pair is handled once, from its lower index.
                if (j <= i || m_marcas[std::size_t(j)] == i)
                    continue;
                m_marcas[std::size_t(j)] = i;
                f(j);
            }
        });
    }

private:
    // Values outside the box, pushed out by the tolerance, fall into the border cells.
    int celula(double v, double minimo, int n) const { return std::clamp(int((v - minimo) / m_celula), 0, n - 1); }
    template<class F> void paraCadaCelula(const Retangulo& r, F&& f)
    {
        const double folga = ToleranciaExtremos;
        const int x0 = celula(r.minimo.este - folga, m_caixa.minimo.este, m_nx);
        const int x1 = celula(r.maximo.este + folga, m_caixa.minimo.este, m_nx);
        const int y0 = celula(r.minimo.norte - folga, m_caixa.minimo.norte, m_ny);
        const int y1 = celula(r.maximo.norte + folga, m_caixa.minimo.norte, m_ny);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                f(m_celulas[std::size_t(y) * std::size_t(m_nx) + std::size_t(x)]);
    }

    Retangulo m_caixa;
    double m_celula = 1;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_celulas;
    std::vector<int> m_marcas;
};

// Where a segment is cut: the parameter along it and the point.
struct Corte {
    // 0 at Inicio and 1 at Fim.
    double t;
    PontoPlano p;
};

void AcrescentaCorte(std::vector<Corte>& cortes, const tLinhaSimples& s, PontoPlano x)
{
    // A cut at an existing end would make no new piece.
    if (Coincidem(x, s.Inicio) || Coincidem(x, s.Fim))
        return;
    const double de = s.Fim.este - s.Inicio.este, dn = s.Fim.norte - s.Inicio.norte;
    // Projection onto the segment: for (0,0)-(10,0) and x=(4,0), t = 40/100 = 0.4.
    const double t = ((x.este - s.Inicio.este) * de + (x.norte - s.Inicio.norte) * dn) / (de * de + dn * dn);
    cortes.push_back({t, x});
}

// Cuts between the two segments: their crossing, and the ends of one lying on the other (a
// T-junction, or collinear segments that overlap).
void CortaPar(const tLinhaSimples& a, const tLinhaSimples& b, std::vector<Corte>& ca, std::vector<Corte>& cb)
{
    // Rectangles that do not touch within the tolerance cannot cut each other.
    if (!Caixa(a).toca(Caixa(b), ToleranciaExtremos))
        return;
    if (const auto x = IntersecaoSegmentos(a.Inicio, a.Fim, b.Inicio, b.Fim)) {
        AcrescentaCorte(ca, a, *x);
        AcrescentaCorte(cb, b, *x);
    }
    // The ends of b that lie on a make a T-junction; AcrescentaCorte drops any that coincide with
    // an end of a.
    for (const PontoPlano e : {b.Inicio, b.Fim})
        if (DistanciaAoSegmento(e, a.Inicio, a.Fim) <= ToleranciaExtremos)
            AcrescentaCorte(ca, a, e);
    for (const PontoPlano e : {a.Inicio, a.Fim})
        if (DistanciaAoSegmento(e, b.Inicio, b.Fim) <= ToleranciaExtremos)
            AcrescentaCorte(cb, b, e);
}

// The planar arrangement: nodes merged within the tolerance, each piece an edge once.
class Arranjo
{
public:
    explicit Arranjo(const tLinhasSimples& segmentos);

    // Drops, until none is left, every edge with an end that touches no other edge.
    void retiraPendentes();
    // The face to the left of half-edge h, as its half-edges in order; empty when the walk does
    // not come back to h.
    std::vector<int> face(int h) const;
    // The half-edges crossing the ray from p to the east, each run north (p on its left),
    // nearest first.
    std::vector<int> cruzamentosRaio(PontoPlano p) const;
    void preparaGiros();

    PontoPlano origem(int h) const { return m_nos[std::size_t(no(h, false))]; }
    PontoPlano destino(int h) const { return m_nos[std::size_t(no(h, true))]; }
    bool corteOrigem(int h) const { return corte(h, false); }
    bool corteDestino(int h) const { return corte(h, true); }
    tLinhaSimples trecho(int h) const { return {origem(h), destino(h), corteOrigem(h), corteDestino(h), true}; }

private:
    struct Aresta {
        int a, b;
        bool corteA, corteB;
        bool ativa = true;
    };
    // Even h runs from a to b, so its origin is a: h=6 is edge 3 from a to b, and h=7 is the same
    // edge from b to a.
    int no(int h, bool fim) const
    {
        const Aresta& e = m_arestas[std::size_t(h / 2)];
        return ((h % 2 == 0) != fim) ? e.a : e.b;
    }
    bool corte(int h, bool fim) const
    {
        const Aresta& e = m_arestas[std::size_t(h / 2)];
        return ((h % 2 == 0) != fim) ? e.corteA : e.corteB;
    }
    int noEm(PontoPlano p);
    void acrescentaAresta(PontoPlano p, PontoPlano q, bool corteP, bool corteQ);

    std::vector<PontoPlano> m_nos;
    GradePontos m_gradeNos {1.0};
    std::vector<Aresta> m_arestas;
    std::unordered_map<std::uint64_t, int> m_porExtremos;
    // Per node, its outgoing half-edges by direction; per half-edge, its place there.
    std::vector<std::vector<int>> m_saidas;
    std::vector<int> m_posicao;
};

Arranjo::Arranjo(const tLinhasSimples& entrada)
{
    tLinhasSimples s;
    for (const tLinhaSimples& l : entrada)
        if (l.Ativo)
            s.push_back(l);
    LimpaSegmentos(s);
    // Dropping the inactive segments makes indices into s, cortes and the grid refer to live
    // segments only.
    std::erase_if(s, [](const tLinhaSimples& l) { return !l.Ativo; });

    std::vector<std::vector<Corte>> cortes(s.size());
    GradeSegmentos grade(s);
    for (std::size_t i = 0; i < s.size(); ++i)
        grade.paraCadaVizinho(
            int(i), s[i], [&](int j) { CortaPar(s[i], s[std::size_t(j)], cortes[i], cortes[std::size_t(j)]); });

    for (std::size_t i = 0; i < s.size(); ++i) {
        std::vector<Corte>& c = cortes[i];
        // The cuts are sorted along the segment, so the pieces chain from Inicio to Fim. A point
        // cut twice merges into one node, and acrescentaAresta drops the zero-length piece
        // between.
        std::sort(c.begin(), c.end(), [](const Corte& x, const Corte& y) { return x.t < y.t; });
        PontoPlano de = s[i].Inicio;
        bool corteDe = s[i].CorteInicio;
        for (const Corte& k : c) {
            // Inner ends are marked as cuts, while the segment's own ends keep its marks.
            acrescentaAresta(de, k.p, corteDe, true);
            de = k.p;
            corteDe = true;
        }
        acrescentaAresta(de, s[i].Fim, corteDe, s[i].CorteFim);
    }
}

int Arranjo::noEm(PontoPlano p)
{
    int achado = -1;
    // The first node that the grid reports within the tolerance is reused.
    m_gradeNos.paraCadaProximo(p, ToleranciaExtremos, [&](int id, PontoPlano) {
        if (achado < 0)
            achado = id;
    });
    if (achado >= 0)
        return achado;
    m_nos.push_back(p);
    m_gradeNos.insere(p, int(m_nos.size()) - 1);
    return int(m_nos.size()) - 1;
}

void Arranjo::acrescentaAresta(PontoPlano p, PontoPlano q, bool corteP, bool corteQ)
{
    int a = noEm(p), b = noEm(q);
    // Both ends merged into one node: the piece has no length.
    if (a == b)
        return;
    // Ordering the nodes, with their marks, gives the same key whichever way the piece was drawn.
    if (a > b) {
        std::swap(a, b);
        std::swap(corteP, corteQ);
    }
    const std::uint64_t chave = (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
    const auto [it, nova] = m_porExtremos.try_emplace(chave, int(m_arestas.size()));
    if (nova) {
        m_arestas.push_back({a, b, corteP, corteQ});
        return;
    }
    // The same piece drawn again (a line over part of another): a cut in either drawing is one.
    Aresta& e = m_arestas[std::size_t(it->second)];
    e.corteA = e.corteA || corteP;
    e.corteB = e.corteB || corteQ;
}

void Arranjo::retiraPendentes()
{
    // Only dead ends are peeled. A node of degree 1 loses its edge, and a neighbour that drops to
    // degree 1 is queued in turn, so whole chains go while closed cycles remain.
    std::vector<std::vector<int>> incidentes(m_nos.size());
    std::vector<int> grau(m_nos.size(), 0);
    for (std::size_t e = 0; e < m_arestas.size(); ++e)
        for (const int n : {m_arestas[e].a, m_arestas[e].b}) {
            incidentes[std::size_t(n)].push_back(int(e));
            ++grau[std::size_t(n)];
        }
    std::vector<int> fila;
    for (std::size_t n = 0; n < m_nos.size(); ++n)
        if (grau[n] == 1)
            fila.push_back(int(n));
    while (!fila.empty()) {
        const int n = fila.back();
        fila.pop_back();
        for (const int e : incidentes[std::size_t(n)]) {
            Aresta& a = m_arestas[std::size_t(e)];
            // An edge already removed through its other end.
            if (!a.ativa)
                continue;
            a.ativa = false;
            for (const int m : {a.a, a.b})
                if (--grau[std::size_t(m)] == 1)
                    fila.push_back(m);
        }
    }
}

void Arranjo::preparaGiros()
{
    m_saidas.assign(m_nos.size(), {});
    // Inactive half-edges keep position -1 and appear in no list.
    m_posicao.assign(m_arestas.size() * 2, -1);
    for (std::size_t e = 0; e < m_arestas.size(); ++e)
        if (m_arestas[e].ativa) {
            m_saidas[std::size_t(m_arestas[e].a)].push_back(int(2 * e));
            m_saidas[std::size_t(m_arestas[e].b)].push_back(int(2 * e + 1));
        }
    for (std::vector<int>& saidas : m_saidas) {
        // The outgoing half-edges are sorted counterclockwise by angle, starting from just above
        // -π.
        std::sort(saidas.begin(), saidas.end(),
            [&](int x, int y) { return Direcao(origem(x), destino(x)) < Direcao(origem(y), destino(y)); });
        for (std::size_t k = 0; k < saidas.size(); ++k)
            m_posicao[std::size_t(saidas[k])] = int(k);
    }
}

std::vector<int> Arranjo::face(int h) const
{
    std::vector<int> r {h};
    const std::size_t limite = m_posicao.size();
    for (int atual = h;;) {
        // At the end, the outgoing half-edge just clockwise of the way back: the sharpest left.
        const int volta = atual ^ 1;
        const std::vector<int>& saidas = m_saidas[std::size_t(no(volta, false))];
        const int k = m_posicao[std::size_t(volta)];
        // Arriving eastward, volta points west (π); the half-edge just below it in the order is
        // north (π/2) before east and south, which is a left turn.
        const int proximo = saidas[std::size_t((k + int(saidas.size()) - 1) % int(saidas.size()))];
        if (proximo == h)
            return r;
        // With a single way out, the walk would turn back along the twin. A walk longer than all
        // half-edges never returns to h.
        if (proximo == volta || r.size() > limite)
            return {};
        r.push_back(proximo);
        atual = proximo;
    }
}

std::vector<int> Arranjo::cruzamentosRaio(PontoPlano p) const
{
    std::vector<std::pair<double, int>> achados;
    for (std::size_t e = 0; e < m_arestas.size(); ++e) {
        const Aresta& a = m_arestas[e];
        if (!a.ativa)
            continue;
        const PontoPlano u = m_nos[std::size_t(a.a)], v = m_nos[std::size_t(a.b)];
        // Half-open in north, so a vertex on the ray counts once and a side along it never.
        if ((u.norte > p.norte) == (v.norte > p.norte))
            continue;
        // x is where the edge meets the line of p's north.
        const double x = u.este + (p.norte - u.norte) * (v.este - u.este) / (v.norte - u.norte);
        const double d = x - p.este;
        if (d < 0 || d > kAlcanceRaio)
            continue;
        // The half-edge taken runs from the lower to the higher end, so p lies on its left.
        achados.emplace_back(d, u.norte < v.norte ? int(2 * e) : int(2 * e + 1));
    }
    // A stable sort keeps edge order among crossings at the same distance.
    std::stable_sort(achados.begin(), achados.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<int> r;
    r.reserve(achados.size());
    for (const auto& a : achados)
        r.push_back(a.second);
    return r;
}

// The points of a face: the origin of each half-edge, without the cuts where it goes straight
// on, from the first kept one, closed by repeating it.
PontosPlanos PontosFace(const Arranjo& arranjo, const std::vector<int>& face)
{
    const std::size_t n = face.size();
    std::vector<bool> mantem(n, true);
    for (std::size_t i = 0; i < n; ++i) {
        const int chega = face[(i + n - 1) % n], sai = face[i];
        // A vertex goes only when both pieces are cut there and they run straight on within
        // ToleranciaReto.
        if (arranjo.corteDestino(chega) && arranjo.corteOrigem(sai)
            && std::abs(AnguloGiro(arranjo.trecho(chega), arranjo.trecho(sai)) - 180) <= ToleranciaReto)
            mantem[i] = false;
    }
    // The ring starts at the first vertex that is kept.
    std::size_t inicio = 0;
    while (inicio < n && !mantem[inicio])
        ++inicio;
    PontosPlanos r;
    for (std::size_t j = 0; inicio < n && j < n; ++j)
        if (mantem[(inicio + j) % n])
            r.push_back(arranjo.origem(face[(inicio + j) % n]));
    // Fewer than 3 points enclose no area.
    if (r.size() < 3)
        return {};
    r.push_back(r.front());
    return r;
}

} // namespace

tLinhaSimples InverteTrecho(const tLinhaSimples& s)
{
    return {s.Fim, s.Inicio, s.CorteFim, s.CorteInicio, s.Ativo};
}

double AnguloGiro(const tLinhaSimples& atual, const tLinhaSimples& proximo)
{
    // Eastward atual from (0,0) to (1,0) gives volta = π. A north proximo gives 270, straight on
    // gives 180, and south gives 90.
    const double volta = Direcao(atual.Fim, atual.Inicio);
    const double segue = Direcao(proximo.Inicio, proximo.Fim);
    double graus = (segue - volta) * 180 / std::numbers::pi;
    graus = std::fmod(graus, 360.0);
    if (graus < 0)
        graus += 360;
    // Adding 360 to a tiny negative can round to 360 exactly, which is folded to 0.
    return graus >= 360 ? 0 : graus;
}

void LimpaSegmentos(tLinhasSimples& segmentos)
{
    // Only kept segments are indexed, by their start, so of several equal segments the first stays
    // active.
    GradePontos inicios(1.0);
    for (std::size_t i = 0; i < segmentos.size(); ++i) {
        tLinhaSimples& s = segmentos[i];
        if (!s.Ativo)
            continue;
        if (Coincidem(s.Inicio, s.Fim)) {
            s.Ativo = false;
            continue;
        }
        // An earlier active segment with the same ends, either way round.
        bool repetido = false;
        // Both ends are looked up, since a reversed copy starts at s's end.
        for (const PontoPlano ponta : {s.Inicio, s.Fim})
            inicios.paraCadaProximo(ponta, ToleranciaExtremos, [&](int j, PontoPlano) {
                const tLinhaSimples& o = segmentos[std::size_t(j)];
                repetido = repetido || (Coincidem(o.Inicio, s.Inicio) && Coincidem(o.Fim, s.Fim))
                    || (Coincidem(o.Inicio, s.Fim) && Coincidem(o.Fim, s.Inicio));
            });
        if (repetido)
            s.Ativo = false;
        else
            inicios.insere(s.Inicio, int(i));
    }
}

PontosPlanos ContornoPorPonto(PontoPlano p, const tLinhasSimples& segmentos)
{
    Arranjo arranjo(segmentos);
    arranjo.retiraPendentes();
    arranjo.preparaGiros();
    std::vector<bool> percorrida;
    // percorrida marks the half-edges of every walked face, so a face met again along the ray is
    // not walked twice; the vector grows on demand.
    for (const int h : arranjo.cruzamentosRaio(p)) {
        if (std::size_t(h) < percorrida.size() && percorrida[std::size_t(h)])
            continue;
        const std::vector<int> face = arranjo.face(h);
        for (const int f : face) {
            if (percorrida.size() <= std::size_t(f))
                percorrida.resize(std::size_t(f) + 1, false);
            percorrida[std::size_t(f)] = true;
        }
        if (face.size() < 3)
            continue;
        PontosPlanos anel;
        for (const int f : face)
            anel.push_back(arranjo.origem(f));
        if (!PontoNoPoligono(anel, p, false))
            continue;
        PontosPlanos r = PontosFace(arranjo, face);
        if (!r.empty())
            return r;
    }
    return {};
}
