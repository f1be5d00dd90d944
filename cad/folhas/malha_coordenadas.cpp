/*
 * Lays out a sheet's coordinate grid in ground metres, with the sheet area centred on the
 * perimeter's bounding-box centre. East and north lines sit on multiples of the PassoMalha step.
 * Each line is cut back a gap short of its nearest perimeter crossings and gets a label at each
 * end. MalhaCoordenadas records every line and label through acrescenta, so its ordem keeps the
 * order they were produced in.
 */
#include "cad/folhas/malha_coordenadas.h"

#include "areas/geometria_area.h"
#include "common/erros.h"
#include "common/formatacao.h"

#include <cmath>

double ArredondaDezena(double x)
{
    return std::trunc(x / 10) * 10;
}

double PrimeiroMultiplo(double passo, double x)
{
    return passo + passo * std::trunc(x / passo);
}

double ArredondaPasso(double x)
{
    if (!std::isfinite(x) || x < 0)
        throw Erro(QStringLiteral("O intervalo da malha de coordenadas deve ser maior que zero."));
    // the digits of the nearest whole number: 9.7 rounds to 10, two digits, and gives 0
    const double inteiro = std::round(x);
    double p = 1;
    while (p * 10 <= inteiro)
        p *= 10;
    // For 437.2, p rises 1, 10, 100 and stops because 1000 > 437, giving 100 × 4 = 400.
    return p * std::trunc(x / p);
}

double PassoMalha(int escala)
{
    // A tenth of the scale, cut to tens: 1/2500 gives 250 m and 1/1234 gives 120 m. Scales under
    // 100 go straight to the error.
    const double passo = escala >= 100 ? ArredondaDezena(escala * 0.1) : 0;
    if (passo <= 0)
        throw Erro(QStringLiteral("A escala do desenho 1/%1 é menor que 1/100: a malha de coordenadas não pode ser "
                                  "desenhada. Defina uma escala de 1/100 ou maior.")
                       .arg(escala));
    return passo;
}

std::optional<PontoPlano> IntersecaoMaisProxima(
    PontoPlano a, PontoPlano b, PontoPlano ref, const PontosPlanos& perimetro)
{
    std::optional<PontoPlano> achado;
    double menor = 9e99;
    const std::size_t n = perimetro.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<PontoPlano> p = IntersecaoSegmentos(a, b, perimetro[i], perimetro[(i + 1) % n]);
        if (!p)
            continue;
        const double d = std::hypot(p->este - ref.este, p->norte - ref.norte);
        if (d < menor) {
            menor = d;
            achado = p;
        }
    }
    return achado;
}

void MalhaCoordenadas::acrescenta(const PontosPlanos& linha)
{
    // The step records the index the line is about to take, so it points at this element.
    ordem.append({PassoDesenho::Linha, int(linhas.size())});
    linhas.append(linha);
}

void MalhaCoordenadas::acrescenta(const TextoMalha& texto)
{
    ordem.append({PassoDesenho::Texto, int(textos.size())});
    textos.append(texto);
}

QString NumeroMalha(double valor)
{
    return FormataInteiro(TextoGeral(valor));
}

