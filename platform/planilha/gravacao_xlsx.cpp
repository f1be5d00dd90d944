// Writing an .xlsx: only the sheets with edits are parsed and written again; every other member
// is copied as it was, still compressed. Written texts go inline into their cells, so the shared
// strings stay untouched; a written cell keeps its style.
#include "common/erros.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/xml_planilha.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

namespace
{

// A pugixml writer that gathers the serialized document into a QByteArray. save may call write
// several times, so each chunk is appended.
struct EscritaXml : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* dados, size_t tamanho) override
    {
        bytes.append(static_cast<const char*>(dados), qsizetype(tamanho));
    }
};

QByteArray Utf8(const QString& t)
{
    return t.toUtf8();
}

// Every element named `nome` (local name) among the children.
pugi::xml_node Filho(const pugi::xml_node& pai, std::string_view nome)
{
    for (const pugi::xml_node n : pai.children())
        if (NomeLocal(n) == nome)
            return n;
    // Returns a null node when none is found; pugixml null nodes test false, which the callers
    // rely on.
    return {};
}

// Edits one parsed sheet document in place. The constructor indexes rows by number and gives every
// cell an explicit reference. aplica then replays the edits in order, and defineDimensao and
// contaMesclas finish the document before it is serialized. The document is held by reference and
// must outlive this object.
class EdicaoFolha
{
public:
    EdicaoFolha(pugi::xml_document& doc, const QString& arquivo, const QString& parte)
        : m_doc(doc)
    {
        const pugi::xml_node raiz = doc.document_element();
        // New elements take the root's namespace prefix: a root "x:worksheet" gives "x:" and a new
        // row "x:row". With no ':', find gives npos, npos + 1 wraps to 0, and the prefix is empty.
        m_prefixo = std::string(raiz.name()).substr(0, std::string_view(raiz.name()).find(':') + 1);
        if (m_prefixo.find(':') == std::string::npos)
            m_prefixo.clear();
        m_dados = Filho(raiz, "sheetData");
        if (!m_dados)
            throw ErroArquivo(arquivo, QStringLiteral("a parte \"%1\" não tem os dados da planilha.").arg(parte));
        // every row and cell gets its reference, so that they can be found by it
        int linha = 0;
        for (pugi::xml_node row : m_dados.children()) {
            if (NomeLocal(row) != "row")
                continue;
            const int n = QString::fromUtf8(row.attribute("r").value()).toInt();
            // A row without a positive r follows the previous one: a row with r="3" and then a row
            // with no r become rows 3 and 4.
            linha = n > 0 ? n : linha + 1;
            if (!row.attribute("r"))
                row.append_attribute("r") = linha;
            m_linhas[linha] = row;
            // A cell without a readable reference takes the column after the previous cell,
            // starting at A.
            int coluna = -1;
            for (pugi::xml_node c : row.children()) {
                if (NomeLocal(c) != "c")
                    continue;
                int col = 0, lin = 0;
                if (LeNomeCelula(QString::fromUtf8(c.attribute("r").value()), col, lin))
                    coluna = col;
                else
                    ++coluna;
                // The reference is rewritten from the row's number, so a cell r="b7" inside row 3
                // becomes "B3", and ColunaDe can read every cell.
                defineReferencia(c, coluna, linha);
            }
        }
    }

    void aplica(const EdicaoPlanilha& e)
    {
        // Edits count rows from 0, the sheet XML from 1.
        if (e.tipo == EdicaoPlanilha::CopiaLinha)
            copiaLinha(e.de + 1, e.linha + 1);
        else
            defineCelula(e.coluna, e.linha + 1, e.valor);
    }

    void defineDimensao(int colunas, int linhas)
    {
        pugi::xml_node dim = Filho(m_doc.document_element(), "dimension");
        // Only an existing dimension element is updated: 3 columns and 10 rows give "A1:C10".
        if (dim && colunas > 0 && linhas > 0)
            dim.attribute("ref").set_value(
                Utf8(QStringLiteral("A1:") + NomeCelula(colunas - 1, linhas - 1)).constData());
    }

    // The count of merged ranges after the copies.
    void contaMesclas()
    {
        // Nothing is recounted unless copiaMesclas changed the ranges.
        if (!m_mesclasMudaram)
            return;
        size_t total = 0;
        for (const pugi::xml_node m : m_mesclas.children())
            total += NomeLocal(m) == "mergeCell";
        if (total == 0) { // the schema wants at least one range in the element
            m_mesclas.parent().remove_child(m_mesclas);
            m_mesclas = {};
            return;
        }
        // The count attribute is updated only when it is present.
        if (pugi::xml_attribute n = m_mesclas.attribute("count"))
            n.set_value(total);
    }

