/*
 * Builds the cartographic data spreadsheet of one area. Two tables map each "$" token to a
 * function that computes its text from a Contexto: one table for the property header and one
 * applied to each vertex row. GeraPlanilhaDadosCartograficos opens the template workbook, computes
 * the row values of every vertex and the header values, and passes them to PreenchePlanilhaDados.
 * That function finds every target cell before it writes anything, then copies the template row
 * down once per vertex. GravaPlanilhaDados then writes an .xlsx and, through LibreOffice, an .xls,
 * while ExecutaPlanilhaDados runs generation and writing in sequence and turns any impediment into
 * an Erro.
 */
#include "documents/planilhas/planilha_dados_cartograficos.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/texto.h"
#include "documents/geradores/dados_documento.h"
#include "documents/geradores/memorial.h"
#include "documents/planilhas/valores_planilhas.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/system/atributo_revisado.h"
#include "projeto/textos_documento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// Gives every table entry the same signature. It holds references, so a Contexto is only valid
// while the project and options it was built from are alive, which is the length of one Tokens…
// call.
struct Contexto {
    const ModeloProjeto& projeto;
    const OpcoesPlanilhas& opcoes;
};

using ValorCabecalho = QString (*)(const Contexto&, int indice);
using ValorLinha = QString (*)(const Contexto&, const tLinhaPlanilha&);

// TextoDocumentacao fills both the registry label and the registry text of the area. `rotulo`
// picks the label, reworded for the spreadsheet, or the text, which is what "$documento" and
// "$matricula" differ by.
QString Documentacao(const tAreas& areas, int indice, bool rotulo)
{
    QString r, t;
    TextoDocumentacao(areas, indice, r, t);
    return rotulo ? RotuloDocumentoPlanilha(r) : t;
}

// The header table. Its order is the order TokensCabecalhoDados returns and the order
// PreenchePlanilhaDados searches the sheet. Only "$documento", "$matricula" and "$areaha" use the
// area index. "$areaha" reads Areas[i] unchecked, so it relies on the range test in
// TokensCabecalhoDados.
const std::pair<const char*, ValorCabecalho> kCabecalho[] = {
    {"$denominacao", [](const Contexto& c, int) { return ValorProjeto(c.projeto, "edDados_Imovel_Nome"); }},
    {"$proprietario",
        [](const Contexto& c, int) {
            return TextoProprietariosImovel(ProprietariosDoProjeto(c.projeto), c.opcoes.estiloNomes, false);
        }},
    {"$documento", [](const Contexto& c, int i) { return Documentacao(c.projeto.Areas, i, true); }},
    {"$matricula", [](const Contexto& c, int i) { return Documentacao(c.projeto.Areas, i, false); }},
    {"$cod_sncr_imovel", [](const Contexto& c, int) { return ValorProjeto(c.projeto, "edDados_Imovel_SNCR"); }},
    {"$cartorio", [](const Contexto& c, int) { return ValorProjeto(c.projeto, "edDados_Imovel_Cartorio"); }},
    {"$cpf_cnpj", [](const Contexto& c, int) { return CpfOuCnpj(PrimeiroProprietario(c.projeto)); }},
    {"$circunscricao", [](const Contexto& c, int) { return ValorProjeto(c.projeto, "edDados_Imovel_Circunscricao"); }},
    {"$areaha",
        [](const Contexto& c, int i) { return HectaresTexto(u'.', c.projeto.Areas[i].Area, c.opcoes.casasAreaHa); }},
    {"$municipio",
        [](const Contexto& c, int) {
            // Municipality and state are joined by '/'. When both fields are empty, the cell still
            // receives "/".
            return ValorProjeto(c.projeto, "edDados_Imovel_Municipio") + u'/'
                + ValorProjeto(c.projeto, "edDados_Imovel_UF");
        }},
    {"$datum", [](const Contexto& c, int) { return DatumProjeto(c.projeto); }},
};

