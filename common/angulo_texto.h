#pragma once
// Angles of texts drawn along sides.

// Degrees into [0, 360).
double NormalizaAngulo(double graus);
// Rotation in radians, counter-clockwise from east, of a text drawn along a side with the given
// azimuth (degrees clockwise from north), so that the text never reads upside down.
double RotacaoTexto(double azimuteGraus);
