/*
 * Draws the areas of a survey into the CAD and controls the visibility of vertex names. It also
 * writes an area's vertex list as text. DesenhaAreaCad draws a new polyline. AplicaAreaCad reuses
 * the area's polyline when it can, moves it to the layer given by LayerAreaDesenho, and tags the
 * area's label with that polyline's handle in XData, so the next apply can find and delete the old
 * label. The perimeter, index 0 or the general perimeter type, gets a layer but no label.
 */
#include "cad/desenho_area.h"

#include "areas/geometria_area.h"
#include "cad/entidades_desenho.h"
#include "cad/realces_cad.h"
#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/formatacao.h"

namespace
{
constexpr int kAlinhamentoMeioCentro = 10;
constexpr int kCorPorLayer = 256;
constexpr int kViewportAtivo = 0;
constexpr double kAzimuteHorizontal = 90;
const QString kSelRotulosArea = QStringLiteral("SEL_ROTULOS_AREA");

// Index 0 always counts as the perimeter, whatever its type.
bool EhPerimetro(const tAreas& areas, int indice)
{
    return indice == 0 || areas[indice].Tipo.trimmed() == PerimetroGeral;
}

// The area's type and name at the centroid of its vertices, on its layer.
EntidadeCad InsereRotuloArea(const DocumentoCad& doc, const tArea& area, const QString& layer, int escala)
{
    // The label goes at the centroid of the area's rows, centred horizontally.
    const PontoPlano c = CentroidePoligono(area.Linhas);
    // A drawing without the style would keep a half-made text.
    doc.TextStyles().Add(QStringLiteral("ARIAL"));
    const EntidadeCad t = InsereTexto(doc, {c.este, c.norte, 0},
        area.Tipo.trimmed() + QLatin1Char(' ') + area.Nome.trimmed(), QStringLiteral("ARIAL"), AlturaRotuloArea(escala),
        kAzimuteHorizontal, kAlinhamentoMeioCentro, kCorPorLayer);
    t.SetLayer(layer);
    return t;
}

// Deletes the labels an earlier apply drew for the polyline of that handle.
void ApagaRotulosArea(const DocumentoCad& doc, const QString& handle)
{
    const ConjuntoTemporarioCad conjunto(NovoConjuntoSelecao(doc, kSelRotulosArea));
    conjunto->Select(5, {}, {}, GruposCad {{0, 1001}, {QStringLiteral("TEXT"), kAplRotuloArea}});
    // Value 1 of each label's XData holds the handle written when the label was made, so only that
    // polyline's labels go.
    for (const DadosEntidadeCad& d : conjunto->GetItemsData(kAplRotuloArea))
        if (d.XData.valores.value(1).toString() == handle)
            doc.HandleToObject(d.Handle).Delete();
}
} // namespace

LayerArea LayerAreaDesenho(const tArea& area, bool perimetro)
{
    // Every perimeter shares one layer.
    if (perimetro || area.Tipo.trimmed() == PerimetroGeral)
        return {QStringLiteral("PERIMETRO"), 7};
    // Type " Reserva " and name "A1" give the layer "RESERVA_A1".
    return {area.Tipo.trimmed().toUpper() + QLatin1Char('_') + area.Nome.trimmed(), 5};
}

double AlturaRotuloArea(int escala)
{
    // A 1:1000 scale gives a text height of 2.5.
    return escala * 0.0025;
}

bool DesenhaAreaCad(const tAcadParams& params, const tAreas& areas, int indice, int escala)
{
    try {
        // An out-of-range index draws nothing; CAD errors also end with false.
        if (indice < 0 || indice >= areas.size())
            return false;
        const tArea& area = areas[indice];
        const DocumentoCad doc = DocumentoAtivo(params);
        const EntidadeCad p = InserePolilinha(doc, PontosArea(area));
        const bool perimetro = EhPerimetro(areas, indice);
        const LayerArea layer = LayerAreaDesenho(area, perimetro);
        CriaLayerSeFalta(doc, layer.nome, layer.cor, QStringLiteral("CONTINUOUS"), 13);
        p.SetLayer(layer.nome);
        // Only non-perimeter areas get a label, and these labels carry no XData.
        if (!perimetro)
            InsereRotuloArea(doc, area, layer.nome, escala);
        return true;
    } catch (const Erro&) {
        return false;
    }
}

