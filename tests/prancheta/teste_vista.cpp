// The drawing view: painting a survey drawing offscreen, node snap, on-screen selection, picks
// that keep the program busy, and the window obeying clients' window requests.
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_local.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/servidor/modelo_automacao.h"
#include "prancheta/ui/janela_prancheta.h"
#include "prancheta/ui/vista_desenho.h"
#include "prancheta/vista/cores_indice.h"
#include "prancheta/vista/pintor_desenho.h"
#include "prancheta/vista/selecao_tela.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// Builds an entity of the given type on the given layer. p0 and p1 default to the origin, so
// single-point entities pass only p0, and every other field keeps Entidade's default.
Entidade Nova(TipoEntidade tipo, const QString& layer, Ponto3 p0 = {}, Ponto3 p1 = {})
{
    Entidade e;
    e.tipo = tipo;
    e.layer = layer;
    e.p0 = p0;
    e.p1 = p1;
    return e;
}

// Takes the vertices as a flat x,y list, so {0, 0, 40, 0, 40, 30, 0, 30} is four corners. The
// fechada flag decides whether the last vertex joins back to the first.
Entidade Poligono(TipoEntidade tipo, const QString& layer, QVector<double> xy, bool fechada)
{
    Entidade e = Nova(tipo, layer);
    e.coordenadas = std::move(xy);
    e.fechada = fechada;
    return e;
}

// A vertex block: one circle on layer 0.
void DefineBlocoCirculo(Documento& d, const QString& nome, double raio)
{
    Bloco b;
    b.nome = nome;
    Entidade circulo = Nova(TipoEntidade::Circulo, QStringLiteral("0"));
    circulo.raio = raio;
    b.entidades.append(circulo);
    d.defineBloco(b);
}

