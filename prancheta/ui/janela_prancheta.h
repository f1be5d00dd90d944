#pragma once
// The main window of Prancheta: the menu bar, one tab per open drawing, the drawing view, the
// command line with its prompt and history, the layer list, the current layer and the
// coordinates in the status bar. It follows the program's state and obeys the window requests
// of automation clients. No user action ends the program: a failure is reported in a message
// box and the open drawings stay.
#include "prancheta/estado/estado_prancheta.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QTimer>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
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
    // "Abrir" after the file was chosen: a drawing that cannot be read is reported, and the
    // drawings open stay as they were.
    void abreDesenho(const QString& caminho);
    // Shows the window at the size it had when last closed, maximised the first time.
    void mostra();
    // Asks whether to save a drawing with unsaved changes: QMessageBox::Yes, No or Cancel.
    std::function<int(const QString& pergunta)> perguntaSalvar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void criaMenus();
    void preencheMenu(QMenu* menu, const QString& nome);
    void preencheJanelas(QMenu* menu); // the open drawings, the active one checked
    void ativaDesenho(int id);
    QAction* item(QMenu* menu, const QString& texto, std::function<void()> acao, const QKeySequence& atalho = {});
    // Before a menu's action: the user's command waiting for input is cancelled; false (and
    // said) while a client waits for the user's input.
    bool livre();
    // A menu's command, typed after the command waiting is cancelled.
    void comando(const QStringList& entradas);
    void protege(const std::function<void()>& acao);
    void avisa(const QString& mensagem);
    void entraLinha();
    void interpreta(const QString& linha);
    void gravaComo();
    void grava(const QString& caminho); // empty: where it was read
    void importaPontos(bool tresD);
    void escolheLayerAtual();
    void defineLayerAtual(const QString& nome);
    void atualiza();
    void atualizaAbas();
    void atualizaLayers();
    void layerAlterado(QListWidgetItem* item);
    void obedece(EstadoPrancheta::PedidoJanela pedido);
    void registraGeometria();
    // Each drawing with unsaved changes saved or given up as the user answers; false to stay open.
    bool podeFechar(); // through PodeFechar, with the window's question, save and messages
    QString arquivoJanela() const;
    // The name a drawing shows in the title and its tab: "*" when it has unsaved changes.
    static QString nomeMostrado(const Documento& d);

    EstadoPrancheta& m_estado;
    VistaDesenho* m_vista;
    QTabBar* m_abas;
    QPlainTextEdit* m_historico;
    QLabel* m_prompt;
    QLineEdit* m_linha;
    QListWidget* m_layers;
    QComboBox* m_layerAtual;
    QAction* m_snap = nullptr;
    QLabel* m_coordenadas;
    QTimer m_atraso; // state changes arrive in bursts: the window follows them once
    qsizetype m_linhasMostradas = 0;
    QStringList m_digitadas; // lines typed, recalled with the arrow keys
    int m_recordada = 0;
    quint64 m_revisao = ~0ull;
    const Documento* m_docMostrado = nullptr;
    bool m_atualizando = false;
};

// Shows a message that stops the program before its window exists, on the error output and,
// when there is a screen, in a message box.
void AvisaErroPartida(const QString& mensagem);
// False on the offscreen and minimal platforms, where no window is shown.
bool TemTela();
