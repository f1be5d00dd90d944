#pragma once
// A command that waits for inputs; entrada, ponto and selecao return true when it has finished.
#include "prancheta/comandos/interpretador.h"
#include "prancheta/comandos/registro_comandos.h"
#include "prancheta/engine/documento.h"

#include <optional>

// A command name without its "_", "." and "'" prefixes, in upper case.
inline QString NomeComando(QString t)
{
    t = t.trimmed();
    while (t.startsWith(QLatin1Char('_')) || t.startsWith(QLatin1Char('.')) || t.startsWith(QLatin1Char('\'')))
        t.remove(0, 1);
    return t.toUpper();
}

// Whether a typed option is one of `nomes` (upper case).
inline bool Opcao(const QString& token, std::initializer_list<const char*> nomes)
{
    const QString t = NomeComando(token);
    for (const char* n : nomes)
        if (t == QLatin1String(n))
            return true;
    return false;
}

inline bool EhUltimo(const QString& token)
{
    const QString t = NomeComando(token);
    return t == QLatin1String("L") || t == QLatin1String("LAST") || t == QLatin1String("U")
        || t == QLatin1String("ULTIMO");
}

class ComandoAtivo
{
public:
    explicit ComandoAtivo(Interpretador& i, Documento& d)
        : m_i(i)
        , m_d(d)
    {
    }
    virtual ~ComandoAtivo() = default;
    virtual bool entrada(const QString& token) = 0;
    virtual bool ponto(Ponto3 p) = 0;
    virtual QString prompt() const = 0;
    // Entities picked on screen for the selection stage.
    virtual bool selecao(const QVector<Handle>& handles)
    {
        if (!pedeSelecao())
            return false;
        for (Handle h : handles)
            if (!m_selecao.contains(h))
                m_selecao.append(h);
        m_i.mostra(QStringLiteral("%1 encontrado(s)").arg(handles.size()));
        return false;
    }
    // True while the command collects objects.
    virtual bool pedeSelecao() const { return false; }
    // The point a rubber line starts from, when the command draws one.
    virtual std::optional<Ponto3> pontoBase() const { return std::nullopt; }

protected:
    // The object selection stage: "last" adds the last entity, an empty input ends it.
    // Returns true while selecting; `fim` is set when the stage ends.
    bool seleciona(const QString& token, bool& fim)
    {
        if (token.isEmpty()) {
            fim = true;
            if (m_selecao.isEmpty())
                m_i.mostra(QStringLiteral("Nenhum objeto selecionado."));
            return true;
        }
        if (EhUltimo(token)) {
            const Handle h = m_d.ultima();
            if (h != 0 && !m_selecao.contains(h))
                m_selecao.append(h);
            m_i.mostra(QStringLiteral("%1 encontrado(s)").arg(h != 0 ? 1 : 0));
            return true;
        }
        m_i.mostra(QStringLiteral("Opção de seleção não suportada: \"%1\".").arg(token));
        return true;
    }
    // The selection stage as the first step of a command: true while it takes the input;
    // `termina` when nothing was selected.
    bool emSelecao(const QString& token, int& etapa, bool& termina)
    {
        if (etapa != 0)
            return false;
        bool fim = false;
        seleciona(token, fim);
        if (fim) {
            if (m_selecao.isEmpty())
                termina = true;
            else
                etapa = 1;
        }
        return true;
    }
    Interpretador& m_i;
    Documento& m_d;
    // Runs `f` on each selected entity still in the drawing, all in one undo mark; returns how many.
    template<typename F> int aplica(F f)
    {
        m_d.iniciaMarca();
        int n = 0;
        for (Handle h : m_selecao)
            if (m_d.entidade(h)) {
                f(h);
                ++n;
            }
        m_d.terminaMarca();
        return n;
    }

    QVector<Handle> m_selecao;
};

// The handler of a registry entry that starts command `C` on the active drawing.
template<typename C> std::unique_ptr<ComandoAtivo> Inicia(ContextoComando& c)
{
    return std::make_unique<C>(c.interpretador, c.desenho());
}