// A small survey drawing: vertex points with their block, the perimeter with segment labels,
// a solid hatch, a line over it, an entity on a frozen layer, an image and an MTEXT with accents.
struct Fixture {
    // The image entity refers to its PNG by file path, and the first test writes a DXF here, so
    // the folder lives in the fixture beside the document.
    QTemporaryDir pasta;
    Documento d;
    // Handle of the blue line laid across the hatch, kept so a test can send that line back in
    // draw order.
    Handle linhaSobreHachura = 0;
    Fixture()
    {
        // The tests compare pixels with CorIndice of these numbers. The hatch uses 1, the
        // perimeter 3, the frozen layer 6 and the attribute labels 30; no other entity in the
        // fixture uses 1 or 6.
        for (auto [nome, cor] : {std::pair {"PONTOS", 7}, {"PERIMETRO", 3}, {"HACHURA", 1}, {"CONGELADO", 6},
                 {"TEXTOS", 2}, {"ROTULOS", 30}})
            d.adicionaLayer(QString::fromLatin1(nome)).cor = cor;
        // Freezing this layer must keep its hatch out of the image entirely, and the test checks
        // that no pixel has colour 6.
        d.layer(QStringLiteral("CONGELADO"))->congelada = true;

        DefineBlocoCirculo(d, QStringLiteral("VERTICE"), 0.4);
        // Corners of a 40 x 30 rectangle as x,y pairs. The loop steps by two, and i / 2 + 1 names
        // the corners M-1 to M-4.
        const QVector<double> perimetro {0, 0, 40, 0, 40, 30, 0, 30};
        for (qsizetype i = 0; i < perimetro.size(); i += 2) {
            const Ponto3 p {perimetro[i], perimetro[i + 1], 0};
            d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("PONTOS"), p));
            Entidade ins = Nova(TipoEntidade::Insercao, QStringLiteral("PONTOS"), p);
            ins.nomeBloco = QStringLiteral("VERTICE");
            Atributo nome;
            nome.etiqueta = QStringLiteral("NOME");
            nome.texto = QStringLiteral("M-%1").arg(i / 2 + 1);
            nome.posicao = {p.x + 0.6, p.y + 0.6, 0};
            nome.layer = QStringLiteral("ROTULOS");
            // Starts as a copy of the visible attribute, then overrides tag, text, position,
            // visibility and colour. Colour 4 is used nowhere else, so any cyan pixel in the image
            // would come from this hidden attribute.
            Atributo oculto = nome;
            oculto.etiqueta = QStringLiteral("COTA");
            oculto.texto = QStringLiteral("812.30");
            oculto.visivel = false;
            oculto.cor = 4; // cyan: must not show
            oculto.posicao = {p.x + 0.6, p.y - 2, 0};
            ins.atributos = {nome, oculto};
            d.adiciona(ins);
        }
        d.adiciona(Poligono(TipoEntidade::Polilinha, QStringLiteral("PERIMETRO"), perimetro, true));
        // Label for the 40 m bottom side, placed at x 20 (its midpoint) just below the edge.
        Entidade rotulo = Nova(TipoEntidade::Texto, QStringLiteral("PERIMETRO"), {20, -0.5, 0}, {20, -0.5, 0});
        rotulo.texto = QStringLiteral("40,00 m");
        rotulo.alinhH = 1;
        rotulo.alinhV = 3;
        d.adiciona(rotulo);
        // A 10 x 10 square whose centroid (15, 15) is sampled. The line added next runs along y 12
        // from x 8 to 22, across the square, and it is added after the hatch so that it paints on
        // top.
        d.adiciona(Poligono(TipoEntidade::Hachura, QStringLiteral("HACHURA"), {10, 10, 20, 10, 20, 20, 10, 20}, true));
        Entidade linha = Nova(TipoEntidade::Linha, QStringLiteral("0"), {8, 12, 0}, {22, 12, 0});
        linha.cor = 5;
        linhaSobreHachura = d.adiciona(linha);
        // This hatch lies on the frozen layer, so none of its pixels may appear.
        d.adiciona(Poligono(TipoEntidade::Hachura, QStringLiteral("CONGELADO"), {25, 5, 35, 5, 35, 8, 25, 8}, true));

        // A solid blue 16 x 16 picture. With vetorU and vetorV each 10/16 units per pixel, it
        // covers x 50 to 60 and y 0 to 10 from its insertion at (50, 0), and the test samples its
        // middle at (55, 5).
        QImage foto(16, 16, QImage::Format_RGB32);
        foto.fill(QColor(0, 0, 200));
        foto.save(pasta.filePath(QStringLiteral("foto.png")));
        Entidade imagem = Nova(TipoEntidade::Imagem, QStringLiteral("0"), {50, 0, 0});
        imagem.arquivoImagem = pasta.filePath(QStringLiteral("foto.png"));
        imagem.vetorU = {10.0 / 16, 0, 0};
        imagem.vetorV = {0, 10.0 / 16, 0};
        imagem.pixelsU = imagem.pixelsV = 16;
        d.adiciona(imagem);

        // The \P code splits the text into two lines. Height 1.5 and width 25 give the box the
        // test checks, which runs from (50, 30) to x 75 and down two lines.
        Entidade mtexto = Nova(TipoEntidade::TextoM, QStringLiteral("TEXTOS"), {50, 30, 0});
        mtexto.texto = QStringLiteral("{\\fArial|b0;Confrontação}\\PÁrea: 1.234,56 m²");
        mtexto.altura = 1.5;
        mtexto.largura = 25;
        mtexto.pontoFixacao = 1;
        d.adiciona(mtexto);
    }
};

// The image is 500 pixels high showing 48 units, about 10.4 px per unit, so the 900 px width spans
// about 86 units. Centred on (40, 14), the view runs from x -3.2 to 83.2 and y -10 to 38, which
// holds the survey, the image and the MTEXT.
Enquadramento Quadro()
{
    Enquadramento q;
    q.centro = {40, 14, 0};
    q.altura = 48;
    q.tamanho = {900, 500};
    return q;
}

QImage Pinta(Documento& d, const Enquadramento& q)
{
    // Each call uses a new PintorDesenho on a fresh image, so one paint carries nothing into the
    // next.
    QImage img(q.tamanho, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    PintorDesenho pintor;
    pintor.pinta(p, d, q);
    return img;
}

// Maps a drawing point to its pixel, truncating the coordinates. ORing in 0xff000000 sets alpha to
// 255, so the pixel compares equal to an opaque CorIndice value whatever alpha it was stored with.
QRgb Em(const QImage& img, const Enquadramento& q, double x, double y)
{
    const QPointF s = q.paraTela({x, y, 0});
    return img.pixel(int(s.x()), int(s.y())) | 0xff000000u;
}

// Counts the pixels for which f returns true, scanning every row and column with the same forced
// alpha as Em.
int Conta(const QImage& img, const std::function<bool(int, int, QRgb)>& f)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += f(x, y, img.pixel(x, y) | 0xff000000u) ? 1 : 0;
    return n;
}

