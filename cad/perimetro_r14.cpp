/*
 * Saves the general perimeter as a standalone DXF. A new document gets a closed polyline on
 * PERIMETRO and loses the survey-point layers' entities; it is then purged, saved and closed, and
 * the project drawing is opened again.
 */
#include "cad/perimetro_r14.h"

#include "cad/desenho_projeto.h"
#include "cad/entidades_desenho.h"
#include "common/erros.h"

bool SalvaPerimetroDxf(
    const LigacaoCad& cad, const tPontos& pontos, const QString& destino, const QString& desenhoProjeto)
{
    // The destination path is checked before the CAD is contacted.
    VerificaCaminhoCad(destino);
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return false;
    const AplicacaoCad& app = *cad.params.Aplicacao;
    try {
        const DocumentoCad doc = app.Documents().Add();
        doc.Activate();
        tPontos anel = pontos;
        // The first point is appended to close the ring; an empty list stays empty.
        if (!anel.isEmpty())
            anel.append(anel.first());
        CriaLayer(doc, kLayerPerimetro, 7, QStringLiteral("CONTINUOUS"), 13);
        DefineLayer(cad.params, kLayerPerimetro, 7);
        InserePolilinha(doc, anel);
        for (const QString& layer : kLayersPontoEntrega) {
            const ConjuntoTemporarioCad conjunto(SelecionaTodosLayer(app, layer));
            conjunto->Erase();
        }
        doc.PurgeAll();
        app.ZoomExtents();
        doc.SaveAs(destino, kTipoGravacaoDxf2000);
        doc.Close(true);
    } catch (const Erro& e) {
        // Any CAD failure is rethrown with the destination in its message, and the reopening steps
        // below do not run.
        throw Erro(QStringLiteral("Não foi possível gravar o perímetro em %1: %2").arg(destino, e.mensagem()));
    }
    if (!desenhoProjeto.isEmpty())
        AbreDesenho(cad, desenhoProjeto);
    FechaDesenho(cad, destino);
    app.ZoomExtents();
    return true;
}
