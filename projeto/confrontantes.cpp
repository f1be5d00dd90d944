/*
 * Builds the neighbours register and the owners' grid of each neighbour, and works out each
 * neighbour row's point run, either along the general perimeter (element 0 of the areas) or around
 * an island area. Rows are tied to the perimeter by the vertex codes in Inicio and Fim, matched
 * exactly against the perimeter's rows. AnalisaCoberturaConfrontantes writes each perimeter row's
 * Filtrada mark to find gaps and overlaps, and RotuloDaCobertura and MensagemSobreposicao turn its
 * result into texts. Loops start at grid row 1 because row 0 holds the headings, so register row r
 * maps to area index r − 1.
 */
#include "projeto/confrontantes.h"
#include "areas/colunas_cadastro_area.h"
#include "common/tabela_arquivo.h"

#include "common/texto.h"
#include "projeto/campos_projeto.h"
#include "registros/pessoas.h"

#include <cmath>
#include <vector>

namespace C = ColunaConfrontante;

namespace
{
const QString kMenosUm = QStringLiteral("-1");

double numero(const QString& texto)
{
    return texto.trimmed().toDouble();
}
} // namespace

GradeTexto NovaGradeConfrontantes()
{
    // Starts from the shared section layout (headings and one empty data row), then widens the
    // grid to the register's 30 columns so every ColunaConfrontante index up to Ilha at 29 exists.
    GradeTexto g = NovaGradeSecao(SecoesGradeProjeto()[static_cast<std::size_t>(PosicaoSecao(kSecaoConfrontantes))]);
    g.defineColunas(kColunasConfrontantes);
    return g;
}

DescricaoRegistro RegistroConfrontantes()
{
    DescricaoRegistro d;
    d.grade = QStringLiteral("sgConfrontantes");
    const GradeTexto g = NovaGradeConfrontantes();
    // The headings are read back from row 0 of a fresh grid, so they stay the same as the section
    // table's.
    for (int c = 0; c < kColunasConfrontantes; ++c)
        d.cabecalhos << g.texto(0, c);
    // A row holds a record when its start vertex or its island key is filled, since an island row
    // has no start vertex.
    d.colunasPresenca = {C::Inicio, C::Ilha};
    d.perguntaApagar = [](const CamposRegistro& c) {
        return QStringLiteral("Deseja Realmente a apagar o registro do imóvel ") + c.value(C::Denominacao);
    };
    d.renumeraSempre = true;
    return d;
}

QStringList ListaVerticesArea(const tArea& area)
{
    QStringList r;
    for (const tLinhaPlanilha& l : area.Linhas)
        if (!l.Vertice.trimmed().isEmpty())
            r << l.Vertice;
    return r;
}

// The comparison is exact and untrimmed: a code with a trailing blank finds nothing, and an empty
// code finds the first row whose code is empty.
int IndiceVerticePorCodigo(const tArea& area, const QString& codigo)
{
    for (int i = 0; i < area.Linhas.size(); ++i)
        if (area.Linhas[i].Vertice == codigo)
            return i;
    return -1;
}

// The first row within 0.0001 on both axes wins, so of two vertices closer than that, the lower
// index is returned.
int IndiceVerticePorCoordenada(const tArea& area, double norte, double este)
{
    for (int i = 0; i < area.Linhas.size(); ++i) {
        const tLinhaPlanilha& l = area.Linhas[i];
        if (std::abs(numero(l.EsteCalculo) - este) < 0.0001 && std::abs(numero(l.NorteCalculo) - norte) < 0.0001)
            return i;
    }
    return -1;
}

tPontos VerticesParaPontos(const tLinhasPlanilha& linhas)
{
    tPontos r;
    for (const tLinhaPlanilha& l : linhas) {
        tPto p;
        p.Nome = l.Vertice;
        p.Este = numero(l.EsteCalculo);
        p.Norte = numero(l.NorteCalculo);
        r << p;
    }
    return r;
}

int ProcuraAreaCadastrada(const GradeTexto& cadastroArea, const QString& texto)
{
    for (int r = 1; r < cadastroArea.linhas(); ++r)
        if (ChaveLinhaCadastro(cadastroArea, r) == texto)
            return r - 1;
    return -1;
}