// A left click on the view at a drawing point.
void Clica(VistaDesenho& v, Ponto3 p)
{
    // Uses the view's current framing, so a click lands on the same drawing point after any zoom.
    // sendEvent delivers the press synchronously; no release is sent.
    const QPointF s = v.enquadramento().paraTela(p);
    QMouseEvent e(QEvent::MouseButtonPress, s, v.mapToGlobal(s), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &e);
}

} // namespace

TEST(Vista, DesenhoDeLevantamentoPintadoComCamadasCoresTextoEImagem)
{
    Fixture f;
    const Enquadramento q = Quadro();
    const QImage img = Pinta(f.d, q);
    // Written beside the test executable so the rendering can be inspected by eye.
    img.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vista_levantamento.png")));

    EXPECT_EQ(Em(img, q, 15, 15), CorIndice(1)) << "hatch colour at its centroid";
    EXPECT_EQ(Em(img, q, 15, 12), CorIndice(5)) << "the line drawn after the hatch is on top";
    EXPECT_EQ(Em(img, q, 55, 5), qRgb(0, 0, 200)) << "image";
    EXPECT_EQ(Em(img, q, 40, 30), CorIndice(7)) << "point marker";
    EXPECT_EQ(Em(img, q, 20, 0), CorIndice(3)) << "perimeter";
    EXPECT_EQ(Conta(img, [](int, int, QRgb c) { return c == CorIndice(6); }), 0) << "frozen layer drawn";
    EXPECT_EQ(Conta(img, [](int, int, QRgb c) { return c == CorIndice(4); }), 0) << "invisible attribute drawn";
    // Only the visible NOME attributes use colour 30, so more than 20 such pixels shows they were
    // drawn.
    EXPECT_GT(Conta(img, [](int, int, QRgb c) { return c == CorIndice(30); }), 20) << "visible attributes";

    // MTEXT: its yellow pixels all lie in its box (two lines under the top-left insertion point)
    const QPointF a = q.paraTela({50, 30, 0}), b = q.paraTela({75, 30 - 2 * 1.5 * 1.9, 0});
    const QRectF caixa = QRectF(a, b).normalized().adjusted(-2, -2, 2, 2);
    // A colour range rather than one exact value, so text pixels blended with the background still
    // count as yellow.
    const auto amarelo = [](QRgb c) { return qRed(c) > 140 && qGreen(c) > 140 && qBlue(c) < 90; };
    EXPECT_GT(Conta(img, [&](int x, int y, QRgb c) { return amarelo(c) && caixa.contains(x, y); }), 100);
    EXPECT_EQ(Conta(img, [&](int x, int y, QRgb c) { return amarelo(c) && !caixa.contains(x, y); }), 0);

    // draw order: the line sent back goes under the hatch, and stays so through a save
    f.d.paraTras(f.linhaSobreHachura);
    EXPECT_EQ(Em(Pinta(f.d, q), q, 15, 12), CorIndice(1));
    const QString arquivo = f.pasta.filePath(QStringLiteral("ordem.dxf"));
    GravaDxf(f.d, arquivo);
    const auto lido = LeDxf(arquivo);
    EXPECT_EQ(Em(Pinta(*lido, q), q, 15, 12), CorIndice(1));
}

