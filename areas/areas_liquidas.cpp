/*
 * Computes net areas and the remaining-area grid from the project's areas and the area register.
 * CalculaAreaFinal works on the parsed area records and subtracts each sub-area that `descontada`
 * picks. AreasRemanescentes works on the register grid's texts: through `remanescente` it
 * subtracts from each area the readable areas linked to it, then colours the result by
 * ToleranciaRemanescente. AreaRemanescente writes those rows into the remaining-area grid, using
 * the column constants of ColunaCadastroArea and ColunaRemanescente.
 */
#include "areas/areas_liquidas.h"
#include "areas/colunas_cadastro_area.h"

#include "common/formatacao.h"
#include "common/grade_texto.h"
#include "geodesy/angulos.h"

#include <cmath>
#include <optional>

namespace
{

const QString Um = QStringLiteral("1");

// Discounted areas are a Faixa de Domínio, any public area, or an island that belongs to another
// owner or is linked to an area other than the general perimeter. An island of the same owner that
// is linked to the general perimeter is kept.
bool descontada(const tArea& a)
{
    const bool ilha = a.Ilha == Um;
    return a.Tipo == FaixaDominio || (ilha && (a.OutroProprietario == Um || a.Vinculo != PerimetroGeral))
        || a.Publica == Um;
}

// The remaining area of register row k under the key `nome`; none when a number cannot be read.
std::optional<double> remanescente(const GradeTexto& g, int k, const QString& nome, double& filhas)
{
    const auto propria = LeReal(g.texto(k, ColunaCadastroArea::Area));
    if (!propria)
        return std::nullopt;
    // Reset before summing. On a failed read it keeps the partial sum, but AreasRemanescentes then
    // skips the row without using it.
    filhas = 0;
    for (int r = 1; r < g.linhas(); ++r) {
        if (g.texto(r, ColunaCadastroArea::Vinculo) != nome)
            continue;
        const QString tipo = g.texto(r, ColunaCadastroArea::Tipo);
        const bool ilha = g.texto(r, ColunaCadastroArea::Ilha) == Um;
        // Skipped children are outer strips, servitude strips, public or other-owner islands and
        // rows with no area text. Any other child whose area does not parse makes the whole result
        // empty.
        if (tipo == FaixaExterna
            || (ilha
                && (g.texto(r, ColunaCadastroArea::Publica) == Um
                    || g.texto(r, ColunaCadastroArea::OutroProprietario) == Um))
            || g.texto(r, ColunaCadastroArea::Area).isEmpty() || tipo == FaixaServidao)
            continue;
        const auto v = LeReal(g.texto(r, ColunaCadastroArea::Area));
        if (!v)
            return std::nullopt;
        filhas += *v;
    }
    return *propria - filhas;
}

} // namespace

tAreaFinal CalculaAreaFinal(const tAreas& areas, int indice)
{
    tAreaFinal r;
    const tArea& area = areas.at(indice);
    r.AreaTotal = r.AreaLiquida = StrParaReal(area.Area);
    const QString chave = ChaveArea(area);
    for (qsizetype k = 0; k < areas.size(); ++k) {
        const tArea& a = areas[k];
        // For the general perimeter (element 0) every other element is a candidate whatever its
        // link. For any other area, only elements whose link equals its key are candidates.
        const bool candidata = indice == 0 ? k != 0 : a.Vinculo == chave && k != indice;
        if (!candidata || !descontada(a))
            continue;
        r.Descontos.append({ChaveArea(a), a.Area});
        // Example: a perimeter of "1000" with a Faixa de Domínio of "50" and a public area of "20"
        // gives AreaLiquida 930 with two Descontos; AreaTotal stays 1000.
        r.AreaLiquida -= StrParaReal(a.Area);
    }
    return r;
}

QList<LinhaRemanescente> AreasRemanescentes(const GradeTexto& g)
{
    QList<LinhaRemanescente> linhas;
    // Without the general perimeter's name in row 1, no rows are produced.
    if (g.linhas() < 2 || g.texto(1, ColunaCadastroArea::Nome) != PerimetroGeral)
        return linhas;
    linhas.append({PerimetroGeral, {}, CorBranca});
    for (int r = 2; r < g.linhas(); ++r)
        if (g.texto(r, ColunaCadastroArea::Vinculo) == PerimetroGeral)
            linhas.append({ChaveLinhaCadastro(g, r), {}, CorBranca});
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        LinhaRemanescente& l = linhas[i];
        // LinhaDaArea's result plus one is used as the register row; k equal to 1 means the
        // general perimeter's row.
        const int k = LinhaDaArea(g, l.chave) + 1;
        // Children match when their link column equals this text. For row 1 the text comes from
        // the type column; for other rows it is the row's key.
        const QString nome = k == 1 ? g.texto(1, ColunaCadastroArea::Tipo) : ChaveLinhaCadastro(g, k);
        double filhas = 0;
        const auto diferenca = remanescente(g, k, nome, filhas);
        if (!diferenca)
            continue;
        l.texto = FormataCampo(TextoGeral(*diferenca), 15, 0, 2);
        // Within 0.015 m² the cell is lime, e.g. 100.00 against children 60.00 + 39.99. A
        // non-perimeter area with no counted children is lime too. A shortfall past the tolerance,
        // e.g. children 60.00 + 40.02 giving −0.02, turns red and overrides the lime. A positive
        // remainder stays white.
        if (std::fabs(*diferenca) < ToleranciaRemanescente || (filhas == 0 && i > 0))
            l.cor = CorLima;
        if (*diferenca < -ToleranciaRemanescente)
            l.cor = CorVermelha;
    }
    return linhas;
}

void AreaRemanescente(const GradeTexto& cadastro, GradeTexto& grade)
{
    grade.limpaDados();
    const QList<LinhaRemanescente> linhas = AreasRemanescentes(cadastro);
    if (linhas.isEmpty())
        return;
    if (grade.colunas() < 2)
        grade.defineColunas(2);
    // Row 0 holds the heading, so line i goes to row i + 1.
    grade.defineLinhas(static_cast<int>(linhas.size()) + 1);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grade.defineTexto(r, ColunaRemanescente::Chave, linhas[i].chave);
        // A row whose numbers could not be read gets its key, but neither the area text nor the
        // colours are written.
        if (linhas[i].texto.isEmpty())
            continue;
        grade.defineTexto(r, ColunaRemanescente::Area, linhas[i].texto);
        grade.defineCorCelula(r, ColunaRemanescente::Chave, linhas[i].cor);
        grade.defineCorCelula(r, ColunaRemanescente::Area, linhas[i].cor);
    }
}
