/*
 * Paints the entities that the index reports as meeting the visible rectangle, in drawing order.
 * Each entity's layer, colour, lineweight and linetype are resolved, then it is drawn with a
 * cached pen, or turned into a dot or marker when it is too small. pinta rebuilds the per-paint
 * layer states and caches, queries the index, and draws each item. Block references go through
 * desenhaInsercao, which recurses into desenha with a Contexto carrying the reference's layer,
 * colour and lineweight. Dots and point markers go into the off-screen image m_marcas and are
 * composited once, by descarrega, at the end of the paint.
 */
#include "prancheta/vista/pintor_desenho.h"

#include "prancheta/engine/fonte_estilo.h"
#include "prancheta/engine/texto_mtext.h"
#include "prancheta/vista/cores_indice.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double kAlturaMaiuscula = 0.7; // cap height of the text fonts, in ems
constexpr double kMarcaPonto = 3; // half size of a point marker, pixels
constexpr double kAlturaMinimaTexto = 2.5; // texts of a smaller cap height are not drawn, pixels
constexpr double kBlocoEmPonto = 1.5; // block content spanning fewer pixels is drawn as one pixel
// 96 pixels per inch over 25.4 mm per inch: about 3.78 pixels per millimetre.
constexpr double kPixelsPorMm = 96 / 25.4;

