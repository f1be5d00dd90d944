#pragma once
// The main window of Prancheta: the menu bar, one tab per open drawing, the drawing view, the
// command line with its prompt and history, the layer list and the coordinates in the status
// bar. It follows the program's state and obeys the window requests of automation clients.
#include "prancheta/estado/estado_prancheta.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabBar;
class VistaDesenho;

class JanelaPrancheta : public QMainWindow
{
    Q_OBJECT
public:
    explicit JanelaPrancheta(EstadoPrancheta& estado, QWidget* pai = nullptr);
    ~JanelaPrancheta() override;
    VistaDesenho& vista() { return *m_vista; }
    // What the user typed on the command line (Enter): a point for a pick, input for a command.
    void executa(const QString& linha);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void criaMenus();
    void atualiza();
    void atualizaAbas();
    void atualizaLayers();
    void layerAlterado(QListWidgetItem* item);
    void obedece(EstadoPrancheta::PedidoJanela pedido);
    void registraGeometria();

    EstadoPrancheta& m_estado;
    VistaDesenho* m_vista;
    QTabBar* m_abas;
    QPlainTextEdit* m_historico;
    QLabel* m_prompt;
    QLineEdit* m_linha;
    QListWidget* m_layers;
    QLabel* m_coordenadas;
    QTimer m_atraso; // state changes arrive in bursts: the window follows them once
    qsizetype m_linhasMostradas = 0;
    QStringList m_digitadas; // lines typed, recalled with the arrow keys
    int m_recordada = 0;
    quint64 m_revisao = ~0ull;
    const Documento* m_docMostrado = nullptr;
    bool m_atualizando = false;
};
