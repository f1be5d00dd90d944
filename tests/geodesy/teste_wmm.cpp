#include "common/erros.h"
#include "geodesy/declinacao_magnetica.h"
#include "tests/pasta_base_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace
{

const QString DadosWmm = QStringLiteral(KELDARA_FIXTURES "/wmm/");

// A fixture that cannot be read ends the test with its name (gtest reports the exception).
void abreFixture(QFile& f)
{
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture ilegível: " + f.fileName().toStdString());
}

// One published test point: decimal year, height (km), latitude, longitude, the field's
// declination and inclination (degrees), horizontal and total intensity (nT), grid variation
// (degrees, NaN where the table has none) and the declination's annual change in degrees per year.
struct PontoTeste {
    double ano, altitude, latitude, longitude;
    double declinacao, inclinacao, horizontal, total, grade, variacao;
};

// Where a published table keeps each value (fields from 1; 0 for none), and the unit of its rate
// of D: the 2010 table gives it in arc-minutes.
struct Colunas {
    int d, i, h, f, gv, taxa;
    double taxaPorGrau;
};
constexpr Colunas ColunasDHxyz {5, 6, 7, 11, 0, 12, 1.0}; // the 100-point files
constexpr Colunas ColunasXyzD {11, 10, 8, 9, 12, 19, 1.0}; // the report tables
constexpr Colunas Colunas2010 {5, 6, 7, 11, 12, 13, 60.0};

// Reads a NOAA test-value file.
std::vector<PontoTeste> leValores(const QString& nome, const Colunas& k)
{
    QFile f(DadosWmm + nome);
    abreFixture(f);
    std::vector<PontoTeste> pontos;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#'))
            continue;
        auto campo = [&](int c) { return c == 0 ? std::nan("") : CampoLinhaWmm(c, linha).toDouble(); };
        pontos.push_back({campo(1), campo(2), campo(3), campo(4), campo(k.d), campo(k.i), campo(k.h), campo(k.f),
            campo(k.gv), campo(k.taxa) / k.taxaPorGrau});
    }
    return pontos;
}

double variacaoAnual(const ModeloWmm& m, const PontoTeste& p)
{
    double d = SinteseGeomagnetica(m, p.ano + 1, p.longitude, p.latitude, p.altitude).declinacao
        - SinteseGeomagnetica(m, p.ano, p.longitude, p.latitude, p.altitude).declinacao;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// An angle of the tables reduced to (−180, 180]: the report tables print 309.81 for −50.19.
double reduzido(double graus)
{
    return graus > 180 ? graus - 360 : graus;
}

// The program's annual change is the difference over one year; the published rates are the
// derivative at the date. Near the poles the two part by up to 0.4°/year (87° N), so rates are
// compared below 60° of latitude, where they agree within the published rounding (the
// six-decimal rates of the 100-point WMM-2025 table within 0.0013°/year, under the 0.1'/year the
// form shows).
constexpr double LatitudePolar = 60.0;

struct Caso {
    const char* arquivo;
    Colunas colunas;
    double toleranciaTaxa; // °/year
    double toleranciaNt; // intensities: half the tables' last digit and the synthesis' own error
};

void confere(const ModeloWmm& modelo, const Caso& c)
{
    const auto pontos = leValores(QString::fromLatin1(c.arquivo), c.colunas);
    ASSERT_GE(pontos.size(), 12u);
    double maxD = 0, maxTaxa = 0, maxNt = 0;
    int grades = 0;
    for (const PontoTeste& p : pontos) {
        const CampoGeomagnetico campo = SinteseGeomagnetica(modelo, p.ano, p.longitude, p.latitude, p.altitude);
        const auto onde = [&] {
            return std::string(c.arquivo) + " " + std::to_string(p.ano) + " " + std::to_string(p.latitude) + " "
                + std::to_string(p.longitude);
        };
        // Angles are published to 0.01°, intensities to 0.1 nT or better.
        maxD = std::max(maxD, std::fabs(campo.declinacao - p.declinacao));
        EXPECT_NEAR(campo.declinacao, p.declinacao, 0.0051) << onde();
        EXPECT_NEAR(campo.inclinacao, p.inclinacao, 0.0051) << onde();
        maxNt = std::max(
            {maxNt, std::fabs(campo.intensidadeHorizontal - p.horizontal), std::fabs(campo.intensidade - p.total)});
        EXPECT_NEAR(campo.intensidadeHorizontal, p.horizontal, c.toleranciaNt) << onde();
        EXPECT_NEAR(campo.intensidade, p.total, c.toleranciaNt) << onde();
        // The grid variation where the table defines it (polar points), −999 elsewhere.
        if (std::fabs(p.latitude) >= 55.0 && !std::isnan(p.grade)) {
            EXPECT_NEAR(campo.variacaoGrade, reduzido(p.grade), 0.0051) << onde();
            ++grades;
        } else if (std::fabs(p.latitude) < 55.0) {
            EXPECT_EQ(campo.variacaoGrade, -999.0) << onde();
        }
        if (std::fabs(p.latitude) >= LatitudePolar)
            continue;
        maxTaxa = std::max(maxTaxa, std::fabs(variacaoAnual(modelo, p) - p.variacao));
        EXPECT_NEAR(variacaoAnual(modelo, p), p.variacao, c.toleranciaTaxa) << onde();
    }
    if (c.colunas.gv != 0)
        EXPECT_GE(grades, 4) << c.arquivo;
    std::printf("%s: |ΔD| ≤ %.4f°, |ΔH|, |ΔF| ≤ %.3f nT, |Δtaxa| ≤ %.5f°/ano\n", c.arquivo, maxD, maxNt, maxTaxa);
}

ModeloWmm modeloDe(void (*carrega)(QStringList&))
{
    QStringList l;
    carrega(l);
    return LeModeloWmm(l, QStringLiteral("embutido"));
}

} // namespace

