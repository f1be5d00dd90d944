// Reading every vertex point of a drawing from the real CAD program over its socket: the one-call
// reading of LePontosDesenho against the reading entity by entity that it replaces.
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "platform/automation/transporte_socket.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/engine/documento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <csignal>
#include <sys/prctl.h>

namespace
{

// The program, started once with its socket in a private folder.
struct Prancheta {
    // Starts the program with its socket path as argument and the offscreen Qt platform, then
    // polls its standard output every 100 ms until the text "pronta" appears or 10,000 ms pass. On
    // timeout it returns without error, and a dead program only shows later, when Desenho fails to
    // connect.
    Prancheta()
    {
        caminho = dir.filePath(QStringLiteral("cad.sock"));
        processo.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
        processo.setArguments({QStringLiteral("--soquete"), caminho});
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        processo.setProcessEnvironment(amb);
        // The modifier runs in the child before the program starts; PR_SET_PDEATHSIG makes the
        // kernel send SIGKILL to the child when the benchmark process dies, so a crashed run does
        // not leave the program running.
        processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        processo.start();
        QElapsedTimer t;
        t.start();
        // readAllStandardOutput consumes what it returns, so each check sees only the output read
        // since the previous one.
        while (t.elapsed() < 10000 && !processo.readAllStandardOutput().contains("pronta"))
            processo.waitForReadyRead(100);
    }
    // Kills the program and waits at most 5 s for it to end, before the temporary folder holding
    // its socket is removed.
    ~Prancheta()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
    // Holds the socket and every DXF file that Desenho writes. Declared first, so it exists before
    // caminho is built from it and is removed after the process member is destroyed.
    QTemporaryDir dir;
    QString caminho;
    QProcess processo;
};

// Function-local static: the program starts on the first benchmark that needs it, is shared by all
// later ones and stops when the process exits.
Prancheta& Programa()
{
    static Prancheta p;
    return p;
}

// Every identifier reaches the program's socket.
struct ConectorBench : ConectorCad {
    // Ignores the identifier. Connects on the first call and then returns the same transport, so
    // every call in a run shares one socket connection.
    std::shared_ptr<Transporte> ObtemAplicacao(const QString&) override
    {
        if (!transporte)
            transporte = TransporteSocket::ConectaCaminho(Programa().caminho);
        return transporte;
    }
    std::shared_ptr<Transporte> transporte;
};

// Accepts every connection notice and does nothing, so connecting needs no user interface.
struct AvisosBench : AvisosConexaoCad {
    void CadNaoEncontrado() override { }
    void CadOcupado() override { }
    void CadConectado(const tAcadParams&) override { }
};

// A drawing of `n` vertex points, each with its 14-group extended data, opened in the program.
struct Desenho {
    // Builds the points in a Documento, writes them as a DXF file into the program's folder,
    // connects and opens that file. It throws Erro if the connection fails.
    explicit Desenho(int n)
    {
        Documento doc;
        for (int i = 0; i < n; ++i) {
            tPto p;
            // Five digits, zero-padded, base 10: i = 42 gives "ABC-M-00042".
            p.Nome = QStringLiteral("ABC-M-%1").arg(i, 5, 10, QLatin1Char('0'));
            p.Cota = 812.3;
            p.Descricao = QStringLiteral("Marco de concreto");
            p.Gnss.edita().ArquivoBruto = QStringLiteral("rel.cst");
            p.SigmaEste = QStringLiteral("0.012");
            p.SigmaNorte = QStringLiteral("0.015");
            p.SigmaCota = QStringLiteral("0.030");
            p.Metodo = QStringLiteral("LT1");
            p.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
            p.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
            // The first group value is the application name, which is registered in the document;
            // groups from index 1 on become the record under that name.
            const GruposCad g = XDataVertice(p);
            doc.registraAplicacao(g.valores[0].toString());
            QList<GrupoXData> valores;
            for (int k = 1; k < g.codigos.size(); ++k)
                valores.append(GrupoXData {g.codigos[k], g.valores[k]});
            Entidade e;
            e.tipo = TipoEntidade::Ponto;
            // East grows 0.37 per point, so no two points share a position; north repeats every
            // 977 points. For example, i = 1000 gives E 500370 and N 7500000 + 23 × 1.13 =
            // 7500025.99.
            e.p0 = {500000 + i * 0.37, 7500000 + (i % 977) * 1.13, 0};
            e.xdata.define(RegistroXData {g.valores[0].toString(), valores});
            doc.adiciona(e);
        }
        const QString arquivo = Programa().dir.filePath(QStringLiteral("pontos%1.dxf").arg(n));
        GravaDxf(doc, arquivo);
        if (!ConectaCad(params, conector, avisos))
            throw Erro(QStringLiteral("Prancheta não respondeu."));
        // Activating makes this drawing the ActiveDocument that the per-entity and single-call
        // benchmarks query.
        params.Aplicacao->Documents().Open(arquivo).Activate();
    }
    // Bundles the connection state that the reading functions take.
    LigacaoCad ligacao() { return {params, conector, avisos}; }
    ConectorBench conector;
    AvisosBench avisos;
    tAcadParams params;
};

void BM_LePontosDesenho(benchmark::State& state)
{
    const int n = int(state.range(0));
    Desenho d(n);
    for (auto _ : state) {
        const tPontos pontos = LePontosDesenho(d.ligacao());
        // A wrong count or an empty last name marks the run as failed, though timing continues.
        if (pontos.size() != n || pontos.last().Nome.isEmpty())
            state.SkipWithError("leitura incompleta");
    }
    // Counter with kIsIterationInvariantRate: n × iterations ÷ elapsed time, giving points per
    // second.
    state.counters["pontos/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}
// Real time is measured because most of the work runs in the other process, outside this process's
// CPU time.
BENCHMARK(BM_LePontosDesenho)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What the reading cost before: for every point its item and coordinates, then the point found
// at that position by a selection and its extended data, each one call.
void BM_LePontosDesenhoPorEntidade(benchmark::State& state)
{
    const int n = int(state.range(0));
    Desenho d(n);
    const DocumentoCad doc = d.params.Aplicacao->ActiveDocument();
    for (auto _ : state) {
        // Gathers every entity of DXF type POINT (group 0) into one temporary selection set.
        const ConjuntoTemporarioCad todos(NovoConjuntoSelecao(doc, kSelTodosPontos));
        todos->Select(5, {}, {}, GruposCad {{0}, {QStringLiteral("POINT")}});
        // A second set, cleared for each point and refilled with the point at that position.
        const ConjuntoSelecaoCad trabalho = NovoConjuntoSelecao(doc, d.params.NomeSelecao);
        const int total = todos->Count();
        int lidos = 0;
        for (int i = 0; i < total; ++i) {
            const QVector<double> xyz = todos->Item(i).Coordinates();
            trabalho.Clear();
            // Selects POINT entities whose group 10 position equals the item's x and y with z = 0,
            // the z every point was written with.
            trabalho.Select(
                5, {}, {}, GruposCad {{0, 10}, {QStringLiteral("POINT"), QVariantList {xyz[0], xyz[1], 0.0}}});
            // Counts each selected point that carries extended data; points found twice would
            // count twice, so lidos must equal n exactly.
            for (int k = 0; k < trabalho.Count(); ++k)
                lidos += trabalho.Item(k).GetXData(QString()).codigos.isEmpty() ? 0 : 1;
        }
        if (lidos != n)
            state.SkipWithError("leitura incompleta");
    }
    // kInvert turns the rate into seconds per 1000 points: n = 2000 and one iteration of 40 s give
    // 2 ÷ 40 = 0.05, inverted to 20 s.
    state.counters["s/1000 pontos"] = benchmark::Counter(
        double(n) / 1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// A single iteration at 2000 points only, because each point costs several socket calls.
BENCHMARK(BM_LePontosDesenhoPorEntidade)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One automation call over the socket.
void BM_ChamadaPeloSoquete(benchmark::State& state)
{
    // A one-point drawing serves only to connect and open a document; each iteration is one Count
    // round trip.
    Desenho d(1);
    const ColecaoCad<ConjuntoSelecaoCad> conjuntos = d.params.Aplicacao->ActiveDocument().SelectionSets();
    for (auto _ : state)
        benchmark::DoNotOptimize(conjuntos.Count());
}
BENCHMARK(BM_ChamadaPeloSoquete)->Unit(benchmark::kMicrosecond)->Iterations(20000)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The Qt application object is created before any benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
