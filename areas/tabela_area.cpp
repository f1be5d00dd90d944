/*
 * Builds an area's vertex table from a picked polyline. MontaPlanilha turns vertices into input
 * rows, and FiltraLinhasPlanilha drops degenerate sides. IniciaNoVertice can rotate the ring to
 * the northernmost vertex, and OrientaLinhas reverses it when the orientation rule demands.
 * CalculaPlanilha then fills the shown coordinates, side azimuths and lengths, geographic texts,
 * scale factors and vertex-point attributes, then area and perimeter. Every geometric step reads
 * points from EsteCalculo and NorteCalculo, and the ring closes implicitly: the last row's side
 * runs to the first.
 */
#include "areas/tabela_area.h"

#include "areas/campos_area.h"
#include "areas/geometria_area.h"
#include "common/formatacao.h"
#include "geodesy/angulos.h"
#include "geodesy/texto_angulo.h"
#include "geodesy/utm.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{

// Positions of the fields that describe the side starting at a row rather than its vertex.
constexpr std::array<int, 15> CamposDoLado = {6, 7, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32};

// Called after every step that drops, rotates or reverses rows, so that Sequencia matches the
// row's new position.
void renumera(tLinhasPlanilha& linhas)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        linhas[i].Sequencia = QString::number(i + 1);
}

PontoPlano pontoDaLinha(const tLinhaPlanilha& l)
{
    return {LeCoordenada(l.EsteCalculo), LeCoordenada(l.NorteCalculo)};
}

std::vector<PontoPlano> pontosDasLinhas(const tLinhasPlanilha& linhas)
{
    std::vector<PontoPlano> p;
    p.reserve(static_cast<std::size_t>(linhas.size()));
    for (const tLinhaPlanilha& l : linhas)
        p.push_back(pontoDaLinha(l));
    return p;
}

// Shoelace on coordinates centred on the first point: on raw UTM values the products lose the
// area's last digits.
long double areaDe(const std::vector<PontoPlano>& p)
{
    const std::size_t n = p.size();
    // Fewer than three points enclose nothing, so the result is 0 and no sum is taken.
    if (n < 3)
        return 0;
    const PontoPlano o = p[0];
    long double soma = 0;
    // The sum is Σ xᵢ(yᵢ₋₁ − yᵢ₊₁) with wrapping indices. Shifting only x is enough, because the
    // shift multiplies Σ(yᵢ₋₁ − yᵢ₊₁), which is zero. Example: the unit square
    // (0,0),(1,0),(1,1),(0,1) gives terms 0, −1, −1, 0, so the sum is −2 and the area is 1.
    for (std::size_t i = 0; i < n; ++i) {
        const PontoPlano& a = p[i == 0 ? n - 1 : i - 1];
        const PontoPlano& b = p[i + 1 == n ? 0 : i + 1];
        soma += static_cast<long double>(p[i].este - o.este) * (static_cast<long double>(a.norte) - b.norte);
    }
    // fabs drops the sign that the ring's direction gives, so both orientations return the same
    // area.
    return std::fabs(soma) / 2;
}

double perimetroDe(const std::vector<PontoPlano>& p)
{
    const std::size_t n = p.size();
    double soma = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Wrapping i + 1 to 0 adds the closing side from the last point to the first. An empty
        // vector gives 0.
        const PontoPlano& b = p[i + 1 == n ? 0 : i + 1];
        soma += Distancia(p[i].este, p[i].norte, b.este, b.norte);
    }
    return soma;
}

// The value goes to general-format text, then is fitted to width 15 with `casas` decimals. This
// form is used for Distancia, Altitude, Area and Perimetro.
QString campo(double valor, int casas)
{
    return FormataCampo(TextoGeral(valor), 15, 0, casas);
}

} // namespace

// Vertices without a point add nothing, so lookups succeed only where a vertex point stands.
IndicePontos PontosDosVertices(const tVerticesPolilinha& vertices)
{
    IndicePontos indice;
    for (const VerticePolilinha& v : vertices)
        if (v.Ponto)
            indice.insere({v.Este, v.Norte}, *v.Ponto);
    return indice;
}

// Only Sequencia and the two calculation coordinates are set here. The other fields stay empty
// until CalculaPlanilha and later steps fill them.
tLinhasPlanilha LinhasDosVertices(const tVerticesPolilinha& vertices)
{
    tLinhasPlanilha linhas(vertices.size());
    for (qsizetype i = 0; i < vertices.size(); ++i) {
        linhas[i].Sequencia = QString::number(i + 1);
        linhas[i].EsteCalculo = TextoGeral(vertices[i].Este);
        linhas[i].NorteCalculo = TextoGeral(vertices[i].Norte);
    }
    return linhas;
}

