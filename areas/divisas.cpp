/*
 * Eighteen boundary types, held in a table indexed by list item, answer every per-type question:
 * which register fields show, the polyline's layer, the label's layer and the label's prefix.
 * XDataDivisa turns register choices (DadosDivisa) into extended-data groups. LeXDataDivisa reads
 * those groups back by position into tDivisa texts, and DadosDaDivisa turns the texts into choice
 * indexes again. For an area's sides, IndicePolilinhas grids the segments of all boundary
 * polylines, ProcuraDivisa asks it for the boundary carrying one side, and AtribuiDivisas copies
 * that boundary's texts into the row. The index must come from the same boundary list, in the same
 * order, that AtribuiDivisas receives.
 */
#include "areas/divisas.h"

#include "common/erros.h"
#include "common/texto.h"
#include "geodesy/angulos.h"

#include <algorithm>
#include <cmath>

namespace
{

// How the label's layer is chosen.
enum class CamadaRotulo { Polilinha, Pavimento, Ferrovias };

// One row of the type table, whose position is the item index used by the register and by Tipo.
// The item text's first three characters are the type code, and its text from the seventh
// character on is the description.
struct TipoDivisa {
    const char* item;
    CamposDivisa campos;
    const char* camada;
    CamadaRotulo camadaRotulo;
    const char* prefixo; // nullptr: no label
    bool comTrecho; // the label joins name and stretch
};

// name, stretch, side, direction, paving, right-of-way, LA3 description, dry line
constexpr CamposDivisa NomeLadoSentido {true, false, true, true};
// Members not listed keep their false defaults, so SoNome shows only the name, and Rodovia shows
// name, stretch, side and paving but not direction.
constexpr CamposDivisa SoNome {true};
constexpr CamposDivisa Rodovia {true, true, true, false, true};

// Order matters: kTipoLA3, kTipoLA4 and kTipoLN9 are hard-coded positions in this list. The flag
// lists are positional too, so LA5's six values add the right-of-way box and LA8's three show
// name, stretch and side. LA4's prefix has no trailing blank because its label is the prefix
// alone.
const TipoDivisa kTipos[] = {
    {"LA1 = Limite artificial por água: CANAL", NomeLadoSentido, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "CANAL ",
        false},
    {"LA2 = Limite artificial por água: BARRAGEM ", SoNome, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "BARRAGEM ",
        false},
    {"LA3 = Limite por CERCAS, MUROS", {false, false, false, false, false, false, true}, "CERCAS",
        CamadaRotulo::Polilinha, nullptr, false},
    {"LA4 = Limite por ESTRADA OU ACESSO LOCAL", Rodovia, "ESTRADAS_NAO_PAVIMENTADAS", CamadaRotulo::Pavimento,
        "ACESSO LOCAL", false},
    {"LA5 = Limite por ESTRADA MUNICIPAL", {true, true, true, false, true, true}, "FAIXA_DE_DOMINIO",
        CamadaRotulo::Pavimento, "ESTRADA MUNICIPAL ", true},
    {"LA6 = Limite por RODOVIA ESTADUAL", Rodovia, "FAIXA_DE_DOMINIO", CamadaRotulo::Pavimento, "RODOVIA ESTADUAL ",
        true},
    {"LA7 = Limite por RODOVIA FEDERAL", Rodovia, "FAIXA_DE_DOMINIO", CamadaRotulo::Pavimento, "RODOVIA FEDERAL ",
        true},
    {"LA8 = Limite por FERROVIA", {true, true, true}, "FAIXA_DE_DOMINIO", CamadaRotulo::Ferrovias, "FERROVIA ", true},
    {"LA9 = Limite artificial não categorizada ", {true, true, true}, "0", CamadaRotulo::Polilinha, nullptr, false},
    {"LN1 = Limite natural por água: CÓRREGO", NomeLadoSentido, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "CÓRREGO ",
        false},
    {"LN2 = Limite natural por água: RIO", NomeLadoSentido, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "RIO ", false},
    {"LN3 = Limite natural por água: IGARAPÉ", NomeLadoSentido, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "IGARAPÉ ",
        false},
    {"LN4 = Limite natural por água: LAGO, LAGOA OU LAGUNA", SoNome, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "LAGO ",
        false},
    {"LN5 = Limite natural por água: OCEANO", SoNome, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "OCEANO ", false},
    {"LN6 = Limite natural por água: INTERMITENTE", NomeLadoSentido, "CURSOS_DAGUA", CamadaRotulo::Polilinha,
        "CÓRREGO INTERMITENTE ", false},
    {"LN7 = Limite natural por água: BANHADO", SoNome, "CURSOS_DAGUA", CamadaRotulo::Polilinha, "BANHADO ", false},
    {"LN8 = Limite natural por ENCOSTA OU CÂNION", SoNome, "ENCOSTAS", CamadaRotulo::Polilinha, "ENCOSTA ", false},
    {"LN9 = Limite natural não categorizada ", {true, false, false, false, false, false, false, true}, "0",
        CamadaRotulo::Polilinha, nullptr, false},
};
constexpr int kNumeroTipos = int(std::size(kTipos));
constexpr int kTipoLA3 = 2;
constexpr int kTipoLA4 = 3;
constexpr int kTipoLN9 = 17;

// The LA3 descriptions: stored name and layer.
struct DescricaoLA3 {
    const char* nome;
    const char* camada;
};
// The position is DadosDivisa::descricaoLA3. The name is stored as the boundary's name and read
// back by exact match, and the layer overrides the LA3 row's "CERCAS".
constexpr DescricaoLA3 kDescricoesLA3[] = {{"linha seca", "LINHA_SECA"}, {"cerca", "CERCAS"}, {"muro", "MUROS"}};

// Null for any index outside the table, including the −1 that IndiceTipo gives for an unknown
// code; callers treat null as no type.
const TipoDivisa* Tipo(int item)
{
    return item >= 0 && item < kNumeroTipos ? &kTipos[item] : nullptr;
}

// Every negative collapses to "-1" and other values pass through: −3 gives "-1", and 1 gives "1".
QString IndiceTexto(int indice)
{
    return QString::number(indice < 0 ? -1 : indice);
}

// Only the exact texts "0" and "1" map to a choice. "-1", " 1" (nothing is trimmed) or any other
// text give −1.
int IndiceDeTexto(const QString& texto)
{
    if (texto == u"0")
        return 0;
    if (texto == u"1")
        return 1;
    return -1;
}

} // namespace

