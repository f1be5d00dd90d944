/*
 * Lays out a document for paged output and paints it page by page. ImpressaoDocumento copies the
 * text into its own document and marks paragraphs holding page breaks. It reads the last section's
 * headers and footers as ParteImpressa objects and sizes the text area from the page and margins,
 * enlarged where a header or footer is taller than its margin. desenhaPagina then shifts and clips
 * the one layout to show each page's slice, and draws the header and footer with page numbers
 * filled in; GravaPdf runs that loop into a PDF held in memory. Lengths from the page settings are
 * twips, converted to layout pixels at the screen's logical DPI.
 */
#include "platform/richtext/pdf_documento.h"

#include "common/erros.h"
#include "platform/richtext/docx_leitor.h"
#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/propriedades_formato.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace
{

// Text layout without a paint device works in pixels of the screen's logical resolution.
double DpiLayout()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    // With no screen the fallback is 96.
    return tela ? tela->logicalDotsPerInchY() : 96.0;
}

struct Secao {
    QString cabecalho, rodape, cabecalhoPrimeira, rodapePrimeira;
    bool primeiraDiferente = false;
    // 708 twips is the distance kept when pgMar gives none.
    int distanciaCabecalho = 708, distanciaRodape = 708; // twips
};

Secao LeSecao(const PacoteDocx& pacote)
{
    Secao s;
    pugi::xml_document d;
    // Missing or unparsable section properties give no headers or footers and the default
    // distances.
    if (!CarregaFragmento(d, pacote.sectPr))
        return s;
    const auto no = d.first_child();
    const QString pasta = pacote.parteDocumento.left(pacote.parteDocumento.lastIndexOf('/') + 1);
    // Resolves a reference's r:id to a package path, with the same folder rule as other
    // relationship targets. An unknown id gives an empty name, so that part draws nothing.
    auto parte = [&](const pugi::xml_node& ref) {
        const QString id = QString::fromUtf8(ref.attribute("r:id").value());
        for (const auto& r : pacote.relacoes)
            if (r.id == id)
                return r.alvo.startsWith('/') ? r.alvo.mid(1) : pasta + r.alvo;
        return QString();
    };
    // A first-page reference fills the first-page slot and any other fills the default slot. An
    // even-page reference assigns the default slot to itself and so changes nothing, leaving even
    // pages with the default part.
    for (auto ref : no.children("w:headerReference")) {
        const std::string tipo = ref.attribute("w:type").value();
        (tipo == "first" ? s.cabecalhoPrimeira : s.cabecalho) = tipo == "even" ? s.cabecalho : parte(ref);
    }
    for (auto ref : no.children("w:footerReference")) {
        const std::string tipo = ref.attribute("w:type").value();
        (tipo == "first" ? s.rodapePrimeira : s.rodape) = tipo == "even" ? s.rodape : parte(ref);
    }
    // The pgMar header and footer attributes are the distances from the page edges.
    s.primeiraDiferente = Ligado(no.child("w:titlePg"));
    s.distanciaCabecalho = no.child("w:pgMar").attribute("w:header").as_int(708);
    s.distanciaRodape = no.child("w:pgMar").attribute("w:footer").as_int(708);
    return s;
}

// A header or footer part, read and laid out once; its page-number marks are rewritten in place
// for each page, and only what fits on the page is drawn (a part may be of any size).
class ParteImpressa
{
public:
    ParteImpressa(
        const PacoteDocx& pacote, const QString& parte, double largura, double alturaPagina, const QFont& padrao)
        : m_alturaPagina(alturaPagina)
    {
        if (parte.isEmpty())
            return;
        try {
            // An Erro leaves m_doc empty, so altura is 0 and desenha draws nothing.
            m_doc = LeParteTexto(pacote, parte);
        } catch (const Erro&) {
            return; // a damaged header does not stop the document's PDF
        }
        if (!m_doc)
            return;
        m_doc->setDefaultFont(padrao);
        m_doc->setDocumentMargin(0);
        m_doc->setTextWidth(largura);
        // Each cursor returned by find selects one occurrence of the mark. The flag says whether
        // the mark takes the page count instead of the page number.
        for (const auto& [marca, total] : {std::pair {QStringLiteral("\u0001PAGE\u0001"), false},
                 std::pair {QStringLiteral("\u0001NUMPAGES\u0001"), true}}) {
            for (QTextCursor c = m_doc->find(marca); !c.isNull(); c = m_doc->find(marca, c)) {
                // Occurrences come in document order, so once one starts below the page height all
                // later ones do too.
                if (m_doc->documentLayout()->blockBoundingRect(c.block()).top() > alturaPagina)
                    break; // never drawn
                m_marcas.push_back({c, c.charFormat(), total});
            }
        }
        // From the last, so that the positions before each one hold while it changes.
        std::sort(m_marcas.begin(), m_marcas.end(),
            [](const Marca& a, const Marca& b) { return a.cursor.position() > b.cursor.position(); });
        // Numbered once with page 1 so that altura measures digits instead of marks before the
        // body's margins are sized from it.
        numera(1, 1);
    }

