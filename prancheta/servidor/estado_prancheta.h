#pragma once
// The state of the running CAD program behind the automation interface: its documents, the
// command line, the headless input queue (scripted picks, selections, cancels, typed input) and
// the busy state.
#include "documento.h"
#include "interpretador.h"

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
    // The programmatic identifiers the program answers.
    QStringList progIds() const;
};

struct EntradaFila {
    enum class Tipo { Ponto, Selecao, Cancela, Texto };
    Tipo tipo = Tipo::Ponto;
    Ponto3 ponto;
    QVector<Handle> handles;
    QString texto;
};

class EstadoPrancheta {
public:
    explicit EstadoPrancheta(ConfiguracaoPrancheta config);

    const ConfiguracaoPrancheta& config() const { return m_config; }

    // ---- documents (ids are stable for the program's life)
    int adicionaDocumento(std::unique_ptr<Documento> d);  // becomes the active one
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
    void aguardaEntrada(std::function<void(const EntradaFila&)> pick);
    int tamanhoFila() const { return int(m_fila.size()); }

    double zoomTamanho = 1000;
    Ponto3 zoomCentro{500, 500, 0};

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
    QDeadlineTimer m_ocupadoAte{0};
};
