// The boundary around a picked point over drawn segments: cuts at crossings, dropped dangling
// pieces, repeated lines, islands and points outside every figure.
#include "geodesy/contorno_ponto.h"

#include <gtest/gtest.h>

namespace
{

using Pares = QList<std::pair<double, double>>;

// A polyline through the points as segments (closed: back to the first).
void Polilinha(tLinhasSimples& s, const Pares& pontos, bool fechada)
{
    // The bound adds one step for a closed figure, and the modulo sends that last segment back to
    // the first point. For example, three closed points run i = 0, 1, 2, ending with (0, 6) to (0,
    // 0), while n open points give n − 1 segments.
    for (qsizetype i = 0; i + 1 < pontos.size() + (fechada ? 1 : 0); ++i) {
        const auto a = pontos[i], b = pontos[(i + 1) % pontos.size()];
        s.push_back({{a.first, a.second}, {b.first, b.second}});
    }
}

// Corners go counterclockwise from (e0, n0), so segment 0 is the south side running east and
// segment 1 is the east side, which the inactive-segment test relies on.
void Retangulo(tLinhasSimples& s, double e0, double n0, double e1, double n1)
{
    Polilinha(s, {{e0, n0}, {e1, n0}, {e1, n1}, {e0, n1}}, true);
}

// Rounding each coordinate to 1e-6 lets an exact list comparison survive floating noise in
// computed crossings; 3.9999999997 becomes 4.
Pares ParesDe(const PontosPlanos& pontos)
{
    Pares r;
    for (const PontoPlano& p : pontos)
        r.append({std::round(p.este * 1e6) / 1e6, std::round(p.norte * 1e6) / 1e6});
    return r;
}

std::string Texto(const Pares& pares)
{
    std::string r;
    for (const auto& [e, n] : pares)
        r += "(" + std::to_string(e) + "," + std::to_string(n) + ")";
    return r;
}

// Each expected ring runs counterclockwise and repeats its first vertex at the end. It starts at
// the southern end of that ring's side lying east of the point on the point's row, as (6, 0) for
// the triangle around (1, 1).
TEST(ContornoPonto, FindsTheFaceAroundThePoint)
{
    struct Caso {
        const char* nome;
        std::function<void(tLinhasSimples&)> desenha;
        PontoPlano p;
        Pares esperado;
    };
    const QList<Caso> casos = {
        {"a triangle gives 4 points",
            [](tLinhasSimples& s) {
                Polilinha(s, {{0, 0}, {6, 0}, {0, 6}}, true);
            },
            {1, 1}, {{6, 0}, {0, 6}, {0, 0}, {6, 0}}},
        {"the cell of two crossing rectangles",
            [](tLinhasSimples& s) {
                // The sides cross at (4, 1) and (2, 2), and the cell around (3, 1.5) is built from
                // both crossings plus one corner of each rectangle.
                Retangulo(s, 0, 0, 4, 2);
                Retangulo(s, 2, 1, 6, 3);
            },
            {3, 1.5}, {{4, 1}, {4, 2}, {2, 2}, {2, 1}, {4, 1}}},
        {"a line ending inside is dropped, its crossing too",
            [](tLinhasSimples& s) {
                Retangulo(s, 0, 0, 4, 2);
                // The stub crosses the south side at (2, 0) and stops inside, so the expected ring
                // has no vertex at (2, 0).
                s.push_back({{2, -1}, {2, 1.5}});
            },
            {1, 1}, {{4, 0}, {4, 2}, {0, 2}, {0, 0}, {4, 0}}},
        {"lines drawn twice count once",
            [](tLinhasSimples& s) {
                Retangulo(s, 0, 0, 4, 2);
                // The reversed copy and the half side overlap the first rectangle exactly, yet the
                // ring is the same as for one rectangle.
                Polilinha(s, {{0, 2}, {4, 2}, {4, 0}, {0, 0}}, true); // the other way round
                s.push_back({{0, 0}, {2, 0}}); // half a side again
            },
            {1, 1}, {{4, 0}, {4, 2}, {0, 2}, {0, 0}, {4, 0}}},
        {"separate lines meeting at the corners",
            [](tLinhasSimples& s) {
                s.push_back({{0, 0}, {4, 0}});
                s.push_back({{4, 2}, {4, 0}});
                s.push_back({{4, 2}, {0, 2}});
                s.push_back({{0, 0.00005}, {0, 2}}); // within the tolerance of (0, 0)
            },
            {1, 1}, {{4, 0}, {4, 2}, {0, 2}, {0, 0}, {4, 0}}},
        {"a drawn vertex on a straight side stays",
            [](tLinhasSimples& s) {
                // Unlike the dropped crossing above, a vertex of the drawing itself survives on a
                // straight side, which gives six points.
                Polilinha(s, {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {0, 2}}, true);
            },
            {1, 1}, {{4, 0}, {4, 2}, {0, 2}, {0, 0}, {2, 0}, {4, 0}}},
        {"a T-junction on a side",
            [](tLinhasSimples& s) {
                Retangulo(s, 0, 0, 4, 2);
                s.push_back({{2, 0}, {2, 2}});
            },
            {3, 1}, {{4, 0}, {4, 2}, {2, 2}, {2, 0}, {4, 0}}},
        {"an island east of the point: the enclosing boundary",
            [](tLinhasSimples& s) {
                // The same drawing is used twice: from (2, 5) the result is the outer ring alone
                // with no ring for the island, and from (5, 5) it is the island's ring.
                Retangulo(s, 0, 0, 10, 10);
                Retangulo(s, 4, 4, 6, 6);
            },
            {2, 5}, {{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}},
        {"inside the island",
            [](tLinhasSimples& s) {
                Retangulo(s, 0, 0, 10, 10);
                Retangulo(s, 4, 4, 6, 6);
            },
            {5, 5}, {{6, 4}, {6, 6}, {4, 6}, {4, 4}, {6, 4}}},
    };
    for (const Caso& c : casos) {
        tLinhasSimples s;
        c.desenha(s);
        const Pares r = ParesDe(ContornoPorPonto(c.p, s));
        EXPECT_EQ(r, c.esperado) << c.nome << ": " << Texto(r);
    }
}

// Each case expects an empty ring, whether the point has nothing around it, the figure is open or
// out of reach, or no segment is usable.
TEST(ContornoPonto, NoFaceAroundThePoint)
{
    struct Caso {
        const char* nome;
        std::function<void(tLinhasSimples&)> desenha;
        PontoPlano p;
    };
    const QList<Caso> casos = {
        {"nothing to the east", [](tLinhasSimples& s) { Retangulo(s, 0, 0, 4, 2); }, {5, 1}},
        // The ray meets the rectangle, whose outside is no face around the point.
        {"west of a rectangle", [](tLinhasSimples& s) { Retangulo(s, 0, 0, 4, 2); }, {-1, 1}},
        {"an open figure",
            [](tLinhasSimples& s) {
                // The east side is missing, so the three sides enclose no face.
                Polilinha(s, {{4, 0}, {0, 0}, {0, 2}, {4, 2}}, false);
            },
            {1, 1}},
        {"a figure beyond the ray's reach", [](tLinhasSimples& s) { Retangulo(s, 200000, 0, 200004, 2); }, {0, 1}},
        {"no segment", [](tLinhasSimples&) {}, {0, 0}},
        {"only degenerate segments",
            [](tLinhasSimples& s) {
                s.push_back({{1, 1}, {1, 1}});
            },
            {0, 1}},
    };
    for (const Caso& c : casos) {
        tLinhasSimples s;
        c.desenha(s);
        EXPECT_TRUE(ContornoPorPonto(c.p, s).empty()) << c.nome;
    }
}

TEST(ContornoPonto, InactiveSegmentsAreIgnored)
{
    tLinhasSimples s;
    Retangulo(s, 0, 0, 4, 2);
    // Segment 1 is the east side from (4, 0) to (4, 2); once it is inactive the rectangle no
    // longer closes, so no face is found.
    s[1].Ativo = false;
    EXPECT_TRUE(ContornoPorPonto({1, 1}, s).empty());
}

TEST(ContornoPonto, TurnAnglesAndReversal)
{
    // AnguloGiro gives, in degrees, the turn into a segment starting at this one's end, counted
    // counterclockwise from the way back: south 0, east 90, north 180, west 270, north-west 225.
    const tLinhaSimples norte {{0, 0}, {0, 1}};
    struct Caso {
        PontoPlano fim;
        double graus;
    };
    // From (0, 1), the way back points south.
    const QList<Caso> casos = {{{-1, 1}, 270}, {{0, 2}, 180}, {{1, 1}, 90}, {{0, 0}, 0}, {{-1, 2}, 225}};
    for (const Caso& c : casos)
        EXPECT_NEAR(AnguloGiro(norte, {{0, 1}, c.fim}), c.graus, 1e-9) << c.fim.este << ',' << c.fim.norte;

    const tLinhaSimples t {{1, 2}, {3, 4}, true, false, true};
    const tLinhaSimples i = InverteTrecho(t);
    EXPECT_EQ(i.Inicio.este, 3);
    EXPECT_EQ(i.Fim.norte, 2);
    EXPECT_FALSE(i.CorteInicio);
    EXPECT_TRUE(i.CorteFim);
}

TEST(ContornoPonto, CleaningDropsPointsAndRepeats)
{
    tLinhasSimples s = {
        {{0, 0}, {1, 0}},
        {{1, 0}, {0, 0}}, // the first reversed
        {{2, 2}, {2.00005, 2}}, // no length within the tolerance
        {{0, 0}, {1, 0}}, // the first again
        {{0, 0}, {1, 1}},
    };
    // LimpaSegmentos keeps the list's size and only clears Ativo. The first copy of a line stays,
    // while its reversal, its repeat and the segment shorter than the tolerance go. The diagonal
    // sharing (0, 0) stays.
    LimpaSegmentos(s);
    QList<bool> ativos;
    for (const tLinhaSimples& l : s)
        ativos << l.Ativo;
    EXPECT_EQ(ativos, QList<bool>({true, false, false, false, true}));
}

} // namespace
