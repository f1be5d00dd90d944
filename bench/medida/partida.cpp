// The start of the main window up to the first idle turn of its event loop:
//   partida_tarvo          Tarvo's main window and its long-lived forms, as the program starts them
//   partida_janela_vazia   a bare QMainWindow, the reference
//   partida_janela_texto   a QMainWindow showing one label and one line edit: the least any window
//                          with text pays (the font configuration, one font loaded and shaped)
// The parent puts its CLOCK_MONOTONIC time in nanoseconds into PARTIDA_T0_NS just before starting
// the process; at the first idle turn this prints "<ms since then> <CPU ms of the process>" and
// leaves at once (the tear-down is not part of the start). With PARTIDA_FASES set, the ms at the
// start of main, after the application object, after the window is built and after it is shown go
// to stderr too.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

#ifdef PARTIDA_TARVO
#include "app/ui/espera_planilha.h"
#include "app/ui/estilo_tarvo.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/tarvo.h"
#include "platform/system/instancia_unica.h"
#include "platform/system/ui/traducao_qt.h"

#include "common/pastas.h"
#endif

namespace
{

double msDesde(long long t0)
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec) - static_cast<double>(t0)) / 1e6;
}

double msCpu()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    auto ms
        = [](const timeval& v) { return static_cast<double>(v.tv_sec) * 1e3 + static_cast<double>(v.tv_usec) / 1e3; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

long long inicio()
{
    const char* t0 = std::getenv("PARTIDA_T0_NS");
    return t0 ? std::atoll(t0) : 0;
}

void fase(const char* nome)
{
    if (std::getenv("PARTIDA_FASES"))
        std::fprintf(stderr, "%s %.1f\n", nome, msDesde(inicio()));
}

void saiNoPrimeiroOcio()
{
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
        std::printf("%.3f %.3f\n", inicio() ? msDesde(inicio()) : 0.0, msCpu());
        std::fflush(stdout);
        std::_Exit(0);
    });
}

} // namespace

int main(int argc, char** argv)
{
    fase("main");
    QApplication app(argc, argv);
    fase("aplicacao");
#ifdef PARTIDA_TARVO
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    InstalaTraducaoQt(app);
    InstanciaUnica instancia(CaminhoBase(QStringLiteral("tarvo.lock")));
    if (!instancia.tornaPrimeira())
        return 1;
    InstalaEstiloTarvo();
    FormulariosTarvo formularios;
    TfTarvo& janela = formularios.tarvo();
    InstalaEsperaPlanilha(&janela);
#else
    QMainWindow janela;
#ifdef PARTIDA_TEXTO
    auto* centro = new QWidget(&janela);
    auto* l = new QVBoxLayout(centro);
    l->addWidget(new QLabel(QStringLiteral("Cadastro do Projeto"), centro));
    l->addWidget(new QLineEdit(QStringLiteral("Fazenda Boa Vista"), centro));
    janela.setCentralWidget(centro);
#endif
#endif
    fase("janela");
    janela.showMaximized();
    fase("mostrada");
    saiNoPrimeiroOcio();
    return app.exec();
}
