/*
 * Builds the import window and runs its whole life. After the first show it opens the
 * survey-office program behind a splash and fills the project and coordinate-system lists. On
 * Import it checks and exports through exportacao_lgo, then hands the .cst on according to the
 * start mode. LigacoesOstrim bundles the outside calls (opening the program, the CAD connector,
 * message and question boxes, the generation number) as replaceable functions, and Padrao supplies
 * the real ones. The connection m_lgo is shared by every step and dropped on close or after the
 * hidden CAD button connects.
 */
#include "ostrim/ui/janela_ostrim.h"

#include "common/cst_ostrim.h"
#include "common/fuso_pontos.h"
#include "common/ui/historico.h"
#include "common/versao.h"
#include "ostrim/classes_lgo.h"
#include "ostrim/ui/splash_ostrim.h"
#include "ostrim/versao_lgo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace
{

// The labels start with the same text a system without a value shows, so Import pressed before any
// system is read is refused by ConfereSistemaExportacao.
const QString kNenhum = QStringLiteral("None");

} // namespace

LigacoesOstrim LigacoesOstrim::Padrao()
{
    LigacoesOstrim l;
    l.abreLgo = ConectaLgo;
    l.conectorCad = std::make_shared<ConectorSoquete>();
    l.mensagem = [](QWidget* pai, const QString& titulo, const QString& texto) {
        QString t = texto;
        // Texts from MensagemFalhaLgo separate lines with CR; the box needs LF.
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox::warning(pai, titulo, t);
    };
    l.pergunta = [](QWidget* pai, const QString& titulo, const QString& texto) {
        // No is the default button, so pressing Enter declines.
        return QMessageBox::question(pai, titulo, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    l.versaoLgo = VersaoLgo;
    return l;
}

// The window stays above others, and the splash and message boxes are parented to it.
TForm1::TForm1(QStringList argumentos, LigacoesOstrim ligacoes, QWidget* pai)
    : QMainWindow(pai, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_argumentos(std::move(argumentos))
    , m_ligacoes(std::move(ligacoes))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Importação de dados do Leica Geo Office"));
    montaTela();
    // a hand-off left by an earlier run is never imported again
    if (ModoDosArgumentos(m_argumentos) != ModoOstrim::Usuario)
        LimpaRepasse();
}

TForm1::~TForm1() = default;

void TForm1::montaTela()
{
    auto* centro = new QWidget(this);
    auto* l = new QVBoxLayout(centro);

    auto* gProjeto = new QGroupBox(QStringLiteral("Escolha o Projeto a importar"), centro);
    cbProjetos = new QComboBox(gProjeto);
    cbProjetos->setObjectName(QStringLiteral("cbProjetos"));
    (new QVBoxLayout(gProjeto))->addWidget(cbProjetos);
    l->addWidget(gProjeto);

    auto* gSistema = new QGroupBox(QStringLiteral("Selecione o Sistema de Coordenadas dos dados exportados"), centro);
    cbCoordSystems = new QComboBox(gSistema);
    cbCoordSystems->setObjectName(QStringLiteral("cbCoordSystems"));
    auto* fs = new QFormLayout(gSistema);
    fs->addRow(cbCoordSystems);
    Label4 = new QLabel(kNenhum, gSistema);
    Label5 = new QLabel(kNenhum, gSistema);
    Label6 = new QLabel(kNenhum, gSistema);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    fs->addRow(QStringLiteral("Transformação"), Label4);
    fs->addRow(QStringLiteral("Projeção:"), Label5);
    fs->addRow(QStringLiteral("Modelo Geoidal:"), Label6);
    l->addWidget(gSistema);

    auto* gClasse = new QGroupBox(QStringLiteral("Classe dos Pontos"), centro);
    auto* gc = new QGridLayout(gClasse);
    cbClasse = new QComboBox(gClasse);
    cbClasse->setObjectName(QStringLiteral("cbClasse"));
    cbClasse->setEditable(true);
    // The combo is editable so a class text outside the list can stand; ClasseManual is the entry
    // VerificaClasseManual selects.
    cbClasse->addItems({QStringLiteral("Principal"), QStringLiteral("Corrente"), ClasseManual, QStringLiteral("Tudo")});
    gc->addWidget(cbClasse, 0, 0, 1, 2);
    int n = 0;
    // Only classes with a box name get a checkbox, two per row from row 1; m_caixas maps each code
    // to its box, and ClassesMarcadas and CodigoParaClasse look boxes up there.
    for (const ClasseLgo& c : ClassesLgo) {
        if (!c.caixa)
            continue;
        auto* caixa = new QCheckBox(QString::fromUtf8(c.legenda), gClasse);
        caixa->setObjectName(QString::fromLatin1(c.caixa));
        connect(caixa, &QCheckBox::clicked, this, &TForm1::VerificaClasseManual);
        m_caixas.insert(c.codigo, caixa);
        gc->addWidget(caixa, 1 + n / 2, n % 2);
        ++n;
    }
    cbDesativados = new QCheckBox(QStringLiteral("Incluir pontos desativados"), gClasse);
    cbDesativados->setObjectName(QStringLiteral("cbDesativados"));
    cbDesativados->setChecked(true);
    // The checkbox goes on the row after the last box: with n 7 the last box sits on row 4 and
    // (7+1)/2 puts this on row 5; with n 8 it is also row 5.
    gc->addWidget(cbDesativados, 1 + (n + 1) / 2, 0, 1, 2);
    l->addWidget(gClasse);

    auto* rg1 = new QGroupBox(QStringLiteral("Importar Altitude"), centro);
    rg1->setObjectName(QStringLiteral("RG1"));
    auto* lr = new QHBoxLayout(rg1);
    rbElipsoidal = new QRadioButton(QStringLiteral("Elipsoidal"), rg1);
    rbOrtometrica = new QRadioButton(QStringLiteral("Ortométrica"), rg1);
    // Orthometric by default, which makes RG1ItemIndex 1.
    rbOrtometrica->setChecked(true);
    lr->addWidget(rbElipsoidal);
    lr->addWidget(rbOrtometrica);
    l->addWidget(rg1);

    cb3d = new QCheckBox(QStringLiteral("Importar pontos em 3D"), centro);
    cb3d->setObjectName(QStringLiteral("cb3d"));
    l->addWidget(cb3d);

    Button1 = new QPushButton(QStringLiteral("Importar"), centro);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    l->addWidget(Button1, 0, Qt::AlignCenter);

    // hidden: connect to the CAD and let the survey-office program go; run the show routine again
    auto* button2 = new QPushButton(centro);
    button2->setObjectName(QStringLiteral("Button2"));
    button2->hide();
    // The connection to the survey-office program is dropped only when ConectaCad reports success.
    connect(button2, &QPushButton::clicked, this, [this] {
        if (ConectaCad())
            m_lgo.reset();
    });
    auto* button3 = new QPushButton(centro);
    button3->setObjectName(QStringLiteral("Button3"));
    button3->hide();
    connect(button3, &QPushButton::clicked, this, &TForm1::Carrega);

    setCentralWidget(centro);
    auto* sb1 = statusBar();
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(false);

    QMenu* sobre = menuBar()->addMenu(QStringLiteral("Sobre"));
    sobre->addAction(QStringLiteral("Histórico"), this, [this] {
        TaLog log(this);
        log.exec();
    });

    // Both lists go through aoMudar, so an Erro from the server shows a box instead of escaping
    // the slot.
    connect(cbProjetos, &QComboBox::currentIndexChanged, this, [this] { aoMudar(&TForm1::projetoMudou); });
    connect(cbCoordSystems, &QComboBox::currentIndexChanged, this, [this] { aoMudar(&TForm1::sistemaMudou); });
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show loads; later shows of the same window do nothing here.
    if (m_carregado)
        return;
    m_carregado = true;
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    // The zero timer lets the window finish showing before the blocking load starts.
    QTimer::singleShot(0, this, &TForm1::Carrega);
}

void TForm1::closeEvent(QCloseEvent* e)
{
    m_lgo.reset();
    QMainWindow::closeEvent(e);
}

void TForm1::Carrega()
{
    m_splash = new TfrmSplash(this);
    m_splash->adjustSize();
    if (const QScreen* tela = screen())
        m_splash->move(tela->availableGeometry().center() - m_splash->rect().center());
    m_splash->show();
    // painted before the first call, which blocks until the survey-office program answers
    QElapsedTimer espera;
    espera.start();
    // Waits at most one second for the splash to be exposed, running events without user input in
    // 20 ms slices.
    while (!(m_splash->windowHandle() && m_splash->windowHandle()->isExposed()) && espera.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    m_splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    setWindowTitle(QStringLiteral("Importação Leica Geo Office ") + VersaoArquivo() + QStringLiteral(" - LGO V")
        + QString::number(m_ligacoes.versaoLgo()));
    // A status file from an earlier run is removed, so only a failure of this run leaves one.
    QFile::remove(ArquivoStatus());
    m_exportou = false;
    std::optional<QString> falha;
    try {
        // Only ErroAutomacao is caught here; m_lgo is set before the lists load, so a failure
        // inside carregaListas keeps the connection with partly filled lists.
        m_lgo = AplicacaoLgo(m_ligacoes.abreLgo());
        carregaListas();
    } catch (const ErroAutomacao& e) {
        falha = e.mensagem();
    }
    delete m_splash; // before any message: it stays on top
    m_splash = nullptr;
    if (falha)
        falhaLgo(*falha);
}

void TForm1::carregaListas()
{
    // Blocking signals keeps clearing and filling from calling the change slots per item;
    // projetoMudou is called once at the end.
    const QSignalBlocker b1(cbProjetos), b2(cbCoordSystems);
    cbProjetos->clear();
    cbCoordSystems->clear();
    const ProjetosLgo projetos = m_lgo->Projects();
    projetos.LoadAll();
    // Both collections are walked 1-based, 1 to Count inclusive.
    for (int i = 1, n = projetos.Count(); i <= n; ++i)
        cbProjetos->addItem(projetos.Item(i).Name());
    const SistemasCoordenadasLgo sistemas = m_lgo->CoordSystems();
    sistemas.LoadAll();
    for (int i = 1, n = sistemas.Count(); i <= n; ++i)
        cbCoordSystems->addItem(sistemas.Item(i).Name());
    cbCoordSystems->setCurrentIndex(cbCoordSystems->count() > 0 ? 0 : -1);
    // Only a saved entry whose point type is not 2 ticks its class box; the returned text is
    // discarded and the combo is set to "Corrente" either way.
    if (const auto c = m_lgo->SettingsManager().CustomAsciiExportSettings().Find(NomeConfiguracaoExportacao))
        if (c->PointType() != 2)
            CodigoParaClasse(c->PointClass());
    cbClasse->setCurrentText(QStringLiteral("Corrente"));
    cbProjetos->setCurrentIndex(cbProjetos->count() > 0 ? 0 : -1);
    projetoMudou();
}

void TForm1::falhaLgo(const QString& erro)
{
    mostra(QStringLiteral("Impossível Importar Dados"), MensagemFalhaLgo(erro));
    try {
        GravaStatusFalha();
    } catch (const Erro&) {
        // nothing reads the status file
    }
}

void TForm1::projetoMudou()
{
    if (!m_lgo || cbProjetos->currentIndex() < 0)
        return;
    const QSignalBlocker b(cbCoordSystems); // the labels are refreshed once, below
    // A project whose system name is not in the list leaves the current choice as it was.
    if (const auto p = m_lgo->Projects().FindByName(cbProjetos->currentText())) {
        const int i = cbCoordSystems->findText(p->CoordSystem().Name());
        if (i >= 0)
            cbCoordSystems->setCurrentIndex(i);
    }
    sistemaMudou();
}

void TForm1::sistemaMudou()
{
    if (!m_lgo || cbCoordSystems->currentIndex() < 0)
        return;
    // A system not found leaves the three labels unchanged.
    if (const auto s = m_lgo->CoordSystems().Find(cbCoordSystems->currentText())) {
        Label4->setText(s->TransformationName());
        Label5->setText(s->ProjectionName());
        Label6->setText(s->GeoidModelName());
    }
}

void TForm1::aoMudar(void (TForm1::*mudanca)())
{
    try {
        (this->*mudanca)();
    } catch (const Erro& e) {
        mostra(QStringLiteral("Erro"), e.mensagem());
    }
}

QList<int> TForm1::ClassesMarcadas() const
{
    QList<int> r;
    // The order follows ClassesLgo, not the order the boxes were ticked.
    for (const ClasseLgo& c : ClassesLgo)
        if (c.caixa && m_caixas.value(c.codigo)->isChecked())
            r << c.codigo;
    return r;
}

QString TForm1::CodigoParaClasse(int codigo)
{
    // setChecked does not emit clicked, so clearing or ticking here never switches cbClasse to the
    // manual entry.
    for (QCheckBox* c : std::as_const(m_caixas))
        c->setChecked(false);
    // A code without a box leaves every box clear.
    if (EhClasseDeCaixa(codigo))
        m_caixas.value(codigo)->setChecked(true);
    return ::CodigoParaClasse(codigo);
}

void TForm1::VerificaClasseManual()
{
    for (const QCheckBox* c : std::as_const(m_caixas))
        if (c->isChecked()) {
            cbClasse->setCurrentText(ClasseManual);
            return;
        }
}

int TForm1::RG1ItemIndex() const
{
    // 0 means ellipsoidal and 1 orthometric; the value goes to the CAD as the altitude argument
    // and, in GEO CAD, decides the orthometric read of LeCstOstrim.
    return rbOrtometrica->isChecked() ? 1 : 0;
}

bool TForm1::ConectaCad()
{
    return ::ConectaCad(m_cad, *m_ligacoes.conectorCad, *this);
}

void TForm1::CadNaoEncontrado()
{
    raise();
    activateWindow();
    mostra(kTituloCadNaoEncontrado, kTextoCadNaoEncontrado);
}

void TForm1::CadOcupado()
{
    raise();
    activateWindow();
    mostra(kTituloCadOcupado, kTextoCadOcupado);
}

void TForm1::Button1Click()
{
    // The button stays off until the command ends; each path that keeps the window open enables it
    // again.
    Button1->setEnabled(false);
    status(QStringLiteral("Importando dados do LGO . . ."));
    exporta();
}

void TForm1::exporta()
{
    PedidoExportacao p;
    try {
        // The check uses the labels as shown, not a fresh read of the system.
        ConfereSistemaExportacao(Label4->text(), Label5->text());
        p.modelo = ModeloExportacao(ModoDosArgumentos(m_argumentos), m_ligacoes.versaoLgo());
        // m_lgo is empty when opening the program failed or after the hidden CAD button dropped
        // it.
        if (!m_lgo)
            throw RecusaExportacao(QStringLiteral("Erro ao acessar o banco de dados."));
    } catch (const RecusaExportacao& e) {
        mostra(QStringLiteral("Impossível Importar"), e.mensagem());
        status({});
        Button1->setEnabled(true);
        return;
    }
    p.projeto = cbProjetos->currentText();
    p.sistema = cbCoordSystems->currentText();
    p.classe = cbClasse->currentText();
    p.classesMarcadas = ClassesMarcadas();
    p.incluirDesativados = cbDesativados->isChecked();
    p.sistemaTemporario = NomeSistemaTemporario();

    ResultadoExportacao r;
    try {
        r = ExportaProjetoLgo(*m_lgo, p);
    } catch (const FalhaSistemaTemporario& e) {
        mostra(QStringLiteral("Erro ao importar"), e.mensagem());
        close();
        return;
    } catch (const Erro& e) {
        // the command stops; the window stays for another try
        mostra(QStringLiteral("Erro"), e.mensagem());
        status({});
        Button1->setEnabled(true);
        return;
    }
    // Every warning is shown before the result decides whether the command goes on.
    for (const AvisoExportacao& a : std::as_const(r.avisos))
        mostra(a.titulo, a.texto);
    m_ultimaExportacao = r.caminho;
    m_exportou = r.exportado;
    // A refused export closes the window; its partial .cst was already removed.
    if (!r.exportado) {
        close();
        return;
    }
    status(QStringLiteral("Dados Importados"));
    entrega(r.caminho);
}

void TForm1::entrega(const QString& caminho)
{
    const ModoOstrim modo = ModoDosArgumentos(m_argumentos);
    const bool tresD = cb3d->isChecked();
    try {
        tPontos pontos;
        std::optional<QString> falhaLeitura; // the hand-off is written all the same; the CAD gets nothing
        if (modo == ModoOstrim::GeoCad) {
            try {
                pontos = LeCstOstrim(caminho, RG1ItemIndex() == 1);
            } catch (const Erro& e) {
                falhaLeitura = e.mensagem();
            }
            // Only points read without error are checked against the meridian; a cancel deletes
            // the .cst and returns before any CAD connection.
            if (!falhaLeitura && !confirmaFuso(pontos)) {
                // nothing handed on: the window stays for another coordinate system
                QFile::remove(caminho);
                m_exportou = false;
                m_ultimaExportacao.clear();
                status(QStringLiteral("Exportação cancelada"));
                Button1->setEnabled(true);
                return;
            }
        }
        // ConectaCad runs in every mode, and its result is not checked here.
        ConectaCad();
        if (modo == ModoOstrim::Usuario) {
            // In the user mode the command goes straight to the CAD and no hand-off file is
            // written.
            EnviaComando(m_cad, ComandoOstrimCst(caminho, RG1ItemIndex(), tresD));
        } else {
            // The hand-off is written before a read failure is shown, so the caller still receives
            // the .cst path.
            GravaRepasse(caminho);
            if (falhaLeitura)
                mostra(QStringLiteral("Erro"), *falhaLeitura);
            else if (modo == ModoOstrim::GeoCad)
                EnviaComando(m_cad, ComandoImpPtoGps(GravaXyzDoCst(caminho, pontos), tresD));
        }
    } catch (const Erro& e) {
        mostra(QStringLiteral("Erro"), e.mensagem());
    }
    // Every path that reaches here closes the window, including an Erro from writing the hand-off
    // or sending a command.
    close();
}

bool TForm1::confirmaFuso(const tPontos& pontos)
{
    const QString aviso = AvisoFusoRepasse(m_argumentos, pontos);
    // An empty warning means no question; otherwise answering No returns false and cancels the
    // hand-off.
    return aviso.isEmpty() || m_ligacoes.pergunta(this, QString::fromUtf8(TituloOutroFuso), PerguntaOutroFuso(aviso));
}

void TForm1::mostra(const QString& titulo, const QString& texto)
{
    m_ligacoes.mensagem(this, titulo, texto);
}

void TForm1::status(const QString& texto)
{
    statusBar()->showMessage(texto);
}
