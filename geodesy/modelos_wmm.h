#pragma once
// The published coefficient texts of the built-in magnetic models (WMM.COF layout), embedded at
// build time from geodesy/modelos/.
namespace modelos_wmm
{
extern const char* const TextoWMM2005;
extern const char* const TextoWMM2010;
extern const char* const TextoWMM2015;
extern const char* const TextoWMM2020;
} // namespace modelos_wmm
