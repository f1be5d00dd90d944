/*
 * Lets the user pick a vertex point with only node snap on, reads the vertex there, and puts the
 * reference block in place of its marks. PedidoEscopo shows the caller's waiting panel during the
 * pick and hides it once, either early through encerra or when the scope ends. Scopes restore
 * OSMODE and the active layer. Every exit is reported through SelecaoApoio::fim, and an Erro from
 * the CAD becomes Falha.
 */
#include "cad/marco_apoio_cad.h"

#include "cad/blocos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/erros.h"

#include <optional>

namespace
{

constexpr int kPorLayer = 256;

// The waiting panel shown for the length of a scope.
class PedidoEscopo
{
public:
    // Only a reference to the callback is kept, so the std::function passed in must outlive this
    // object.
    explicit PedidoEscopo(const std::function<void(bool)>& pedindo)
        : m_pedindo(pedindo)
    {
        if (m_pedindo)
            m_pedindo(true);
    }
    ~PedidoEscopo() { encerra(); }
    // pedindo(false) runs at most once, because m_ativo drops after the first call; the destructor
    // after an early encerra does nothing.
    void encerra()
    {
        if (m_pedindo && m_ativo)
            m_pedindo(false);
        m_ativo = false;
    }
    PedidoEscopo(const PedidoEscopo&) = delete;
    PedidoEscopo& operator=(const PedidoEscopo&) = delete;

private:
    const std::function<void(bool)>& m_pedindo;
    bool m_ativo = true;
};

} // namespace

SelecaoApoio SelecionaMarcoApoioCad(const LigacaoCad& cad, int escala, const std::function<void(bool)>& pedindo)
{
    SelecaoApoio r;
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return r;
    try {
        const AplicacaoCad& app = *cad.params.Aplicacao;
        const DocumentoCad doc = app.ActiveDocument();
        const LayerAtivoEscopo layerAtivo(doc);
        std::optional<PontoCad> ponto;
        std::optional<PedidoEscopo> pedido;
        {
            // The inner block restores OSMODE right after the pick, before the vertex is read and
            // the block is inserted.
            const VariavelEscopo osmode(doc, QStringLiteral("OSMODE"));
            doc.SetVariable(QStringLiteral("OSMODE"), kOsmodeNo);
            // The panel appears after OSMODE is set and before the CAD comes forward; on a cancel
            // its destructor hides it.
            pedido.emplace(pedindo);
            app.TrazFrente();
            ponto = ObtemPontoCad(app, kPedidoPontoApoio);
        }
        if (!ponto) {
            r.fim = FimSelecaoApoio::Cancelado;
            return r;
        }
        r.x = ponto->x;
        r.y = ponto->y;
        r.ponto = LePontoVertice(cad.params, ponto->x, ponto->y);
        // The panel is hidden once the point has been read, before anything is drawn.
        pedido->encerra();
        // An empty name means no vertex point stood at the picked place.
        if (r.ponto.Nome.isEmpty()) {
            r.fim = FimSelecaoApoio::SemPonto;
            return r;
        }
        doc.Layers().Add(kLayerBaseReferencia);
        InsereBloco(doc, r.ponto, kBlocoBaseReferencia, kLayerBaseReferencia, 90, escala * 0.0025, kPorLayer,
            {{kEtiquetaVertice, r.ponto.Nome}});
        ApagaMarcasVertice(app, r.ponto, r.ponto.Nome, escala);
        r.fim = FimSelecaoApoio::Lido;
    } catch (const Erro&) {
        r.fim = FimSelecaoApoio::Falha;
    }
    return r;
}
