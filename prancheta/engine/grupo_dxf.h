#pragma once
// A raw DXF group: code and value text, kept for what the engine does not model.
#include <QList>
#include <QString>

struct GrupoDxf {
    int codigo = 0;
    QString valor;
    bool operator==(const GrupoDxf&) const = default;
};
using GruposDxf = QList<GrupoDxf>;

// A group the engine does not model inside an entity it does: kept with the subclass marker
// (group 100) it followed, so it is written back in the same place.
struct GrupoExtra {
    QString subclasse;
    int codigo = 0;
    QString valor;
    bool operator==(const GrupoExtra&) const = default;
};

// The kind of value a DXF group code carries.
enum class TipoValorDxf { Texto, Real, Inteiro };
constexpr TipoValorDxf TipoCodigo(int c)
{
    if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469)
        || (c >= 1010 && c <= 1059))
        return TipoValorDxf::Real;
    if ((c >= 60 && c <= 99) || (c >= 160 && c <= 179) || (c >= 270 && c <= 299) || (c >= 370 && c <= 389)
        || (c >= 400 && c <= 409) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || (c >= 1060 && c <= 1071))
        return TipoValorDxf::Inteiro;
    return TipoValorDxf::Texto;
}