TEST(Vista, LayerDesligadoEDestaqueTracejado)
{
    Fixture f;
    const Enquadramento q = Quadro();
    // HACHURA is the only layer with colour 1, so switching it off must leave no colour-1 pixel.
    f.d.layer(QStringLiteral("HACHURA"))->ligada = false;
    EXPECT_EQ(Conta(Pinta(f.d, q), [](int, int, QRgb c) { return c == CorIndice(1); }), 0);
    // a highlighted line leaves gaps along its length
    Documento d;
    Entidade l = Nova(TipoEntidade::Linha, QStringLiteral("0"), {0, 500, 0}, {1000, 500, 0});
    l.cor = 1;
    l.destacada = true;
    d.adiciona(l);
    // Only the image size is set; the centre and height keep Enquadramento's defaults.
    Enquadramento q2;
    q2.tamanho = {400, 300};
    const QImage img = Pinta(d, q2);
    const int y = int(q2.paraTela({0, 500, 0}).y());
    int acesos = 0;
    for (int x = 0; x < img.width(); ++x)
        acesos += (img.pixel(x, y) | 0xff000000u) == CorIndice(1) ? 1 : 0;
    // A solid line would light every one of the 400 columns of its row. Between 100 and 350 lit
    // pixels means the highlight draws dashes with gaps.
    EXPECT_GT(acesos, 100);
    EXPECT_LT(acesos, 350);

    // lineweights show only when the drawing displays them
    const auto espessura = [&](bool mostra) {
        d.altera(d.ultima(), [](Entidade& e) {
            e.destacada = false;
            e.espessura = 100;
        });
        d.defineVariavel(QStringLiteral("LWDISPLAY"), mostra ? 1 : 0);
        const QImage i = Pinta(d, q2);
        int n = 0;
        for (int yy = 0; yy < i.height(); ++yy)
            n += (i.pixel(200, yy) | 0xff000000u) == CorIndice(1) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(espessura(false), 1);
    EXPECT_GE(espessura(true), 3);
}

// A full view of 10,000 cells of entities a few pixels apart (a scale of one pixel a unit): each
// visible entity lights its own pixel in its colour, points close together each show, and what
// lies on a frozen or an off layer shows nowhere; point markers stay over a line drawn after them.
TEST(Vista, VistaCompletaDensaMostraOPixelDeCadaEntidadeVisivel)
{
    Documento d;
    for (auto [nome, cor] : {std::pair {"PONTOS", 7}, {"PROXIMOS", 30}, {"VERTICES", 4}, {"GELO", 6}, {"APAGADO", 1}})
        d.adicionaLayer(QString::fromLatin1(nome)).cor = cor;
    d.layer(QStringLiteral("GELO"))->congelada = true;
    d.layer(QStringLiteral("APAGADO"))->ligada = false;
    DefineBlocoCirculo(d, QStringLiteral("MARCO"), 0.2);

    Enquadramento q;
    q.tamanho = {1280, 800};
    q.altura = 800;
    q.centro = {640, 400, 0};
    // With height 800 over 800 pixels there is one unit per pixel. This maps pixel (x, y) to its
    // centre with y flipped, so (20, 20) becomes (20.5, 779.5).
    const auto ponto = [](int x, int y) { return Ponto3 {x + 0.5, 799.5 - y, 0}; }; // pixel (x, y)
    struct Esperado {
        int x, y;
        QRgb cor;
    };
    std::vector<Esperado> esperados;
    int n = 0;
    // 77 rows of 125 columns. Each cell places entities at fixed pixel offsets, so no two expected
    // pixels collide.
    for (int y = 20; y < 790; y += 10)
        for (int x = 20; x < 1270; x += 10, ++n) {
            Entidade p = Nova(TipoEntidade::Ponto, QStringLiteral("PONTOS"), ponto(x, y));
            // Every seventh point is highlighted and is expected in colour 2 instead of its
            // layer's 7.
            p.destacada = n % 7 == 0;
            d.adiciona(p);
            esperados.push_back({x, y, p.destacada ? CorIndice(2) : CorIndice(7)});
            // Two pixels away on each axis, to check that a neighbouring point keeps its own
            // pixel.
            d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("PROXIMOS"), ponto(x + 2, y + 2)));
            esperados.push_back({x + 2, y + 2, CorIndice(30)});
            // The block's circle has radius 0.2, under a pixel, yet the insertion must still light
            // its pixel in the layer colour 4.
            Entidade ins = Nova(TipoEntidade::Insercao, QStringLiteral("VERTICES"), ponto(x + 5, y + 5));
            ins.nomeBloco = QStringLiteral("MARCO");
            Atributo a;
            a.texto = QStringLiteral("M-%1").arg(n);
            a.posicao = ponto(x + 6, y + 4);
            ins.atributos.append(a);
            d.adiciona(ins);
            esperados.push_back({x + 5, y + 5, CorIndice(4)});
            const Ponto3 c = ponto(x + 6, y + 3);
            Entidade risco = Nova(TipoEntidade::Linha, QStringLiteral("0"), {c.x - 0.2, c.y, 0}, {c.x + 0.2, c.y, 0});
            risco.cor = 5;
            d.adiciona(risco);
            esperados.push_back({x + 6, y + 3, CorIndice(5)});
            // These two land on pixels nothing else uses. The check for colours 6 and 1 anywhere
            // in the image catches them, and highlighted points use 2, not 1.
            d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("GELO"), ponto(x + 8, y + 7)));
            d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("APAGADO"), ponto(x + 7, y + 8)));
        }
    // Runs along pixel row 20 and is added last. The row-20 points sit on it and are still
    // expected in their own colours, so markers must paint over it.
    Entidade linha = Nova(TipoEntidade::Linha, QStringLiteral("0"), ponto(0, 20), ponto(1279, 20));
    linha.cor = 3;
    d.adiciona(linha);

    const QImage img = Pinta(d, q);
    int errados = 0;
    for (const Esperado& e : esperados) {
        const QRgb c = img.pixel(e.x, e.y) | 0xff000000u;
        // Every mismatch is counted, but only the first five are reported, to keep the output
        // short.
        if (c != e.cor && ++errados <= 5)
            ADD_FAILURE() << "pixel " << e.x << "," << e.y << ": " << std::hex << c << " instead of " << e.cor;
    }
    EXPECT_EQ(errados, 0) << "of " << esperados.size();
    EXPECT_EQ(Conta(img, [](int, int, QRgb c) { return c == CorIndice(6) || c == CorIndice(1); }), 0)
        << "a frozen or an off layer drawn";
    EXPECT_GT(Conta(img, [](int, int y, QRgb c) { return y == 20 && c == CorIndice(3); }), 300) << "the line";
}

