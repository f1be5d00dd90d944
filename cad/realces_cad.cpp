/*
 * Draws highlights in the active drawing and takes them away again. Areas get a polyline plus a
 * solid hatch on AUX_AREA through HachuraArea, coloured by CorRealceArea. DIVISA boundaries are
 * recoloured in place, and a neighbour's run becomes a polyline marked by its own application.
 * Entities are found through SelecionaLinhasApl, whose named set each caller deletes afterwards.
 * Many CAD failures are dropped through IgnoraFalha, so a highlight may stop half done without an
 * error reaching the caller.
 */
#include "cad/realces_cad.h"

#include "cad/desenho_projeto.h"
#include "cad/entidades_desenho.h"
#include "common/formatacao.h"

namespace
{
// Drops only Erro; other exceptions still propagate.
template<typename F> void IgnoraFalha(F&& f)
{
    try {
        f();
    } catch (const Erro&) {
    }
}

constexpr int kCorPorLayer = 256;
constexpr int kEspessuraPorLayer = -1;
constexpr int kEspessuraRealce = 100;
constexpr int kViewportAtivo = 0;

void Acrescenta(GruposCad& g, int codigo, const QVariant& valor)
{
    g.codigos.append(codigo);
    g.valores.append(valor);
}
} // namespace

GruposCad FiltroLinhasApl(const QString& aplicacao)
{
    GruposCad g;
    // The -4 brackets make the three kinds alternatives; the 1001 group after them requires the
    // application's data.
    Acrescenta(g, -4, QStringLiteral("<or"));
    Acrescenta(g, 0, QStringLiteral("LWPOLYLINE"));
    Acrescenta(g, 0, QStringLiteral("POLYLINE"));
    Acrescenta(g, 0, QStringLiteral("LINE"));
    Acrescenta(g, -4, QStringLiteral("or>"));
    if (!aplicacao.isEmpty())
        Acrescenta(g, 1001, aplicacao);
    return g;
}

ConjuntoSelecaoCad SelecionaLinhasApl(const AplicacaoCad& app, const QString& aplicacao)
{
    const ConjuntoSelecaoCad conjunto = NovoConjuntoSelecao(app.ActiveDocument(), kSelTodosApl);
    // The set stays alive after this call; callers delete it by object or by the name
    // kSelTodosApl.
    conjunto.Select(5, {}, {}, FiltroLinhasApl(aplicacao));
    return conjunto;
}

ConjuntoSelecaoCad SelecionaLinhas(const AplicacaoCad& app)
{
    return SelecionaLinhasApl(app, {});
}

void CriaLayerSeFalta(const DocumentoCad& doc, const QString& nome, int cor, const QString& tipoLinha, int espessura)
{
    bool existe = false;
    // Item raises for a missing layer, which leaves existe false and the layer created.
    IgnoraFalha([&] { existe = doc.Layers().Item(nome).Name().compare(nome, Qt::CaseInsensitive) == 0; });
    if (!existe)
        CriaLayer(doc, nome, cor, tipoLinha, espessura);
}

HachuraCad HachuraArea(const tAcadParams& params, const tPontos& pontos)
{
    const DocumentoCad doc = DocumentoAtivo(params);
    // The polyline is made first, so it survives whatever happens to the hatch.
    HachuraCad r {InserePolilinha(doc, pontos), std::nullopt};
    try {
        const EntidadeCad h = doc.ModelSpace().AddHatch(1, QStringLiteral("SOLID"), true);
        r.hachura = h;
        if (params.EhBricscad)
            h.AppendOuterLoop(r.contorno);
        else
            h.AppendOuterLoop(QList<EntidadeCad> {r.contorno});
    } catch (const Erro&) {
        // A hatch without its loop is no highlight.
        if (r.hachura)
            IgnoraFalha([&] { r.hachura->Delete(); });
        // Reset even when Delete fails, so no caller gets a hatch without its loop.
        r.hachura.reset();
    }
    return r;
}

tPontos PontosArea(const tArea& area)
{
    tPontos r;
    for (const tLinhaPlanilha& l : area.Linhas) {
        tPto p;
        p.Nome = l.Vertice;
        // Unreadable coordinates become 0 rather than failing.
        p.Este = LeRealOuZero(l.EsteCalculo);
        p.Norte = LeRealOuZero(l.NorteCalculo);
        r.append(p);
    }
    if (!r.isEmpty())
        r.append(r.first());
    return r;
}

int CorRealceArea(int linha, const QString& vinculo)
{
    if (linha == 1)
        return 1;
    // Row 3 linked to PerimetroGeral gives 4 and linked elsewhere gives 6; row 1 gives 1 whatever
    // its link.
    return vinculo == PerimetroGeral ? 4 : 6;
}

