/*
 * Merges a DOCX read for insertion into the receiving package. IncorporaDocx first appends the
 * inserted numbering through IncorporaNumeracao, which returns the offset added to its list ids.
 * It then copies the styles the receiver lacks, shifting their list references by that same
 * offset, and adds the missing xmlns root attributes. Last, it rewrites each inserted paragraph's
 * kept XML: list ids are shifted, header and footer references are dropped, and relationship
 * entries no longer referenced are removed. The offset must be known before styles and paragraphs
 * are touched, and paragraphs that were unchanged are re-signed so they still count as unchanged.
 */
#include "platform/richtext/incorpora_docx.h"

#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/propriedades_formato.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <sstream>

namespace
{

// Resolves the first internal relationship of the type against the main part's folder: target
// numbering.xml under word/document.xml gives word/numbering.xml. A target starting with / is
// package-absolute and only loses its slash. The result is empty when no such relationship exists.
QString ParteDoTipo(const PacoteDocx& p, const QString& tipo)
{
    const QString pasta = p.parteDocumento.left(p.parteDocumento.lastIndexOf('/') + 1);
    for (const auto& r : p.relacoes)
        if (r.tipo == tipo && !r.externa)
            return r.alvo.startsWith('/') ? r.alvo.mid(1) : pasta + r.alvo;
    return {};
}

// Returns false both for a missing member (null) and for XML that does not parse. The declaration
// is kept so that Grava writes it back.
bool Carrega(pugi::xml_document& d, const QByteArray* dados)
{
    return dados
        && d.load_buffer(dados->constData(), dados->size(),
            pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration);
}

// Raw format adds no indentation or whitespace to the rewritten part.
QByteArray Grava(const pugi::xml_document& d)
{
    std::ostringstream s;
    d.save(s, "", pugi::format_raw);
    return QByteArray::fromStdString(s.str());
}

const QString kTipoNumeracao
    = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
const QString kTipoEstilos
    = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");

// The part of `origem` added to `destino` under a free name.
void AdicionaParteDe(PacoteDocx& destino, const PacoteDocx& origem, const QString& parte, const QString& tipoRelacao,
    const QString& tipoConteudo)
{
    // Tries the name as is, then inserts 2, 3, ... before the last dot, so a taken
    // word/numbering.xml becomes word/numbering2.xml. The suffix written is always .xml.
    QString nome = parte;
    for (int n = 2; destino.tem(nome); ++n)
        nome = parte.left(parte.lastIndexOf('.')) + QString::number(n) + QStringLiteral(".xml");
    // The origin member is dereferenced without a check; both callers return early when it is
    // missing.
    destino.adicionaParte(nome, *origem.membro(parte), tipoRelacao, tipoConteudo);
}

// Adds the offset to every w:numId value except 0, which means no list, and copies the text
// between matches unchanged. With offset 5, w:val="3" becomes 8 and w:val="0" stays 0. The input
// comes back untouched when the offset is zero or no numId occurs.
QString RenumeraListas(const QString& xml, int deslocamento)
{
    if (deslocamento == 0 || !xml.contains(QLatin1String("w:numId")))
        return xml;
    static const QRegularExpression re(QStringLiteral("(<w:numId\\s+w:val=\")(\\d+)(\")"));
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const int id = m.captured(2).toInt();
        saida += QStringView(xml).mid(ultimo, m.capturedStart(2) - ultimo);
        saida += QString::number(id == 0 ? 0 : id + deslocamento);
        ultimo = m.capturedEnd(2);
    }
    saida += QStringView(xml).mid(ultimo);
    return saida;
}

// Appends the numbering of `origem` to `destino`; returns the list-id offset.
int IncorporaNumeracao(PacoteDocx& destino, const PacoteDocx& origem)
{
    const QString parteDestino = ParteDoTipo(destino, TipoRelacao::Numeracao);
    const QString parteOrigem = ParteDoTipo(origem, TipoRelacao::Numeracao);
    // When the inserted document has no numbering, or its part is missing, the offset is 0 and
    // paragraphs keep their ids.
    if (parteOrigem.isEmpty() || !origem.membro(parteOrigem))
        return 0;
    if (parteDestino.isEmpty()) {
        // The receiving document has no lists: the inserted one's come as they are.
        AdicionaParteDe(destino, origem, parteOrigem, TipoRelacao::Numeracao, kTipoNumeracao);
        return 0;
    }
    pugi::xml_document d, o;
    if (!Carrega(d, destino.membro(parteDestino)) || !Carrega(o, origem.membro(parteOrigem)))
        return 0;
    auto nd = d.child("w:numbering");
    // maxLista starts at 0, so the list offset is the receiver's largest numId, or 0 when it has
    // none. Abstract ids shift by the largest abstractNumId + 1, so with receiver ids 0..3 an
    // inserted 0 becomes 4.
    int maxAbstrato = -1, maxLista = 0;
    for (auto a : nd.children("w:abstractNum"))
        maxAbstrato = std::max(maxAbstrato, a.attribute("w:abstractNumId").as_int());
    for (auto n : nd.children("w:num"))
        maxLista = std::max(maxLista, n.attribute("w:numId").as_int());
    const int desAbstrato = maxAbstrato + 1;
    // Inserted abstract definitions go before the receiver's first w:num, and inserted w:num
    // elements go after its last. This keeps every abstractNum ahead of every num, as the schema
    // orders them.
    pugi::xml_node primeiraLista = nd.child("w:num");
    pugi::xml_node ultimaLista;
    for (auto n : nd.children("w:num"))
        ultimaLista = n;
    auto no = o.child("w:numbering");
    for (auto a : no.children("w:abstractNum")) {
        auto c = primeiraLista ? nd.insert_copy_before(a, primeiraLista) : nd.append_copy(a);
        c.attribute("w:abstractNumId") = a.attribute("w:abstractNumId").as_int() + desAbstrato;
        if (auto nsid = c.child("w:nsid"))
            c.remove_child(nsid); // a list of its own
    }
    for (auto n : no.children("w:num")) {
        auto c = ultimaLista ? nd.insert_copy_after(n, ultimaLista) : nd.append_copy(n);
        ultimaLista = c;
        // These are shifted by the same maxLista the function returns, so paragraph and style
        // references renumbered with it still match. Each num's abstractNumId reference moves with
        // the definitions.
        c.attribute("w:numId") = n.attribute("w:numId").as_int() + maxLista;
        auto abs = c.child("w:abstractNumId").attribute("w:val");
        abs = abs.as_int() + desAbstrato;
    }
    destino.defineMembro(parteDestino, Grava(d));
    return maxLista;
}