const QStringList& ItensTipoDivisa()
{
    static const QStringList itens = [] {
        QStringList r;
        for (const TipoDivisa& t : kTipos)
            r << QString::fromUtf8(t.item);
        return r;
    }();
    return itens;
}

// Compares case-sensitively against each item's first three characters in table order: "LA1" gives
// 0, "LN9" gives 17, and "la1" gives −1.
int IndiceTipo(const QString& codigo)
{
    const QStringList& itens = ItensTipoDivisa();
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].left(3) == codigo)
            return i;
    return -1;
}

QString CodigoTipoDivisa(int item)
{
    return Tipo(item) ? ItensTipoDivisa()[item].left(3) : QString();
}

QString DescricaoTipoDivisa(int item)
{
    // Skips the six characters of "LAn = ". Trailing blanks of an item, as in LA2, LA9 and LN9,
    // stay in the description.
    return Tipo(item) ? ItensTipoDivisa()[item].mid(6) : QString();
}

CamposDivisa CamposTipoDivisa(int item)
{
    const TipoDivisa* t = Tipo(item);
    return t ? t->campos : CamposDivisa {};
}

QString NomeDivisa(const DadosDivisa& d)
{
    // An LA3 with a valid description ignores the typed name. An LA3 with no description chosen
    // falls through to the trimmed name.
    if (d.tipo == kTipoLA3 && d.descricaoLA3 >= 0 && d.descricaoLA3 < int(std::size(kDescricoesLA3)))
        return QString::fromUtf8(kDescricoesLA3[d.descricaoLA3].nome);
    if (d.tipo == kTipoLN9 && d.linhaSecaLN9)
        return kLinhaSeca;
    return d.nome.trimmed();
}

QString CamadaDivisa(const DadosDivisa& d)
{
    const TipoDivisa* t = Tipo(d.tipo);
    if (!t)
        return QStringLiteral("0");
    // The LA3 layer follows the description: "muro" (2) gives "MUROS" and "linha seca" (0) gives
    // "LINHA_SECA". With no description, the row's "CERCAS" stays.
    if (d.tipo == kTipoLA3 && d.descricaoLA3 >= 0 && d.descricaoLA3 < int(std::size(kDescricoesLA3)))
        return QString::fromUtf8(kDescricoesLA3[d.descricaoLA3].camada);
    return QString::fromUtf8(t->camada);
}

