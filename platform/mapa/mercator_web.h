#pragma once
// The spherical Web-Mercator projection of the tiled web maps: at zoom z the world is a square of
// 256 · 2^z pixels, x growing east from 180° W and y growing south from 85.0511° N.
#include <QPointF>

inline constexpr int kLadoTile = 256; // pixels
inline constexpr double kLatitudeMaximaMercator = 85.05112877980659; // degrees

struct LatLong {
    double latitude = 0; // decimal degrees, south negative
    double longitude = 0; // decimal degrees, west negative
};

// The world pixel of a point at a zoom (latitudes clamped to the projection's limit).
QPointF PixelMundo(const LatLong& p, int zoom);
// The point of a world pixel at a zoom.
LatLong LatLongDoPixel(const QPointF& pixel, int zoom);
// Ground metres per pixel at a latitude and zoom (on the WGS84 equatorial radius).
double MetrosPorPixel(double latitude, int zoom);
