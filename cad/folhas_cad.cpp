/*
 * Draws the sheet pieces into the active CAD document: the sheet format block with its title
 * attributes, the coordinate grid around the perimeter, an area's coordinate table and the north
 * block. Calculation routines (CalculaMalha, CalculaTabelaCoordenadas, CalculaDadosNorte) supply
 * the geometry and texts. These functions connect, open an undo mark and, where the layer changes,
 * a scope that restores the active layer. They then set the target layer and replay lines and
 * texts in the order the calculation gives. An inserted block is burst when the Express Tools menu
 * is present; otherwise the caller's callback runs.
 */
#include "cad/folhas_cad.h"

#include "areas/geometria_area.h"
#include "cad/folhas/malha_coordenadas.h"
#include "common/erros.h"
#include "common/pastas.h"

#include <QFile>

namespace
{

// Sheet block names indexed by FolhaEscolhida::item, 0 for A0 through 3 for A3;
// ArquivoFormatoFolha rejects any index outside these four.
constexpr const char* kBlocosFolha[] = {"A0_GEO", "A1_GEO", "A2_GEO", "A3_GEO"};

// East becomes x and north becomes y.
PontoCad Ponto(PontoPlano p)
{
    return PontoVariant(p.este, p.norte);
}

tPto PtoDe(PontoPlano p)
{
    tPto r;
    r.Este = p.este;
    r.Norte = p.norte;
    return r;
}

// Copies the points into the CAD's point list and draws them as one polyline; no closing vertex is
// added, so a ring must already repeat its first point.
void Polilinha(const DocumentoCad& doc, const PontosPlanos& pontos)
{
    tPontos t;
    for (const PontoPlano& p : pontos)
        t.append(PtoDe(p));
    InserePolilinha(doc, t);
}

// Shared by DesenhaMalhaCoordenadas and InsereFormatoFolha, which supply the undo mark and
// active-layer scope. The text style is added before CalculaMalha because its width callback
// measures texts in that style in this document. Lines and texts are then drawn interleaved, in
// m.ordem's sequence.
void DesenhaMalha(const tAcadParams& params, const DocumentoCad& doc, const PontosPlanos& perimetro,
    const FolhaEscolhida& folha, int escala)
{
    PassoMalha(escala); // refused before anything is drawn
    doc.TextStyles().Add(kEstiloFolha);
    const MalhaCoordenadas m = CalculaMalha(perimetro, folha.largura, folha.altura, escala,
        [&doc](const QString& t, double h) { return LarguraTexto(doc, t, h); });
    // GRID with colour 7 is made current so every polyline and text below lands on it.
    DefineLayer(params, kLayerMalha, 7);
    PercorreOrdem(
        m.ordem, m.linhas, m.textos, [&doc](const PontosPlanos& l) { Polilinha(doc, l); },
        [&](const TextoMalha& t) {
            // Each grid text keeps its own azimuth and the grid's common height, with alignment 0
            // and colour 256 (by layer).
            InsereTexto(doc, Ponto(t.ponto), t.texto, kEstiloFolha, m.alturaTexto, t.azimute, 0, 256);
        });
}

} // namespace

bool TemExpressTools(const AplicacaoCad& app)
{
    // Looks for the menu caption including its '&' accelerator among the application's menu names;
    // a menu with another caption counts as absent.
    return app.NomesMenus().contains(QStringLiteral("E&xpress"));
}

// "last" makes burst act on the most recently created entity, so callers run this right after
// InsereBloco.
void Explode(tAcadParams& params)
{
    try {
        EnviaComando(params, QStringLiteral("burst last "));
    } catch (const Erro&) {
        // the block stays a block
    }
}

// Inserts a throwaway text at the origin at azimuth 0 in the sheet style, reads its bounding box,
// deletes it and returns the box's y extent. Each call therefore adds and removes one entity. The
// style is added first so that InsereTexto can use it.
double LarguraTexto(const DocumentoCad& doc, const QString& texto, double altura)
{
    doc.TextStyles().Add(kEstiloFolha);
    const EntidadeCad t = InsereTexto(doc, PontoVariant(0, 0), texto, kEstiloFolha, altura, 0, 0, 256);
    const auto [minimo, maximo] = t.GetBoundingBox();
    t.Delete();
    return maximo.y - minimo.y;
}