tPontos TrechoPerimetro(const tArea& perimetro, int inicio, int fim)
{
    tPontos r;
    const int n = int(perimetro.Linhas.size());
    // An unfound start (−1), an end passed as −2 or a start past the last row gives no points.
    if (inicio < 0 || fim == -2 || inicio >= n)
        return r;
    const auto ponto = [&](int i) {
        tPto p;
        p.Este = numero(perimetro.Linhas[i].EsteCalculo);
        p.Norte = numero(perimetro.Linhas[i].NorteCalculo);
        r << p;
    };
    // With fim >= inicio the run is clamped to the last row; otherwise it wraps past the last
    // vertex. For example, n = 5 with inicio 3 and fim 1 gives rows 3, 4, 0, 1, and fim −1 gives
    // only 3 and 4.
    if (fim >= inicio) {
        for (int i = inicio; i <= std::min(fim, n - 1); ++i)
            ponto(i);
    } else {
        for (int i = inicio; i < n; ++i)
            ponto(i);
        for (int i = 0; i <= fim; ++i)
            ponto(i);
    }
    return r;
}

tPontos PontosConfrontante(
    const GradeTexto& confrontantes, int linha, const tAreas& areas, const GradeTexto& cadastroArea)
{
    const QString ilha = confrontantes.texto(linha, C::Ilha);
    if (!ilha.isEmpty()) {
        tPontos r;
        // Each register row whose key equals the island text replaces the result, so with
        // duplicate keys the last one wins; an island with no matching area yields no points.
        for (int a = 1; a < cadastroArea.linhas(); ++a) {
            if (ChaveLinhaCadastro(cadastroArea, a) != ilha || a - 1 >= areas.size())
                continue;
            r = VerticesParaPontos(areas[a - 1].Linhas);
            // The first point is appended again to close the ring.
            if (!r.isEmpty())
                r << r.first();
        }
        return r;
    }
    if (areas.isEmpty())
        return {};
    const tArea& pg = areas.first();
    const int inicio = IndiceVerticePorCodigo(pg, confrontantes.texto(linha, C::Inicio));
    int fim = IndiceVerticePorCodigo(pg, confrontantes.texto(linha, C::Fim));
    // A missing or unknown end code runs the stretch to the perimeter's last row; an unknown start
    // still yields no points through TrechoPerimetro.
    if (fim < 0)
        fim = int(pg.Linhas.size()) - 1;
    return TrechoPerimetro(pg, inicio, fim);
}

TrechoConfrontante TrechoDaPolilinha(const tArea& perimetro, const tVerticesPolilinha& polilinha)
{
    TrechoConfrontante t;
    // Polyline vertices off the perimeter are passed over from either end, so only the outermost
    // coinciding ones decide the stretch.
    for (const VerticePolilinha& v : polilinha) {
        t.inicio = IndiceVerticePorCoordenada(perimetro, v.Norte, v.Este);
        if (t.inicio >= 0)
            break;
    }
    for (auto it = polilinha.crbegin(); it != polilinha.crend(); ++it) {
        t.fim = IndiceVerticePorCoordenada(perimetro, it->Norte, it->Este);
        if (t.fim >= 0)
            break;
    }
    return t;
}

