#pragma once
// A drawing point (x = east, y = north, z) and the few operations the engine needs on it.
#include <QList>
#include <QVariant>
#include <cmath>

struct Ponto3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Ponto3&) const = default;
};

inline Ponto3 operator+(Ponto3 a, Ponto3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Ponto3 operator-(Ponto3 a, Ponto3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Rotation about the origin by `angulo` radians in the XY plane.
inline Ponto3 GiraPonto(Ponto3 p, double angulo)
{
    const double c = std::cos(angulo), s = std::sin(angulo);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A point as the automation interface passes it: a list of 2 or 3 doubles.
inline QVariant PontoParaVariant(Ponto3 p)
{
    return QVariantList {p.x, p.y, p.z};
}
// Raises nothing: a value that is not a list of numbers gives nullopt.
#include <optional>
inline std::optional<Ponto3> VariantParaPonto(const QVariant& v)
{
    const QVariantList l = v.toList();
    if (l.size() < 2 || l.size() > 3)
        return std::nullopt;
    Ponto3 p;
    bool ok1 = false, ok2 = false, ok3 = true;
    p.x = l[0].toDouble(&ok1);
    p.y = l[1].toDouble(&ok2);
    if (l.size() == 3)
        p.z = l[2].toDouble(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;
    return p;
}
