/*
 * Computes magnetic declination and its yearly change for a date and place from a WMM coefficient
 * set. It picks a built-in edition when the decimal year falls in its window, and otherwise a
 * coefficient file whose first-line epoch covers the year. The field is synthesized at the year
 * and one year later, and the change becomes minutes per year. The last two functions turn those
 * results into display text.
 */
#include "geodesy/declinacao_magnetica.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/pastas.h"
#include "geodesy/angulos.h"
#include "geodesy/modelos_wmm.h"
#include "geodesy/texto_angulo.h"

#include <QFileInfo>
#include <cmath>

namespace
{

constexpr double JanelaModelo = 5.0; // years of validity after the epoch

void carregaTexto(QStringList& lista, const char* texto)
{
    lista = DivideLinhas(QString::fromLatin1(texto));
}

// The built-in editions, newest first: first year and text.
struct Edicao {
    double inicio;
    void (*carrega)(QStringList&);
};
// A year matches the edition whose [inicio, inicio+5) window holds it.
constexpr Edicao Edicoes[] = {
    {2020.0, CarregaWmm2020},
    {2015.0, CarregaWmm2015},
    {2010.0, CarregaWmm2010},
    {2005.0, CarregaWmm2005},
};

} // namespace

void CarregaWmm2005(QStringList& lista)
{
    carregaTexto(lista, modelos_wmm::TextoWMM2005);
}

void CarregaWmm2010(QStringList& lista)
{
    carregaTexto(lista, modelos_wmm::TextoWMM2010);
}

void CarregaWmm2015(QStringList& lista)
{
    carregaTexto(lista, modelos_wmm::TextoWMM2015);
}

void CarregaWmm2020(QStringList& lista)
{
    carregaTexto(lista, modelos_wmm::TextoWMM2020);
}

QString ArquivoWmmPadrao()
{
    return CaminhoBase(QStringLiteral("wmm.cof"));
}

double AnoDecimal(const QDate& data)
{
    const int ano = data.year();
    const QDate inicio(ano, 1, 1);
    // Elapsed share of the year: 2021-07-02 is 182 days after January 1 of a 365-day year, which
    // gives 2021.4986.
    return ano + static_cast<double>(inicio.daysTo(data)) / inicio.daysTo(QDate(ano + 1, 1, 1));
}

bool CarregaModeloWmm(double ano, QStringList& lista, const QString& arquivo)
{
    // Without a file the list is left untouched and false is returned.
    if (!QFileInfo(arquivo).isFile())
        return false;
    lista = LeLinhasArquivo(arquivo);
    const auto epoca = lista.isEmpty() ? std::nullopt : LeReal(lista[0].left(13));
    if (!epoca)
        throw ErroArquivo(arquivo, 1, QStringLiteral("a primeira linha não traz a época do modelo magnético."));
    const double decorrido = ano - *epoca;
    // The file's window includes both ends, so a year of exactly 2025.0, past every built-in
    // window, can still match a file with epoch 2020.
    return decorrido >= 0.0 && decorrido <= JanelaModelo;
}

std::optional<ModeloWmm> PreparaModeloWmm(double ano, const QString& arquivo)
{
    QStringList lista;
    for (const Edicao& e : Edicoes) {
        if (ano >= e.inicio && ano < e.inicio + JanelaModelo) {
            e.carrega(lista);
            return LeModeloWmm(lista, QStringLiteral("WMM embutido"));
        }
    }
    if (!CarregaModeloWmm(ano, lista, arquivo))
        return std::nullopt;
    return LeModeloWmm(lista, arquivo);
}

DeclinacaoMagnetica CalculaDeclinacao(const QDate& data, double longitude, double latitude, const QString& arquivo)
{
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        throw Erro(QStringLiteral("A longitude e a latitude devem ser números."));
    const double t = AnoDecimal(data);
    const std::optional<ModeloWmm> modelo = PreparaModeloWmm(t, arquivo);
    if (!modelo)
        throw Erro(QStringLiteral("Erro - O ano %1 Extrapola o período de 5 anos do MODELO MAGNÉTICO WMM-2010.")
                       .arg(static_cast<long long>(std::nearbyint(t))));

    const CampoGeomagnetico agora = SinteseGeomagnetica(*modelo, t, longitude, latitude, 0.0);
    const CampoGeomagnetico depois = SinteseGeomagnetica(*modelo, t + 1, longitude, latitude, 0.0);
    // A field that is no number comes from the coefficients: it is never returned as a value.
    for (const CampoGeomagnetico& c : {agora, depois})
        if (!std::isfinite(c.declinacao) || !std::isfinite(c.intensidadeHorizontal))
            throw ErroArquivo(modelo->arquivo,
                QStringLiteral("o modelo magnético não dá uma declinação finita em longitude %1, latitude %2.")
                    .arg(longitude)
                    .arg(latitude));
    DeclinacaoMagnetica r;
    r.modelo = modelo->nome;
    // At weak horizontal field, or within 0.001° of a pole, declination is undefined, so only the
    // model name is filled in.
    if (agora.intensidadeHorizontal < 100.0 || 90.0 - std::fabs(latitude) <= 0.001)
        return r;
    double delta = depois.declinacao - agora.declinacao;
    // The difference is wrapped into [-180, 180]: going from 179.9 to -179.9 gives -359.8, then
    // 0.2, which is 12 minutes per year.
    if (delta > 180.0)
        delta -= 360.0;
    if (delta < -180.0)
        delta += 360.0;
    r.declinacao = agora.declinacao;
    r.variacaoAnual = delta * 60.0;
    return r;
}

QString TextoDeclinacao(double graus)
{
    // The packed text up to the minutes, through the degree text of whole seconds, less the
    // seconds and their mark.
    const QString gms = GrausParaGms(graus, 4);
    // The packed text is cut two digits after the point: "-21.3412" becomes "-21.34".
    const QString minutos = gms.left(gms.indexOf(u'.') + 3);
    QString t = GmsParaTextoSimples(minutos, 1, minutos.size(), 0);
    t.chop(3);
    return t;
}

QString TextoVariacaoAnual(double minutosPorAno)
{
    return FormataValor(TextoGeral(minutosPorAno), 15, 0, 1) + QStringLiteral("'/ano");
}