QString ArquivoFormatoFolha(int item)
{
    // The FolhaEscolhida default of -1 ends here as "sheet size not yet defined".
    if (item < 0 || item >= int(std::size(kBlocosFolha)))
        throw Erro(QStringLiteral("O tamanho da folha ainda não foi definido."));
    const QString cfg = CaminhoBase(QStringLiteral("formatos.cfg"));
    QFile f(cfg);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(cfg, f.errorString());
    // Only the first line of formatos.cfg is read, as Latin-1 and trimmed; for example, a line
    // "padrao" with item 1 gives formatos/padrao/A1_GEO.dxf under the base path.
    const QString pasta = QString::fromLatin1(f.readLine()).trimmed();
    if (pasta.isEmpty())
        throw ErroArquivo(cfg, 1, QStringLiteral("A primeira linha deve dar a pasta dos formatos."));
    return CaminhoBase(
        QStringLiteral("formatos/") + pasta + u'/' + QString::fromLatin1(kBlocosFolha[item]) + QStringLiteral(".dxf"));
}

// Tags are uppercased and pairs with an empty tag are dropped; order is kept, and duplicate tags
// pass through unchanged.
tAtributos AtributosCad(const EtiquetasBloco& etiquetas)
{
    tAtributos r;
    for (const auto& [etiqueta, valor] : etiquetas)
        if (!etiqueta.isEmpty())
            r.append({etiqueta.toUpper(), valor});
    return r;
}

void DesenhaMalhaCoordenadas(
    const LigacaoCad& cad, const PontosPlanos& perimetro, const FolhaEscolhida& folha, int escala)
{
    PassoMalha(escala);
    // A CAD that does not answer ends the call silently, whereas a scale refused above throws.
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    // The undo mark is declared before the layer scope, so on return or throw the layer is
    // restored first and the mark closes after.
    const MarcaDesfazerCad marca(doc);
    const LayerAtivoEscopo layer(doc);
    DesenhaMalha(cad.params, doc, perimetro, folha, escala);
}

void InsereFormatoFolha(const LigacaoCad& cad, const FolhaEscolhida& folha, int escala, DadosFolha dados,
    const std::function<void()>& semExpressTools, const QString& arquivoWmm)
{
    PassoMalha(escala);
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return;
    const AplicacaoCad& app = *cad.params.Aplicacao;
    // The missing add-on is told before the formats file and the north data are read.
    const bool express = TemExpressTools(app);
    if (!express && semExpressTools)
        semExpressTools();
    // Reading the formats file and computing the north data can both throw. Both happen before the
    // undo mark, so a refusal leaves the drawing untouched.
    const QString arquivo = ArquivoFormatoFolha(folha.item);
    if (!QFile::exists(arquivo))
        throw ErroArquivo(arquivo, QStringLiteral("O formato da folha não existe."));
    // The first area is taken as the general perimeter; its first line supplies the latitude and
    // longitude for the north data.
    if (dados.areas.isEmpty() || dados.areas.first().Linhas.isEmpty())
        throw Erro(QStringLiteral("O Perímetro Geral não tem vértices."));
    const auto [latitude, longitude] = LatitudeLongitudeDaLinha(dados.areas.first().Linhas.first());
    // dados is a by-value parameter, so filling norte here stays local to this call.
    dados.norte = CalculaDadosNorte(latitude, longitude, dados.hoje, dados.meridiano, dados.itemDatum, arquivoWmm);
    const tAtributos atributos = AtributosCad(AtributosFolha(dados));
    const PontosPlanos perimetro = PontosDasLinhas(dados.areas.first().Linhas);
    const DocumentoCad doc = app.ActiveDocument();
    const MarcaDesfazerCad marca(doc);
    std::optional<EntidadeCad> bloco;
    {
        // This layer scope ends before burst runs, so the active layer is already restored when
        // the block is exploded.
        const LayerAtivoEscopo layer(doc);
        DefineLayer(cad.params, kLayerFormato, 7);
        // The block is placed at CentroRetangulo(perimetro) with scale escala/1000; for example,
        // 1:2000 gives 2.0. When no entity comes back, burst is skipped.
        bloco = InsereBloco(
            doc, PtoDe(CentroRetangulo(perimetro)), arquivo, kLayerFormato, 0, escala / 1000.0, 256, atributos);
    }
    // Burst follows the insertion immediately, so "last" still refers to this block.
    if (bloco && express)
        Explode(cad.params);
    {
        // A fresh layer scope for the grid, so its switch to GRID is also undone when the block
        // ends.
        const LayerAtivoEscopo layer(doc);
        DesenhaMalha(cad.params, doc, perimetro, folha, escala);
    }
    app.ZoomExtents();
    app.TrazFrente();
}

