// One repeat block of 16 markers filled for 1,000 and 5,000 items: the time should grow about
// linearly.
#include "documents/engine/motor_preenchimento.h"
#include "platform/richtext/controle_texto.h"

#include <benchmark/benchmark.h>

namespace
{

// Markers inside the repeated block, each replaced once per item.
constexpr int kMarcadores = 16;

// Builds a heading, then a block between {+} and {-} holding "Vértice" and {$campo1} to
// {$campo16}, then a closing line.
QString Modelo()
{
    QString bloco = QStringLiteral("{+}Vértice");
    for (int m = 1; m <= kMarcadores; ++m)
        bloco += QStringLiteral(" {$campo%1};").arg(m);
    return QStringLiteral("MEMORIAL DESCRITIVO\n") + bloco + QStringLiteral("\n{-}Fim do memorial.");
}

void PreencheBloco(benchmark::State& estado)
{
    const int itens = int(estado.range(0));
    for (auto _ : estado) {
        // Building the template and the engine is paused, so only the filling is timed.
        estado.PauseTiming();
        ControleTexto tx, tx2;
        tx.setText(Modelo());
        MotorPreenchimento motor(tx, tx2);
        estado.ResumeTiming();
        // For each item index i, every marker m is replaced with "V<i>-<m>": i = 7, m = 3 gives
        // "V7-3".
        motor.RepeteBloco(QStringLiteral("{+}"), QStringLiteral("{-}"), itens, [&](int i) {
            for (int m = 1; m <= kMarcadores; ++m)
                motor.SubstituiVariavel(
                    QStringLiteral("{$campo%1}").arg(m), QStringLiteral("V%1-%2").arg(i).arg(m), tx2);
        });
        benchmark::DoNotOptimize(tx.length());
    }
    // Items processed counts filled blocks, not marker replacements.
    estado.SetItemsProcessed(estado.iterations() * itens);
}

BENCHMARK(PreencheBloco)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same from a DOCX template to the saved DOCX.
void PreencheBlocoDocx(benchmark::State& estado)
{
    const int itens = int(estado.range(0));
    ControleTexto modelo;
    modelo.setText(Modelo());
    const QByteArray docx = modelo.saveBytes(FormatoDocumento::Docx);
    for (auto _ : estado) {
        ControleTexto tx, tx2;
        tx.loadBytes(docx, FormatoDocumento::Docx, false, QStringLiteral("modelo.docx"));
        MotorPreenchimento motor(tx, tx2);
        // The same fill as the plain-text benchmark, so the two differ only by DOCX loading and
        // saving.
        motor.RepeteBloco(QStringLiteral("{+}"), QStringLiteral("{-}"), itens, [&](int i) {
            for (int m = 1; m <= kMarcadores; ++m)
                motor.SubstituiVariavel(
                    QStringLiteral("{$campo%1}").arg(m), QStringLiteral("V%1-%2").arg(i).arg(m), tx2);
        });
        benchmark::DoNotOptimize(tx.saveBytes(FormatoDocumento::Docx).size());
    }
    estado.SetItemsProcessed(estado.iterations() * itens);
}

BENCHMARK(PreencheBlocoDocx)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
