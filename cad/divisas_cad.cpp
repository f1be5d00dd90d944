/*
 * Links the register of boundary lines to their CAD entities, which carry extended data of the
 * application kAplicacaoDivisa. Reading makes two selections: one of the closed marked polylines,
 * to know which vertex lists to close, and one of every marked line and polyline. A single entity
 * is read or written by its handle in the active document. Writing marks the polyline, moves it to
 * the layer derived from the data and sets colour and lineweight to by-layer, which RealcaDivisa
 * overrides for a highlight. The label is an MText inserted at the polyline's first vertex under
 * an undo mark, then given to the CAD's move and rotate commands so the user places it.
 */
#include "cad/divisas_cad.h"

#include "cad/entidades_desenho.h"
#include "common/erros.h"
#include "common/formatacao.h"

#include <QSet>
#include <cmath>

namespace
{

// 256 is the CAD colour index meaning by layer, and -1 the by-layer lineweight.
constexpr int kCorPorLayer = 256;
constexpr int kEspessuraPorLayer = -1;
// The highlight uses colour index 6 and a lineweight of 100, in hundredths of a millimetre.
constexpr int kCorRealce = 6;
constexpr int kEspessuraRealce = 100;
constexpr double kAzimuteHorizontal = 90;
constexpr int kRegeneraViewportAtivo = 0;

// Group 0 filters by entity type and 1001 requires extended data of the application. For closed
// ones only, -4 "&" with group 70 = 1 keeps entities whose flag 70 has bit 1 set; lines have no
// such flag and are left out of that list.
GruposCad FiltroDivisas(bool soFechadas)
{
    GruposCad g;
    g.codigos << 0;
    g.valores << (soFechadas ? QStringLiteral("LWPOLYLINE,POLYLINE") : QStringLiteral("LINE,LWPOLYLINE,POLYLINE"));
    g.codigos << 1001;
    g.valores << kAplicacaoDivisa;
    if (soFechadas) {
        g.codigos << -4 << 70;
        g.valores << QStringLiteral("&") << 1;
    }
    return g;
}

tPontos PontosDosDados(const DadosEntidadeCad& d, bool fechada)
{
    // A line gives its two ends as x, y, z; a polyline its vertices as x, y.
    const int passo = d.ObjectName == u"AcDbLine" ? 3 : 2;
    tPontos r;
    // k + 1 < size leaves out a lone trailing value; a pair that is not finite is skipped, not
    // replaced.
    for (qsizetype k = 0; k + 1 < d.Coordinates.size(); k += passo) {
        if (!std::isfinite(d.Coordinates[k]) || !std::isfinite(d.Coordinates[k + 1]))
            continue;
        tPto p;
        p.Este = d.Coordinates[k];
        p.Norte = d.Coordinates[k + 1];
        r << p;
    }
    // Closing repeats the first point at the end, and only with three points or more, so a closed
    // triangle yields four points.
    if (fechada && r.size() > 2)
        r << r.first();
    return r;
}

// Hides the panel however the command ends.
} // namespace

QString TextoPontoComando(double x, double y)
{
    // Builds the point as x,y,0, the comma form the command line takes for a point.
    return TextoGeral(x) + u',' + TextoGeral(y) + QStringLiteral(",0");
}

tDivisas LeDivisasCad(const LigacaoCad& cad)
{
    tDivisas r;
    // No CAD gives an empty list, not an error.
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return r;
    const DocumentoCad doc = DocumentoAtivo(cad.params);
    const ConjuntoTemporarioCad conjunto(NovoConjuntoSelecao(doc, cad.params.NomeSelecao));
    // The first pass only gathers the handles of closed marked polylines. The set is then cleared
    // for the second pass, which reads every marked entity with its data.
    conjunto->Select(5, {}, {}, FiltroDivisas(true));
    QSet<QString> fechadas;
    for (const DadosEntidadeCad& d : conjunto->GetItemsData(QString()))
        fechadas.insert(d.Handle);
    conjunto->Clear();
    conjunto->Select(5, {}, {}, FiltroDivisas(false));
    // Every marked entity becomes one register row, filled from its extended data; only the handle
    // set decides whether its vertex list is closed.
    for (const DadosEntidadeCad& d : conjunto->GetItemsData(kAplicacaoDivisa)) {
        tDivisa divisa;
        divisa.Handle = d.Handle;
        divisa.Vertices = PontosDosDados(d, fechadas.contains(d.Handle));
        LeXDataDivisa(d.XData, divisa);
        r << divisa;
    }
    return r;
}