QString AplicaAreaCad(const tAcadParams& params, const tAreas& areas, int indice, int escala)
{
    QString handle;
    try {
        if (indice < 0 || indice >= areas.size())
            return {};
        const tArea& area = areas[indice];
        const bool perimetro = EhPerimetro(areas, indice);
        const DocumentoCad doc = DocumentoAtivo(params);
        handle = area.Polilinha;
        // A non-perimeter area still pointing at the first area's polyline gets a new one, so the
        // perimeter's polyline is not moved to its layer.
        if (!perimetro && handle == areas.first().Polilinha)
            handle = InserePolilinha(doc, PontosArea(area)).Handle();
        const std::optional<EntidadeCad> p = ObjetoPorHandle(doc, handle);
        // An empty handle is returned when the polyline is no longer in the drawing.
        if (!p)
            return {};
        const LayerArea layer = LayerAreaDesenho(area, perimetro);
        CriaLayerSeFalta(doc, layer.nome, layer.cor, QStringLiteral("CONTINUOUS"), 13);
        p->SetLayer(layer.nome);
        if (!perimetro) {
            // Old labels are deleted before the new one is added, so repeated applies leave a
            // single label.
            ApagaRotulosArea(doc, handle);
            doc.RegisteredApplications().Add(kAplRotuloArea);
            // The application must be registered before XData under its name is written.
            InsereRotuloArea(doc, area, layer.nome, escala)
                .SetXData(GruposCad {{1001, 1000}, {kAplRotuloArea, handle}});
        }
    } catch (const Erro&) {
        // the area is registered all the same
    }
    return handle;
}

int MostraAtributoBloco(
    const ConjuntoSelecaoCad& selecao, const QString& etiqueta, bool visivel, ProgressoCad* progresso)
{
    int n = 0;
    try {
        // When the count cannot be read, nothing is changed and 0 is returned.
        n = selecao.Count();
    } catch (const Erro&) {
    }
    if (progresso)
        progresso->IniciaProgresso(0, n, QStringLiteral("Mostrando/Escondendo atributos ..."));
    int alterados = 0;
    for (int i = 0; i < n; ++i) {
        try {
            for (const AtributoCad& a : selecao.Item(i).GetAttributes())
                if (a.TagString().compare(etiqueta, Qt::CaseInsensitive) == 0) {
                    a.SetVisible(visivel);
                    ++alterados;
                }
        } catch (const Erro&) {
            // an entity without attributes to read is skipped
        }
        if (progresso)
            progresso->AvancaProgresso();
    }
    if (progresso)
        progresso->TerminaProgresso();
    return alterados;
}

int MostraNomeVertice(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso, bool visivel)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return 0;
    PainelEscopo aguardando(painel,
        visivel ? QStringLiteral("Mostrando Nome de Bloco ...") : QStringLiteral("Escondendo Nome de Bloco ..."));
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const MarcaDesfazerCad marca(doc);
    std::optional<ConjuntoSelecaoCad> blocos;
    try {
        blocos = SelecionaBlocosVerticeTela(*cad.params.Aplicacao);
    } catch (const ErroAutomacao&) {
        return 0; // the selection was cancelled
    }
    // Hidden after the selection, before the slow loop over the blocks.
    aguardando.esconde();
    const int n = MostraAtributoBloco(*blocos, QStringLiteral("$VERTICE"), visivel, progresso);
    doc.Regen(kViewportAtivo);
    return n;
}

QByteArray TextoVerticesTxt(const tArea& area, const std::function<QString(double este, double norte)>& descricao)
{
    QByteArray r;
    const QChar tab = QLatin1Char('\t');
    for (const tLinhaPlanilha& l : area.Linhas) {
        // The description is looked up from the calculated coordinates, read as 0 when they are
        // not numbers; it is left empty without a callback.
        const QString d = descricao ? descricao(LeRealOuZero(l.EsteCalculo), LeRealOuZero(l.NorteCalculo)) : QString();
        const QString linha = l.Vertice + tab + d + tab + l.Este + tab + l.Norte + tab + l.Altitude + tab
            + l.RmsLongitude + tab + l.RmsLatitude + tab + l.RmsAltitude + tab + l.ArquivoRinex;
        AcrescentaCp1252(r, linha);
        // Nine tab-separated columns per vertex, in CP1252, each line ending with CRLF.
        r += "\r\n";
    }
    return r;
}

void ExportaVerticesTxt(
    const QString& arquivo, const tArea& area, const std::function<QString(double este, double norte)>& descricao)
{
    // The whole text is built first and then written with GravaArquivoSeguro.
    GravaArquivoSeguro(arquivo, TextoVerticesTxt(area, descricao));
}