TEST(GeoWmm, ModelosEmbutidosConferemComOsValoresDaNoaa)
{
    confere(modeloDe(CarregaWmm2010), {"WMM2010_TEST_VALUES.txt", Colunas2010, 0.005 / 60, 0.051});
    confere(modeloDe(CarregaWmm2015), {"WMM2015_TEST_VALUES.txt", ColunasXyzD, 0.005, 0.051});
    confere(modeloDe(CarregaWmm2020), {"WMM2020_TEST_VALUES.txt", ColunasDHxyz, 0.05, 0.051});
}

TEST(GeoWmm, ArquivoWmm2025ConfereComOsValoresDaNoaa)
{
    const auto modelo = PreparaModeloWmm(2026.0, QStringLiteral(GEODESY_WMM_COF));
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->nome, "WMM-2025");
    confere(*modelo, {"WMM2025_TEST_VALUES.txt", ColunasDHxyz, 0.0015, 0.002});
    confere(*modelo, {"WMM2025_REPORT_TEST_VALUES.txt", ColunasXyzD, 0.005, 0.051});
}

namespace
{

// A coefficient file in a temporary folder.
QString gravaCof(const QTemporaryDir& pasta, const QString& nome, const QStringList& linhas)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return caminho;
}

QStringList linhasDe(const QString& caminho)
{
    QFile f(caminho);
    abreFixture(f);
    return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void esperaTabelasIguais(const ModeloWmm& a, const ModeloWmm& b)
{
    EXPECT_EQ(a.nome, b.nome);
    EXPECT_EQ(a.epoca, b.epoca);
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j) {
            EXPECT_EQ(a.coeficientes[i][j], b.coeficientes[i][j]) << i << " " << j;
            EXPECT_EQ(a.variacoes[i][j], b.variacoes[i][j]) << i << " " << j;
        }
}

} // namespace

TEST(GeoWmm, ModelosEmbutidosIguaisAosArquivosPublicados)
{
    const struct {
        void (*carrega)(QStringList&);
        const char* arquivo;
    } edicoes[] = {{CarregaWmm2005, "WMM2005.COF"}, {CarregaWmm2010, "WMM2010.COF"}, {CarregaWmm2015, "WMM2015.COF"},
        {CarregaWmm2020, "WMM2020.COF"}};
    for (const auto& e : edicoes) {
        QStringList embutido;
        e.carrega(embutido);
        // the header, the 90 coefficient lines and the closing lines of 9s
        ASSERT_EQ(embutido.size(), 1 + 90 + 2) << e.arquivo;
        EXPECT_TRUE(embutido.last().startsWith(QStringLiteral("9999"))) << e.arquivo;
        const QString publicado = DadosWmm + QLatin1String(e.arquivo);
        esperaTabelasIguais(
            LeModeloWmm(embutido, QStringLiteral("embutido")), LeModeloWmm(linhasDe(publicado), publicado));
    }
}