QString CamadaTextoDivisa(const DadosDivisa& d)
{
    const TipoDivisa* t = Tipo(d.tipo);
    if (!t)
        return QStringLiteral("0");
    // Road types label on the paved layer only for paving 1; both 0 and an unset −1 give the
    // unpaved layer, whatever the polyline's own layer is. Railways label on "FERROVIAS", and the
    // rest label on the polyline's layer, LA3's description included.
    switch (t->camadaRotulo) {
    case CamadaRotulo::Pavimento:
        return d.pavimento == 1 ? QStringLiteral("ESTRADAS_PAVIMENTADAS") : QStringLiteral("ESTRADAS_NAO_PAVIMENTADAS");
    case CamadaRotulo::Ferrovias:
        return QStringLiteral("FERROVIAS");
    case CamadaRotulo::Polilinha:
        break;
    }
    return CamadaDivisa(d);
}

// Example, LA6 with name " sp 101 " and stretch "km 10": prefix "RODOVIA ESTADUAL ", then the
// upper-cased trimmed name "SP 101", a blank and "KM 10", giving "RODOVIA ESTADUAL SP 101 KM 10".
// Without a name, the stretch follows the prefix directly.
QString TextoDivisa(const DadosDivisa& d)
{
    const TipoDivisa* t = Tipo(d.tipo);
    if (!t || !t->prefixo)
        return {};
    const QString prefixo = QString::fromUtf8(t->prefixo);
    if (d.tipo == kTipoLA4)
        return prefixo;
    const QString nome = NomeDivisa(d).toUpper();
    if (!t->comTrecho)
        return prefixo + nome;
    // A name is followed by one blank, with or without a stretch after it.
    const QString trecho = d.trecho.trimmed().toUpper();
    return prefixo + nome + (nome.isEmpty() ? QString() : QStringLiteral(" ")) + trecho;
}

// The checks run in this order, and only the first failure is returned. Name and stretch are never
// required, and the two boxes are booleans, so they cannot be unset.
QString ValidaDivisa(const DadosDivisa& d)
{
    const CamposDivisa c = CamposTipoDivisa(d.tipo);
    if (!Tipo(d.tipo))
        return QStringLiteral("O tipo de divisa não foi definido.");
    if (c.pavimento && d.pavimento < 0)
        return QStringLiteral("O tipo de pavimento não foi definido.");
    if (c.lado && d.lado < 0)
        return QStringLiteral("O lado da divisa não foi definido.");
    if (c.sentido && d.sentido < 0)
        return QStringLiteral("O sentido da água na divisa não foi definido.");
    if (c.descricaoLA3 && d.descricaoLA3 < 0)
        return QStringLiteral("A descrição da divisa não foi selecionada.");
    return {};
}

// LeXDataDivisa reads the eight values by position, so their order here is part of the stored
// format. The water flag is derived from the computed layer, so it is "1" only for types whose
// layer is "CURSOS_DAGUA".
GruposCad XDataDivisa(const DadosDivisa& d)
{
    const QString camada = CamadaDivisa(d);
    const std::pair<const char*, QString> valores[] = {
        {"nome", NomeDivisa(d)},
        {"água", camada == kCamadaCursosDagua ? QStringLiteral("1") : QStringLiteral("0")},
        {"tipo", CodigoTipoDivisa(d.tipo)},
        {"trecho", d.trecho.trimmed()},
        {"pavimento", IndiceTexto(d.pavimento)},
        {"lado", IndiceTexto(d.lado)},
        {"sentido", IndiceTexto(d.sentido)},
        {"domínio", d.dominio ? QStringLiteral("1") : QStringLiteral("0")},
    };
    GruposCad g;
    g.codigos << 1001;
    g.valores << kAplicacaoDivisa;
    for (const auto& [campo, valor] : valores) {
        // The limit counts UTF-8 bytes, not characters: a name of 130 "Ç" is 260 bytes and throws.
        if (valor.toUtf8().size() > kLimiteTextoXData)
            throw Erro(QStringLiteral("O campo %1 da divisa tem mais de %2 caracteres e não cabe nos dados da "
                                      "polilinha. Abrevie o texto.")
                           .arg(QString::fromUtf8(campo))
                           .arg(kLimiteTextoXData));
        g.codigos << 1000;
        g.valores << valor;
    }
    return g;
}

