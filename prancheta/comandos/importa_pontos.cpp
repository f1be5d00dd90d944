/*
 * Adds imported points to a drawing and turns argument paths into native ones. ImportaPontos adds
 * each point as a POINT with extended data inside one undo mark, and closes the mark even when a
 * point fails. CaminhoDeArgumento refuses control characters and resolves Windows-form paths.
 */
#include "prancheta/comandos/importa_pontos.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "common/texto.h"

#include <cmath>

namespace
{
double Arredonda4(long double v)
{
    // Rounds to four decimals in long double. For example, 512345.678912 becomes 512345.6789.
    return double(std::round(v * 10000.0L) / 10000.0L);
}
} // namespace

QString CaminhoDeArgumento(const QString& caminho)
{
    if (TemControle(caminho))
        throw Erro(QStringLiteral("Caminho com caracteres de controle recusado."));
    // a Windows path (drive letter or UNC) maps to the native one; a native path is taken as it is
    const bool windows
        = (caminho.size() > 1 && caminho[1] == QLatin1Char(':')) || caminho.startsWith(QLatin1String("\\\\"));
    return windows ? ResolveCaminho(caminho) : caminho;
}

int ImportaPontos(Documento& d, const tPontos& pontos, bool tresD)
{
    Layer& layer = d.adicionaLayer(QStringLiteral("Ponto"));
    d.iniciaMarca();
    int n = 0;
    try {
        // Este and Norte are rounded to four decimals. Cota is used as given, and only in 3D.
        for (const tPto& p : pontos) {
            const GruposCad x = XDataVertice(p);
            // The first value of the extended data is registered as an application name before the
            // data is attached.
            d.registraAplicacao(x.valores.first().toString());
            Entidade e;
            e.tipo = TipoEntidade::Ponto;
            e.layer = layer.nome;
            e.cor = 256;
            e.p0 = {Arredonda4(p.Este), Arredonda4(p.Norte), tresD ? double(p.Cota) : 0.0};
            const Handle h = d.adiciona(e);
            d.defineXData(h, ListaGrupos {x.codigos, x.valores});
            ++n;
        }
    } catch (...) {
        d.terminaMarca();
        throw;
    }
    d.terminaMarca();
    return n;
}
