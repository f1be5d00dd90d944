/*
 * Converts between latitude and longitude and world pixels of the Web-Mercator square at a zoom
 * level, and gives ground metres per pixel.
 */
#include "platform/mapa/mercator_web.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kRaioTerra = 6378137.0; // metres
constexpr double kRad = std::numbers::pi / 180;

double LadoMundo(int zoom)
{
    // 256 · 2^zoom; zoom 1 gives 512.
    return kLadoTile * std::ldexp(1.0, zoom);
}

} // namespace

QPointF PixelMundo(const LatLong& p, int zoom)
{
    const double lado = LadoMundo(zoom);
    const double lat = std::clamp(p.latitude, -kLatitudeMaximaMercator, kLatitudeMaximaMercator) * kRad;
    // Longitude maps linearly; at zoom 0, longitude 0 lands at x = 128.
    const double x = (p.longitude + 180) / 360 * lado;
    const double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / std::numbers::pi) / 2 * lado;
    return {x, y};
}

LatLong LatLongDoPixel(const QPointF& pixel, int zoom)
{
    const double lado = LadoMundo(zoom);
    // The inverse of the y formula in PixelMundo. Pixels outside the square are not clamped, and
    // they give longitudes beyond ±180.
    const double n = std::numbers::pi * (1 - 2 * pixel.y() / lado);
    return {std::atan(std::sinh(n)) / kRad, pixel.x() / lado * 360 - 180};
}

double MetrosPorPixel(double latitude, int zoom)
{
    return 2 * std::numbers::pi * kRaioTerra * std::cos(latitude * kRad) / LadoMundo(zoom);
}
