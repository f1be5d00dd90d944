/*
 * Lays out an area's coordinate table in drawing units. A Montagem turns kColunasTabela boundaries
 * into x positions from the top-left origin and records each line or text in DesenhoTabela's ordem
 * as it is appended. CalculaTabelaCoordenadas fills four 2u heading rows, one 2u row per side, and
 * three total lines below the frame.
 */
#include "cad/folhas/tabela_coordenadas.h"

#include "common/formatacao.h"
#include "geodesy/texto_angulo.h"

namespace
{

class Montagem
{
public:
    Montagem(PontoPlano origem, double u)
        : m_o(origem)
        , m_u(u)
    {
    }
    // At scale 1000, u is 2, so boundary 4 lies 34 × 2 = 68 units east of the origin.
    double x(int k) const { return m_o.este + kColunasTabela[std::size_t(k)] * m_u; }
    // The middle of the cell between boundaries k0 and k1 on the row whose top is at `topo`.
    PontoPlano centro(int k0, int k1, double topo) const { return {(x(k0) + x(k1)) / 2, topo - m_u}; }
    void texto(const QString& t, PontoPlano p, AlinhamentoTabela a, int lado = -1)
    {
        // The step takes the index the text is about to get in d.textos.
        d.ordem.append({PassoDesenho::Texto, int(d.textos.size())});
        d.textos.append(TextoTabela {t, p, a, lado});
    }
    void horizontal(int k0, int k1, double y, int lado = -1) { linha({{x(k0), y}, {x(k1), y}, lado}); }
    void vertical(int k, double y0, double y1) { linha({{x(k), y0}, {x(k), y1}}); }

    DesenhoTabela d;

private:
    void linha(const LinhaTabela& l)
    {
        d.ordem.append({PassoDesenho::Linha, int(d.linhas.size())});
        d.linhas.append(l);
    }

    PontoPlano m_o;
    double m_u;
};

QString NomeTabela(const tArea& area, bool perimetroGeral)
{
    return perimetroGeral ? QStringLiteral("PERÍMETRO GERAL") : (area.Tipo + u' ' + area.Nome).toUpper();
}

} // namespace

