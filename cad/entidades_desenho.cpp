/*
 * Wraps the CAD automation calls that the drawing commands share. Scope classes start an undo
 * mark, show progress, or hold a variable, the active layer or a selection set, and restore things
 * in their destructors. It also inserts texts whose azimuth becomes a readable rotation, builds
 * named selection sets from DXF group filters, picks points, looks up handles, reads and writes
 * polyline vertices, creates layers and inserts blocks and rasters. Selections reuse fixed set
 * names, so a new selection replaces the earlier set of that name. The scope destructors drop
 * Erro, so their cleanup never throws.
 */
#include "cad/entidades_desenho.h"

#include "cad/desenho_projeto.h"
#include "common/angulo_texto.h"
#include "common/formatacao.h"
#include "common/pastas.h"

#include <cmath>
#include <numbers>

namespace
{

// Runs f and discards any Erro it raises; exceptions of other types still propagate. It is used
// where a failed cleanup or optional step must not abort the caller, as in the destructors below.
template<typename F> void IgnoraFalha(F&& f)
{
    try {
        f();
    } catch (const Erro&) {
    }
}

constexpr double kGrausParaRadianos = std::numbers::pi / 180.0;

// AcrescentaNomesBlocos puts every one of these names into a single OR group, so the filters match
// a vertex mark of any kind.
const char* const kBlocosVertice[]
    = {"VERTICE_TIPO_M", "VERTICE_TIPO_P", "VERTICE_TIPO_O", "VERTICE_TIPO_V", "VERTICE_TIPO_INDEFINIDO"};

// codigos and valores are parallel lists: the code at index i pairs with the value at index i, so
// both must always grow together.
void AcrescentaGrupo(GruposCad& g, int codigo, const QVariant& valor)
{
    g.codigos.append(codigo);
    g.valores.append(valor);
}

// -4 "<or", the five vertex block names, -4 "or>".
void AcrescentaNomesBlocos(GruposCad& g)
{
    AcrescentaGrupo(g, -4, QStringLiteral("<or"));
    for (const char* nome : kBlocosVertice)
        AcrescentaGrupo(g, 2, QString::fromLatin1(nome));
    AcrescentaGrupo(g, -4, QStringLiteral("or>"));
}

// The value of a group 10 filter is a three-element variant list.
QVariant PontoFiltro(double x, double y, double z)
{
    return QVariantList {x, y, z};
}

// Replaces the named set with a fresh, empty one, then selects into it by the filter alone, with
// no points given.
ConjuntoSelecaoCad SelecionaTudo(const AplicacaoCad& app, const QString& nome, const GruposCad& filtro)
{
    const ConjuntoSelecaoCad conjunto = NovoConjuntoSelecao(app.ActiveDocument(), nome);
    conjunto.Select(5, {}, {}, filtro);
    return conjunto;
}

// Deletes the set's entities under "Apagando N <oque>...", then the set.
void ApagaConjunto(const ConjuntoSelecaoCad& conjunto, const QString& oque, ProgressoCad* progresso)
{
    // The set is deleted when this scope ends, even when Erase throws.
    const ConjuntoTemporarioCad temporario(conjunto);
    const int n = conjunto.Count();
    const ProgressoEscopo medidor(progresso, n, QStringLiteral("Apagando %1 %2...").arg(n).arg(oque));
    conjunto.Erase();
    // The progress is advanced only after the single Erase call, n steps at once, so the bar jumps
    // from empty to full.
    for (int i = 0; i < n; ++i)
        medidor.avanca();
}

} // namespace

DocumentoCad DocumentoAtivo(const tAcadParams& params)
{
    // Raising here keeps callers from dereferencing an absent application.
    if (!params.Aplicacao)
        throw Erro(QStringLiteral("O CAD não está conectado."));
    return params.Aplicacao->ActiveDocument();
}

// ---------------------------------------------------------------- scopes

MarcaDesfazerCad::MarcaDesfazerCad(DocumentoCad doc)
    : m_doc(std::move(doc))
{
    m_doc.StartUndoMark();
}

MarcaDesfazerCad::~MarcaDesfazerCad()
{
    // A destructor is implicitly noexcept, so an exception escaping EndUndoMark would call
    // std::terminate; IgnoraFalha keeps it inside.
    IgnoraFalha([&] { m_doc.EndUndoMark(); });
}

ProgressoEscopo::ProgressoEscopo(ProgressoCad* progresso, int maximo, const QString& texto)
    : m_progresso(progresso)
{
    // With a null progress every member of this class does nothing, so callers may pass nullptr.
    if (m_progresso)
        m_progresso->IniciaProgresso(0, maximo, texto);
}