    double altura() const { return m_doc ? m_doc->size().height() : 0.0; }

    // `y` is its top, or its bottom when `rodape`.
    void desenha(QPainter& p, double x, double y, bool rodape, int pagina, int paginas)
    {
        if (!m_doc)
            return;
        numera(pagina, paginas);
        // A part taller than the page is cut at the page height.
        const double altura = std::min(m_doc->size().height(), m_alturaPagina);
        p.save();
        p.translate(x, rodape ? y - altura : y);
        m_doc->drawContents(&p, QRectF(0, 0, m_doc->textWidth(), altura));
        p.restore();
    }

private:
    struct Marca {
        QTextCursor cursor; // selects the mark, later the number written over it
        QTextCharFormat formato;
        bool total;
    };

    void numera(int pagina, int paginas)
    {
        for (Marca& m : m_marcas) {
            const QString numero = QString::number(m.total ? paginas : pagina);
            // On the first call the selection is the mark itself, so every mark is replaced;
            // afterwards an unchanged number is left as is.
            if (m.cursor.selectedText() == numero)
                continue;
            // insertText replaces the selection and leaves the cursor after the new text. Moving
            // back to the old start with KeepAnchor reselects just the number, so the next page
            // replaces it whatever its length, as when 9 becomes 10.
            const int inicio = m.cursor.selectionStart();
            m.cursor.insertText(numero, m.formato);
            m.cursor.setPosition(inicio, QTextCursor::KeepAnchor);
        }
    }

    std::unique_ptr<DocumentoTexto> m_doc;
    std::vector<Marca> m_marcas;
    double m_alturaPagina;
};

} // namespace

struct ImpressaoDocumento::Partes {
    Secao secao;
    ParteImpressa cabecalho, cabecalhoPrimeira, rodape, rodapePrimeira;
};

ImpressaoDocumento::ImpressaoDocumento(
    const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina)
    : m_doc(std::make_unique<DocumentoTexto>())
    , m_pagina(pagina)
{
    // A copy that finds its pictures in the media store.
    m_doc->setUndoRedoEnabled(false);
    m_doc->setDefaultFont(documento.defaultFont());
    QTextCursor(m_doc.get()).insertFragment(QTextDocumentFragment(&documento));
    m_doc->setDocumentMargin(0);
    // A paragraph holding a page break ends its page.
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // One page-break fragment is enough, because the policy breaks after the whole
            // paragraph.
            if (it.fragment().charFormat().boolProperty(Prop::QuebraPagina)) {
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
                QTextCursor(b).setBlockFormat(f);
                break;
            }
        }
    }
    // 1440 twips make an inch, so at 96 DPI one pixel is 15 twips.
    m_twipsPorPixel = 1440.0 / DpiLayout();
    // A page that leaves the text (almost) no room, as a damaged file may give, would lay out a
    // character per page: the text keeps at least an inch each way.
    const double polegada = 1440.0 / m_twipsPorPixel;
    // The text width is the page width minus the side margins, at least an inch. An 11906-twip
    // page with margins of 1701 and 1134 gives 9071 twips, about 605 px at 96 DPI.
    m_largura = std::max(polegada, (pagina.largura - pagina.margemEsquerda - pagina.margemDireita) / m_twipsPorPixel);
    // A header or footer taller than its margin pushes the body, as in the word processor.
    const Secao secao = LeSecao(pacote);
    const QFont padrao = m_doc->defaultFont();
    const double alturaPagina = std::max(polegada, pagina.altura / m_twipsPorPixel);
    auto parte = [&](const QString& nome) { return ParteImpressa(pacote, nome, m_largura, alturaPagina, padrao); };
    m_partes.reset(new Partes {secao, parte(secao.cabecalho), parte(secao.cabecalhoPrimeira), parte(secao.rodape),
        parte(secao.rodapePrimeira)});
    // The larger of the default and first-page header is used, so one tall header pushes the text
    // down on every page.
    const double cabecalho = secao.distanciaCabecalho / m_twipsPorPixel
        + std::max(m_partes->cabecalho.altura(), m_partes->cabecalhoPrimeira.altura());
    const double rodape = secao.distanciaRodape / m_twipsPorPixel
        + std::max(m_partes->rodape.altura(), m_partes->rodapePrimeira.altura());
    m_topo = std::max(pagina.margemSuperior / m_twipsPorPixel, cabecalho);
    m_base = std::max(pagina.margemInferior / m_twipsPorPixel, rodape);
    // This is the body height of each page. The copy is laid out in pages of this height, and the
    // page count is held to at least 1 for an empty text.
    m_altura = std::max(polegada, pagina.altura / m_twipsPorPixel - m_topo - m_base);
    m_doc->setPageSize(QSizeF(m_largura, m_altura));
    m_paginas = std::max(1, m_doc->pageCount());
}

