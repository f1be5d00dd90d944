#pragma once
// The small routines through which the drawing commands create, find, read and delete entities
// in the running CAD: texts, named selection sets with their filters, picks, layers, polylines,
// blocks with attributes and raster images. They show no message of their own; the commands
// connect first, keep the undo mark and report failures.
#include "areas/registros_area.h"
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "common/ponto_vertice.h"

#include <QString>
#include <cmath>
#include <optional>

// The named selection sets of these routines.
inline const QString kSelTodosBlocos = QStringLiteral("SEL_TODOS_BLOCOS");
inline const QString kSelTodosTextos = QStringLiteral("SEL_TODOS_TEXTOS");
inline const QString kSelTodos = QStringLiteral("SEL_TODOS");
inline const QString kSelTodosPontos = QStringLiteral("SEL_TODOS_PONTOS");

// A picked polyline: handle, closed (or last vertex equal to the first) and its vertices (only
// east and north set).
struct tPolilinhaCad {
    QString Handle;
    bool Fechada = false;
    tPontos Vertices;
};

// An attribute value for InsereBloco: the tag (upper case) and its text.
struct tAtributo {
    QString Etiqueta;
    QString Valor;
};
using tAtributos = QList<tAtributo>;

// (x, y, z): east in x, north in y.
inline PontoCad PontoVariant(double x, double y, double z = 0)
{
    return {x, y, z};
}

// The active document of a connected CAD; raises Erro when the record holds no application.
DocumentoCad DocumentoAtivo(const tAcadParams& params);

// ---- undo marks, progress, variables and the active layer held for a scope

// Starts an undo mark and ends it however the scope ends.
class MarcaDesfazerCad
{
public:
    explicit MarcaDesfazerCad(DocumentoCad doc);
    ~MarcaDesfazerCad();
    MarcaDesfazerCad(const MarcaDesfazerCad&) = delete;
    MarcaDesfazerCad& operator=(const MarcaDesfazerCad&) = delete;

private:
    DocumentoCad m_doc;
};

// Shows the progress for the length of a scope; without a progress, nothing.
class ProgressoEscopo
{
public:
    ProgressoEscopo(ProgressoCad* progresso, int maximo, const QString& texto);
    ~ProgressoEscopo();
    ProgressoEscopo(const ProgressoEscopo&) = delete;
    ProgressoEscopo& operator=(const ProgressoEscopo&) = delete;
    void avanca() const;

private:
    ProgressoCad* m_progresso;
};

// Remembers a CAD variable (OSMODE, CECOLOR…) and puts it back however the scope ends.
class VariavelEscopo
{
public:
    VariavelEscopo(DocumentoCad doc, const QString& nome);
    ~VariavelEscopo();
    VariavelEscopo(const VariavelEscopo&) = delete;
    VariavelEscopo& operator=(const VariavelEscopo&) = delete;

private:
    DocumentoCad m_doc;
    QString m_nome;
    QCborValue m_valor;
};

// Remembers the active layer and makes it active again however the scope ends.
class LayerAtivoEscopo
{
public:
    explicit LayerAtivoEscopo(DocumentoCad doc);
    ~LayerAtivoEscopo();
    LayerAtivoEscopo(const LayerAtivoEscopo&) = delete;
    LayerAtivoEscopo& operator=(const LayerAtivoEscopo&) = delete;

private:
    DocumentoCad m_doc;
    std::optional<LayerCad> m_layer;
};

// Deletes a selection set however the scope ends.
class ConjuntoTemporarioCad
{
public:
    explicit ConjuntoTemporarioCad(ConjuntoSelecaoCad conjunto)
        : m_conjunto(std::move(conjunto))
    {
    }
    ~ConjuntoTemporarioCad();
    ConjuntoTemporarioCad(const ConjuntoTemporarioCad&) = delete;
    ConjuntoTemporarioCad& operator=(const ConjuntoTemporarioCad&) = delete;
    const ConjuntoSelecaoCad& operator*() const { return m_conjunto; }
    const ConjuntoSelecaoCad* operator->() const { return &m_conjunto; }

private:
    ConjuntoSelecaoCad m_conjunto;
};

// ---- texts

// Rotation in degrees of a text drawn at an azimuth: an azimuth below 89 or above 269 is turned
// by 180 first (InsereTexto keeps exactly 0), then |NormalizaAngulo(360 - angle + 90)|.
double GrausTextoCad(double azimute, bool manteZero);

// A multiline text in model space: style, rotation (azimuth in degrees), colour, height and
// attachment point. Nothing is drawn, and nullopt returned, when the CAD does not answer.
std::optional<EntidadeCad> InsereMText(const LigacaoCad& cad, const PontoCad& ponto, const QString& texto,
    const QString& estilo, double altura, double largura, double angulo, int cor, int pontoFixacao);

// A text in model space: style, rotation (azimuth in degrees), colour and alignment (the CAD's
// number); above 0 the alignment point is the insertion point.
EntidadeCad InsereTexto(const DocumentoCad& doc, const PontoCad& ponto, const QString& texto, const QString& estilo,
    double altura, double angulo, int alinhamento, int cor);

// ---- selections