ProgressoEscopo::~ProgressoEscopo()
{
    if (m_progresso)
        m_progresso->TerminaProgresso();
}

void ProgressoEscopo::avanca() const
{
    if (m_progresso)
        m_progresso->AvancaProgresso();
}

// m_valor is read through m_doc in the initializer list. This works only because m_doc is declared
// before m_valor and so is moved in first. The variable itself is not changed here; the caller
// sets it afterwards.
VariavelEscopo::VariavelEscopo(DocumentoCad doc, const QString& nome)
    : m_doc(std::move(doc))
    , m_nome(nome)
    , m_valor(m_doc.GetVariable(nome))
{
}

VariavelEscopo::~VariavelEscopo()
{
    IgnoraFalha([&] { m_doc.SetVariable(m_nome, m_valor); });
}

// m_layer comes from m_doc, which is declared first; putting m_layer first would read from a
// document not yet constructed.
LayerAtivoEscopo::LayerAtivoEscopo(DocumentoCad doc)
    : m_doc(std::move(doc))
    , m_layer(m_doc.ActiveLayer())
{
}

LayerAtivoEscopo::~LayerAtivoEscopo()
{
    IgnoraFalha([&] { m_doc.SetActiveLayer(*m_layer); });
}

ConjuntoTemporarioCad::~ConjuntoTemporarioCad()
{
    // Any Erro from Delete is dropped, so the destructor never throws.
    IgnoraFalha([&] { m_conjunto.Delete(); });
}

// ---------------------------------------------------------------- texts

double GrausTextoCad(double azimute, bool manteZero)
{
    // Worked example: azimuth 100 lies within 89..269 and is kept, giving |NormalizaAngulo(350)|.
    // Azimuth 45 is first turned to NormalizaAngulo(-135). With manteZero, an azimuth of exactly 0
    // skips the turn.
    double a = azimute;
    if ((a < 89 || a > 269) && !(manteZero && a == 0))
        a = NormalizaAngulo(a - 180);
    return std::abs(NormalizaAngulo(360 - a + 90));
}

std::optional<EntidadeCad> InsereMText(const LigacaoCad& cad, const PontoCad& ponto, const QString& texto,
    const QString& estilo, double altura, double largura, double angulo, int cor, int pontoFixacao)
{
    // Both the connection and the application are checked, so a dropped link gives nullopt instead
    // of an exception.
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return std::nullopt;
    const EntidadeCad e = cad.params.Aplicacao->ActiveDocument().ModelSpace().AddMText(ponto, largura, texto);
    e.SetStyleName(estilo);
    // manteZero is false, so an azimuth of exactly 0 is still turned by 180, unlike in
    // InsereTexto. The CAD takes radians, hence the factor.
    e.SetRotation(GrausTextoCad(angulo, false) * kGrausParaRadianos);
    e.SetColor(cor);
    e.SetHeight(altura);
    e.SetAttachmentPoint(pontoFixacao);
    return e;
}

EntidadeCad InsereTexto(const DocumentoCad& doc, const PontoCad& ponto, const QString& texto, const QString& estilo,
    double altura, double angulo, int alinhamento, int cor)
{
    // Unlike InsereMText there is no connection check: the caller passes a document it already
    // holds.
    const EntidadeCad e = doc.ModelSpace().AddText(texto, ponto, altura);
    e.SetStyleName(estilo);
    e.SetRotation(GrausTextoCad(angulo, true) * kGrausParaRadianos);
    e.SetColor(cor);
    e.SetAlignment(alinhamento);
    // For alignment 0 the insertion point alone places the text. Otherwise the same point also
    // becomes the alignment point, and if the CAD refuses it the text stays where AddText put it.
    if (alinhamento > 0)
        IgnoraFalha([&] { e.SetTextAlignmentPoint(ponto); });
    return e;
}

// ---------------------------------------------------------------- selections

ConjuntoSelecaoCad NovoConjuntoSelecao(const DocumentoCad& doc, const QString& nome)
{
    const ColecaoCad<ConjuntoSelecaoCad> conjuntos = doc.SelectionSets();
    // Deleting first means Add never meets an existing set of that name. When no such set exists,
    // Item raises and the failure is ignored.
    IgnoraFalha([&] { conjuntos.Item(nome).Delete(); });
    const ConjuntoSelecaoCad conjunto = conjuntos.Add(nome);
    conjunto.Clear();
    return conjunto;
}

GruposCad FiltroBlocosVertice()
{
    GruposCad g;
    // Group 0 INSERT keeps only block references. The OR group of names follows at top level,
    // where groups combine as AND.
    AcrescentaGrupo(g, 0, QStringLiteral("INSERT"));
    AcrescentaNomesBlocos(g);
    return g;
}

