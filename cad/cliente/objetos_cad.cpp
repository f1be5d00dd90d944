/*
 * Carries the CAD object wrappers' calls across the CBOR boundary. Points travel as [x, y, z]
 * arrays, coordinate lists as flat arrays of doubles, and filters and extended data as two
 * parallel arrays of codes and values. Each method forwards the member name and its arguments to
 * chama, le or atribui, and wraps any returned object reference with objeto<>.
 */
#include "cad/cliente/objetos_cad.h"

QCborValue CborPontoCad(const PontoCad& p)
{
    // Always three elements, including z.
    return QCborArray {p.x, p.y, p.z};
}

PontoCad PontoCadDeCbor(const QCborValue& v)
{
    const QCborArray a = v.toArray();
    // A reply with fewer than two elements raises as a failed answer (TipoResposta::Falhou).
    if (a.size() < 2)
        throw ErroAutomacao(TipoResposta::Falhou, QStringLiteral("O CAD não devolveu um ponto."));
    // A two-element reply gets z = 0.
    return {a.at(0).toDouble(), a.at(1).toDouble(), a.size() > 2 ? a.at(2).toDouble() : 0};
}

QCborArray CborCodigos(const GruposCad& g)
{
    // Codes and values go as separate arrays in the same order. The pairs are matched by index, so
    // both lists must be the same length.
    QCborArray a;
    for (int c : g.codigos)
        a.append(c);
    return a;
}

QCborArray CborValores(const GruposCad& g)
{
    QCborArray a;
    for (const QVariant& v : g.valores)
        a.append(QCborValue::fromVariant(v));
    return a;
}

QVector<double> EntidadeCad::Coordinates() const
{
    QVector<double> r;
    // The reply is a flat list of numbers, returned in the order the CAD sends them.
    for (const QCborValue& v : le(QStringLiteral("Coordinates")).toArray())
        r.append(v.toDouble());
    return r;
}

void EntidadeCad::SetCoordinates(const QVector<double>& xy) const
{
    QCborArray a;
    for (double v : xy)
        a.append(v);
    atribui(QStringLiteral("Coordinates"), a);
}

namespace
{

// [codes, values] as the CAD gives extended data.
GruposCad GruposDeCbor(const QCborValue& codigos, const QCborValue& valores)
{
    GruposCad g;
    for (const QCborValue& c : codigos.toArray())
        g.codigos.append(int(c.toInteger()));
    for (const QCborValue& v : valores.toArray())
        g.valores.append(v.toVariant());
    return g;
}

} // namespace

GruposCad EntidadeCad::GetXData(const QString& aplicacao) const
{
    const QCborArray r = chama(QStringLiteral("GetXData"), {aplicacao}).toArray();
    // The reply is [codes, values]. A missing element yields an empty CBOR value, so that side of
    // the groups comes back empty.
    return GruposDeCbor(r.at(0), r.at(1));
}

std::pair<PontoCad, PontoCad> EntidadeCad::GetBoundingBox() const
{
    const QCborArray r = chama(QStringLiteral("GetBoundingBox")).toArray();
    // Two corner points are returned. Either corner failing to parse as a point raises.
    return {PontoCadDeCbor(r.at(0)), PontoCadDeCbor(r.at(1))};
}

QList<AtributoCad> EntidadeCad::GetAttributes() const
{
    QList<AtributoCad> r;
    for (const QCborValue& v : chama(QStringLiteral("GetAttributes")).toArray())
        r.append(objeto<AtributoCad>(v));
    return r;
}

void EntidadeCad::AppendOuterLoop(const QList<EntidadeCad>& contorno) const
{
    QCborArray a;
    // Only references to the boundary entities are sent, not their data.
    for (const EntidadeCad& e : contorno)
        a.append(Referencia(e.referencia()));
    chama(QStringLiteral("AppendOuterLoop"), {QCborValue(a)});
}

void EntidadeCad::AppendOuterLoop(const EntidadeCad& polilinha) const
{
    chama(QStringLiteral("AppendOuterLoop"), {Referencia(polilinha.referencia())});
}

void ConjuntoSelecaoCad::Select(int modo, const PontoCad& p1, const PontoCad& p2, const GruposCad& filtro) const
{
    // The filter travels as the same two parallel arrays that SelectOnScreen uses.
    chama(
        QStringLiteral("Select"), {modo, CborPontoCad(p1), CborPontoCad(p2), CborCodigos(filtro), CborValores(filtro)});
}

