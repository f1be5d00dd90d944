/*
 * Draws a neighbour's text as MText on the confrontantes layer and leaves it to the user to place
 * through MOVE. The anchor is the row's initial coordinates, or the first vertex of its island
 * when the island column is filled. A missing scale or point is reported through the mensagem
 * callback and draws nothing. The waiting panel stays up from just before the text is made until
 * the function returns.
 */
#include "cad/texto_confrontante.h"

#include "cad/entidades_desenho.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"

#include <cmath>

namespace
{

// Columns of the register row: initial north, initial east and island name.
constexpr int kColunaNorteInicial = 5;
constexpr int kColunaEsteInicial = 6;
constexpr int kColunaIlha = 29;
constexpr int kCorConfrontantes = 7;
constexpr int kCorPorLayer = 256;
constexpr double kAzimuteHorizontal = 90;
// Height per unit of scale: scale 1000 gives text 2.5 high.
constexpr double kFatorAltura = 0.0025;
constexpr int kFixacaoSuperiorEsquerda = 1;
constexpr int kFixacaoMeioCentro = 5;
const QString kEstiloTexto = QStringLiteral("ARIAL");

// Hides the panel however the command ends.
class PainelTexto
{
public:
    // The panel is shown here and hidden by the destructor, so no exception or early return leaves
    // it up.
    explicit PainelTexto(PainelAguardandoCad& painel)
        : m_painel(painel)
    {
        m_painel.mostra(kAguardandoTexto, QString());
    }
    ~PainelTexto() { m_painel.esconde(); }
    PainelTexto(const PainelTexto&) = delete;
    PainelTexto& operator=(const PainelTexto&) = delete;

private:
    PainelAguardandoCad& m_painel;
};

} // namespace

QString EscapaMText(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // Backslash and braces control MText formatting; each is escaped, so A{B} becomes A\{B\}.
        if (c == u'\\' || c == u'{' || c == u'}')
            r += u'\\';
        r += c;
    }
    return r;
}

std::optional<PontoCad> PontoTextoConfrontante(const PedidoTextoConfrontante& pedido)
{
    std::optional<double> este, norte;
    if (!pedido.linha.value(kColunaIlha).trimmed().isEmpty()) {
        if (pedido.verticesIlha.isEmpty())
            return std::nullopt;
        este = LeReal(pedido.verticesIlha.first().Este);
        norte = LeReal(pedido.verticesIlha.first().Norte);
    } else {
        este = LeReal(pedido.linha.value(kColunaEsteInicial));
        norte = LeReal(pedido.linha.value(kColunaNorteInicial));
    }
    // An unreadable coordinate gives no point, as does an island with no vertices.
    if (!este || !norte)
        return std::nullopt;
    return PontoVariant(*este, *norte);
}

std::optional<EntidadeCad> DesenhaTextoConfrontante(const LigacaoCad& cad, PainelAguardandoCad& painel,
    const PedidoTextoConfrontante& pedido,
    const std::function<void(const QString& titulo, const QString& texto)>& mensagem)
{
    if (pedido.escala == kSemEscala || pedido.escala <= 0) {
        mensagem(QStringLiteral("Erro!!"), kMensagemSemEscala);
        return std::nullopt;
    }
    const std::optional<PontoCad> ponto = PontoTextoConfrontante(pedido);
    if (!ponto) {
        const QString ilha = pedido.linha.value(kColunaIlha).trimmed();
        mensagem(QStringLiteral("Atenção"),
            ilha.isEmpty()
                ? QStringLiteral("O confrontante não tem as coordenadas do ponto inicial. O texto não foi desenhado.")
                : QStringLiteral("A ilha \"%1\" não está cadastrada ou não tem vértices. O texto não foi desenhado.")
                      .arg(ilha));
        return std::nullopt;
    }
    // The checks above need no CAD; a failed connection returns without a message.
    if (!cad.Conecta())
        return std::nullopt;
    try {
        DefineLayer(cad.params, kLayerConfrontantes, kCorConfrontantes);
        const double altura = pedido.escala * kFatorAltura;
        // The width is MaiorLinhaTexto times the height, rounded: 20 at height 2.5 gives 50.
        const double largura = std::round(MaiorLinhaTexto(pedido.texto) * altura);
        const PainelTexto aguardando(painel);
        std::optional<EntidadeCad> texto;
        {
            // The mark ends before the MOVE, which keeps the CAD busy until the user places the text.
            const DocumentoCad doc = DocumentoAtivo(cad.params);
            const MarcaDesfazerCad marca(doc);
            // A drawing without the style would keep a half-made text.
            doc.TextStyles().Add(kEstiloTexto);
            texto = InsereMText(cad, *ponto, EscapaMText(pedido.texto), kEstiloTexto, altura, largura,
                kAzimuteHorizontal, kCorPorLayer, pedido.centralizado ? kFixacaoMeioCentro : kFixacaoSuperiorEsquerda);
        }
        if (!texto)
            return std::nullopt;
        cad.params.Aplicacao->TrazFrente();
        // MOVE of the last entity with the insertion point as base, the second point left to the
        // user.
        EnviaComando(cad.params,
            QStringLiteral("_.move _l  ") + TextoGeral(ponto->x) + u',' + TextoGeral(ponto->y) + QStringLiteral(",0"));
        return texto;
    } catch (const Erro&) {
        // Any Erro gives no text and no message; the undo mark and the panel are closed by their
        // destructors.
        return std::nullopt;
    }
}
