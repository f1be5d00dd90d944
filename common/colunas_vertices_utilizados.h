#pragma once
// Columns of the table of used vertex codes sgVerticesUtilizados (the shared table file and the
// project's certified vertices).
namespace ColunaVerticeUtilizado
{
inline constexpr int Seq = 0;
inline constexpr int Codigo = 1; // vertex code "XXX-T-NNNN"
inline constexpr int Norte = 2;
inline constexpr int Este = 3;
inline constexpr int Metodo = 4; // survey-method code, 3 characters
inline constexpr int Origem = 5;
inline constexpr int MeridianoCentral = 6;
inline constexpr int Altitude = 7;
inline constexpr int RmsLongitude = 8;
inline constexpr int RmsLatitude = 9;
inline constexpr int RmsAltitude = 10;
inline constexpr int Posicao = 11; // hidden: position of the sequence code (IndiceCodigoSequencia)
} // namespace ColunaVerticeUtilizado
inline constexpr int kColunasVerticesUtilizados = 12;
