// The user-text import of a large file as one whole process, for its peak memory beside the file's
// size: `medida_texto_usuario gera <arquivo> <linhas>` writes a file of that many points (the
// benchmark's layout, ';' between fields); `medida_texto_usuario le <arquivo>` reads it with the
// benchmark's mapping and prints the points, the time, the file's size and the peak resident size;
// `importa <arquivo>` takes it through the wizard's model to the point file, as the import does.
#include "bench/import/config_texto_bench.h"
#include "common/fuso_pontos.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/resource.h>

namespace
{

int uso()
{
    std::fputs("uso: medida_texto_usuario gera <arquivo> <linhas> | le <arquivo> | importa <arquivo>\n", stderr);
    return 2;
}

bool Gera(const QString& arquivo, long linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray t = "Nome;Norte;Este;Altitude;Rms;Metodo;Descricao\r\n";
    for (long i = 0; i < linhas; ++i) {
        t += "M-" + QByteArray::number(qlonglong(i)).rightJustified(7, '0') + ';'
            + QByteArray::number(7400000 + (i % 100000) * 0.5, 'f', 3) + ';'
            + QByteArray::number(600000 + (i % 100000) * 0.25, 'f', 3) + ";812.345;0.004;LG1;Marco\r\n";
        if (t.size() > (1 << 20)) {
            f.write(t);
            t.clear();
        }
    }
    return f.write(t) == t.size();
}

// The wizard's path without its window: the file read into the grid's model, the confirmed list
// written to the point file beside it.
int Importa(const QString& arquivo)
{
    QElapsedTimer t;
    t.start();
    ModeloPontosImportados modelo;
    {
        TabelaPontos lidos;
        const LeituraPontos l
            = LeTxtUsuario(arquivo, ConfigTextoBench(), QStringLiteral("-45"), QStringLiteral("SIRGAS2000"), lidos);
        if (!l.erros.isEmpty())
            return 1;
        modelo.carrega(std::move(lidos));
    }
    (void)modelo.avisoOutroFuso(QStringLiteral("45° W"));
    const int n = modelo.rowCount();
    const TabelaPontos pontos = modelo.entregaPontos(QString::fromUtf8(TiposArquivo::TxtUsuario), arquivo);
    (void)AvisoOutroFuso(pontos.contagem(TabelaPontos::MeridianoCentral), QStringLiteral("45° W"));
    GravaXyzDaTabela(pontos, ArquivoXyz(arquivo));
    const qint64 ms = t.elapsed();
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%d pontos, %lld ms, arquivo %.1f MB, pico %.1f MB\n", n, static_cast<long long>(ms),
        double(QFileInfo(arquivo).size()) / 1e6, double(u.ru_maxrss) * 1024 / 1e6);
    return 0;
}

int Le(const QString& arquivo)
{
    const ConfigTxtUsuario c = ConfigTextoBench();
    QElapsedTimer t;
    t.start();
    const LeituraPontos l = LeTxtUsuario(arquivo, c, QStringLiteral("-45"), QStringLiteral("SIRGAS2000"));
    const qint64 ms = t.elapsed();
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%lld pontos, %lld erros, %lld ms, arquivo %.1f MB, pico %.1f MB\n",
        static_cast<long long>(l.pontos.size()), static_cast<long long>(l.erros.size()), static_cast<long long>(ms),
        double(QFileInfo(arquivo).size()) / 1e6, double(u.ru_maxrss) * 1024 / 1e6);
    return l.erros.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a[1] == QLatin1String("gera"))
        return Gera(a[2], a[3].toLong()) ? 0 : 1;
    if (a.size() == 3 && a[1] == QLatin1String("le"))
        return Le(a[2]);
    if (a.size() == 3 && a[1] == QLatin1String("importa"))
        return Importa(a[2]);
    return uso();
}
