// Operations of the text control that the editor window calls: undo kinds, lists, headers and
// footers, paragraph frames, table split and the view settings.
#include "platform/richtext/controle_texto.h"

#include "platform/richtext/docx_escritor.h"
#include "platform/richtext/docx_leitor.h"

#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/propriedades_formato.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

namespace
{

// 1440 twips to the inch divided by 96 pixels gives 15. The list indents are kept in twips and the
// block margins in pixels, so 720 twips become a 48-pixel margin.
constexpr double kTwipsPorPixel = 15.0; // 96 dpi

// Maps a numbering code to a Qt list style. Codes 4 to 7 give lower and upper letters and upper
// and lower Roman numerals. Any other code, including 0 or a negative one, gives decimal numbers.
QTextListFormat::Style EstiloNumeracao(int codigo)
{
    switch (codigo) {
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 5:
        return QTextListFormat::ListUpperAlpha;
    case 6:
        return QTextListFormat::ListUpperRoman;
    case 7:
        return QTextListFormat::ListLowerRoman;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// Every style other than the three bullet glyphs counts as numbered, including styles this file
// never sets.
bool EhNumerada(const QTextListFormat& f)
{
    return f.style() != QTextListFormat::ListDisc && f.style() != QTextListFormat::ListCircle
        && f.style() != QTextListFormat::ListSquare;
}

// Header and footer references of the section: type and kind of the set.
struct ReferenciaParte {
    // Name of the section child element to look for or create.
    const char* elemento;
    // Value the element's w:type attribute must have to match this row.
    const char* tipo;
    // Flag of this kind in the set exchanged by headerFooter and setHeaderFooter.
    int bit;
};
// The four kinds use bits 1, 2, 4 and 8 (default header, first header, default footer, first
// footer), so one int holds any combination. The row order is the order in which setHeaderFooter
// creates missing parts.
constexpr ReferenciaParte kReferencias[] = {
    {"w:headerReference", "default", 1},
    {"w:headerReference", "first", 2},
    {"w:footerReference", "default", 4},
    {"w:footerReference", "first", 8},
};

// Relationship types given to the new header and footer parts when they are added to the package.
const QString kTipoCabecalho
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header");
const QString kTipoRodape
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer");

// Builds the XML of a new part: a w:hdr or w:ftr root that declares the w and r namespaces and
// holds one empty paragraph styled Header or Footer.
QByteArray ParteVazia(bool cabecalho)
{
    const char* raiz = cabecalho ? "w:hdr" : "w:ftr";
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<") + raiz
        + " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
          " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<w:p><w:pPr><w:pStyle w:val=\""
        + (cabecalho ? "Header" : "Footer") + "\"/></w:pPr></w:p></" + raiz + ">";
}

// The value of the selected paragraphs, or -1 when they differ.
template<typename F> int ValorDosBlocos(const QTextDocument& doc, const QTextCursor& c, F valor)
{
    // The first block's value is the reference. The loop compares that block again, then each
    // following one, and stops after the block that holds the selection end. Paragraphs with
    // values 2, 2 and 5 give -1. With no selection both ends are the same block, so that block's
    // value is returned.
    QTextBlock b = doc.findBlock(c.selectionStart());
    const QTextBlock fim = doc.findBlock(c.selectionEnd());
    const int v = valor(b.blockFormat());
    for (; b.isValid(); b = b.next()) {
        if (valor(b.blockFormat()) != v)
            return -1;
        if (b == fim)
            break;
    }
    return v;
}

// Parses the stored section properties into d. When the fragment does not load (an empty string,
// for instance), d is reset and a bare w:sectPr is started, so callers always get a node to read
// or edit. The node lives inside d, so d must outlive it.
pugi::xml_node SecaoDe(pugi::xml_document& d, const QString& sectPr)
{
    if (!CarregaFragmento(d, sectPr)) {
        d.reset();
        return d.append_child("w:sectPr");
    }
    return d.first_child();
}

} // namespace

// The kinds are keyed by the undo state at the end of each step (the document counts its undo
// items, several to a step, and lets typing grow the last step).
void ControleTexto::acompanhaDesfazer()
{
    // Runs on every switch between body and header or footer, so kinds recorded for the previous
    // document are dropped.
    QTextDocument* doc = m_doc.get();
    m_tiposDesfazer.clear();
    m_passoPendente = -1;
    // The undo count as of the last content change. A new command trims every kind keyed above it.
    m_estadoDesfazer = doc->availableUndoSteps();
    // A new command after undos replaces the undone steps, so their keys are erased. Example: with
    // keys 2, 4 and 6 and undo back to state 2, the keys 4 and 6 go. The new step is keyed by the
    // current count and marked 3 until its change is seen.
    QObject::connect(doc, &QTextDocument::undoCommandAdded, doc, [this, doc] {
        m_tiposDesfazer.erase(m_tiposDesfazer.upper_bound(m_estadoDesfazer), m_tiposDesfazer.end());
        m_passoPendente = doc->availableUndoSteps();
        m_tiposDesfazer[m_passoPendente] = 3;
    });
    // The change that follows a new step tells its kind, by what it did to the length (without a
    // layout the document reports no change positions).
    m_caracteres = doc->characterCount();
    // Sorts the pending step by how the character count moved: longer is 1, shorter is 2 and
    // unchanged is 3. Example: 10 characters that become 12 after typing give 1.
    QObject::connect(doc, &QTextDocument::contentsChanged, doc, [this, doc] {
        const int n = doc->characterCount();
        // With nothing pending the key -1 is looked up. No step has that key, so undo, redo and
        // typing merged into the last step reclassify nothing.
        if (auto it = m_tiposDesfazer.find(m_passoPendente); it != m_tiposDesfazer.end())
            it->second = n > m_caracteres ? 1 : n < m_caracteres ? 2 : 3;
        m_passoPendente = -1;
        m_caracteres = n;
        // Refreshed after every change, undo and redo included, so the next new command trims from
        // the right state.
        m_estadoDesfazer = doc->availableUndoSteps();
    });
}

// Gives 0 with nothing to undo. Otherwise it gives the kind of the last key not above the current
// count. Example: keys {2: 1, 5: 2} and count 4 give key 2, kind 1. It gives 3 when every key is
// above the count or none was recorded.
int ControleTexto::undoKind() const
{
    const int estado = m_doc->availableUndoSteps();
    if (estado <= 0)
        return 0;
    auto it = m_tiposDesfazer.upper_bound(estado);
    return it == m_tiposDesfazer.begin() ? 3 : std::prev(it)->second;
}

// Takes the kind of the first key above the current count and adds 9, so the result is 10, 11 or
// 12. Example: keys {2: 1, 5: 2} and count 2 give 9 + 2 = 11. With no key above the count it gives
// 12.
int ControleTexto::redoKind() const
{
    if (!m_doc->isRedoAvailable()) // (the count of redo steps is not reliable while a view is attached)
        return 0;
    const auto it = m_tiposDesfazer.upper_bound(m_doc->availableUndoSteps());
    return 9 + (it == m_tiposDesfazer.end() ? 3 : it->second);
}

// Uses a fresh cursor so the selection of m_cursor is untouched. Only the block at the selection
// start decides, and null means that block is in no list.
QTextList* ControleTexto::listaNaSelecao() const
{
    QTextCursor c(m_doc.get());
    c.setPosition(m_cursor.selectionStart());
    return c.currentList();
}

// Calls f on each block from the one holding the selection start to the one holding the selection
// end, both included. A collapsed cursor gives exactly one block.
template<typename F> void ControleTexto::paraCadaBloco(F f)
{
    QTextBlock b = m_doc->findBlock(m_cursor.selectionStart());
    const QTextBlock fim = m_doc->findBlock(m_cursor.selectionEnd());
    for (; b.isValid(); b = b.next()) {
        f(b);
        if (b == fim)
            break;
    }
}

// Reads only the list at the selection start: 0 for none, 4 for numbered, 2 for bullets.
int ControleTexto::listType() const
{
    const QTextList* l = listaNaSelecao();
    if (!l)
        return 0;
    return EhNumerada(l->format()) ? 4 : 2;
}

// Any kind other than 2 (bullets) or 4 (numbers) takes the selected blocks out of their lists and
// zeroes their indent, left margin and first-line indent.
void ControleTexto::setListType(int tipo)
{
    // The edit block of a QTextDocument covers changes made through any cursor until endEditBlock.
    // The per-block cursors below therefore undo together as one step.
    QTextCursor c = m_cursor;
    c.beginEditBlock();
    if (tipo != 2 && tipo != 4) {
        paraCadaBloco([&](const QTextBlock& b) {
            if (QTextList* l = b.textList())
                l->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            f.setLeftMargin(0);
            f.setTextIndent(0);
            bc.setBlockFormat(f);
        });
        c.endEditBlock();
        return;
    }
    QTextList* atual = listaNaSelecao();
    // The list at the selection start already has the requested kind. Its own format is then kept
    // and applied again rather than rebuilt from the stored defaults.
    const bool mesmoTipo = atual && (EhNumerada(atual->format()) == (tipo == 4));
    QTextListFormat lf;
    if (mesmoTipo) {
        lf = atual->format();
    } else {
        // A new list takes the stored defaults of its kind. Numbered lists get the style of their
        // numbering code, and bullet lists always get a disc.
        const AtributosLista& a = tipo == 4 ? m_numeros : m_marcadores;
        lf.setStyle(tipo == 4 ? EstiloNumeracao(a.numeracao) : QTextListFormat::ListDisc);
        lf.setIndent(a.nivel);
        lf.setProperty(Prop::ListaNumeracao, a.numeracao);
        lf.setProperty(Prop::ListaRecuoMarcador, a.recuoMarcador);
        lf.setProperty(Prop::ListaRecuoTexto, a.recuoTexto);
        lf.setNumberSuffix(QStringLiteral("."));
    }
    // The paragraphs' indents follow the list's: the text starts at the text indent.
    const double margem = std::max(0, lf.intProperty(Prop::ListaRecuoMarcador)) / kTwipsPorPixel;
    // setFormat changes the whole existing list, blocks outside the selection included.
    if (mesmoTipo) {
        atual->setFormat(lf);
    } else {
        // The first selected block creates the list and the others join it. Each block first
        // leaves any list it was in, so blocks from two different lists end up in one new list.
        QTextList* nova = nullptr;
        paraCadaBloco([&](const QTextBlock& b) {
            if (QTextList* l = b.textList())
                l->remove(b);
            if (!nova) {
                QTextCursor bc(b);
                nova = bc.createList(lf);
            } else {
                nova->add(b);
            }
        });
        atual = nova;
    }
    // Every item of the resulting list gets the margin, not only the selected ones. Only blocks
    // whose margin differs are rewritten.
    if (atual) {
        for (int i = 0; i < atual->count(); ++i) {
            const QTextBlock b = atual->item(i);
            QTextBlockFormat f = b.blockFormat();
            if (f.leftMargin() != margem) {
                f.setLeftMargin(margem);
                QTextCursor(b).setBlockFormat(f);
            }
        }
    }
    c.endEditBlock();
}

namespace
{

// Maps a dialog attribute index to a list format field. The two kinds use different indices for
// the same field: level is 3 for numbers and 2 for bullets, marker indent 4 and 3, text indent 9
// and 5. Index 1 is the numbering code, for numbers only. Any other index reads 0.
int AtributoLista(const QTextListFormat& f, int indice, bool numeros)
{
    if ((numeros && indice == 3) || (!numeros && indice == 2))
        return f.indent();
    if ((numeros && indice == 4) || (!numeros && indice == 3))
        return f.intProperty(Prop::ListaRecuoMarcador);
    if ((numeros && indice == 9) || (!numeros && indice == 5))
        return f.intProperty(Prop::ListaRecuoTexto);
    if (numeros && indice == 1)
        return f.intProperty(Prop::ListaNumeracao);
    return 0;
}

// Same index mapping for writing. The level is raised to at least 1, and a new numbering code also
// changes the list style. Unknown indices change nothing.
void DefineAtributoLista(QTextListFormat& f, int indice, int valor, bool numeros)
{
    if ((numeros && indice == 3) || (!numeros && indice == 2))
        f.setIndent(std::max(1, valor));
    else if ((numeros && indice == 4) || (!numeros && indice == 3))
        f.setProperty(Prop::ListaRecuoMarcador, valor);
    else if ((numeros && indice == 9) || (!numeros && indice == 5))
        f.setProperty(Prop::ListaRecuoTexto, valor);
    else if (numeros && indice == 1) {
        f.setProperty(Prop::ListaNumeracao, valor);
        f.setStyle(EstiloNumeracao(valor));
    }
}

// Wraps stored defaults in a list format so the same index mapping reads and writes them.
QTextListFormat FormatoDeAtributos(int numeracao, int nivel, int marcador, int texto)
{
    QTextListFormat f;
    f.setIndent(nivel);
    f.setProperty(Prop::ListaNumeracao, numeracao);
    f.setProperty(Prop::ListaRecuoMarcador, marcador);
    f.setProperty(Prop::ListaRecuoTexto, texto);
    return f;
}

} // namespace

// Reads from the bullet list at the selection start when there is one, otherwise from the bullet
// defaults that the next setListType(2) will use.
int ControleTexto::bulletAttribute(int indice) const
{
    if (const QTextList* l = listaNaSelecao(); l && !EhNumerada(l->format()))
        return AtributoLista(l->format(), indice, false);
    const AtributosLista& a = m_marcadores;
    return AtributoLista(FormatoDeAtributos(a.numeracao, a.nivel, a.recuoMarcador, a.recuoTexto), indice, false);
}

// Changes the bullet list at the selection start directly, or, with none there, only the stored
// defaults.
void ControleTexto::setBulletAttribute(int indice, int valor)
{
    if (QTextList* l = listaNaSelecao(); l && !EhNumerada(l->format())) {
        QTextListFormat f = l->format();
        DefineAtributoLista(f, indice, valor, false);
        l->setFormat(f);
        return;
    }
    AtributosLista& a = m_marcadores;
    QTextListFormat f = FormatoDeAtributos(a.numeracao, a.nivel, a.recuoMarcador, a.recuoTexto);
    DefineAtributoLista(f, indice, valor, false);
    // Copies every field back from the format. The numbering code stays as it was, since the
    // bullet indices never touch it.
    a = {a.numeracao, f.indent(), f.intProperty(Prop::ListaRecuoMarcador), f.intProperty(Prop::ListaRecuoTexto)};
}

int ControleTexto::numberAttribute(int indice) const
{
    if (const QTextList* l = listaNaSelecao(); l && EhNumerada(l->format()))
        return AtributoLista(l->format(), indice, true);
    const AtributosLista& a = m_numeros;
    return AtributoLista(FormatoDeAtributos(a.numeracao, a.nivel, a.recuoMarcador, a.recuoTexto), indice, true);
}

// Same as the bullet setter for numbered lists, except that index 1 also changes the numbering
// code and style.
void ControleTexto::setNumberAttribute(int indice, int valor)
{
    if (QTextList* l = listaNaSelecao(); l && EhNumerada(l->format())) {
        QTextListFormat f = l->format();
        DefineAtributoLista(f, indice, valor, true);
        l->setFormat(f);
        return;
    }
    AtributosLista& a = m_numeros;
    QTextListFormat f = FormatoDeAtributos(a.numeracao, a.nivel, a.recuoMarcador, a.recuoTexto);
    DefineAtributoLista(f, indice, valor, true);
    // The numbering code is copied back too, since index 1 may have changed it.
    a = {f.intProperty(Prop::ListaNumeracao), f.indent(), f.intProperty(Prop::ListaRecuoMarcador),
        f.intProperty(Prop::ListaRecuoTexto)};
}

// Sets the bit of each kind whose reference element carries a matching w:type. A default header
// and a first footer give 1 | 8 = 9, and references of any other w:type are ignored.
int ControleTexto::headerFooter() const
{
    pugi::xml_document d;
    const pugi::xml_node s = SecaoDe(d, m_pacote->sectPr);
    int conjunto = 0;
    for (const auto& r : kReferencias)
        for (auto ref : s.children(r.elemento))
            if (std::string_view(ref.attribute("w:type").value()) == r.tipo)
                conjunto |= r.bit;
    return conjunto;
}

void ControleTexto::setHeaderFooter(int conjunto)
{
    // Writes any open header or footer back into the package and makes the body current before the
    // references change.
    voltaAoCorpo(true);
    // A document begun here has no content types yet; the new parts need theirs.
    if (conjunto != 0 && !m_pacote->tem(QStringLiteral("[Content_Types].xml")))
        m_pacote->defineMembro(QStringLiteral("[Content_Types].xml"),
            QByteArray(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/")
                + m_pacote->parteDocumento.toUtf8()
                + "\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                  "</Types>");
    // The references name their parts with r:id.
    auto& raiz = m_pacote->atributosRaiz;
    // The r namespace is added to the main part's root only when some kind is requested and the
    // root does not declare it yet.
    if (conjunto != 0
        && std::none_of(raiz.begin(), raiz.end(), [](const auto& a) { return a.first == QLatin1String("xmlns:r"); }))
        raiz.emplace_back(QStringLiteral("xmlns:r"),
            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"));
    pugi::xml_document d;
    pugi::xml_node s = SecaoDe(d, m_pacote->sectPr);
    // For each kind, the last matching reference is the one found. A kind whose bit is clear has
    // that reference removed.
    for (const auto& r : kReferencias) {
        pugi::xml_node existente;
        for (auto ref : s.children(r.elemento))
            if (std::string_view(ref.attribute("w:type").value()) == r.tipo)
                existente = ref;
        if (!(conjunto & r.bit)) {
            if (existente)
                s.remove_child(existente);
            continue;
        }
        // A kind that already has a reference keeps it, so the content of its part is kept.
        if (existente)
            continue;
        const bool cabecalho = r.bit == 1 || r.bit == 2;
        QString nome;
        // Takes the first free name of the kind, so with header1.xml present a new header goes to
        // word/header2.xml.
        for (int n = 1;; ++n) {
            nome = QStringLiteral("word/%1%2.xml").arg(cabecalho ? "header" : "footer").arg(n);
            if (!m_pacote->tem(nome))
                break;
        }
        // The id returned for the new part is written as the reference's r:id.
        const QString id
            = m_pacote->adicionaParte(nome, ParteVazia(cabecalho), cabecalho ? kTipoCabecalho : kTipoRodape,
                QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml")
                    .arg(cabecalho ? "header" : "footer"));
        // References come first in the section, headers before footers.
        pugi::xml_node antes = s.first_child();
        // Skips leading header references, and for a footer also leading footer references.
        // Example: with children headerReference, footerReference and pgSz, a new header goes
        // before footerReference and a new footer before pgSz.
        while (antes && (std::string_view(antes.name()) == "w:headerReference" || !cabecalho)
            && (std::string_view(antes.name()) == "w:headerReference"
                || std::string_view(antes.name()) == "w:footerReference"))
            antes = antes.next_sibling();
        pugi::xml_node no = antes ? s.insert_child_before(r.elemento, antes) : s.append_child(r.elemento);
        no.append_attribute("w:type") = r.tipo;
        no.append_attribute("r:id") = id.toUtf8().constData();
    }
    // w:titlePg is present exactly when a first-page header or footer (bit 2 or 8) is requested.
    // It is placed at its position in the section order.
    const bool primeira = conjunto & (2 | 8);
    pugi::xml_node titulo = s.child("w:titlePg");
    if (primeira && !titulo)
        FilhoOrdenado(s, "w:titlePg", kOrdemSectPr);
    else if (!primeira && titulo)
        s.remove_child(titulo);
    // The edited tree only lives in d, so it is serialized back into the package's section
    // properties.
    m_pacote->sectPr = XmlDe(s);
}

// Kind is one bit of the set, so values other than 1, 2, 4 or 8 find nothing and give an empty
// name.
QString ControleTexto::parteDoTipo(int tipo) const
{
    pugi::xml_document d;
    const pugi::xml_node s = SecaoDe(d, m_pacote->sectPr);
    for (const auto& r : kReferencias) {
        if (r.bit != tipo)
            continue;
        for (auto ref : s.children(r.elemento)) {
            if (std::string_view(ref.attribute("w:type").value()) != r.tipo)
                continue;
            const QString id = QString::fromUtf8(ref.attribute("r:id").value());
            // A target starting with '/' is taken from the package root without the slash. Any
            // other target is relative to the main part's folder: with word/document.xml, the
            // target header1.xml gives word/header1.xml.
            const QString pasta = m_pacote->parteDocumento.left(m_pacote->parteDocumento.lastIndexOf('/') + 1);
            for (const auto& rel : m_pacote->relacoes)
                if (rel.id == id)
                    return rel.alvo.startsWith('/') ? rel.alvo.mid(1) : pasta + rel.alvo;
        }
    }
    // Empty when there is no reference of this kind or its r:id names no relationship.
    return {};
}

// Writes only while a header or footer is open (m_corpo then holds the body) and only after it
// changed. Clearing the modified flag keeps a later call from writing it again.
void ControleTexto::gravaParte() const
{
    if (m_corpo && m_doc->isModified()) {
        m_pacote->defineMembro(m_parte, GravaParteDocx(*m_doc, *m_pacote, m_parte));
        m_doc->setModified(false);
    }
}

// Does nothing when the body is already current.
void ControleTexto::voltaAoCorpo(bool gravar)
{
    if (!m_corpo)
        return;
    if (gravar)
        gravaParte();
    // The header or footer document moves into a local and is destroyed when the function returns,
    // after m_aoTrocar has been handed the body.
    const std::unique_ptr<QTextDocument> parte = std::exchange(m_doc, std::move(m_corpo));
    m_cursor = m_cursorCorpo;
    m_parte.clear();
    m_tipoParte = 0;
    // Undo kinds are tracked again for the body, starting from empty.
    acompanhaDesfazer();
    if (m_aoTrocar)
        m_aoTrocar(m_doc.get());
}

// Kind 0 is the body. Asking for the kind already open succeeds without any change.
bool ControleTexto::selectHeaderFooter(int tipo)
{
    if (tipo == m_tipoParte)
        return true;
    // A kind with no reference, or whose part is not in the package, fails before anything is
    // switched or saved.
    const QString nome = tipo == 0 ? QString() : parteDoTipo(tipo);
    if (tipo != 0 && (nome.isEmpty() || !m_pacote->tem(nome)))
        return false;
    // Going from one part to another passes through the body first. The part is saved on the way,
    // and m_cursorCorpo is only ever taken from the body.
    voltaAoCorpo(true);
    if (tipo == 0)
        return true;
    // The part is parsed into a new document with undo on and the modified flag cleared, so
    // gravaParte writes it only after an edit.
    std::unique_ptr<QTextDocument> parte = LeParteTexto(*m_pacote, nome);
    parte->setUndoRedoEnabled(true);
    parte->setModified(false);
    // The body's cursor is kept so voltaAoCorpo can restore the selection. The part opens with its
    // cursor at the start.
    m_cursorCorpo = m_cursor;
    m_corpo = std::exchange(m_doc, std::move(parte));
    m_cursor = QTextCursor(m_doc.get());
    m_parte = nome;
    m_tipoParte = tipo;
    acompanhaDesfazer();
    if (m_aoTrocar)
        m_aoTrocar(m_doc.get());
    return true;
}

// Kind 4 reads the footer distance and any other kind the header distance. A missing attribute or
// w:pgMar gives 708 twips.
int ControleTexto::headerFooterDistance(int tipo) const
{
    pugi::xml_document d;
    const pugi::xml_node s = SecaoDe(d, m_pacote->sectPr);
    return s.child("w:pgMar").attribute(tipo == 4 ? "w:footer" : "w:header").as_int(708);
}

void ControleTexto::setHeaderFooterDistance(int tipo, int twips)
{
    pugi::xml_document d;
    pugi::xml_node s = SecaoDe(d, m_pacote->sectPr);
    // Creates w:pgMar at its place in the section order when missing. Absent top, right, bottom
    // and left margins are filled with 1440 twips so the element is complete.
    pugi::xml_node mg = FilhoOrdenado(s, "w:pgMar", kOrdemSectPr);
    for (const char* a : {"w:top", "w:right", "w:bottom", "w:left"})
        if (!mg.attribute(a))
            mg.append_attribute(a) = 1440;
    const char* nome = tipo == 4 ? "w:footer" : "w:header";
    mg.remove_attribute(nome);
    // Negative distances are stored as 0. The attribute is removed first, so the new value ends up
    // last among the attributes.
    mg.append_attribute(nome) = std::max(0, twips);
    m_pacote->sectPr = XmlDe(s);
}

// Line bits of the selected paragraphs, or -1 when they differ. A paragraph without the property
// counts as 0.
int ControleTexto::frameStyle() const
{
    return ValorDosBlocos(
        *m_doc, m_cursor, [](const QTextBlockFormat& f) { return f.intProperty(Prop::QuadroLinhas); });
}

void ControleTexto::setFrameStyle(int bits)
{
    // Each clearing bit and the line it clears.
    static constexpr std::pair<int, int> kApaga[] = {{256, 1}, {512, 2}, {1024, 4}, {2048, 8}, {4096, 16}, {32, 64}};
    QTextCursor c = m_cursor;
    c.beginEditBlock();
    paraCadaBloco([&](const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        int v = f.intProperty(Prop::QuadroLinhas);
        // Bits outside the add list and the clear list are ignored.
        v |= bits & (1 | 2 | 4 | 8 | 16 | 64 | 128);
        for (const auto& [apaga, linha] : kApaga)
            if (bits & apaga)
                v &= ~linha;
        f.setProperty(Prop::QuadroLinhas, v);
        QTextCursor(b).setBlockFormat(f);
    });
    c.endEditBlock();
}

QList<EstiloParagrafo> ControleTexto::estilosParagrafo() const
{
    return EstilosParagrafo(pacote());
}

// Only the block at the selection start decides, unlike the frame getters, which compare every
// selected block.
QString ControleTexto::estiloParagrafo() const
{
    return EstiloDoPPr(m_doc->findBlock(m_cursor.selectionStart()).blockFormat().stringProperty(Prop::PPr));
}

// Rewrites the kept paragraph properties of each selected block with the new style.
void ControleTexto::setEstiloParagrafo(const QString& id)
{
    QTextCursor c = m_cursor;
    c.beginEditBlock();
    paraCadaBloco([&](const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        const QString pPr = PPrComEstilo(f.stringProperty(Prop::PPr), id);
        // An empty result drops the property, so the writer builds the paragraph properties from
        // the alignment alone.
        if (pPr.isEmpty())
            f.clearProperty(Prop::PPr);
        else
            f.setProperty(Prop::PPr, pPr);
        QTextCursor(b).setBlockFormat(f);
    });
    c.endEditBlock();
}

// A paragraph without a width counts as 20 twips, so unset paragraphs and paragraphs set to 20
// compare equal.
int ControleTexto::frameLineWidth() const
{
    return ValorDosBlocos(*m_doc, m_cursor, [](const QTextBlockFormat& f) {
        return f.hasProperty(Prop::QuadroLargura) ? f.intProperty(Prop::QuadroLargura) : 20;
    });
}

// The width is stored as given, with no range check.
void ControleTexto::setFrameLineWidth(int twips)
{
    QTextCursor c = m_cursor;
    c.beginEditBlock();
    paraCadaBloco([&](const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        f.setProperty(Prop::QuadroLargura, twips);
        QTextCursor(b).setBlockFormat(f);
    });
    c.endEditBlock();
}

// A paragraph without a distance counts as 0.
int ControleTexto::frameDistance() const
{
    return ValorDosBlocos(
        *m_doc, m_cursor, [](const QTextBlockFormat& f) { return f.intProperty(Prop::QuadroDistancia); });
}

void ControleTexto::setFrameDistance(int twips)
{
    QTextCursor c = m_cursor;
    c.beginEditBlock();
    paraCadaBloco([&](const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        f.setProperty(Prop::QuadroDistancia, twips);
        QTextCursor(b).setBlockFormat(f);
    });
    c.endEditBlock();
}

void ControleTexto::setExibicao(const Exibicao& e)
{
    // The change is detected before m_exibicao is overwritten.
    const bool caracteres = e.caracteresControle != m_exibicao.caracteresControle;
    m_exibicao = e;
    // Both zooms are clamped to 10..400, so 500 becomes 400 and 5 becomes 10.
    m_exibicao.zoom = std::clamp(e.zoom, 10, 400);
    m_exibicao.zoomImpressao = std::clamp(e.zoomImpressao, 10, 400);
    if (caracteres) {
        // Only the two show flags are switched and the other option flags are kept. This applies
        // to the current document only, so with a header open the body's option stays as it was.
        QTextOption o = m_doc->defaultTextOption();
        o.setFlags(e.caracteresControle
                ? o.flags() | QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                : o.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators));
        m_doc->setDefaultTextOption(o);
    }
    // The listener is told on every call, even when nothing changed.
    if (m_aoMudarExibicao)
        m_aoMudarExibicao();
}
