/*
 * Maps each entity kind to its DXF and object names through one table, picks the point that
 * filters on group 10 test, and converts a text alignment between the DXF 72/73 pair and a single
 * alignment number.
 */
#include "prancheta/engine/entidade.h"

namespace
{
struct NomesTipo {
    TipoEntidade tipo;
    const char* dxf;
    const char* objeto;
};
// A kind without a row here, such as Bruta, gets an empty DXF name and the generic object name.
constexpr NomesTipo kNomes[] = {
    {TipoEntidade::Ponto, "POINT", "AcDbPoint"},
    {TipoEntidade::Linha, "LINE", "AcDbLine"},
    {TipoEntidade::Polilinha, "LWPOLYLINE", "AcDbPolyline"},
    {TipoEntidade::Texto, "TEXT", "AcDbText"},
    {TipoEntidade::TextoM, "MTEXT", "AcDbMText"},
    {TipoEntidade::Insercao, "INSERT", "AcDbBlockReference"},
    {TipoEntidade::DefAtributo, "ATTDEF", "AcDbAttributeDefinition"},
    {TipoEntidade::Hachura, "HATCH", "AcDbHatch"},
    {TipoEntidade::Imagem, "IMAGE", "AcDbRasterImage"},
    {TipoEntidade::Circulo, "CIRCLE", "AcDbCircle"},
    {TipoEntidade::Arco, "ARC", "AcDbArc"},
};
} // namespace

QString NomeDxf(TipoEntidade tipo)
{
    for (const NomesTipo& n : kNomes)
        if (n.tipo == tipo)
            return QString::fromLatin1(n.dxf);
    return {};
}

QString NomeObjeto(TipoEntidade tipo)
{
    for (const NomesTipo& n : kNomes)
        if (n.tipo == tipo)
            return QString::fromLatin1(n.objeto);
    return QStringLiteral("AcDbEntity");
}

QString Entidade::nomeDxf() const
{
    // A raw entity has no row, so its names come from the type read from the file.
    if (tipo == TipoEntidade::Bruta)
        return tipoBruto;
    if (tipo == TipoEntidade::Polilinha && polilinhaAntiga)
        return QStringLiteral("POLYLINE");
    return NomeDxf(tipo);
}

QString Entidade::nomeObjeto() const
{
    if (tipo == TipoEntidade::Bruta)
        return QStringLiteral("AcDb") + tipoBruto;
    if (tipo == TipoEntidade::Polilinha && polilinhaAntiga)
        return QStringLiteral("AcDb2dPolyline");
    return NomeObjeto(tipo);
}

Ponto3 Entidade::pontoPrincipal() const
{
    // A polyline's main point is its first vertex at the elevation; with fewer than two
    // coordinates it falls through to p0.
    if (tipo == TipoEntidade::Polilinha && coordenadas.size() >= 2)
        return {coordenadas[0], coordenadas[1], elevacao};
    if (tipo == TipoEntidade::Bruta) {
        Ponto3 p;
        // Stops at the first group 30, so the first full 10/20/30 point wins; with no 30, the last
        // 10 and 20 seen are kept.
        for (const GrupoDxf& g : brutos) {
            if (g.codigo == 10)
                p.x = g.valor.toDouble();
            else if (g.codigo == 20)
                p.y = g.valor.toDouble();
            else if (g.codigo == 30) {
                p.z = g.valor.toDouble();
                break;
            }
        }
        return p;
    }
    return p0;
}

// Alignment numbers: 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit, 6 top left,
// 7 top center, 8 top right, 9 middle left, 10 middle center, 11 middle right, 12 bottom left,
// 13 bottom center, 14 bottom right.
int AlinhamentoTexto(int alinhH, int alinhV)
{
    if (alinhV == 0)
        return alinhH >= 0 && alinhH <= 5 ? alinhH : 0;
    const int linha = 3 - alinhV; // 3 top → 0, 2 middle → 1, 1 bottom → 2
    // For example, 72 = 1 and 73 = 2 give row 1 and 6 + 3 + 1 = 10, middle center.
    return 6 + linha * 3 + qBound(0, alinhH, 2);
}

void AlinhamentoParaDxf(int alinhamento, int& alinhH, int& alinhV)
{
    if (alinhamento >= 0 && alinhamento <= 5) {
        alinhH = alinhamento;
        alinhV = 0;
        return;
    }
    if (alinhamento < 6 || alinhamento > 14) {
        alinhH = alinhV = 0;
        return;
    }
    // The inverse of AlinhamentoTexto: 10 gives k = 4, so 72 = 1 and 73 = 3 - 1 = 2.
    const int k = alinhamento - 6;
    alinhH = k % 3;
    alinhV = 3 - k / 3;
}
