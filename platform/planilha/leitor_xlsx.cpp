// The .xlsx reader: the workbook's sheet list through its relationships, the shared strings and
// each sheet's cells by their references.
#include "common/erros.h"
#include "common/formatacao.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/varredura_folha.h"
#include "platform/planilha/xml_planilha.h"

#include <pugixml.hpp>

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <future>

namespace
{

constexpr int kLinhasMax = 1048576;
constexpr int kColunasMax = 16384;
// A cell of Excel holds at most 32,767 characters; far more is not a workbook of ours.
constexpr qsizetype kTextoMax = 1 << 20;
// What the shared texts may take in memory.
constexpr qsizetype kMemoriaTextosMax = qsizetype(128) << 20;

QString Texto(const char* s)
{
    return QString::fromUtf8(s);
}

// The rows the sheet's <dimension> announces ("A1:C900" → 900), for room to be made once;
// at most a million, 0 when it says nothing.
int LinhasDaDimensao(std::string_view xml)
{
    const size_t i = xml.substr(0, 4096 + 15).find("dimension ref=\"");
    if (i == std::string_view::npos)
        return 0;
    const size_t fim = xml.find('"', i + 15);
    const std::string_view ref = xml.substr(i + 15, fim == std::string_view::npos ? 0 : fim - i - 15);
    int coluna = 0, linha = 0;
    if (!LeReferencia(ref.substr(ref.find(':') == std::string_view::npos ? 0 : ref.find(':') + 1), coluna, linha))
        return 0;
    return std::min(linha + 1, 1 << 20);
}

// The <row> and <c> tags of a sheet (any prefix), counted before the cells are stored: a large sheet
// then fills room made once.
std::pair<size_t, size_t> ContaLinhasCelulas(std::string_view xml)
{
    size_t linhas = 0, celulas = 0;
    const char* p = xml.data();
    const char* const fim = p + xml.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p))))) {
        const char* nome = ++p;
        while (p < fim && *p != ' ' && *p != '>' && *p != '/' && *p != '<' && *p != '\n' && *p != '\r' && *p != '\t')
            ++p;
        std::string_view n(nome, size_t(p - nome));
        if (const size_t dois = n.find(':'); dois != std::string_view::npos)
            n.remove_prefix(dois + 1);
        if (n == "c")
            ++celulas;
        else if (n == "row")
            ++linhas;
    }
    // a cell kept holds a value: "<c><v>1</v></c>" at the least
    return {linhas, std::min(celulas, size_t(xml.size()) / 15)};
}

class LeituraXlsx
{
public:
    explicit LeituraXlsx(PastaTrabalho::Dados& d)
        : m_d(d)
    {
    }

    void le()
    {
        m_d.zip = ZipLido(m_d.bytes, m_d.arquivo);
        const auto lista = PlanilhasDoPacote(m_d.zip, m_d.arquivo);
        leTextosCompartilhados();
        std::vector<std::pair<PlanilhaLida*, const MembroZip*>> folhas;
        m_d.planilhas.resize(lista.size());
        for (size_t i = 0; i < lista.size(); ++i) {
            PlanilhaLida& p = m_d.planilhas[i];
            p.parte = lista[i].first;
            p.nome = lista[i].second;
            if (p.parte.isEmpty())
                continue;
            const MembroZip* m = MembroPacote(m_d.zip, p.parte);
            if (!m)
                throw ErroArquivo(
                    m_d.arquivo, QStringLiteral("a pasta de trabalho não tem a parte \"%1\".").arg(p.parte));
            folhas.emplace_back(&p, m);
        }
        // the sheets are inflated and scanned side by side, their XML dropped once scanned (a save
        // inflates again what it rewrites); the first fault, in sheet order, is the one told. One
        // after the other they are inflated into one buffer.
        const bool juntas = folhas.size() > 1 && m_d.bytes.size() > (1 << 18);
        if (juntas)
            BytesBloco().swap(m_xml);
        std::vector<std::future<void>> tarefas;
        for (const auto& [p, m] : folhas)
            tarefas.push_back(
                std::async(juntas ? std::launch::async : std::launch::deferred, [this, juntas, p = p, m = m] {
                    BytesBloco propria;
                    lePlanilha(*p, m_d.zip.inflaAparte(*m, juntas ? propria : m_xml));
                }));
        std::exception_ptr falhou;
        for (std::future<void>& t : tarefas) {
            try {
                t.get();
            } catch (...) {
                if (!falhou)
                    falhou = std::current_exception();
            }
        }
        if (falhou)
            std::rethrow_exception(falhou);
    }

private:
    void leTextosCompartilhados()
    {
        const QString parte
            = ParteDoTipo(m_d.zip, ParteDoLivro(m_d.zip, m_d.arquivo), QStringLiteral("/sharedStrings"), m_d.arquivo);
        if (parte.isEmpty())
            return;
        const MembroZip* m = MembroPacote(m_d.zip, parte);
        if (!m)
            return;
        // scanned, not parsed into a tree: a small package may hold millions of texts
        QString erro;
        const std::string_view xml = m_d.zip.inflaAparte(*m, m_xml);
        const FalhaTextos f = VarreTextosCompartilhados(
            QByteArrayView(xml.data(), qsizetype(xml.size())), {kTextoMax, kMemoriaTextosMax}, m_compartilhados, erro);
        switch (f) {
        case FalhaTextos::Nenhuma:
            break;
        case FalhaTextos::Xml:
            throw ErroArquivo(m_d.arquivo,
                QStringLiteral("a parte \"%1\" da pasta de trabalho não é XML válido (%2).").arg(parte, erro));
        case FalhaTextos::TextoGrande:
            throw ErroArquivo(m_d.arquivo,
                QStringLiteral("o %1 dos textos da pasta de trabalho passa de %2 caracteres; a pasta de trabalho não "
                               "foi lida.")
                    .arg(erro)
                    .arg(kTextoMax));
        case FalhaTextos::TextosDemais:
            throw ErroArquivo(m_d.arquivo,
                QStringLiteral("os textos da pasta de trabalho passam de %1 MB na memória; a pasta de trabalho não "
                               "foi lida.")
                    .arg(kMemoriaTextosMax >> 20));
        }
        for (QString& t : m_compartilhados)
            if (t.contains(u"_x"))
                t = DecodificaEscapesOoxml(t);
    }

