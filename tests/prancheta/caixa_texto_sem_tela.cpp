// Prints the box of a text measured in a process with no GUI application at all, as a tool or a
// server without a display would measure it: caixa_texto_sem_tela TEXT|MTEXT altura texto
#include "prancheta/engine/caixa_entidade.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4)
        return 2;
    Documento d;
    Entidade e;
    e.tipo = a[1] == QLatin1String("MTEXT") ? TipoEntidade::TextoM : TipoEntidade::Texto;
    e.estilo = d.estiloAtivo;
    e.altura = a[2].toDouble();
    e.texto = a[3];
    const Caixa c = CaixaEntidade(d, e);
    std::printf("%.17g %.17g %.17g %.17g\n", c.minimo.x, c.minimo.y, c.maximo.x, c.maximo.y);
    return 0;
}
