/*
 * Draws, finds and deletes the mark beside each vertex, and works out the angle a mark is turned
 * by. InsereBlocoVertice uses TipoBlocoDe to choose a typed block and falls back to a text label.
 * ApagaMarcasVertice applies the same test, so it searches for the kind of mark the insert drew.
 * RedesenhaBlocos deletes every block and label and then redraws one mark per drawing point,
 * inside a single undo mark.
 */
#include "cad/blocos_vertice.h"

#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/angulo_texto.h"
#include "geodesy/angulos.h"

#include <cmath>

namespace
{

// This is the per-axis distance, in drawing units, within which a block's insertion point counts
// as sitting on the vertex.
constexpr double kTolerancia = 0.001;

QString NomeMarca(const tPto& pto)
{
    return pto.Nome.trimmed().toUpper();
}

void InsereTextoPonto(const DocumentoCad& doc, const tPto& pto, const QString& nome, int escala)
{
    // A drawing without the style or the layer would keep half-made labels that nothing deletes.
    doc.TextStyles().Add(kEstiloTextoPonto);
    doc.Layers().Add(kLayerPontoTexto);
    // The label height is escala × kFatorTextoPonto, so scale 1000 gives 2.5 units.
    // ApagaMarcasVertice uses the same value as its search radius.
    const EntidadeCad texto = InsereTexto(doc, PontoVariant(double(pto.Este), double(pto.Norte)), nome,
        kEstiloTextoPonto, escala * kFatorTextoPonto, 90, 9, 256);
    texto.SetLayer(kLayerPontoTexto);
}

void InsereBlocoTipo(const DocumentoCad& doc, const tPto& pto, const TipoBlocoVertice& tipo, const QString& nome,
    double azimute, int escala)
{
    // The block is scaled the same on all three axes. At scale 1000, the "-M-" factor 0.0025 gives
    // 2.5, and the other types' 0.002 gives 2.
    const double fator = escala * tipo.fator;
    const EntidadeCad bloco = doc.ModelSpace().InsertBlock(PontoVariant(double(pto.Este), double(pto.Norte)),
        ArquivoBlocoCad(QString::fromLatin1(tipo.arquivo)), fator, fator, fator, RotacaoTexto(azimute));
    // Layers().Add yields the layer whether or not it already existed, and its name is then
    // assigned.
    bloco.SetLayer(doc.Layers().Add(QString::fromLatin1(tipo.layer)).Name());
    const QList<AtributoCad> atributos = bloco.GetAttributes();
    // Only the first attribute is checked. A block whose first tag differs keeps its own text.
    if (!atributos.isEmpty() && atributos.first().TagString().toUpper() == kEtiquetaVertice)
        atributos.first().SetTextString(nome);
}

} // namespace

const TipoBlocoVertice* TipoBlocoDe(const QString& nome)
{
    const QString n = nome.trimmed().toUpper();
    // Only names of exactly 10 characters can be typed. "ABC-M-0001" gives mid(3,3) = "-M-", which
    // matches the first entry.
    if (n.size() != 10)
        return nullptr;
    const QString tipo = n.mid(3, 3);
    for (const TipoBlocoVertice& t : kTiposBlocoVertice)
        if (tipo == QLatin1String(t.tipo))
            return &t;
    return nullptr;
}

void InsereBlocoVertice(const DocumentoCad& doc, const tPto& pto, double azimute, int escala)
{
    const QString nome = NomeMarca(pto);
    // Any Erro from either branch is swallowed here, so one failing vertex does not end
    // RedesenhaBlocos' loop.
    try {
        if (const TipoBlocoVertice* tipo = TipoBlocoDe(nome))
            InsereBlocoTipo(doc, pto, *tipo, nome, azimute, escala);
        else
            InsereTextoPonto(doc, pto, nome, escala);
    } catch (const Erro&) {
        // a vertex whose block drawing or layer is missing gets no mark
    }
}