TEST(GeoWmm, EscolhaDoModeloPelaData)
{
    const QString semArquivo = QStringLiteral("/nao/existe/wmm.cof");
    EXPECT_EQ(AnoDecimal(QDate(2020, 1, 1)), 2020.0);
    EXPECT_DOUBLE_EQ(AnoDecimal(QDate(2020, 7, 2)), 2020.0 + 183.0 / 366);
    const struct {
        QDate data;
        const char* modelo;
    } casos[] = {
        {QDate(2005, 1, 1), "WMM-2005"},
        {QDate(2009, 12, 31), "WMM-2005"},
        {QDate(2010, 1, 1), "WMM-2010"},
        {QDate(2019, 12, 31), "WMM-2015"},
        {QDate(2020, 1, 1), "WMM-2020"},
        {QDate(2024, 12, 31), "WMM-2020"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaDeclinacao(c.data, -47.9, -15.8, semArquivo).modelo, c.modelo)
            << c.data.toString(Qt::ISODate).toStdString();
}

TEST(GeoWmm, SemModeloParaAData)
{
    const QString semArquivo = QStringLiteral("/nao/existe/wmm.cof");
    const struct {
        QDate data;
        const char* ano;
    } casos[] = {{QDate(2026, 3, 10), "2026"}, {QDate(2026, 11, 20), "2027"}, {QDate(2002, 6, 1), "2002"}};
    for (const auto& c : casos) {
        try {
            CalculaDeclinacao(c.data, -47.9, -15.8, semArquivo);
            ADD_FAILURE() << "sem erro para " << c.ano;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(),
                QStringLiteral("Erro - O ano %1 Extrapola o período de 5 anos do "
                               "MODELO MAGNÉTICO WMM-2010.")
                    .arg(QLatin1String(c.ano)));
        }
    }
    // With the WMM-2025 file both 2026 dates use it.
    const QString wmm2025 = QStringLiteral(GEODESY_WMM_COF);
    EXPECT_EQ(CalculaDeclinacao(QDate(2026, 3, 10), -47.9, -15.8, wmm2025).modelo, "WMM-2025");
    EXPECT_EQ(CalculaDeclinacao(QDate(2026, 11, 20), -47.9, -15.8, wmm2025).modelo, "WMM-2025");
    EXPECT_THROW(CalculaDeclinacao(QDate(2031, 1, 2), -47.9, -15.8, wmm2025), Erro);
}

TEST(GeoWmm, AnosDe2000a2004UsamOArquivoQuandoCobre)
{
    QTemporaryDir pasta;
    QStringList linhas = linhasDe(DadosWmm + QStringLiteral("WMM2005.COF"));
    linhas[0] = QStringLiteral("    2000.0            WMM-2000        01/01/2000");
    const QString arquivo = gravaCof(pasta, QStringLiteral("wmm.cof"), linhas);
    EXPECT_EQ(CalculaDeclinacao(QDate(2002, 6, 1), -47.9, -15.8, arquivo).modelo, "WMM-2000");
    EXPECT_THROW(CalculaDeclinacao(QDate(1999, 6, 1), -47.9, -15.8, arquivo), Erro); // before the epoch
}