CoberturaConfrontantes AnalisaCoberturaConfrontantes(
    const GradeTexto& confrontantes, tArea& perimetro, const GradeTexto& cadastroArea)
{
    CoberturaConfrontantes c;
    const int n = int(perimetro.Linhas.size());
    // Marks from an earlier call are cleared first, because the overlap test reads Filtrada as a
    // mark of this call.
    for (tLinhaPlanilha& l : perimetro.Linhas)
        l.Filtrada = 0;
    std::vector<int> marcador(static_cast<std::size_t>(n), 0); // the row that marked each vertex
    bool interrompida = false;
    // The scan runs from the last row up, so when two rows share a vertex, the lower row is
    // reported as overlapping and the higher one as having marked it first.
    for (int r = confrontantes.linhas() - 1; r >= 1 && !interrompida; --r) {
        if (!confrontantes.texto(r, C::Ilha).isEmpty())
            continue;
        // Island rows and rows with neither code do not take part in the perimeter and are
        // skipped.
        if (confrontantes.texto(r, C::Inicio).isEmpty() && confrontantes.texto(r, C::Fim).isEmpty())
            continue;
        const int i = IndiceVerticePorCodigo(perimetro, confrontantes.texto(r, C::Inicio));
        // A row covers the sides that begin at its vertices, from Inicio up to the vertex before
        // Fim. With 6 vertices, Inicio at 4 and Fim at 1 give e = 0 and mark 4, 5 and 0; Fim at 0
        // gives e = −1 and marks only 4 and 5; equal codes mark the whole ring.
        const int e = IndiceVerticePorCodigo(perimetro, confrontantes.texto(r, C::Fim)) - 1;
        // An unknown start or end code stops the scan, and an interrupted scan is not counted as
        // complete.
        if (i == -1 || e == -2) {
            interrompida = true;
            break;
        }
        const auto marca = [&](int v) {
            tLinhaPlanilha& l = perimetro.Linhas[v];
            if (l.Filtrada == 1) {
                // When several vertices of a row are already marked, the last of them decides
                // linhaSobrepostaOutra.
                c.linhaSobreposta = r;
                c.linhaSobrepostaOutra = marcador[static_cast<std::size_t>(v)];
            }
            l.Filtrada = 1;
            marcador[static_cast<std::size_t>(v)] = r;
        };
        if (e >= i) {
            for (int v = i; v <= e; ++v)
                marca(v);
        } else {
            for (int v = i; v < n; ++v)
                marca(v);
            for (int v = 0; v <= e; ++v)
                marca(v);
        }
        // The first overlap ends the scan, so at most one overlap is reported.
        if (c.linhaSobreposta == r)
            interrompida = true;
    }
    if (!interrompida) {
        // Completeness needs at least two data rows (island rows included) and every perimeter
        // vertex marked.
        c.completa = confrontantes.linhas() > 2;
        for (const tLinhaPlanilha& l : perimetro.Linhas)
            if (l.Filtrada == 0)
                c.completa = false;
    }
    // This check runs even after an interrupted scan. Each island of another owner needs a
    // neighbour row whose Ilha equals its type-and-name key, and one missing is enough to set
    // falta.
    for (int a = 1; a < cadastroArea.linhas(); ++a) {
        if (!IlhaDeOutroProprietario(cadastroArea, a))
            continue;
        const QString chave = ChaveLinhaCadastro(cadastroArea, a);
        bool achada = false;
        for (int r = 1; r < confrontantes.linhas() && !achada; ++r)
            achada = confrontantes.texto(r, C::Ilha) == chave;
        if (!achada)
            c.falta = QStringLiteral(" - Falta Ilha");
    }
    return c;
}

RotuloCobertura RotuloDaCobertura(const CoberturaConfrontantes& c)
{
    RotuloCobertura r;
    // An overlap takes precedence. A complete cover turns green and offers the joint declaration
    // only when no island is missing, and the missing-island suffix is appended in both other
    // cases.
    if (c.linhaSobreposta != -1)
        r.texto = QStringLiteral("CONFRONTANTES SOBREPOSTOS");
    else if (c.completa)
        r = {QStringLiteral("Confrontação Completa") + c.falta, c.falta.isEmpty(), c.falta.isEmpty()};
    else
        r.texto = QStringLiteral("Confrontação Incompleta") + c.falta;
    return r;
}

QString MensagemSobreposicao(const GradeTexto& confrontantes, const CoberturaConfrontantes& c, int linhaAplicada)
{
    // The scan runs from the last row up, so the row found may be the one applied itself.
    const int outra
        = c.linhaSobreposta == linhaAplicada && c.linhaSobrepostaOutra > 0 ? c.linhaSobrepostaOutra : c.linhaSobreposta;
    return QStringLiteral("Esta linha de confrontação SOBREPÕE a linha do imóvel ")
        + confrontantes.texto(outra, C::Denominacao) + QStringLiteral(". Registro não atualizado");
}

ArquivosDeclaracao ArquivosDeclaracaoLimites(const QString& pasta, const GradeTexto& confrontantes, int linha)
{
    const QString base = QStringLiteral("DECLARACAO_DE_RESPEITO_DE_LIMITES");
    // The slash is added only when missing, so the folder and the name are joined by exactly one
    // separator. Only the file name goes through ComponenteNomeArquivo: Seq 2 and Denominacao
    // "Sítio A" give DECLARACAO_DE_RESPEITO_DE_LIMITES_2_Sítio A.docx before it is applied.
    const QString p = pasta.endsWith(u'/') ? pasta : pasta + u'/';
    return {p + base + QStringLiteral(".docx"),
        p
            + ComponenteNomeArquivo(base + u'_' + confrontantes.texto(linha, C::Seq) + u'_'
                + confrontantes.texto(linha, C::Denominacao) + QStringLiteral(".docx"))};
}