// The row table. Entry k here becomes pair k of every row's ValoresTokens, and
// PreenchePlanilhaDados matches template columns against the first row's tokens by that position.
// "$vertice" must stay here, or the marker cell of each copied row would keep its token text.
const std::pair<const char*, ValorLinha> kLinha[] = {
    {"$sequencia", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.Sequencia); }},
    {"$vertice", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.Vertice); }},
    {"$longitude",
        [](const Contexto& c, const tLinhaPlanilha& l) { return AnguloPlanilha(l.Longitude, c.opcoes.casasLatLong); }},
    {"$sigma_long",
        [](const Contexto& c, const tLinhaPlanilha& l) { return NumeroPonto(l.RmsLongitude, c.opcoes.casasRms); }},
    {"$latitude",
        [](const Contexto& c, const tLinhaPlanilha& l) { return AnguloPlanilha(l.Latitude, c.opcoes.casasLatLong); }},
    {"$sigma_lat",
        [](const Contexto& c, const tLinhaPlanilha& l) { return NumeroPonto(l.RmsLatitude, c.opcoes.casasRms); }},
    {"$altitude",
        [](const Contexto& c, const tLinhaPlanilha& l) { return NumeroPonto(l.Altitude, c.opcoes.casasAltitude); }},
    {"$sigma_alt",
        [](const Contexto& c, const tLinhaPlanilha& l) { return NumeroPonto(l.RmsAltitude, c.opcoes.casasRms); }},
    {"$metodo", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.Metodo); }},
    {"$sncr_conf", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.CodigoSncr); }},
    {"$limite", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.TipoDivisa); }},
    {"$rinex", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.ArquivoRinex); }},
    {"$confrontante",
        [](const Contexto& c, const tLinhaPlanilha& l) {
            // The owners registered for the neighbour's id take precedence. The free text stored
            // on the row is used only when that lookup gives an empty string.
            const QString donos
                = NomesProprietariosConfrontante(c.projeto.ProprietariosConfrontantes, l.IdConfrontante);
            return donos.isEmpty() ? QString(l.Confrontante) : donos;
        }},
    {"$margem", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.Margem); }},
    {"$mon_jus", [](const Contexto&, const tLinhaPlanilha& l) { return QString(l.MontanteJusante); }},
};

// A cell holding this token marks both the sheet to fill and the template row.
const QString kTokenVertice = QStringLiteral("$vertice");

// A header write, collected while the template is still untouched and applied later at this column
// and row.
struct Escrita {
    int coluna;
    int linha;
    QString valor;
};

// The same failure text is passed for both the .xlsx and the .xls writes.
const QString kFalhaGravacao = QStringLiteral("não foi possível gravar a planilha");

} // namespace

// The comparisons are exact and case-sensitive. Singular and plural labels map to the same
// heading, so "matrícula" in lower case would pass through unchanged.
QString RotuloDocumentoPlanilha(const QString& rotulo)
{
    if (rotulo == u"Matrícula" || rotulo == u"Matrículas")
        return QStringLiteral("A3-Número da(s) matrícula(s)");
    if (rotulo == u"Transcrição" || rotulo == u"Transcrições")
        return QStringLiteral("A3-Número da(s) transcrições(s)");
    if (rotulo == u"Documentação")
        return QStringLiteral("A3-Número da documentação");
    return rotulo;
}

ValoresTokens TokensCabecalhoDados(const ModeloProjeto& projeto, int indice, const OpcoesPlanilhas& opcoes)
{
    ValoresTokens r;
    // An out-of-range index gives an empty list, so no header cell is written. This check also
    // keeps "$areaha" from indexing past Areas.
    if (indice < 0 || indice >= projeto.Areas.size())
        return r;
    const Contexto c {projeto, opcoes};
    for (const auto& [token, valor] : kCabecalho)
        r.append({QString::fromUtf8(token), valor(c, indice)});
    return r;
}

// There is no validation here: the result always has one pair per kLinha entry, in table order.
ValoresTokens TokensLinhaDados(const ModeloProjeto& projeto, const tLinhaPlanilha& linha, const OpcoesPlanilhas& opcoes)
{
    const Contexto c {projeto, opcoes};
    ValoresTokens r;
    for (const auto& [token, valor] : kLinha)
        r.append({QString::fromUtf8(token), valor(c, linha)});
    return r;
}

