/*
 * Turns an area's vertex rows into points by reading each row's EsteCalculo and NorteCalculo, in
 * row order. The rectangle, centre and centroid functions then pass those points to the overloads
 * of the same names that take plain points.
 */
#include "areas/geometria_area.h"

tPontos LinhasParaPontos(const tLinhasPlanilha& linhas)
{
    tPontos pontos;
    pontos.reserve(linhas.size());
    for (const tLinhaPlanilha& l : linhas) {
        tPto p;
        p.Nome = l.Vertice;
        p.Este = LeCoordenada(l.EsteCalculo);
        p.Norte = LeCoordenada(l.NorteCalculo);
        pontos.append(p);
    }
    return pontos;
}

// Unlike LinhasParaPontos, this keeps no vertex name, and it is the single path by which the three
// functions below read the rows.
PontosPlanos PontosDasLinhas(const tLinhasPlanilha& linhas)
{
    PontosPlanos pontos;
    pontos.reserve(static_cast<std::size_t>(linhas.size()));
    for (const tLinhaPlanilha& l : linhas)
        pontos.push_back({LeCoordenada(l.EsteCalculo), LeCoordenada(l.NorteCalculo)});
    return pontos;
}

Retangulo RetanguloEnvolvente(const tLinhasPlanilha& linhas)
{
    return RetanguloEnvolvente(PontosDasLinhas(linhas));
}

PontoPlano CentroRetangulo(const tLinhasPlanilha& linhas)
{
    return CentroRetangulo(PontosDasLinhas(linhas));
}

PontoPlano CentroidePoligono(const tLinhasPlanilha& linhas)
{
    return CentroidePoligono(PontosDasLinhas(linhas));
}
