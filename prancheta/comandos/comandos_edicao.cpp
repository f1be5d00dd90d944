/*
 * Runs the editing commands that work on a selection: MOVE, ROTATE, DRAWORDER, BURST and ERASE,
 * plus U. ComandoSobreSelecao holds a stage counter shared by MOVE and ROTATE. Stage 0 selects,
 * stage 1 takes the base point, and later stages belong to each command. Tokens go first to
 * emSelecao or seleciona for the selection. The change then runs over every selected handle
 * through aplica, and MOVE and ROTATE go through altera, which wraps the change in m_d.altera.
 * Each command returns true to end.
 */
#include "common/formatacao.h"
#include "prancheta/comandos/comando_ativo.h"
#include "prancheta/engine/transformacoes.h"

#include <QtMath>
#include <cmath>

namespace
{

// MOVE and ROTATE: objects are selected, then a base point is given, then the command's own
// steps; the change goes over the selection in one undo mark.
class ComandoSobreSelecao : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    // Only stage 0 asks for a selection.
    bool pedeSelecao() const override { return m_etapa == 0; }
    // The base point is offered only at stage 2, the step right after it is given.
    std::optional<Ponto3> pontoBase() const override { return m_etapa == 2 ? std::optional(m_base) : std::nullopt; }

protected:
    // The prompt of the selection and base-point steps; empty after them.
    QString promptInicial() const
    {
        switch (m_etapa) {
        case 0:
            return QStringLiteral("Selecione objetos:");
        case 1:
            return QStringLiteral("Especifique o ponto base:");
        default:
            return {};
        }
    }
    // Runs `f` on each selected entity through m_d.altera. It returns true so the caller ends the
    // command.
    template<typename F> bool altera(F f)
    {
        aplica([this, &f](Handle h) { m_d.altera(h, f); });
        return true;
    }

    int m_etapa = 0;
    Ponto3 m_base;
};

class ComandoMove : public ComandoSobreSelecao
{
public:
    using ComandoSobreSelecao::ComandoSobreSelecao;
    QString prompt() const override
    {
        const QString p = promptInicial();
        return p.isEmpty() ? QStringLiteral("Especifique o segundo ponto:") : p;
    }
    bool entrada(const QString& token) override
    {
        // emSelecao gets the stage by reference. When it returns true the token was taken there,
        // and `termina` is the answer.
        if (bool termina = false; emSelecao(token, m_etapa, termina))
            return termina;
        const std::optional<Ponto3> p = LePontoDigitado(token);
        if (!p) {
            m_i.mostra(QStringLiteral("Ponto inválido: \"%1\".").arg(token));
            return false;
        }
        return ponto(*p);
    }
    bool ponto(Ponto3 p) override
    {
        // A point picked while selecting is ignored.
        if (m_etapa == 0)
            return false;
        if (m_etapa == 1) {
            m_base = p;
            m_etapa = 2;
            return false;
        }
        // The displacement is second point minus base. A base of (1,2) and a second point of (4,6)
        // move everything by (3,4).
        const Ponto3 d = p - m_base;
        return altera([d](Entidade& e) { MoveEntidade(e, d); });
    }
};

class ComandoRotate : public ComandoSobreSelecao
{
public:
    using ComandoSobreSelecao::ComandoSobreSelecao;
    QString prompt() const override
    {
        // Stage 2 asks for the angle, stage 3 for the reference, stage 4 for its second point, and
        // stage 5 for the new angle.
        switch (m_etapa) {
        case 0:
        case 1:
            return promptInicial();
        case 2:
            return QStringLiteral("Especifique o ângulo de rotação ou [Referência]:");
        case 3:
            return QStringLiteral("Especifique o ângulo de referência:");
        case 4:
            return QStringLiteral("Especifique o segundo ponto:");
        default:
            return QStringLiteral("Especifique o novo ângulo:");
        }
    }
    bool entrada(const QString& token) override
    {
        if (bool termina = false; emSelecao(token, m_etapa, termina))
            return termina;
        // "R" or "REFERENCE" is taken only at stage 2 and switches to the reference steps.
        if (m_etapa == 2
            && (NomeComando(token) == QLatin1String("R") || NomeComando(token) == QLatin1String("REFERENCE"))) {
            m_etapa = 3;
            return false;
        }
        // A typed point is tried before a number, so "5,5" is read as a point.
        if (const std::optional<Ponto3> p = LePontoDigitado(token))
            return ponto(*p);
        const std::optional<double> graus = LeReal(token);
        // Angles are typed in degrees and taken only at stages 2, 3 and 5. At stage 3 the number
        // becomes the reference. At stage 5 the rotation is new minus reference, so a reference of
        // 30 and a new angle of 90 rotate by 60 degrees.
        if (graus && (m_etapa == 2 || m_etapa == 3 || m_etapa == 5)) {
            const double a = qDegreesToRadians(*graus);
            if (m_etapa == 3) {
                m_referencia = a;
                m_etapa = 5;
                return false;
            }
            return gira(m_etapa == 5 ? a - m_referencia : a);
        }
        m_i.mostra(QStringLiteral("Entrada inválida: \"%1\".").arg(token));
        return false;
    }
    bool ponto(Ponto3 p) override
    {
        switch (m_etapa) {
        case 1:
            m_base = p;
            m_etapa = 2;
            return false;
        case 2:
            // The angle of the line from base to point. A base of (0,0) and a point of (0,5) give
            // atan2(5,0), which is 90 degrees.
            return gira(std::atan2(p.y - m_base.y, p.x - m_base.x));
        case 3:
            m_ref1 = p;
            m_etapa = 4;
            return false;
        case 4:
            // The reference is the angle of the line through the two reference points.
            m_referencia = std::atan2(p.y - m_ref1.y, p.x - m_ref1.x);
            m_etapa = 5;
            return false;
        case 5:
            return gira(std::atan2(p.y - m_base.y, p.x - m_base.x) - m_referencia);
        default:
            return false;
        }
    }

private:
    bool gira(double angulo)
    {
        // `angulo` is captured by reference. This works because altera runs the lambda before gira
        // returns.
        return altera([&](Entidade& e) { GiraEntidade(e, m_base, angulo); });
    }
    Ponto3 m_ref1;
    double m_referencia = 0;
};