QList<DadosEntidadeCad> ConjuntoSelecaoCad::GetItemsData(const QString& aplicacao) const
{
    // One round trip returns every item as [handle, name, coordinates, xdata codes, xdata values],
    // instead of one call per entity and property.
    const QCborArray r = chama(QStringLiteral("GetItemsData"), {aplicacao}).toArray();
    QList<DadosEntidadeCad> dados;
    dados.reserve(r.size());
    for (const QCborValue& item : r) {
        const QCborArray a = item.toArray();
        DadosEntidadeCad d;
        // A missing field reads as an empty string or an empty list.
        d.Handle = a.at(0).toString();
        d.ObjectName = a.at(1).toString();
        for (const QCborValue& v : a.at(2).toArray())
            d.Coordinates.append(v.toDouble());
        d.XData = GruposDeCbor(a.at(3), a.at(4));
        dados.append(std::move(d));
    }
    return dados;
}

void ConjuntoSelecaoCad::SelectOnScreen(const GruposCad& filtro) const
{
    chama(QStringLiteral("SelectOnScreen"), {CborCodigos(filtro), CborValores(filtro)});
}

EntidadeCad EspacoCad::AddText(const QString& texto, const PontoCad& p, double altura) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddText"), {texto, CborPontoCad(p), altura}));
}

EntidadeCad EspacoCad::AddMText(const PontoCad& p, double largura, const QString& texto) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddMText"), {CborPontoCad(p), largura, texto}));
}

EntidadeCad EspacoCad::AddPoint(const PontoCad& p) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddPoint"), {CborPontoCad(p)}));
}

EntidadeCad EspacoCad::AddLine(const PontoCad& a, const PontoCad& b) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddLine"), {CborPontoCad(a), CborPontoCad(b)}));
}

EntidadeCad EspacoCad::AddCircle(const PontoCad& centro, double raio) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddCircle"), {CborPontoCad(centro), raio}));
}

EntidadeCad EspacoCad::AddLightweightPolyline(const QVector<double>& xy) const
{
    QCborArray a;
    for (double v : xy)
        a.append(v);
    // The coordinates are flat x, y pairs. For example, {0,0, 10,0, 10,5} gives three vertices.
    return objeto<EntidadeCad>(chama(QStringLiteral("AddLightweightPolyline"), {QCborValue(a)}));
}

EntidadeCad EspacoCad::InsertBlock(
    const PontoCad& p, const QString& arquivo, double ex, double ey, double ez, double rotacao) const
{
    // Scales are given per axis, and the rotation is passed through unchanged.
    return objeto<EntidadeCad>(chama(QStringLiteral("InsertBlock"), {CborPontoCad(p), arquivo, ex, ey, ez, rotacao}));
}

EntidadeCad EspacoCad::AddRaster(const QString& arquivo, const PontoCad& p, double escala, double rotacao) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddRaster"), {arquivo, CborPontoCad(p), escala, rotacao}));
}

EntidadeCad EspacoCad::AddHatch(int tipoPadrao, const QString& padrao, bool associativa) const
{
    return objeto<EntidadeCad>(chama(QStringLiteral("AddHatch"), {tipoPadrao, padrao, associativa}));
}

bool DocumentoCad::LineweightDisplay() const
{
    // Two calls: the Preferences object is read first, and then its property is read by reference.
    return cliente()
        ->le(objeto<ObjetoCad>(le(QStringLiteral("Preferences"))).referencia(), QStringLiteral("LineweightDisplay"))
        .toBool();
}

void DocumentoCad::SetLineweightDisplay(bool v) const
{
    cliente()->atribui(
        objeto<ObjetoCad>(le(QStringLiteral("Preferences"))).referencia(), QStringLiteral("LineweightDisplay"), v);
}

QStringList AplicacaoCad::NomesMenus() const
{
    // MenuBar is read as a reference. Count and each item's name then cost one call each, so n
    // menus take n + 2 round trips.
    const QString barra = *LeReferencia(le(QStringLiteral("MenuBar")));
    QStringList r;
    const qint64 n = cliente()->chama(barra, QStringLiteral("Count")).toInteger();
    for (qint64 i = 0; i < n; ++i)
        r << cliente()
                 ->le(*LeReferencia(cliente()->chama(barra, QStringLiteral("Item"), {i})), QStringLiteral("Name"))
                 .toString();
    return r;
}

bool AplicacaoCad::CopyData(int tipo, const QByteArray& buffer) const
{
    // The call targets the application's window, and any nonzero reply counts as delivered.
    return cliente()->chama(QStringLiteral("app/janela"), QStringLiteral("CopyData"), {tipo, buffer}).toInteger() != 0;
}

void AplicacaoCad::TrazFrente() const
{
    // Raise is sent to the same window target as CopyData.
    cliente()->chama(QStringLiteral("app/janela"), QStringLiteral("Raise"));
}
