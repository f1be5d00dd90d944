/*
 * Works out the box each entity covers in drawing units and keeps a grid over those boxes for fast
 * rectangle queries. atualiza rebuilds the item list in the drawing's order only when the drawing,
 * its revision, the space or the number of blocks has changed, caching block sizes per name in a
 * BlocosVista along the way. montaGrade then files each item in the cells its box spans, in one
 * flat array with per-cell start offsets, and keeps items spanning many cells in a separate list.
 * consulta walks the cells a rectangle covers and returns item indices once each, sorted back into
 * drawing order.
 */
#include "prancheta/vista/indice_desenho.h"

#include "prancheta/engine/caixa_entidade.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace
{

// The bounds start inverted, so valida stays false until a point is included: an entity with no
// points gets no extent.
struct Ext {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void inclui(double x, double y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool valida() const { return x0 <= x1 && y0 <= y1; }
};

// Extent of a text `largura` wide whose lines are `alturaLinhas` high around `p`, rotated, with
// margins for any alignment and for the descenders.
void ExtTexto(Ext& x, Ponto3 p, double altura, double rotacao, double largura, double alturaLinhas)
{
    // The box spans the width and height on both sides of p, whatever the alignment: width 10,
    // height 2, no rotation and p at the origin give (−10, −3.2) to (10, 3.2).
    const double w = std::max(largura, altura);
    const double h = alturaLinhas + altura * 0.6;
    const double c = std::cos(rotacao), s = std::sin(rotacao);
    for (double u : {-w, w})
        for (double v : {-h, h})
            x.inclui(p.x + u * c - v * s, p.y + u * s + v * c);
}

void ExtTexto(Ext& x, Ponto3 p, double altura, double rotacao, double largura)
{
    ExtTexto(x, p, altura, rotacao, largura, altura);
}

void ExtTextoM(Ext& x, const Documento& d, const Entidade& e)
{
    const MedidaMText m = MedeMText(d, e);
    ExtTexto(x, e.p0, e.altura, e.rotacao, std::max(m.largura, e.largura), m.altura);
}

} // namespace

bool ExtensaoVista(
    const Documento& d, const Entidade& e, double& rx0, double& ry0, double& rx1, double& ry1, int profundidade)
{
    Ext x;
    switch (e.tipo) {
    case TipoEntidade::Ponto:
        x.inclui(e.p0.x, e.p0.y);
        break;
    case TipoEntidade::Linha:
        x.inclui(e.p0.x, e.p0.y);
        x.inclui(e.p1.x, e.p1.y);
        break;
    case TipoEntidade::Polilinha:
    case TipoEntidade::Hachura: {
        for (qsizetype i = 0; i + 1 < e.coordenadas.size(); i += 2)
            x.inclui(e.coordenadas[i], e.coordenadas[i + 1]);
        if (!e.curvaturas.isEmpty() && x.valida()) { // arcs bulge out by at most half a chord
            // Points spanning 10 × 4 grow by 5 on every side.
            const double m = std::max(x.x1 - x.x0, x.y1 - x.y0) * 0.5;
            x.x0 -= m;
            x.y0 -= m;
            x.x1 += m;
            x.y1 += m;
        }
        break;
    }
    case TipoEntidade::Circulo:
    case TipoEntidade::Arco:
        // An arc takes the box of its whole circle.
        x.inclui(e.p0.x - e.raio, e.p0.y - e.raio);
        x.inclui(e.p0.x + e.raio, e.p0.y + e.raio);
        break;
    case TipoEntidade::Texto: {
        const double largura = LarguraTexto(d, e.estilo, e.texto, e.altura);
        ExtTexto(x, e.p0, e.altura, e.rotacao, largura);
        // Aligned text also covers the box around p1.
        if (e.alinhH != 0 || e.alinhV != 0)
            ExtTexto(x, e.p1, e.altura, e.rotacao, largura);
        break;
    }
    case TipoEntidade::TextoM:
        ExtTextoM(x, d, e);
        break;
    case TipoEntidade::Insercao: {
        Bloco* b = const_cast<Documento&>(d).bloco(e.nomeBloco);
        // Nesting deeper than 8 levels is left out, which also stops a block that inserts itself.
        if (b && profundidade < 8) {
            const double c = std::cos(e.rotacao), s = std::sin(e.rotacao);
            for (const Entidade& f : b->entidades) {
                if (f.tipo == TipoEntidade::DefAtributo)
                    continue;
                double a0, b0, a1, b1;
                if (!ExtensaoVista(d, f, a0, b0, a1, b1, profundidade + 1))
                    continue;
                // Each corner of a child's box is moved from the block base, scaled, rotated and
                // placed at the insertion point; taking all four corners keeps the rotated box
                // inside.
                for (double u : {a0, a1})
                    for (double v : {b0, b1}) {
                        const double lx = (u - b->base.x) * e.escX, ly = (v - b->base.y) * e.escY;
                        x.inclui(e.p0.x + lx * c - ly * s, e.p0.y + lx * s + ly * c);
                    }
            }
        }
        // The insertion point is always covered, so an insertion of an unknown block still has an
        // extent.
        x.inclui(e.p0.x, e.p0.y);
        for (const Atributo& a : e.atributos)
            if (a.visivel)
                ExtTexto(x, a.posicao, a.altura, a.rotacao, LarguraTexto(d, a.estilo, a.texto, a.altura));
        break;
    }
    case TipoEntidade::Imagem:
        // The image corners are p0 plus 0 or the pixel count along each pixel vector.
        for (double i : {0.0, e.pixelsU})
            for (double j : {0.0, e.pixelsV})
                x.inclui(e.p0.x + e.vetorU.x * i + e.vetorV.x * j, e.p0.y + e.vetorU.y * i + e.vetorV.y * j);
        break;
    case TipoEntidade::DefAtributo:
    case TipoEntidade::Bruta:
        return false;
    }
    // Infinite or NaN bounds return false and leave the outputs untouched.
    if (!x.valida() || !std::isfinite(x.x0) || !std::isfinite(x.x1) || !std::isfinite(x.y0) || !std::isfinite(x.y1))
        return false;
    rx0 = x.x0;
    ry0 = x.y0;
    rx1 = x.x1;
    ry1 = x.y1;
    return true;
}

double TamanhoBloco(const Documento& d, const Bloco& b)
{
    // An insertion at the block's own base point, with the entity's default scale and rotation,
    // gives the block's box in its own units; the larger side is the size, and it is 0 when the
    // block has no box.
    Entidade ins;
    ins.tipo = TipoEntidade::Insercao;
    ins.nomeBloco = b.nome;
    ins.p0 = b.base;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    return ExtensaoVista(d, ins, x0, y0, x1, y1) ? std::max(x1 - x0, y1 - y0) : 0;
}

const BlocosVista::Item& BlocosVista::de(Documento& d, const QString& nome)
{
    // the name's text is mostly shared by the references of one block: its address first
    if (!m_ultimo.isNull()
        && ((m_ultimo.constData() == nome.constData() && m_ultimo.size() == nome.size()) || m_ultimo == nome))
        return m_ultimoItem;
    // A missing block is cached too, with a null bloco, so it is looked up only once.
    auto it = m_porNome.find(nome);
    if (it == m_porNome.end()) {
        Item v;
        v.bloco = d.bloco(nome);
        if (v.bloco)
            v.tamanho = TamanhoBloco(d, *v.bloco);
        it = m_porNome.insert(nome, v);
    }
    m_ultimo = nome;
    m_ultimoItem = *it;
    // The reference is to m_ultimoItem, so it holds only until the next call.
    return m_ultimoItem;
}

void BlocosVista::limpa()
{
    m_porNome.clear();
    m_ultimo.clear();
    m_ultimoItem = {};
}

void IndiceDesenho::atualiza(Documento& d, Espaco espaco)
{
    // The block count is compared as well, since the boxes of insertions depend on the blocks.
    if (m_doc == &d && m_revisao == d.revisao() && m_espaco == espaco && m_blocos == d.blocos.size())
        return;
    m_doc = &d;
    m_revisao = d.revisao();
    m_espaco = espaco;
    m_blocos = d.blocos.size();
    m_itens.clear();
    m_layers.clear();
    QHash<QString, int> layers;
    BlocosVista blocos;
    const QVector<Handle> ordem = d.emOrdem(espaco);
    m_itens.reserve(size_t(ordem.size()));
    Ext total;
    for (Handle h : ordem) {
        const Entidade* e = d.entidade(h);
        // The colour is clamped into the qint16 range it is stored in.
        ItemDesenho it {e, 0, 0, 0, 0, e->p0.x, e->p0.y, -1, 0, 0, qint16(std::clamp(e->cor, -32768, 32767)), e->tipo,
            e->destacada};
        // An entity without an extent is not indexed, so the items follow the drawing's order with
        // those gaps.
        if (!ExtensaoVista(d, *e, it.x0, it.y0, it.x1, it.y1))
            continue;
        if (e->tipo == TipoEntidade::Insercao) {
            if (const BlocosVista::Item& b = blocos.de(d, e->nomeBloco); b.bloco)
                it.conteudo = b.tamanho * std::max(std::abs(e->escX), std::abs(e->escY));
        }
        const auto layer = layers.constFind(e->layer);
        // Layers are numbered by their first appearance in drawing order.
        if (layer != layers.constEnd()) {
            it.layer = *layer;
        } else {
            it.layer = int(m_layers.size());
            layers.insert(e->layer, it.layer);
            m_layers.append(e->layer);
        }
        for (const Atributo& a : e->atributos)
            if (a.visivel)
                it.alturaAtributos = std::max(it.alturaAtributos, a.altura);
        total.inclui(it.x0, it.y0);
        total.inclui(it.x1, it.y1);
        m_itens.push_back(it);
    }
    // With no items, the extent is a null rectangle.
    m_extensao = total.valida() ? QRectF(QPointF(total.x0, total.y0), QPointF(total.x1, total.y1)) : QRectF();
    montaGrade();
}

void IndiceDesenho::montaGrade()
{
    m_inicio.clear();
    m_celulas.clear();
    m_grandes.clear();
    m_marca.assign(m_itens.size(), 0);
    m_rodada = 0;
    if (m_itens.empty())
        return;
    // For example, 1000 items over 100 × 50 aim at 250 cells, which gives sqrt(5000 / 250) ≈ 4.47
    // per cell, far above 100 / 512, for 23 columns and 12 rows.
    const double w = std::max(m_extensao.width(), 1e-9), h = std::max(m_extensao.height(), 1e-9);
    // about four items a cell, at most 512 × 512 cells
    const double alvo = std::max(1.0, double(m_itens.size()) / 4);
    m_celula = std::max(std::sqrt(w * h / alvo), std::max(w, h) / 512);
    m_gx0 = m_extensao.left();
    // top() is the smallest y here, because drawing y grows north.
    m_gy0 = m_extensao.top();
    m_colunas = std::clamp(int(w / m_celula) + 1, 1, 513);
    m_linhas = std::clamp(int(h / m_celula) + 1, 1, 513);
    const auto faixa = [this](const ItemDesenho& it, int& c0, int& c1, int& l0, int& l1) {
        c0 = std::clamp(int((it.x0 - m_gx0) / m_celula), 0, m_colunas - 1);
        c1 = std::clamp(int((it.x1 - m_gx0) / m_celula), 0, m_colunas - 1);
        l0 = std::clamp(int((it.y0 - m_gy0) / m_celula), 0, m_linhas - 1);
        l1 = std::clamp(int((it.y1 - m_gy0) / m_celula), 0, m_linhas - 1);
        // Items spanning more than 16 cells go to m_grandes and are tested on every query.
        return (c1 - c0 + 1) * (l1 - l0 + 1) <= 16;
    };
    // The first pass counts items per cell one slot ahead; the running sum below turns the counts
    // into each cell's start, and the last entry holds the total.
    m_inicio.assign(size_t(m_colunas) * m_linhas + 1, 0);
    int c0, c1, l0, l1;
    for (const ItemDesenho& it : m_itens)
        if (faixa(it, c0, c1, l0, l1))
            for (int l = l0; l <= l1; ++l)
                for (int c = c0; c <= c1; ++c)
                    ++m_inicio[size_t(l) * m_colunas + c + 1];
    for (size_t i = 1; i < m_inicio.size(); ++i)
        m_inicio[i] += m_inicio[i - 1];
    m_celulas.resize(size_t(m_inicio.back()));
    // These are write cursors per cell, advanced as the second pass fills m_celulas.
    std::vector<int> pos(m_inicio.begin(), m_inicio.end() - 1);
    for (int i = 0; i < int(m_itens.size()); ++i) {
        if (!faixa(m_itens[size_t(i)], c0, c1, l0, l1)) {
            m_grandes.push_back(i);
            continue;
        }
        for (int l = l0; l <= l1; ++l)
            for (int c = c0; c <= c1; ++c)
                m_celulas[size_t(pos[size_t(l) * m_colunas + c]++)] = i;
    }
}

void IndiceDesenho::consulta(double x0, double y0, double x1, double y1, std::vector<int>& saida) const
{
    saida.clear();
    if (m_itens.empty())
        return;
    const auto toca = [&](const ItemDesenho& it) { return it.x1 >= x0 && it.x0 <= x1 && it.y1 >= y0 && it.y0 <= y1; };
    // A query covering the whole extent returns every item without walking the grid.
    if (x0 <= m_extensao.left() && y0 <= m_extensao.top() && x1 >= m_extensao.right() && y1 >= m_extensao.bottom()) {
        saida.resize(m_itens.size());
        for (int i = 0; i < int(m_itens.size()); ++i)
            saida[size_t(i)] = i;
        return;
    }
    // A mark from the current round skips an item already met in an earlier cell; when the round
    // counter wraps to 0, all marks are reset so an old mark cannot match.
    if (++m_rodada == 0) {
        std::fill(m_marca.begin(), m_marca.end(), 0);
        m_rodada = 1;
    }
    // Cells are clamped to the grid, so a query reaching outside it still walks the edge cells,
    // and toca filters out the rest.
    const int c0 = std::clamp(int(std::floor((x0 - m_gx0) / m_celula)), 0, m_colunas - 1);
    const int c1 = std::clamp(int(std::floor((x1 - m_gx0) / m_celula)), 0, m_colunas - 1);
    const int l0 = std::clamp(int(std::floor((y0 - m_gy0) / m_celula)), 0, m_linhas - 1);
    const int l1 = std::clamp(int(std::floor((y1 - m_gy0) / m_celula)), 0, m_linhas - 1);
    for (int l = l0; l <= l1; ++l)
        for (int c = c0; c <= c1; ++c) {
            const size_t k = size_t(l) * m_colunas + c;
            for (int j = m_inicio[k]; j < m_inicio[k + 1]; ++j) {
                const int i = m_celulas[size_t(j)];
                if (m_marca[size_t(i)] != m_rodada && toca(m_itens[size_t(i)])) {
                    m_marca[size_t(i)] = m_rodada;
                    saida.push_back(i);
                }
            }
        }
    // Large items are in no cell, so they cannot repeat.
    for (int i : m_grandes)
        if (toca(m_itens[size_t(i)]))
            saida.push_back(i);
    // Sorted indices give the items in drawing order.
    std::sort(saida.begin(), saida.end());
}