namespace
{

// Both build a point from (fixed-axis value, running coordinate). LinhaCortada can then call
// ponto(valor, t) the same way for east lines, which run north, and north lines, which run east.
PontoPlano PontoEste(double e, double n)
{
    return {e, n};
}
PontoPlano PontoNorte(double n, double e)
{
    return {e, n};
}

// The segment from one edge to the other, or the two pieces from each edge to g before the
// nearest crossing; a piece that would be empty is left out.
void LinhaCortada(MalhaCoordenadas& m, const PontosPlanos& perimetro, PontoPlano (*ponto)(double, double), double valor,
    double inicio, double fim, double g)
{
    const PontoPlano a = ponto(valor, inicio), b = ponto(valor, fim);
    const auto aoLongo = [&](PontoPlano p) { return ponto == PontoEste ? p.norte : p.este; };
    const std::optional<PontoPlano> perto = IntersecaoMaisProxima(a, b, a, perimetro);
    if (!perto) {
        m.acrescenta(PontosPlanos {a, b});
        return;
    }
    // Example: an east line from north 1000 to 2000 crosses the perimeter at 1300 and 1700, with g
    // = 50. It gives 1000–1250 and, drawn from its far end, 2000–1750.
    if (const double corte = aoLongo(*perto) - g; corte > inicio)
        m.acrescenta(PontosPlanos {a, ponto(valor, corte)});
    if (const std::optional<PontoPlano> longe = IntersecaoMaisProxima(a, b, b, perimetro)) {
        if (const double corte = aoLongo(*longe) + g; corte < fim)
            m.acrescenta(PontosPlanos {b, ponto(valor, corte)});
    }
}

} // namespace

MalhaCoordenadas CalculaMalha(const PontosPlanos& perimetro, double largura, double altura, int escala,
    const std::function<double(const QString&, double)>& larguraTexto)
{
    if (perimetro.empty())
        throw Erro(
            QStringLiteral("O Perímetro Geral não tem vértices: a malha de coordenadas não pode ser desenhada."));
    MalhaCoordenadas m;
    const double s = escala;
    const double d = PassoMalha(escala);
    // Paper millimetres to ground metres: 400 mm at 1/2500 spans 1000 m.
    const double w = largura / 1000 * s, h = altura / 1000 * s;
    const PontoPlano c = CentroRetangulo(perimetro);
    const double eMin = c.este - w / 2, eMax = c.este + w / 2;
    const double nMin = c.norte - h / 2, nMax = c.norte + h / 2;
    const double e1 = PrimeiroMultiplo(d, eMin), n1 = PrimeiroMultiplo(d, nMin);
    // Text height is 2.5 mm and the cut-back gap 20 mm on paper. b shifts a label half a text
    // height off its line, and e keeps it one text height from the edge.
    const double t = s * 0.0025, g = s * 0.02, b = t / 2, e = t;
    m.passo = d;
    m.alturaTexto = t;

    const auto medida = [&](double valor) {
        return larguraTexto(QStringLiteral(" E=") + NumeroMalha(valor) + QStringLiteral("m "), t);
    };
    // The far-edge offset is measured once per axis, on the first line's number, and used for
    // every label on that axis.
    double l = medida(e1);
    // w / (s × 0.1) equals largura / 100, so a 400 mm area allows at most 16 lines. x is
    // recomputed from e1 and k on each pass, so no rounding error builds up.
    const long maxEste = 4 * std::lround(w / (s * 0.1));
    long k = 0;
    for (double x = e1; x <= eMax && k < maxEste; x = e1 + d * double(++k)) {
        LinhaCortada(m, perimetro, PontoEste, x, nMin, nMax, g);
        const QString rotulo = QStringLiteral("E=") + NumeroMalha(x) + QStringLiteral("m");
        m.acrescenta(TextoMalha {rotulo, {x - b, nMin + e}, 0});
        // East labels read upward, so the top one is moved down by its own measured length.
        m.acrescenta(TextoMalha {u' ' + rotulo, {x - b, nMax - l - e}, 0});
    }
    l = medida(n1);
    const long maxNorte = 4 * std::lround(h / (s * 0.1));
    k = 0;
    for (double y = n1; y <= nMax && k < maxNorte; y = n1 + d * double(++k)) {
        LinhaCortada(m, perimetro, PontoNorte, y, eMin, eMax, g);
        const QString rotulo = QStringLiteral("N=") + NumeroMalha(y) + QStringLiteral("m");
        m.acrescenta(TextoMalha {rotulo, {eMin + b + e, y + b}, 90});
        m.acrescenta(TextoMalha {u' ' + rotulo, {eMax - l - e, y + b}, 90});
    }
    return m;
}
