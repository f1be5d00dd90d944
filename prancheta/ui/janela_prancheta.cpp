#include "prancheta/ui/janela_prancheta.h"

#include "common/erros.h"
#include "prancheta/ui/vista_desenho.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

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
    m_historico->setMaximumBlockCount(2000);
    m_historico->setFixedHeight(90);
    m_historico->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    m_prompt = new QLabel(central);
    m_linha = new QLineEdit(central);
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
    m_layers->setToolTip(QStringLiteral("Marque para ligar; clique duplo congela ou descongela."));
    doca->setWidget(m_layers);
    addDockWidget(Qt::LeftDockWidgetArea, doca);

    m_coordenadas = new QLabel(this);
    statusBar()->addPermanentWidget(m_coordenadas);
    criaMenus();

    connect(m_linha, &QLineEdit::returnPressed, this, [this] {
        const QString t = m_linha->text();
        m_linha->clear();
        if (!t.trimmed().isEmpty() && (m_digitadas.isEmpty() || m_digitadas.back() != t))
            m_digitadas.append(t);
        m_recordada = int(m_digitadas.size());
        executa(t);
    });
    connect(m_vista, &VistaDesenho::posicao, this, [this](double x, double y) {
        m_coordenadas->setText(QStringLiteral("%1, %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3));
    });
    connect(m_abas, &QTabBar::currentChanged, this, [this](int i) {
        if (m_atualizando || i < 0)
            return;
        const int id = m_abas->tabData(i).toInt();
        if (id != m_estado.idAtivo() && !m_estado.ocupado()) {
            m_estado.ativa(id);
            m_estado.notifica();
        }
    });
    connect(m_layers, &QListWidget::itemChanged, this, &JanelaPrancheta::layerAlterado);
    connect(m_layers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (Layer* l = m_estado.ativo() ? m_estado.ativo()->layer(item->data(Qt::UserRole).toString()) : nullptr) {
            l->congelada = !l->congelada;
            m_estado.notifica();
        }
    });

    m_atraso.setSingleShot(true);
    m_atraso.setInterval(30);
    connect(&m_atraso, &QTimer::timeout, this, &JanelaPrancheta::atualiza);
    m_estado.observa([janela = QPointer<JanelaPrancheta>(this)] {
        if (janela && !janela->m_atraso.isActive()) {
            // a large drawing changing fast (a client adding thousands of points): fewer repaints
            janela->m_atraso.setInterval(int(std::clamp<qint64>(3 * janela->m_vista->tempoPintura(), 30, 1000)));
            janela->m_atraso.start();
        }
    });
    m_estado.pedeJanela = [this](EstadoPrancheta::PedidoJanela p) { obedece(p); };
    setWindowTitle(QStringLiteral("Prancheta"));
    resize(m_estado.janela.largura, m_estado.janela.altura);
    atualiza();
    m_linha->setFocus();
}

JanelaPrancheta::~JanelaPrancheta()
{
    m_estado.pedeJanela = nullptr;
}

void JanelaPrancheta::criaMenus()
{
    const QStringList nomes = m_estado.config().menus();
    for (const QString& nome : nomes) {
        QMenu* menu = menuBar()->addMenu(nome);
        if (nome == QLatin1String("&Arquivo")) {
            menu->addAction(QStringLiteral("&Abrir..."), this, [this] {
                const QString f = QFileDialog::getOpenFileName(
                    this, QStringLiteral("Abrir desenho"), QString(), QStringLiteral("Desenhos DXF (*.dxf)"));
                if (!f.isEmpty())
                    executa(QStringLiteral("_open")), executa(f);
            });
            menu->addAction(QStringLiteral("&Gravar"), this, [this] { executa(QStringLiteral("_qsave")); });
            menu->addAction(QStringLiteral("Gravar &como..."), this, [this] {
                const QString f = QFileDialog::getSaveFileName(
                    this, QStringLiteral("Gravar desenho"), QString(), QStringLiteral("Desenhos DXF (*.dxf)"));
                if (!f.isEmpty())
                    executa(QStringLiteral("_saveas")), executa(f);
            });
            menu->addSeparator();
            menu->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
        } else if (nome == QLatin1String("E&xibir")) {
            menu->addAction(QStringLiteral("Zoom &extensão"), this, [this] { m_vista->zoomExtensao(); });
            menu->addAction(
                QStringLiteral("Espaço do &modelo"), this, [this] { m_vista->defineEspaco(Espaco::Modelo); });
            menu->addAction(QStringLiteral("Espaço do &papel"), this, [this] { m_vista->defineEspaco(Espaco::Papel); });
        } else if (nome == QLatin1String("Ferramen&tas")) {
            menu->addAction(QStringLiteral("&Snap ao nó (F3)"), this, [this] { executa(QStringLiteral("_snapno")); });
        } else if (nome == QLatin1String("&Desenhar")) {
            menu->addAction(QStringLiteral("&Linha"), this, [this] { executa(QStringLiteral("_line")); });
            menu->addAction(QStringLiteral("&Polilinha"), this, [this] { executa(QStringLiteral("_pline")); });
        } else if (nome == QLatin1String("&Modificar")) {
            menu->addAction(QStringLiteral("&Apagar"), this, [this] { executa(QStringLiteral("_erase")); });
        } else if (nome == QLatin1String("&Editar")) {
            menu->addAction(QStringLiteral("&Desfazer"), this, [this] { executa(QStringLiteral("_u")); });
        }
    }
}