TEST(Vista, SnapAoNoDevolveAsCoordenadasExatasDoPonto)
{
    Documento d;
    // Large coordinates with an elevation test that the snap returns the point's own x, y and z,
    // not the click's zero z.
    const Ponto3 marco {512345.678, 7456789.012, 801.25};
    d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("0"), marco));
    // A second node 0.822 units east at z 0, a rival for the last case.
    d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("0"), {512346.5, 7456789.012, 0}));
    // In these cases a snap is found only when osmode includes 8, and only within raio of the
    // click. The first click is about 0.028 from the marker. The fourth is 0.22 away, outside 0.1.
    // In the fifth, with radius 1, the marker is 0.32 away and the other node 0.50, so the nearer
    // marker wins.
    const struct {
        Ponto3 clique;
        double raio;
        int osmode;
        std::optional<Ponto3> esperado;
    } casos[] = {
        {{512345.70, 7456789.03, 0}, 0.1, 8, marco}, {{512345.70, 7456789.03, 0}, 0.1, 8 | 1 | 32, marco},
        {{512345.70, 7456789.03, 0}, 0.1, 0, std::nullopt}, {{512345.90, 7456789.03, 0}, 0.1, 8, std::nullopt},
        {{512346.00, 7456789.03, 0}, 1.0, 8, marco}, // the nearer of two
    };
    for (const auto& c : casos) {
        const auto r = SnapNo(d, c.clique, c.raio, c.osmode);
        // Asserted first so that dereferencing the expected value below only happens when both are
        // present.
        ASSERT_EQ(r.has_value(), c.esperado.has_value());
        if (r)
            EXPECT_EQ(*r, *c.esperado);
    }
}