    bool tirouFormula() const { return m_tirouFormula; }

private:
    std::string nome(const char* local) const { return m_prefixo + local; }

    void defineReferencia(pugi::xml_node c, int coluna, int linha)
    {
        const QByteArray ref = Utf8(NomeCelula(coluna, linha - 1));
        if (pugi::xml_attribute a = c.attribute("r"))
            a.set_value(ref.constData());
        else
            c.prepend_attribute("r") = ref.constData();
    }

    // Reads the column from the r that the constructor or defineReferencia set; an unreadable one
    // gives 0.
    static int ColunaDe(const pugi::xml_node& c)
    {
        int col = 0, lin = 0;
        LeNomeCelula(QString::fromUtf8(c.attribute("r").value()), col, lin);
        return col;
    }

    pugi::xml_node linha(int r, bool cria)
    {
        const auto it = m_linhas.find(r);
        if (it != m_linhas.end())
            return it->second;
        if (!cria)
            return {};
        // A new row goes before the first higher-numbered row, which keeps rows ascending: with
        // rows 2 and 5, row 4 is inserted before 5. Past the last row it is appended.
        const auto depois = m_linhas.upper_bound(r);
        pugi::xml_node row = depois == m_linhas.end()
            ? m_dados.append_child(nome("row").c_str())
            : m_dados.insert_child_before(nome("row").c_str(), depois->second);
        row.append_attribute("r") = r;
        m_linhas[r] = row;
        return row;
    }

    pugi::xml_node celula(pugi::xml_node row, int coluna, int r)
    {
        // Cells are kept in column order: asking for column 3 in a row holding columns 1 and 5
        // inserts the new cell before column 5.
        for (pugi::xml_node c : row.children()) {
            if (NomeLocal(c) != "c")
                continue;
            const int col = ColunaDe(c);
            if (col == coluna)
                return c;
            if (col > coluna) {
                pugi::xml_node nova = row.insert_child_before(nome("c").c_str(), c);
                defineReferencia(nova, coluna, r);
                return nova;
            }
        }
        pugi::xml_node nova = row.append_child(nome("c").c_str());
        defineReferencia(nova, coluna, r);
        return nova;
    }

    // The cell without value, formula or type; its reference and style stay.
    void esvazia(pugi::xml_node c)
    {
        // All children go (v, f, is). A removed f is recorded so that the calculation chain can be
        // dropped later.
        while (pugi::xml_node f = c.first_child()) {
            if (NomeLocal(f) == "f")
                m_tirouFormula = true;
            c.remove_child(f);
        }
        // The type and metadata attributes go; s, the style, is not touched.
        for (const char* a : {"t", "cm", "vm", "ph"})
            c.remove_attribute(a);
    }

    void defineCelula(int coluna, int r, const CelulaPlanilha& v)
    {
        // A row is made only for a value, so clearing a cell in a missing row does nothing.
        pugi::xml_node row = linha(r, v.tipo != TipoCelula::Vazia);
        if (!row)
            return;
        pugi::xml_node c = celula(row, coluna, r);
        esvazia(c);
        // The escaped UTF-8 text serves number, formula and inline text alike.
        const QByteArray texto = Utf8(CodificaEscapesOoxml(v.texto));
        switch (v.tipo) {
        case TipoCelula::Vazia:
            break;
        case TipoCelula::Numero:
            c.append_child(nome("v").c_str()).text().set(texto.constData());
            break;
        case TipoCelula::Logico:
            c.append_attribute("t") = "b";
            // Only the text "VERDADEIRO" is written as 1; any other logical text is written as 0.
            c.append_child(nome("v").c_str()).text().set(v.texto == u"VERDADEIRO" ? "1" : "0");
            break;
        case TipoCelula::Formula:
            // A formula is written with no cached value, because esvazia removed the old v.
            c.append_child(nome("f").c_str()).text().set(texto.constData());
            break;
        case TipoCelula::Texto: {
            c.append_attribute("t") = "inlineStr";
            pugi::xml_node t = c.append_child(nome("is").c_str()).append_child(nome("t").c_str());
            // Text with leading or trailing whitespace is marked xml:space="preserve" so that it
            // is kept as written.
            if (v.texto.trimmed() != v.texto)
                t.append_attribute("xml:space") = "preserve";
            t.text().set(texto.constData());
            break;
        }
        }
    }

