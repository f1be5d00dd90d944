#pragma once
// PDF of a document by QPdfWriter: the page size and margins of the document, its header and
// footer (from the DOCX package) on every page with the page numbers filled in.
#include "platform/richtext/configuracao_pagina.h"
#include "platform/richtext/pacote_docx.h"

#include <QByteArray>
#include <memory>

class DocumentoTexto;
class QPainter;
class QTextDocument;

// A document laid out in pages of its page setup, ready to paint page by page (PDF, printer,
// preview); pages are 1-based.
class ImpressaoDocumento
{
public:
    ImpressaoDocumento(const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina);
    ~ImpressaoDocumento();
    int paginas() const { return m_paginas; }
    // Paints the page with its header and footer; the painter's unit is a device pixel at
    // `pontosPorPolegada`, its origin the page's top left corner.
    void desenhaPagina(QPainter& p, int pagina, double pontosPorPolegada) const;
    // The page's header and footer alone, numbered as page `pagina` of `paginas`.
    void desenhaPartes(QPainter& p, int pagina, int paginas, double pontosPorPolegada) const;
    // Where the body starts and how much room the page's foot keeps (margin, or the header or
    // footer when taller), twips.
    int topoCorpo() const { return int(m_topo * m_twipsPorPixel); }
    int baseCorpo() const { return int(m_base * m_twipsPorPixel); }

private:
    struct Partes; // the section's headers and footers, laid out once

    std::unique_ptr<DocumentoTexto> m_doc;
    std::unique_ptr<Partes> m_partes;
    ConfiguracaoPagina m_pagina;
    double m_twipsPorPixel = 15, m_largura = 0, m_altura = 0, m_topo = 0, m_base = 0; // layout pixels
    int m_paginas = 1;
};

QByteArray GravaPdf(const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina);