GruposCad FiltroBlocosVerticePerto(const PontoCad& p)
{
    // Worked example: p = (500, 200) keeps inserts whose x lies strictly between 400 and 600,
    // whose y lies strictly between 100 and 300 and whose z is below 100000. Each bound is a 10
    // group preceded by its operator group.
    GruposCad g;
    AcrescentaGrupo(g, 0, QStringLiteral("INSERT"));
    AcrescentaGrupo(g, -4, QStringLiteral("<and"));
    AcrescentaGrupo(g, -4, QStringLiteral(">,>,<"));
    AcrescentaGrupo(g, 10, PontoFiltro(p.x - 100, p.y - 100, 100000));
    AcrescentaGrupo(g, -4, QStringLiteral("<,<,<"));
    AcrescentaGrupo(g, 10, PontoFiltro(p.x + 100, p.y + 100, 100000));
    AcrescentaGrupo(g, -4, QStringLiteral("and>"));
    AcrescentaNomesBlocos(g);
    return g;
}

GruposCad FiltroTextoLayer(const QString& layer, const QString& texto)
{
    GruposCad g;
    AcrescentaGrupo(g, 0, QStringLiteral("TEXT"));
    // EscapaCuringa makes wildcard characters in the text and in the layer name match literally.
    AcrescentaGrupo(g, 1, EscapaCuringa(texto));
    AcrescentaGrupo(g, 8, EscapaCuringa(layer));
    return g;
}

GruposCad FiltroTodosLayerFiltro(const QString& layer, int codigo, const QString& valor)
{
    GruposCad g;
    // An empty valor adds no group, so only the layer condition remains.
    if (!valor.isEmpty())
        AcrescentaGrupo(g, codigo, valor);
    AcrescentaGrupo(g, 8, EscapaCuringa(layer));
    return g;
}

ConjuntoSelecaoCad SelecionaBlocosVertice(const AplicacaoCad& app)
{
    return SelecionaTudo(app, kSelTodosBlocos, FiltroBlocosVertice());
}

ConjuntoSelecaoCad SelecionaBlocosVerticePerto(const AplicacaoCad& app, const PontoCad& p)
{
    return SelecionaTudo(app, kSelTodosBlocos, FiltroBlocosVerticePerto(p));
}

ConjuntoSelecaoCad SelecionaBlocosVerticeTela(const AplicacaoCad& app)
{
    const ConjuntoSelecaoCad conjunto = NovoConjuntoSelecao(app.ActiveDocument(), kSelTodosBlocos);
    // The CAD window comes to the front before the on-screen pick.
    app.TrazFrente();
    conjunto.SelectOnScreen(FiltroBlocosVertice());
    return conjunto;
}

ConjuntoSelecaoCad SelecionaTextoLayer(const AplicacaoCad& app, const QString& layer, const QString& texto)
{
    return SelecionaTudo(app, kSelTodosTextos, FiltroTextoLayer(layer, texto));
}

ConjuntoSelecaoCad SelecionaTextosLayer(const AplicacaoCad& app, const QString& layer)
{
    // GruposCad is built directly from the codes list {0, 8} and the values list {TEXT, layer},
    // the same parallel layout that AcrescentaGrupo fills.
    return SelecionaTudo(app, kSelTodosTextos, GruposCad {{0, 8}, {QStringLiteral("TEXT"), EscapaCuringa(layer)}});
}

ConjuntoSelecaoCad SelecionaTodosLayer(const AplicacaoCad& app, const QString& layer)
{
    return SelecionaTudo(app, kSelTodos, GruposCad {{8}, {EscapaCuringa(layer)}});
}

ConjuntoSelecaoCad SelecionaTodosLayerFiltro(
    const AplicacaoCad& app, const QString& layer, int codigo, const QString& valor)
{
    return SelecionaTudo(app, kSelTodos, FiltroTodosLayerFiltro(layer, codigo, valor));
}

std::optional<PontoCad> ObtemPontoCad(const AplicacaoCad& app, const QString& mensagem)
{
    // Utility is fetched outside the try, so a failure to reach the document still raises; only
    // ErroAutomacao from the pick itself becomes nullopt.
    const UtilidadeCad util = app.ActiveDocument().Utility();
    try {
        return util.GetPoint(mensagem);
    } catch (const ErroAutomacao&) {
        return std::nullopt;
    }
}

