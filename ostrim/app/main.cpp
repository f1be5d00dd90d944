// Ostrim: exports a project of the survey-office program and hands it on, by its command line:
// none (to the running CAD), "GEO" (to Tarvo), "GEO CAD" (to Tarvo and to the CAD), either of the
// last two optionally followed by the project's central meridian ("MC=-45"). The exit status is 0
// only when an export was made.
#include "ostrim/ui/janela_ostrim.h"
#include "platform/system/relatorio_falhas.h"
#include "platform/system/ui/aviso_falha.h"
#include "platform/system/ui/traducao_qt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrim"));
    InstalaTraducaoQt(app);
    InstalaRelatorioFalhas(QStringLiteral("Ostrim"), AvisaFalha);

    TForm1 form(app.arguments().mid(1), LigacoesOstrim::Padrao());
    form.show();
    app.exec();
    return form.Exportou() ? 0 : 1;
}