void PreenchePlanilhaDados(PastaTrabalho& pasta, const ValoresTokens& cabecalho, const QList<ValoresTokens>& linhas)
{
    // All three stay -1 until procura finds "$vertice". `modelo` then holds the template row
    // index, and the loop stops at the first sheet that matches.
    int planilha = -1, coluna = -1, modelo = -1;
    for (int p = 0; p < pasta.planilhas() && planilha < 0; ++p)
        if (pasta.procura(p, kTokenVertice, coluna, modelo))
            planilha = p;
    // The missing-marker error is raised before the empty-rows check, so a template without
    // "$vertice" reports that problem first.
    if (planilha < 0)
        throw ErroArquivo(pasta.arquivo(),
            QStringLiteral("o modelo não tem a linha dos vértices (nenhuma célula com \"%1\").").arg(kTokenVertice));
    if (linhas.isEmpty())
        throw Erro(QStringLiteral("A área não tem vértices para a planilha de dados cartográficos."));

    // Every cell is found on the template as it was read, before anything is written.
    QList<Escrita> escritas;
    // Only the cell that procura returns for a token on this sheet is written. A header token
    // absent from the template is skipped silently.
    for (const auto& [token, valor] : cabecalho) {
        int c = -1, l = -1;
        if (pasta.procura(planilha, token, c, l))
            escritas.append({c, l, valor});
    }
    QList<std::pair<int, qsizetype>> colunas; // template row's column -> index of its row token
    const ValoresTokens& primeira = linhas.first();
    // Each template-row cell is matched to the first token, in table order, that its text
    // contains, ignoring case. defineTexto later replaces the whole cell, so any text around the
    // token in that cell is lost.
    for (int c = 0; c < pasta.colunas(planilha); ++c) {
        const CelulaPlanilha* celula = pasta.celula(planilha, c, modelo);
        if (!celula)
            continue;
        for (qsizetype k = 0; k < primeira.size(); ++k)
            if (celula->texto.contains(primeira[k].first, Qt::CaseInsensitive)) {
                colunas.append({c, k});
                break;
            }
    }

    // Header values are written before any row is copied.
    for (const Escrita& e : escritas)
        pasta.defineTexto(planilha, e.coluna, e.linha, e.valor);
    // The row is copied before it is filled, so the next row always receives an unfilled template.
    // Example: with 3 vertices and the template at row 10, row 10 is copied to 11 and then filled,
    // row 11 is copied to 12 and then filled, and row 12 is filled with no further copy.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const int linha = modelo + int(i);
        if (i + 1 < linhas.size())
            pasta.copiaLinha(planilha, linha, linha + 1);
        // A row with fewer pairs than the first row leaves its unmatched columns empty instead of
        // indexing past its end.
        for (const auto& [c, k] : colunas)
            pasta.defineTexto(planilha, c, linha, k < linhas[i].size() ? linhas[i][k].second : QString());
    }
}