TEST(GeoWmm, ArquivoMalformadoERecusadoComArquivoELinha)
{
    QTemporaryDir pasta;
    const QStringList boas = linhasDe(DadosWmm + QStringLiteral("WMM2025.COF"));

    QStringList grauAlto = boas;
    grauAlto.insert(5, QStringLiteral(" 13  0      1.0       0.0        0.0        0.0"));
    grauAlto.insert(6, QStringLiteral("  2  3      1.0       2.0        0.0        0.0")); // m > n
    // after its six numbers a line may carry any tail: a long one costs no more than its length
    grauAlto[3] += QStringLiteral("\t") + QStringLiteral(" 0").repeated(100000);
    const QString a = gravaCof(pasta, QStringLiteral("grau.cof"), grauAlto);
    const auto lido = PreparaModeloWmm(2026.0, a);
    ASSERT_TRUE(lido);
    esperaTabelasIguais(*lido, LeModeloWmm(boas, QString()));

    const struct {
        int linha;
        const char* texto;
    } ruins[] = {
        {4, "  2  0  -2340.6"}, // short line
        {4, "  2  x  -2340.6  0.0  -15.1  0.0"}, // order not a number
        {4, "  0  0  1.0  0.0  0.0  0.0"}, // no degree 0
        {1, "época desconhecida"},
        // Numbers that overflow the synthesis (a NaN or -180° declination) or no model has.
        {4, "  2  0  -1e308  0.0  -15.1  0.0"},
        {4, "  2  0  1e308  0.0  -15.1  0.0"},
        {4, "  2  1  -2340.6  -1e308  -15.1  0.0"},
        {4, "  2  0  -2340.6  0.0  1e308  0.0"},
        {4, "  2  1  -2340.6  0.0  -15.1  -5e3"},
        {4, "  1  0  -2.1e5  0.0  0.0  0.0"},
    };
    for (const auto& r : ruins) {
        QStringList linhas = boas;
        linhas[r.linha - 1] = QString::fromUtf8(r.texto);
        const QString arquivo = gravaCof(pasta, QStringLiteral("ruim.cof"), linhas);
        try {
            PreparaModeloWmm(2026.0, arquivo);
            ADD_FAILURE() << r.texto;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), arquivo);
            EXPECT_EQ(e.linha(), r.linha) << r.texto;
        }
        // Never a declination from it either.
        EXPECT_THROW(CalculaDeclinacao(QDate(2026, 3, 10), -47.9, -15.8, arquivo), ErroArquivo) << r.texto;
    }
    const QString wmm2025 = QStringLiteral(GEODESY_WMM_COF);
    EXPECT_THROW(CalculaDeclinacao(QDate(2026, 3, 10), std::nan(""), -15.8, wmm2025), Erro);
}

TEST(GeoWmm, PolosEPassagemPor180)
{
    const QString semArquivo = QStringLiteral("/nao/existe/wmm.cof");
    const DeclinacaoMagnetica polo = CalculaDeclinacao(QDate(2022, 1, 1), 0, 90, semArquivo);
    EXPECT_EQ(polo.declinacao, 0.0);
    EXPECT_EQ(polo.variacaoAnual, 0.0);
    EXPECT_EQ(polo.modelo, "WMM-2020");

    // At 87.5° N 160° E the declination passes +180° during 2022.
    QStringList l;
    CarregaWmm2020(l);
    const ModeloWmm m = LeModeloWmm(l, QString());
    const double d1 = SinteseGeomagnetica(m, 2022.0, 160, 87.5, 0).declinacao;
    const double d2 = SinteseGeomagnetica(m, 2023.0, 160, 87.5, 0).declinacao;
    ASSERT_GT(d1, 170);
    ASSERT_LT(d2, -170);
    const DeclinacaoMagnetica r = CalculaDeclinacao(QDate(2022, 1, 1), 160, 87.5, semArquivo);
    EXPECT_DOUBLE_EQ(r.declinacao, d1);
    EXPECT_NEAR(r.variacaoAnual, (d2 - d1 + 360) * 60, 1e-9);
    EXPECT_LT(std::fabs(r.variacaoAnual), 10 * 60);
}

TEST(GeoWmm, TextosDoFormulario)
{
    const struct {
        double graus;
        const char* texto;
    } casos[] = {
        {-21.5125, " -21°30'"}, // seconds dropped, not rounded
        {-21.99999, " -22°00'"}, // whole seconds rounding to 60 carry
        {5.51, "   5°30'"},
        {-5.51, "  -5°30'"},
        {-121.0875, "-121°05'"}, // three-digit degrees keep their minutes
        {0.0, "   0°00'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoDeclinacao(c.graus), QString::fromUtf8(c.texto)) << c.graus;
    EXPECT_EQ(TextoVariacaoAnual(-5.23), "-5.2'/ano");
    EXPECT_EQ(TextoVariacaoAnual(0.05), "0.1'/ano");
    EXPECT_EQ(TextoVariacaoAnual(0), "0.0'/ano");
}

TEST(GeoWmm, ArquivoPadraoNaPastaBase)
{
    PastaBaseTemporaria base;
    EXPECT_EQ(ArquivoWmmPadrao(), base.filePath(QStringLiteral("wmm.cof")));
    EXPECT_THROW(CalculaDeclinacao(QDate(2026, 3, 10), -47.9, -15.8), Erro);
    ASSERT_TRUE(QFile::copy(QStringLiteral(GEODESY_WMM_COF), ArquivoWmmPadrao()));
    EXPECT_EQ(CalculaDeclinacao(QDate(2026, 3, 10), -47.9, -15.8).modelo, "WMM-2025");
}