DesenhoTabela CalculaTabelaCoordenadas(
    const tArea& area, bool perimetroGeral, PontoPlano origem, int escala, const CasasTabela& casas)
{
    // u is 2 mm of paper at the scale: 1/1000 gives u = 2.
    const double u = escala * 0.002;
    const double x0 = origem.este, y0 = origem.norte;
    const int n = int(area.Linhas.size());
    // The frame bottom sits below four heading rows of 2u plus one 2u row per side. An area with
    // no rows keeps only the headings and totals.
    const double base = y0 - 8 * u - 2 * u * n;
    Montagem m(origem, u);
    m.d.altura = u;
    m.d.largura = 62 * u;

    m.texto(QStringLiteral("POLÍGONO: ") + NomeTabela(area, perimetroGeral), {x0 + u, y0 - u}, MeioEsquerda);
    m.horizontal(0, 7, y0 - 2 * u);
    m.texto(QStringLiteral("TABELA DE AZIMUTES, DISTÂNCIAS E COORDENADAS"), m.centro(0, 7, y0 - 2 * u), MeioCentro);
    struct Cabecalho {
        const char* texto;
        int k0, k1;
    };
    static constexpr Cabecalho kCabecalhos[]
        = {{"LADOS", 0, 2}, {"AZIMUTE", 2, 3}, {"DISTÂNCIA", 3, 4}, {"COORDENADAS UTM", 4, 6}, {"FATOR DE", 6, 7}};
    static constexpr Cabecalho kSubcabecalhos[] = {{"ESTAÇÃO", 0, 1}, {"VANTE", 1, 2}, {"UTM", 2, 3}, {"UTM", 3, 4},
        {"NORTE", 4, 5}, {"ESTE", 5, 6}, {"ESCALA", 6, 7}};
    m.horizontal(0, 7, y0 - 4 * u);
    for (const Cabecalho& c : kCabecalhos)
        m.texto(QString::fromUtf8(c.texto), m.centro(c.k0, c.k1, y0 - 4 * u), MeioCentro);
    // This line runs only under LADOS and COORDENADAS UTM. AZIMUTE/UTM, DISTÂNCIA/UTM and FATOR
    // DE/ESCALA therefore read as two-line headings.
    m.horizontal(0, 2, y0 - 6 * u);
    m.horizontal(4, 6, y0 - 6 * u);
    for (const Cabecalho& c : kSubcabecalhos)
        m.texto(QString::fromUtf8(c.texto), m.centro(c.k0, c.k1, y0 - 6 * u), MeioCentro);
    struct Vertical {
        int k;
        int topo; // in u below y0
    };
    // The outer edges start under the title line at 2u, so the POLÍGONO row is unframed.
    // Boundaries 1 and 5 start at 6u and split only the sub-headings, and the rest start at 4u;
    // all run down to base.
    static constexpr Vertical kVerticais[] = {{0, 2}, {7, 2}, {1, 6}, {5, 6}, {2, 4}, {3, 4}, {4, 4}, {6, 4}};
    for (const Vertical& v : kVerticais)
        m.vertical(v.k, y0 - v.topo * u, base);
    m.horizontal(0, 7, y0 - 8 * u);

    for (int i = 0; i < n; ++i) {
        const tLinhaPlanilha& l = area.Linhas[i];
        // The modulo makes the last side end at the first vertex; the loop reaches it only when n
        // > 0.
        const tLinhaPlanilha& vante = area.Linhas[(i + 1) % n];
        const double topo = y0 - 8 * u - 2 * u * i;
        const double meio = topo - u;
        m.texto(l.Vertice, m.centro(0, 1, topo), MeioCentro, i);
        m.texto(vante.Vertice, m.centro(1, 2, topo), MeioCentro, i);
        // Azimuth and distance are right-aligned half a unit inside their columns' right edges;
        // the other values are centred.
        m.texto(GmsParaTextoSimples(l.Azimute, 1, 8, 1).trimmed(), {m.x(3) - u / 2, meio}, MeioDireita, i);
        m.texto(FormataNumero(u',', l.Distancia, casas.distancia), {m.x(4) - u / 2, meio}, MeioDireita, i);
        m.texto(FormataNumero(u',', l.Norte, casas.utm), m.centro(4, 5, topo), MeioCentro, i);
        m.texto(FormataNumero(u',', l.Este, casas.utm), m.centro(5, 6, topo), MeioCentro, i);
        m.texto(FormataNumero(u',', l.FatorEscala, casas.fatorEscala), m.centro(6, 7, topo), MeioCentro, i);
        m.horizontal(0, 7, topo, i); // the first one lies on the line under the sub-headings
    }
    m.horizontal(0, 7, base);

    const auto area_m2 = LeReal(area.Area);
    m.texto(QStringLiteral("PERÍMETRO: ") + FormataNumero(u',', area.Perimetro, casas.distancia) + QStringLiteral(" m"),
        {x0 + u, base - u}, MeioEsquerda);
    // Six spaces pad "ÁREA:" to the eleven characters of "PERÍMETRO: ".
    m.texto(QStringLiteral("ÁREA:      ") + FormataNumero(u',', area.Area, casas.aream2) + QStringLiteral(" m2"),
        {x0 + u, base - 3 * u}, MeioEsquerda);
    // An area text that LeReal cannot read leaves only " ha"; 25000 m² gives 2.5 ha before
    // formatting.
    m.texto(QStringLiteral("ÁREA:      ")
            + (area_m2 ? FormataNumero(u',', TextoGeral(*area_m2 / 10000), casas.areaha) : QString())
            + QStringLiteral(" ha"),
        {x0 + u, base - 5 * u}, MeioEsquerda);
    return m.d;
}
