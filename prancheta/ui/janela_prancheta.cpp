/*
 * Main window of the CAD program: a row of drawing tabs, the drawing view, a read-only history, a
 * command line, a layer dock and a current-layer combo. Menu items and keys run through `protege`,
 * which executes them via `ExecutaAcao` and turns any failure text into a warning box. Typed lines
 * go either to a point pick that a client is waiting on or to the interpreter. The window follows
 * the shared state through an observer that starts a single-shot timer, so bursts of changes
 * collapse into one `atualiza` that rebuilds tabs, layers, history, prompt and status. It also
 * carries out window requests from the state and writes its own frame geometry and min/max state
 * back into it.
 */
#include "prancheta/ui/janela_prancheta.h"

#include "prancheta/estado/fechamento.h"

#include "common/erros.h"
#include "prancheta/comandos/registro_comandos.h"
#include "prancheta/ui/vista_desenho.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

const QString kTitulo = QStringLiteral("Prancheta");
const QString kFiltroDxf = QStringLiteral("Desenhos DXF (*.dxf)");

} // namespace

// Offscreen and minimal platforms have no screen to show a dialog on.
bool TemTela()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

void AvisaErroPartida(const QString& mensagem)
{
    // The message always goes to stderr, so headless runs still report it.
    QTextStream(stderr) << mensagem << Qt::endl;
    if (TemTela())
        QMessageBox::critical(nullptr, kTitulo, mensagem);
}

