// One measured task per process, so that a run is a whole cold process like the reference it is
// compared with: `medida_arquivos <tarefa> <arquivo> [saída]`.
//   gera-dxf | gera-projeto | gera-tabela   writes the benchmark input
//   dxf        loads the drawing and saves it to <saída>
//   dxf-quente loads and saves it 4 times in the one process and prints the fastest of the last 3
//   dxf-carrega loads the drawing only (the whole model)
//   projeto    loads the project (LeProjeto)
//   tabela     loads the table (CarregaTabela)
//   bytes      reads the bytes only
//   linhas     reads, decodes from Windows-1252 and splits into lines
//   celulas    reads, decodes each line and splits it into its cells, keeping them (no grid)
#include "bench/medida/geradores.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "common/tabela_arquivo.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "projeto/arquivo_projeto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

int uso()
{
    std::fputs("uso: medida_arquivos "
               "gera-dxf|gera-projeto|gera-tabela|dxf|dxf-quente|dxf-carrega|projeto|tabela|bytes|linhas|celulas "
               "<arquivo> [saída]\n",
        stderr);
    return 2;
}

int executa(const QString& tarefa, const QString& arquivo, const QString& saida)
{
    if (tarefa == QLatin1String("gera-dxf")) {
        GravaDxf(DesenhoPontos(), arquivo);
    } else if (tarefa == QLatin1String("gera-projeto")) {
        GravaProjeto(ProjetoGrande(), arquivo);
    } else if (tarefa == QLatin1String("gera-tabela")) {
        GradeTexto g = TabelaGrande();
        SalvaTabela(g, arquivo);
    } else if (tarefa == QLatin1String("dxf")) {
        if (saida.isEmpty())
            return uso();
        const auto d = LeDxf(arquivo);
        GravaDxf(*d, saida);
        std::printf("%lld entidades\n", static_cast<long long>(d->quantidade()));
    } else if (tarefa == QLatin1String("dxf-carrega")) {
        std::printf("%lld entidades\n", static_cast<long long>(LeDxf(arquivo)->quantidade()));
    } else if (tarefa == QLatin1String("dxf-quente")) {
        if (saida.isEmpty())
            return uso();
        double melhor = 1e300;
        for (int i = 0; i < 4; ++i) {
            QElapsedTimer t;
            t.start();
            const auto d = LeDxf(arquivo);
            GravaDxf(*d, saida);
            if (i > 0)
                melhor = std::min(melhor, double(t.nsecsElapsed()) / 1e9);
        }
        std::printf("%.4f s\n", melhor);
    } else if (tarefa == QLatin1String("projeto")) {
        const ModeloProjeto m = LeProjeto(arquivo);
        std::printf("%lld áreas\n", static_cast<long long>(m.Areas.size()));
    } else if (tarefa == QLatin1String("tabela")) {
        GradeTexto g(kColunasTabela);
        CarregaTabela(g, arquivo);
        std::printf("%d linhas\n", g.linhas());
    } else if (tarefa == QLatin1String("bytes")) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        std::printf("%lld bytes\n", static_cast<long long>(f.readAll().size()));
    } else if (tarefa == QLatin1String("celulas")) {
        const LinhasBytes linhas(LeBytesArquivo(arquivo));
        std::vector<QStringList> celulas;
        celulas.reserve(std::size_t(linhas.size()));
        for (qsizetype i = 0; i < linhas.size(); ++i)
            celulas.push_back(linhas[i].split(SEP));
        std::printf("%lld linhas\n", static_cast<long long>(celulas.size()));
    } else if (tarefa == QLatin1String("linhas")) {
        std::printf("%lld linhas\n", static_cast<long long>(LeLinhasArquivo(arquivo).size()));
    } else {
        return uso();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return uso();
    try {
        return executa(a[1], a[2], a.value(3));
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
}
