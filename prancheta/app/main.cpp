// Prancheta: the CAD program that Tarvo and Ostrim drive through the automation interface.
// Shows its drawing window when a display is available; headless (offscreen platform) picks
// come from the input queue.
#include "common/erros.h"
#include "platform/automation/servidor_automacao.h"
#include "platform/system/relatorio_falhas.h"
#include "platform/system/ui/aviso_falha.h"
#include "platform/system/ui/traducao_qt.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/servidor/modelo_automacao.h"
#include "prancheta/ui/janela_prancheta.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // When no platform is chosen and there is neither an X nor a Wayland display, the offscreen
    // platform lets the program run headless. When both displays exist, X is tried first and
    // Wayland is the fallback.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // under a Wayland desktop, XWayland: clients place and raise the window, which Wayland forbids
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // The platform variables must be set before this point, because QApplication picks the
    // platform when it is constructed.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Prancheta"));
    InstalaTraducaoQt(app);
    // Installed after the QApplication exists, so the crash notice can find it and show its
    // message box.
    InstalaRelatorioFalhas(QStringLiteral("Prancheta"), AvisaFalha);

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Programa de CAD com interface de automação."));
    p.addHelpOption();
    const QCommandLineOption versao(
        QStringLiteral("versao"), QStringLiteral("Texto de versão informado (ex.: 15.0)."), QStringLiteral("texto"));
    const QCommandLineOption sabor(QStringLiteral("sabor"), QStringLiteral("autocad, bricscad ou gstarcad."),
        QStringLiteral("nome"), QStringLiteral("autocad"));
    const QCommandLineOption semExpress(
        QStringLiteral("sem-express"), QStringLiteral("Sem o menu Express (sem o comando BURST)."));
    const QCommandLineOption teste(QStringLiteral("teste"), QStringLiteral("Ativa os ganchos de teste."));
    const QCommandLineOption soquete(QStringLiteral("soquete"),
        QStringLiteral("Atende neste caminho em vez dos identificadores."), QStringLiteral("caminho"));
    p.addOptions({versao, sabor, semExpress, teste, soquete});
    p.addPositionalArgument(QStringLiteral("desenho"), QStringLiteral("Desenhos DXF a abrir."));
    // process() handles --help and bad options itself, printing and exiting before any drawing is
    // read.
    p.process(app);

    ConfiguracaoPrancheta config;
    if (p.isSet(versao))
        config.versao = p.value(versao);
    // Matched case-insensitively; any other name, including an unknown one, selects the default
    // flavour.
    const QString s = p.value(sabor).toLower();
    config.sabor = s == QLatin1String("bricscad") ? SaborCad::BricsCAD
        : s == QLatin1String("gstarcad")          ? SaborCad::GstarCAD
                                                  : SaborCad::AutoCAD;
    config.expressTools = !p.isSet(semExpress);
    config.modoTeste = p.isSet(teste);

    EstadoPrancheta estado(config);
    try {
        // A drawing that cannot be read is reported; the program still starts.
        QStringList falhas;
        for (const QString& d : p.positionalArguments()) {
            try {
                // Each file has its own try block, so one unreadable drawing's Erro is collected
                // and the remaining files are still opened.
                estado.adicionaDocumento(LeDxf(d));
            } catch (const Erro& e) {
                falhas << e.mensagem();
                QTextStream(stderr) << e.mensagem() << Qt::endl;
            }
        }
        // If no drawing was opened, an empty one is added and named from the state's next drawing
        // number; for example, 3 gives "Desenho3.dxf".
        if (!estado.ativo()) {
            auto d = std::make_unique<Documento>();
            d->nome = QStringLiteral("Desenho%1.dxf").arg(estado.novoNumeroDesenho());
            estado.adicionaDocumento(std::move(d));
        }
        estado.zoomExtensao();
        // a second Prancheta stops here, before it shows a window
        ModeloAutomacao modelo(estado);
        ServidorAutomacao servidor(modelo.tratador());
        // --soquete replaces listening on the configuration's program identifiers with listening
        // on the single given path.
        if (p.isSet(soquete))
            servidor.escutaCaminho(p.value(soquete));
        else
            servidor.escuta(config.progIds());
        std::unique_ptr<JanelaPrancheta> janela;
        // Without a display no window is made, and the collected failures then appear only on
        // stderr.
        if (TemTela()) {
            janela = std::make_unique<JanelaPrancheta>(estado);
            janela->mostra();
            for (const QString& f : falhas)
                QMessageBox::warning(janela.get(), QStringLiteral("Prancheta"), f);
        }
        QTextStream saida(stdout);
        // The ready line on stdout lists the paths the server answers on, separated by commas.
        saida << "Prancheta pronta: " << servidor.caminhos().join(QStringLiteral(", ")) << Qt::endl;
        return app.exec();
    } catch (const Erro& e) {
        AvisaErroPartida(e.mensagem()); // "Já existe um programa de CAD…" shown, not only written
        return 1;
    }
}