JanelaPrancheta::JanelaPrancheta(EstadoPrancheta& estado, QWidget* pai)
    : QMainWindow(pai)
    , m_estado(estado)
{
    auto* central = new QWidget(this);
    auto* coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    m_abas = new QTabBar(central);
    m_abas->setExpanding(false);
    m_vista = new VistaDesenho(estado, central);
    m_historico = new QPlainTextEdit(central);
    m_historico->setReadOnly(true);
    // Past 2000 lines the widget drops the oldest blocks, which bounds memory on long sessions.
    m_historico->setMaximumBlockCount(2000);
    m_historico->setFixedHeight(90);
    m_historico->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    m_prompt = new QLabel(central);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    m_linha = new QLineEdit(central);
    m_linha->setObjectName(QStringLiteral("linhaComando"));
    // The filter intercepts Enter, Esc, Up/Down history, space and Ctrl+Z before the line edit
    // handles them.
    m_linha->installEventFilter(this);
    linha->addWidget(m_prompt);
    linha->addWidget(m_linha, 1);
    coluna->addWidget(m_abas);
    coluna->addWidget(m_vista, 1);
    coluna->addWidget(m_historico);
    coluna->addLayout(linha);
    setCentralWidget(central);

    auto* doca = new QDockWidget(QStringLiteral("Layers"), this);
    doca->setObjectName(QStringLiteral("layers"));
    m_layers = new QListWidget(doca);
    m_layers->setToolTip(
        QStringLiteral("Marque para ligar; clique duplo congela ou descongela; o botão direito torna o layer atual."));
    // With this policy a right click lists the widget's actions, here only "Tornar atual".
    m_layers->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* tornaAtual = new QAction(QStringLiteral("Tornar &atual"), m_layers);
    // The layer name comes from `UserRole`, because the visible text may carry the "(congelado)"
    // suffix.
    connect(tornaAtual, &QAction::triggered, this, [this] {
        if (const QListWidgetItem* i = m_layers->currentItem())
            defineLayerAtual(i->data(Qt::UserRole).toString());
    });
    m_layers->addAction(tornaAtual);
    doca->setWidget(m_layers);
    addDockWidget(Qt::LeftDockWidgetArea, doca);

    auto* barra = addToolBar(QStringLiteral("Layer atual"));
    barra->setObjectName(QStringLiteral("barraLayers"));
    barra->addWidget(new QLabel(QStringLiteral(" Layer atual: "), barra));
    m_layerAtual = new QComboBox(barra);
    m_layerAtual->setObjectName(QStringLiteral("layerAtual"));
    m_layerAtual->setFocusPolicy(Qt::NoFocus); // typing stays on the command line
    m_layerAtual->setMinimumContentsLength(16);
    m_layerAtual->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_layerAtual->setToolTip(QStringLiteral("Layer em que os novos objetos são criados"));
    barra->addWidget(m_layerAtual);
    connect(m_layerAtual, &QComboBox::activated, this,
        [this](int i) { defineLayerAtual(m_layerAtual->itemData(i).toString()); });

    m_coordenadas = new QLabel(this);
    statusBar()->addPermanentWidget(m_coordenadas);
    criaMenus();

    connect(m_vista, &VistaDesenho::posicao, this, [this](double x, double y) {
        m_coordenadas->setText(QStringLiteral("%1, %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3));
    });
    connect(m_vista, &VistaDesenho::falhou, this, &JanelaPrancheta::avisa);
    connect(m_abas, &QTabBar::currentChanged, this, [this](int i) {
        // `atualizaAbas` sets `m_atualizando` while it rebuilds tabs, so its own index changes do
        // not activate documents; -1 arrives when the last tab goes.
        if (m_atualizando || i < 0)
            return;
        ativaDesenho(m_abas->tabData(i).toInt());
    });
    connect(m_layers, &QListWidget::itemChanged, this, &JanelaPrancheta::layerAlterado);
    connect(m_layers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Documento* d = m_estado.ativo();
        Layer* l = d ? d->layer(item->data(Qt::UserRole).toString()) : nullptr;
        if (!l)
            return;
        // Double click flips the freeze state of the clicked layer in the active drawing.
        protege([this, d, l] {
            d->congelaLayer(l->nome, !l->congelada);
            m_estado.notifica();
        });
    });

    m_atraso.setSingleShot(true);
    m_atraso.setInterval(30);
    connect(&m_atraso, &QTimer::timeout, this, [this] { protege([this] { atualiza(); }); });
    // The `QPointer` turns a notification that arrives after the window is gone into a no-op.
    m_estado.observa([janela = QPointer<JanelaPrancheta>(this)] {
        if (janela && !janela->m_atraso.isActive()) {
            // a large drawing changing fast (a client adding thousands of points): fewer repaints
            janela->m_atraso.setInterval(int(std::clamp<qint64>(3 * janela->m_vista->tempoPintura(), 30, 1000)));
            janela->m_atraso.start();
        }
    });
    // The destructor clears this hook, so the state does not call back into a destroyed window.
    m_estado.pedeJanela = [this](EstadoPrancheta::PedidoJanela p) { obedece(p); };
    perguntaSalvar = [this](const QString& pergunta) {
        // Returns the pressed `QMessageBox` button as an int, which `podeFechar` maps to a save
        // answer.
        return int(QMessageBox::question(
            this, kTitulo, pergunta, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
    };
    setWindowTitle(kTitulo);
    resize(m_estado.janela.largura, m_estado.janela.altura);
    atualiza();
    m_linha->setFocus();
}

JanelaPrancheta::~JanelaPrancheta()
{
    m_estado.pedeJanela = nullptr;
}

QString JanelaPrancheta::arquivoJanela() const
{
    const QString dado = m_estado.config().arquivoJanela;
    // A path from the configuration takes precedence over the default file in the application's
    // config location.
    return !dado.isEmpty()
        ? dado
        : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/janela.ini");
}

void JanelaPrancheta::mostra()
{
    const QByteArray geometria = QSettings(arquivoJanela(), QSettings::IniFormat).value("geometria").toByteArray();
    // Restored geometry includes the maximised state; with no saved geometry, or a failed restore,
    // the window opens maximised.
    if (!geometria.isEmpty() && restoreGeometry(geometria))
        show(); // maximised again when it was closed so
    else
        showMaximized();
}

QString JanelaPrancheta::nomeMostrado(const Documento& d)
{
    // A trailing asterisk marks a drawing with unsaved changes, in tabs and in the title.
    return d.gravado() ? d.nome : d.nome + QLatin1Char('*');
}

bool JanelaPrancheta::podeFechar()
{
    // `PodeFechar` drives these steps: `mostraAtivo` refreshes the window so each drawing is
    // visible before its question is asked.
    PassosFechamento p;
    p.mostraAtivo = [this] { atualiza(); };
    p.pergunta = [this](const QString& pergunta) {
        const int r = perguntaSalvar(pergunta);
        // Cancel stops the close, Yes saves, and any other button counts as No.
        return r == QMessageBox::Cancel ? RespostaSalvar::Cancela
            : r == QMessageBox::Yes     ? RespostaSalvar::Sim
                                        : RespostaSalvar::Nao;
    };
    p.grava = [this] {
        // An untitled drawing goes through Save As; a failure text is shown and makes this step
        // report false.
        const QString falha = ExecutaAcao(m_estado, [this] {
            if (m_estado.ativo()->caminho.isEmpty())
                gravaComo();
            else
                grava(QString());
        });
        if (!falha.isEmpty())
            avisa(falha);
        return falha.isEmpty();
    };
    p.avisa = [this](const QString& m) { avisa(m); };
    return PodeFechar(m_estado, p);
}

void JanelaPrancheta::closeEvent(QCloseEvent* e)
{
    // Geometry is written only when the close is accepted.
    if (!podeFechar()) {
        e->ignore();
        return;
    }
    QSettings(arquivoJanela(), QSettings::IniFormat).setValue("geometria", saveGeometry());
    QMainWindow::closeEvent(e);
}

// ---------------------------------------------------------------- menus

void JanelaPrancheta::criaMenus()
{
    // Menu names come from the configuration; `preencheMenu` compares them exactly, ampersand
    // included, so a name it does not know yields an empty menu.
    for (const QString& nome : m_estado.config().menus())
        preencheMenu(menuBar()->addMenu(nome), nome);
}

QAction* JanelaPrancheta::item(
    QMenu* menu, const QString& texto, std::function<void()> acao, const QKeySequence& atalho)
{
    QAction* a = menu->addAction(texto);
    a->setShortcut(atalho);
    // Each menu action runs inside `protege`, so a thrown error becomes a warning instead of
    // escaping the event loop.
    connect(a, &QAction::triggered, this, [this, acao = std::move(acao)] { protege(acao); });
    return a;
}

void JanelaPrancheta::preencheMenu(QMenu* menu, const QString& nome)
{
    const auto e = [&nome](const char* n) { return nome == QLatin1String(n); };
    if (e("&Arquivo")) {
        item(
            menu, QStringLiteral("&Novo"),
            [this] {
                // `livre` refuses while a client waits on a pick, and cancels a command waiting
                // for input.
                if (!livre())
                    return;
                auto d = std::make_unique<Documento>();
                d->nome = QStringLiteral("Desenho%1.dxf").arg(m_estado.novoNumeroDesenho());
                m_estado.adicionaDocumento(std::move(d));
                m_estado.notifica();
            },
            QKeySequence::New);
        item(
            menu, QStringLiteral("&Abrir..."),
            [this] {
                const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir desenho"), {}, kFiltroDxf);
                if (!f.isEmpty())
                    abreDesenho(f);
            },
            QKeySequence::Open);
        item(
            menu, QStringLiteral("&Gravar"),
            [this] {
                const Documento* d = m_estado.ativo();
                // With no active drawing nothing happens; an untitled drawing asks for a file
                // name.
                if (d && d->caminho.isEmpty())
                    gravaComo();
                else if (d)
                    grava(QString());
            },
            QKeySequence::Save);
        item(
            menu, QStringLiteral("Gravar &como..."), [this] { gravaComo(); }, QKeySequence::SaveAs);
        menu->addSeparator();
        item(
            menu, QStringLiteral("&Sair"), [this] { close(); }, QKeySequence::Quit);
    } else if (e("&Editar")) {
        item(
            menu, QStringLiteral("&Desfazer"), [this] { comando({QStringLiteral("_u")}); }, QKeySequence::Undo);
    } else if (e("Exi&bir")) {
        item(menu, QStringLiteral("Zoom &extensão"), [this] { m_vista->zoomExtensao(); });
        item(menu, QStringLiteral("Zoom &janela"), [this] {
            comando({QStringLiteral("_zoom"), QStringLiteral("_w")});
        });
        menu->addSeparator();
        item(menu, QStringLiteral("Espaço do &modelo"), [this] { m_vista->defineEspaco(Espaco::Modelo); });
        item(menu, QStringLiteral("Espaço do &papel"), [this] { m_vista->defineEspaco(Espaco::Papel); });
        menu->addSeparator();
        // `findChild` finds the dock and toolbar by the object names set in the constructor, which
        // creates them before `criaMenus` runs.
        menu->addAction(findChild<QDockWidget*>(QStringLiteral("layers"))->toggleViewAction());
        menu->addAction(findChild<QToolBar*>(QStringLiteral("barraLayers"))->toggleViewAction());
    } else if (e("&Inserir")) {
        item(menu, QStringLiteral("&Pontos de arquivo..."), [this] { importaPontos(false); });
        item(menu, QStringLiteral("Pontos de arquivo com &altitude..."), [this] { importaPontos(true); });
    } else if (e("&Formatar")) {
        item(menu, QStringLiteral("&Layer atual..."), [this] { escolheLayerAtual(); });
    } else if (e("Ferramen&tas")) {
        m_snap = item(
            menu, QStringLiteral("&Snap ao nó"), [this] { comando({QStringLiteral("_snapno")}); },
            QKeySequence(Qt::Key_F3));
        m_snap->setCheckable(true);
    } else if (e("&Desenhar")) {
        item(menu, QStringLiteral("&Linha"), [this] { comando({QStringLiteral("_line")}); });
        item(menu, QStringLiteral("&Polilinha"), [this] { comando({QStringLiteral("_pline")}); });
    } else if (e("&Modificar")) {
        item(menu, QStringLiteral("&Apagar"), [this] { comando({QStringLiteral("_erase")}); });
        item(menu, QStringLiteral("&Mover"), [this] { comando({QStringLiteral("_move")}); });
        item(menu, QStringLiteral("&Girar"), [this] { comando({QStringLiteral("_rotate")}); });
    } else if (e("&Janela")) {
        preencheJanelas(menu);
        // The list is rebuilt each time the menu opens, because drawings open and close in
        // between.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { preencheJanelas(menu); });
    } else if (e("Aj&uda")) {
        item(menu, QStringLiteral("&Sobre o Prancheta"), [this] {
            QMessageBox::about(this, QStringLiteral("Sobre o Prancheta"),
                QStringLiteral("Prancheta %1\nPrograma de CAD com interface de automação.")
                    .arg(m_estado.config().versao));
        });
    } else if (e("E&xpress")) {
        item(menu, QStringLiteral("E&xplodir blocos com atributos"), [this] { comando({QStringLiteral("_burst")}); });
    }
}

void JanelaPrancheta::preencheJanelas(QMenu* menu)
{
    menu->clear();
    // One checkable entry per open drawing, with only the active one checked; an empty list shows
    // a disabled placeholder.
    for (int id : m_estado.ids()) {
        QAction* a = item(menu, m_estado.documento(id)->nome, [this, id] { ativaDesenho(id); });
        a->setCheckable(true);
        a->setChecked(id == m_estado.idAtivo());
    }
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("Nenhum desenho aberto"))->setEnabled(false);
}

void JanelaPrancheta::ativaDesenho(int id)
{
    if (id == m_estado.idAtivo())
        return;
    // The refresh moves the tab bar back to the drawing still in use, undoing the user's click.
    if (!livre()) {
        atualiza(); // the tab of the drawing in use again
        return;
    }
    protege([&] {
        m_estado.ativa(id);
        m_estado.notifica();
        atualiza();
    });
}

bool JanelaPrancheta::livre()
{
    // While a client program waits on a pick, actions that would change drawing or command are
    // refused.
    if (m_estado.pickPendente()) {
        avisa(QStringLiteral("Um programa aguarda a entrada: conclua-a ou cancele-a (Esc) antes."));
        return false;
    }
    // An interactive command waiting for input is cancelled through the view, so the new action
    // starts clean.
    if (m_estado.interpretador().aguardaEntrada())
        m_vista->cancela();
    return true;
}

void JanelaPrancheta::comando(const QStringList& entradas)
{
    if (!livre())
        return;
    for (const QString& t : entradas)
        interpreta(t);
    m_linha->setFocus();
}

void JanelaPrancheta::abreDesenho(const QString& caminho)
{
    if (!livre())
        return;
    protege([&] {
        AbreDesenho(m_estado.interpretador().ambiente(), caminho);
        m_estado.notifica();
        atualiza();
    });
}

void JanelaPrancheta::gravaComo()
{
    Documento* d = m_estado.ativo();
    if (!d)
        return;
    const QString f = QFileDialog::getSaveFileName(
        this, QStringLiteral("Gravar desenho"), d->caminho.isEmpty() ? d->nome : d->caminho, kFiltroDxf);
    if (!f.isEmpty())
        grava(f);
}

void JanelaPrancheta::grava(const QString& caminho)
{
    Documento* d = m_estado.ativo();
    // The throw is caught by the `protege` or `ExecutaAcao` wrapper that called this.
    if (!d)
        throw Erro(QStringLiteral("Gravar desenhos não está disponível."));
    GravaDesenho(m_estado.interpretador(), m_estado.interpretador().ambiente(), *d, caminho);
    m_estado.notifica();
}

void JanelaPrancheta::importaPontos(bool tresD)
{
    Documento* d = m_estado.ativo();
    if (!d)
        return;
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Importar pontos"), {},
        QStringLiteral("Arquivos de pontos (*.xyz *.txt);;Todos os arquivos (*)"));
    if (f.isEmpty())
        return;
    // `tresD` selects the menu item "com altitude"; errors propagate to the `protege` wrapper of
    // the menu item.
    ImportaArquivoPontos(m_estado.interpretador(), *d, f, tresD);
    m_estado.notifica();
}

// ---------------------------------------------------------------- current layer

void JanelaPrancheta::defineLayerAtual(const QString& nome)
{
    protege([&] {
        if (Documento* d = m_estado.ativo()) {
            d->defineLayerAtivo(nome);
            m_estado.notifica();
        }
    });
    // The layer widgets are refreshed even when setting failed, so the combo again shows the real
    // active layer.
    atualizaLayers();
    m_linha->setFocus();
}

void JanelaPrancheta::escolheLayerAtual()
{
    Documento* d = m_estado.ativo();
    if (!d)
        return;
    QStringList nomes;
    for (const Layer& l : d->layers)
        if (!l.congelada)
            nomes << l.nome;
    bool ok = false;
    const QString nome = QInputDialog::getItem(this, QStringLiteral("Layer atual"),
        QStringLiteral("Layer dos novos objetos:"), nomes, int(nomes.indexOf(d->layerAtivo)), false, &ok);
    if (ok)
        defineLayerAtual(nome);
}

// ---------------------------------------------------------------- the command line

void JanelaPrancheta::protege(const std::function<void()>& acao)
{
    // An empty string means the action succeeded.
    const QString falha = ExecutaAcao(m_estado, acao);
    if (!falha.isEmpty())
        avisa(falha);
}

void JanelaPrancheta::avisa(const QString& mensagem)
{
    // the window shows the state the failure left before the box, once: no delayed refresh after it
    m_atraso.stop();
    ExecutaAcao(m_estado, [this] { atualiza(); });
    QMessageBox::warning(this, kTitulo, mensagem);
}

void JanelaPrancheta::entraLinha()
{
    const QString t = m_linha->text();
    m_linha->clear();
    // Blank lines and an immediate repeat are not stored: typing "line" twice keeps one entry.
    // Recall is reset past the end, so the first Up shows the newest line.
    if (!t.trimmed().isEmpty() && (m_digitadas.isEmpty() || m_digitadas.back() != t))
        m_digitadas.append(t);
    m_recordada = int(m_digitadas.size());
    executa(t);
}

void JanelaPrancheta::executa(const QString& linha)
{
    protege([&] {
        interpreta(linha);
        atualiza(); // the prompt answers the user at once
    });
}

void JanelaPrancheta::interpreta(const QString& linha)
{
    const QString t = linha.trimmed();
    // During a client pick, an empty line first tries to conclude the view's input; any other text
    // must read as x,y or x,y,z and is queued as text for the waiting client.
    if (m_estado.pickPendente()) {
        if (t.isEmpty() && m_vista->conclui())
            return;
        if (t.isEmpty())
            return;
        const std::optional<Ponto3> p = LePontoDigitado(t);
        if (!p) {
            m_estado.interpretador().mostra(QStringLiteral("Ponto inválido: \"%1\". Digite x,y ou x,y,z.").arg(t));
            atualiza();
            return;
        }
        m_estado.enfileira({EntradaFila::Tipo::Texto, {}, {}, t});
        return;
    }
    // An empty line while the view is selecting ends the selection.
    if (t.isEmpty() && m_vista->selecionando() && m_vista->conclui())
        return;
    Interpretador& i = m_estado.interpretador();
    if (i.aguardaEntrada()) {
        i.entrada(t); // the whole line: a file name may hold blanks
    } else if (!t.isEmpty()) {
        i.mostra(QStringLiteral("Comando: %1").arg(t));
        // A new command is echoed to the history and fed with a trailing newline, as if typed at
        // the interpreter.
        i.digitaUsuario(t + QLatin1Char('\n'));
    }
    // Notifying and redrawing follow each line, so the window reflects the command at once.
    m_estado.notifica();
    m_vista->redesenha();
}

bool JanelaPrancheta::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_linha && e->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z on an empty line undoes in the drawing, not in the line
        if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Undo) && m_linha->text().isEmpty())
            return true;
    }
    if (o == m_linha && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // the line goes to the command once; the key must not reach the window as a second Enter
            entraLinha();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // Escape in the line behaves as Escape over the window: clear the line and cancel.
            keyPressEvent(k);
            return true;
        }
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !m_digitadas.isEmpty()) { // earlier lines
            // With three stored lines and `m_recordada` at 3, Up gives 2 and shows the third line;
            // Down at 3 stays there and shows an empty line.
            m_recordada = std::clamp(m_recordada + (k->key() == Qt::Key_Up ? -1 : 1), 0, int(m_digitadas.size()));
            m_linha->setText(m_recordada < m_digitadas.size() ? m_digitadas[m_recordada] : QString());
            return true;
        }
        if (k->key() == Qt::Key_Space && m_linha->text().isEmpty()) { // space is Enter on an empty line
            executa(QString());
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void JanelaPrancheta::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_linha->clear();
        protege([this] { m_vista->cancela(); });
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        // An empty line is sent as empty input, which can conclude a selection or answer a waiting
        // command.
        if (m_linha->text().isEmpty())
            executa(QString());
        else
            entraLinha();
        return;
    }
    // typing over the drawing goes to the command line
    if (!e->text().isEmpty() && e->text().at(0).isPrint()
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_linha->setFocus();
        m_linha->insert(e->text());
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// ---------------------------------------------------------------- following the state

void JanelaPrancheta::atualiza()
{
    atualizaAbas();
    Documento* d = m_estado.ativo();
    // `m_docMostrado` remembers the drawing last shown, to notice a switch of active drawing.
    if (d != m_docMostrado) {
        m_docMostrado = d;
        m_vista->redesenha();
    }
    atualizaLayers();
    const QStringList& linhas = m_estado.interpretador().linhas();
    if (linhas.size() < m_linhasMostradas)
        m_linhasMostradas = 0;
    for (qsizetype i = m_linhasMostradas; i < linhas.size(); ++i)
        m_historico->appendPlainText(linhas[i]);
    m_linhasMostradas = linhas.size();
    m_prompt->setText(m_estado.interpretador().prompt());
    const int osmode = m_vista->modoSnap();
    // `m_snap` stays null when the configuration has no Ferramentas menu; bit 8 of the snap mode
    // drives both the check mark and "SNAP NÓ".
    if (m_snap)
        m_snap->setChecked(osmode & 8);
    statusBar()->showMessage(QStringLiteral("%1%2").arg(osmode & 8 ? QStringLiteral("SNAP NÓ") : QString(),
        m_estado.ocupado() ? QStringLiteral("  aguardando entrada") : QString()));
    setWindowTitle(d ? QStringLiteral("Prancheta - [%1]").arg(nomeMostrado(*d)) : kTitulo);
    m_vista->redesenha();
}

void JanelaPrancheta::atualizaAbas()
{
    // The flag makes the tab-change handler ignore the index changes caused below.
    m_atualizando = true;
    const QList<int> ids = m_estado.ids();
    // Tabs are reused in place: extras are removed from the end, missing ones added, then each
    // gets the name and id of the drawing at its position.
    while (m_abas->count() > ids.size())
        m_abas->removeTab(m_abas->count() - 1);
    for (int i = 0; i < ids.size(); ++i) {
        if (i >= m_abas->count())
            m_abas->addTab(QString());
        m_abas->setTabText(i, nomeMostrado(*m_estado.documento(ids[i])));
        m_abas->setTabData(i, ids[i]);
        if (ids[i] == m_estado.idAtivo())
            m_abas->setCurrentIndex(i);
    }
    m_atualizando = false;
}

void JanelaPrancheta::atualizaLayers()
{
    Documento* d = m_estado.ativo();
    m_atualizando = true;
    // Blocked signals keep `setCheckState` from firing `itemChanged`, which would call
    // `layerAlterado` and change the drawing.
    m_layers->blockSignals(true);
    m_layerAtual->blockSignals(true);
    const qsizetype n = d ? d->layers.size() : 0;
    while (m_layers->count() > n)
        delete m_layers->takeItem(m_layers->count() - 1);
    while (m_layerAtual->count() > n)
        m_layerAtual->removeItem(m_layerAtual->count() - 1);
    auto* modelo = qobject_cast<QStandardItemModel*>(m_layerAtual->model());
    int indiceAtual = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const Layer& l = d->layers[i];
        // The active layer is matched without regard to case.
        const bool atual = l.nome.compare(d->layerAtivo, Qt::CaseInsensitive) == 0;
        if (i >= m_layers->count())
            m_layers->addItem(new QListWidgetItem);
        QListWidgetItem* item = m_layers->item(int(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setText(l.congelada ? QStringLiteral("%1 (congelado)").arg(l.nome) : l.nome);
        item->setData(Qt::UserRole, l.nome);
        // A layer shows checked only when it is on and its colour is not negative.
        item->setCheckState(l.ligada && l.cor >= 0 ? Qt::Checked : Qt::Unchecked);
        QFont fonte = item->font();
        fonte.setBold(atual);
        item->setFont(fonte);
        if (i >= m_layerAtual->count())
            m_layerAtual->addItem(QString());
        m_layerAtual->setItemText(int(i), l.nome);
        m_layerAtual->setItemData(int(i), l.nome);
        if (modelo)
            modelo->item(int(i))->setEnabled(!l.congelada); // a frozen layer cannot be current
        if (atual)
            indiceAtual = int(i);
    }
    // With no matching layer the index is -1 and the combo shows no selection.
    m_layerAtual->setCurrentIndex(indiceAtual);
    m_layerAtual->setEnabled(n > 0);
    m_layerAtual->blockSignals(false);
    m_layers->blockSignals(false);
    m_atualizando = false;
}

void JanelaPrancheta::layerAlterado(QListWidgetItem* item)
{
    Documento* d = m_estado.ativo();
    // `ligaLayer` reports whether anything changed, and only then does the window refresh.
    if (d && d->ligaLayer(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked))
        atualiza();
}

// ---------------------------------------------------------------- window requests

void JanelaPrancheta::obedece(EstadoPrancheta::PedidoJanela pedido)
{
    const GeometriaJanela g = m_estado.janela;
    switch (pedido) {
    case EstadoPrancheta::PedidoJanela::Ergue:
        // best effort: a desktop may refuse to raise the window of a program not in front
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        break;
    case EstadoPrancheta::PedidoJanela::Restaura:
        showNormal();
        break;
    case EstadoPrancheta::PedidoJanela::Estado:
        // The codes match those written by `changeEvent`: 2 minimised, 3 maximised, anything else
        // normal.
        if (g.estado == 2)
            showMinimized();
        else if (g.estado == 3)
            showMaximized();
        else
            showNormal();
        break;
    case EstadoPrancheta::PedidoJanela::Geometria:
        if (isMaximized())
            showNormal();
        // the rectangle is the frame's, as the client sees windows
        move(g.x, g.y);
        // The requested size is the frame's, so the frame margins are subtracted: a 1000×800
        // request with a 16-pixel wider and 39-pixel taller frame resizes the client to 984×761,
        // never below 1.
        resize(std::max(1, g.largura - (frameGeometry().width() - width())),
            std::max(1, g.altura - (frameGeometry().height() - height())));
        break;
    }
}

void JanelaPrancheta::registraGeometria()
{
    // Frame geometry is stored, matching what a Geometria request expects back.
    const QRect f = frameGeometry();
    m_estado.janela.x = f.x();
    m_estado.janela.y = f.y();
    m_estado.janela.largura = f.width();
    m_estado.janela.altura = f.height();
}

void JanelaPrancheta::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    registraGeometria();
}

void JanelaPrancheta::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    registraGeometria();
}

void JanelaPrancheta::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        m_estado.janela.estado = isMinimized() ? 2 : isMaximized() ? 3 : 1;
}
