/*
 * Reads a World Magnetic Model coefficient text and evaluates its field. LeModeloWmm takes the
 * epoch and name from the first line and stores each coefficient pair and its annual change in
 * packed square arrays. It then scales them by the Schmidt factors into c and cd, which
 * SinteseGeomagnetica reads along with the epoch. The synthesis advances the coefficients linearly
 * to the date, converts the geodetic position to spherical and sums the series through recursive
 * Legendre functions. It then rotates the sum into north, east and down.
 */
#include "geodesy/modelo_wmm.h"

#include "common/erros.h"
#include "common/formatacao.h"

#include <cmath>
#include <optional>

namespace
{

// WGS-84 semi-axes and the model's reference radius, km.
constexpr double SemiEixoMaior = 6378.137;
constexpr double SemiEixoMenor = 6356.7523142;
constexpr double RaioReferencia = 6371.2;
// Arrays are indexed 0 to GrauMaximoWmm, so N is one more than the top degree.
constexpr int N = GrauMaximoWmm + 1;

std::optional<int> inteiro(const QString& t)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The Schmidt factors, and the recursion constants of the Legendre functions.
struct Constantes {
    double k[N][N] = {};
    double fn[N] = {};
    double fm[N] = {};
    double snorm[N][N] = {}; // [m][n]
    Constantes()
    {
        snorm[0][0] = 1.0;
        for (int n = 1; n < N; ++n) {
            // Zonal factor by the ratio (2n−1)/n; each step in m multiplies by
            // sqrt((n−m+1)·j/(n+m)), with j 2 only at m=1. For n=2 this gives 1.5, then
            // 1.5·sqrt(4/3) ≈ 1.732, then 1.732·sqrt(1/4) ≈ 0.866.
            snorm[0][n] = snorm[0][n - 1] * (2.0 * n - 1) / n;
            int j = 2;
            for (int m = 0; m <= n; ++m) {
                k[m][n]
                    = static_cast<double>((n - 1) * (n - 1) - m * m) / static_cast<double>((2 * n - 1) * (2 * n - 3));
                if (m > 0) {
                    const double flnmj = static_cast<double>((n - m + 1) * j) / (n + m);
                    snorm[m][n] = snorm[m - 1][n] * std::sqrt(flnmj);
                    j = 1;
                }
            }
            // fm[0] stays 0, so order-0 terms add nothing to the east sum.
            fn[n] = n + 1.0;
            fm[n] = n;
        }
        k[1][1] = 0.0;
    }
};

const Constantes& constantes()
{
    // Built on first call; the static's initialisation runs once, even with concurrent callers.
    static const Constantes c;
    return c;
}

} // namespace

QString CampoLinhaWmm(int k, const QString& linha)
{
    // Only the fields up to the k-th are walked: a line may carry any tail after its six numbers.
    const qsizetype fim = linha.size();
    qsizetype i = 0;
    // Fields are runs of non-space characters, counted from 1: in "1 0 12.5 0.0 3.2 0.0" field 3
    // is "12.5". A k below 1 or past the last field gives an empty string.
    for (int campo = 1; k >= 1; ++campo) {
        while (i < fim && linha[i].isSpace())
            ++i;
        if (i == fim)
            break;
        const qsizetype inicio = i;
        while (i < fim && !linha[i].isSpace())
            ++i;
        if (campo == k)
            return linha.mid(inicio, i - inicio);
    }
    return {};
}

