/*
 * Holds the project's area list, current index, edited area and spreadsheet decimals in one
 * function-local state made on first use, and builds the text keys that name areas. A key is the
 * type, a blank and the name, except the general perimeter, whose key is its type alone.
 */
#include "geodesy/registros_area.h"

#include "common/grade_texto.h"
#include "geodesy/campos_area.h"

void LimpaArea(tArea& area)
{
    for (std::size_t i = 0; i < 11; ++i) // positions 1 to 11; the three flags stay
        area.*CamposArea[i] = QString();
    for (tLinhaPlanilha& linha : area.Linhas)
        for (auto campo : CamposLinhaPlanilha)
            (linha.*campo).clear();
}

QString ChaveArea(const QString& tipo, const QString& nome)
{
    if (tipo == PerimetroGeral)
        return PerimetroGeral;
    return tipo + u' ' + nome;
}

QString ChaveArea(const tArea& area)
{
    return ChaveArea(area.Tipo, area.Nome);
}

int LinhaDaArea(const GradeTexto& cadastroArea, const QString& chave)
{
    if (chave == PerimetroGeral)
        return 0;
    // Grid row 2 gives index 1, so index 0 is left for the perimeter.
    for (int linha = 2; linha < cadastroArea.linhas(); ++linha) {
        const QString tipo = cadastroArea.texto(linha, 1);
        if (tipo + u' ' + cadastroArea.texto(linha, 2) == chave)
            return linha - 1;
    }
    // A key that matches no row also gives 0, the perimeter's index.
    return 0;
}

namespace
{

struct EstadoAreas {
    tAreas areas = tAreas(1);
    int atual = 0;
    tArea edicao;
    int casas = 3;
};

EstadoAreas& estado()
{
    static EstadoAreas e;
    return e;
}

} // namespace

tAreas& AreasProjeto()
{
    return estado().areas;
}

int& AreaAtual()
{
    return estado().atual;
}

tArea& AreaEdicao()
{
    return estado().edicao;
}

int& CasasPlanilha()
{
    return estado().casas;
}

void ReiniciaAreasProjeto()
{
    // Only the list and the index return to their start; the edited area and the decimals keep
    // their values.
    estado().areas = tAreas(1);
    estado().atual = 0;
}
