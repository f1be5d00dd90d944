/*
 * Clears areas and builds the text keys that tie an area to its row in the area register: type, a
 * blank and name. The general perimeter is keyed by its type alone, and LinhaDaArea maps it
 * straight to index 0.
 */
#include "areas/registros_area.h"
#include "areas/colunas_cadastro_area.h"

#include "areas/campos_area.h"
#include "common/grade_texto.h"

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

QString ChaveLinhaCadastro(const GradeTexto& cadastroArea, int linha)
{
    return cadastroArea.texto(linha, ColunaCadastroArea::Tipo) + u' '
        + cadastroArea.texto(linha, ColunaCadastroArea::Nome);
}

int LinhaDaArea(const GradeTexto& cadastroArea, const QString& chave)
{
    if (chave == PerimetroGeral)
        return 0;
    // The search starts at row 2, and the first matching row wins. A match at row r gives index r
    // − 1, so row 2 gives 1 and index 0 is left for the general perimeter.
    for (int linha = 2; linha < cadastroArea.linhas(); ++linha)
        if (ChaveLinhaCadastro(cadastroArea, linha) == chave)
            return linha - 1;
    return 0;
}
