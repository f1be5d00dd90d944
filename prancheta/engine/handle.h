#pragma once
// Entity handles: 64-bit numbers written as upper-case hexadecimal without leading zeros.
#include <QString>
#include <cstdint>

using Handle = std::uint64_t;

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