// Only the first and last vertices are compared. A closed polyline repeats its first vertex at the
// end, so a gap under LadoNulo counts as closed.
double AberturaPolilinha(const tVerticesPolilinha& vertices)
{
    if (vertices.isEmpty())
        return 0;
    const double abertura
        = std::hypot(vertices.last().Este - vertices.first().Este, vertices.last().Norte - vertices.first().Norte);
    return abertura < LadoNulo ? 0 : abertura;
}

QString MensagemPolilinhaAberta(const QString& handle, double abertura)
{
    // The gap is shown with 3 decimals, trimmed of the padding that FormataCampo adds.
    return QStringLiteral("A polilinha %1 não é fechada: suas extremidades estão a %2 m uma da outra. Feche a "
                          "polilinha no AutoCAD e selecione-a de novo")
        .arg(handle, FormataCampo(TextoGeral(abertura), 15, 0, 3).trimmed());
}

tLinhasPlanilha FiltraLinhasPlanilha(tLinhasPlanilha linhas, const IndicePontos& pontos)
{
    const qsizetype n = linhas.size();
    std::vector<PontoPlano> p;
    p.reserve(static_cast<std::size_t>(n));
    for (tLinhaPlanilha& l : linhas) {
        // Filtrada marks a row whose vertex is dropped because the previous row's short side was
        // kept in its place.
        l.Filtrada = 0;
        p.push_back(pontoDaLinha(l));
    }
    std::vector<bool> mantida(static_cast<std::size_t>(n), false);
    for (qsizetype j = 0; j < n; ++j) {
        const qsizetype k = j + 1 == n ? 0 : j + 1;
        const auto uj = static_cast<std::size_t>(j), uk = static_cast<std::size_t>(k);
        const double d = Distancia(p[uj].este, p[uj].norte, p[uk].este, p[uk].norte);
        // A flagged row is not kept and cannot flag its successor. The next row is still examined,
        // with its own side.
        if (linhas[j].Filtrada != 0)
            continue;
        // A side longer than LadoCurto (1 cm) always keeps its start vertex.
        if (d > LadoCurto) {
            mantida[uj] = true;
        } else if (d >= LadoNulo && !pontos.nomeEm(p[uj].este, p[uj].norte).isEmpty()) {
            mantida[uj] = true;
            linhas[k].Filtrada = 1;
        }
    }
    // The last row may flag the first, already kept: the pair keeps only the last.
    if (n > 1 && linhas[0].Filtrada != 0)
        mantida[0] = false;
    tLinhasPlanilha r;
    r.reserve(n);
    for (qsizetype j = 0; j < n; ++j)
        if (mantida[static_cast<std::size_t>(j)]) {
            r.append(linhas[j]);
            r.last().Filtrada = 0;
        }
    renumera(r);
    return r;
}

int VerticeMaisAoNorte(const tLinhasPlanilha& linhas)
{
    // A strict > keeps the first of equal northings, and with no rows the result stays −1.
    int melhor = -1;
    double norte = -1e9;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const double n = LeCoordenada(linhas[i].NorteCalculo);
        if (n > norte) {
            norte = n;
            melhor = static_cast<int>(i);
        }
    }
    return melhor;
}

tLinhasPlanilha IniciaNoVertice(const tLinhasPlanilha& linhas, int k)
{
    const qsizetype n = linhas.size();
    tLinhasPlanilha r(n);
    for (qsizetype i = 0; i < n; ++i)
        r[((i - k) % n + n) % n] = linhas[i];
    renumera(r);
    return r;
}

tLinhasPlanilha InverteSentido(const tLinhasPlanilha& linhas)
{
    const qsizetype n = linhas.size();
    tLinhasPlanilha r(n);
    for (qsizetype k = 0; k < n; ++k) {
        // The vertices are reversed with row 0 fixed: new k takes old (n − k) mod n. With n = 4,
        // the vertices run 0, 3, 2, 1.
        r[k] = linhas[(n - k) % n];
        // The side from new k to new k + 1 is the old side from row n − k − 1 to row n − k,
        // traversed backwards. With n = 4, new row 1 (old vertex 3) takes the side fields of old
        // row 2.
        const tLinhaPlanilha& lado = linhas[n - k - 1];
        for (const int pos : CamposDoLado)
            CampoLinha(r[k], pos) = CampoLinha(lado, pos);
    }
    renumera(r);
    return r;
}

