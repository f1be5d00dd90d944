// Saving and loading a project of 50 areas × 2,000 vertex rows, beside a plain read of the file.
#include "app/projeto/arquivo_projeto.h"
#include "app/projeto/campos_projeto.h"
#include "common/arquivo_texto.h"
#include "geodesy/campos_area.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kAreas = 50;
constexpr int kVertices = 2000;

ModeloProjeto ProjetoGrande()
{
    ModeloProjeto m;
    m.defineValor(0, QStringLiteral("Fazenda Grande"));
    GradeTexto& cadastro = m.grade(kSecaoCadastroArea);
    cadastro.defineLinhas(kAreas + 1);
    m.Areas.resize(kAreas);
    for (int a = 0; a < kAreas; ++a) {
        cadastro.defineTexto(a + 1, 0, QString::number(a + 1));
        cadastro.defineTexto(a + 1, 1, a == 0 ? QStringLiteral("Perímetro Geral") : QStringLiteral("Matrícula"));
        tArea& area = m.Areas[a];
        area.Tipo = cadastro.texto(a + 1, 1);
        area.Nome = QString::number(1000 + a);
        area.Sentido = QStringLiteral("Horário");
        area.Linhas.resize(kVertices);
        for (int k = 0; k < kVertices; ++k) {
            tLinhaPlanilha& l = area.Linhas[k];
            const double e = 228000.0 + k * 0.731, n = 6706000.0 + k * 0.517;
            l.Sequencia = QString::number(k + 1);
            l.Vertice = QStringLiteral("ABC-P-%1").arg(k + 1, 4, 10, QLatin1Char('0'));
            l.Este = QStringLiteral("%1").arg(e, 15, 'f', 3);
            l.Norte = QStringLiteral("%1").arg(n, 15, 'f', 3);
            l.Azimute = QStringLiteral("45.1234");
            l.Distancia = QStringLiteral("%1").arg(0.895, 15, 'f', 3);
            l.EsteCalculo = QString::number(e, 'g', 15);
            l.NorteCalculo = QString::number(n, 'g', 15);
            l.Latitude = QStringLiteral("-29 41 12.34567 S");
            l.Longitude = QStringLiteral("-53 48 01.23456 W");
            l.Altitude = QStringLiteral("        112.345");
            l.RmsLatitude = l.RmsLongitude = l.RmsAltitude = QStringLiteral("0.012");
            l.FatorEscala = QStringLiteral("0.99983456");
            l.Metodo = QStringLiteral("LG1");
            l.TipoDivisa = QStringLiteral("LA1");
            l.Confrontante = QStringLiteral("Fazenda Santa Rita");
            l.IdConfrontante = QStringLiteral("1");
            l.LadoDivisa = l.PavimentoDivisa = l.SentidoDivisa = QStringLiteral("-1");
        }
    }
    return m;
}

struct Arquivo {
    QTemporaryDir dir;
    QString caminho = dir.filePath(QStringLiteral("Fazenda Grande.prg"));
    Arquivo() { GravaProjeto(ProjetoGrande(), caminho); }
};

Arquivo& arquivo()
{
    static Arquivo a;
    return a;
}

void BM_GravaProjeto(benchmark::State& state)
{
    const ModeloProjeto m = ProjetoGrande();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.prg"));
    for (auto _ : state)
        GravaProjeto(m, caminho);
}
BENCHMARK(BM_GravaProjeto)->Unit(benchmark::kMillisecond);

void BM_LeProjeto(benchmark::State& state)
{
    arquivo();
    for (auto _ : state) {
        ModeloProjeto m = LeProjeto(arquivo().caminho);
        benchmark::DoNotOptimize(m.Areas.size());
    }
}
BENCHMARK(BM_LeProjeto)->Unit(benchmark::kMillisecond);

// Bytes only.
void BM_LeituraSimples(benchmark::State& state)
{
    arquivo();
    for (auto _ : state) {
        QFile f(arquivo().caminho);
        f.open(QIODevice::ReadOnly);
        QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.size());
    }
    state.counters["bytes"] = static_cast<double>(QFile(arquivo().caminho).size());
}
BENCHMARK(BM_LeituraSimples)->Unit(benchmark::kMillisecond);

// Bytes decoded from Windows-1252 and split into lines.
void BM_LeLinhasArquivo(benchmark::State& state)
{
    arquivo();
    for (auto _ : state) {
        QStringList l = LeLinhasArquivo(arquivo().caminho);
        benchmark::DoNotOptimize(l.size());
    }
}
BENCHMARK(BM_LeLinhasArquivo)->Unit(benchmark::kMillisecond);

} // namespace
