// Painting a survey drawing of 100,000 points and 10,000 polylines, without (argument 0) and with
// (argument 1) a vertex block referenced at each point, in a full view and in a zoomed one, on a
// 1280 × 800 surface.
#include "prancheta/vista/pintor_desenho.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

// Builds a grid of 100,000 points and, on request, a VERTICE insertion at each point carrying a
// NOME attribute 0.6 m north-east. It then adds 10,000 closed octagons on the DIVISAS layer. The
// block's only entity is a circle of radius 0.5.
Documento MontaDesenho(bool comBlocos)
{
    Documento doc;
    doc.adicionaLayer(QStringLiteral("PONTOS")).cor = 7;
    doc.adicionaLayer(QStringLiteral("VERTICES")).cor = 4;
    doc.adicionaLayer(QStringLiteral("DIVISAS")).cor = 3;
    Bloco b;
    b.nome = QStringLiteral("VERTICE");
    Entidade c;
    c.tipo = TipoEntidade::Circulo;
    c.raio = 0.5;
    b.entidades.append(c);
    doc.defineBloco(b);
    for (int i = 0; i < 100000; ++i) {
        // The grid has 400 columns 5 m apart and rows 4 m apart, and each row is shifted east by
        // 0, 0.7 or 1.4 m in turn. For i = 401: column 1, row 1, giving x = 500005.7 and y =
        // 7500004.
        const Ponto3 p {500000 + (i % 400) * 5.0 + (i / 400 % 3) * 0.7, 7500000 + (i / 400) * 4.0, 800};
        Entidade e;
        e.tipo = TipoEntidade::Ponto;
        e.layer = QStringLiteral("PONTOS");
        e.p0 = p;
        doc.adiciona(e);
        if (!comBlocos)
            continue;
        Entidade ins;
        ins.tipo = TipoEntidade::Insercao;
        ins.layer = QStringLiteral("VERTICES");
        ins.nomeBloco = QStringLiteral("VERTICE");
        ins.p0 = p;
        Atributo a;
        a.etiqueta = QStringLiteral("NOME");
        a.texto = QStringLiteral("M-%1").arg(i);
        a.posicao = {p.x + 0.6, p.y + 0.6, 0};
        ins.atributos.append(a);
        doc.adiciona(ins);
    }
    for (int i = 0; i < 10000; ++i) {
        Entidade pl;
        pl.tipo = TipoEntidade::Polilinha;
        pl.layer = QStringLiteral("DIVISAS");
        pl.fechada = true;
        // 100 columns 20 m apart and rows 10 m apart: i = 101 gives x = 500020, y = 7500010.
        const double x = 500000 + (i % 100) * 20.0, y = 7500000 + (i / 100) * 10.0;
        for (int k = 0; k < 8; ++k)
            pl.coordenadas << x + 8 * std::cos(k * 0.785) << y + 4 * std::sin(k * 0.785);
        doc.adiciona(pl);
    }
    return doc;
}

Documento& Desenho(bool comBlocos)
{
    // Both drawings are built on the first call, whichever is asked for, and both are kept for the
    // whole process.
    static Documento sem = MontaDesenho(false), com = MontaDesenho(true);
    return comBlocos ? com : sem;
}

void Pinta(benchmark::State& s, double fracao)
{
    Documento& d = Desenho(s.range(0) != 0);
    QImage img(1280, 800, QImage::Format_ARGB32_Premultiplied);
    PintorDesenho pintor;
    // The index is built once before the loop, so only painting is timed.
    pintor.indice().atualiza(d, Espaco::Modelo);
    Enquadramento q;
    q.tamanho = img.size();
    q.ajusta(pintor.indice().extensao());
    // The fitted view's height is scaled by fracao: 1.0 keeps the whole extent and 0.05 keeps a
    // twentieth of its height.
    q.altura *= fracao;
    for (auto _ : s) {
        // Each iteration opens and ends its own painter on the same image.
        QPainter p(&img);
        pintor.pinta(p, d, q);
    }
    s.counters["entidades"] = pintor.visitados();
}

void BM_VistaCompleta(benchmark::State& s)
{
    Pinta(s, 1.0);
}
void BM_VistaAmpliada(benchmark::State& s)
{
    Pinta(s, 0.05);
}

void BM_IndiceDoDesenho(benchmark::State& s)
{
    Documento& d = Desenho(true);
    for (auto _ : s) {
        // A new index each iteration, so each iteration times a whole build from empty.
        IndiceDesenho indice;
        indice.atualiza(d, Espaco::Modelo);
        benchmark::DoNotOptimize(indice.itens().size());
    }
}

} // namespace

BENCHMARK(BM_VistaCompleta)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VistaAmpliada)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndiceDoDesenho)->Unit(benchmark::kMillisecond)->Iterations(3);
