// The descriptive memorial of a perimeter of 200, 2,000 and 20,000 vertices, from the shipped
// template to the saved DOCX: each side's block is filled once, so the time should grow about
// linearly.
#include "documents/geradores/memorial.h"

#include "tests/geradores/projeto_teste.h"

#include "platform/richtext/controle_texto.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

void GeraMemorialGrande(benchmark::State& estado)
{
    const int vertices = int(estado.range(0));
    const ModeloProjeto projeto = ProjetoGrande(vertices);
    QTemporaryDir pasta;
    const OpcoesDocumentos opcoes = OpcoesTeste(pasta.path());
    for (auto _ : estado) {
        const GeradorDocumento g = GeraMemorial(projeto, 0, opcoes);
        if (!g.podeGerar()) {
            estado.SkipWithError(g.impedimentos.front().texto.toStdString().c_str());
            break;
        }
        ControleTexto tx, tx2;
        ExecutaGerador(g, tx, tx2);
        benchmark::DoNotOptimize(tx.length());
    }
    estado.SetItemsProcessed(estado.iterations() * vertices);
}

BENCHMARK(GeraMemorialGrande)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