// Position 0 holds the application name and is skipped. A record of one group or none gives false
// and leaves divisa untouched, and missing later positions read as empty through valor. Handle and
// Vertices are not set here.
bool LeXDataDivisa(const GruposCad& xdata, tDivisa& divisa)
{
    const QVariantList& v = xdata.valores;
    if (v.size() <= 1)
        return false;
    const auto valor = [&](int i) { return i < v.size() ? v[i].toString() : QString(); };
    divisa.Nome = valor(1);
    divisa.Agua = valor(2);
    divisa.Tipo = valor(3);
    divisa.Trecho = valor(4);
    divisa.Pavimento = valor(5);
    divisa.Lado = valor(6);
    divisa.Sentido = valor(7);
    divisa.Dominio = v.size() > 8 ? valor(8) : QString();
    return true;
}

// Reverses XDataDivisa's mapping, except that the water flag is not read, since the layer decides
// it. Matching is exact and case-sensitive: a stored "Cerca" leaves descricaoLA3 at −1. Only "1"
// ticks right-of-way, so an older record's empty Dominio reads as unticked.
DadosDivisa DadosDaDivisa(const tDivisa& divisa)
{
    DadosDivisa d;
    d.tipo = IndiceTipo(divisa.Tipo);
    d.nome = divisa.Nome;
    if (d.tipo == kTipoLA3)
        for (int i = 0; i < int(std::size(kDescricoesLA3)); ++i)
            if (divisa.Nome == QString::fromUtf8(kDescricoesLA3[i].nome))
                d.descricaoLA3 = i;
    d.linhaSecaLN9 = d.tipo == kTipoLN9 && divisa.Nome == kLinhaSeca;
    d.trecho = divisa.Trecho;
    d.pavimento = IndiceDeTexto(divisa.Pavimento);
    d.lado = IndiceDeTexto(divisa.Lado);
    d.sentido = IndiceDeTexto(divisa.Sentido);
    d.dominio = divisa.Dominio == u"1";
    return d;
}

RotuloDivisa RotuloMTextDivisa(const DadosDivisa& d, int escala)
{
    RotuloDivisa r;
    r.texto = TextoDivisa(d);
    r.camada = CamadaTextoDivisa(d);
    // Example at scale 1000: the height is 2.0, and a longest line of 8 characters ("RIO DOCE")
    // gives a width of round(8 × 2.0) = 16.
    r.altura = escala * 0.002;
    r.largura = std::round(double(MaiorLinhaTexto(r.texto)) * r.altura);
    return r;
}

// ---- sides

namespace
{

bool Perto(PontoPlano a, PontoPlano b)
{
    return Distancia(a.este, a.norte, b.este, b.norte) < ToleranciaVerticeDivisa;
}

// Beyond the tolerance of the ends, a point whose azimuths agree lies within the segment's
// rectangle but for rounding: this margin covers it.
constexpr double FolgaIndice = 0.01;

bool PontoEmSegmentos(const PontosPlanos& pontos, PontoPlano p)
{
    for (std::size_t j = 0; j + 1 < pontos.size(); ++j)
        if (PontoNoSegmento(pontos[j], pontos[j + 1], p))
            return true;
    return false;
}

} // namespace

bool PontoNoSegmento(PontoPlano a, PontoPlano b, PontoPlano p)
{
    if (Perto(p, a) || Perto(p, b))
        return true;
    // For p between a and b, a→p and p→b point the same way. For p beyond b, p→b points back about
    // 180° away, so only points between the ends pass.
    const double d = std::fabs(Azimute(a.este, a.norte, p.este, p.norte) - Azimute(p.este, p.norte, b.este, b.norte));
    // The fold handles the wrap at north: azimuths 359.999995 and 0.000001 give d = 359.999994,
    // which folds to 0.000006, under 1e-5.
    return std::min(d, 360 - d) < ToleranciaAzimuteDivisa;
}

bool LadoNoSegmento(PontoPlano a, PontoPlano b, PontoPlano p1, PontoPlano p2)
{
    return (Perto(p1, a) && Perto(p2, b)) || (Perto(p2, a) && Perto(p1, b));
}

