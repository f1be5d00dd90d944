// The .xlsx reader: the workbook's sheet list through its relationships, the shared strings and
// each sheet's cells by their references.
#include "common/erros.h"
#include "common/formatacao.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/xml_planilha.h"

#include <pugixml.hpp>

#include <QHash>
#include <algorithm>
#include <cstring>

namespace
{

constexpr int kLinhasMax = 1048576;
constexpr int kColunasMax = 16384;

QString Texto(const char* s)
{
    return QString::fromUtf8(s);
}

// Every text run of a shared or inline string, phonetic runs left out.
QString TextoDeRuns(const pugi::xml_node& si)
{
    QString r;
    for (const pugi::xml_node filho : si.children()) {
        if (NomeLocal(filho) == "t")
            r += Texto(filho.child_value());
        else if (NomeLocal(filho) == "r")
            for (const pugi::xml_node t : filho.children())
                if (NomeLocal(t) == "t")
                    r += Texto(t.child_value());
    }
    return DecodificaEscapesOoxml(r);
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
        for (const auto& [parte, nome] : lista) {
            PlanilhaLida p;
            p.nome = nome;
            p.parte = parte;
            if (!parte.isEmpty())
                lePlanilha(p);
            m_d.planilhas.push_back(std::move(p));
        }
    }

private:
    void leTextosCompartilhados()
    {
        const QString parte
            = ParteDoTipo(m_d.zip, ParteDoLivro(m_d.zip, m_d.arquivo), QStringLiteral("/sharedStrings"), m_d.arquivo);
        if (parte.isEmpty())
            return;
        const pugi::xml_document doc = XmlPacote(m_d.zip, parte, m_d.arquivo, false);
        for (const pugi::xml_node si : doc.document_element().children())
            if (NomeLocal(si) == "si")
                m_compartilhados << TextoDeRuns(si);
    }

    [[noreturn]] void falha(const PlanilhaLida& p, const QString& onde, const QString& problema) const
    {
        throw ErroArquivo(m_d.arquivo,
            QStringLiteral("planilha \"%1\"%2: %3")
                .arg(p.nome, onde.isEmpty() ? onde : QStringLiteral(", ") + onde, problema));
    }

    void lePlanilha(PlanilhaLida& p)
    {
        const pugi::xml_document doc = XmlPacote(m_d.zip, p.parte, m_d.arquivo, true);
        pugi::xml_node dados;
        for (const pugi::xml_node n : doc.document_element().children())
            if (NomeLocal(n) == "sheetData")
                dados = n;
        int linha = -1;
        for (const pugi::xml_node row : dados.children()) {
            if (NomeLocal(row) != "row")
                continue;
            const pugi::xml_attribute r = row.attribute("r");
            if (r) {
                bool ok = false;
                const int n = Texto(r.value()).toInt(&ok);
                if (!ok || n < 1 || n > kLinhasMax)
                    falha(p, QString(), QStringLiteral("número de linha inválido (\"%1\").").arg(Texto(r.value())));
                linha = n - 1;
            } else {
                ++linha;
            }
            if (linha >= kLinhasMax)
                falha(p, QString(), QStringLiteral("linhas demais."));
            leLinha(p, row, linha);
        }
        while (!p.linhas.empty() && p.linhas.back().empty())
            p.linhas.pop_back();
    }

    void leLinha(PlanilhaLida& p, const pugi::xml_node& row, int linha)
    {
        if (size_t(linha) >= p.linhas.size())
            p.linhas.resize(size_t(linha) + 1);
        std::vector<CelulaEm>& celulas = p.linhas[size_t(linha)];
        int coluna = -1;
        bool ordenada = true;
        for (const pugi::xml_node c : row.children()) {
            if (NomeLocal(c) != "c")
                continue;
            const pugi::xml_attribute ref = c.attribute("r");
            if (ref) {
                int col = 0, lin = 0;
                if (!LeNomeCelula(Texto(ref.value()), col, lin) || col >= kColunasMax)
                    falha(p, QStringLiteral("linha %1").arg(linha + 1),
                        QStringLiteral("referência de célula inválida (\"%1\").").arg(Texto(ref.value())));
                coluna = col;
            } else {
                ++coluna;
            }
            if (coluna >= kColunasMax)
                falha(p, QStringLiteral("linha %1").arg(linha + 1), QStringLiteral("colunas demais."));
            CelulaPlanilha v = valor(p, c, coluna, linha);
            if (v.tipo == TipoCelula::Vazia)
                continue;
            if (!celulas.empty() && celulas.back().coluna >= coluna)
                ordenada = false;
            if (ordenada)
                celulas.push_back({coluna, std::move(v)});
            else
                DefineNaLinha(celulas, coluna, std::move(v));
            p.colunas = std::max(p.colunas, coluna + 1);
        }
    }

    CelulaPlanilha valor(const PlanilhaLida& p, const pugi::xml_node& c, int coluna, int linha) const
    {
        const char* t = c.attribute("t").value();
        pugi::xml_node v, is;
        for (const pugi::xml_node n : c.children()) {
            const std::string_view nome = NomeLocal(n);
            if (nome == "v")
                v = n;
            else if (nome == "is")
                is = n;
        }
        if (std::strcmp(t, "inlineStr") == 0)
            return is ? CelulaPlanilha {TextoDeRuns(is), TipoCelula::Texto} : CelulaPlanilha {};
        if (!v)
            return {};
        const QString bruto = Texto(v.child_value());
        if (std::strcmp(t, "s") == 0) {
            bool ok = false;
            const int i = bruto.trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= m_compartilhados.size())
                falha(p, QStringLiteral("célula %1").arg(NomeCelula(coluna, linha)),
                    QStringLiteral("índice de texto compartilhado inválido (\"%1\").").arg(bruto));
            return {m_compartilhados[i], TipoCelula::Texto};
        }
        if (std::strcmp(t, "str") == 0 || std::strcmp(t, "e") == 0 || std::strcmp(t, "d") == 0)
            return {DecodificaEscapesOoxml(bruto), TipoCelula::Texto};
        if (std::strcmp(t, "b") == 0)
            return {
                bruto.trimmed() == u"1" ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO"), TipoCelula::Logico};
        const std::optional<double> n = LeReal(bruto);
        if (!n)
            falha(p, QStringLiteral("célula %1").arg(NomeCelula(coluna, linha)),
                QStringLiteral("valor numérico inválido (\"%1\").").arg(bruto));
        return {TextoGeral(*n), TipoCelula::Numero};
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
        if (NomeLocal(r) == "Relationship" && Texto(r.attribute("Type").value()).endsWith(u"/worksheet"))
            alvos.insert(Texto(r.attribute("Id").value()),
                ResolveAlvo(PastaDaParte(livro), Texto(r.attribute("Target").value())));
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
    return lista;
}

void LeXlsx(PastaTrabalho::Dados& d)
{
    LeituraXlsx(d).le();
}