DescricaoRegistro RegistroProprietariosConfrontante()
{
    DescricaoRegistro d;
    d.grade = QStringLiteral("sgConfrontanteProps");
    d.cabecalhos = {QStringLiteral("Seq"), QStringLiteral("Nome do Proprietário do Imóvel Confrontante")};
    // Only the first two columns get headings; the rest are padded with empty text up to the
    // grid's 16 columns.
    while (d.cabecalhos.size() < kColunasPropConfront)
        d.cabecalhos << QString();
    d.corEdicao = kCorEdicaoProprietariosConfrontante;
    d.perguntaApagar = [](const CamposRegistro& c) {
        return QStringLiteral("Deseja Realmente a apagar o registro do proprietário confrontante ") + c.value(1);
    };
    d.perguntaSair = QStringLiteral("Realmente Deseja sair sem aplicar as alterações e perder todos os dados "
                                    "incluídos/alterados no cadastro dos nomes dos confrontantes?");
    // Columns 4, 8, 11 and 15 that still hold an empty document mask are turned into empty text.
    d.completaLinha = [](GradeTexto& g, int linha) {
        for (int c : {4, 8, 11, 15})
            g.defineTexto(linha, c, SemMascaraVazia(g.texto(linha, c)));
    };
    return d;
}

void CarregaProprietariosConfrontante(GradeTexto& grade, const tNomePropConfrontante* donos)
{
    grade.defineColunas(kColunasPropConfront);
    grade.limpaDados();
    // A null owner list loads as no owners, and the grid still gets one data row.
    const int n = donos ? int(donos->Proprietarios.size()) : 0;
    grade.defineLinhas(std::max(2, n + 1));
    // Grid row i holds owner i − 1, and columns 1 to 15 come from the field that
    // ColunasPropConfront maps to each column.
    for (int i = 1; i <= n; ++i) {
        const tNomePropConfront& dono = donos->Proprietarios[i - 1];
        if (!dono.Nome.isEmpty())
            grade.defineTexto(i, kColunaSeq, QString::number(i));
        for (int c = 1; c < kColunasPropConfront; ++c)
            grade.defineTexto(i, c, CampoPropConfront(dono, ColunasPropConfront[static_cast<std::size_t>(c)]));
    }
}

bool LinhaProprietarioVazia(const GradeTexto& grade, int linha)
{
    // Column 0, the row number, is ignored. A cell counts as empty when it is blank, "-1" or an
    // unfilled CPF, CNPJ or SNCR mask.
    for (int c = 1; c < kColunasPropConfront; ++c) {
        const QString& t = grade.texto(linha, c);
        if (!t.isEmpty() && t != kMenosUm && !SemMascaraVazia(t).isEmpty())
            return false;
    }
    return true;
}

tNomePropConfronts ProprietariosDaGrade(const GradeTexto& grade)
{
    tNomePropConfronts r;
    // Empty rows are dropped, which compacts the owners, and the row numbers in column 0 are not
    // stored.
    for (int l = 1; l < grade.linhas(); ++l) {
        if (LinhaProprietarioVazia(grade, l))
            continue;
        tNomePropConfront dono;
        for (int c = 1; c < kColunasPropConfront; ++c)
            CampoPropConfront(dono, ColunasPropConfront[static_cast<std::size_t>(c)]) = grade.texto(l, c);
        r << dono;
    }
    return r;
}

QString SemMascaraVazia(const QString& texto)
{
    // Only an exact match with one of the three empty masks is cleared; a partly filled mask is
    // kept as typed.
    return texto == kCpfVazio || texto == kCnpjVazio || texto == kSncrVazio ? QString() : texto;
}

void AjustaProprietarios(tNomePropConfrontantes& donos, const GradeTexto& confrontantes)
{
    // The size follows the data rows (headings excluded) and is never below zero for a grid with
    // no rows.
    donos.resize(std::max(0, confrontantes.linhas() - 1));
}

bool IlhaDeOutroProprietario(const GradeTexto& cadastroArea, int linha)
{
    return cadastroArea.texto(linha, ColunaCadastroArea::Ilha) == u"1"
        && cadastroArea.texto(linha, ColunaCadastroArea::OutroProprietario) == u"1";
}

QList<QStringList> IlhasDeOutroProprietario(const GradeTexto& cadastroArea)
{
    QList<QStringList> ilhas;
    for (int a = 1; a < cadastroArea.linhas(); ++a)
        if (IlhaDeOutroProprietario(cadastroArea, a))
            ilhas.append(
                {cadastroArea.texto(a, ColunaCadastroArea::Tipo), cadastroArea.texto(a, ColunaCadastroArea::Nome)});
    return ilhas;
}

bool SentidoAreaAlteravel(const GradeTexto& confrontantes, int numeroAreas)
{
    // The direction is locked once there is more than one area or any row has a sequence number.
    if (numeroAreas > 1)
        return false;
    for (int r = 1; r < confrontantes.linhas(); ++r)
        if (!confrontantes.texto(r, ColunaConfrontante::Seq).isEmpty())
            return false;
    return true;
}
