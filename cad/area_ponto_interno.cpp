/*
 * Lets the user pick a point inside a region bounded by visible lines in the CAD drawing, then
 * draws a closed polyline around that region. Hidden layers are read first and left out of two
 * selection filters. The first selection collects the handles of closed polylines, and the second
 * reads every visible line and polyline as plain segments, closing those handles. ContornoPorPonto
 * then finds the ring around the picked point, and InserePolilinha draws it.
 */
#include "cad/area_ponto_interno.h"

#include "common/erros.h"

#include <QSet>
#include <QVariant>

#include <cmath>

namespace
{

void Grupo(GruposCad& g, int codigo, const QVariant& valor)
{
    // Codes and values are appended in pairs, so the two lists stay the same length and aligned by
    // index.
    g.codigos.append(codigo);
    g.valores.append(valor);
}

// Entities of the kinds (a wildcard list) on no hidden layer.
GruposCad FiltroTiposVisiveis(const QString& tipos, const QStringList& layersOcultos)
{
    GruposCad g;
    // Group 0 matches the entity type; a comma list matches any of the names in it.
    Grupo(g, 0, tipos);
    if (layersOcultos.isEmpty())
        return g;
    QStringList nomes;
    // Each name is escaped so that a layer whose name holds wildcard characters matches only
    // itself.
    for (const QString& l : layersOcultos)
        nomes << EscapaCuringa(l);
    // The -4 "<not" and "not>" pair around the group 8 layer list leaves out entities on any
    // hidden layer. With no hidden layers the bracket is omitted altogether.
    Grupo(g, -4, QStringLiteral("<not"));
    Grupo(g, 8, nomes.join(u','));
    Grupo(g, -4, QStringLiteral("not>"));
    return g;
}

// Lightweight and 2D polylines whose closed flag (bit 1 of group 70) is set.
GruposCad FiltroFechadas(const QStringList& layersOcultos)
{
    GruposCad g = FiltroTiposVisiveis(QStringLiteral("LWPOLYLINE,POLYLINE"), layersOcultos);
    // A "&" test on group 70 keeps only entities whose flags have bit 1 set.
    Grupo(g, -4, QStringLiteral("&"));
    Grupo(g, 70, 1);
    return g;
}

void AcrescentaSegmentos(tLinhasSimples& s, const DadosEntidadeCad& d, bool fechada)
{
    const QVector<double>& c = d.Coordinates;
    // A line gives its two ends as x, y, z; a polyline its vertices as x, y, read to 10 decimals.
    const bool linha = d.ObjectName == u"AcDbLine";
    // A line's Coordinates are x, y, z twice; a step of 3 takes x, y from each triple. For c = {1,
    // 2, 0, 4, 5, 0} this gives (1, 2) and (4, 5).
    const int passo = linha ? 3 : 2;
    PontosPlanos v;
    // The k + 1 bound drops a trailing odd value. Pairs that are not finite are skipped, and their
    // neighbours are then joined directly.
    for (qsizetype k = 0; k + 1 < c.size(); k += passo)
        if (std::isfinite(c[k]) && std::isfinite(c[k + 1]))
            v.push_back(linha ? PontoPlano {c[k], c[k + 1]}
                              : PontoPlano {CoordenadaPolilinha(c[k]), CoordenadaPolilinha(c[k + 1])});
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        s.push_back({v[i], v[i + 1]});
    // The closing segment is added only with three or more vertices, since with two it would
    // repeat the single segment.
    if (fechada && v.size() > 2)
        s.push_back({v.back(), v.front()});
}

} // namespace

QStringList LayersOcultos(const DocumentoCad& doc)
{
    QStringList ocultos;
    const ColecaoCad<LayerCad> layers = doc.Layers();
    const int n = layers.Count();
    for (int i = 0; i < n; ++i) {
        // Each layer is read in its own try, so one unreadable layer does not stop the others from
        // being read.
        try {
            const LayerCad l = layers.Item(i);
            if (!l.LayerOn() || l.Freeze())
                ocultos << l.Name();
        } catch (const ErroAutomacao&) {
            // a layer that cannot be read counts as shown
        }
    }
    return ocultos;
}

GruposCad FiltroLinhasVisiveis(const QStringList& layersOcultos)
{
    return FiltroTiposVisiveis(QStringLiteral("LINE,LWPOLYLINE,POLYLINE"), layersOcultos);
}

tLinhasSimples LeSegmentosVisiveis(const LigacaoCad& cad)
{
    const DocumentoCad doc = DocumentoAtivo(cad.params);
    const QStringList ocultos = LayersOcultos(doc);
    const ConjuntoSelecaoCad conjunto = NovoConjuntoSelecao(doc, cad.params.NomeSelecao);
    // The first pass selects only closed polylines, to learn their handles. The set is emptied and
    // refilled with every visible line, and each entity's closed flag is then looked up by its
    // handle.
    conjunto.Select(5, {}, {}, FiltroFechadas(ocultos));
    QSet<QString> fechadas;
    for (const DadosEntidadeCad& d : conjunto.GetItemsData(QString()))
        fechadas.insert(d.Handle);
    conjunto.Clear();
    conjunto.Select(5, {}, {}, FiltroLinhasVisiveis(ocultos));
    tLinhasSimples segmentos;
    for (const DadosEntidadeCad& d : conjunto.GetItemsData(QString()))
        AcrescentaSegmentos(segmentos, d, fechadas.contains(d.Handle));
    return segmentos;
}

tPolilinhaCad CriaAreaPorPontoInterno(const LigacaoCad& cad, ProgressoCad* progresso,
    const std::function<void()>& trazProgramaFrente,
    const std::function<void(const QString& titulo, const QString& texto)>& mensagem)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return {};
    const AplicacaoCad& app = *cad.params.Aplicacao;
    const DocumentoCad doc = app.ActiveDocument();
    if (progresso)
        progresso->MostraStatus(kSelecionandoLinhas);
    const tLinhasSimples segmentos = LeSegmentosVisiveis(cad);
    std::optional<PontoCad> ponto;
    {
        // Held in an inner scope so that osmode is destroyed straight after the pick, before the
        // program is brought back to the front.
        const VariavelEscopo osmode(doc, QStringLiteral("OSMODE"));
        // OSMODE 0 turns object snaps off, so the point read is the one clicked.
        doc.SetVariable(QStringLiteral("OSMODE"), 0);
        app.TrazFrente();
        if (progresso)
            progresso->MostraStatus(QString());
        ponto = ObtemPontoCad(app, kPedidoPontoInterno);
    }
    // The program is brought back whether or not a point was picked.
    if (trazProgramaFrente)
        trazProgramaFrente();
    if (!ponto)
        return {};
    const PontosPlanos contorno = ContornoPorPonto({ponto->x, ponto->y}, segmentos);
    // A ring of three points or fewer is refused with a message, and nothing is drawn.
    if (contorno.size() <= 3) {
        mensagem(kTituloAreaNaoCriada, kTextoAreaNaoCriada);
        return {};
    }
    tPolilinhaCad r;
    for (const PontoPlano& p : contorno) {
        tPto v;
        v.Este = p.este;
        v.Norte = p.norte;
        r.Vertices.append(v);
    }
    // Drawn through every point, the first repeated at the end: the ring closes on itself.
    r.Handle = InserePolilinha(doc, r.Vertices).Handle();
    r.Fechada = true;
    return r;
}