    [[noreturn]] void falha(const PlanilhaLida& p, const QString& onde, const QString& problema) const
    {
        throw ErroArquivo(m_d.arquivo,
            QStringLiteral("planilha \"%1\"%2: %3")
                .arg(p.nome, onde.isEmpty() ? onde : QStringLiteral(", ") + onde, problema));
    }

    // The sheet's cells, scanned straight from the XML: a large sheet would need several times
    // its size as a document tree.
    void lePlanilha(PlanilhaLida& p, std::string_view xml) const
    {
        const auto [linhas, celulas] = ContaLinhasCelulas(xml);
        p.linhas.reserva(std::max(size_t(LinhasDaDimensao(xml)), linhas));
        p.linhas.reservaCelulas(celulas);
        VarreduraFolha v(QByteArrayView(xml.data(), qsizetype(xml.size())));
        int linha = -1, coluna = -1;
        bool emLinha = false;
        // a row or cell given twice: the writer would edit one of them, the reader merges them
        std::vector<bool> linhasLidas;
        std::vector<int> linhaDaColuna(kColunasMax, -1);
        VarreduraFolha::Celula c;
        while (const VarreduraFolha::Evento e = v.proximo(c)) {
            if (e == VarreduraFolha::Linha) {
                if (!c.referencia.empty()) {
                    int n = 0;
                    const auto [fim, erro]
                        = std::from_chars(c.referencia.data(), c.referencia.data() + c.referencia.size(), n);
                    if (erro != std::errc() || fim != c.referencia.data() + c.referencia.size() || n < 1
                        || n > kLinhasMax)
                        falha(p, QString(),
                            QStringLiteral("número de linha inválido (\"%1\").")
                                .arg(Texto(std::string(c.referencia).c_str())));
                    linha = n - 1;
                } else if (++linha >= kLinhasMax) {
                    falha(p, QString(), QStringLiteral("linhas demais."));
                }
                if (size_t(linha) >= linhasLidas.size())
                    linhasLidas.resize(size_t(linha) + 1);
                if (linhasLidas[size_t(linha)])
                    falha(p, QString(), QStringLiteral("a linha %1 aparece duas vezes.").arg(linha + 1));
                linhasLidas[size_t(linha)] = true;
                emLinha = true;
                coluna = -1;
                continue;
            }
            if (!emLinha) // a cell outside any row
                falha(p, QString(), QStringLiteral("célula fora de uma linha."));
            if (!c.referencia.empty()) {
                int col = 0, lin = 0;
                if (!LeReferencia(c.referencia, col, lin) || col >= kColunasMax)
                    falha(p, QStringLiteral("linha %1").arg(linha + 1),
                        QStringLiteral("referência de célula inválida (\"%1\").")
                            .arg(QString::fromUtf8(c.referencia.data(), qsizetype(c.referencia.size()))));
                coluna = col;
            } else if (++coluna >= kColunasMax) {
                falha(p, QStringLiteral("linha %1").arg(linha + 1), QStringLiteral("colunas demais."));
            }
            if (linhaDaColuna[size_t(coluna)] == linha)
                falha(p, QStringLiteral("célula %1").arg(NomeCelula(coluna, linha)),
                    QStringLiteral("a célula aparece duas vezes."));
            linhaDaColuna[size_t(coluna)] = linha;
            CelulaPlanilha valor = this->valor(p, c, coluna, linha);
            if (valor.tipo == TipoCelula::Vazia)
                continue;
            p.linhas.acrescenta(size_t(linha), coluna, std::move(valor));
            p.colunas = std::max(p.colunas, coluna + 1);
        }
        if (!v.erro().isEmpty())
            throw ErroArquivo(m_d.arquivo,
                QStringLiteral("a parte \"%1\" da pasta de trabalho não é uma planilha válida (%2).")
                    .arg(p.parte, v.erro()));
        p.linhas.apara();
    }

