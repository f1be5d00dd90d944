#pragma once
// The state of the running CAD program behind the automation interface: its documents, the
// command line, the headless input queue (scripted picks, selections, cancels, typed input) and
// the busy state.
#include "prancheta/comandos/interpretador.h"
#include "prancheta/engine/documento.h"

#include <QDeadlineTimer>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum class SaborCad { AutoCAD, BricsCAD, GstarCAD };

struct ConfiguracaoPrancheta {
    QString versao = QStringLiteral("24.1s (Prancheta)");
    SaborCad sabor = SaborCad::AutoCAD;
    bool expressTools = true;
    bool modoTeste = false;
    // Where the window keeps its size between runs; empty: the user's configuration folder.
    QString arquivoJanela;
    // The programmatic identifiers the program answers.
    QStringList progIds() const;
    // The menu bar's menus, with "&" before the access key.
    QStringList menus() const;
};

struct EntradaFila {
    enum class Tipo { Ponto, Selecao, Cancela, Texto };
    Tipo tipo = Tipo::Ponto;
    Ponto3 ponto;
    QVector<Handle> handles;
    QString texto;
};

// What a waiting pick asks of the user, so that a window can guide it.
struct PedidoPick {
    enum class Tipo { Ponto, Canto, Selecao };
    Tipo tipo = Tipo::Ponto;
    Ponto3 base; // the first corner of a corner pick
    FiltroSelecao filtro; // of an on-screen selection
};

// The main window as clients see it: position and size in screen pixels, and its state.
struct GeometriaJanela {
    int x = 0, y = 0, largura = 1024, altura = 768;
    int estado = 1; // 1 normal, 2 minimised, 3 maximised
};

class EstadoPrancheta
{
public:
    explicit EstadoPrancheta(ConfiguracaoPrancheta config);

    const ConfiguracaoPrancheta& config() const { return m_config; }

    // ---- documents (ids are stable for the program's life)
    int adicionaDocumento(std::unique_ptr<Documento> d); // becomes the active one
    Documento* documento(int id);
    Documento* ativo() { return documento(m_ativo); }
    int idAtivo() const { return m_ativo; }
    void ativa(int id);
    void fecha(int id);
    QList<int> ids() const;
    int novoNumeroDesenho() { return ++m_desenhos; }

    Interpretador& interpretador() { return *m_interpretador; }

    // ---- busy: a command waits for input, a pick is in progress, or a test asked for it
    bool ocupado() const;
    void ocupaPor(int ms) { m_ocupadoAte = QDeadlineTimer(ms); }

    // ---- input queue
    void enfileira(const EntradaFila& e);
    // A pick: served at once from the queue, or later when an entry arrives (busy meanwhile).
    void aguardaEntrada(std::function<void(const EntradaFila&)> pick, PedidoPick pedido = {});
    // The pick that waits for the user, if any.
    const PedidoPick* pickPendente() const { return m_pick ? &m_pedido : nullptr; }
    int tamanhoFila() const { return int(m_fila.size()); }

    double zoomTamanho = 1000;
    Ponto3 zoomCentro {500, 500, 0};
    double zoomLargura = 0; // width the last zoom to extents must show (0: none)
    // Centres the view on the active drawing's model space and fits its height and width.
    void zoomExtensao();

    // ---- observers: the window follows changes (a call served, a pick asked or answered)
    void observa(std::function<void()> f) { m_observadores.push_back(std::move(f)); }
    void notifica();

    // ---- the main window: clients ask, the window (when there is one) obeys and reports back
    enum class PedidoJanela { Ergue, Restaura, Geometria, Estado };
    GeometriaJanela janela;
    std::function<void(PedidoJanela)> pedeJanela;
    void pede(PedidoJanela p)
    {
        if (pedeJanela)
            pedeJanela(p);
    }

private:
    void alimenta();
    ConfiguracaoPrancheta m_config;
    std::vector<std::pair<int, std::unique_ptr<Documento>>> m_documentos;
    int m_ativo = 0;
    int m_proximoId = 1;
    int m_desenhos = 0;
    std::unique_ptr<Interpretador> m_interpretador;
    QQueue<EntradaFila> m_fila;
    std::function<void(const EntradaFila&)> m_pick;
    PedidoPick m_pedido;
    std::vector<std::function<void()>> m_observadores;
    QDeadlineTimer m_ocupadoAte {0};
};
