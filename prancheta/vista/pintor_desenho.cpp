#include "prancheta/vista/pintor_desenho.h"

#include "prancheta/engine/fonte_estilo.h"
#include "prancheta/engine/texto_mtext.h"
#include "prancheta/vista/cores_indice.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace
{

constexpr double kAlturaMaiuscula = 0.7; // cap height of the text fonts, in ems
constexpr double kMarcaPonto = 3; // half size of a point marker, pixels
constexpr double kPixelsPorMm = 96 / 25.4;

double Distancia(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

const PintorDesenho::EstadoLayer* PintorDesenho::layer(const QString& nome) const
{
    for (const Memoria& m : m_memoria) // entities near in drawing order share a few layers
        if (m.layer && m.nome == nome)
            return m.layer;
    auto it = m_porNome.constFind(nome);
    if (it == m_porNome.constEnd())
        it = m_porNome.constFind(nome.toUpper());
    const EstadoLayer* l = it == m_porNome.constEnd() ? &m_layers.front() : &m_layers[size_t(*it)];
    m_memoria[m_proximaMemoria] = {nome, l};
    m_proximaMemoria = (m_proximaMemoria + 1) % std::size(m_memoria);
    return l;
}

QRgb PintorDesenho::cor(const Entidade& e, const EstadoLayer& l, const Contexto* ctx) const
{
    if (e.cor == 0)
        return ctx ? ctx->cor : CorIndice(7);
    if (e.cor == 256 || e.cor < 0 || e.cor > 256)
        return l.cor;
    return CorIndice(e.cor);
}

int PintorDesenho::espessura(int valor, const EstadoLayer& l, const Contexto* ctx) const
{
    if (valor == -1)
        return l.espessura;
    if (valor == -2)
        return ctx ? ctx->espessura : -3;
    return valor;
}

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
                padrao.append(std::max(1.0, std::abs(el) * fator));
                periodo += padrao.back();
            }
        if (padrao.size() % 2 == 1)
            padrao.append(padrao.back());
        if (periodo < 4) // finer than the pixels: drawn solid
            padrao.clear();
        it = m_tracos.insert(nome, padrao);
    }
    return it->isEmpty() ? nullptr : &*it;
}

void PintorDesenho::caneta(QPainter& p, QRgb c, int esp, const QString& tipoLinha, bool destaque)
{
    int px = 0;
    if (m_espessuras && esp != 0) {
        const int centesimos = esp > 0 ? esp : 25;
        px = std::max(1, int(std::lround(centesimos / 100.0 * kPixelsPorMm)));
        if (px == 1)
            px = 0;
    }
    const QVector<qreal>* traco = tracos(tipoLinha);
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
        it = m_familias.insert(estilo, FamiliaFonte(s ? s->arquivoFonte : QStringLiteral("arial.ttf")));
    }
    QFont f(*it);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    return f;
}

void PintorDesenho::marcaPixel(int x, int y, QRgb c)
{
    const int w = m_q.tamanho.width(), h = m_q.tamanho.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    quint8& m = m_cobertura[size_t(y) * w + x];
    if (m & 1)
        return;
    m |= 1;
    for (Balde& b : m_baldes)
        if (b.cor == c) {
            b.pixels.push_back({x, y});
            return;
        }
    m_baldes.push_back({c, {{x, y}}, {}});
}

void PintorDesenho::marcaPonto(QPointF s, QRgb c)
{
    const int w = m_q.tamanho.width(), h = m_q.tamanho.height();
    const int x = int(s.x()), y = int(s.y());
    if (x < -4 || y < -4 || x >= w + 4 || y >= h + 4)
        return;
    if (x >= 0 && y >= 0 && x < w && y < h) { // one marker a 4 × 4 pixel cell: they overlap anyway
        quint8& m = m_cobertura[size_t(y & ~3) * w + (x & ~3)];
        if (m & 2)
            return;
        m |= 2;
    }
    Balde* balde = nullptr;
    for (Balde& b : m_baldes)
        if (b.cor == c)
            balde = &b;
    if (!balde) {
        m_baldes.push_back({c, {}, {}});
        balde = &m_baldes.back();
    }
    balde->marcas.emplace_back(s.x() - kMarcaPonto, s.y(), s.x() + kMarcaPonto, s.y());
    balde->marcas.emplace_back(s.x(), s.y() - kMarcaPonto, s.x(), s.y() + kMarcaPonto);
}