std::optional<tDivisa> LeDivisaCad(const LigacaoCad& cad, const QString& handle)
{
    // No handle, no CAD, no entity, or extended data that LeXDataDivisa refuses: nothing is
    // returned.
    if (handle.isEmpty() || !cad.Conecta() || !cad.params.Aplicacao)
        return std::nullopt;
    const std::optional<EntidadeCad> e = ObjetoPorHandle(DocumentoAtivo(cad.params), handle);
    if (!e)
        return std::nullopt;
    tDivisa d;
    d.Handle = handle;
    if (!LeXDataDivisa(e->GetXData(kAplicacaoDivisa), d))
        return std::nullopt;
    // An entity whose vertices cannot be read keeps an empty vertex list instead of failing.
    d.Vertices = LeVerticesPolilinha(*e).value_or(tPontos {});
    return d;
}

void GravaDivisaCad(const LigacaoCad& cad, const QString& handle, const DadosDivisa& dados)
{
    if (handle.trimmed().isEmpty())
        throw Erro(QStringLiteral("Nenhuma polilinha foi escolhida para a divisa."));
    // The extended data are built before any CAD call.
    const GruposCad xdata = XDataDivisa(dados);
    if (!cad.Conecta() || !cad.params.Aplicacao)
        throw Erro(QStringLiteral("O CAD não está disponível. A divisa não foi gravada."));
    const DocumentoCad doc = DocumentoAtivo(cad.params);
    const std::optional<EntidadeCad> e = ObjetoPorHandle(doc, handle);
    if (!e)
        throw Erro(QStringLiteral("A polilinha %1 não existe no desenho. A divisa não foi gravada.").arg(handle));
    // A polyline with fewer than two vertices, or none readable, is refused before anything is
    // changed.
    if (LeVerticesPolilinha(*e).value_or(tPontos {}).size() < 2)
        throw Erro(QStringLiteral("A polilinha %1 tem menos de dois vértices. A divisa não foi gravada.").arg(handle));
    const QString camada = CamadaDivisa(dados);
    // The application is registered and the layer added before SetXData and SetLayer use them;
    // both Add calls run every time.
    doc.RegisteredApplications().Add(kAplicacaoDivisa);
    doc.Layers().Add(camada);
    e->SetXData(xdata);
    e->SetLayer(camada);
    // Colour and lineweight go back to by-layer, replacing what RealcaDivisa set.
    e->SetColor(kCorPorLayer);
    e->SetLineweight(kEspessuraPorLayer);
    e->Update();
}

void ApagaDivisaCad(const LigacaoCad& cad, const QString& handle, bool apagaPolilinha)
{
    if (handle.isEmpty() || !cad.Conecta() || !cad.params.Aplicacao)
        return;
    try {
        const DocumentoCad doc = DocumentoAtivo(cad.params);
        const std::optional<EntidadeCad> e = ObjetoPorHandle(doc, handle);
        if (!e)
            return;
        if (apagaPolilinha) {
            e->Delete();
            doc.Regen(kRegeneraViewportAtivo);
        } else {
            // Keeps the polyline but writes extended data with only the application group,
            // dropping the boundary's data.
            e->SetXData(GruposCad {{1001}, {kAplicacaoDivisa}});
        }
    } catch (const Erro&) {
        // the register row goes all the same
    }
}