std::optional<EntidadeCad> ObjetoPorHandle(const DocumentoCad& doc, const QString& handle)
{
    try {
        // ErroAutomacao from the lookup becomes nullopt; other exception types propagate.
        return doc.HandleToObject(handle);
    } catch (const ErroAutomacao&) {
        return std::nullopt;
    }
}

void ApagaTextosLayer(const LigacaoCad& cad, const QString& layer, ProgressoCad* progresso)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return;
    // Unlike ApagaBlocosVertice, an error in the selection or the erase propagates to the caller.
    ApagaConjunto(SelecionaTextosLayer(*cad.params.Aplicacao, layer), QStringLiteral("textos"), progresso);
}

void ApagaBlocosVertice(const LigacaoCad& cad, ProgressoCad* progresso)
{
    // The status is shown before connecting, so it appears even when nothing is then deleted.
    if (progresso)
        progresso->MostraStatus(QStringLiteral("Apagando blocos de pontos..."));
    IgnoraFalha([&] {
        if (!cad.Conecta() || !cad.params.Aplicacao)
            return;
        ApagaConjunto(SelecionaBlocosVertice(*cad.params.Aplicacao), QStringLiteral("blocos"), progresso);
    });
}

// ---------------------------------------------------------------- polylines

std::optional<tPontos> LeVerticesPolilinha(const EntidadeCad& entidade)
{
    const QString tipo = entidade.ObjectName();
    tPontos pontos;
    // A line gives its two end points unrounded and is never treated as closed.
    if (tipo == u"AcDbLine") {
        for (const PontoCad& p : {entidade.StartPoint(), entidade.EndPoint()}) {
            tPto v;
            v.Este = p.x;
            v.Norte = p.y;
            pontos.append(v);
        }
        return pontos;
    }
    if (tipo != u"AcDbPolyline" && tipo != u"AcDb2dPolyline")
        return std::nullopt;
    const QVector<double> xy = entidade.Coordinates();
    // Coordinates is a flat x,y list. The test k + 1 < size drops an unpaired last value, and a
    // pair with a NaN or infinite coordinate is skipped. Example: {0,0, 10,0, 10,5} on a closed
    // polyline gives (0,0), (10,0), (10,5), (0,0).
    for (qsizetype k = 0; k + 1 < xy.size(); k += 2) {
        if (!std::isfinite(xy[k]) || !std::isfinite(xy[k + 1]))
            continue;
        tPto v;
        v.Este = CoordenadaPolilinha(xy[k]);
        v.Norte = CoordenadaPolilinha(xy[k + 1]);
        pontos.append(v);
    }
    // The empty check keeps first() from being called on an empty list.
    if (!pontos.isEmpty() && entidade.Closed())
        pontos.append(pontos.first());
    return pontos;
}

tPolilinhaCad SelecionaPolilinha(
    const LigacaoCad& cad, const QString& mensagem, const std::function<void()>& trazProgramaFrente)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return {};
    const AplicacaoCad& app = *cad.params.Aplicacao;
    const DocumentoCad doc = app.ActiveDocument();
    const ColecaoCad<ConjuntoSelecaoCad> conjuntos = doc.SelectionSets();
    std::optional<ConjuntoSelecaoCad> conjunto;
    try {
        // Add raises when a set of that name already exists; the existing set is taken instead and
        // cleared below, so it never carries an earlier selection.
        conjunto = conjuntos.Add(cad.params.NomeSelecao);
    } catch (const ErroAutomacao&) {
        conjunto = conjuntos.Item(cad.params.NomeSelecao);
    }
    app.TrazFrente();
    doc.Utility().Prompt(mensagem);
    conjunto->Clear();
    {
        // The program comes back to the front whatever the pick gives.
        struct Volta {
            // This is a reference to the caller's function, which outlives this block; the
            // destructor runs even when SelectOnScreen throws.
            const std::function<void()>& f;
            ~Volta()
            {
                if (f)
                    f();
            }
        } volta {trazProgramaFrente};
        conjunto->SelectOnScreen({});
    }
    // When nothing was picked the record comes back empty, with an empty Handle that callers test.
    if (conjunto->Count() == 0)
        return {};
    // Only the first selected entity counts; any others are ignored.
    const EntidadeCad e = conjunto->Item(0);
    tPolilinhaCad r;
    r.Vertices = LeVerticesPolilinha(e).value_or(tPontos {});
    // The line test comes first, so Closed is never asked of a line.
    r.Fechada = e.ObjectName() != u"AcDbLine" && e.Closed();
    // An open polyline whose last vertex exactly equals its first also counts as closed; either
    // way the list then ends with the first vertex repeated. An entity of another kind keeps its
    // handle but has no vertices.
    if (!r.Fechada && r.Vertices.size() > 1)
        r.Fechada
            = r.Vertices.last().Este == r.Vertices.first().Este && r.Vertices.last().Norte == r.Vertices.first().Norte;
    r.Handle = e.Handle();
    return r;
}

