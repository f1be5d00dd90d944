/*
 * Computes the derived fields of the accuracy register. The certified and measured texts are read
 * as numbers, and their difference, or the plane distance between the two positions, is formatted
 * as a fixed-width field. The file also describes the register for the project's grids.
 */
#include "projeto/acuracia.h"

#include "common/formatacao.h"
#include "geodesy/angulos.h"
#include "projeto/campos_projeto.h"

namespace
{

constexpr int kLarguraCampo = 15;

QString campo(double valor, int casas)
{
    // `TextoGeral` gives the number's text, which is then set in a field of width 15 with `casas`
    // decimals.
    return FormataCampo(TextoGeral(valor), kLarguraCampo, 0, casas);
}

} // namespace

std::optional<QString> DiferencaAcuracia(const QString& certificada, const QString& medida, int casas)
{
    const std::optional<double> c = LeReal(certificada);
    const std::optional<double> m = LeReal(medida);
    if (!c || !m)
        return std::nullopt;
    // Measured minus certified: certified 100.000 and measured 100.250 give 0.250 with 3 decimals.
    return campo(*m - *c, casas);
}

std::optional<QString> DiscrepanciaAcuracia(const QString& norteCertificada, const QString& norteMedida,
    const QString& esteCertificada, const QString& esteMedida, int casas)
{
    const std::optional<double> nc = LeReal(norteCertificada);
    const std::optional<double> nm = LeReal(norteMedida);
    const std::optional<double> ec = LeReal(esteCertificada);
    const std::optional<double> em = LeReal(esteMedida);
    if (!nc || !nm || !ec || !em)
        return std::nullopt;
    return campo(Distancia(*em, *nm, *ec, *nc), casas);
}

DescricaoRegistro RegistroAcuracia()
{
    DescricaoRegistro d;
    d.grade = QStringLiteral("sgAcuracia");
    d.cabecalhos
        = QString::fromUtf8(SecoesGradeProjeto()[static_cast<std::size_t>(PosicaoSecao(kSecaoAcuracia))].cabecalhos)
              .split(u'|');
    // The question before a deletion names the row's vertex code.
    d.perguntaApagar = [](const CamposRegistro& c) {
        return "Deseja Realmente a apagar o registro de discrepãnia do vértice " + c.value(kAcuraciaVertice) + "?";
    };
    d.renumeraSempre = true;
    return d;
}
