/*
 * Runs ZOOM as a staged command whose result is one call to the environment's zoom callback. Stage
 * 0 takes an option, a scale factor or a first corner. Stage 1 takes the opposite corner, stage 2
 * the center and stage 3 the view height. faz passes an option letter with the points and value,
 * and ends the command. With no callback it ends silently.
 */
#include "common/formatacao.h"
#include "prancheta/comandos/comando_ativo.h"

namespace
{

class ComandoZoom : public ComandoAtivo
{
public:
    ComandoZoom(Interpretador& i, Documento& d, const Interpretador::Ambiente& a)
        : ComandoAtivo(i, d)
        , m_a(a)
    {
    }
    QString prompt() const override
    {
        if (m_etapa == 1)
            return QStringLiteral("Especifique o canto oposto:");
        if (m_etapa == 2)
            return QStringLiteral("Especifique o ponto central:");
        if (m_etapa == 3)
            return QStringLiteral("Digite a altura da vista:");
        return QStringLiteral("Especifique um canto da janela, um fator de escala (nX) ou [Extensão/Centro/Janela]:");
    }
    std::optional<Ponto3> pontoBase() const override { return m_etapa == 1 ? std::optional(m_a1) : std::nullopt; }
    bool entrada(const QString& token) override
    {
        const QString t = token.trimmed();
        // An empty answer ends ZOOM without zooming.
        if (t.isEmpty())
            return true;
        if (m_etapa == 0 && Opcao(t, {"E", "EXTENSAO", "EXTENTS", "A", "ALL", "TUDO"}))
            return faz(QStringLiteral("E"), {}, {}, 0);
        // Window needs no stage of its own, because a corner given at stage 0 already starts a
        // window.
        if (m_etapa == 0 && Opcao(t, {"J", "JANELA", "W", "WINDOW"}))
            return false;
        if (m_etapa == 0 && Opcao(t, {"C", "CENTRO", "CENTER"})) {
            m_etapa = 2;
            return false;
        }
        // A typed point is tried first, so "5,5" is a corner or center and not a number.
        if (const std::optional<Ponto3> p = LePontoDigitado(t))
            return ponto(*p);
        QString numero = t;
        // A trailing x is dropped, so "2x" is a factor of 2. It is also accepted as a height at
        // stage 3.
        if (numero.endsWith(QLatin1Char('x'), Qt::CaseInsensitive))
            numero.chop(1);
        const std::optional<double> v = LeReal(numero);
        // Only positive values are taken, as a height at stage 3 or a factor at stage 0.
        if (v && *v > 0 && m_etapa == 3)
            return faz(QStringLiteral("C"), m_a1, {}, *v);
        if (v && *v > 0 && m_etapa == 0)
            return faz(QStringLiteral("F"), {}, {}, *v);
        m_i.mostra(QStringLiteral("Entrada inválida: \"%1\".").arg(t));
        return false;
    }
    bool ponto(Ponto3 p) override
    {
        switch (m_etapa) {
        case 0:
            m_a1 = p;
            m_etapa = 1;
            return false;
        case 1:
            // The window goes from the first corner to this point.
            return faz(QStringLiteral("W"), m_a1, p, 0);
        case 2:
            m_a1 = p;
            m_etapa = 3;
            return false;
        default:
            return false;
        }
    }

private:
    bool faz(const QString& opcao, Ponto3 a, Ponto3 b, double v)
    {
        // With no zoom callback nothing happens, but the command still ends.
        if (m_a.zoom)
            m_a.zoom(opcao, a, b, v);
        return true;
    }
    const Interpretador::Ambiente& m_a;
    int m_etapa = 0;
    Ponto3 m_a1;
};

std::unique_ptr<ComandoAtivo> Zoom(ContextoComando& c)
{
    return std::make_unique<ComandoZoom>(c.interpretador, c.desenho(), c.ambiente);
}

} // namespace

void ComandosVista(RegistroComandos& r)
{
    r.adiciona({.nomes = {"ZOOM", "Z"}, .trata = Zoom});
}
