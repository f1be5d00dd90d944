/*
 * Menu tools that reorder or reverse one area's rows through IniciaNoVertice and InverteSentido,
 * keeping its Sentido text in step. They also recompute the table from a point index built from
 * the rows themselves, and carry a renamed vertex into the rows of every area. Every tool changes
 * the areas in place.
 */
#include "areas/ferramentas_planilha.h"

#include "areas/tabela_area.h"
#include "geodesy/indice_pontos.h"

#include <cmath>

namespace
{

// Trims before parsing, so " 12.5 " gives 12.5. Text that is not a number gives nullopt.
std::optional<double> Numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The vertex point a row stands on, as the table shows it.
IndicePontos PontosDasLinhas(const tLinhasPlanilha& linhas)
{
    IndicePontos indice;
    for (const tLinhaPlanilha& l : linhas) {
        const std::optional<double> e = Numero(l.EsteCalculo), n = Numero(l.NorteCalculo);
        // Rows with no vertex name, or with a coordinate that is not a number, are left out, and a
        // missing altitude becomes 0. Each point is keyed by its plane coordinates.
        if (!e || !n || l.Vertice.isEmpty())
            continue;
        tPto p;
        p.Nome = l.Vertice;
        p.Este = *e;
        p.Norte = *n;
        p.Cota = Numero(l.Altitude).value_or(0);
        p.SigmaNorte = l.RmsLatitude;
        p.SigmaEste = l.RmsLongitude;
        p.SigmaCota = l.RmsAltitude;
        p.Metodo = l.Metodo;
        p.NomeOriginal = l.NomeOriginal;
        indice.insere({*e, *n}, p);
    }
    return indice;
}

} // namespace

bool IniciaNaLinha(tArea& area, int k)
{
    if (k < 0 || k >= area.Linhas.size())
        return false;
    area.Linhas = IniciaNoVertice(area.Linhas, k);
    return true;
}

bool IniciaNoNorte(tArea& area)
{
    // VerticeMaisAoNorte's result goes through IniciaNaLinha's bounds check, so an index outside
    // the table returns false with the rows unchanged.
    return IniciaNaLinha(area, VerticeMaisAoNorte(area.Linhas));
}

bool MudaParaHorario(tArea& area)
{
    if (SentidoHorario(area.Linhas))
        return false;
    area.Linhas = InverteSentido(area.Linhas);
    area.Sentido = SentidoHorarioTexto;
    return true;
}

void InverteSentidoArea(tArea& area)
{
    area.Linhas = InverteSentido(area.Linhas);
    // Sentido is read back from the reversed rows rather than toggled.
    area.Sentido = SentidoHorario(area.Linhas) ? SentidoHorarioTexto : SentidoAntiHorarioTexto;
}

void RecalculaPlanilha(tArea& area, const ProjetoGeodesico& projeto, int casas)
{
    CalculaPlanilha(area, projeto, casas, PontosDasLinhas(area.Linhas));
}

QList<LinhaRenomeada> PropagaNomePonto(tAreas& areas, const tPto& antigo, const tPto& novo)
{
    QList<LinhaRenomeada> r;
    const double e0 = double(antigo.Este), n0 = double(antigo.Norte);
    for (int a = 0; a < areas.size(); ++a) {
        tLinhasPlanilha& linhas = areas[a].Linhas;
        for (int i = 0; i < linhas.size(); ++i) {
            tLinhaPlanilha& l = linhas[i];
            if (l.Vertice != antigo.Nome)
                continue;
            const std::optional<double> e = Numero(l.EsteCalculo), n = Numero(l.NorteCalculo);
            // A matching name is not enough: the row must also parse and lie within 1e-4 of the
            // old point. For example, a row at 500000.00005 E beside an old point at 500000 E, on
            // the same north, is 5e-5 away and is renamed.
            if (!e || !n || std::hypot(*e - e0, *n - n0) >= ToleranciaRenomeacao)
                continue;
            l.Vertice = novo.Nome;
            l.Metodo = novo.Metodo;
            r.append({a, i});
        }
    }
    return r;
}
