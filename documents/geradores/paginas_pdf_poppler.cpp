// The module libkeldara_poppler: poppler's rendering behind one C function, loaded by PaginasPdf on
// first use.
#include <QImage>
#include <QList>
#include <QString>
#include <poppler-qt6.h>

#include <memory>

extern "C" Q_DECL_EXPORT void keldara_paginas_pdf(const QString& arquivo, int maximo, double dpi, QList<QImage>& r)
{
    // A file that does not load, or one that is locked, leaves r untouched.
    const std::unique_ptr<Poppler::Document> documento = Poppler::Document::load(arquivo);
    if (!documento || documento->isLocked())
        return;
    documento->setRenderHint(Poppler::Document::Antialiasing);
    documento->setRenderHint(Poppler::Document::TextAntialiasing);
    // The loop stops at the first of numPages or maximo, so a maximo of zero or less renders
    // nothing. A missing page or a null render is skipped, so r can hold fewer pictures.
    for (int p = 0; p < documento->numPages() && p < maximo; ++p) {
        const std::unique_ptr<Poppler::Page> pagina = documento->page(p);
        if (!pagina)
            continue;
        QImage imagem = pagina->renderToImage(dpi, dpi);
        if (!imagem.isNull())
            r << imagem;
    }
}
