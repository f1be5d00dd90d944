// Painting a survey drawing: 100,000 points each with its vertex block and 10,000 polylines,
// in a full view and in a zoomed one, on a 1280 × 800 surface.
#include "prancheta/vista/pintor_desenho.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

Documento& Desenho()
{
    static Documento d = [] {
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
            const Ponto3 p {500000 + (i % 400) * 5.0 + (i / 400 % 3) * 0.7, 7500000 + (i / 400) * 4.0, 800};
            Entidade e;
            e.tipo = TipoEntidade::Ponto;
            e.layer = QStringLiteral("PONTOS");
            e.p0 = p;
            doc.adiciona(e);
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
            const double x = 500000 + (i % 100) * 20.0, y = 7500000 + (i / 100) * 10.0;
            for (int k = 0; k < 8; ++k)
                pl.coordenadas << x + 8 * std::cos(k * 0.785) << y + 4 * std::sin(k * 0.785);
            doc.adiciona(pl);
        }
        return doc;
    }();
    return d;
}

void Pinta(benchmark::State& s, double fracao)
{
    Documento& d = Desenho();
    QImage img(1280, 800, QImage::Format_ARGB32_Premultiplied);
    PintorDesenho pintor;
    pintor.indice().atualiza(d, Espaco::Modelo);
    Enquadramento q;
    q.tamanho = img.size();
    q.ajusta(pintor.indice().extensao());
    q.altura *= fracao;
    for (auto _ : s) {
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
    Documento& d = Desenho();
    for (auto _ : s) {
        IndiceDesenho indice;
        indice.atualiza(d, Espaco::Modelo);
        benchmark::DoNotOptimize(indice.itens().size());
    }
}

} // namespace

BENCHMARK(BM_VistaCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VistaAmpliada)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndiceDoDesenho)->Unit(benchmark::kMillisecond)->Iterations(3);
