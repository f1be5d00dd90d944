/*
 * Small lookups over the norm tables: the linetype file for each CAD, the style's font path under
 * the Windows folder, and a case-insensitive search of the layer table that returns the first
 * match.
 */
#include "cad/normas/padroes_desenho.h"

QString ArquivoTiposLinha(bool bricsCad)
{
    return bricsCad ? QStringLiteral("iso.lin") : QStringLiteral("acadiso.lin");
}

QString PastaWindows()
{
    return QStringLiteral("C:\\WINDOWS");
}

QString ArquivoFonteEstilo()
{
    return PastaWindows() + QStringLiteral("\\fonts\\") + QString::fromLatin1(FonteEstiloNorma);
}

const LayerNorma* LayerDaNorma(const QString& nome)
{
    for (const LayerNorma& l : LayersNorma)
        if (nome.compare(QLatin1StringView(l.nome), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}