void ApagaMarcasVertice(const AplicacaoCad& app, const tPto& pto, const QString& nome, int escala)
{
    const double este = double(pto.Este), norte = double(pto.Norte);
    // The test InsereBlocoVertice drew the mark by: a name it upper-cased ("abc-m-0001") has a
    // block, one of another length a text.
    if (!TipoBlocoDe(nome)) {
        const ConjuntoSelecaoCad textos = SelecionaTextoLayer(app, kLayerPontoTexto, nome);
        const double limite = escala * kFatorTextoPonto;
        // The loop walks backwards, so a deletion that removes the item from the set leaves the
        // lower indices still to be visited unchanged.
        for (qsizetype i = textos.Count() - 1; i >= 0; --i) {
            const EntidadeCad t = textos.Item(int(i));
            const PontoCad p = t.InsertionPoint();
            // The selection already matched the name. A text is deleted only when its insertion
            // point lies within one label height of the vertex.
            if (Distancia(este, norte, p.x, p.y) <= limite)
                t.Delete();
        }
        return;
    }
    const ConjuntoSelecaoCad blocos = SelecionaBlocosVerticePerto(app, PontoVariant(este, norte));
    for (qsizetype i = blocos.Count() - 1; i >= 0; --i) {
        const EntidadeCad b = blocos.Item(int(i));
        const PontoCad p = b.InsertionPoint();
        // A square test per axis, not a distance: a block 0.0008 off on both axes still matches.
        if (std::abs(p.x - este) <= kTolerancia && std::abs(p.y - norte) <= kTolerancia)
            b.Delete();
    }
}

double RotacaoBissetriz(const tPontos& pontos, qsizetype i, bool fechada)
{
    qsizetype n = pontos.size();
    // A closed ring saved with its first point repeated is treated as n−1 vertices. For a 5-point
    // square, n becomes 4 and index 4 maps to 0.
    if (fechada && n > 2 && pontos.last().Este == pontos.first().Este && pontos.last().Norte == pontos.first().Norte) {
        --n;
        if (i == n)
            i = 0;
    }
    const auto az = [&pontos](qsizetype a, qsizetype b) {
        return Azimute(
            double(pontos[a].Este), double(pontos[a].Norte), double(pontos[b].Este), double(pontos[b].Norte));
    };
    if (n < 2 || i < 0 || i >= n)
        return 0;
    // With two points, the mark is perpendicular to the single side.
    if (n == 2)
        return NormalizaAngulo(az(0, 1) + 90);
    qsizetype a, b, c, d;
    // Sides a→b and c→d are the incoming and outgoing sides. A closed ring wraps around at either
    // end, while an open end uses its only side twice.
    if (i > 0 && i < n - 1) {
        a = i - 1, b = i, c = i, d = i + 1;
    } else if (i == 0) {
        if (fechada)
            a = n - 1, b = 0, c = 0, d = 1;
        else
            a = 0, b = 1, c = 0, d = 1;
    } else if (fechada) {
        a = i - 1, b = i, c = i, d = 0;
    } else {
        a = i - 1, b = i, c = i - 1, d = i;
    }
    // The raw azimuths are averaged and then turned by 90. For example, sides at 0 and 90 give 45
    // + 90 = 135.
    return NormalizaAngulo((az(a, b) + az(c, d)) / 2 + 90);
}

void RedesenhaBlocos(const LigacaoCad& cad, int escala, ProgressoCad* progresso)
{
    // The link is re-checked on every call. Nothing is drawn or deleted when the CAD does not
    // answer.
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    // Both are scoped objects that last for the whole redraw. The undo mark and the active layer
    // are released when the function returns.
    const MarcaDesfazerCad marca(doc);
    const LayerAtivoEscopo layer(doc);
    const tPontos pontos = LePontosDesenho(cad, progresso);
    ApagaBlocosVertice(cad, progresso);
    ApagaTextosLayer(cad, kLayerPontoTexto, progresso);
    {
        // The meter is scoped so that it closes before the regen.
        const ProgressoEscopo medidor(
            progresso, int(pontos.size()), QStringLiteral("Desenhando %1 Blocos...").arg(pontos.size()));
        for (const tPto& p : pontos) {
            InsereBlocoVertice(doc, p, 90, escala);
            medidor.avanca();
        }
    }
    doc.Regen(0);
}