bool SentidoHorario(const tLinhasPlanilha& linhas)
{
    const qsizetype n = linhas.size();
    if (n < 3)
        return false;
    const int v = VerticeMaisAoNorte(linhas);
    const PontoPlano pv = pontoDaLinha(linhas[v]);
    const PontoPlano anterior = pontoDaLinha(linhas[v == 0 ? n - 1 : v - 1]);
    // Example, with azimuths clockwise from north: the previous vertex lies south-west at 225° and
    // the next lies south-east at 135°. Since 225 > 135, the ring is clockwise.
    const PontoPlano proximo = pontoDaLinha(linhas[v + 1 == n ? 0 : v + 1]);
    // At the northernmost vertex a clockwise ring arrives from the west and leaves to the east.
    return Azimute(pv.este, pv.norte, anterior.este, anterior.norte)
        > Azimute(pv.este, pv.norte, proximo.este, proximo.norte);
}

long double AreaPoligono(const tLinhasPlanilha& linhas)
{
    return areaDe(pontosDasLinhas(linhas));
}

double PerimetroPoligono(const tLinhasPlanilha& linhas)
{
    return perimetroDe(pontosDasLinhas(linhas));
}

QString TextoAzimute(double graus)
{
    const QString t = GrausParaGms(graus, 4);
    // A value just under 360° can round to a packed text starting "360.", and such a text is
    // written as zero.
    return t.startsWith(QStringLiteral("360.")) ? GrausParaGms(0, 4) : t;
}

QString OrientaLinhas(
    tLinhasPlanilha& linhas, bool perimetroGeral, bool perimetroSempreHorario, const QString& sentidoPerimetroGeral)
{
    bool horario = SentidoHorario(linhas);
    // The general perimeter is only ever turned clockwise, and only when the setting asks. Any
    // other area is reversed when it disagrees with the general perimeter's Sentido text. It is
    // left unchanged when that text is neither value, for example when it is empty.
    const bool inverte = perimetroGeral ? perimetroSempreHorario && !horario
                                        : (sentidoPerimetroGeral == SentidoHorarioTexto && !horario)
            || (sentidoPerimetroGeral == SentidoAntiHorarioTexto && horario);
    if (inverte) {
        linhas = InverteSentido(linhas);
        // Reversing always flips the direction, so the flag is toggled rather than computed again.
        horario = !horario;
    }
    return horario ? SentidoHorarioTexto : SentidoAntiHorarioTexto;
}

void CalculaPlanilha(tArea& area, const ProjetoGeodesico& projeto, int casas, const IndicePontos& pontos)
{
    const Elipsoide el = ElipsoideDoDatum(projeto.itemDatum);
    const double lambda0 = ValorMeridianoCentral(projeto.meridiano);
    const ProjecaoUtm projecao(el, FatorEscalaUtm, lambda0);
    tLinhasPlanilha& linhas = area.Linhas;
    const qsizetype n = linhas.size();
    // The points are read once and reused for the sides, the geographic texts, the point lookup,
    // the area and the perimeter.
    const std::vector<PontoPlano> p = pontosDasLinhas(linhas);
    const QString rmsPadrao = QStringLiteral("0.000");
    for (qsizetype i = 0; i < n; ++i) {
        tLinhaPlanilha& l = linhas[i];
        const PontoPlano a = p[static_cast<std::size_t>(i)];
        const PontoPlano b = p[static_cast<std::size_t>(i + 1 == n ? 0 : i + 1)];
        // The shown E and N are the calculation texts fitted to width 15 with `casas` decimals.
        // EsteCalculo and NorteCalculo themselves stay unchanged.
        l.Este = FormataCampo(l.EsteCalculo, 15, 0, casas);
        l.Norte = FormataCampo(l.NorteCalculo, 15, 0, casas);
        l.Azimute = TextoAzimute(Azimute(a.este, a.norte, b.este, b.norte));
        l.Distancia = campo(Distancia(a.este, a.norte, b.este, b.norte), casas);
        // The geographic texts, as UtmParaGeografica writes them, with the projection built once.
        const PontoGeografico g = projecao.Inversa(a.este, a.norte);
        // One 31-character text holds the latitude in columns 1–15, a blank, and the longitude in
        // columns 17–31. GmsParaTexto is called with starts 1 and 17, and mid below uses 0 and 16,
        // for the same slices.
        const QString t = GrausParaGms(g.latitude, 9).rightJustified(15, u' ') + u' '
            + GrausParaGms(g.longitude, 9).rightJustified(15, u' ');
        l.Latitude = GmsParaTexto(t, 1, 15, GmsLatitude).trimmed();
        l.Longitude = GmsParaTexto(t, 17, 15, GmsLongitude).trimmed();
        // The scale factor uses the angles parsed back from that 9-decimal text, not g itself.
        const double k = FatorEscalaPonto(GmsParaGraus(t.mid(0, 15)), GmsParaGraus(t.mid(16, 15)), lambda0);
        l.FatorEscala = FormataCampo(TextoGeral(k), 10, 0, 8);
        const tPto* ponto = pontos.pontoEm(a.este, a.norte);
        const tPto vazio;
        // With no vertex point at this position, an empty tPto is used. Vertice, Metodo and
        // NomeOriginal then come out empty, and each RMS field becomes "0.000" where its sigma
        // text is empty.
        const tPto& v = ponto ? *ponto : vazio;
        l.Vertice = v.Nome;
        l.Altitude = campo(static_cast<double>(v.Cota), casas);
        // The latitude RMS comes from SigmaNorte and the longitude RMS from SigmaEste.
        l.RmsLatitude = v.SigmaNorte.isEmpty() ? rmsPadrao : v.SigmaNorte;
        l.RmsLongitude = v.SigmaEste.isEmpty() ? rmsPadrao : v.SigmaEste;
        l.RmsAltitude = v.SigmaCota.isEmpty() ? rmsPadrao : v.SigmaCota;
        l.Metodo = v.Metodo;
        l.NomeOriginal = v.NomeOriginal;
    }
    // Area and perimeter use the same points, so they follow the filtered, oriented rows and
    // include the closing side.
    area.Area = campo(static_cast<double>(areaDe(p)), casas);
    area.Perimetro = campo(perimetroDe(p), casas);
}

