/*
 * Runs LINE and PLINE, which share ComandoTraco, and the node-snap toggle. LINE adds each segment
 * to the document as soon as its second point arrives, inside an undo mark opened at the first
 * segment and closed by the destructor. PLINE only collects points and adds one polyline in its
 * own mark when the command concludes. Empty input ends either command. The toggle flips one bit
 * of the OSMODE variable and ends at once.
 */
#include "prancheta/comandos/comando_ativo.h"

namespace
{

// LINE and PLINE: points picked or typed, Desfazer takes the last back, Fechar closes.
class ComandoTraco : public ComandoAtivo
{
public:
    ComandoTraco(Interpretador& i, Documento& d, bool polilinha)
        : ComandoAtivo(i, d)
        , m_polilinha(polilinha)
    {
    }
    // Closes the mark opened by the first adicionaLinha, so all segments of one LINE run undo as
    // one step. No mark was opened if no segment was drawn.
    ~ComandoTraco() override
    {
        if (m_marca)
            m_d.terminaMarca();
    }
    QString prompt() const override
    {
        if (m_pontos.isEmpty())
            return m_polilinha ? QStringLiteral("Especifique o ponto inicial:")
                               : QStringLiteral("Especifique o primeiro ponto:");
        if (m_pontos.size() < (m_polilinha ? 3 : 3))
            return QStringLiteral("Especifique o próximo ponto ou [Desfazer]:");
        return QStringLiteral("Especifique o próximo ponto ou [Fechar/Desfazer]:");
    }
    std::optional<Ponto3> pontoBase() const override
    {
        // The last point given, or none before the first.
        return m_pontos.isEmpty() ? std::nullopt : std::optional(m_pontos.back());
    }
    bool entrada(const QString& token) override
    {
        // An empty answer finishes. For PLINE this builds the open polyline.
        if (token.trimmed().isEmpty())
            return conclui(false);
        if (Opcao(token, {"F", "FECHAR", "C", "CLOSE"})) {
            // With fewer than three points the close request is reported and the command keeps
            // waiting.
            if (m_pontos.size() < 3) {
                m_i.mostra(QStringLiteral("São necessários ao menos três pontos para fechar."));
                return false;
            }
            // LINE draws the closing segment from the last point to the first. PLINE only sets
            // `fechada` in conclui.
            if (!m_polilinha)
                adicionaLinha(m_pontos.back(), m_pontos.front());
            return conclui(true);
        }
        if (Opcao(token, {"D", "DESFAZER", "U", "UNDO"})) {
            if (m_pontos.isEmpty())
                return false;
            // Takes back the last point. For LINE it also erases the segment that ended there.
            // With A, B, C given, the points drop back to A, B and BC is erased, so a next point D
            // draws BD.
            m_pontos.removeLast();
            // For LINE with a single point no segment exists yet, so only the point goes.
            if (!m_polilinha && !m_linhas.isEmpty())
                m_d.apaga(m_linhas.takeLast());
            return false;
        }
        const std::optional<Ponto3> p = LePontoDigitado(token.trimmed());
        if (!p) {
            m_i.mostra(QStringLiteral("Ponto inválido: \"%1\". Digite x,y ou x,y,z.").arg(token.trimmed()));
            return false;
        }
        return ponto(*p);
    }
    bool ponto(Ponto3 p) override
    {
        // For LINE each new point after the first adds the segment from the previous point.
        if (!m_polilinha && !m_pontos.isEmpty())
            adicionaLinha(m_pontos.back(), p);
        m_pontos.append(p);
        return false;
    }

private:
    void adicionaLinha(Ponto3 a, Ponto3 b)
    {
        if (!m_marca) {
            m_d.iniciaMarca();
            m_marca = true;
        }
        Entidade e;
        e.tipo = TipoEntidade::Linha;
        e.layer = m_d.layerAtivo;
        e.p0 = a;
        e.p1 = b;
        m_linhas.append(m_d.adiciona(e));
    }
    bool conclui(bool fechada)
    {
        // LINE's segments are already in the document. PLINE with fewer than two points adds
        // nothing.
        if (!m_polilinha || m_pontos.size() < 2)
            return true;
        Entidade e;
        e.tipo = TipoEntidade::Polilinha;
        e.layer = m_d.layerAtivo;
        e.fechada = fechada;
        // Only the first point's z is kept, as elevation. Coordinates are stored as x, y pairs, so
        // (1,2,5) and (3,4,7) give coordenadas [1,2,3,4] with elevacao 5.
        e.elevacao = m_pontos.front().z;
        for (const Ponto3& p : m_pontos)
            e.coordenadas << p.x << p.y;
        m_d.iniciaMarca();
        m_d.adiciona(e);
        m_d.terminaMarca();
        return true;
    }
    bool m_polilinha;
    bool m_marca = false;
    QVector<Ponto3> m_pontos;
    QVector<Handle> m_linhas;
};

std::unique_ptr<ComandoAtivo> Linha(ContextoComando& c)
{
    return std::make_unique<ComandoTraco>(c.interpretador, c.desenho(), false);
}

std::unique_ptr<ComandoAtivo> Polilinha(ContextoComando& c)
{
    return std::make_unique<ComandoTraco>(c.interpretador, c.desenho(), true);
}

// Node snap on or off: bit 8 of OSMODE.
std::unique_ptr<ComandoAtivo> AlternaSnapNo(ContextoComando& c)
{
    Documento& d = c.desenho();
    // XOR with 8 flips that bit alone. An OSMODE of 37 becomes 45, and 45 goes back to 37.
    const int modo = d.variavel(QStringLiteral("OSMODE")).toInt() ^ 8;
    d.defineVariavel(QStringLiteral("OSMODE"), modo);
    // The message reads the bit from the new value.
    c.mostra(modo & 8 ? QStringLiteral("<Snap ao nó ativado>") : QStringLiteral("<Snap ao nó desativado>"));
    return nullptr;
}

} // namespace

void ComandosDesenho(RegistroComandos& r)
{
    r.adiciona({.nomes = {"LINE", "L", "LINHA"}, .trata = Linha});
    r.adiciona({.nomes = {"PLINE", "PL", "POLILINHA"}, .trata = Polilinha});
    r.adiciona({.nomes = {"SNAPNO", "OSNAP", "OS"}, .trata = AlternaSnapNo});
}