ImpressaoDocumento::~ImpressaoDocumento() = default;

void ImpressaoDocumento::desenhaPagina(QPainter& p, int pagina, double pontosPorPolegada) const
{
    const int i = pagina - 1;
    const double esquerda = m_pagina.margemEsquerda / m_twipsPorPixel;
    const double topo = m_topo;
    p.save();
    // Scales layout pixels to device dots: 300 dpi over 96 logical dpi is 3.125.
    p.scale(pontosPorPolegada / DpiLayout(), pontosPorPolegada / DpiLayout());
    p.save();
    // The whole layout moves up by i page heights so that page i's slice lands at the top margin,
    // and the clip keeps drawing inside that slice.
    p.translate(esquerda, topo - i * m_altura);
    const QRectF area(0, i * m_altura, m_largura, m_altura);
    p.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = area;
    m_doc->documentLayout()->draw(&p, contexto);
    p.restore();
    p.restore();
    // Headers and footers are drawn after the restores, with their own scale, so the body's clip
    // does not cut them.
    desenhaPartes(p, pagina, m_paginas, pontosPorPolegada);
}

void ImpressaoDocumento::desenhaPartes(QPainter& p, int pagina, int paginas, double pontosPorPolegada) const
{
    const Secao& secao = m_partes->secao;
    const double esquerda = m_pagina.margemEsquerda / m_twipsPorPixel;
    // The first-page parts are used only on page 1 and only when titlePg is on. If they are empty,
    // that page shows no header or footer.
    const bool primeira = pagina == 1 && secao.primeiraDiferente;
    p.save();
    p.scale(pontosPorPolegada / DpiLayout(), pontosPorPolegada / DpiLayout());
    (primeira ? m_partes->cabecalhoPrimeira : m_partes->cabecalho)
        .desenha(p, esquerda, secao.distanciaCabecalho / m_twipsPorPixel, false, pagina, paginas);
    (primeira ? m_partes->rodapePrimeira : m_partes->rodape)
        .desenha(p, esquerda, (m_pagina.altura - secao.distanciaRodape) / m_twipsPorPixel, true, pagina, paginas);
    p.restore();
}

QByteArray GravaPdf(const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina)
{
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Tarvo"));
    // The page size is given in points, which are twips divided by 20.
    pdf.setPageSize(QPageSize(QSizeF(pagina.largura / 20.0, pagina.altura / 20.0), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // This resolution is also what desenhaPagina receives as device dots per inch.
    pdf.setResolution(300);
    const ImpressaoDocumento impressao(documento, pacote, pagina);
    QPainter p;
    if (!p.begin(&pdf))
        throw Erro(QStringLiteral("Não foi possível iniciar o PDF"));
    for (int i = 1; i <= impressao.paginas(); ++i) {
        // newPage comes before every page but the first, so the PDF has exactly paginas() pages.
        if (i > 1)
            pdf.newPage();
        impressao.desenhaPagina(p, i, pdf.resolution());
    }
    p.end();
    return saida;
}