void RealcaArea(const tAcadParams& params, const tAreas& areas, int linha)
{
    IgnoraFalha([&] {
        const DocumentoCad doc = DocumentoAtivo(params);
        // Rows are 1-based, hence linha − 1; a project with a single area draws nothing.
        if (areas.size() > 1 && linha >= 1 && linha <= areas.size()) {
            const tArea& area = areas[linha - 1];
            const int cor = CorRealceArea(linha, area.Vinculo);
            CriaLayerSeFalta(doc, kLayerAuxArea, 1, QStringLiteral("CONTINUOUS"), 100);
            const HachuraCad h = HachuraArea(params, PontosArea(area));
            h.contorno.SetLayer(kLayerAuxArea);
            if (h.hachura) {
                h.hachura->SetLayer(kLayerAuxArea);
                h.hachura->SetColor(cor);
            }
        }
        // The set is deleted whether or not anything was drawn, and a failure of that delete is
        // dropped.
        IgnoraFalha([&] { doc.SelectionSets().Item(kSelTodosApl).Delete(); });
    });
    // Outside the first IgnoraFalha, so lineweights are shown even when drawing failed.
    IgnoraFalha([&] { DocumentoAtivo(params).SetLineweightDisplay(true); });
}

void RetiraRealceAreas(const tAcadParams& params)
{
    if (!params.Aplicacao)
        return;
    GruposCad g;
    Acrescenta(g, -4, QStringLiteral("<or"));
    Acrescenta(g, 0, QStringLiteral("HATCH"));
    Acrescenta(g, 0, QStringLiteral("LWPOLYLINE"));
    Acrescenta(g, -4, QStringLiteral("or>"));
    Acrescenta(g, 8, kLayerAuxArea);
    const ConjuntoSelecaoCad conjunto = NovoConjuntoSelecao(params.Aplicacao->ActiveDocument(), kSelTodos);
    const ConjuntoTemporarioCad temporario(conjunto);
    conjunto.Select(5, {}, {}, g);
    conjunto.Erase();
}

void EnviaHachuraAtras(const tAcadParams& params)
{
    DocumentoAtivo(params).SendCommand(kComandoHachuraAtras);
}

void RealcaTodasAreas(const tAcadParams& params, const tAreas& areas, int ultimaLinha)
{
    // Descending order, with each hatch sent back right after it is drawn, leaves row 1 behind
    // every other area.
    for (int linha = ultimaLinha; linha >= 1; --linha) {
        RealcaArea(params, areas, linha);
        EnviaHachuraAtras(params);
    }
}

void RealcaDivisas(const tAcadParams& params)
{
    const DocumentoCad doc = DocumentoAtivo(params);
    const ConjuntoSelecaoCad conjunto = SelecionaLinhasApl(*params.Aplicacao, kAplDivisa);
    const int n = conjunto.Count();
    for (int i = 0; i < n; ++i) {
        const EntidadeCad e = conjunto.Item(i);
        e.SetColor(6);
        e.SetLineweight(kEspessuraRealce);
        e.Update();
    }
    // The set is highlighted once after the loop; deleting it afterwards leaves the entities in
    // the drawing.
    conjunto.Highlight(true);
    IgnoraFalha([&] { conjunto.Delete(); });
    doc.SetLineweightDisplay(true);
}

void RetiraRealceDivisas(const tAcadParams& params)
{
    const DocumentoCad doc = DocumentoAtivo(params);
    const ConjuntoSelecaoCad conjunto = SelecionaLinhasApl(*params.Aplicacao, kAplDivisa);
    const int n = conjunto.Count();
    for (int i = 0; i < n; ++i) {
        const EntidadeCad e = conjunto.Item(i);
        e.SetColor(kCorPorLayer);
        e.SetLineweight(kEspessuraPorLayer);
    }
    IgnoraFalha([&] { conjunto.Delete(); });
    // A regen of the active viewport shows the by-layer properties again.
    doc.Regen(kViewportAtivo);
}

bool RealcaConfrontante(const tAcadParams& params, const tPontos& pontos)
{
    if (pontos.size() < 2)
        return false;
    const DocumentoCad doc = DocumentoAtivo(params);
    doc.RegisteredApplications().Add(kAplConfrontanteRealce);
    const EntidadeCad p = InserePolilinha(doc, pontos);
    // Group 1001 names the application and group 1000 repeats it, so SelecionaLinhasApl can find
    // the polyline later.
    p.SetXData(GruposCad {{1001, 1000}, {kAplConfrontanteRealce, kAplConfrontanteRealce}});
    DefineLayer(params, kLayerAux, 1);
    p.SetLayer(kLayerAux);
    p.SetColor(2);
    p.SetLineweight(kEspessuraRealce);
    p.Highlight(true);
    doc.SetLineweightDisplay(true);
    p.Update();
    return true;
}

void RetiraRealceConfrontantes(const tAcadParams& params)
{
    const DocumentoCad doc = DocumentoAtivo(params);
    const ConjuntoSelecaoCad conjunto = SelecionaLinhasApl(*params.Aplicacao, kAplConfrontanteRealce);
    // Erase takes every line the filter found, LINE and POLYLINE included, not only lightweight
    // polylines.
    conjunto.Erase();
    doc.Regen(kViewportAtivo);
    IgnoraFalha([&] { conjunto.Delete(); });
}
