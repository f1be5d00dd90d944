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

// The rows and columns the sheet's <dimension> announces ("A1:C900" → 900 and 3), for room to be
// made once; at most a million rows, 0 and 0 when it says nothing.
std::pair<size_t, size_t> Dimensao(std::string_view ref)
{
    const size_t dois = ref.find(':');
    int coluna = 0, linha = 0;
    if (!LeReferencia(ref.substr(dois == std::string_view::npos ? 0 : dois + 1), coluna, linha))
        return {0, 0};
    return {size_t(std::min(linha + 1, 1 << 20)), size_t(coluna + 1)};
}

// The member read through `le`, then to its end: its own faults (damage, the limits) come before
// those of what was read from it, as when it was inflated whole before being read.
template<class Le> void LeMembro(const ZipLido& zip, const MembroZip& membro, Le&& le)
{
    FluxoMembroZip fluxo(zip, membro);
    try {
        le(fluxo);
    } catch (...) {
        fluxo.esgota();
        throw;
    }
    fluxo.esgota();
}

FluxoXml::Fonte Fonte(FluxoMembroZip& fluxo)
{
    return [&fluxo](char* destino, size_t maximo) { return fluxo.le(destino, maximo); };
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
        // the sheets are inflated and scanned side by side, each in pieces as it is read (a save
        // inflates again what it rewrites); the first fault, in sheet order, is the one told
        const bool juntas = folhas.size() > 1 && m_d.bytes.size() > (1 << 18);
        std::vector<std::future<void>> tarefas;
        for (const auto& [p, m] : folhas)
            tarefas.push_back(std::async(juntas ? std::launch::async : std::launch::deferred,
                [this, p = p, m = m] { LeMembro(m_d.zip, *m, [&](FluxoMembroZip& f) { lePlanilha(*p, f); }); }));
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
        // scanned as it is inflated, not parsed into a tree: a small package may hold millions of texts
        QString erro;
        FalhaTextos f = FalhaTextos::Nenhuma;
        LeMembro(m_d.zip, *m, [&](FluxoMembroZip& fluxo) {
            f = VarreTextosCompartilhados(
                Fonte(fluxo), fluxo.tamanhoDeclarado(), {kTextoMax, kMemoriaTextosMax}, m_compartilhados, erro);
        });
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

    // The sheet's cells, scanned from the XML as it is inflated: a large sheet would need several
    // times its size as a document tree, and its size again held whole.
    void lePlanilha(PlanilhaLida& p, FluxoMembroZip& fluxo) const
    {
        VarreduraFolha v(Fonte(fluxo), size_t(kTextoMax));
        // room made once: a cell kept holds a value, "<c><v>1</v></c>" at the least
        size_t celulas = size_t(fluxo.tamanhoDeclarado()) / 15;
        bool reservado = false;
        int linha = -1, coluna = -1;
        bool emLinha = false;
        // a row or cell given twice: the writer would edit one of them, the reader merges them
        std::vector<bool> linhasLidas;
        std::vector<int> linhaDaColuna(kColunasMax, -1);
        VarreduraFolha::Celula c;
        while (const VarreduraFolha::Evento e = v.proximo(c)) {
            if (!reservado) {
                reservado = true;
                const auto [linhas, colunas] = Dimensao(v.dimensao());
                p.linhas.reserva(linhas);
                p.linhas.reservaCelulas(linhas > 0 ? std::min(celulas, linhas * colunas) : celulas);
            }
            if (e == VarreduraFolha::Linha) {
                if (!c.referencia.empty()) {
                    int n = 0;
                    const auto [fim, erro]
                        = std::from_chars(c.referencia.data(), c.referencia.data() + c.referencia.size(), n);
                    if (erro != std::errc() || fim != c.referencia.data() + c.referencia.size() || n < 1
                        || n > kLinhasMax)
                        falha(p, QString(),
                            QStringLiteral("número de linha inválido (\"%1\").").arg(Texto(c.referencia.c_str())));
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