bool PontoNaPolilinha(const PontosPlanos& pontos, PontoPlano p)
{
    return pontos.size() >= 2 && PontoEmSegmentos(pontos, p);
}

bool LadoNaPolilinha(const PontosPlanos& pontos, PontoPlano p1, PontoPlano p2)
{
    for (std::size_t j = 0; j + 1 < pontos.size(); ++j)
        if (LadoNoSegmento(pontos[j], pontos[j + 1], p1, p2))
            return true;
    return false;
}

// Each consecutive point pair becomes a Segmento with its bounding rectangle, and every rectangle
// widens m_retangulo. Polylines of fewer than two points add no segment but keep their number k,
// so numbers still match the input list. comprimento sums each rectangle's larger side as a cheap
// length.
IndicePolilinhas::IndicePolilinhas(std::vector<PontosPlanos> polilinhas)
    : m_polilinhas(std::move(polilinhas))
{
    double comprimento = 0;
    for (int k = 0; k < int(m_polilinhas.size()); ++k) {
        const PontosPlanos& p = m_polilinhas[std::size_t(k)];
        for (std::size_t j = 0; j + 1 < p.size(); ++j) {
            Segmento s {k, int(j), {}};
            s.retangulo.inclui(p[j]);
            s.retangulo.inclui(p[j + 1]);
            m_retangulo.inclui(p[j]);
            m_retangulo.inclui(p[j + 1]);
            comprimento += std::max(
                s.retangulo.maximo.este - s.retangulo.minimo.este, s.retangulo.maximo.norte - s.retangulo.minimo.norte);
            m_segmentos.push_back(s);
        }
    }
    if (m_segmentos.empty())
        return;
    const double largura = m_retangulo.maximo.este - m_retangulo.minimo.este;
    const double altura = m_retangulo.maximo.norte - m_retangulo.minimo.norte;
    // Cells about the mean segment's size, at most some four cells per segment in all.
    const double medio = comprimento / double(m_segmentos.size());
    // Example: 100 segments over 1000 × 500 with a mean side of 10 give minimo = √(500000 / 400) ≈
    // 35.36, which wins. Then nx = int(28.28) + 1 = 29 and ny = int(14.14) + 1 = 15. The 1e-6
    // keeps a zero-area extent, such as points on one horizontal line, from giving a zero size.
    const double minimo = std::sqrt(std::max(largura * altura, 1e-6) / (4.0 * double(m_segmentos.size())));
    m_celula = std::max({medio, minimo, 1e-3});
    m_nx = std::clamp(int(largura / m_celula) + 1, 1, 4096);
    m_ny = std::clamp(int(altura / m_celula) + 1, 1, 4096);
    m_celulas.resize(std::size_t(m_nx) * std::size_t(m_ny));
    // A segment is listed in every cell its rectangle spans, so one query can meet it several
    // times.
    for (int i = 0; i < int(m_segmentos.size()); ++i) {
        const Retangulo& r = m_segmentos[std::size_t(i)].retangulo;
        for (int y = celulaY(r.minimo.norte); y <= celulaY(r.maximo.norte); ++y)
            for (int x = celulaX(r.minimo.este); x <= celulaX(r.maximo.este); ++x)
                m_celulas[std::size_t(y) * std::size_t(m_nx) + std::size_t(x)].push_back(i);
    }
}

int IndicePolilinhas::celulaX(double e) const
{
    return std::clamp(int((e - m_retangulo.minimo.este) / m_celula), 0, m_nx - 1);
}

int IndicePolilinhas::celulaY(double n) const
{
    return std::clamp(int((n - m_retangulo.minimo.norte) / m_celula), 0, m_ny - 1);
}

std::vector<std::pair<int, int>> IndicePolilinhas::proximos(const Retangulo& r, double folga) const
{
    std::vector<std::pair<int, int>> achados;
    if (m_segmentos.empty() || !r.toca(m_retangulo, folga))
        return achados;
    const int x0 = celulaX(r.minimo.este - folga), x1 = celulaX(r.maximo.este + folga);
    const int y0 = celulaY(r.minimo.norte - folga), y1 = celulaY(r.maximo.norte + folga);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (const int i : m_celulas[std::size_t(y) * std::size_t(m_nx) + std::size_t(x)]) {
                const Segmento& s = m_segmentos[std::size_t(i)];
                if (r.toca(s.retangulo, folga))
                    achados.emplace_back(s.polilinha, s.indice);
            }
    // Sorting by (polyline, segment) groups the candidates by polyline for ProcuraDivisa and lets
    // unique drop the repeats of multi-cell segments.
    std::sort(achados.begin(), achados.end());
    achados.erase(std::unique(achados.begin(), achados.end()), achados.end());
    return achados;
}