double Distancia(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// QTransform::map inlined, for the loops over every point of a view
QPointF Mapeia(const QTransform& t, double x, double y)
{
    // Same result as QTransform::map for affine transforms; the projective terms are left out.
    return {t.m11() * x + t.m21() * y + t.dx(), t.m12() * x + t.m22() * y + t.dy()};
}

// Entities of one layer or block mostly share the name's text, so its address is compared first.
bool MesmoNome(const QString& a, const QString& b)
{
    // Copies of one QString share their data, so equal pointer and size already mean equal text;
    // otherwise the full comparison decides.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

const PintorDesenho::EstadoLayer* PintorDesenho::layer(const QString& nome) const
{
    // Four-entry round-robin cache of recent lookups, checked before the hash; pinta empties it
    // because the pointers it holds point into m_layers, which each paint rebuilds.
    for (const Memoria& m : m_memoria) // entities near in drawing order share a few layers
        if (m.layer && MesmoNome(m.nome, nome))
            return m.layer;
    auto it = m_porNome.constFind(nome);
    if (it == m_porNome.constEnd())
        it = m_porNome.constFind(nome.toUpper());
    // An unknown name resolves to entry 0, the default visible white state, and that result is
    // cached like any other.
    const EstadoLayer* l = it == m_porNome.constEnd() ? &m_layers.front() : &m_layers[size_t(*it)];
    m_memoria[m_proximaMemoria] = {nome, l};
    m_proximaMemoria = (m_proximaMemoria + 1) % std::size(m_memoria);
    return l;
}

// Index 0 takes the enclosing block reference's colour, or index 7 outside any block; 256 and
// anything outside 0..256 take the layer's colour; 1..255 map directly.
QRgb PintorDesenho::cor(int indice, const EstadoLayer& l, const Contexto* ctx) const
{
    if (indice == 0)
        return ctx ? ctx->cor : CorIndice(7);
    if (indice == 256 || indice < 0 || indice > 256)
        return l.cor;
    return CorIndice(indice);
}

// -1 takes the layer's lineweight; -2 takes the reference's, or -3 outside a block; any other
// value passes through unchanged.
int PintorDesenho::espessura(int valor, const EstadoLayer& l, const Contexto* ctx) const
{
    if (valor == -1)
        return l.espessura;
    if (valor == -2)
        return ctx ? ctx->espessura : -3;
    return valor;
}

// A null result means solid. Patterns are cached per paint only, because they depend on the view
// scale that pinta sets.
const QVector<qreal>* PintorDesenho::tracos(const QString& nome)
{
    if (nome.isEmpty() || nome.compare(QLatin1String("Continuous"), Qt::CaseInsensitive) == 0)
        return nullptr;
    auto it = m_tracos.find(nome);
    if (it == m_tracos.end()) {
        QVector<qreal> padrao;
        const TipoLinha* t = m_doc->tipoLinha(nome);
        const double fator = std::max(1e-9, m_doc->variavel(QStringLiteral("LTSCALE")).toDouble()) * m_escala;
        double periodo = 0;
        if (t)
            for (double el : t->elementos) {
                // Each element is scaled by LTSCALE times pixels per unit, and made at least 1
                // pixel. For example, 0.5 and -0.25 at scale 10 with LTSCALE 1 give 5 and 2.5
                // pixels.
                padrao.append(std::max(1.0, std::abs(el) * fator));
                periodo += padrao.back();
            }
        // QPen dash patterns need dash/gap pairs, so an odd count repeats its last element.
        if (padrao.size() % 2 == 1)
            padrao.append(padrao.back());
        // With the earlier elements at scale 4, the pattern is 2 + 1 = 3 pixels, which is under 4,
        // so the line is drawn solid. An undefined linetype has period 0 and is also solid.
        if (periodo < 4) // finer than the pixels: drawn solid
            padrao.clear();
        it = m_tracos.insert(nome, padrao);
    }
    return it->isEmpty() ? nullptr : &*it;
}

// Lineweights count only when LWDISPLAY is on. Any nonzero weight that is not positive is drawn as
// 25 hundredths of a millimetre.
void PintorDesenho::caneta(QPainter& p, QRgb c, int esp, const QString& tipoLinha, bool destaque)
{
    int px = 0;
    if (m_espessuras && esp != 0) {
        const int centesimos = esp > 0 ? esp : 25;
        // For example, 25 hundredths is 0.25 × 3.78 = 0.945, which rounds to 1 and becomes width
        // 0. Qt's cosmetic one-pixel width gives the same look. 50 hundredths gives 2 pixels.
        px = std::max(1, int(std::lround(centesimos / 100.0 * kPixelsPorMm)));
        if (px == 1)
            px = 0;
    }
    const QVector<qreal>* traco = tracos(tipoLinha);
    // The pen is set only when something differs from the last one. The dash pattern is compared
    // by address, and any code that changes the pen behind this cache clears m_canetaValida.
    if (m_canetaValida && c == m_cor && px == m_larguraPx && traco == m_tracoAtual && destaque == m_destaque)
        return;
    QPen caneta {QColor::fromRgb(c), qreal(px)};
    caneta.setCapStyle(Qt::FlatCap);
    if (destaque)
        caneta.setDashPattern({4, 3});
    else if (traco)
        caneta.setDashPattern(*traco);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    m_cor = c;
    m_larguraPx = px;
    m_tracoAtual = traco;
    m_destaque = destaque;
    m_canetaValida = true;
}

QFont PintorDesenho::fonte(const QString& estilo, double pixels)
{
    auto it = m_familias.find(estilo);
    if (it == m_familias.end()) {
        const EstiloTexto* s = m_doc->estilo(estilo);
        // Families are resolved once per style per paint; an undefined style falls back to the
        // family of arial.ttf.
        it = m_familias.insert(estilo, FamiliaFonte(s ? s->arquivoFonte : QStringLiteral("arial.ttf")));
    }
    QFont f(*it);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    return f;
}

// Inclusive bounds, clipped to the image. The marked bounding box grows so that descarrega and
// limpaMarcas touch only what changed.
void PintorDesenho::marcaFaixa(int x0, int x1, int y0, int y1, QRgb c)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_larguraMarcas - 1);
    y1 = std::min(y1, m_alturaMarcas - 1);
    if (x0 > x1 || y0 > y1)
        return;
    for (int y = y0; y <= y1; ++y) {
        QRgb* linha = reinterpret_cast<QRgb*>(m_bitsMarcas + y * m_linhaMarcas);
        std::fill(linha + x0, linha + x1 + 1, c);
    }
    m_mx0 = std::min(m_mx0, x0);
    m_my0 = std::min(m_my0, y0);
    m_mx1 = std::max(m_mx1, x1);
    m_my1 = std::max(m_my1, y1);
}

