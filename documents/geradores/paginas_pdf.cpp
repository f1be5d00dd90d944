#include "documents/geradores/paginas_pdf.h"

#include "common/erros.h"
#include "common/modulo_opcional.h"

#include <QtDebug>

QList<QImage> PaginasPdf(const QString& arquivo, int maximo, double dpi)
{
    QList<QImage> r;
    try {
        using Paginas = void (*)(const QString&, int, double, QList<QImage>&);
        const auto paginas = reinterpret_cast<Paginas>(FuncaoModulo(QStringLiteral(KELDARA_MODULO_POPPLER_NOME),
            QStringLiteral(KELDARA_MODULO_POPPLER), "keldara_paginas_pdf"));
        paginas(arquivo, maximo, dpi, r);
    } catch (const Erro& e) {
        qWarning().noquote() << e.mensagem(); // the pages are left out, as for a PDF that does not open
    }
    return r;
}
