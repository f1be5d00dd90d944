#pragma once
// Entity handles: 64-bit numbers written as upper-case hexadecimal without leading zeros.
#include <QString>
#include <cstdint>
#include <limits>

using Handle = std::uint64_t;
// Never given out: a drawing whose next handle would be this one has no handle left.
constexpr Handle kHandleLimite = std::numeric_limits<Handle>::max();

inline QString TextoHandle(Handle h)
{
    return QString::number(h, 16).toUpper();
}
// 0 for a text that is not a hexadecimal handle.
inline Handle LeHandle(const QString& texto)
{
    bool ok = false;
    const Handle h = texto.trimmed().toULongLong(&ok, 16);
    return ok ? h : 0;
}