    void copiaLinha(int de, int para)
    {
        // The target row is removed before the copy. When the source row does not exist, the
        // target stays empty, which is what copying an empty row gives.
        if (de == para)
            return;
        if (const pugi::xml_node antiga = linha(para, false)) {
            m_dados.remove_child(antiga);
            m_linhas.erase(para);
        }
        copiaMesclas(de, para);
        const pugi::xml_node origem = linha(de, false);
        if (!origem)
            return;
        // The copy is placed before the next higher row, as in linha, and its r and every cell
        // reference take the new number.
        const auto depois = m_linhas.upper_bound(para);
        pugi::xml_node row = depois == m_linhas.end() ? m_dados.append_copy(origem)
                                                      : m_dados.insert_copy_before(origem, depois->second);
        row.attribute("r").set_value(para);
        m_linhas[para] = row;
        for (pugi::xml_node c : row.children()) {
            if (NomeLocal(c) != "c")
                continue;
            defineReferencia(c, ColunaDe(c), para);
            c.remove_attribute("cm");
            // a shared or array formula belongs to its first cell's range: the copy keeps the value
            const pugi::xml_node f = Filho(c, "f");
            // An f without t, or with t="normal", is an ordinary formula and is copied with the
            // cell.
            if (f && f.attribute("t") && std::strcmp(f.attribute("t").value(), "normal") != 0)
                c.remove_child(f);
        }
    }

    // A merged range within one row ("B15:D15"): its row (from 1) and columns; false otherwise.
    static bool MesclaDeUmaLinha(const pugi::xml_node& m, int& linha, int& c1, int& c2)
    {
        // Example: "B15:D15" gives columns 1 and 3 and, since both ends are in row 14 counted from
        // 0, linha 15; "B15:D16" is refused.
        const QString ref = QString::fromUtf8(m.attribute("ref").value());
        const qsizetype dois = ref.indexOf(u':');
        int l1 = 0, l2 = 0;
        if (NomeLocal(m) != "mergeCell" || dois <= 0 || !LeNomeCelula(QStringView(ref).left(dois), c1, l1)
            || !LeNomeCelula(QStringView(ref).mid(dois + 1), c2, l2) || l1 != l2)
            return false;
        linha = l1 + 1;
        return true;
    }

    // The sheet's one-row merged ranges by row, read once.
    void indexaMesclas()
    {
        // The index is built once, on the first copy, from the mergeCells element. With none,
        // m_mesclas stays null and copiaMesclas stops.
        if (m_mesclasLidas)
            return;
        m_mesclasLidas = true;
        m_mesclas = Filho(m_doc.document_element(), "mergeCells");
        for (const pugi::xml_node m : m_mesclas.children()) {
            int linha = 0, c1 = 0, c2 = 0;
            if (MesclaDeUmaLinha(m, linha, c1, c2))
                m_mesclasPorLinha[linha].push_back(m);
        }
    }

    // The merged ranges within row `de` given to row `para` too; those within `para` go.
    void copiaMesclas(int de, int para)
    {
        indexaMesclas();
        if (!m_mesclas)
            return;
        // Ranges confined to the target row go first. Ranges spanning several rows are never
        // indexed and stay as they were.
        if (const auto velhas = m_mesclasPorLinha.find(para); velhas != m_mesclasPorLinha.end()) {
            for (const pugi::xml_node& m : velhas->second)
                m_mesclas.remove_child(m);
            m_mesclasPorLinha.erase(velhas);
            m_mesclasMudaram = true;
        }
        const auto origem = m_mesclasPorLinha.find(de);
        if (origem == m_mesclasPorLinha.end())
            return;
        std::vector<pugi::xml_node> novas;
        for (const pugi::xml_node& m : origem->second) {
            int linha = 0, c1 = 0, c2 = 0;
            MesclaDeUmaLinha(m, linha, c1, c2);
            // Copying from row 15 to row 20 turns "B15:D15" into "B20:D20"; the copy keeps the
            // original's other attributes.
            const QByteArray ref = Utf8(NomeCelula(c1, para - 1) + u':' + NomeCelula(c2, para - 1));
            pugi::xml_node nova = m_mesclas.append_copy(m);
            nova.attribute("ref").set_value(ref.constData());
            novas.push_back(nova);
        }
        // The new ranges replace the row's entry, so a later copy from `para` copies them too.
        m_mesclasPorLinha[para] = std::move(novas);
        m_mesclasMudaram = true;
    }

    pugi::xml_document& m_doc;
    std::string m_prefixo;
    pugi::xml_node m_dados;
    std::map<int, pugi::xml_node> m_linhas;
    bool m_tirouFormula = false;
    bool m_mesclasLidas = false, m_mesclasMudaram = false;
    pugi::xml_node m_mesclas;
    std::map<int, std::vector<pugi::xml_node>> m_mesclasPorLinha; // one-row merged ranges by row (from 1)
};

