/*
 * Implements the geometric checks an area passes before it enters the register. Each
 * AreaVerificada builds its indexed polygon, a grid of its sides and a grid of its vertices once.
 * The checks query those grids instead of scanning all pairs: `temVerticeProximo` finds coincident
 * vertices and `cruzamentos` finds crossing sides. VerificaVerticesEdicao and then
 * VerificaPosicaoEdicao run the checks on the area being edited against the project's areas,
 * appending messages to one list. Element 0 is treated as the general perimeter.
 */
#include "areas/consistencia_area.h"
#include "areas/colunas_cadastro_area.h"

#include "common/formatacao.h"
#include "common/grade_texto.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// Passed to every GradePontos that gradeDe builds.
constexpr double CelulaGrade = 0.01;

QString coordenada(double v)
{
    return FormataCampo(TextoGeral(v), 15, 0, 3);
}

// "O vértice "nome" e=… n=…; " shared by the vertex messages.
QString inicioVertice(const IndicePontos& pontos, PontoPlano p)
{
    return QStringLiteral("O vértice \"") + NomeVerticeMensagem(pontos, p) + QStringLiteral("\" e=")
        + coordenada(p.este) + QStringLiteral(" n=") + coordenada(p.norte) + QStringLiteral("; ");
}

// The grid only narrows the search; a point counts only if strictly closer than 0.001 m.
// `excluido` is the vertex's own index, which gradeDe made its id, so a vertex does not find
// itself; the default −1 matches no id.
bool temVerticeProximo(const GradePontos& grade, PontoPlano p, int excluido = -1)
{
    bool achou = false;
    grade.paraCadaProximo(p, ToleranciaVerticeIgual, [&](int id, PontoPlano q) {
        if (id != excluido && std::hypot(q.este - p.este, q.norte - p.norte) < ToleranciaVerticeIgual)
            achou = true;
    });
    return achou;
}

GradePontos gradeDe(const PontosPlanos& pontos)
{
    GradePontos g(CelulaGrade);
    for (std::size_t i = 0; i < pontos.size(); ++i)
        g.insere(pontos[i], static_cast<int>(i));
    return g;
}

// Wraps around so that the last side joins the final vertex back to the first.
std::size_t seguinte(std::size_t i, std::size_t n)
{
    return i + 1 == n ? 0 : i + 1;
}

// Side pairs (side of a, side of b) that meet at a crossing or a T-junction, in the order of a's
// sides, then b's.
std::vector<std::pair<int, int>> cruzamentos(const AreaVerificada& a, const AreaVerificada& b)
{
    std::vector<std::pair<int, int>> r;
    const PontosPlanos& pa = a.vertices();
    const PontosPlanos& pb = b.vertices();
    const std::size_t na = pa.size(), nb = pb.size();
    for (std::size_t i = 0; i < na; ++i) {
        const PontoPlano p1 = pa[i], p2 = pa[seguinte(i, na)];
        Retangulo lado;
        lado.inclui(p1);
        lado.inclui(p2);
        std::vector<int> ks;
        // The side's bounding rectangle, widened by ToleranciaExtremos, selects b's candidate
        // sides, and the segment test decides.
        b.lados().paraCadaLado(lado, ToleranciaExtremos, [&](int k) {
            const auto uk = static_cast<std::size_t>(k);
            if (IntersecaoSegmentos(p1, p2, pb[uk], pb[seguinte(uk, nb)]))
                ks.push_back(k);
        });
        // Sorting keeps the pairs in b's side order whatever order the grid reports them in.
        std::sort(ks.begin(), ks.end());
        for (const int k : ks)
            r.emplace_back(static_cast<int>(i), k);
    }
    return r;
}

} // namespace

// Members are built in declaration order: m_lados and m_grade read the vertices already moved into
// m_poligono, so m_poligono must stay declared first.
AreaVerificada::AreaVerificada(PontosPlanos vertices, QString rotulo, QString tipo)
    : m_poligono(std::move(vertices))
    , m_lados(m_poligono.pontos())
    , m_grade(gradeDe(m_poligono.pontos()))
    , m_rotulo(std::move(rotulo))
    , m_tipo(std::move(tipo))
{
}

QString RotuloArea(const QString& tipo, const QString& nome)
{
    if (tipo == PerimetroGeral)
        return QStringLiteral("o Perímetro Geral");
    // E.g. "Matrícula" with "12" gives "a Matrícula 12". Messages write "d" before the label,
    // giving "da Matrícula 12" or "do Perímetro Geral".
    return QStringLiteral("a ") + tipo + u' ' + nome;
}

QString NomeVerticeMensagem(const IndicePontos& pontos, PontoPlano p)
{
    const QString nome = pontos.nomeEm(p.este, p.norte);
    return nome.isEmpty() ? QStringLiteral("Não Identificado") : nome;
}