TEST(Vista, JanelaECruzamentoSelecionamOsHandlesEsperados)
{
    Documento d;
    d.adicionaLayer(QStringLiteral("GELO")).congelada = true;
    const Handle a = d.adiciona(Nova(TipoEntidade::Linha, QStringLiteral("0"), {0, 0, 0}, {10, 0, 0}));
    const Handle b = d.adiciona(Nova(TipoEntidade::Linha, QStringLiteral("0"), {5, 5, 0}, {30, 5, 0}));
    const Handle p = d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("0"), {2, 2, 0}));
    d.adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("GELO"), {3, 3, 0}));
    const Handle pl = d.adiciona(Poligono(TipoEntidade::Polilinha, QStringLiteral("0"), {40, 0, 60, 0, 60, 20}, false));
    IndiceDesenho indice;
    // Group code 0 with POINT keeps only point entities.
    const FiltroSelecao pontos(ListaGrupos {{0}, {QStringLiteral("POINT")}});
    // Dragging left to right makes a window that takes only what lies wholly inside. Right to left
    // makes a crossing that also takes what touches. The frozen point at (3, 3) lies inside the
    // first two rectangles yet is never expected.
    const struct {
        Ponto3 de, ate;
        const FiltroSelecao* filtro;
        QVector<Handle> esperado;
    } casos[] = {
        {{-1, -1, 0}, {12, 8, 0}, nullptr, {a, p}}, // window: wholly inside
        {{12, 8, 0}, {-1, -1, 0}, nullptr, {a, b, p}}, // crossing: touching too
        {{14, 4, 0}, {16, 6, 0}, nullptr, {}}, // window over B's middle
        {{16, 6, 0}, {14, 4, 0}, nullptr, {b}}, // crossing over B's middle
        {{52, 8, 0}, {48, 12, 0}, nullptr, {}}, // inside the open polyline's corner: no segment crosses
        {{62, 8, 0}, {58, 12, 0}, nullptr, {pl}}, // across its last segment
        {{12, 8, 0}, {-1, -1, 0}, &pontos, {p}}, // the filter applies
    };
    for (const auto& c : casos) {
        QVector<Handle> r = SelecionaRetangulo(d, indice, c.de, c.ate, c.filtro ? *c.filtro : FiltroSelecao());
        // Sorting makes the comparison independent of the order the selection returns handles in.
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.esperado) << c.de.x << "," << c.de.y << " → " << c.ate.x << "," << c.ate.y;
    }
    // The pick point is 0.05 above line B, within the 0.1 tolerance.
    EXPECT_EQ(EntidadeNoPonto(d, indice, {20, 5.05, 0}, 0.1), b);
    EXPECT_EQ(EntidadeNoPonto(d, indice, {3, 3, 0}, 0.1), Handle(0)) << "frozen layer";
}

namespace
{

// estado is declared before modelo, and modelo is built from estado in the initialiser list, so
// that declaration order must be kept. The document gets a point at (10, 10) and a line from (0,
// 0) to (5, 0).
struct Programa {
    Programa()
        : estado([] {
            ConfiguracaoPrancheta c;
            c.modoTeste = true;
            return c;
        }())
        , modelo(estado)
    {
        auto d = std::make_unique<Documento>();
        d->adiciona(Nova(TipoEntidade::Ponto, QStringLiteral("0"), {10, 10, 0}));
        d->adiciona(Nova(TipoEntidade::Linha, QStringLiteral("0"), {0, 0, 0}, {5, 0, 0}));
        estado.adicionaDocumento(std::move(d));
        transporte = std::make_shared<TransporteLocal>(modelo.tratador());
        cliente = std::make_unique<ClienteAutomacao>(transporte);
    }
    // Sends a raw request on the transport, beside the client, and returns the Resposta itself so
    // a test can check its tipo, such as Ocupado.
    Resposta direto(const QString& o, const QString& m, const QCborArray& a = {})
    {
        Requisicao r;
        r.objeto = o;
        r.membro = m;
        r.argumentos = a;
        return transporte->envia(r);
    }
    QString doc() { return *LeReferencia(cliente->le(QStringLiteral("app"), QStringLiteral("ActiveDocument"))); }
    EstadoPrancheta estado;
    ModeloAutomacao modelo;
    std::shared_ptr<TransporteLocal> transporte;
    std::unique_ptr<ClienteAutomacao> cliente;
};

} // namespace