void PintorDesenho::marcaPixel(int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= m_larguraMarcas || y >= m_alturaMarcas)
        return;
    reinterpret_cast<QRgb*>(m_bitsMarcas + y * m_linhaMarcas)[x] = c;
    m_mx0 = std::min(m_mx0, x);
    m_my0 = std::min(m_my0, y);
    m_mx1 = std::max(m_mx1, x);
    m_my1 = std::max(m_my1, y);
}

void PintorDesenho::marcaPonto(QPointF s, QRgb c)
{
    constexpr int braco = int(kMarcaPonto);
    // folga is 11. int() truncates toward zero, so shifting by folga first floors instead: -0.5
    // gives int(10.5) - 11 = -1, where int(-0.5) would give 0.
    constexpr double folga = braco + 8; // keeps the sums below positive, so that int() floors
    if (!(s.x() > -folga + 1 && s.y() > -folga + 1 && s.x() < m_larguraMarcas + folga
            && s.y() < m_alturaMarcas + folga))
        return;
    // the pixels a cosmetic pen with square caps lights for the lines ±kMarcaPonto across the point
    const int x = int(s.x() + folga) - int(folga), y = int(s.y() + folga) - int(folga);
    // A cross with any arm at the image edge goes through the clipping marcaFaixa. Interior
    // crosses write their 7-pixel row and 7-pixel column directly.
    if (x < braco || y < braco || x + braco >= m_larguraMarcas || y + braco >= m_alturaMarcas) {
        marcaFaixa(x - braco, x + braco, y, y, c);
        marcaFaixa(x, x, y - braco, y + braco, c);
        return;
    }
    QRgb* linha = reinterpret_cast<QRgb*>(m_bitsMarcas + y * m_linhaMarcas);
    uchar* coluna = m_bitsMarcas + (y - braco) * m_linhaMarcas + x * qsizetype(sizeof(QRgb));
    for (int k = -braco; k <= braco; ++k, coluna += m_linhaMarcas) {
        linha[x + k] = c;
        *reinterpret_cast<QRgb*>(coluna) = c;
    }
    m_mx0 = std::min(m_mx0, x - braco);
    m_my0 = std::min(m_my0, y - braco);
    m_mx1 = std::max(m_mx1, x + braco);
    m_my1 = std::max(m_my1, y + braco);
}

void PintorDesenho::descarrega(QPainter& p)
{
    // An empty box, meaning mx0 above mx1, means nothing was marked during this paint.
    if (m_mx0 > m_mx1)
        return;
    const QRect marcado(QPoint(m_mx0, m_my0), QPoint(m_mx1, m_my1));
    // Only the marked box is copied; zero pixels are fully transparent in premultiplied ARGB, so
    // unmarked pixels inside it leave the drawing below unchanged.
    p.drawImage(marcado.topLeft(), m_marcas, marcado);
    // Zeroing the copied box keeps the image transparent for the next paint.
    limpaMarcas();
}

void PintorDesenho::limpaMarcas()
{
    // Only the last marked box is zeroed; the rest of the image is already zero.
    for (int y = m_my0; y <= m_my1; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_bitsMarcas + y * m_linhaMarcas) + m_mx0, m_mx1 - m_mx0 + 1, 0);
    m_mx0 = m_my0 = std::numeric_limits<int>::max();
    m_mx1 = m_my1 = -1;
}