bool VerificaVerticeDuplicado(const AreaVerificada& area, const IndicePontos& pontos, QStringList& erros)
{
    bool ok = true;
    const PontosPlanos& v = area.vertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Both vertices of a coincident pair are reported, so one repetition gives two lines.
        if (!temVerticeProximo(area.grade(), v[i], static_cast<int>(i)))
            continue;
        ok = false;
        erros.append(inicioVertice(pontos, v[i]) + QStringLiteral("está duplicado na polilinha."));
    }
    return ok;
}

bool VerificaVerticeFora(
    const AreaVerificada& externa, const AreaVerificada& interna, const IndicePontos& pontos, QStringList& erros)
{
    bool ok = true;
    for (const PontoPlano& p : interna.vertices()) {
        // Passing true admits boundary points, so a vertex on the outer area's boundary passes.
        if (externa.poligono().contem(p, true))
            continue;
        ok = false;
        erros.append(inicioVertice(pontos, p) + QStringLiteral("está fora d") + externa.rotulo() + u'.');
    }
    return ok;
}

bool VerificaAreasSobrepostas(
    const AreaVerificada& outra, const AreaVerificada& esta, const IndicePontos& pontos, QStringList& erros)
{
    // Areas whose bounding rectangles do not touch cannot overlap.
    if (!outra.poligono().retangulo().toca(esta.poligono().retangulo()))
        return true;
    bool ok = true;
    for (const PontoPlano& p : esta.vertices()) {
        // Passing false means strictly inside; a vertex on the other area's boundary is only a
        // touch.
        if (!outra.poligono().contem(p, false))
            continue;
        ok = false;
        erros.append(inicioVertice(pontos, p) + QStringLiteral("sobrepõe a área d") + outra.rotulo() + u'.');
    }
    // For a Faixa de Servidão, vertices inside it are still reported, but polygon overlap is not
    // looked for.
    if (outra.tipo() == FaixaServidao)
        return ok;
    // Probes: the incentre of every three consecutive vertices of this area.
    const PontosPlanos& v = esta.vertices();
    const std::size_t n = v.size();
    bool sobrepoe = false;
    for (std::size_t i = 0; i < n && !sobrepoe; ++i) {
        const PontoPlano sonda = IncentroTriangulo(v[i], v[seguinte(i, n)], v[seguinte(seguinte(i, n), n)]);
        // The incentre lies inside its triangle, but at a reflex vertex it may fall outside this
        // area, hence the test against both polygons. The loop stops at the first probe that lies
        // inside both.
        sobrepoe = esta.poligono().contem(sonda, false) && outra.poligono().contem(sonda, false);
    }
    // The other area lying wholly inside this one escapes the probes and has no vertex or side to
    // report: its vertices inside this area tell.
    if (!sobrepoe && ok)
        sobrepoe = std::any_of(outra.vertices().begin(), outra.vertices().end(), [&](const PontoPlano& p) {
            return esta.poligono().contem(p, false);
        }) && cruzamentos(outra, esta).empty();
    if (!sobrepoe)
        return ok;
    // One message per pair of areas, however many probes hit.
    erros.append(QStringLiteral("O polígono desta área sobrepõe o Polígono d") + outra.rotulo() + u'.');
    return false;
}

bool VerificaPontoNaoCadastrado(
    const AreaVerificada& perimetro, const AreaVerificada& area, const IndicePontos& pontos, QStringList& erros)
{
    bool achou = false;
    for (const PontoPlano& p : area.vertices()) {
        // Vertices shared with the perimeter are registered. Only vertices lying on its boundary
        // between its vertices are reported.
        if (temVerticeProximo(perimetro.grade(), p) || !perimetro.poligono().naFronteira(p))
            continue;
        achou = true;
        erros.append(QStringLiteral("O ponto ") + NomeVerticeMensagem(pontos, p)
            + QStringLiteral(" está sobre o Perímetro Geral porém não está cadastrado na Planilha."));
    }
    // Unlike the other checks, true here means a finding.
    return achou;
}

bool VerificaVerticeComum(const AreaVerificada& a, const AreaVerificada& b)
{
    // With no vertices in either area the result is true, since nothing is shared.
    return std::none_of(
        b.vertices().begin(), b.vertices().end(), [&](const PontoPlano& p) { return temVerticeProximo(a.grade(), p); });
}

bool VerificaLadosCruzados(
    const AreaVerificada& a, const AreaVerificada& b, const IndicePontos& pontos, QStringList& erros)
{
    const auto pares = cruzamentos(a, b);
    const PontosPlanos& v = b.vertices();
    QSet<int> ditos;
    for (const auto& [i, k] : pares) {
        // A side of b that crosses several sides of a is reported once, at its first crossing in
        // a's side order.
        if (ditos.contains(k))
            continue;
        ditos.insert(k);
        const PontoPlano p1 = v[static_cast<std::size_t>(k)];
        const PontoPlano p2 = v[seguinte(static_cast<std::size_t>(k), v.size())];
        erros.append(QStringLiteral("O lado entre os vértices \"") + NomeVerticeMensagem(pontos, p1)
            + QStringLiteral("\" e=") + coordenada(p1.este) + QStringLiteral(" n=") + coordenada(p1.norte)
            + QStringLiteral(" e \"") + NomeVerticeMensagem(pontos, p2) + QStringLiteral("\" e=") + coordenada(p2.este)
            + QStringLiteral(" n=") + coordenada(p2.norte) + QStringLiteral("; cruza a área d") + a.rotulo() + u'.');
    }
    // The result follows the pairs found, not the messages written.
    return pares.empty();
}

