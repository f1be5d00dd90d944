/*
 * Runs (c:impptogps ...), which reads a point file and adds its points to the active drawing
 * through ImportaPontos. It reports how many points were added.
 */
#include "common/arquivo_pontos.h"
#include "prancheta/comandos/comando_ativo.h"
#include "prancheta/comandos/importa_pontos.h"

namespace
{

// (c:impptogps "arquivo" "0|1"): the points of a point file become vertices, in 3D with "1".
std::unique_ptr<ComandoAtivo> ImportaPontosGps(ContextoComando& c)
{
    const std::vector<ExpressaoLisp>& a = c.argumentos;
    // Both arguments must be strings. Anything else shows the usage line and changes nothing.
    if (a.size() != 2 || a[0].tipo != ExpressaoLisp::Tipo::Texto || a[1].tipo != ExpressaoLisp::Tipo::Texto) {
        c.mostra(QStringLiteral("Uso: (c:impptogps \"arquivo\" \"0|1\")"));
        return nullptr;
    }
    Documento& d = c.desenho();
    const QString caminho = CaminhoDeArgumento(a[0].texto);
    // 3D only when the second argument, trimmed, is exactly "1". "0" or any other text gives z =
    // 0.
    ImportaArquivoPontos(c.interpretador, d, caminho, a[1].texto.trimmed() == QLatin1String("1"));
    return nullptr;
}

} // namespace

void ImportaArquivoPontos(Interpretador& i, Documento& d, const QString& caminho, bool tresD)
{
    const int n = ImportaPontos(d, LeArquivoPontos(caminho), tresD);
    i.mostra(QStringLiteral("%1 ponto(s) importado(s).").arg(n));
}

void ComandosImportacao(RegistroComandos& r)
{
    r.adiciona({.forma = FormaComando::Funcao,
        .nomes = {"c:impptogps"},
        .quem = QuemExecuta::Cliente,
        .semDesenho = true,
        .trata = ImportaPontosGps});
}