TEST(Vista, PicksDaJanelaAtendemOClienteQueFicaOcupadoAteLa)
{
    Programa p;
    JanelaPrancheta janela(p.estado);
    janela.resize(800, 600);
    VistaDesenho& vista = janela.vista();
    vista.resize(600, 400);
    // A 20-unit view centred on (10, 10) keeps both the point and the line on screen.
    p.estado.zoomCentro = {10, 10, 0};
    p.estado.zoomTamanho = 20;
    const QString util = *LeReferencia(p.cliente->le(p.doc(), QStringLiteral("Utility")));
    // OSMODE 8 makes the later click snap to the point.
    p.estado.ativo()->defineVariavel(QStringLiteral("OSMODE"), 8);

    // GetPoint: busy for other clients until the user types a point; node snap on a click
    QTimer::singleShot(20, [&] {
        // Another request that arrives while the pick waits is refused as busy, and the state
        // reports ocupado.
        EXPECT_EQ(p.direto(QStringLiteral("app"), QStringLiteral("Version")).tipo, TipoResposta::Ocupado);
        EXPECT_TRUE(p.estado.ocupado());
        janela.executa(QStringLiteral("12.5,7.25"));
    });
    QCborArray r
        = p.cliente->chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}).toArray();
    EXPECT_EQ(r.at(0).toDouble(), 12.5);
    EXPECT_EQ(r.at(1).toDouble(), 7.25);
    // Once the point is typed the program is free again, and the same request gets Ok.
    EXPECT_EQ(p.direto(QStringLiteral("app"), QStringLiteral("Version")).tipo, TipoResposta::Ok);

    // a click near a point snaps to it exactly
    QTimer::singleShot(20, [&] { Clica(vista, {10.2, 9.9, 0}); });
    r = p.cliente->chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}).toArray();
    EXPECT_EQ(r.at(0).toDouble(), 10);
    EXPECT_EQ(r.at(1).toDouble(), 10);

    // Esc on GetPoint raises
    QTimer::singleShot(20, [&] { janela.vista().cancela(); });
    EXPECT_THROW(
        p.cliente->chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}), ErroAutomacao);

    // SelectOnScreen: Esc leaves an empty set, a crossing then Enter fills it
    const QString sets = *LeReferencia(p.cliente->le(p.doc(), QStringLiteral("SelectionSets")));
    const QString set = *LeReferencia(p.cliente->chama(sets, QStringLiteral("Add"), {QStringLiteral("TELA")}));
    // Cancelling SelectOnScreen does not raise, unlike GetPoint; it leaves the set empty.
    QTimer::singleShot(20, [&] { janela.vista().cancela(); });
    p.cliente->chama(set, QStringLiteral("SelectOnScreen"));
    EXPECT_EQ(p.cliente->le(set, QStringLiteral("Count")).toInteger(), 0);
    // A box from (-1, -1) to (6, 1), drawn right to left, takes the line from (0, 0) to (5, 0) and
    // misses the point at (10, 10). The empty executa acts as Enter.
    QTimer::singleShot(20, [&] {
        Clica(vista, {6, 1, 0});
        Clica(vista, {-1, -1, 0}); // right to left: a crossing that takes the line
        janela.executa(QString());
    });
    p.cliente->chama(set, QStringLiteral("SelectOnScreen"));
    ASSERT_EQ(p.cliente->le(set, QStringLiteral("Count")).toInteger(), 1);
    EXPECT_EQ(
        p.cliente->chama(
                     *LeReferencia(p.cliente->chama(set, QStringLiteral("Item"), {0})), QStringLiteral("ObjectName"))
            .toString(),
        QStringLiteral("AcDbLine"));
}