void PintorDesenho::descarrega(QPainter& p)
{
    for (Balde& b : m_baldes) {
        p.setPen(QPen(QColor::fromRgb(b.cor), 0));
        if (!b.pixels.empty())
            p.drawPoints(b.pixels.data(), int(b.pixels.size()));
        if (!b.marcas.empty())
            p.drawLines(b.marcas.data(), int(b.marcas.size()));
        b.pixels.clear();
        b.marcas.clear();
    }
    m_canetaValida = false;
}

void PintorDesenho::pinta(QPainter& p, Documento& d, const Enquadramento& q, Espaco espaco)
{
    m_doc = &d;
    m_q = q;
    m_escala = q.escala();
    m_espessuras = d.variavel(QStringLiteral("LWDISPLAY")).toInt() != 0;
    m_canetaValida = false;
    m_tracos.clear();
    m_familias.clear();
    m_blocos.clear();
    m_ultimoBloco.clear();
    m_ultimoBlocoVista = {};
    m_baldes.clear();
    m_layers.clear();
    m_porNome.clear();
    for (Memoria& m : m_memoria)
        m = {};
    m_layers.push_back({}); // a layer not in the table: visible, white
    for (const Layer& l : d.layers) {
        EstadoLayer e;
        e.visivel = l.ligada && !l.congelada && l.cor >= 0;
        e.cor = CorIndice(std::abs(l.cor));
        e.espessura = l.espessura;
        e.tipoLinha = l.tipoLinha;
        m_porNome.insert(l.nome, int(m_layers.size()));
        m_porNome.insert(l.nome.toUpper(), int(m_layers.size()));
        m_layers.push_back(e);
    }
    m_cobertura.assign(size_t(std::max(0, q.tamanho.width())) * std::max(0, q.tamanho.height()), 0);

    p.fillRect(QRect(QPoint(0, 0), q.tamanho), fundo());
    m_indice.atualiza(d, espaco);
    const QRectF v = q.visivel();
    const double margem = kMarcaPonto / m_escala;
    m_indice.consulta(v.left() - margem, v.top() - margem, v.right() + margem, v.bottom() + margem, m_visiveis);
    const QTransform t = q.transformacao();
    const auto& itens = m_indice.itens();
    for (int i : m_visiveis) {
        const ItemDesenho& it = itens[size_t(i)];
        const Entidade& e = *it.entidade;
        const EstadoLayer& l = *layer(e.layer);
        if (!l.visivel)
            continue;
        if (e.tipo == TipoEntidade::Ponto) {
            marcaPonto(t.map(QPointF(e.p0.x, e.p0.y)), e.destacada ? CorIndice(2) : cor(e, l, nullptr));
            continue;
        }
        if ((it.x1 - it.x0) * m_escala < 1 && (it.y1 - it.y0) * m_escala < 1) {
            const QPointF s = t.map(QPointF((it.x0 + it.x1) / 2, (it.y0 + it.y1) / 2));
            marcaPixel(int(s.x()), int(s.y()), cor(e, l, nullptr));
            continue;
        }
        desenha(p, e, t, nullptr);
    }
    descarrega(p);
}