ModeloWmm LeModeloWmm(const QStringList& linhas, const QString& arquivo)
{
    ModeloWmm modelo;
    const auto epoca = linhas.isEmpty() ? std::nullopt : LeReal(CampoLinhaWmm(1, linhas[0]));
    if (!epoca)
        throw ErroArquivo(arquivo, 1, QStringLiteral("a primeira linha não traz a época do modelo magnético."));
    modelo.epoca = *epoca;
    modelo.nome = CampoLinhaWmm(2, linhas[0]);
    modelo.arquivo = arquivo;

    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        // A line beginning with "99" ends the coefficients; nothing after it is read.
        if (linha.startsWith(QStringLiteral("99")))
            break;
        if (linha.trimmed().isEmpty())
            continue;
        const auto n = inteiro(CampoLinhaWmm(1, linha));
        const auto m = inteiro(CampoLinhaWmm(2, linha));
        std::optional<double> v[4];
        // Degree 0 or a negative order counts as malformed, like a non-numeric field; the reads
        // stop at the first failing field.
        bool numeros = n && m && *n >= 1 && *m >= 0;
        for (int c = 0; c < 4 && numeros; ++c) {
            v[c] = LeReal(CampoLinhaWmm(3 + c, linha));
            numeros = v[c].has_value();
        }
        if (!numeros)
            throw ErroArquivo(arquivo, static_cast<int>(i + 1),
                QStringLiteral("linha de coeficientes inválida (esperados n, m, g, h, ġ, ḣ)."));
        if (std::fabs(*v[0]) > LimiteCoeficienteWmm || std::fabs(*v[1]) > LimiteCoeficienteWmm
            || std::fabs(*v[2]) > LimiteVariacaoWmm || std::fabs(*v[3]) > LimiteVariacaoWmm)
            throw ErroArquivo(arquivo, static_cast<int>(i + 1),
                QStringLiteral("coeficiente fora do intervalo aceito (g e h até %1 nT, ġ e ḣ até %2 nT/ano).")
                    .arg(LimiteCoeficienteWmm, 0, 'f', 0)
                    .arg(LimiteVariacaoWmm, 0, 'f', 0));
        // Terms above the top degree, or with m > n, are checked for range and then dropped.
        if (*n > GrauMaximoWmm || *m > *n)
            continue;
        // Packing: g goes to [m][n], on or above the diagonal since m ≤ n, and h to [n][m−1],
        // strictly below it, so they never collide. Order 0 has no h, and a repeated (n, m) line
        // overwrites the earlier one.
        modelo.coeficientes[*m][*n] = *v[0];
        modelo.variacoes[*m][*n] = *v[2];
        if (*m > 0) {
            modelo.coeficientes[*n][*m - 1] = *v[1];
            modelo.variacoes[*n][*m - 1] = *v[3];
        }
    }

    const Constantes& k = constantes();
    for (int n = 1; n < N; ++n) {
        for (int m = 0; m <= n; ++m) {
            modelo.c[m][n] = k.snorm[m][n] * modelo.coeficientes[m][n];
            modelo.cd[m][n] = k.snorm[m][n] * modelo.variacoes[m][n];
            if (m > 0) {
                modelo.c[n][m - 1] = k.snorm[m][n] * modelo.coeficientes[n][m - 1];
                modelo.cd[n][m - 1] = k.snorm[m][n] * modelo.variacoes[n][m - 1];
            }
        }
    }
    return modelo;
}

