#include "common/cst_ostrim.h"
#include "prancheta/comandos/comando_ativo.h"
#include "prancheta/comandos/importa_pontos.h"

namespace
{

bool EhZeroOuUm(const ExpressaoLisp& e)
{
    return e.tipo == ExpressaoLisp::Tipo::Numero && (e.numero == 0 || e.numero == 1);
}

// (c:ostrimcst "arquivo" altitude 3d): the points of the survey-office export become vertices, with
// the orthometric altitude for 1 (the ellipsoidal for 0), in 3D for 1.
std::unique_ptr<ComandoAtivo> ImportaCstOstrim(ContextoComando& c)
{
    const std::vector<ExpressaoLisp>& a = c.argumentos;
    if (a.size() != 3 || a[0].tipo != ExpressaoLisp::Tipo::Texto || !EhZeroOuUm(a[1]) || !EhZeroOuUm(a[2])) {
        c.mostra(QStringLiteral("Uso: (c:ostrimcst \"arquivo\" 0|1 0|1)"));
        return nullptr;
    }
    Documento& d = c.desenho();
    const tPontos pontos = LeCstOstrim(CaminhoDeArgumento(a[0].texto), a[1].numero == 1);
    const int n = ImportaPontos(d, pontos, a[2].numero == 1);
    c.mostra(QStringLiteral("%1 ponto(s) importado(s).").arg(n));
    return nullptr;
}

} // namespace

void ComandosExportacao(RegistroComandos& r)
{
    r.adiciona({.forma = FormaComando::Funcao,
        .nomes = {"c:ostrimcst"},
        .quem = QuemExecuta::Cliente,
        .semDesenho = true,
        .trata = ImportaCstOstrim});
}
