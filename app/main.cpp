// Tarvo: one instance per user; a later start with an argument brings the first one forward.
#include "app/ui/espera_planilha.h"
#include "app/ui/estilo_tarvo.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/tarvo.h"
#include "platform/system/instancia_unica.h"
#include "platform/system/relatorio_falhas.h"
#include "platform/system/ui/aviso_falha.h"
#include "platform/system/ui/traducao_qt.h"

#include "common/pastas.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    InstalaTraducaoQt(app);
    InstalaRelatorioFalhas(QStringLiteral("Tarvo"), AvisaFalha);

    // If tornaPrimeira returns false, this start passes only its first argument, if any, through
    // enviaPedido and exits with 0 before any window is built.
    InstanciaUnica instancia(CaminhoBase(QStringLiteral("tarvo.lock")));
    if (!instancia.tornaPrimeira()) {
        const QStringList args = app.arguments();
        if (args.size() > 1)
            instancia.enviaPedido(args[1]);
        return 0;
    }

    // Style and forms are set up only once this start is the first instance.
    InstalaEstiloTarvo();
    FormulariosTarvo formularios;
    TfTarvo& tarvo = formularios.tarvo();
    // The request's text is not used; any request only brings the main window forward.
    QObject::connect(&instancia, &InstanciaUnica::pedidoRecebido, &tarvo,
        [&tarvo](const QString&) { tarvo.TrazJanelaFrente(&tarvo); });
    InstalaEsperaPlanilha(&tarvo);
    tarvo.showMaximized();
    return app.exec();
}