QByteArray Serializa(const pugi::xml_document& doc)
{
    EscritaXml w;
    // format_raw adds no indentation that could enter cell text. format_no_declaration suppresses
    // pugixml's default declaration, while the declaration kept by Parse is written back.
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return w.bytes;
}

pugi::xml_document Parse(const QByteArray& bytes, const QString& arquivo, const QString& parte)
{
    pugi::xml_document doc;
    // parse_declaration keeps the original declaration node, and parse_ws_pcdata_single keeps a
    // text made only of whitespace, such as a cell holding one space.
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()),
            pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single))
        throw ErroArquivo(
            arquivo, QStringLiteral("a parte \"%1\" da pasta de trabalho não é um XML válido.").arg(parte));
    return doc;
}

// Without formulas a stale calculation chain makes Excel repair the file: it goes, with its
// relationship and content type.
void RemoveCadeiaCalculo(std::vector<MembroZip>& membros, const ZipLido& zip, const QString& arquivo)
{
    // When no calculation chain part is found for the workbook, nothing changes.
    const QString livro = ParteDoLivro(zip, arquivo);
    const QString cadeia = ParteDoTipo(zip, livro, QStringLiteral("/calcChain"), arquivo);
    if (cadeia.isEmpty())
        return;
    const QString rels = RelsDe(livro);
    for (auto it = membros.begin(); it != membros.end();) {
        if (it->nome.compare(cadeia, Qt::CaseInsensitive) == 0) {
            // erase returns the next element, so the iterator is not advanced here.
            it = membros.erase(it);
            continue;
        }
        const bool ehRels = it->nome.compare(rels, Qt::CaseInsensitive) == 0;
        const bool ehTipos = it->nome == u"[Content_Types].xml";
        if (ehRels || ehTipos) {
            pugi::xml_document doc = Parse(zip.infla(*it), arquivo, it->nome);
            pugi::xml_node raiz = doc.document_element();
            for (pugi::xml_node n = raiz.first_child(); n;) {
                const pugi::xml_node proximo = n.next_sibling();
                const QString v = QString::fromUtf8(n.attribute(ehRels ? "Type" : "ContentType").value());
                // Relationships are matched on Type and content types on ContentType, and each
                // entry mentioning calcChain is removed. The next sibling is taken first because
                // removing n ends it.
                if (v.contains(ehRels ? QStringLiteral("/calcChain") : QStringLiteral("calcChain")))
                    raiz.remove_child(n);
                n = proximo;
            }
            EscritaXml w;
            doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
            // The rewritten XML replaces the member's data.
            it->define(w.bytes);
        }
        ++it;
    }
}

} // namespace

QByteArray GravaEdicoesXlsx(const ZipLido& zip, const std::vector<PlanilhaLida>& planilhas, const QString& arquivo)
{
    // Sheets and package parts are paired by index, both in workbook order. Sheets without edits
    // keep their member untouched.
    const auto partes = PlanilhasDoPacote(zip, arquivo);
    std::vector<MembroZip> membros = zip.membros();
    bool tirouFormula = false;
    for (size_t i = 0; i < planilhas.size() && i < partes.size(); ++i) {
        const PlanilhaLida& p = planilhas[i];
        if (p.edicoes.empty())
            continue;
        const QString& parte = partes[i].first;
        // edits to a sheet whose part the package lacks would be dropped without a word
        const auto membro = std::find_if(membros.begin(), membros.end(), [&parte](const MembroZip& m) {
            // A chart sheet has an empty part and never matches, so edits to it raise the error.
            return !parte.isEmpty() && m.nome.compare(parte, Qt::CaseInsensitive) == 0;
        });
        // The error is raised before the member list reaches GravaZip, so nothing is written.
        if (membro == membros.end())
            throw ErroArquivo(arquivo,
                QStringLiteral("a planilha \"%1\" não pode ser gravada: a pasta de trabalho não tem a sua parte.")
                    .arg(p.nome));
        for (MembroZip& m : membros) {
            if (m.nome.compare(parte, Qt::CaseInsensitive) != 0)
                continue;
            pugi::xml_document doc = Parse(zip.infla(m), arquivo, parte);
            EdicaoFolha folha(doc, arquivo, parte);
            for (const EdicaoPlanilha& e : p.edicoes)
                folha.aplica(e);
            // The dimension comes from the sheet as held in memory, not from the XML.
            folha.defineDimensao(p.colunas, int(p.linhas.linhas()));
            folha.contaMesclas();
            tirouFormula |= folha.tirouFormula();
            m.define(Serializa(doc));
        }
    }
    // The calculation chain is dropped only when a formula was cleared.
    if (tirouFormula)
        RemoveCadeiaCalculo(membros, zip, arquivo);
    return GravaZip(membros, zip);
}
