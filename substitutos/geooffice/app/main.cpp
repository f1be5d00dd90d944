// geooffice-server: answers "LeicaGeoOffice.Application" with the projects of a folder, and
// registers its class id and server file in the registry stand-in, from which Ostrim tells the
// program's generation.
#include "common/erros.h"
#include "common/pastas.h"
#include "ostrim/versao_lgo.h"
#include "platform/automation/servidor_automacao.h"
#include "substitutos/geooffice/escritorio_lgo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace
{

// Class id passed to RegistraServidorLgo together with the server file name.
const QString kClassId = QStringLiteral("{5B0E7C1D-2A44-4F1E-9B3C-6D8A0F2E4C17}");

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("geooffice-server"));

    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Servidor de automação que substitui o Leica Geo Office, com os projetos de uma pasta."));
    p.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"),
        QStringLiteral("Pasta dos projetos (padrão: geooffice na pasta base)."), QStringLiteral("pasta"));
    const QCommandLineOption servidor(QStringLiteral("servidor"),
        QStringLiteral("Arquivo do servidor registrado (COSK700.DLL, COSK900.DLL, COSK1200.DLL, COSK1400.DLL)."),
        QStringLiteral("arquivo"), QStringLiteral("COSK1400.DLL"));
    const QCommandLineOption soquete(QStringLiteral("soquete"),
        QStringLiteral("Atende neste caminho em vez do identificador."), QStringLiteral("caminho"));
    // The delay is in milliseconds and defaults to 0, which means exports answer at once.
    const QCommandLineOption atraso(QStringLiteral("atraso-exportacao"),
        QStringLiteral("Responde às exportações depois deste tempo (testes)."), QStringLiteral("ms"),
        QStringLiteral("0"));
    p.addOptions({pasta, servidor, soquete, atraso});
    p.process(app);

    QTextStream erro(stderr);
    try {
        // the default folder is made when missing; a folder given must exist
        const QString pastaProjetos = p.isSet(pasta) ? p.value(pasta) : PastaBase() + QStringLiteral("/geooffice");
        // Only the default folder is created; a --pasta that does not exist makes EscritorioLgo
        // throw, and the program exits with 1.
        if (!p.isSet(pasta))
            QDir().mkpath(pastaProjetos);
        EscritorioLgo escritorio(pastaProjetos);
        // Projects that could not be read are reported on stderr, but the server still starts with
        // the others.
        for (const QString& aviso : escritorio.avisos())
            erro << QStringLiteral("Projeto não carregado: ") << aviso << Qt::endl;
        // Text that is not a number converts to 0, so the delay is off.
        escritorio.defineAtrasoExportacao(p.value(atraso).toInt());
        ServidorAutomacao s(escritorio.tratador());
        // A --soquete path replaces listening under the ProgId.
        if (p.isSet(soquete))
            s.escutaCaminho(p.value(soquete));
        else
            s.escuta({ProgIdLgo});
        // Registration happens only after listening has started, so a listening failure leaves
        // nothing registered.
        RegistraServidorLgo(kClassId, p.value(servidor));
        // The ready line goes to stdout and lists every address the server listens on.
        QTextStream(stdout) << "geooffice-server pronto: " << s.caminhos().join(QStringLiteral(", ")) << Qt::endl;
        return app.exec();
    } catch (const Erro& e) {
        erro << e.mensagem() << Qt::endl;
        return 1;
    }
}