// The name ends in ".xls". GravaPlanilhaDados writes the .xlsx beside it and derives that name
// from this one.
QString ArquivoPlanilhaDados(const tAreas& areas, int indice, const OpcoesPlanilhas& opcoes)
{
    return ArquivoDaArea(
        opcoes.pasta, QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS"), areas, indice, QStringLiteral(".xls"));
}

GeradorDocumento GeradorPlanilhaDados(const ModeloProjeto& projeto, int indice, const OpcoesPlanilhas& opcoes)
{
    GeradorDocumento g;
    g.modelo = opcoes.modeloDados;
    g.mensagem = QStringLiteral("Gerando planilha de dados cartográficos...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de planilha de dados cartográficos ");
    // When ExigeVerticesDaArea reports false, the generator is returned as that call left it, with
    // no output file set.
    if (!ExigeVerticesDaArea(g, projeto.Areas, indice, QStringLiteral("Planilha de Dados Cartográficos"),
            [&] { return CondicoesDescricaoArea(projeto, indice); })) {
        return g;
    }
    g.arquivo = ArquivoPlanilhaDados(projeto.Areas, indice, opcoes);
    // CondicoesDescricaoArea is evaluated again here to fill the generator's impediments.
    g.impedimentos = CondicoesDescricaoArea(projeto, indice);
    return g;
}

PlanilhaGerada GeraPlanilhaDadosCartograficos(
    const ModeloProjeto& projeto, int indice, const QString& modelo, const OpcoesPlanilhas& opcoes)
{
    PlanilhaGerada r;
    // Both the area and its vertices are checked before the template is opened, so these reasons
    // never involve file access.
    if (indice < 0 || indice >= projeto.Areas.size()) {
        r.impedimentos << QStringLiteral("A área escolhida não está cadastrada.");
        return r;
    }
    const tArea& area = projeto.Areas[indice];
    if (area.Linhas.isEmpty()) {
        r.impedimentos << QStringLiteral("A área \"%1\" não tem vértices.").arg(ChaveArea(area));
        return r;
    }
    try {
        // read afresh on every generation: nothing of an earlier one is left in the workbook
        r.pasta = PastaTrabalho::Abre(modelo);
        QList<ValoresTokens> linhas;
        linhas.reserve(area.Linhas.size());
        for (const tLinhaPlanilha& l : area.Linhas)
            linhas.append(TokensLinhaDados(projeto, l, opcoes));
        PreenchePlanilhaDados(r.pasta, TokensCabecalhoDados(projeto, indice, opcoes), linhas);
    } catch (const Erro& e) {
        r.pasta = PastaTrabalho();
        r.impedimentos << e.mensagem();
    }
    return r;
}

// The ".xls" suffix is removed regardless of case and ".xlsx" is added. "A.XLS" gives "A.xlsx",
// while "A.ods" gives "A.ods.xlsx".
QString ArquivoXlsxDe(const QString& arquivoXls)
{
    const QString base
        = arquivoXls.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ? arquivoXls.chopped(4) : arquivoXls;
    return base + QStringLiteral(".xlsx");
}

QString PlanilhaDadosExistente(const QString& arquivoXls)
{
    // The .xls is preferred over the .xlsx. isFile also rejects a directory with the same name.
    if (QFileInfo(arquivoXls).isFile())
        return arquivoXls;
    const QString xlsx = ArquivoXlsxDe(arquivoXls);
    return QFileInfo(xlsx).isFile() ? xlsx : QString();
}

PlanilhaGravada GravaPlanilhaDados(const PastaTrabalho& pasta, const QString& arquivoXls)
{
    PlanilhaGravada r;
    r.xlsx = ArquivoXlsxDe(arquivoXls);
    const QString pastaSaida = QFileInfo(r.xlsx).absolutePath();
    if (!QDir().mkpath(pastaSaida))
        throw ErroArquivo(r.xlsx, QStringLiteral("não foi possível criar a pasta \"%1\".").arg(pastaSaida));
    // These bytes are both written as the .xlsx and fed to the conversion, so the .xls is made
    // from exactly what was saved.
    const QByteArray xlsx = pasta.bytesXlsx();
    GravaArquivoSeguro(r.xlsx, xlsx, kFalhaGravacao);
    MarcaNaoRevisado(r.xlsx);
    // An .xls left from an earlier generation would no longer match the .xlsx.
    const auto semXls = [&](const QString& porque) {
        QFile::remove(arquivoXls);
        r.aviso = QStringLiteral("A planilha foi gravada somente como \"%1\": %2").arg(r.xlsx, porque);
    };
    // An empty program path means the converter is unavailable. Any existing .xls is removed, and
    // the .xlsx is the only result.
    if (ProgramaLibreOffice().isEmpty()) {
        semXls(QStringLiteral("o LibreOffice não está instalado para criar a versão .xls."));
        return r;
    }
    try {
        GravaArquivoSeguro(arquivoXls,
            ConverteComLibreOffice(xlsx, QStringLiteral("xlsx"), QStringLiteral("xls:MS Excel 97"), arquivoXls),
            kFalhaGravacao);
        MarcaNaoRevisado(arquivoXls);
        r.xls = arquivoXls;
    } catch (const Erro& e) {
        semXls(e.mensagem());
    }
    return r;
}

PlanilhaGravada ExecutaPlanilhaDados(
    const GeradorDocumento& gerador, const ModeloProjeto& projeto, int indice, const OpcoesPlanilhas& opcoes)
{
    // Impediments are joined one per line into a single Erro, and nothing is written in that case.
    const QString modelo = ModeloParaGerar(gerador);
    const PlanilhaGerada g = GeraPlanilhaDadosCartograficos(projeto, indice, modelo, opcoes);
    if (!g.impedimentos.isEmpty())
        throw Erro(g.impedimentos.join(u'\n'));
    return GravaPlanilhaDados(g.pasta, gerador.arquivo);
}
