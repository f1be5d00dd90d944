/*
 * Reads and writes a vertex row's fields through the pointer-to-member tables of campos_area.h, so
 * the grid and the project file address the same fields by position. Every function goes through
 * CampoLinha, which turns a 1-based position into the table's index.
 */
#include "areas/campos_area.h"

TextoCompacto& CampoLinha(tLinhaPlanilha& linha, int posicao)
{
    // std::array::at throws std::out_of_range for a position outside 1..32, e.g. 0 or 33.
    return linha.*CamposLinhaPlanilha.at(static_cast<std::size_t>(posicao - 1));
}

const TextoCompacto& CampoLinha(const tLinhaPlanilha& linha, int posicao)
{
    return linha.*CamposLinhaPlanilha.at(static_cast<std::size_t>(posicao - 1));
}

QString CabecalhoColunaPlanilha(int coluna)
{
    const ColunaPlanilha& c = ColunasPlanilha.at(static_cast<std::size_t>(coluna));
    // Only the second heading line decides. Column 0, {"", "Seq"}, still gives CR LF followed by
    // "Seq".
    if (*c.titulo2 == '\0')
        return {};
    return QString::fromUtf8(c.titulo1) + QStringLiteral("\r\n") + QString::fromUtf8(c.titulo2);
}

QStringList CelulasPlanilha(const tLinhaPlanilha& linha)
{
    QStringList celulas;
    celulas.reserve(static_cast<qsizetype>(ColunasPlanilha.size()));
    for (const ColunaPlanilha& c : ColunasPlanilha)
        celulas << CampoLinha(linha, c.posicao);
    return celulas;
}

QStringList CamposArquivo(const tLinhaPlanilha& linha)
{
    QStringList campos;
    campos.reserve(static_cast<qsizetype>(OrdemCamposArquivo.size()));
    // File order departs from position order at its 22nd field, where position 23 comes before 22.
    for (int posicao : OrdemCamposArquivo)
        campos << CampoLinha(linha, posicao);
    return campos;
}

void DefineCamposArquivo(tLinhaPlanilha& linha, const QStringList& campos)
{
    // Texts past the 32nd are ignored.
    const auto n = std::min(campos.size(), static_cast<qsizetype>(OrdemCamposArquivo.size()));
    for (qsizetype i = 0; i < n; ++i)
        CampoLinha(linha, OrdemCamposArquivo[static_cast<std::size_t>(i)]) = campos[i];
}
