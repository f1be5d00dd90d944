/*
 * Pairs the vertices of an area's polyline with the vertex points standing at them. Both entry
 * points first get the polyline, by pick or by handle. They then read the drawing's points once
 * into an index, which the result shares for later lookups.
 */
#include "cad/planilha_area_cad.h"

#include "cad/pontos_vertice.h"

tVerticesPolilinha VerticesComPontos(const tPontos& vertices, const IndicePontos& pontos)
{
    tVerticesPolilinha r;
    r.reserve(vertices.size());
    for (const tPto& v : vertices) {
        VerticePolilinha x;
        x.Este = double(v.Este);
        x.Norte = double(v.Norte);
        // A vertex with no point at its coordinates keeps a default Ponto.
        if (const tPto* p = pontos.pontoEm(x.Este, x.Norte))
            x.Ponto = *p;
        r.append(x);
    }
    return r;
}

PolilinhaArea SelecionaPolilinhaArea(
    const LigacaoCad& cad, ProgressoCad* progresso, const std::function<void()>& trazProgramaFrente)
{
    const tPolilinhaCad p = SelecionaPolilinha(cad, MensagemSelecioneArea, trazProgramaFrente);
    // Nothing is read from the drawing when no polyline with vertices was picked.
    if (p.Handle.isEmpty() || p.Vertices.isEmpty())
        return {};
    auto pontos = std::make_shared<const IndicePontos>(LePontosDesenho(cad, progresso));
    return {p.Handle, VerticesComPontos(p.Vertices, *pontos), pontos};
}

PolilinhaArea LePolilinhaArea(const LigacaoCad& cad, const QString& handle, ProgressoCad* progresso)
{
    if (!cad.Conecta())
        return {};
    // An unknown handle or a non-polyline entity yields an empty result.
    const auto entidade = ObjetoPorHandle(DocumentoAtivo(cad.params), handle);
    if (!entidade)
        return {};
    const auto vertices = LeVerticesPolilinha(*entidade);
    if (!vertices || vertices->isEmpty())
        return {};
    auto pontos = std::make_shared<const IndicePontos>(LePontosDesenho(cad, progresso));
    return {handle, VerticesComPontos(*vertices, *pontos), pontos};
}