QList<double> ConvergenciasPlanilha(const tLinhasPlanilha& linhas, const ProjetoGeodesico& projeto)
{
    const ProjecaoUtm projecao(
        ElipsoideDoDatum(projeto.itemDatum), FatorEscalaUtm, ValorMeridianoCentral(projeto.meridiano));
    QList<double> r;
    r.reserve(linhas.size());
    // Each vertex is first inverted to latitude and longitude, which Convergencia takes. The
    // result has one value per row, in row order.
    for (const PontoPlano& p : pontosDasLinhas(linhas)) {
        const PontoGeografico g = projecao.Inversa(p.este, p.norte);
        r.append(projecao.Convergencia(g.latitude, g.longitude));
    }
    return r;
}

void MontaPlanilha(tArea& area, const tVerticesPolilinha& vertices, bool perimetroGeral, const OpcoesPlanilha& opcoes,
    const QString& sentidoPerimetroGeral, const ProjetoGeodesico& projeto, int casas)
{
    const IndicePontos pontos = PontosDosVertices(vertices);
    // The point index is built from the unfiltered vertices' own positions. Both the filter and
    // CalculaPlanilha look points up in it.
    tLinhasPlanilha linhas = FiltraLinhasPlanilha(LinhasDosVertices(vertices), pontos);
    // Rotation comes before orientation, and InverteSentido keeps row 0 first. So the northernmost
    // vertex stays first even after a reversal.
    if (opcoes.iniciarMaisAoNorte && !linhas.isEmpty())
        linhas = IniciaNoVertice(linhas, VerticeMaisAoNorte(linhas));
    area.Sentido = OrientaLinhas(linhas, perimetroGeral, opcoes.perimetroSempreHorario, sentidoPerimetroGeral);
    // The rows must be in area.Linhas before CalculaPlanilha runs, because it fills them in place.
    area.Linhas = linhas;
    CalculaPlanilha(area, projeto, casas, pontos);
}

RotulosPlanilha TextosRotulosPlanilha(const tArea& area, bool perimetroGeral, int casas)
{
    // The general perimeter's label is its type alone, as in ChaveArea. The Area and Perimetro
    // texts are fitted again with `casas` decimals.
    return {perimetroGeral ? area.Tipo : area.Tipo + u' ' + area.Nome,
        QStringLiteral("Área= ") + FormataCampo(area.Area, 15, 0, casas) + QStringLiteral("m2"),
        QStringLiteral("Perímetro= ") + FormataCampo(area.Perimetro, 15, 0, casas) + QStringLiteral("m"),
        QStringLiteral("Sentido=") + area.Sentido};
}

bool ConfrontanteAusente(const tLinhaPlanilha& linha)
{
    return linha.IdConfrontante.isEmpty() || linha.IdConfrontante == QStringLiteral("-1");
}