bool AreaJaCadastrada(const GradeTexto& cadastro, int linhaEditada, const QString& tipo, const QString& nome)
{
    // Skipping `linhaEditada` lets an edited row keep its own type and name.
    for (int linha = 1; linha < cadastro.linhas(); ++linha)
        if (linha != linhaEditada && cadastro.texto(linha, ColunaCadastroArea::Tipo) == tipo
            && cadastro.texto(linha, ColunaCadastroArea::Nome) == nome)
            return true;
    return false;
}

namespace
{

AreaVerificada emEdicao(const tArea& area)
{
    return AreaVerificada(PontosDasLinhas(area.Linhas), RotuloAreaEdicao, area.Tipo);
}

// Element 0 is the general perimeter whatever its record holds.
QString chaveDe(const tAreas& areas, qsizetype k)
{
    return k == 0 ? PerimetroGeral : ChaveArea(areas[k]);
}

AreaVerificada verificada(const tAreas& areas, qsizetype k)
{
    const tArea& a = areas[k];
    return AreaVerificada(PontosDasLinhas(a.Linhas),
        k == 0 ? RotuloArea(PerimetroGeral, {}) : RotuloArea(a.Tipo, a.Nome), k == 0 ? PerimetroGeral : a.Tipo);
}

} // namespace

void VerificaVerticesEdicao(const InsercaoArea& insercao, QStringList& erros)
{
    const qsizetype n = insercao.edicao.Linhas.size();
    if (n == 0) // no polyline read: the register asks for one
        return;
    // E.g. two rows give "…tem 2.", and the duplicate check is not run.
    if (n < MinimoVerticesArea) {
        erros.append(QStringLiteral("A área precisa de pelo menos 3 vértices; a polilinha selecionada tem %1.").arg(n));
        return;
    }
    VerificaVerticeDuplicado(emEdicao(insercao.edicao), insercao.pontos, erros);
}

void VerificaPosicaoEdicao(const InsercaoArea& insercao, QStringList& erros)
{
    const tArea& edicao = insercao.edicao;
    if (edicao.Tipo == PerimetroGeral || edicao.Linhas.size() < MinimoVerticesArea)
        return;
    const AreaVerificada esta = emEdicao(edicao);
    const tAreas& areas = insercao.areas;
    const IndicePontos& pontos = insercao.pontos;
    const QString& vinculo = edicao.Vinculo;
    // With indiceEditado −1 (a new area), no element is excluded.
    const auto outra = [&](qsizetype k) { return k != insercao.indiceEditado; };

    if (!vinculo.isEmpty() && !areas.isEmpty()) {
        // The link's area as LinhaDaArea finds it: a key that no other area has stands for the
        // general perimeter.
        qsizetype pai = 0;
        // Element 0 is not searched. pai stays 0, the general perimeter, when no other area has
        // the link's key; otherwise the first match wins.
        for (qsizetype k = 1; k < areas.size() && pai == 0; ++k)
            if (outra(k) && chaveDe(areas, k) == vinculo)
                pai = k;
        VerificaVerticeFora(verificada(areas, pai), esta, pontos, erros);
    }
    // Siblings are built once and reused by both loops below, so all overlap messages come before
    // all crossing messages.
    std::vector<std::pair<qsizetype, AreaVerificada>> irmas;
    for (qsizetype k = 0; k < areas.size(); ++k)
        if (outra(k) && areas[k].Vinculo == vinculo && areas[k].Linhas.size() >= MinimoVerticesArea)
            irmas.emplace_back(k, verificada(areas, k));
    for (const auto& [k, irma] : irmas)
        if (k >= 1)
            VerificaAreasSobrepostas(irma, esta, pontos, erros);
    for (const auto& [k, irma] : irmas)
        if (!VerificaLadosCruzados(irma, esta, pontos, erros))
            VerificaLadosCruzados(esta, irma, pontos, erros);

    const AreaVerificada perimetro
        = areas.isEmpty() ? AreaVerificada({}, RotuloArea(PerimetroGeral, {})) : verificada(areas, 0);
    const bool semVerticeComum = VerificaVerticeComum(perimetro, esta);
    // An island must share no vertex with the perimeter; any other area must share at least one.
    if (edicao.Ilha == QStringLiteral("1") && !semVerticeComum)
        erros.append(MensagemIlhaConfronta);
    else if (edicao.Ilha != QStringLiteral("1") && semVerticeComum)
        erros.append(MensagemDeveSerIlha);
    VerificaPontoNaoCadastrado(perimetro, esta, pontos, erros);
}
