/*
 * Prints a page range of the control's document on a paged device. SequenciaImpressao clamps the
 * range and repeats it once per copy. ImprimePaginas lays the document out in an
 * ImpressaoDocumento, sizes the device page to the document's page, and paints each listed page in
 * turn, starting a new sheet before every page but the first.
 */
#include "platform/richtext/impressao_paginas.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/pdf_documento.h"

#include <QPainter>

std::vector<int> SequenciaImpressao(int de, int ate, int copias, int paginas)
{
    // A range beyond the document gives an empty sequence: de=5, ate=9 with 3 pages becomes 5..3.
    // A copias of 0 or less also gives none.
    de = std::max(de, 1);
    ate = std::min(ate, paginas);
    std::vector<int> sequencia;
    for (int k = 0; k < copias; ++k)
        for (int p = de; p <= ate; ++p)
            sequencia.push_back(p);
    return sequencia;
}

int ImprimePaginas(const ControleTexto& controle, QPagedPaintDevice& dispositivo, int de, int ate, int copias)
{
    controle.gravaParte();
    const ConfiguracaoPagina pagina = controle.pagina();
    const ImpressaoDocumento impressao(controle.corpo(), controle.pacote(), pagina);
    const std::vector<int> sequencia = SequenciaImpressao(de, ate, copias, impressao.paginas());
    // With nothing to print it returns 0 before the device is touched, so no painter is begun and
    // no sheet comes out.
    if (sequencia.empty())
        return 0;
    // Page sizes are in twips; dividing by 20 gives points, so a page 11906 twips wide becomes
    // 595.3 pt.
    dispositivo.setPageSize(QPageSize(QSizeF(pagina.largura / 20.0, pagina.altura / 20.0), QPageSize::Point));
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&dispositivo))
        throw Erro(QStringLiteral("Não foi possível iniciar a impressão"));
    bool primeira = true;
    for (const int n : sequencia) {
        // newPage is asked for only between pages, so no blank sheet follows the last. On a
        // refusal the painter is ended before raising.
        if (!primeira && !dispositivo.newPage()) {
            p.end();
            throw Erro(QStringLiteral("A impressora recusou uma nova página"));
        }
        primeira = false;
        impressao.desenhaPagina(p, n, dispositivo.logicalDpiX());
    }
    p.end();
    return int(sequencia.size());
}