void PintorDesenho::pinta(QPainter& p, Documento& d, const Enquadramento& q, Espaco espaco)
{
    m_doc = &d;
    m_escala = q.escala();
    // Colours, linetypes, fonts, blocks and layers can change between paints, so every cache
    // except the images is rebuilt here.
    m_espessuras = d.variavel(QStringLiteral("LWDISPLAY")).toInt() != 0;
    m_canetaValida = false;
    m_tracos.clear();
    m_familias.clear();
    m_blocos.limpa();
    m_layers.clear();
    m_porNome.clear();
    for (Memoria& m : m_memoria)
        m = {};
    m_layers.push_back({}); // a layer not in the table: visible, white
    for (const Layer& l : d.layers) {
        EstadoLayer e;
        // A negative layer colour makes the layer invisible; its absolute value is still kept as
        // the layer's colour.
        e.visivel = l.ligada && !l.congelada && l.cor >= 0;
        e.cor = CorIndice(std::abs(l.cor));
        e.espessura = l.espessura;
        e.tipoLinha = l.tipoLinha;
        m_porNome.insert(l.nome, int(m_layers.size()));
        // Both the exact and the upper-cased names point to the same state, which the fallback
        // lookup in layer() relies on.
        m_porNome.insert(l.nome.toUpper(), int(m_layers.size()));
        m_layers.push_back(e);
    }
    if (m_marcas.size() != q.tamanho.expandedTo({1, 1})) {
        m_marcas = QImage(q.tamanho.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        m_marcas.fill(0);
        // A new image is already zero, so the bounds are emptied; otherwise limpaMarcas would zero
        // old bounds that may fall outside it.
        m_mx1 = m_my1 = -1;
    }
    m_bitsMarcas = m_marcas.bits();
    m_linhaMarcas = m_marcas.bytesPerLine();
    m_larguraMarcas = m_marcas.width();
    m_alturaMarcas = m_marcas.height();
    limpaMarcas(); // what a paint that failed half-way left

    p.fillRect(QRect(QPoint(0, 0), q.tamanho), fundo());
    m_indice.atualiza(d, espaco);
    const QRectF v = q.visivel();
    // The query is widened by the marker's half size in drawing units, so a point just outside
    // whose marker reaches in is still visited. At 2 pixels per unit, this is 1.5 units.
    const double margem = kMarcaPonto / m_escala;
    m_indice.consulta(v.left() - margem, v.top() - margem, v.right() + margem, v.bottom() + margem, m_visiveis);
    const QTransform t = q.transformacao();
    const auto& itens = m_indice.itens();
    m_layersItens.clear();
    // Each distinct layer name of the index is resolved once here, instead of once per item.
    for (const QString& nome : m_indice.layers())
        m_layersItens.push_back(layer(nome));
    for (int i : m_visiveis) {
        const ItemDesenho& it = itens[size_t(i)];
        const EstadoLayer& l = *m_layersItens[size_t(it.layer)];
        if (!l.visivel)
            continue;
        if (it.tipo == TipoEntidade::Ponto) {
            marcaPonto(Mapeia(t, it.px, it.py), it.destacada ? CorIndice(2) : cor(it.cor, l, nullptr));
            continue;
        }
        // An item under one pixel in both directions becomes one dot at its extent's centre, with
        // no pen work at all.
        if ((it.x1 - it.x0) * m_escala < 1 && (it.y1 - it.y0) * m_escala < 1) {
            const QPointF s = Mapeia(t, (it.x0 + it.x1) / 2, (it.y0 + it.y1) / 2);
            marcaPixel(int(s.x()), int(s.y()), cor(it.cor, l, nullptr));
            continue;
        }
        // This applies only to a reference of a known block whose content and tallest attribute
        // would both be too small to show; it becomes the dot at its insertion point.
        if (it.tipo == TipoEntidade::Insercao && it.conteudo >= 0 && it.conteudo * m_escala < kBlocoEmPonto
            && it.alturaAtributos * m_escala < kAlturaMinimaTexto) { // its content and attributes too small
            const QPointF s = Mapeia(t, it.px, it.py);
            marcaPixel(int(s.x()), int(s.y()), cor(it.cor, l, nullptr));
            continue;
        }
        desenha(p, *it.entidade, l, t, nullptr);
    }
    // Dots and markers are composited last, so they sit above every vector drawn in this paint.
    descarrega(p);
}

const QString& PintorDesenho::tipoLinha(const Entidade& e, const EstadoLayer& l, const Contexto* ctx, bool herda)
{
    static const QString continua;
    // herda is true only when ctx is set, so ctx is never null on this path.
    if (e.tipoLinha.isEmpty() || e.tipoLinha.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
        return herda ? ctx->tipoLinha : l.tipoLinha;
    if (e.tipoLinha.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
        return ctx ? ctx->tipoLinha : continua;
    return e.tipoLinha;
}

void PintorDesenho::desenha(
    QPainter& p, const Entidade& e, const EstadoLayer& camada, const QTransform& t, const Contexto* ctx)
{
    // Content on layer 0 inside a block takes the reference's layer state, and takes the
    // reference's colour and lineweight wherever these are ByLayer.
    const bool herda = ctx && e.layer == QLatin1String("0");
    const EstadoLayer& l = herda ? *ctx->layer : camada;
    if (!l.visivel)
        return;
    const QRgb c = herda && e.cor == 256 ? ctx->cor : cor(e.cor, l, ctx);
    const int esp = herda && e.espessura == -1 ? ctx->espessura : espessura(e.espessura, l, ctx);
    const auto tipoLinha = [&]() -> const QString& { return PintorDesenho::tipoLinha(e, l, ctx, herda); };
    switch (e.tipo) {
    case TipoEntidade::Ponto:
        marcaPonto(t.map(QPointF(e.p0.x, e.p0.y)), c);
        break;
    case TipoEntidade::Linha:
        caneta(p, c, esp, tipoLinha(), e.destacada);
        p.drawLine(t.map(QPointF(e.p0.x, e.p0.y)), t.map(QPointF(e.p1.x, e.p1.y)));
        break;
    case TipoEntidade::Polilinha:
        caneta(p, c, esp, tipoLinha(), e.destacada);
        desenhaPolilinha(p, e, t, false, c);
        break;
    case TipoEntidade::Hachura:
        desenhaPolilinha(p, e, t, true, c);
        if (e.destacada) {
            caneta(p, CorIndice(7), 0, QString(), true);
            desenhaPolilinha(p, e, t, false, c);
        }
        break;
    case TipoEntidade::Circulo:
    case TipoEntidade::Arco: {
        caneta(p, c, esp, tipoLinha(), e.destacada);
        // Radius in pixels, from the transform's area scale; this holds when the two axes are
        // scaled equally.
        const double r = e.raio * std::sqrt(std::abs(t.determinant()));
        double a0 = 0, a1 = 2 * M_PI;
        if (e.tipo == TipoEntidade::Arco) {
            a0 = e.anguloInicial;
            a1 = e.anguloFinal;
            // The end angle is advanced past the start, so 350° to 10° sweeps 20° counterclockwise
            // and equal angles sweep a full circle.
            while (a1 <= a0)
                a1 += 2 * M_PI;
        }
        // About one segment per 4 pixels of arc: a 100-pixel full circle gives 628 / 4 = 157
        // segments.
        const int n = std::clamp(int(r * (a1 - a0) / 4), 8, 256);
        m_pontos.clear();
        for (int k = 0; k <= n; ++k) {
            const double a = a0 + (a1 - a0) * k / n;
            m_pontos.push_back(t.map(QPointF(e.p0.x + e.raio * std::cos(a), e.p0.y + e.raio * std::sin(a))));
        }
        p.drawPolyline(m_pontos.data(), int(m_pontos.size()));
        break;
    }
    case TipoEntidade::Texto:
        desenhaTexto(p, t, e.p0, e.p1, e.altura, e.rotacao, e.texto, e.alinhH, e.alinhV, e.estilo,
            e.destacada ? CorIndice(2) : c);
        break;
    case TipoEntidade::TextoM:
        desenhaTextoM(p, e, t, e.destacada ? CorIndice(2) : c);
        break;
    case TipoEntidade::Insercao:
        desenhaInsercao(p, e, t, l, c, esp, ctx);
        break;
    case TipoEntidade::Imagem:
        desenhaImagem(p, e, t, c);
        break;
    case TipoEntidade::DefAtributo:
    case TipoEntidade::Bruta:
        break;
    }
}

void PintorDesenho::desenhaInsercao(
    QPainter& p, const Entidade& e, const QTransform& t, const EstadoLayer& l, QRgb c, int esp, const Contexto* ctx)
{
    const BlocosVista::Item& bv = m_blocos.de(*m_doc, e.nomeBloco);
    const Bloco* b = bv.bloco;
    // Top-level references have depth 1 and each nesting adds one. Content deeper than 8 is not
    // drawn, though the reference's attributes still are.
    const int profundidade = ctx ? ctx->profundidade + 1 : 1;
    // Nested references measure their scale from the accumulated transform, because the view scale
    // alone would ignore their parents' scaling.
    const double escala = ctx ? std::sqrt(std::abs(t.determinant())) : m_escala;
    const double pixels = bv.tamanho * std::max(std::abs(e.escX), std::abs(e.escY)) * escala;
    if (b && pixels < kBlocoEmPonto) {
        const QPointF s = Mapeia(t, e.p0.x, e.p0.y);
        marcaPixel(int(s.x()), int(s.y()), c);
    } else if (b && profundidade <= 8) {
        const double cs = std::cos(e.rotacao), sn = std::sin(e.rotacao);
        // Qt composes row vectors left to right: move the base point to the origin, scale, rotate,
        // translate to the insertion point, then apply the parent transform.
        const QTransform m = QTransform::fromTranslate(-b->base.x, -b->base.y) * QTransform::fromScale(e.escX, e.escY)
            * QTransform(cs, sn, -sn, cs, 0, 0) * QTransform::fromTranslate(e.p0.x, e.p0.y) * t;
        // The child context carries the reference's layer linetype, not the reference's own
        // linetype.
        Contexto filho {&l, c, esp, l.tipoLinha, profundidade};
        for (const Entidade& f : b->entidades)
            if (f.tipo != TipoEntidade::DefAtributo)
                desenha(p, f, f.layer == QLatin1String("0") ? l : *layer(f.layer), m, &filho);
    }
    for (const Atributo& a : e.atributos) {
        // The attribute height test uses the reference's scale, not escX or escY.
        if (!a.visivel || a.altura * escala < kAlturaMinimaTexto)
            continue;
        const EstadoLayer& la = *layer(a.layer);
        if (!la.visivel)
            continue;
        // Attribute colour 0 takes the reference's colour, 256 the attribute layer's colour, and
        // anything else its index.
        const QRgb ca = a.cor == 0 ? c : a.cor == 256 ? la.cor : CorIndice(a.cor);
        desenhaTexto(p, t, a.posicao, a.alinhamento, a.altura, a.rotacao, a.texto, a.alinhH, a.alinhV, a.estilo, ca);
    }
}

void PintorDesenho::desenhaPolilinha(QPainter& p, const Entidade& e, const QTransform& t, bool preenche, QRgb c)
{
    // The coordinates are interleaved x, y pairs; with fewer than two vertices there is no segment
    // to draw.
    const qsizetype n = e.coordenadas.size() / 2;
    if (n < 2)
        return;
    m_pontos.clear();
    const bool fecha = e.fechada || preenche;
    // Closed or filled outlines add a segment from the last vertex back to vertex 0, through the i
    // % n in vertice.
    const qsizetype segmentos = fecha ? n : n - 1;
    const auto vertice
        = [&](qsizetype i) { return QPointF(e.coordenadas[2 * (i % n)], e.coordenadas[2 * (i % n) + 1]); };
    const auto emite = [&](QPointF s, bool forca) {
        // Points within 0.7 pixels, measured as |dx| + |dy|, of the last kept point are dropped;
        // the first point and the final one are always kept.
        if (forca || m_pontos.empty()
            || std::abs(s.x() - m_pontos.back().x()) + std::abs(s.y() - m_pontos.back().y()) >= 0.7)
            m_pontos.push_back(s);
    };
    const auto mapeia = [&](QPointF v) { return Mapeia(t, v.x(), v.y()); };
    emite(mapeia(vertice(0)), true);
    for (qsizetype i = 0; i < segmentos; ++i) {
        const QPointF a = vertice(i), b = vertice(i + 1);
        const double bojo = i < e.curvaturas.size() ? e.curvaturas[i] : 0;
        if (std::abs(bojo) > 1e-9) {
            // arc through a and b with the included angle 4·atan(bulge)
            const double ang = 4 * std::atan(bojo);
            const double corda = Distancia(a, b);
            const double r = corda / (2 * std::sin(std::abs(ang) / 2));
            const QPointF meio = (a + b) / 2;
            // Bulge 1 gives ang = π: a semicircle with r = chord / 2 and h = 0, so the centre is
            // the midpoint. Above 1, cos(ang / 2) turns negative and the centre moves to the other
            // side of the chord.
            const double h = r * std::cos(ang / 2) * (bojo > 0 ? 1 : -1);
            const QPointF dir = (b - a) / std::max(corda, 1e-12);
            const QPointF centro = meio + QPointF(-dir.y(), dir.x()) * h;
            const double a0 = std::atan2(a.y() - centro.y(), a.x() - centro.x());
            // About one step per 4 pixels of arc length. For a semicircle on a 10-unit chord at
            // scale 2, π × 5 × 2 / 4 = 7.85 gives 7 steps and 6 interior points.
            const int k = std::clamp(int(std::abs(ang) * r * m_escala / 4), 2, 64);
            for (int j = 1; j < k; ++j) {
                const double aj = a0 + ang * j / k;
                emite(mapeia(QPointF(centro.x() + std::abs(r) * std::cos(aj), centro.y() + std::abs(r) * std::sin(aj))),
                    false);
            }
        }
        emite(mapeia(b), i + 1 == segmentos);
    }
    if (preenche) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(c));
        p.drawPolygon(m_pontos.data(), int(m_pontos.size()));
        p.setBrush(Qt::NoBrush);
        // The fill replaced the pen with NoPen, so the cache must not assume the last pen is still
        // set.
        m_canetaValida = false;
        return;
    }
    p.drawPolyline(m_pontos.data(), int(m_pontos.size()));
}

void PintorDesenho::desenhaTexto(QPainter& p, const QTransform& t, Ponto3 pos, Ponto3 alinhamento, double altura,
    double rotacao, const QString& texto, int alinhH, int alinhV, const QString& estilo, QRgb c)
{
    // The alignment point is the anchor unless both alignments are 0 or alinhH is 3 or 5; then the
    // insertion point is used.
    const Ponto3 ancora = (alinhH != 0 || alinhV != 0) && alinhH != 3 && alinhH != 5 ? alinhamento : pos;
    const QPointF a = t.map(QPointF(ancora.x, ancora.y));
    // ex and ey are the images of unit vectors along and across the text, so non-uniform and
    // mirrored transforms give the text its own scales and orientation.
    const QPointF ex = t.map(QPointF(ancora.x + std::cos(rotacao), ancora.y + std::sin(rotacao))) - a;
    const QPointF ey = t.map(QPointF(ancora.x - std::sin(rotacao), ancora.y + std::cos(rotacao))) - a;
    const double escY = std::hypot(ey.x(), ey.y()), escX = std::hypot(ex.x(), ex.y());
    const double maiuscula = altura * escY;
    if (maiuscula < kAlturaMinimaTexto || texto.isEmpty() || escX <= 0)
        return;
    // The font's pixel size is the cap height over 0.7 ems: 2.5 units at scale 4 gives a 10-pixel
    // cap height and a 14-pixel font.
    const QFont f = fonte(estilo, maiuscula / kAlturaMaiuscula);
    const QFontMetricsF fm(f);
    const double largura = fm.horizontalAdvance(texto);
    double x = 0, y = 0;
    if (alinhH == 1 || alinhH == 4)
        x = -largura / 2;
    else if (alinhH == 2)
        x = -largura;
    // Painter y points down the text here. y = cap height puts the anchor at the top of the
    // capitals, half of it at their middle, and minus the descent below the descenders.
    if (alinhH == 4 || alinhV == 2)
        y = maiuscula / 2;
    else if (alinhV == 3)
        y = maiuscula;
    else if (alinhV == 1)
        y = -fm.descent();
    const QPointF ux = ex / escX, uy = ey / escY; // uy points up the text
    // Painter x runs along ux, painter y runs along -uy, and the origin is at the anchor.
    p.setTransform(QTransform(ux.x(), ux.y(), -uy.x(), -uy.y(), a.x(), a.y()));
    p.setFont(f);
    p.setPen(QColor::fromRgb(c));
    p.drawText(QPointF(x, y), texto);
    p.resetTransform();
    m_canetaValida = false;
}

void PintorDesenho::desenhaTextoM(QPainter& p, const Entidade& e, const QTransform& t, QRgb c)
{
    const QPointF a = t.map(QPointF(e.p0.x, e.p0.y));
    const QPointF ex = t.map(QPointF(e.p0.x + std::cos(e.rotacao), e.p0.y + std::sin(e.rotacao))) - a;
    const QPointF ey = t.map(QPointF(e.p0.x - std::sin(e.rotacao), e.p0.y + std::cos(e.rotacao))) - a;
    const double escX = std::hypot(ex.x(), ex.y()), escY = std::hypot(ey.x(), ey.y());
    const double maiuscula = e.altura * escY;
    if (maiuscula < kAlturaMinimaTexto || escX <= 0)
        return;
    const QString texto = TextoSimplesMText(e.texto);
    const QFont f = fonte(e.estilo, maiuscula / kAlturaMaiuscula);
    // Attachment points 1..9 are read row by row: 5 gives column 1 and row 1, so the box shifts by
    // half its width and half its height onto the anchor.
    const int coluna = (std::clamp(e.pontoFixacao, 1, 9) - 1) % 3, linha = (std::clamp(e.pontoFixacao, 1, 9) - 1) / 3;
    const int alinha = coluna == 0 ? Qt::AlignLeft : coluna == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    const int flags = alinha | Qt::AlignTop | (e.largura > 0 ? int(Qt::TextWordWrap) : 0);
    const QFontMetricsF fm(f);
    // A positive width wraps the text at that width in pixels; otherwise the width is unbounded
    // and the box takes the measured width.
    const double limite = e.largura > 0 ? e.largura * escX : 1e7;
    const QRectF medida = fm.boundingRect(QRectF(0, 0, limite, 1e7), flags, texto);
    const double w = e.largura > 0 ? limite : medida.width(), h = medida.height();
    const QRectF caixa(-coluna * w / 2, -linha * h / 2, w, h);
    const QPointF ux = ex / escX, uy = ey / escY;
    p.setTransform(QTransform(ux.x(), ux.y(), -uy.x(), -uy.y(), a.x(), a.y()));
    p.setFont(f);
    p.setPen(QColor::fromRgb(c));
    p.drawText(caixa, flags, texto);
    p.resetTransform();
    m_canetaValida = false;
}

void PintorDesenho::desenhaImagem(QPainter& p, const Entidade& e, const QTransform& t, QRgb c)
{
    QString caminho = e.arquivoImagem;
    // Relative paths are resolved against the drawing file's directory.
    if (QFileInfo(caminho).isRelative() && !m_doc->caminho.isEmpty())
        caminho = QFileInfo(m_doc->caminho).absoluteDir().filePath(caminho);
    auto it = m_imagens.find(caminho);
    if (it == m_imagens.end())
        it = m_imagens.insert(caminho, QImage(caminho));
    // image pixel (i, j), row 0 at the top, to the drawing
    const QTransform paraDesenho(e.vetorU.x, e.vetorU.y, -e.vetorV.x, -e.vetorV.y, e.p0.x + e.vetorV.x * e.pixelsV,
        e.p0.y + e.vetorV.y * e.pixelsV);
    // A null image has no size to divide by below, so only its pixelsU by pixelsV frame is drawn.
    if (it->isNull()) { // a missing file: its frame
        caneta(p, c, 0, QString(), e.destacada);
        const QPolygonF moldura = (paraDesenho * t).map(QPolygonF(QRectF(0, 0, e.pixelsU, e.pixelsV)));
        p.drawPolygon(moldura);
        return;
    }
    // The file's own resolution is scaled to pixelsU by pixelsV, so it fills the frame whatever
    // its size.
    p.setTransform(QTransform::fromScale(e.pixelsU / it->width(), e.pixelsV / it->height()) * paraDesenho * t);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QPointF(0, 0), *it);
    p.resetTransform();
    if (e.destacada) {
        caneta(p, CorIndice(2), 0, QString(), true);
        p.drawPolygon((paraDesenho * t).map(QPolygonF(QRectF(0, 0, e.pixelsU, e.pixelsV))));
    }
}
