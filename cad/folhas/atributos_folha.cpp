/*
 * Builds the title block's tag and value pairs from a DadosFolha. The north block's ten pairs for
 * the general perimeter's first vertex come first. Then come the property, owner, date, scale and
 * professional texts, the scale-bar marks, three pairs per listed area and the totals, in the
 * order they are appended. Areas go from square metres to hectares, and numbers take a decimal
 * comma.
 */
#include "cad/folhas/atributos_folha.h"

#include "areas/areas_liquidas.h"
#include "common/erros.h"
#include "common/formatacao.h"

#include <cmath>

namespace
{

// Square metres as hectares in Brazilian notation; empty for a text that is not a number.
QString Hectares(const QString& m2, int casas)
{
    // A text that LeReal cannot read gives an empty value, so the block shows only the unit.
    // 12345.6 m² goes on as 1.23456 ha before FormataNumero applies the places.
    const std::optional<double> v = LeReal(m2);
    return v ? FormataNumero(u',', TextoGeral(*v / 10000), casas) : QString();
}

QString Distancia(const QString& m, int casas)
{
    // The parse only checks the text; the original metres text is what gets formatted.
    return LeReal(m) ? FormataNumero(u',', m, casas) : QString();
}

} // namespace

long UnidadeBarraEscala(double escala)
{
    // Scale / 100, rounded half away from zero: 2500 gives 25, 1250 gives 13.
    return std::lround(escala / 1000 * 10);
}

EtiquetasBloco AtributosFolha(const DadosFolha& d)
{
    if (d.areas.isEmpty() || d.areas.first().Linhas.isEmpty())
        throw Erro(QStringLiteral("O Perímetro Geral não tem vértices."));
    const tArea& geral = d.areas.first();
    EtiquetasBloco r = AtributosNorte({geral.Linhas.first(), d.meridiano, d.datum, d.hoje}, d.norte);
    const auto par = [&r](const char* etiqueta, const QString& valor) {
        r.append({QString::fromUtf8(etiqueta), valor});
    };
    par("$IMOVEL_NOME", d.imovelNome.toUpper());
    // There are always five owner tags, 0 to 4; value() gives an empty text for a line the list
    // lacks.
    for (int i = 0; i < 5; ++i)
        r.append({QStringLiteral("$PROPRIETARIO_NOME%1").arg(i), d.linhasProprietarios.value(i).toUpper()});
    par("$IMOVEL_MUNICIPIO", d.imovelMunicipio.toUpper());
    par("$IMOVEL_COMARCA", d.imovelComarca.toUpper());
    par("$IMOVEL_CARTORIO", d.imovelCartorio.toUpper());
    par("$IMOVEL_UF", d.imovelUf.toUpper());
    par("$DOCUMENTO", d.documento + u':');
    par("$IMOVEL_MATRICULA", d.matricula);
    par("$IMOVEL_SNCR", d.imovelSncr);
    par("$DATA_HOJE", d.hoje.toString(QStringLiteral("dd/MM/yyyy")));
    par("$DATA_LEV", d.dataLevantamento);
    par("$ESCALA", QStringLiteral("1/") + d.escala);
    par("$AREAHA", Hectares(geral.Area, d.casasAreaha) + QStringLiteral(" ha"));
    par("$PERIMETRO", Distancia(geral.Perimetro, d.casasDistancia) + QStringLiteral(" m"));
    par("$PROPRIETARIO_NOME_ASSINATURA", d.proprietarioAssinatura.toUpper());
    par("$NOME_PROFISSIONAL", d.profissional.toUpper());
    par("$PROFISSÃO_CREA", QStringLiteral("Profissão: ") + d.profissao + QStringLiteral(" - Crea: ") + d.crea);
    par("$CODIGO_CREDENCIAMENTO", QStringLiteral("Código de Credenciamento: ") + d.credenciamento);
    par("$NUMERO_ART", QStringLiteral("ART N° ") + d.art);
    // Marks $EA to $EE are one to five units and $EZ is minus one unit: the scale text "2500"
    // gives 25, 50, 75, 100, 125 and -25.
    const long k = UnidadeBarraEscala(LeRealOuZero(d.escala));
    const char* const marcas[] = {"$EA", "$EB", "$EC", "$ED", "$EE"};
    for (int i = 0; i < 5; ++i)
        par(marcas[i], QString::number(k * (i + 1)));
    par("$EZ", QStringLiteral("-") + QString::number(k));
    for (int i = 1; i <= kAreasNaFolha; ++i) {
        const QString sufixo = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // Area i fills slot i, since index 0 is the general perimeter, so slots past the last area
        // get empty texts. The suffix pads to two digits, "01" to "11".
        const bool existe = i < d.areas.size();
        const tArea a = existe ? d.areas[i] : tArea {};
        QString ha = existe ? Hectares(a.Area, d.casasAreaha) : QString();
        // Right-of-way strips show a negative hectare figure; an empty figure stays empty.
        if (!ha.isEmpty() && a.Tipo == FaixaDominio)
            ha.prepend(u'-');
        r.append({QStringLiteral("$NOME_AREA_") + sufixo, existe ? a.Tipo + u' ' + a.Nome : QString()});
        r.append({QStringLiteral("$AREAHA_") + sufixo, ha});
        r.append(
            {QStringLiteral("$PERIMETRO_") + sufixo, existe ? Distancia(a.Perimetro, d.casasDistancia) : QString()});
    }
    const long double liquida = CalculaAreaFinal(d.areas, 0).AreaLiquida;
    par("$AREAHA_TOT", FormataNumero(u',', TextoGeral(double(liquida / 10000)), d.casasAreaha));
    par("$PERIMETRO_TOT", Distancia(geral.Perimetro, d.casasDistancia));
    // Two empty-tag pairs close the list, bringing it to 76.
    par("", QString());
    par("", QString());
    return r;
}