class ComandoBurst : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    bool pedeSelecao() const override { return true; }
    QString prompt() const override { return QStringLiteral("Selecione objetos:"); }
    bool entrada(const QString& token) override
    {
        bool fim = false;
        seleciona(token, fim);
        if (!fim)
            return false;
        // Only inserts are exploded. Other selected entities are left as they are.
        aplica([this](Handle h) {
            if (m_d.entidade(h)->tipo == TipoEntidade::Insercao)
                ExplodeInsercao(m_d, h);
        });
        return true;
    }
    bool ponto(Ponto3) override { return false; }
};

class ComandoDrawOrder : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    bool pedeSelecao() const override { return m_etapa == 0; }
    QString prompt() const override
    {
        return m_etapa == 0 ? QStringLiteral("Selecione objetos:")
                            : QStringLiteral("Opção [Acima/aBaixo/Frente/Trás]:");
    }
    bool entrada(const QString& token) override
    {
        if (bool termina = false; emSelecao(token, m_etapa, termina))
            return termina;
        const QString opcao = NomeComando(token);
        // Only BACK/B and FRONT/F act. Any other option is reported and the command ends.
        const bool tras = opcao == QLatin1String("BACK") || opcao == QLatin1String("B");
        const bool frente = opcao == QLatin1String("FRONT") || opcao == QLatin1String("F");
        if (!tras && !frente) {
            m_i.mostra(QStringLiteral("Opção não suportada: \"%1\".").arg(token));
            return true;
        }
        aplica([this, tras](Handle h) { tras ? m_d.paraTras(h) : m_d.paraFrente(h); });
        return true;
    }
    bool ponto(Ponto3) override { return false; }

private:
    int m_etapa = 0;
};

class ComandoApaga : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    QString prompt() const override { return QStringLiteral("Selecione objetos:"); }
    bool pedeSelecao() const override { return true; }
    bool entrada(const QString& token) override
    {
        bool fim = false;
        seleciona(token.trimmed(), fim);
        if (!fim)
            return false;
        // aplica returns how many handles it visited. The message appears only when it is above
        // zero.
        const int n = aplica([this](Handle h) { m_d.apaga(h); });
        if (n > 0)
            m_i.mostra(QStringLiteral("%1 objeto(s) apagado(s).").arg(n));
        return true;
    }
    bool ponto(Ponto3) override { return false; }
};

std::unique_ptr<ComandoAtivo> Desfaz(ContextoComando& c)
{
    // desfaz reports whether anything was undone.
    c.mostra(c.desenho().desfaz() ? QStringLiteral("Desfeito.") : QStringLiteral("Nada a desfazer."));
    return nullptr;
}

} // namespace

// The forms clients send (MOVE and ROTATE of the last entity, BURST, DRAWORDER) and the user's
// ERASE and U.
void ComandosEdicao(RegistroComandos& r)
{
    r.adiciona({.nomes = {"MOVE", "M"}, .quem = QuemExecuta::Cliente, .trata = Inicia<ComandoMove>});
    r.adiciona({.nomes = {"ROTATE", "RO"}, .quem = QuemExecuta::Cliente, .trata = Inicia<ComandoRotate>});
    r.adiciona({.nomes = {"DRAWORDER", "DR"}, .quem = QuemExecuta::Cliente, .trata = Inicia<ComandoDrawOrder>});
    // BURST is registered with an `existe` test, so it exists only when the environment sets
    // expressTools.
    r.adiciona({.nomes = {"BURST"},
        .quem = QuemExecuta::Cliente,
        .existe = [](const Interpretador::Ambiente& a) { return a.expressTools; },
        .trata = Inicia<ComandoBurst>});
    r.adiciona({.nomes = {"ERASE", "E", "APAGAR"}, .trata = Inicia<ComandoApaga>});
    r.adiciona({.nomes = {"U", "UNDO", "DESFAZER"}, .trata = Desfaz});
}
