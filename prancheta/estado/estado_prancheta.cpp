/*
 * Holds the open drawings by id, the active one, the view's zoom and the command interpreter,
 * which reaches drawings, files and zoom only through the callbacks built in the constructor.
 * Input arrives as queued entries: alimenta gives each to a pending pick callback first, otherwise
 * to the interpreter while it awaits input, and leaves the rest queued. Observers are called after
 * every enqueue or pick request.
 */
#include "prancheta/estado/estado_prancheta.h"

#include "common/erros.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/engine/caixa_entidade.h"

#include <QFileInfo>

QStringList ConfiguracaoPrancheta::progIds() const
{
    switch (sabor) {
    case SaborCad::BricsCAD:
        return {QStringLiteral("BricscadApp.AcadApplication")};
    case SaborCad::GstarCAD:
        return {QStringLiteral("GstarCad.Application")};
    case SaborCad::AutoCAD:
        break;
    }
    // Without a flavour of its own the generic id comes first, and a version whose first two
    // characters read 14 to 25 adds a numbered one: "24.1" adds the id ending ".24".
    QStringList ids {QStringLiteral("AutoCAD.Application")};
    const int principal = versao.left(2).toInt();
    if (principal >= 14 && principal <= 25)
        ids << QStringLiteral("AutoCAD.Application.%1").arg(principal);
    return ids;
}

QStringList ConfiguracaoPrancheta::menus() const
{
    // each with its own access key; "E&xpress" is how clients tell the Express Tools are there
    static const char* const kMenus[] = {"&Arquivo", "&Editar", "Exi&bir", "&Inserir", "&Formatar", "Ferramen&tas",
        "&Desenhar", "&Modificar", "&Janela", "Aj&uda"};
    QStringList r;
    for (const char* m : kMenus)
        r << QString::fromUtf8(m);
    if (expressTools)
        r << QStringLiteral("E&xpress");
    return r;
}

EstadoPrancheta::EstadoPrancheta(ConfiguracaoPrancheta config)
    : m_config(std::move(config))
{
    Interpretador::Ambiente a;
    // The callbacks capture this; the interpreter they are given to is owned by this object.
    a.documento = [this] { return ativo(); };
    a.expressTools = m_config.expressTools;
    a.abre = [this](const QString& caminho) {
        // A file already open is activated, not read again; otherwise it is read, added as the
        // active drawing and zoomed to its extents.
        for (int id : ids())
            if (QFileInfo(documento(id)->caminho) == QFileInfo(caminho)) {
                ativa(id);
                return;
            }
        adicionaDocumento(LeDxf(caminho));
        zoomExtensao();
    };
    a.grava = [](Documento& d, const QString& caminho) {
        // An empty path saves to the drawing's own path; path, name and saved state change only
        // after GravaDxf returns.
        const QString destino = caminho.isEmpty() ? d.caminho : caminho;
        if (destino.isEmpty())
            throw Erro(QStringLiteral("O desenho ainda não tem nome: use SAVEAS."));
        GravaDxf(d, destino);
        d.caminho = destino;
        d.nome = QFileInfo(destino).fileName();
        d.marcaGravado();
    };
    a.zoom = [this](const QString& opcao, Ponto3 p, Ponto3 q, double v) {
        // E fits the extents; W centres on two corners with height at least 1e-6; C sets centre
        // and height, width 0; F divides both by v, so v = 2 halves them. Other options do
        // nothing.
        if (opcao == QLatin1String("E"))
            zoomExtensao();
        else if (opcao == QLatin1String("W")) {
            zoomCentro = {(p.x + q.x) / 2, (p.y + q.y) / 2, 0};
            zoomTamanho = std::max(std::abs(q.y - p.y), 1e-6);
            zoomLargura = std::abs(q.x - p.x);
        } else if (opcao == QLatin1String("C")) {
            zoomCentro = p;
            zoomTamanho = v;
            zoomLargura = 0;
        } else if (opcao == QLatin1String("F")) {
            zoomTamanho /= v;
            zoomLargura /= v;
        }
    };
    m_interpretador = std::make_unique<Interpretador>(a);
}

int EstadoPrancheta::adicionaDocumento(std::unique_ptr<Documento> d)
{
    // Ids only grow, so a closed drawing's id is not given again; the new drawing becomes active.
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
    // Closing the active drawing cancels any command in progress and activates the last one left,
    // or 0 when none is.
    if (m_ativo == id) {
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
    return m_interpretador->aguardaEntrada() || m_pick || !m_ocupadoAte.hasExpired();
}

void EstadoPrancheta::enfileira(const EntradaFila& e)
{
    m_fila.enqueue(e);
    alimenta();
    notifica();
}

void EstadoPrancheta::aguardaEntrada(std::function<void(const EntradaFila&)> pick, PedidoPick pedido)
{
    m_pick = std::move(pick);
    m_pedido = std::move(pedido);
    alimenta();
    notifica();
}

void EstadoPrancheta::notifica()
{
    for (const auto& f : m_observadores)
        f();
}

void EstadoPrancheta::alimenta()
{
    while (!m_fila.isEmpty()) {
        if (m_pick) {
            // The pick is cleared before it runs, so the callback may register a new one that this
            // loop then serves.
            auto pick = std::move(m_pick);
            m_pick = nullptr;
            pick(m_fila.dequeue());
            continue;
        }
        if (!m_interpretador->aguardaEntrada())
            return; // kept for a later pick or command
        const EntradaFila e = m_fila.dequeue();
        switch (e.tipo) {
        case EntradaFila::Tipo::Ponto:
            m_interpretador->ponto(e.ponto);
            break;
        case EntradaFila::Tipo::Texto:
            m_interpretador->entrada(e.texto);
            break;
        case EntradaFila::Tipo::Cancela:
            m_interpretador->cancela();
            break;
        case EntradaFila::Tipo::Selecao: // objects for a command's selection stage
            // A selection with no selection stage waiting cancels the command; if the stage still
            // asks after selecting, an empty entry is sent to it.
            if (!m_interpretador->pedeSelecao()) {
                m_interpretador->cancela();
                break;
            }
            m_interpretador->seleciona(e.handles);
            if (m_interpretador->pedeSelecao())
                m_interpretador->entrada(QString());
            break;
        }
    }
}

void EstadoPrancheta::zoomExtensao()
{
    Documento* d = ativo();
    if (!d)
        return;
    // The bounds start inverted so the first box replaces them; an entity whose box raises Erro is
    // skipped, and with no box at all the zoom stays as it was.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (Handle h : d->emOrdem(Espaco::Modelo)) {
        try {
            const Caixa cx = CaixaEntidade(*d, *d->entidade(h));
            x0 = std::min(x0, cx.minimo.x);
            y0 = std::min(y0, cx.minimo.y);
            x1 = std::max(x1, cx.maximo.x);
            y1 = std::max(y1, cx.maximo.y);
        } catch (const Erro&) {
        }
    }
    if (x0 <= x1) {
        zoomCentro = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
        // A 5% margin on both; height is first raised to at least 1, so a lone point gives height
        // 1.05.
        zoomTamanho = std::max(y1 - y0, 1.0) * 1.05;
        zoomLargura = std::max(x1 - x0, 1e-6) * 1.05;
    }
}