void IncorporaEstilos(PacoteDocx& destino, const PacoteDocx& origem, int deslocamentoListas)
{
    const QString parteDestino = ParteDoTipo(destino, TipoRelacao::Estilos);
    const QString parteOrigem = ParteDoTipo(origem, TipoRelacao::Estilos);
    if (parteOrigem.isEmpty() || !origem.membro(parteOrigem))
        return;
    if (parteDestino.isEmpty()) {
        AdicionaParteDe(destino, origem, parteOrigem, TipoRelacao::Estilos, kTipoEstilos);
        return;
    }
    pugi::xml_document d, o;
    if (!Carrega(d, destino.membro(parteDestino)) || !Carrega(o, origem.membro(parteOrigem)))
        return;
    auto sd = d.child("w:styles");
    // Styles are matched only by styleId. An inserted style whose id the receiver already has is
    // dropped, and paragraphs using it take the receiver's definition.
    QSet<QString> existentes;
    for (auto s : sd.children("w:style"))
        existentes.insert(QString::fromUtf8(s.attribute("w:styleId").value()));
    bool mudou = false;
    for (auto s : o.child("w:styles").children("w:style")) {
        if (existentes.contains(QString::fromUtf8(s.attribute("w:styleId").value())))
            continue;
        auto c = sd.append_copy(s);
        if (deslocamentoListas)
            for (auto x : c.select_nodes(".//w:numId")) {
                auto v = x.node().attribute("w:val");
                if (v.as_int() != 0)
                    v = v.as_int() + deslocamentoListas;
            }
        mudou = true;
    }
    // The part is rewritten only when a style was added, so an unchanged part keeps its bytes.
    if (mudou)
        destino.defineMembro(parteDestino, Grava(d));
}

} // namespace

void IncorporaDocx(PacoteDocx& destino, DocxLido& origem)
{
    // An empty receiver simply becomes a copy of the inserted package, and nothing needs
    // renumbering.
    if (destino.vazio()) {
        destino = origem.pacote;
        return;
    }
    const int deslocamento = IncorporaNumeracao(destino, origem.pacote);
    IncorporaEstilos(destino, origem.pacote, deslocamento);
    // Only xmlns: declarations whose name the receiver's root lacks are copied, so prefixes used
    // in the inserted XML stay declared. Other root attributes and existing names are left as they
    // are.
    for (const auto& atributo : origem.pacote.atributosRaiz) {
        bool existe = false;
        for (const auto& a : destino.atributosRaiz)
            existe = existe || a.first == atributo.first;
        if (!existe && atributo.first.startsWith(QLatin1String("xmlns:")))
            destino.atributosRaiz.push_back(atributo);
    }
    // Paragraph properties of the inserted document: list ids renumbered, and section breaks
    // without the inserted document's headers and footers (their parts stay behind).
    static const QRegularExpression cabecalhos(QStringLiteral("<w:(header|footer)Reference\\b[^>]*/>"));
    for (QTextBlock b = origem.documento->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        const QString ppr = f.stringProperty(Prop::PPr);
        const bool listas = deslocamento != 0 && ppr.contains(QLatin1String("w:numId"));
        const bool secao = ppr.contains(QLatin1String("Reference"));
        if (!listas && !secao)
            continue;
        // Taken before the format changes. The signature leaves out the kept paragraph XML and the
        // relationships but includes PPr, so rewriting PPr alone would break the match.
        const bool intacto = f.stringProperty(Prop::Assinatura) == AssinaturaBloco(b);
        auto ajusta = [&](QString xml) {
            xml = RenumeraListas(xml, listas ? deslocamento : 0);
            return secao ? xml.remove(cabecalhos) : xml;
        };
        f.setProperty(Prop::PPr, ajusta(ppr));
        const QString paragrafo = ajusta(f.stringProperty(Prop::XmlParagrafo));
        f.setProperty(Prop::XmlParagrafo, paragrafo);
        QStringList relacoes = f.stringProperty(Prop::Relacoes).split(';', Qt::SkipEmptyParts);
        // Each entry is id=key. It is kept only while the rewritten paragraph XML still holds the
        // id in quotes, so relationships used only by removed header or footer references drop
        // out.
        relacoes.removeIf([&](const QString& par) { return !paragrafo.contains('"' + par.section('=', 0, 0) + '"'); });
        f.setProperty(Prop::Relacoes, relacoes.join(';'));
        QTextCursor c(b);
        c.setBlockFormat(f);
        // Only a block that matched its signature is re-signed. An edited block keeps its old,
        // differing signature and so is still treated as changed.
        if (intacto) {
            // c.block() reflects the new format, so the hash covers the rewritten PPr.
            f.setProperty(Prop::Assinatura, AssinaturaBloco(c.block()));
            c.setBlockFormat(f);
        }
    }
}