CampoGeomagnetico SinteseGeomagnetica(
    const ModeloWmm& modelo, double ano, double longitude, double latitude, double altitudeKm)
{
    const Constantes& k = constantes();
    // Years from the epoch; dates before it give a negative dt, extrapolating backwards along the
    // same line.
    const double dt = ano - modelo.epoca;
    const double dtr = M_PI / 180.0;
    const double a2 = SemiEixoMaior * SemiEixoMaior;
    const double b2 = SemiEixoMenor * SemiEixoMenor;
    const double c2 = a2 - b2;
    const double a4 = a2 * a2;
    const double c4 = a4 - b2 * b2;

    const double rlon = longitude * dtr;
    const double rlat = latitude * dtr;
    const double srlat = std::sin(rlat);
    const double crlat = std::cos(rlat);
    const double srlat2 = srlat * srlat;
    const double crlat2 = crlat * crlat;

    // Geodetic to spherical coordinates.
    const double alt = altitudeKm;
    const double q = std::sqrt(a2 - c2 * srlat2);
    const double q1 = alt * q;
    const double q2 = ((q1 + a2) / (q1 + b2)) * ((q1 + a2) / (q1 + b2));
    // ct and st are the cosine and sine of the geocentric colatitude and r the geocentric radius
    // in km. ca and sa rotate spherical components back to the geodetic frame.
    const double ct = srlat / std::sqrt(q2 * crlat2 + srlat2);
    const double st = std::sqrt(1.0 - ct * ct);
    const double r = std::sqrt(alt * alt + 2.0 * q1 + (a4 - c4 * srlat2) / (q * q));
    const double d = std::sqrt(a2 * crlat2 + b2 * srlat2);
    const double ca = (alt + d) / r;
    const double sa = c2 * crlat * srlat / (r * d);

    double sp[N] = {0.0, std::sin(rlon)};
    double cp[N] = {1.0, std::cos(rlon)};
    for (int m = 2; m < N; ++m) {
        sp[m] = sp[1] * cp[m - 1] + cp[1] * sp[m - 1];
        cp[m] = cp[1] * cp[m - 1] - sp[1] * sp[m - 1];
    }

    double p[N][N] = {}; // [m][n]
    double dp[N][N] = {}; // [m][n]
    double pp[N] = {1.0};
    p[0][0] = 1.0;
    const double aor = RaioReferencia / r;
    double ar = aor * aor;
    double br = 0, bt = 0, bp = 0, bpp = 0;
    for (int n = 1; n < N; ++n) {
        // ar is (a/r)^(n+2): it starts at (a/r)² and is multiplied before each degree, so degree 1
        // uses (a/r)³.
        ar *= aor;
        for (int m = 0; m <= n; ++m) {
            // Schmidt semi-normalised associated Legendre functions and their derivatives.
            if (n == m) {
                p[m][n] = st * p[m - 1][n - 1];
                dp[m][n] = st * dp[m - 1][n - 1] + ct * p[m - 1][n - 1];
            } else if (n == 1 && m == 0) {
                p[m][n] = ct * p[m][n - 1];
                dp[m][n] = ct * dp[m][n - 1] - st * p[m][n - 1];
            } else {
                // The three-term recursion has no n−2 term when m > n−2; these zeros stand in for
                // it.
                const double p2 = m > n - 2 ? 0.0 : p[m][n - 2];
                const double dp2 = m > n - 2 ? 0.0 : dp[m][n - 2];
                p[m][n] = ct * p[m][n - 1] - k.k[m][n] * p2;
                dp[m][n] = ct * dp[m][n - 1] - st * p[m][n - 1] - k.k[m][n] * dp2;
            }
            // Coefficients advanced to the date.
            const double tcg = modelo.c[m][n] + dt * modelo.cd[m][n];
            const double tch = m == 0 ? 0.0 : modelo.c[n][m - 1] + dt * modelo.cd[n][m - 1];
            const double par = ar * p[m][n];
            const double temp1 = tcg * cp[m] + tch * sp[m];
            const double temp2 = tcg * sp[m] - tch * cp[m];
            bt -= ar * temp1 * dp[m][n];
            bp += k.fm[m] * temp2 * par;
            br += k.fn[n] * temp1 * par;
            // At the geographic poles the east component needs its own recursion.
            if (st == 0.0 && m == 1) {
                // Runs only when st is 0, where bp/st would divide by zero; bpp then replaces bp.
                pp[n] = n == 1 ? pp[n - 1] : ct * pp[n - 1] - k.k[m][n] * pp[n - 2];
                bpp += k.fm[m] * temp2 * ar * pp[n];
            }
        }
    }
    bp = st == 0.0 ? bpp : bp / st;

    // Spherical to geodetic components: north, east, down.
    const double bx = -bt * ca - br * sa;
    const double by = bp;
    const double bz = bt * sa - br * ca;
    CampoGeomagnetico campo;
    campo.intensidadeHorizontal = std::sqrt(bx * bx + by * by);
    campo.intensidade = std::sqrt(campo.intensidadeHorizontal * campo.intensidadeHorizontal + bz * bz);
    // Positive east: atan2 of the east component over the north one, in degrees.
    campo.declinacao = std::atan2(by, bx) / dtr;
    campo.inclinacao = std::atan2(bz, campo.intensidadeHorizontal) / dtr;
    campo.variacaoGrade = -999.0;
    // Grid variation is set only where |latitude| ≥ 55 and stays −999 elsewhere. With declination
    // 5° and longitude 10°, latitude 60° gives −5 and latitude −60° gives 15.
    if (std::fabs(latitude) >= 55.0) {
        double gv = latitude > 0 ? campo.declinacao - longitude : campo.declinacao + longitude;
        if (gv > 180.0)
            gv -= 360.0;
        if (gv < -180.0)
            gv += 360.0;
        campo.variacaoGrade = gv;
    }
    return campo;
}