// Deletes the named set when it exists, adds it anew and clears it.
ConjuntoSelecaoCad NovoConjuntoSelecao(const DocumentoCad& doc, const QString& nome);

// The filters of the selection family, as DXF group codes and values.
GruposCad FiltroBlocosVertice();
// Vertex blocks strictly inside the square of 100 units each side of `p`, below elevation 100000.
GruposCad FiltroBlocosVerticePerto(const PontoCad& p);
GruposCad FiltroTextoLayer(const QString& layer, const QString& texto);
GruposCad FiltroTodosLayerFiltro(const QString& layer, int codigo, const QString& valor);

ConjuntoSelecaoCad SelecionaBlocosVertice(const AplicacaoCad& app);
ConjuntoSelecaoCad SelecionaBlocosVerticePerto(const AplicacaoCad& app, const PontoCad& p);
// Picked on screen with the vertex-block filter, the CAD's window in front.
ConjuntoSelecaoCad SelecionaBlocosVerticeTela(const AplicacaoCad& app);
// Texts of the layer whose text is exactly `texto` (wildcards taken literally).
ConjuntoSelecaoCad SelecionaTextoLayer(const AplicacaoCad& app, const QString& layer, const QString& texto);
ConjuntoSelecaoCad SelecionaTextosLayer(const AplicacaoCad& app, const QString& layer);
ConjuntoSelecaoCad SelecionaTodosLayer(const AplicacaoCad& app, const QString& layer);
// Entities of the layer with group `codigo` equal to `valor`; the whole layer when `valor` is empty.
ConjuntoSelecaoCad SelecionaTodosLayerFiltro(
    const AplicacaoCad& app, const QString& layer, int codigo, const QString& valor);

// The CAD's point pick; nullopt when the user cancels.
std::optional<PontoCad> ObtemPontoCad(const AplicacaoCad& app, const QString& mensagem);

// The entity of that handle; nullopt when there is none.
std::optional<EntidadeCad> ObjetoPorHandle(const DocumentoCad& doc, const QString& handle);

// Deletes the texts of the layer, under "Apagando N textos...".
void ApagaTextosLayer(const LigacaoCad& cad, const QString& layer, ProgressoCad* progresso = nullptr);
// Deletes every vertex block, under "Apagando N blocos..."; failures end it silently.
void ApagaBlocosVertice(const LigacaoCad& cad, ProgressoCad* progresso = nullptr);

// ---- polylines

// A polyline vertex's coordinate as it is read: rounded to 10 decimals.
inline double CoordenadaPolilinha(double v)
{
    return std::round(v * 1e10) / 1e10;
}

// The vertices of a lightweight or 2D polyline (each coordinate rounded to 10 decimals, the first
// vertex repeated at the end when closed) or the two ends of a line; nullopt for another kind.
std::optional<tPontos> LeVerticesPolilinha(const EntidadeCad& entidade);

// The user picks a polyline: the first entity selected on screen after `mensagem` on the CAD's
// prompt line. `trazProgramaFrente` brings the calling program back afterwards. An empty record
// when the CAD does not answer or nothing is picked.
tPolilinhaCad SelecionaPolilinha(
    const LigacaoCad& cad, const QString& mensagem, const std::function<void()>& trazProgramaFrente = {});

// The area's polyline (by its handle) given the computed east and north of its rows, closed by
// the first row again; nullopt when no entity has the handle.
std::optional<EntidadeCad> AtualizaPolilinha(const DocumentoCad& doc, const tArea& area);

// An open lightweight polyline in model space through the points' east and north.
EntidadeCad InserePolilinha(const DocumentoCad& doc, const tPontos& pontos);

// ---- collections and layers

// The first item named `nome`, or the item at index 0 when none is (BricsCAD's lookup).
template<typename T> T ProcuraItemColecao(const ColecaoCad<T>& colecao, const QString& nome)
{
    const int n = colecao.Count();
    for (int i = 0; i < n; ++i) {
        const T item = colecao.Item(i);
        if (item.Name() == nome)
            return item;
    }
    return colecao.Item(0);
}

// Adds (or takes) the layer with colour `cor`, makes it active and sets CECOLOR to 256. On
// BricsCAD an existing layer is found by ProcuraItemColecao.
void DefineLayer(const tAcadParams& params, const QString& nome, int cor);

// ---- blocks and images

// The native path of a block drawing named in a stored table: "c:\keldara\X.dwg" is the X.dxf of
// the base folder.
QString ArquivoBlocoCad(const QString& armazenado);

// Inserts the drawing `arquivo` as a block (paper space when that is the active one, else model
// space) at the point with rotation RotacaoTexto(rotacao) and scale `escala`, on the layer with
// the colour; attributes whose upper-cased tag matches an element get its value. Failures are
// swallowed: nullopt.
std::optional<EntidadeCad> InsereBloco(const DocumentoCad& doc, const tPto& ponto, const QString& arquivo,
    const QString& layer, double rotacao, double escala, int cor, const tAtributos& atributos);

// A raster image in the space at the point with the scale (its width in drawing units), rotation
// 0, on the layer.
EntidadeCad InsereRaster(
    const EspacoCad& espaco, const QString& arquivo, const tPto& ponto, double escala, const QString& layer);
