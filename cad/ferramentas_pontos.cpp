/*
 * Point tools driven from the program against the CAD. One centres the view on a coordinate. One
 * lets the user snap to a vertex mark and edit that point through a dialog. One turns the vertex
 * blocks along a picked polyline to each vertex's bisector rotation. Each tool checks the
 * connection first and reports failure as false, nullopt or 0, and the edits are grouped under one
 * undo mark.
 */
#include "cad/ferramentas_pontos.h"

#include "cad/blocos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/angulo_texto.h"

#include <QSet>

#include <cmath>

namespace
{

// The value passed to ZoomCenter is the scale times this factor: scale 1000 passes 10.
constexpr double kFatorZoom = 0.01;
constexpr int kSnapNos = 8; // OSMODE: node snap only
constexpr double kAzimuteMarca = 90;
constexpr int kViewportAtivo = 0;

// The tolerance applies to each axis separately, which makes a square rather than a circle around
// the vertex.
bool NoVertice(const PontoCad& p, const tPto& vertice)
{
    return std::abs(p.x - double(vertice.Este)) <= ToleranciaBlocoVertice
        && std::abs(p.y - double(vertice.Norte)) <= ToleranciaBlocoVertice;
}

} // namespace

bool VisualizaPontoCad(const LigacaoCad& cad, double este, double norte, int escala)
{
    try {
        if (!cad.Conecta() || !cad.params.Aplicacao)
            return false;
        cad.params.Aplicacao->ZoomCenter(PontoVariant(este, norte), escala * kFatorZoom);
        cad.params.Aplicacao->TrazFrente();
        return true;
    } catch (const Erro&) {
        // Any Erro from the zoom or the window switch gives false.
        return false;
    }
}

std::optional<EdicaoPonto> EditaPonto(
    const LigacaoCad& cad, DialogoEditaPonto& dialogo, double este, double norte, int escala, tVertExist* ocupacao)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return std::nullopt;
    // A point with an empty name is taken to mean no point lies there, and nothing is edited.
    const tPto antigo = LePontoVertice(cad.params, este, norte);
    if (antigo.Nome.isEmpty())
        return std::nullopt;
    const std::optional<tPto> novo = dialogo.edita(antigo);
    if (!novo)
        return std::nullopt;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    // One undo mark covers the update and the redrawn marks, so a single undo reverts the whole
    // edit.
    const MarcaDesfazerCad marca(doc);
    AtualizaPontoVertice(doc, antigo, *novo, ocupacao);
    // The marks are redrawn only when the name changed; other changes rely on AtualizaPontoVertice
    // alone.
    if (novo->Nome != antigo.Nome) {
        ApagaMarcasVertice(*cad.params.Aplicacao, antigo, antigo.Nome, escala);
        InsereBlocoVertice(doc, *novo, kAzimuteMarca, escala);
    }
    return EdicaoPonto {antigo, *novo};
}

std::optional<EdicaoPonto> EditaPontoEscolhido(
    const LigacaoCad& cad, PainelAguardandoCad& painel, DialogoEditaPonto& dialogo, int escala, tVertExist* ocupacao)
{
    const PainelEscopo aguardando(painel, QStringLiteral("Editando Pontos ..."));
    try {
        if (!cad.Conecta() || !cad.params.Aplicacao)
            return std::nullopt;
        const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
        std::optional<PontoCad> escolhido;
        {
            // OSMODE is held in this inner block, so the user's value is back before the edit
            // dialog opens.
            const VariavelEscopo osmode(doc, QStringLiteral("OSMODE"));
            doc.SetVariable(QStringLiteral("OSMODE"), kSnapNos);
            cad.params.Aplicacao->TrazFrente();
            escolhido = ObtemPontoCad(*cad.params.Aplicacao, QStringLiteral("Selecione o ponto a editar: "));
        }
        if (!escolhido)
            return std::nullopt;
        return EditaPonto(cad, dialogo, escolhido->x, escolhido->y, escala, ocupacao);
    } catch (const Erro&) {
        return std::nullopt;
    }
}

int RotacionaBlocosBissetriz(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso,
    const std::function<void()>& trazProgramaFrente)
{
    PainelEscopo aguardando(painel, QStringLiteral("Rotacionado Blocos pela Bissetriz ..."));
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return 0;
    const tPolilinhaCad polilinha = SelecionaPolilinha(
        cad, QStringLiteral("Selecione a polilinha onde os blocos serão rotacionados:"), trazProgramaFrente);
    if (polilinha.Handle.isEmpty() || polilinha.Vertices.isEmpty())
        return 0;
    const tPontos& pontos = polilinha.Vertices;
    qsizetype n = pontos.size();
    // A closed polyline's closing duplicate is its first vertex again.
    if (polilinha.Fechada && n > 1 && pontos.first().Este == pontos.last().Este
        && pontos.first().Norte == pontos.last().Norte)
        --n;

    const AplicacaoCad& app = *cad.params.Aplicacao;
    const DocumentoCad doc = app.ActiveDocument();
    // n vertices give n - 1 progress steps, one for each vertex but the first: a closed square
    // read as 5 points has n = 4 and 3 steps.
    const ProgressoEscopo medidor(progresso, int(n - 1), QStringLiteral("Rotacionando Blocos ..."));
    aguardando.esconde();
    const MarcaDesfazerCad marca(doc);
    QSet<QString> girados;
    // Blocks standing at a vertex: they keep that vertex's rotation.
    QSet<QString> noVertice;
    for (qsizetype v = 0; v < n; ++v) {
        if (v > 0)
            medidor.avanca();
        const tPto& vertice = pontos[v];
        // The bisector rotation of vertex v, converted by RotacaoTexto, goes to every block found
        // near v.
        const double rotacao = RotacaoTexto(RotacaoBissetriz(pontos, v, polilinha.Fechada));
        const ConjuntoSelecaoCad blocos
            = SelecionaBlocosVerticePerto(app, PontoVariant(double(vertice.Este), double(vertice.Norte)));
        for (int i = 0; i < blocos.Count(); ++i) {
            const EntidadeCad b = blocos.Item(i);
            const QString handle = b.Handle();
            // A block standing on this vertex is recorded and turned. A block only near it is
            // skipped if an earlier vertex already recorded it. A block near several vertices and
            // on none keeps the rotation of the last of them. A block on a later vertex is turned
            // again when that vertex comes, since vertices are visited in order.
            if (NoVertice(b.InsertionPoint(), vertice))
                noVertice.insert(handle);
            else if (noVertice.contains(handle))
                continue;
            b.SetRotation(rotacao);
            girados.insert(handle);
        }
    }
    doc.Regen(kViewportAtivo);
    // The result counts distinct blocks, however many times each was turned.
    return int(girados.size());
}