void JanelaPrancheta::executa(const QString& linha)
{
    const QString t = linha.trimmed();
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
    if (t.isEmpty() && m_vista->selecionando() && m_vista->conclui())
        return;
    Interpretador& i = m_estado.interpretador();
    if (i.aguardaEntrada()) {
        i.entrada(t); // the whole line: a file name may hold blanks
    } else if (!t.isEmpty()) {
        i.mostra(QStringLiteral("Comando: %1").arg(t));
        i.digitaUsuario(t + QLatin1Char('\n'));
    }
    m_estado.notifica();
    m_vista->redesenha();
}

bool JanelaPrancheta::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_linha && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F3) {
            keyPressEvent(const_cast<QKeyEvent*>(k));
            return true;
        }
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !m_digitadas.isEmpty()) { // earlier lines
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
        m_vista->cancela();
        return;
    }
    if (e->key() == Qt::Key_F3) {
        executa(QStringLiteral("_snapno"));
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        executa(QString());
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void JanelaPrancheta::atualiza()
{
    atualizaAbas();
    Documento* d = m_estado.ativo();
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
    const int osmode = d ? d->variavel(QStringLiteral("OSMODE")).toInt() : 0;
    statusBar()->showMessage(QStringLiteral("%1%2").arg(osmode & 8 ? QStringLiteral("SNAP NÓ") : QString(),
        m_estado.ocupado() ? QStringLiteral("  aguardando entrada") : QString()));
    setWindowTitle(d ? QStringLiteral("Prancheta - [%1]").arg(d->nome) : QStringLiteral("Prancheta"));
    m_vista->redesenha();
}

void JanelaPrancheta::atualizaAbas()
{
    m_atualizando = true;
    const QList<int> ids = m_estado.ids();
    while (m_abas->count() > ids.size())
        m_abas->removeTab(m_abas->count() - 1);
    for (int i = 0; i < ids.size(); ++i) {
        if (i >= m_abas->count())
            m_abas->addTab(QString());
        m_abas->setTabText(i, m_estado.documento(ids[i])->nome);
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
    m_layers->blockSignals(true);
    const qsizetype n = d ? d->layers.size() : 0;
    while (m_layers->count() > n)
        delete m_layers->takeItem(m_layers->count() - 1);
    for (qsizetype i = 0; i < n; ++i) {
        const Layer& l = d->layers[i];
        if (i >= m_layers->count())
            m_layers->addItem(new QListWidgetItem);
        QListWidgetItem* item = m_layers->item(int(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setText(l.congelada ? QStringLiteral("%1 (congelado)").arg(l.nome) : l.nome);
        item->setData(Qt::UserRole, l.nome);
        item->setCheckState(l.ligada && l.cor >= 0 ? Qt::Checked : Qt::Unchecked);
    }
    m_layers->blockSignals(false);
    m_atualizando = false;
}

void JanelaPrancheta::layerAlterado(QListWidgetItem* item)
{
    Documento* d = m_estado.ativo();
    Layer* l = d ? d->layer(item->data(Qt::UserRole).toString()) : nullptr;
    if (!l)
        return;
    l->ligada = item->checkState() == Qt::Checked;
    l->cor = std::abs(l->cor);
    m_vista->redesenha();
}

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
        resize(std::max(1, g.largura - (frameGeometry().width() - width())),
            std::max(1, g.altura - (frameGeometry().height() - height())));
        break;
    }
}

void JanelaPrancheta::registraGeometria()
{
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
