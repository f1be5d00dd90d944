#include "app/core/tamanhos_folha.h"

#include "app/core/configuracao.h"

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
