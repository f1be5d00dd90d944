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
    return tela ? tela->logicalDotsPerInchY() : 96.0;
}

struct Secao {
    QString cabecalho, rodape, cabecalhoPrimeira, rodapePrimeira;
    bool primeiraDiferente = false;
    int distanciaCabecalho = 708, distanciaRodape = 708; // twips
};

Secao LeSecao(const PacoteDocx& pacote)
{
    Secao s;
    pugi::xml_document d;
    if (!CarregaFragmento(d, pacote.sectPr))
        return s;
    const auto no = d.first_child();
    const QString pasta = pacote.parteDocumento.left(pacote.parteDocumento.lastIndexOf('/') + 1);
    auto parte = [&](const pugi::xml_node& ref) {
        const QString id = QString::fromUtf8(ref.attribute("r:id").value());
        for (const auto& r : pacote.relacoes)
            if (r.id == id)
                return r.alvo.startsWith('/') ? r.alvo.mid(1) : pasta + r.alvo;
        return QString();
    };
    for (auto ref : no.children("w:headerReference")) {
        const std::string tipo = ref.attribute("w:type").value();
        (tipo == "first" ? s.cabecalhoPrimeira : s.cabecalho) = tipo == "even" ? s.cabecalho : parte(ref);
    }
    for (auto ref : no.children("w:footerReference")) {
        const std::string tipo = ref.attribute("w:type").value();
        (tipo == "first" ? s.rodapePrimeira : s.rodape) = tipo == "even" ? s.rodape : parte(ref);
    }
    s.primeiraDiferente = Ligado(no.child("w:titlePg"));
    s.distanciaCabecalho = no.child("w:pgMar").attribute("w:header").as_int(708);
    s.distanciaRodape = no.child("w:pgMar").attribute("w:footer").as_int(708);
    return s;
}

// A header or footer part laid out at `largura`, its page marks replaced; null when missing.
std::unique_ptr<DocumentoTexto> ParteDiagramada(
    const PacoteDocx& pacote, const QString& parte, double largura, int pagina, int paginas, const QFont& padrao)
{
    if (parte.isEmpty())
        return nullptr;
    std::unique_ptr<DocumentoTexto> doc;
    try {
        doc = LeParteTexto(pacote, parte);
    } catch (const Erro&) {
        return nullptr; // a damaged header does not stop the document's PDF
    }
    if (!doc)
        return nullptr;
    for (const auto& [marca, valor] : {std::pair {QStringLiteral("\u0001PAGE\u0001"), pagina},
             std::pair {QStringLiteral("\u0001NUMPAGES\u0001"), paginas}}) {
        for (QTextCursor c = doc->find(marca); !c.isNull(); c = doc->find(marca, c))
            c.insertText(QString::number(valor));
    }
    doc->setDefaultFont(padrao);
    doc->setDocumentMargin(0);
    doc->setTextWidth(largura);
    return doc;
}

double AlturaParte(const PacoteDocx& pacote, const QString& parte, double largura, const QFont& padrao)
{
    const auto doc = ParteDiagramada(pacote, parte, largura, 1, 1, padrao);
    return doc ? doc->size().height() : 0.0;
}

// Draws a header or footer part; `y` is its top, or its bottom when `rodape`.
void DesenhaParte(QPainter& p, const PacoteDocx& pacote, const QString& parte, double x, double y, double largura,
    bool rodape, int pagina, int paginas, const QFont& padrao)
{
    const auto doc = ParteDiagramada(pacote, parte, largura, pagina, paginas, padrao);
    if (!doc)
        return;
    const double altura = doc->size().height();
    p.save();
    p.translate(x, rodape ? y - altura : y);
    doc->drawContents(&p);
    p.restore();
}

} // namespace

ImpressaoDocumento::ImpressaoDocumento(
    const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina)
    : m_doc(std::make_unique<DocumentoTexto>())
    , m_pacote(pacote)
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
            if (it.fragment().charFormat().boolProperty(Prop::QuebraPagina)) {
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
                QTextCursor(b).setBlockFormat(f);
                break;
            }
        }
    }
    m_twipsPorPixel = 1440.0 / DpiLayout();
    // A page that leaves the text (almost) no room, as a damaged file may give, would lay out a
    // character per page: the text keeps at least an inch each way.
    const double polegada = 1440.0 / m_twipsPorPixel;
    m_largura = std::max(polegada, (pagina.largura - pagina.margemEsquerda - pagina.margemDireita) / m_twipsPorPixel);
    // A header or footer taller than its margin pushes the body, as in the word processor.
    const Secao secao = LeSecao(pacote);
    const QFont padrao = m_doc->defaultFont();
    const double cabecalho = secao.distanciaCabecalho / m_twipsPorPixel
        + std::max(AlturaParte(pacote, secao.cabecalho, m_largura, padrao),
            AlturaParte(pacote, secao.cabecalhoPrimeira, m_largura, padrao));
    const double rodape = secao.distanciaRodape / m_twipsPorPixel
        + std::max(AlturaParte(pacote, secao.rodape, m_largura, padrao),
            AlturaParte(pacote, secao.rodapePrimeira, m_largura, padrao));
    m_topo = std::max(pagina.margemSuperior / m_twipsPorPixel, cabecalho);
    const double base = std::max(pagina.margemInferior / m_twipsPorPixel, rodape);
    m_altura = std::max(polegada, pagina.altura / m_twipsPorPixel - m_topo - base);
    m_doc->setPageSize(QSizeF(m_largura, m_altura));
    m_paginas = std::max(1, m_doc->pageCount());
}

ImpressaoDocumento::~ImpressaoDocumento() = default;

void ImpressaoDocumento::desenhaPagina(QPainter& p, int pagina, double pontosPorPolegada) const
{
    const Secao secao = LeSecao(m_pacote);
    const int i = pagina - 1;
    const double esquerda = m_pagina.margemEsquerda / m_twipsPorPixel;
    const double topo = m_topo;
    p.save();
    p.scale(pontosPorPolegada / DpiLayout(), pontosPorPolegada / DpiLayout());
    p.save();
    p.translate(esquerda, topo - i * m_altura);
    const QRectF area(0, i * m_altura, m_largura, m_altura);
    p.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = area;
    m_doc->documentLayout()->draw(&p, contexto);
    p.restore();
    const bool primeira = i == 0 && secao.primeiraDiferente;
    DesenhaParte(p, m_pacote, primeira ? secao.cabecalhoPrimeira : secao.cabecalho, esquerda,
        secao.distanciaCabecalho / m_twipsPorPixel, m_largura, false, pagina, m_paginas, m_doc->defaultFont());
    DesenhaParte(p, m_pacote, primeira ? secao.rodapePrimeira : secao.rodape, esquerda,
        (m_pagina.altura - secao.distanciaRodape) / m_twipsPorPixel, m_largura, true, pagina, m_paginas,
        m_doc->defaultFont());
    p.restore();
}

QByteArray GravaPdf(const QTextDocument& documento, const PacoteDocx& pacote, const ConfiguracaoPagina& pagina)
{
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Tarvo"));
    pdf.setPageSize(QPageSize(QSizeF(pagina.largura / 20.0, pagina.altura / 20.0), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    const ImpressaoDocumento impressao(documento, pacote, pagina);
    QPainter p;
    if (!p.begin(&pdf))
        throw Erro(QStringLiteral("Não foi possível iniciar o PDF"));
    for (int i = 1; i <= impressao.paginas(); ++i) {
        if (i > 1)
            pdf.newPage();
        impressao.desenhaPagina(p, i, pdf.resolution());
    }
    p.end();
    return saida;
}
