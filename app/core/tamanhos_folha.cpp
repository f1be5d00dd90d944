/*
 * Builds the sheet-list items from each sheet's fixed text plus its configured drawing area, and
 * reads that area back from a chosen item. It also measures the east and north extent of the
 * vertex rows, and derives the scale from the extent and the area. The item text is the only link
 * between the sheet list and the scale.
 */
#include "app/core/tamanhos_folha.h"

#include "app/core/configuracao.h"
#include "common/formatacao.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{

struct Folha {
    const char* texto;
    const char* largura;
    const char* altura;
};

constexpr Folha kFolhas[] = {
    {"A0 -  1189 x 841 mm - Área do desenho ", "edConf_AreaDesenho_A0_larg", "edConf_AreaDesenho_A0_alt"},
    {"A1 -   841 x 594 mm - Área do desenho ", "edConf_AreaDesenho_A1_larg", "edConf_AreaDesenho_A1_alt"},
    {"A2 -   594 x 420 mm - Área do desenho ", "edConf_AreaDesenho_A2_larg", "edConf_AreaDesenho_A2_alt"},
    {"A3 -   420 x 297 mm - Área do desenho ", "edConf_AreaDesenho_A3_larg", "edConf_AreaDesenho_A3_alt"},
};

} // namespace

QStringList ItensTamanhoFolha(const Configuracao& configuracao)
{
    QStringList itens;
    for (const Folha& f : kFolhas)
        itens.append(QString::fromUtf8(f.texto) + configuracao.valor(f.largura) + QStringLiteral(" x ")
            + configuracao.valor(f.altura) + QStringLiteral(" mm"));
    return itens;
}

std::optional<AreaDesenho> AreaDesenhoDoItem(const QString& item)
{
    // The pattern is anchored at the end, so the fixed "1189 x 841 mm" text earlier in an item
    // never matches; only the configured size at the end does.
    static const QRegularExpression kArea(QStringLiteral("(\\S+) x (\\S+) mm$"));
    const QRegularExpressionMatch m = kArea.match(item);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<double> largura = LeReal(m.captured(1));
    const std::optional<double> altura = LeReal(m.captured(2));
    // An area side of zero or less gives nothing, which keeps EscalaCalculada from dividing by
    // zero.
    if (!largura || !altura || *largura <= 0 || *altura <= 0)
        return std::nullopt;
    return AreaDesenho {*largura, *altura};
}

std::optional<FaixasExtensao> FaixasLinhas(const tLinhasPlanilha& linhas)
{
    std::optional<double> eMin, eMax, nMin, nMax;
    for (const tLinhaPlanilha& l : linhas) {
        const std::optional<double> e = LeReal(l.EsteCalculo);
        const std::optional<double> n = LeReal(l.NorteCalculo);
        if (!e || !n)
            continue;
        // value_or seeds each bound from the first counted row; a row missing either coordinate
        // counts for neither range.
        eMin = std::min(eMin.value_or(*e), *e);
        eMax = std::max(eMax.value_or(*e), *e);
        nMin = std::min(nMin.value_or(*n), *n);
        nMax = std::max(nMax.value_or(*n), *n);
    }
    if (!eMin)
        return std::nullopt;
    return FaixasExtensao {*eMax - *eMin, *nMax - *nMin};
}

int EscalaCalculada(const FaixasExtensao& faixas, const AreaDesenho& area)
{
    // Millimetres are turned into metres first. Example: ranges of 1500 m east and 800 m north on
    // a 631 x 574 mm area give 800 / 0.574 ≈ 1393.7 and 1500 / 0.631 ≈ 2377.2, so the scale is
    // 2377.
    const double porNorte = faixas.norte / (area.altura / 1000);
    const double porEste = faixas.este / (area.largura / 1000);
    return int(std::lround(std::max(porNorte, porEste)));
}