QString InserePolilinhaDivisa(const LigacaoCad& cad, const tPontos& pontos)
{
    // Fewer than two points or no CAD gives an empty handle.
    if (pontos.size() < 2 || !cad.Conecta() || !cad.params.Aplicacao)
        return {};
    return InserePolilinha(DocumentoAtivo(cad.params), pontos).Handle();
}

void RealcaDivisa(const LigacaoCad& cad, const QString& handle)
{
    if (handle.isEmpty() || !cad.Conecta() || !cad.params.Aplicacao)
        return;
    const DocumentoCad doc = DocumentoAtivo(cad.params);
    const std::optional<EntidadeCad> e = ObjetoPorHandle(doc, handle);
    if (!e)
        return;
    e->SetColor(kCorRealce);
    e->SetLineweight(kEspessuraRealce);
    e->Highlight(true);
    // Turns on lineweight display so the heavier line shows in the drawing.
    doc.SetLineweightDisplay(true);
    e->Update();
}

std::optional<EntidadeCad> DesenhaTextoDivisa(
    const LigacaoCad& cad, PainelAguardandoCad& painel, const QString& handle, const DadosDivisa& dados, int escala)
{
    // Built before the CAD checks; an empty label text, an empty handle or a scale of zero or less
    // ends here with nothing inserted.
    const RotuloDivisa rotulo = RotuloMTextDivisa(dados, escala);
    if (rotulo.texto.isEmpty() || handle.isEmpty() || escala <= 0 || !cad.Conecta() || !cad.params.Aplicacao)
        return std::nullopt;
    try {
        std::optional<EntidadeCad> texto;
        PontoCad ponto;
        {
            const DocumentoCad doc = DocumentoAtivo(cad.params);
            const MarcaDesfazerCad marca(doc);
            const std::optional<EntidadeCad> polilinha = ObjetoPorHandle(doc, handle);
            const tPontos vertices = polilinha ? LeVerticesPolilinha(*polilinha).value_or(tPontos {}) : tPontos {};
            if (vertices.isEmpty())
                return std::nullopt;
            // The text is anchored at the polyline's first vertex, which is also the base point of
            // the move below.
            ponto = PontoVariant(double(vertices.first().Este), double(vertices.first().Norte));
            // A drawing without the style would keep a half-made text.
            doc.TextStyles().Add(rotulo.estilo);
            doc.Layers().Add(rotulo.camada);
            texto = InsereMText(cad, ponto, rotulo.texto, rotulo.estilo, rotulo.altura, rotulo.largura,
                kAzimuteHorizontal, kCorPorLayer, rotulo.fixacao);
            if (!texto)
                return std::nullopt;
            texto->SetLayer(rotulo.camada);
        }
        const PainelEscopo aguardando(painel, kAguardandoTextoDivisa, QString());
        try {
            cad.params.Aplicacao->TrazFrente();
            // "_l" takes the last entity, the new text, and the point given is the base. The CAD
            // then waits for the user to pick the destination while the waiting panel is shown.
            EnviaComando(cad.params, QStringLiteral("_.move _l  ") + TextoPontoComando(ponto.x, ponto.y));
            // Read after the move, so the rotation pivots on where the user put the text.
            const PontoCad p = texto->InsertionPoint();
            // Rotate with the Reference option: the reference angle runs from p to p + 10 in x,
            // which is 0°, and the user then gives the new angle.
            EnviaComando(cad.params,
                QStringLiteral("_.rotate _l  ") + TextoPontoComando(p.x, p.y) + QStringLiteral(" R ")
                    + TextoPontoComando(p.x, p.y) + u' ' + TextoPontoComando(p.x + 10, p.y));
        } catch (const Erro&) {
            // the user places the text by hand
        }
        // Returned even when a command failed, since the text already exists in the drawing.
        return texto;
    } catch (const Erro&) {
        // Any Erro before the interactive step gives nothing back.
        return std::nullopt;
    }
}