std::optional<EntidadeCad> AtualizaPolilinha(const DocumentoCad& doc, const tArea& area)
{
    const std::optional<EntidadeCad> e = ObjetoPorHandle(doc, area.Polilinha);
    // With no entity the result is nullopt; with no rows the entity comes back untouched rather
    // than given an empty vertex list.
    if (!e || area.Linhas.isEmpty())
        return e;
    QVector<double> xy;
    xy.reserve(2 * area.Linhas.size() + 2);
    for (const tLinhaPlanilha& l : area.Linhas)
        xy << LeRealOuZero(l.EsteCalculo) << LeRealOuZero(l.NorteCalculo);
    // Appending the first coordinates again closes the outline: 3 rows give 8 values, which make 4
    // vertices, the last equal to the first. Linhas is not empty here, so xy[0] and xy[1] exist.
    xy << xy[0] << xy[1];
    e->SetCoordinates(xy);
    e->Update();
    return e;
}

EntidadeCad InserePolilinha(const DocumentoCad& doc, const tPontos& pontos)
{
    QVector<double> xy;
    // No closing vertex is added, so a closed outline must repeat its first point in pontos.
    xy.reserve(2 * pontos.size());
    for (const tPto& p : pontos)
        xy << double(p.Este) << double(p.Norte);
    return doc.ModelSpace().AddLightweightPolyline(xy);
}

// ---------------------------------------------------------------- layers

void DefineLayer(const tAcadParams& params, const QString& nome, int cor)
{
    const DocumentoCad doc = DocumentoAtivo(params);
    const ColecaoCad<LayerCad> layers = doc.Layers();
    std::optional<LayerCad> layer;
    try {
        // Add raises for an existing layer; the catch then finds it, and its colour is left as it
        // was. A SetColor failure after a successful Add also lands in the catch, which looks the
        // layer up.
        layer = layers.Add(nome);
        layer->SetColor(cor);
    } catch (const ErroAutomacao&) {
        layer = params.EhBricscad ? ProcuraItemColecao(layers, nome) : layers.Item(nome);
    }
    // Neither the active layer nor CECOLOR is restored here; callers that need the earlier state
    // hold a LayerAtivoEscopo or VariavelEscopo around the call.
    doc.SetActiveLayer(*layer);
    doc.SetVariable(QStringLiteral("CECOLOR"), QStringLiteral("256"));
}

// ---------------------------------------------------------------- blocks and images

QString ArquivoBlocoCad(const QString& armazenado)
{
    QString arquivo = armazenado;
    // The match ignores case, so "poste.DWG" becomes "poste.dxf", and other extensions are kept;
    // the result then goes through ResolveCaminho.
    if (arquivo.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive))
        arquivo = arquivo.left(arquivo.size() - 4) + QStringLiteral(".dxf");
    return ResolveCaminho(arquivo);
}

std::optional<EntidadeCad> InsereBloco(const DocumentoCad& doc, const tPto& ponto, const QString& arquivo,
    const QString& layer, double rotacao, double escala, int cor, const tAtributos& atributos)
{
    try {
        const EspacoCad espaco = doc.ActiveSpace() != 1 ? doc.PaperSpace() : doc.ModelSpace();
        const EntidadeCad bloco = espaco.InsertBlock(PontoVariant(double(ponto.Este), double(ponto.Norte)),
            ArquivoBlocoCad(arquivo), escala, escala, escala, RotacaoTexto(rotacao));
        bloco.SetLayer(layer);
        bloco.SetColor(cor);
        // Every attribute is compared with every element. When several elements share a tag, the
        // value of the last one remains. Etiqueta is compared as stored, so it must already be
        // upper case to match.
        for (const AtributoCad& a : bloco.GetAttributes()) {
            const QString etiqueta = a.TagString().toUpper();
            for (const tAtributo& valor : atributos)
                if (valor.Etiqueta == etiqueta)
                    a.SetTextString(valor.Valor);
        }
        return bloco;
    } catch (const Erro&) {
        return std::nullopt;
    }
}

EntidadeCad InsereRaster(
    const EspacoCad& espaco, const QString& arquivo, const tPto& ponto, double escala, const QString& layer)
{
    const EntidadeCad imagem
        = espaco.AddRaster(arquivo, PontoVariant(double(ponto.Este), double(ponto.Norte)), escala, 0);
    imagem.SetLayer(layer);
    return imagem;
}