// Clicks repeated at one place with several entities under the pick box take them in turn, the
// command line saying which; a selection filtered to polylines considers polylines only, also under
// other entities.
TEST(Vista, CliquesNoMesmoLugarAlternamEntreAsEntidadesSobOPick)
{
    Programa p;
    Documento& d = *p.estado.ativo();
    // Programa added the point and then the line, so the last handle in draw order is the line.
    const Handle linha = d.emOrdem().last(); // (0, 0)-(5, 0)
    // Three entities share the segment from (0, 0) to (5, 0): the first line, the polyline's first
    // segment, and a second line added last.
    const Handle polilinha
        = d.adiciona(Poligono(TipoEntidade::Polilinha, QStringLiteral("0"), {0, 0, 5, 0, 5, 5}, false));
    const Handle deCima = d.adiciona(Nova(TipoEntidade::Linha, QStringLiteral("0"), {0, 0, 0}, {5, 0, 0}));
    JanelaPrancheta janela(p.estado);
    janela.resize(800, 600);
    VistaDesenho& vista = janela.vista();
    vista.resize(600, 400);
    p.estado.zoomCentro = {2.5, 0, 0};
    p.estado.zoomTamanho = 20;
    const QString sets = *LeReferencia(p.cliente->le(p.doc(), QStringLiteral("SelectionSets")));
    // Adds a new set named after the case each time, clicks cliques times, ends with Enter, then
    // reads back the selected handles. The timer lambda captures by reference, which works because
    // it fires inside the chama below, while selecao's locals still exist.
    const auto selecao = [&](const QString& nome, int cliques, const QCborArray& filtro) {
        const QString set = *LeReferencia(p.cliente->chama(sets, QStringLiteral("Add"), {nome}));
        QTimer::singleShot(20, [&] {
            for (int i = 0; i < cliques; ++i)
                Clica(vista, {2.5, 0.01 * i, 0}); // within the pick box of the first click
            if (cliques == 2) {
                // Lets the window catch up before the screenshot of the second pick is taken.
                QEventLoop espera; // the window follows the state after a short delay
                QTimer::singleShot(60, &espera, &QEventLoop::quit);
                espera.exec();
                janela.grab().save(
                    QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vista_ciclo_selecao.png")));
            }
            janela.executa(QString());
        });
        p.cliente->chama(set, QStringLiteral("SelectOnScreen"), filtro);
        QVector<Handle> r;
        for (qint64 i = 0; i < p.cliente->le(set, QStringLiteral("Count")).toInteger(); ++i)
            r << LeHandle(
                p.cliente
                    ->chama(*LeReferencia(p.cliente->chama(set, QStringLiteral("Item"), {i})), QStringLiteral("Handle"))
                    .toString());
        return r;
    };
    // Searched from the end for the last line ending in " de 3", so counts from earlier cases
    // don't match.
    const QStringList& linhas = p.estado.interpretador().linhas();
    // Repeated clicks go first to the last-added line, then to the polyline, then to the first
    // line. A fourth click wraps back to the top.
    const struct {
        int cliques;
        QVector<Handle> esperado;
        QString ultimaLinha; // the last count the command line showed
    } casos[] = {
        {1, {deCima}, QStringLiteral("1 de 3")},
        {2, {polilinha}, QStringLiteral("2 de 3")},
        {3, {linha}, QStringLiteral("3 de 3")},
        {4, {deCima}, QStringLiteral("1 de 3")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliques);
        EXPECT_EQ(selecao(QStringLiteral("C%1").arg(c.cliques), c.cliques, {}), c.esperado);
        const auto ultima = std::find_if(
            linhas.rbegin(), linhas.rend(), [](const QString& l) { return l.endsWith(QLatin1String(" de 3")); });
        ASSERT_NE(ultima, linhas.rend());
        EXPECT_EQ(*ultima, c.ultimaLinha);
    }
    // Filtering to LWPOLYLINE lets a single click reach the polyline, although both lines lie over
    // it.
    const QCborArray polilinhas {QCborArray {0}, QCborArray {QStringLiteral("LWPOLYLINE")}};
    EXPECT_EQ(selecao(QStringLiteral("PL"), 1, polilinhas), QVector<Handle> {polilinha})
        << "the polyline lies under two lines";
}

TEST(Vista, PedidosDeJanelaDoCliente)
{
    Programa p;
    JanelaPrancheta janela(p.estado);
    janela.show();
    // WindowLeft -4 checks that a negative position is accepted. Raise on app/janela comes after
    // the geometry is set.
    p.cliente->atribui(QStringLiteral("app"), QStringLiteral("WindowState"), 1);
    p.cliente->atribui(QStringLiteral("app"), QStringLiteral("WindowLeft"), 316);
    p.cliente->atribui(QStringLiteral("app"), QStringLiteral("WindowTop"), -4);
    p.cliente->atribui(QStringLiteral("app"), QStringLiteral("Width"), 964);
    p.cliente->atribui(QStringLiteral("app"), QStringLiteral("Height"), 700);
    p.cliente->chama(QStringLiteral("app/janela"), QStringLiteral("Raise"));
    // Position and size are checked against the frame geometry, decorations included.
    EXPECT_EQ(janela.frameGeometry().topLeft(), QPoint(316, -4));
    EXPECT_EQ(janela.frameGeometry().size(), QSize(964, 700));
    EXPECT_EQ(p.cliente->le(QStringLiteral("app"), QStringLiteral("Width")).toInteger(), 964);
    // WindowState 7 and a width of 0 are refused with ErroAutomacao.
    EXPECT_THROW(p.cliente->atribui(QStringLiteral("app"), QStringLiteral("WindowState"), 7), ErroAutomacao);
    EXPECT_THROW(p.cliente->atribui(QStringLiteral("app"), QStringLiteral("Width"), 0), ErroAutomacao);
    janela.vista().zoomExtensao();
    janela.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("janela_prancheta.png")));
}