void PintorDesenho::desenha(QPainter& p, const Entidade& e, const QTransform& t, const Contexto* ctx)
{
    const bool herda = ctx && e.layer == QLatin1String("0");
    const EstadoLayer& l = herda ? *ctx->layer : *layer(e.layer);
    if (!l.visivel)
        return;
    const QRgb c = herda && e.cor == 256 ? ctx->cor : cor(e, l, ctx);
    const int esp = herda && e.espessura == -1 ? ctx->espessura : espessura(e.espessura, l, ctx);
    QString tipoLinha = e.tipoLinha;
    if (tipoLinha.isEmpty() || tipoLinha.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
        tipoLinha = herda ? ctx->tipoLinha : l.tipoLinha;
    else if (tipoLinha.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
        tipoLinha = ctx ? ctx->tipoLinha : QString();
    switch (e.tipo) {
    case TipoEntidade::Ponto:
        marcaPonto(t.map(QPointF(e.p0.x, e.p0.y)), c);
        break;
    case TipoEntidade::Linha:
        caneta(p, c, esp, tipoLinha, e.destacada);
        p.drawLine(t.map(QPointF(e.p0.x, e.p0.y)), t.map(QPointF(e.p1.x, e.p1.y)));
        break;
    case TipoEntidade::Polilinha:
        caneta(p, c, esp, tipoLinha, e.destacada);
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
        caneta(p, c, esp, tipoLinha, e.destacada);
        const double r = e.raio * std::sqrt(std::abs(t.determinant()));
        double a0 = 0, a1 = 2 * M_PI;
        if (e.tipo == TipoEntidade::Arco) {
            a0 = e.anguloInicial;
            a1 = e.anguloFinal;
            while (a1 <= a0)
                a1 += 2 * M_PI;
        }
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
    const BlocoVista& bv = blocoVista(e.nomeBloco);
    const Bloco* b = bv.bloco;
    const int profundidade = ctx ? ctx->profundidade + 1 : 1;
    const double pixels
        = bv.tamanho * std::max(std::abs(e.escX), std::abs(e.escY)) * std::sqrt(std::abs(t.determinant()));
    if (b && pixels < 1.5) { // the block's content spans less than a pixel or two
        const QPointF s = t.map(QPointF(e.p0.x, e.p0.y));
        marcaPixel(int(s.x()), int(s.y()), c);
    } else if (b && profundidade <= 8) {
        const double cs = std::cos(e.rotacao), sn = std::sin(e.rotacao);
        const QTransform m = QTransform::fromTranslate(-b->base.x, -b->base.y) * QTransform::fromScale(e.escX, e.escY)
            * QTransform(cs, sn, -sn, cs, 0, 0) * QTransform::fromTranslate(e.p0.x, e.p0.y) * t;
        Contexto filho {&l, c, esp, l.tipoLinha, profundidade};
        for (const Entidade& f : b->entidades)
            if (f.tipo != TipoEntidade::DefAtributo)
                desenha(p, f, m, &filho);
    }
    const double escala = std::sqrt(std::abs(t.determinant()));
    for (const Atributo& a : e.atributos) {
        if (!a.visivel || a.altura * escala < 2.5)
            continue;
        const EstadoLayer& la = *layer(a.layer);
        if (!la.visivel)
            continue;
        const QRgb ca = a.cor == 0 ? c : a.cor == 256 ? la.cor : CorIndice(a.cor);
        desenhaTexto(p, t, a.posicao, a.alinhamento, a.altura, a.rotacao, a.texto, a.alinhH, a.alinhV, a.estilo, ca);
    }
}

const PintorDesenho::BlocoVista& PintorDesenho::blocoVista(const QString& nome)
{
    if (!m_ultimoBloco.isNull() && nome == m_ultimoBloco)
        return m_ultimoBlocoVista;
    auto it = m_blocos.find(nome);
    if (it == m_blocos.end()) {
        BlocoVista v;
        v.bloco = m_doc->bloco(nome);
        if (v.bloco) {
            Entidade ins;
            ins.tipo = TipoEntidade::Insercao;
            ins.nomeBloco = v.bloco->nome;
            ins.p0 = v.bloco->base;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            v.tamanho = ExtensaoVista(*m_doc, ins, x0, y0, x1, y1) ? std::max(x1 - x0, y1 - y0) : 0;
        }
        it = m_blocos.insert(nome, v);
    }
    m_ultimoBloco = nome;
    m_ultimoBlocoVista = *it;
    return m_ultimoBlocoVista;
}

void PintorDesenho::desenhaPolilinha(QPainter& p, const Entidade& e, const QTransform& t, bool preenche, QRgb c)
{
    const qsizetype n = e.coordenadas.size() / 2;
    if (n < 2)
        return;
    m_pontos.clear();
    const bool fecha = e.fechada || preenche;
    const qsizetype segmentos = fecha ? n : n - 1;
    const auto vertice
        = [&](qsizetype i) { return QPointF(e.coordenadas[2 * (i % n)], e.coordenadas[2 * (i % n) + 1]); };
    const auto emite = [&](QPointF s, bool forca) {
        if (forca || m_pontos.empty()
            || std::abs(s.x() - m_pontos.back().x()) + std::abs(s.y() - m_pontos.back().y()) >= 0.7)
            m_pontos.push_back(s);
    };
    emite(t.map(vertice(0)), true);
    for (qsizetype i = 0; i < segmentos; ++i) {
        const QPointF a = vertice(i), b = vertice(i + 1);
        const double bojo = i < e.curvaturas.size() ? e.curvaturas[i] : 0;
        if (std::abs(bojo) > 1e-9) {
            // arc through a and b with the included angle 4·atan(bulge)
            const double ang = 4 * std::atan(bojo);
            const double corda = Distancia(a, b);
            const double r = corda / (2 * std::sin(std::abs(ang) / 2));
            const QPointF meio = (a + b) / 2;
            const double h = r * std::cos(ang / 2) * (bojo > 0 ? 1 : -1);
            const QPointF dir = (b - a) / std::max(corda, 1e-12);
            const QPointF centro = meio + QPointF(-dir.y(), dir.x()) * h;
            const double a0 = std::atan2(a.y() - centro.y(), a.x() - centro.x());
            const int k = std::clamp(int(std::abs(ang) * r * m_escala / 4), 2, 64);
            for (int j = 1; j < k; ++j) {
                const double aj = a0 + ang * j / k;
                emite(t.map(QPointF(centro.x() + std::abs(r) * std::cos(aj), centro.y() + std::abs(r) * std::sin(aj))),
                    false);
            }
        }
        emite(t.map(b), i + 1 == segmentos);
    }
    if (preenche) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(c));
        p.drawPolygon(m_pontos.data(), int(m_pontos.size()));
        p.setBrush(Qt::NoBrush);
        m_canetaValida = false;
        return;
    }
    p.drawPolyline(m_pontos.data(), int(m_pontos.size()));
}

void PintorDesenho::desenhaTexto(QPainter& p, const QTransform& t, Ponto3 pos, Ponto3 alinhamento, double altura,
    double rotacao, const QString& texto, int alinhH, int alinhV, const QString& estilo, QRgb c)
{
    const Ponto3 ancora = (alinhH != 0 || alinhV != 0) && alinhH != 3 && alinhH != 5 ? alinhamento : pos;
    const QPointF a = t.map(QPointF(ancora.x, ancora.y));
    const QPointF ex = t.map(QPointF(ancora.x + std::cos(rotacao), ancora.y + std::sin(rotacao))) - a;
    const QPointF ey = t.map(QPointF(ancora.x - std::sin(rotacao), ancora.y + std::cos(rotacao))) - a;
    const double escY = std::hypot(ey.x(), ey.y()), escX = std::hypot(ex.x(), ex.y());
    const double maiuscula = altura * escY;
    if (maiuscula < 2.5 || texto.isEmpty() || escX <= 0)
        return;
    const QFont f = fonte(estilo, maiuscula / kAlturaMaiuscula);
    const QFontMetricsF fm(f);
    const double largura = fm.horizontalAdvance(texto);
    double x = 0, y = 0;
    if (alinhH == 1 || alinhH == 4)
        x = -largura / 2;
    else if (alinhH == 2)
        x = -largura;
    if (alinhH == 4 || alinhV == 2)
        y = maiuscula / 2;
    else if (alinhV == 3)
        y = maiuscula;
    else if (alinhV == 1)
        y = -fm.descent();
    const QPointF ux = ex / escX, uy = ey / escY; // uy points up the text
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
    if (maiuscula < 2.5 || escX <= 0)
        return;
    const QString texto = TextoSimplesMText(e.texto);
    const QFont f = fonte(e.estilo, maiuscula / kAlturaMaiuscula);
    const int coluna = (std::clamp(e.pontoFixacao, 1, 9) - 1) % 3, linha = (std::clamp(e.pontoFixacao, 1, 9) - 1) / 3;
    const int alinha = coluna == 0 ? Qt::AlignLeft : coluna == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    const int flags = alinha | Qt::AlignTop | (e.largura > 0 ? int(Qt::TextWordWrap) : 0);
    const QFontMetricsF fm(f);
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
    if (QFileInfo(caminho).isRelative() && !m_doc->caminho.isEmpty())
        caminho = QFileInfo(m_doc->caminho).absoluteDir().filePath(caminho);
    auto it = m_imagens.find(caminho);
    if (it == m_imagens.end())
        it = m_imagens.insert(caminho, QImage(caminho));
    // image pixel (i, j), row 0 at the top, to the drawing
    const QTransform paraDesenho(e.vetorU.x, e.vetorU.y, -e.vetorV.x, -e.vetorV.y, e.p0.x + e.vetorV.x * e.pixelsV,
        e.p0.y + e.vetorV.y * e.pixelsV);
    if (it->isNull()) { // a missing file: its frame
        caneta(p, c, 0, QString(), e.destacada);
        const QPolygonF moldura = (paraDesenho * t).map(QPolygonF(QRectF(0, 0, e.pixelsU, e.pixelsV)));
        p.drawPolygon(moldura);
        return;
    }
    p.setTransform(QTransform::fromScale(e.pixelsU / it->width(), e.pixelsV / it->height()) * paraDesenho * t);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QPointF(0, 0), *it);
    p.resetTransform();
    if (e.destacada) {
        caneta(p, CorIndice(2), 0, QString(), true);
        p.drawPolygon((paraDesenho * t).map(QPolygonF(QRectF(0, 0, e.pixelsU, e.pixelsV))));
    }
}