    CelulaPlanilha valor(const PlanilhaLida& p, const VarreduraFolha::Celula& c, int coluna, int linha) const
    {
        const std::string_view t = c.tipo;
        if (qsizetype(std::max(c.texto.size(), c.valor.size())) > kTextoMax)
            falha(p, QStringLiteral("célula %1").arg(NomeCelula(coluna, linha)),
                QStringLiteral("o texto passa de %1 caracteres.").arg(kTextoMax));
        if (t == "inlineStr")
            return c.temTexto ? CelulaPlanilha {DecodificaEscapesOoxml(QString::fromUtf8(c.texto)), TipoCelula::Texto}
                              : CelulaPlanilha {};
        if (!c.temValor)
            return {};
        const std::string_view v = Aparado(c.valor);
        if (t == "s") {
            int i = -1;
            const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), i);
            if (erro != std::errc() || fim != v.data() + v.size() || i < 0 || i >= m_compartilhados.size())
                falha(p, QStringLiteral("célula %1").arg(NomeCelula(coluna, linha)),
                    QStringLiteral("índice de texto compartilhado inválido (\"%1\").").arg(QString::fromUtf8(c.valor)));
            return {m_compartilhados[i], TipoCelula::Texto};
        }
        if (t == "str" || t == "e" || t == "d")
            return {DecodificaEscapesOoxml(QString::fromUtf8(c.valor)), TipoCelula::Texto};
        if (t == "b")
            return {v == "1" ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO"), TipoCelula::Logico};
        double n = 0;
        const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || erro != std::errc() || fim != v.data() + v.size() || !std::isfinite(n))
            falha(p, QStringLiteral("célula %1").arg(NomeCelula(coluna, linha)),
                QStringLiteral("valor numérico inválido (\"%1\").").arg(QString::fromUtf8(c.valor)));
        return {TextoGeral(n), TipoCelula::Numero};
    }

    PastaTrabalho::Dados& m_d;
    QStringList m_compartilhados;
    BytesBloco m_xml; // the part being read, reused by the next
};

} // namespace

std::vector<std::pair<QString, QString>> PlanilhasDoPacote(const ZipLido& zip, const QString& arquivo)
{
    const QString livro = ParteDoLivro(zip, arquivo);
    const pugi::xml_document wb = XmlPacote(zip, livro, arquivo, true);
    const pugi::xml_document rels = XmlPacote(zip, RelsDe(livro), arquivo, false);
    QHash<QString, QString> alvos; // id → worksheet part
    for (const pugi::xml_node r : rels.document_element().children())
        if (NomeLocal(r) == "Relationship" && Texto(r.attribute("Type").value()).endsWith(u"/worksheet")) {
            // a repeated id keeps its first target
            const QString id = Texto(r.attribute("Id").value());
            if (!alvos.contains(id))
                alvos.insert(id, ResolveAlvo(PastaDaParte(livro), Texto(r.attribute("Target").value())));
        }
    std::vector<std::pair<QString, QString>> lista;
    for (const pugi::xml_node n : wb.document_element().children()) {
        if (NomeLocal(n) != "sheets")
            continue;
        for (const pugi::xml_node s : n.children())
            if (NomeLocal(s) == "sheet")
                lista.emplace_back(alvos.value(Texto(IdRelacao(s))), Texto(s.attribute("name").value()));
    }
    if (lista.empty())
        throw ErroArquivo(arquivo, QStringLiteral("a pasta de trabalho não tem planilhas."));
    // Two sheets on one part would each be saved over the other's edits.
    QHash<QString, QString> partes;
    for (const auto& [parte, nome] : lista) {
        if (parte.isEmpty())
            continue;
        if (const auto it = partes.constFind(parte); it != partes.constEnd())
            throw ErroArquivo(arquivo,
                QStringLiteral("as planilhas \"%1\" e \"%2\" apontam para a mesma parte %3.").arg(*it, nome, parte));
        partes.insert(parte, nome);
    }
    return lista;
}

void LeXlsx(PastaTrabalho::Dados& d)
{
    LeituraXlsx(d).le();
}
