// Helper process of the system tests.
//   auxiliar_sistema instancia <lock> [argument]: one start of a single-instance program
//   auxiliar_sistema falha: an uncaught exception under the crash reporter
#include "common/erros.h"
#include "platform/system/instancia_unica.h"
#include "platform/system/relatorio_falhas.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace
{

// Flushes after every line so that a test reading the pipe sees each marker while this helper is
// still running.
void escreve(const QString& texto)
{
    std::fputs(qPrintable(texto + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"falha") {
        InstalaRelatorioFalhas(QStringLiteral("auxiliar"));
        throw ErroArquivo(QStringLiteral("/x/geo.ini"), 3, QStringLiteral("falha de teste"));
    }

    // The lock path is argument 2; when present, argument 3 is forwarded to the first instance.
    InstanciaUnica instancia(args.value(2));
    if (!instancia.tornaPrimeira()) {
        if (args.size() > 3)
            escreve(instancia.enviaPedido(args[3]) ? QStringLiteral("ENVIADO") : QStringLiteral("FALHOU"));
        escreve(QStringLiteral("SEGUNDA"));
        return 0;
    }
    escreve(QStringLiteral("PRIMEIRA"));
    // The first instance quits on the first request it receives.
    QObject::connect(&instancia, &InstanciaUnica::pedidoRecebido, &app, [&app](const QString& a) {
        escreve(QStringLiteral("PEDIDO:") + a);
        app.quit();
    });
    // Stays for KELDARA_FICA_MS milliseconds, or 5000 when that is unset or not positive.
    const int fica = qEnvironmentVariableIntValue("KELDARA_FICA_MS");
    QTimer::singleShot(fica > 0 ? fica : 5000, &app, &QCoreApplication::quit);
    return app.exec();
}
