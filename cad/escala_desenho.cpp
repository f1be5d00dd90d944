/*
 * Reads the drawing scale from text and lets the user pick the drawing's two corners in the CAD,
 * returning their coordinates.
 */
#include "cad/escala_desenho.h"

#include <algorithm>
#include <cmath>

std::optional<int> EscalaDefinida(const QString& texto)
{
    bool ok = false;
    const int escala = texto.trimmed().toInt(&ok);
    // Example: " 500 " gives 500, while "0", "-2", "999" and "1:500" give nothing.
    if (!ok || escala <= 0 || escala == kSemEscala)
        return std::nullopt;
    return escala;
}

double CantosDesenho::faixaEste() const
{
    return std::max(x1, x2) - std::min(x1, x2);
}

double CantosDesenho::faixaNorte() const
{
    return std::max(y1, y2) - std::min(y1, y2);
}

CantosDesenho SelecionaCantos(const LigacaoCad& cad, const std::function<void()>& trazProgramaFrente)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return {};
    const AplicacaoCad& app = *cad.params.Aplicacao;
    try {
        app.TrazFrente();
    } catch (const Erro&) {
        // the picks still work behind other windows
    }
    PontoCad p1, p2;
    try {
        const UtilidadeCad utilidade = app.ActiveDocument().Utility();
        p1 = utilidade.GetPoint(QStringLiteral("Selecione o canto inferior esquerdo do desenho:"));
        p2 = utilidade.GetCorner(p1, QStringLiteral("Selecione o canto superior direito do desenho:"));
    } catch (const Erro&) {
        return {}; // cancelled, or the CAD refused the pick
    }
    // This is reached only when both picks succeeded; a cancelled pick returns zeros without
    // bringing the program back.
    if (trazProgramaFrente)
        trazProgramaFrente();
    return {p1.x, p1.y, p2.x, p2.y};
}
