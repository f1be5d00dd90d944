/*
 * Converts between the CBOR values of automation calls and the engine's types. Each Arg function
 * reads one argument, taking a number as text or a flag where the caller may send one, and throws
 * Erro when the value has the wrong form. Each Cbor function builds the reply form. VariantDeCbor
 * and CborGrupos carry code/value lists to and from QVariant.
 */
#include "prancheta/servidor/conversao_cbor.h"

#include "common/erros.h"

Ponto3 ArgPonto(const QCborValue& v)
{
    const std::optional<Ponto3> p = VariantParaPonto(v.toVariant());
    // The array test rejects any value that is not an array, even when VariantParaPonto read a
    // point from its variant.
    if (!v.isArray() || !p)
        throw Erro(QStringLiteral("Ponto inválido: esperado um vetor de três números."));
    return *p;
}

QCborValue CborPonto(Ponto3 p)
{
    return QCborArray {p.x, p.y, p.z};
}

QVector<double> ArgReais(const QCborValue& v)
{
    if (!v.isArray())
        throw Erro(QStringLiteral("Vetor de números esperado."));
    QVector<double> r;
    for (const QCborValue& x : v.toArray()) {
        // One element that is not a number, such as the text "1", fails the whole array; unlike
        // ArgReal, text is not parsed here.
        if (!x.isDouble() && !x.isInteger())
            throw Erro(QStringLiteral("Vetor de números esperado."));
        r.append(x.toDouble());
    }
    return r;
}

QCborValue CborReais(const QVector<double>& v)
{
    QCborArray a;
    for (double x : v)
        a.append(x);
    return a;
}

double ArgReal(const QCborValue& v)
{
    if (v.isDouble() || v.isInteger())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    throw Erro(QStringLiteral("Número esperado."));
}

qint64 ArgInteiro(const QCborValue& v)
{
    if (v.isInteger())
        return v.toInteger();
    // A double is truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.isDouble())
        return qint64(v.toDouble());
    if (v.isBool())
        return v.toBool() ? -1 : 0;
    if (v.isString()) {
        bool ok = false;
        const qint64 d = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return d;
    }
    throw Erro(QStringLiteral("Número inteiro esperado."));
}

QString ArgTexto(const QCborValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isInteger())
        return QString::number(v.toInteger());
    // Seventeen significant digits keep a double exact when read back: 0.1 becomes
    // "0.10000000000000001".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    throw Erro(QStringLiteral("Texto esperado."));
}

bool ArgLogico(const QCborValue& v)
{
    if (v.isBool())
        return v.toBool();
    // A value that is not a bool goes through ArgInteiro, so any nonzero number or numeric text is
    // true, "0" is false, and other text throws.
    return ArgInteiro(v) != 0;
}

QVariant VariantDeCbor(const QCborValue& v)
{
    if (v.isArray()) {
        QVariantList l;
        for (const QCborValue& x : v.toArray())
            l.append(VariantDeCbor(x));
        return l;
    }
    if (v.isInteger())
        return QVariant(int(v.toInteger()));
    if (v.isDouble())
        return v.toDouble();
    if (v.isString())
        return v.toString();
    // A bool becomes 1 or 0, and any other kind below gives an invalid QVariant.
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return {};
}

ListaGrupos ArgGrupos(const QCborValue& codigos, const QCborValue& valores)
{
    if (!codigos.isArray() || !valores.isArray())
        throw Erro(QStringLiteral("Códigos e valores devem ser vetores."));
    ListaGrupos g;
    for (const QCborValue& c : codigos.toArray())
        g.codigos.append(int(ArgInteiro(c)));
    for (const QCborValue& v : valores.toArray())
        g.valores.append(VariantDeCbor(v));
    // Each code pairs with the value at the same index; the check comes after both loops, so an
    // element of the wrong form raises its own error first.
    if (g.codigos.size() != g.valores.size())
        throw Erro(QStringLiteral("Códigos e valores com tamanhos diferentes."));
    return g;
}

QCborValue CborGrupos(const ListaGrupos& g)
{
    QCborArray c, v;
    for (int x : g.codigos)
        c.append(x);
    for (const QVariant& x : g.valores) {
        // A nested list, as a point is kept, goes out as an array of doubles; Int and LongLong go
        // out as integers; anything else, bools included, as its string form.
        if (x.typeId() == QMetaType::QVariantList) {
            QCborArray p;
            for (const QVariant& k : x.toList())
                p.append(k.toDouble());
            v.append(p);
        } else if (x.typeId() == QMetaType::Double) {
            v.append(x.toDouble());
        } else if (x.typeId() == QMetaType::Int || x.typeId() == QMetaType::LongLong) {
            v.append(x.toLongLong());
        } else {
            v.append(x.toString());
        }
    }
    // Always two elements, codes then values, which getitemsdata reads with at(0) and at(1).
    return QCborArray {c, v};
}