std::vector<PontosPlanos> PolilinhasDivisas(const tDivisas& divisas)
{
    std::vector<PontosPlanos> r;
    r.reserve(std::size_t(divisas.size()));
    for (const tDivisa& d : divisas)
        r.push_back(PontosPlanosDe(d.Vertices));
    return r;
}

int ProcuraDivisa(const IndicePolilinhas& indice, PontoPlano p1, PontoPlano p2)
{
    Retangulo r;
    r.inclui(p1);
    r.inclui(p2);
    const std::vector<std::pair<int, int>> proximos = indice.proximos(r, FolgaIndice);
    // Segments come grouped by polyline, in list order.
    for (std::size_t inicio = 0; inicio < proximos.size();) {
        const int k = proximos[inicio].first;
        const PontosPlanos& pontos = indice.polilinha(k);
        bool lado = false, fim = false, comeco = false;
        std::size_t i = inicio;
        for (; i < proximos.size() && proximos[i].first == k; ++i) {
            const PontoPlano a = pontos[std::size_t(proximos[i].second)];
            const PontoPlano b = pontos[std::size_t(proximos[i].second) + 1];
            lado = lado || LadoNoSegmento(a, b, p1, p2);
            fim = fim || PontoNoSegmento(a, b, p2);
            comeco = comeco || PontoNoSegmento(a, b, p1);
        }
        // A boundary matches when one segment is the side, or when the side's start and end both
        // fall on it, even on different segments. For example, a side from a vertex on segment 2
        // to one on segment 3 of a river matches through fim and comeco. Groups are visited in
        // ascending polyline order, so the lowest-numbered match wins.
        if (lado || (fim && comeco))
            return k;
        inicio = i;
    }
    return -1;
}

int ProcuraDivisa(const tDivisas& divisas, PontoPlano p1, PontoPlano p2)
{
    return ProcuraDivisa(IndicePolilinhas(PolilinhasDivisas(divisas)), p1, p2);
}

void AtribuiDivisas(tArea& area, const tDivisas& divisas, const IndicePolilinhas& indice)
{
    const PontosPlanos pontos = PontosDasLinhas(area.Linhas);
    const int n = int(pontos.size());
    for (int i = 0; i < n; ++i) {
        tLinhaPlanilha& l = area.Linhas[i];
        // Cleared before the search so that a side no longer on a boundary loses an earlier
        // match's texts. TipoDivisa, Margem and MontanteJusante are not cleared, so such a side
        // keeps them.
        l.NomeDivisa.clear();
        l.TrechoDivisa.clear();
        l.PavimentoDivisa.clear();
        l.LadoDivisa.clear();
        l.SentidoDivisa.clear();
        l.HandleDivisa.clear();
        l.DominioDivisa.clear();
        // Side i runs to point i + 1, and the modulo wraps the last side to point 0. k indexes
        // divisas only when the index was built from PolilinhasDivisas(divisas).
        const int k = ProcuraDivisa(indice, pontos[std::size_t(i)], pontos[std::size_t((i + 1) % n)]);
        if (k < 0)
            continue;
        const tDivisa& d = divisas[k];
        l.TipoDivisa = d.Tipo;
        // Side "0" gives "direita", "1" gives "esquerda", and any other text gives an empty bank.
        // The direction maps "0" to "jusante" and "1" to "montante" the same way.
        l.Margem = d.Lado == u"0" ? QStringLiteral("direita") : d.Lado == u"1" ? QStringLiteral("esquerda") : QString();
        l.MontanteJusante = d.Sentido == u"0" ? QStringLiteral("jusante")
            : d.Sentido == u"1"               ? QStringLiteral("montante")
                                              : QString();
        l.HandleDivisa = d.Handle;
        l.LadoDivisa = d.Lado;
        l.NomeDivisa = d.Nome;
        l.PavimentoDivisa = d.Pavimento;
        l.SentidoDivisa = d.Sentido;
        l.TrechoDivisa = d.Trecho;
        l.DominioDivisa = d.Dominio;
    }
}