bool DesenhaTabelaCoordenadas(const LigacaoCad& cad, const tArea& area, bool perimetroGeral, int escala,
    const CasasTabela& casas, ProgressoCad* progresso, const std::function<void()>& trazCadFrente)
{
    const int n = int(area.Linhas.size());
    // One step per line of the area. The progress scope is created before the connection checks so
    // that it closes on every return path.
    const ProgressoEscopo medidor(progresso, n, QStringLiteral("Desenhando Tabela da Área..."));
    if (!cad.params.Aplicacao)
        return false;
    // The CAD window is raised before the point is asked for, so the user can pick in it.
    if (trazCadFrente)
        trazCadFrente();
    const std::optional<PontoCad> p
        = ObtemPontoCad(*cad.params.Aplicacao, QStringLiteral("Selecione o local do Início da Tabela:"));
    // The connection is checked after the pick; a cancelled pick or a lost connection returns
    // false with nothing drawn.
    if (!p || !cad.Conecta())
        return false;
    const DesenhoTabela t = CalculaTabelaCoordenadas(area, perimetroGeral, {p->x, p->y}, escala, casas);
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const MarcaDesfazerCad marca(doc);
    doc.Groups().Add(QStringLiteral("TABELA"));
    doc.TextStyles().Add(kEstiloFolha);
    DefineLayer(cad.params, kLayerTabela, 7);
    // The gauge stands at the side being drawn.
    int lado = 0;
    // Steps the gauge once for each side between the last one reached and proximo. For example, a
    // text of side 3 after side 0 advances it three times. lado only grows, so a lower side number
    // never steps it.
    const auto avanca = [&](int proximo) {
        for (; lado < proximo; ++lado)
            medidor.avanca();
    };
    PercorreOrdem(
        t.ordem, t.linhas, t.textos,
        [&doc](const LinhaTabela& l) {
            Polilinha(doc, {l.a, l.b});
        },
        [&](const TextoTabela& x) {
            avanca(x.lado);
            // Table texts stand at azimuth 90, with their own alignment and the table's common
            // height.
            InsereTexto(doc, Ponto(x.ponto), x.texto, kEstiloFolha, t.altura, 90, x.alinhamento, 256);
        });
    return true;
}

bool InsereBlocoNorte(const LigacaoCad& cad, const tArea& perimetro, int escala, const ContextoNorte& c)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return false;
    // The block file is checked before the dialog opens, so a missing file raises before the user
    // is asked anything.
    if (const QString arquivo = ArquivoBlocoCad(kBlocoNorte); !QFile::exists(arquivo))
        throw ErroArquivo(arquivo, QStringLiteral("O bloco do norte não existe."));
    const AplicacaoCad& app = *cad.params.Aplicacao;
    const DocumentoCad doc = app.ActiveDocument();
    const MarcaDesfazerCad marca(doc);
    const std::optional<EscolhaSelVertice> escolha = c.dialogo.seleciona(perimetro);
    // A cancelled dialog or an out-of-range line index returns false before the north data are
    // computed.
    if (!escolha || escolha->linha < 0 || escolha->linha >= perimetro.Linhas.size())
        return false;
    const tLinhaPlanilha& v = perimetro.Linhas[escolha->linha];
    const auto [latitude, longitude] = LatitudeLongitudeDaLinha(v);
    const DadosNorte dados
        = CalculaDadosNorte(latitude, longitude, escolha->data, c.meridiano, c.itemDatum, c.arquivoWmm);
    const tAtributos atributos = AtributosCad(AtributosNorte({v, c.meridiano, c.datum, escolha->data}, dados));
    const bool express = TemExpressTools(app);
    if (!express && c.semExpressTools)
        c.semExpressTools();
    app.TrazFrente();
    c.painel.mostra(QStringLiteral("Aguardando finalizar Seleção no AutoCAD ..."), QString());
    const std::optional<PontoCad> p
        = ObtemPontoCad(app, QStringLiteral("Selecione o ponto da inserçao do bloco do norte: "));
    // The waiting panel is hidden before the result is checked, so a cancelled pick also hides it.
    c.painel.esconde();
    if (!p)
        return false;
    DefineLayer(cad.params, kLayerNorte, 7);
    tPto ponto;
    ponto.Este = p->x;
    ponto.Norte = p->y;
    const std::optional<EntidadeCad> bloco
        = InsereBloco(doc, ponto, kBlocoNorte, kLayerNorte, 0, escala * 0.0018, 256, atributos);
    if (bloco && express)
        Explode(cad.params);
    return true;
}
