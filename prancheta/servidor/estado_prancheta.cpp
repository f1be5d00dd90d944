/*
 * Keeps the documents under ids that are never reused, the command interpreter bound to whichever
 * document is active, and the queue of scripted input. A queued entry goes first to a waiting
 * pick, then to the interpreter when it waits for input. alimenta runs after each enqueue and each
 * new pick, so neither side is left waiting on input already queued.
 */
#include "estado_prancheta.h"

#include "erros.h"

QStringList ConfiguracaoPrancheta::progIds() const
{
    switch (sabor) {
    case SaborCad::BricsCAD: return {QStringLiteral("BricscadApp.AcadApplication")};
    case SaborCad::GstarCAD: return {QStringLiteral("GstarCad.Application")};
    case SaborCad::AutoCAD: break;
    }
    QStringList ids{QStringLiteral("AutoCAD.Application")};
    // The major version is the text's first two characters: "24.1s" gives 24 and adds
    // "AutoCAD.Application.24"; a number outside 14 to 25, or text that is not numeric, adds
    // nothing.
    const int principal = versao.left(2).toInt();
    if (principal >= 14 && principal <= 25)
        ids << QStringLiteral("AutoCAD.Application.%1").arg(principal);
    return ids;
}

EstadoPrancheta::EstadoPrancheta(ConfiguracaoPrancheta config) : m_config(std::move(config))
{
    Interpretador::Ambiente a;
    // Resolved on each call, so the interpreter sees the document active at that moment, or null
    // when none is open.
    a.documento = [this] { return ativo(); };
    a.expressTools = m_config.expressTools;
    m_interpretador = std::make_unique<Interpretador>(a);
}

int EstadoPrancheta::adicionaDocumento(std::unique_ptr<Documento> d)
{
    // Ids start at 1 and only grow, so a closed document's id is never given again, and 0 can mean
    // no active document.
    const int id = m_proximoId++;
    m_documentos.emplace_back(id, std::move(d));
    m_ativo = id;
    return id;
}

Documento* EstadoPrancheta::documento(int id)
{
    for (auto& [i, d] : m_documentos)
        if (i == id)
            return d.get();
    return nullptr;
}

void EstadoPrancheta::ativa(int id)
{
    if (!documento(id))
        throw Erro(QStringLiteral("O documento não está aberto."));
    m_ativo = id;
}

void EstadoPrancheta::fecha(int id)
{
    for (auto it = m_documentos.begin(); it != m_documentos.end(); ++it)
        if (it->first == id) {
            m_documentos.erase(it);
            break;
        }
    if (m_ativo == id) {
        // Closing the active document cancels any command under way before another becomes active:
        // the last one in the list, or 0 when none remains.
        m_interpretador->cancela();
        m_ativo = m_documentos.empty() ? 0 : m_documentos.back().first;
    }
}

QList<int> EstadoPrancheta::ids() const
{
    QList<int> r;
    for (const auto& [i, d] : m_documentos)
        r.append(i);
    return r;
}

bool EstadoPrancheta::ocupado() const
{
    // The initial deadline of 0 has already expired, so only ocupaPor makes the timer count.
    return m_interpretador->aguardaEntrada() || m_pick || !m_ocupadoAte.hasExpired();
}

void EstadoPrancheta::enfileira(const EntradaFila& e)
{
    m_fila.enqueue(e);
    alimenta();
}

void EstadoPrancheta::aguardaEntrada(std::function<void(const EntradaFila&)> pick)
{
    m_pick = std::move(pick);
    alimenta();
}

void EstadoPrancheta::alimenta()
{
    while (!m_fila.isEmpty()) {
        if (m_pick) {
            // The pick is moved out and cleared before it runs, so a pick that calls
            // aguardaEntrada again installs its successor, which this loop then serves from the
            // same queue.
            auto pick = std::move(m_pick);
            m_pick = nullptr;
            pick(m_fila.dequeue());
            continue;
        }
        // With neither a pick nor a waiting command, the entries stay in the queue.
        if (!m_interpretador->aguardaEntrada())
            return;  // kept for a later pick or command
        const EntradaFila e = m_fila.dequeue();
        switch (e.tipo) {
        case EntradaFila::Tipo::Ponto: m_interpretador->ponto(e.ponto); break;
        case EntradaFila::Tipo::Texto: m_interpretador->entrada(e.texto); break;
        case EntradaFila::Tipo::Cancela: m_interpretador->cancela(); break;
        // A selection entry cancels the waiting command, just as a Cancela entry does.
        case EntradaFila::Tipo::Selecao: m_interpretador->cancela(); break;
        }
    }
}
